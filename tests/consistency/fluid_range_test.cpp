// Runs of the built program on experiments whose points lie partly outside
// the range of a fluid's equation: CO2 by the Duan and Zhang (2006)
// low-pressure set has no volume below about 429 K at 2000 bar. Each such
// point of a check is failed with one line naming the fluid, T and P; the
// run goes on, and a later experiment is computed as if the failed ones had
// not run. Fixtures in fluid_range/common (fdb.txt: two made-up polymorphs
// beside pure CO2; mdb.txt: the same beside an H2O-CO2 fluid whose mixing
// model alone meets the Duan CO2), directives written here.
//
// Independent values from the fixture's own numbers: BETA - ALPHA has dG =
// 10 (1073.15 - T/K) - 0.1 (P/bar - 1) J, so BETA is stable only where TC +
// (P - 1)/100 > 800; ln K = -dG/(8.3143 T).
#include "tests/consistency/golden_run.h"

#include <cmath>
#include <string>

namespace {

namespace fs = std::filesystem;
using golden::slurp;

/// The not-computed line of a point at 150 C as the fluid meets it (at 2000
/// bar; above, the high set is joined to the low set at 2000 bar).
std::string ncline(const char* tc, const char* p, const char* fp) {
  return std::string("     TC =  ") + tc + "  P =  " + p +
         "  not computed: fluid DU06CO2 (Duan 2006 CO2, low-pressure set) has no volume at  " +
         (std::string(tc) == "150.00" ? "423.15" : "413.15") + " K,  " + fp +
         " bar, outside the range of its equation\n";
}

size_t count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

/// The lines of a report from the echo of `input` up to the next echo.
std::string block(const std::string& report, const std::string& input) {
  const size_t at = report.find(" input: " + input);
  if (at == std::string::npos) return "(no " + input + ")";
  const size_t start = report.find('\n', at) + 1;
  return report.substr(start, report.find(" input:", start) - start);
}

/// From the echo of `input` to the end of the report.
std::string rest(const std::string& report, const std::string& input) {
  const size_t at = report.find(" input: " + input);
  return at == std::string::npos ? "(no " + input + ")" : report.substr(at);
}

class FluidRangeRun : public golden::Run {
 protected:
  FluidRangeRun() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/fluid_range") {}

  void SetUp() override {
    Run::SetUp();
    lay_common();
  }
  /// Runs the directives `drive` (START ... FERTIG added) on database `db`.
  int run(const std::string& db, const std::string& drive) {
    db_ = db;
    write("drive.txt", "Directives of a fluid-range run.\nSTART\n" + drive + "FERTIG\n");
    write("answers.txt", db + "\nthe pause line\ndrive.txt\nall\n");
    return Run::run({"answers.txt"});
  }
  std::string report(const std::string& kind) const {
    std::string tag = db_;
    tag.erase(tag.find('.'), 1);
    return slurp(wd_ / "_all" / (kind + "_" + tag + "_drive.txt"));
  }
  std::string db_;
};

const std::string PURE = "TITLE  Range  BETA beside CO2\nPHASES  alpha  beta  co2\nBULK  SI(1)O(2)C(1)O(2)  A\n";
const std::string MIXED = "TITLE  Mixture  BETA beside a fluid\nPHASES  alpha  beta  HC-DU06\nBULK  SI(1)O(2)  A\n";
const std::string INSIDE = "EXP  R3   inside the range\nTP  760  7000  10  200\nCHECKASS  +beta  -alpha\n";
const std::string INSIDEX = "EXP  M3   inside the range\nTP  760  7000  10  200\nXCO2  0.5  0.1\nCHECKASS  +beta  -alpha\n";

}  // namespace

// The failing check at 450 C and 2000 bar (uncertainties 50 C and 1000 bar)
// runs its bracket grid to 6 times the uncertainty, where (750 C, 8000 bar)
// is the one point with BETA (829.99 > 800; 769.99 at k = 5): the cells at
// 150 C and 8000 or 2000 bar are marked not computed, the one at 1 bar is
// computed. A TP line at 150 C and 2000 bar fails its own point: its line,
// no "(OK)", status 10 through its summary entry. The next experiment is
// checked and the run ends normally.
TEST_F(FluidRangeRun, GridCellsOutsideTheRangeAreMarkedAndTheRunGoesOn) {
  ASSERT_EQ(run("fdb.txt", PURE +
                               "EXP  R1   bracket grid reaching 150 C\nTP  450  2000  50  1000\nCHECKASS  +beta  -alpha\n"
                               "EXP  R2   at 150 C and 2000 bar\nTP  150  2000  10  100\nCHECKASS  +alpha  -beta\n" +
                               INSIDE),
            0);
  const std::string check = report("check");
  const std::string r1 = block(check, "CHECKASS  +beta  -alpha");
  EXPECT_NE(r1.find(ncline("150.00", "8000.00", "2000.00") + ncline("150.00", "2000.00", "2000.00")), std::string::npos)
      << r1;
  EXPECT_NE(r1.find("=  6 * uncertainty"), std::string::npos) << r1;
  EXPECT_NE(r1.find("     P(+) =   6000.00  |      n.c.       --       (OK)\n"
                    "     P(+) =      0.00  |      n.c.       --        --\n"
                    "     P(+) =  -6000.00  |       --        --        --\n"),
            std::string::npos)
      << r1;
  EXPECT_NE(r1.find("     TC =  750.00  P =  8000.00\n     assemblage:  1.000 BETA + 1.000 CO2\n"), std::string::npos);

  const std::string r2 = block(check, "CHECKASS  +alpha  -beta");
  EXPECT_NE(r2.find(ncline("150.00", "2000.00", "2000.00") + "     check:   +alpha  -beta ....."), std::string::npos)
      << r2;
  EXPECT_NE(r2.find("... point not computed\n"), std::string::npos) << r2;
  EXPECT_EQ(r2.find("(OK)"), std::string::npos) << r2;
  const std::string summary = report("checksummary");
  EXPECT_NE(summary.find("experiment: R2\n" + ncline("150.00", "2000.00", "2000.00")), std::string::npos) << summary;
  EXPECT_EQ(count(summary, "experiment: "), 2u) << summary;  // R1 beyond one uncertainty, R2

  EXPECT_NE(rest(check, "EXP  R3").find("     check:   +beta  -alpha .(OK)\n"), std::string::npos);
  // The screen has every line the check report has.
  EXPECT_EQ(count(slurp(wd_ / "screen.out"), "not computed: fluid"), 3u);
}

// Every check type at a point without a volume fails that point alone. At 150
// C and 2000 bar (C1) the assemblage, value, stability, property and reaction
// checks each write the line of their own point, status 10 and a summary
// entry; corners at 140 C are not computed, those at 160 C are. At 160 C (C2)
// only the 150 C corners are outside: the value and reaction checks give
// their verdicts from the other corners; of a table, the row at 150 C fails
// alone, in cell volumes too.
TEST_F(FluidRangeRun, EveryCheckFailsOnlyItsPointsOutsideTheRange) {
  ASSERT_EQ(run("fdb.txt", PURE + "RCOEFF  -1  alpha  1  beta\n"
                               "EXP  C1   every check at 150 C and 2000 bar\nTP  150  2000  10  100\n"
                               "CHECKASS  +alpha  -beta\nCHECKCOM  alpha  V  22.69  +0.1  0\nSTABILITY  BETA  -\n"
                               "CHECKVAL  alpha  V  22.69  +0.1\nLNK  -2.2  +1\n"
                               "EXP  C2   corners at 150 C\nTP  160  2000  10  100\nCHECKASS  +alpha  -beta\n"
                               "CHECKCOM  alpha  V  22.69  +0.1  0\nLNK  -2.2  +1\n"
                               "CHECKTAB  AV  TC  -  alpha  V  RAT\n  150  10  2000  100  22.69  +0.1\n"
                               "  600  10  2000  100  22.69  +0.1\n\n"
                               "CHECKTAB  AZ  TC  -  alpha  V  ANG  1\n  150  10  2000  100  37.68  +0.1\n"
                               "  600  10  2000  100  37.68  +0.1\n\n" +
                               INSIDE),
            0);
  const std::string check = report("check"), summary = report("checksummary");
  const std::string own = ncline("150.00", "2000.00", "2000.00");
  struct Case {
    const char* input;
    std::string lines;  // the not-computed lines in order
  };
  const std::string c140 = ncline("140.00", "1900.00", "1900.00") + ncline("140.00", "2100.00", "2000.00");
  const Case cases[] = {
      {"CHECKASS  +alpha  -beta", own},
      {"CHECKCOM  alpha  V  22.69  +0.1  0", c140 + own},
      {"STABILITY  BETA  -", own},
      {"CHECKVAL  alpha  V  22.69  +0.1", own},
      {"LNK  -2.2  +1", c140 + own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string b = block(check, c.input);
    EXPECT_NE(b.find(c.lines), std::string::npos) << b;
    EXPECT_EQ(count(b, "not computed: fluid"), count(c.lines, "\n"));
    EXPECT_EQ(b.find("(OK)"), std::string::npos) << b;
    EXPECT_EQ(b.find("check value:"), std::string::npos) << b;
  }
  EXPECT_EQ(count(summary, "experiment: C1\n" + own), 5u) << summary;

  const std::string c2 = rest(check, "EXP  C2");
  const std::string c150 = ncline("150.00", "1900.00", "1900.00") + ncline("150.00", "2100.00", "2000.00");
  const std::string com = block(c2, "CHECKCOM  alpha  V  22.69  +0.1  0");
  EXPECT_NE(com.find(c150 + "     -----"), std::string::npos) << com;
  EXPECT_NE(com.find("check value:  alpha  V   bracket"), std::string::npos) << com;
  EXPECT_EQ(com.find("value too"), std::string::npos) << com;  // V = 22.69 cm3/mol everywhere
  const std::string lnk = block(c2, "LNK  -2.2  +1");
  EXPECT_NE(lnk.find(c150 + "     -----"), std::string::npos) << lnk;
  // ln K at 160 C and 2000 bar: -(6400 - 199.9) / (8.3143 x 433.15) = -1.72161.
  const double lnk160 = -(10.0 * (1073.15 - 433.15) - 0.1 * 1999.0) / (8.3143 * 433.15);
  ASSERT_NEAR(lnk160, -1.72161, 5e-6);
  EXPECT_NE(lnk.find("     -1.72161    "), std::string::npos) << lnk;
  const std::string tab = block(c2, "CHECKTAB  AV  TC  -  alpha  V  RAT");
  EXPECT_NE(tab.find(own), std::string::npos) << tab;
  EXPECT_NE(tab.find("AV-2   check value:  alpha  V   bracket"), std::string::npos) << tab;
  EXPECT_EQ(tab.find("AV-1   check value"), std::string::npos) << tab;
  EXPECT_NE(summary.find("experiment: AV-1\n" + own), std::string::npos) << summary;
  // In cell volumes the first row also guesses Z: a row not computed guesses
  // nothing, and the table goes on (22.69 cm3/mol is 37.68 cubic angstrom
  // for Z = 1).
  const std::string cells = block(c2, "CHECKTAB  AZ  TC  -  alpha  V  ANG  1");
  EXPECT_NE(cells.find(own), std::string::npos) << cells;
  EXPECT_NE(cells.find("AZ-2   check value:  alpha  V   bracket"), std::string::npos) << cells;
  EXPECT_NE(summary.find("experiment: AZ-1\n" + own), std::string::npos) << summary;
  EXPECT_NE(rest(check, "EXP  R3").find("     check:   +beta  -alpha .(OK)\n"), std::string::npos);
}

// The fluid of mdb.txt has endmember energies at 150 C and 2000 bar but its
// mixing model has not: the point fails inside the minimizer (M1), and the
// fluid-composition search skips its 9 neighbours at 150 C (M2), each line
// naming its fluid composition.
TEST_F(FluidRangeRun, InsideTheMinimizerAndTheFluidSearch) {
  ASSERT_EQ(run("mdb.txt", MIXED +
                               "EXP  M1   at 150 C and 2000 bar\nTP  150  2000  10  100\nXCO2  0.5  0.1\n"
                               "CHECKASS  +alpha  -beta\n"
                               "EXP  M2   fluid search reaching 150 C\nTP  160  2000  10  100\nXCO2  0.5  0.1\n"
                               "CHECKASS  +beta  -alpha\n" +
                               INSIDEX),
            0);
  const std::string check = report("check");
  const std::string m1 = block(check, "CHECKASS  +alpha  -beta");
  EXPECT_NE(m1.find(ncline("150.00", "2000.00", "2000.00") + "     check:   +alpha  -beta ....."), std::string::npos)
      << m1;
  const std::string m2 = block(check, "CHECKASS  +beta  -alpha");
  EXPECT_EQ(count(m2, "  not computed: fluid DU06CO2"), 9u) << m2;
  for (const char* x : {"0.6000", "0.5000", "0.4000"})
    for (const char* p : {"2100.00", "2000.00", "1900.00"})
      EXPECT_NE(m2.find(std::string("     TC =  150.00  P =  ") + p + "  XCO2 = " + x + "  not computed"),
                std::string::npos)
          << x << " " << p;
  EXPECT_NE(m2.find(" assemblage not within PTX-bracket"), std::string::npos) << m2;
  EXPECT_NE(rest(check, "EXP  M3").find("     check:   +beta  -alpha .(OK)\n"), std::string::npos);
}

// The experiment after the failed ones is computed exactly as without them:
// its report block and the results file (where a print switch left on by a
// failed point would show) are the same, on the pure and the mixed fluid.
TEST_F(FluidRangeRun, ALaterExperimentAsIfTheFailedOnesHadNotRun) {
  struct Case {
    const char* db;
    std::string head, failing, inside, echo;
  };
  const Case cases[] = {
      {"fdb.txt", PURE,
       "EXP  R1   grid\nTP  450  2000  50  1000\nCHECKASS  +beta  -alpha\n"
       "EXP  R2   own point\nTP  150  2000  10  100\nCHECKASS  +alpha  -beta\nCHECKCOM  alpha  V  22.69  +0.1  0\n"
       "STABILITY  BETA  -\n",
       INSIDE + "CHECKCOM  BETA  V  21.69  +0.1  0\n", "EXP  R3"},
      {"mdb.txt", MIXED,
       "EXP  M1   own point\nTP  150  2000  10  100\nXCO2  0.5  0.1\nCHECKASS  +alpha  -beta\n"
       "EXP  M2   fluid search\nTP  160  2000  10  100\nXCO2  0.5  0.1\nCHECKASS  +beta  -alpha\n",
       INSIDEX, "EXP  M3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    ASSERT_EQ(run(c.db, c.head + c.inside), 0);
    const std::string alone = rest(report("check"), c.echo), results = masked(wd_ / "results.txt");
    ASSERT_EQ(run(c.db, c.head + c.failing + c.inside), 0);
    EXPECT_EQ(rest(report("check"), c.echo), alone);
    EXPECT_EQ(masked(wd_ / "results.txt"), results);
  }
}
