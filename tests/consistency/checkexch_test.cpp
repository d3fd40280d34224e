// The exchange check on two ideal one-site solutions, SA (AMG, AFE) and SB
// (BMG, BFE), whose endmembers differ by SIO2, so that one mole of each
// coexists for a bulk of one mole each of MGO, FEO and SIO2.
//
// Independent values: the exchange condition mu(AMG) + mu(BFE) = mu(AFE) +
// mu(BMG) of ideal solutions gives
//   KD = [XA/(1 - XA)] / [XB/(1 - XB)] = exp{-[G(AMG) + G(BFE) - G(AFE) - G(BMG)]/RT},
// and the bulk gives XA + XB = 1, so XA/(1 - XA) = sqrt(KD). The driver stops
// once the activities lie within 1e-4 of those of the plane, so X is tested
// to 2e-4 and KD to 1e-3 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "consistency/checkexch.h"
#include "consistency/keywords_check.h"
#include "consistency/plotexp.h"
#include "tests/minimizer/driver_fixture.h"
#include "state/experiment.h"

namespace {

// Illustrative energies (J/mol), no entropy: G is the same at every T.
constexpr double GAMG = -600000, GAFE = -590000, GBMG = -1500000, GBFE = -1495000;

double kd_at(double tc) { return std::exp(-(GAMG + GBFE - GAFE - GBMG) / (dfx::RGAS * (tc + 273.15))); }

std::string exchange_db() {
  return dfx::header({"MGO", "FEO", "SIO2"}) + "*** MINERAL DATA\n" + dfx::mineral("AMG", "MGO(1)", GAMG, 0) +
         dfx::mineral("AFE", "FEO(1)", GAFE, 0) + dfx::mineral("BMG", "MGO(1)SIO2(1)", GBMG, 0) +
         dfx::mineral("BFE", "FEO(1)SIO2(1)", GBFE, 0) +
         // A pure phase far above the solutions: never stable, but it keeps its column.
         dfx::mineral("PFS", "FEO(1)SIO2(1)", -1000000, 0) +
         "*** SOLUTION DATA\nSA  IDEAL  ()\nAMG\nAFE\nSB  IDEAL  ()\nBMG\nBFE\n";
}

std::vector<int> drawn;
void record(int i) { drawn.push_back(i); }

class Exchange : public ::testing::Test {
 protected:
  void SetUp() override {
    dfx::readdb(exchange_db(), {1.0, 1.0, 1.0});
    conch.xcph = "SA", conch.xcel1 = "MGO", conch.xcel1ch = "MG", conch.xcel2 = "FEO", conch.xcel2ch = "FE";
    conch.ycph = "SB", conch.ycel1 = "MGO", conch.ycel1ch = "MG", conch.ycel2 = "FEO", conch.ycel2ch = "FE";
    conre.xcdiv1 = conre.xcdiv2 = conre.ycdiv1 = conre.ycdiv2 = 1.0;
    conre.texp = 726.85, conre.dtexp = 10, conre.pexp = 1000, conre.dpexp = 100;
    conch.exper = "EX1     exchange run";
    conin.ifail = 0;
    conin.nplot = 0;
    conlo.trace = true;
    conlo.dbfull = false;
    conre.appdir = 0;
    summary_ = ::testing::TempDir() + "exch_summary";
    io::open(UNIT_SUMMARY, summary_, "replace");
  }
  void TearDown() override { io::close(UNIT_SUMMARY); }

  /// Runs the EXCH line after a confirmed assemblage; returns the screen.
  std::string exch(const std::string& rest) {
    Konloc k;
    k.keyword = "EXCH";
    k.ch001 = rest;
    k.asstat = 0;
    std::ostringstream screen;
    io::set_screen(&screen);
    kw_exch(k);
    io::set_screen(nullptr);
    return screen.str();
  }
  std::string summary() {
    io::close(UNIT_SUMMARY);
    std::ifstream in(summary_);
    std::stringstream s;
    s << in.rdbuf();
    io::open(UNIT_SUMMARY, summary_, "replace");
    return s.str();
  }
  std::string summary_;
};

}  // namespace

TEST_F(Exchange, CalculatedKdAgainstTheExchangeCondition) {
  const double k = kd_at(726.85);
  const double xa = std::sqrt(k) / (1.0 + std::sqrt(k));
  struct Case {
    const char* ph1;
    const char* ph2;
    bool swapvars;
    double kd, x1, x2;
  };
  const Case cases[] = {
      {"SA", "SB", false, k, xa, 1 - xa},
      {"SB", "SA", false, 1 / k, 1 - xa, xa},  // phases swapped
      {"SA", "SB", true, 1 / k, 1 - xa, xa},   // variables swapped: X = FE/(FE+MG)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ph1) + (c.swapvars ? " swapped variables" : ""));
    conch.xcph = c.ph1;
    conch.ycph = c.ph2;
    if (c.swapvars) std::swap(conch.xcel1, conch.xcel2), std::swap(conch.ycel1, conch.ycel2);
    exch("  0  0.5  +0.45  0  0.5  +0.45");
    EXPECT_NEAR(conre.kdcalc / c.kd, 1.0, 1e-3);
    EXPECT_NEAR(conre.xccalc, c.x1, 2e-4);
    EXPECT_NEAR(conre.yccalc, c.x2, 2e-4);
    EXPECT_EQ(conin.chkstat, 0);
    if (c.swapvars) std::swap(conch.xcel1, conch.xcel2), std::swap(conch.ycel1, conch.ycel2);
  }
  // The run state stays at the experiment point.
  EXPECT_DOUBLE_EQ(sure.TC, 726.85);
  EXPECT_DOUBLE_EQ(sure.P, 1000.0);
}

// Verdicts of the calculated KD (about 1.82, X1 0.575, X2 0.425) against
// observed ranges, with and without initial compositions.
TEST_F(Exchange, VerdictsKindsAndStatus) {
  struct Case {
    const char* rest;
    double appdir_before;
    const char* kind;
    const char* verdict;
    int status;
    double appdir;
  };
  const Case cases[] = {
      {"  0  0.57  +0.02  0  0.43  +0.02", 0, "bracket", nullptr, 0, 0},
      {"  0.1  0.45  +0.02  0.9  0.55  +0.02", 0, "lower limit", "lower limit OK", 0, -1},
      {"  0.9  0.7  +0.02  0.1  0.3  +0.02", 0, "upper limit", "upper limit OK", 0, 1},
      {"  0  0.7  +0.02  0  0.3  +0.02", 0, "bracket", "KD too small", 1, 0},
      {"  0  0.45  +0.02  0  0.55  +0.02", 0, "bracket", "KD too large", 1, 0},
      // An initial KD at the middle of the range after an upper limit: "bracket".
      {"  0.3  0.5  +0  0.3  0.5  +0", 1, "bracket", "KD too large", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    conre.appdir = c.appdir_before;
    const std::string s = exch(c.rest);
    EXPECT_NE(s.find(std::string("EX1   KD = MG/(MG+FE) (SA) / MG/(MG+FE) (SB)   ") + c.kind + "\n"),
              std::string::npos);
    if (c.verdict) {
      EXPECT_NE(s.find(c.verdict), std::string::npos);
    }
    EXPECT_EQ(conin.chkstat, c.status);
    EXPECT_DOUBLE_EQ(conre.appdir, c.appdir);
    const std::string sum = summary();
    if (c.status == 0) {
      EXPECT_EQ(sum, "");
    } else {  // the KD table, not the composition block
      EXPECT_NE(sum.find("initial: KD ="), std::string::npos);
      EXPECT_NE(sum.find(c.verdict), std::string::npos);
      EXPECT_EQ(sum.find("observed:"), std::string::npos);
    }
  }
}

TEST_F(Exchange, InitialKdAboveAThousandAndCompositionsAtTheEnds) {
  std::string s = exch("  0.99  0.7  +0.02  0.05  0.3  +0.02");
  EXPECT_NE(s.find("     initial: KD =      > 1000.00000\n"), std::string::npos);
  // Observed X at and beyond 0 and 1 give finite positive bounds.
  s = exch("  0  0.99  +0.02  0  0  +0.01");
  EXPECT_TRUE(std::isfinite(conre.kdmax));
  EXPECT_GT(conre.kdmax, 1e11);
  EXPECT_NEAR(conre.kdmin, (0.97 / 0.03) / (0.01 / 0.99), 1e-9);
  EXPECT_NE(s.find("KD too small"), std::string::npos);
  EXPECT_EQ(conin.chkstat, 1);
  EXPECT_DOUBLE_EQ(conre.xcmax, 1.01);  // the compositions stay as given

  // An experiment at 1 bar: the corners below 1 bar are evaluated at 1 bar.
  conre.pexp = 1;
  s = exch("  0  0.57  +0.02  0  0.43  +0.02");
  EXPECT_NE(s.find("\n       736.85       1.0                  1.8"), std::string::npos);
  EXPECT_EQ(conin.chkstat, 0);
}

// Missing values at the experiment point end the check: no table, no plot.
TEST_F(Exchange, MissingPhasesAndVariables) {
  struct Case {
    const char* ph2;
    const char* var1;
    const char* var2;
    int status;
    const char* line;
  };
  const std::string plus(112 - 11 + 1, '+');
  const Case cases[] = {
      {"PFS", "MGO", "FEO", 10, "phase not stable 1"},
      {"SB", "XX", "FEO", 5, "     SB : XX "},
      {"SB", "SIO2X", "FEO", 5, "unknown variable 1"},
  };
  conin.nplot = 1;
  conch.autotyp[1] = "EXC";
  plotdraw = record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ph2);
    drawn.clear();
    conch.ycph = c.ph2;
    conch.ycel1 = c.var1;
    conch.ycel2 = c.var2;
    const std::string s = exch("  0  0.57  +0.02  0  0.43  +0.02");
    EXPECT_EQ(conin.chkstat, c.status);
    EXPECT_NE(s.find(c.line), std::string::npos);
    EXPECT_EQ(s.find("initial: KD"), std::string::npos);
    EXPECT_TRUE(drawn.empty());
  }
  // A phase whose two values are both 0: no ratio, reported with its first variable.
  conch.ycph = "SA";
  conch.ycel1 = "SIO2";
  conch.ycel2 = "SIO2";
  const std::string s = exch("  0  0.57  +0.02  0  0.43  +0.02");
  EXPECT_EQ(conin.chkstat, 5);
  EXPECT_NE(s.find("     SA : SIO2 ---"), std::string::npos);
  plotdraw = plotexp;
}

// The check draws into its own plot types only, in the order of the list;
// after a failed assemblage a pressure-composition drawing marks the rest of
// the check, so a ratio plot drawn after it has style 2 in "_exn2".
TEST_F(Exchange, DrawsItsPlotTypes) {
  const char* types[] = {"PT ", "EXC", "VAL", "EX2", "LKD", "PX ", "TX ", "TXC", "LKR", "ISO"};
  conin.nplot = 10;
  for (int i = 1; i <= 10; ++i) conch.autotyp[i] = types[i - 1];
  plotdraw = record;
  drawn.clear();
  exch("  0  0.57  +0.02  0  0.43  +0.02");
  plotdraw = plotexp;
  EXPECT_EQ(drawn, (std::vector<int>{2, 4, 5, 6, 7}));

  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "exchplots";
  fs::remove_all(dir);
  fs::create_directories(dir);
  conch.newdir = dir.string() + "/";
  conin.nplot = 2;
  conch.autotyp[1] = "PX ", conch.autoplot[1] = "e_db_01_PX";
  conch.autotyp[2] = "EX2", conch.autoplot[2] = "e_db_02_EX2";
  conch.xrph = "SA", conch.xrel1 = "MGO", conch.xrel2 = "FEO";
  conre.xrdiv1 = conre.xrdiv2 = 1;
  conre.yunten[2] = -5, conre.yoben[2] = 5;
  for (const char* f : {"e_db_01_PX_0exp", "e_db_01_PX_exn", "e_db_01_PX_exn2", "e_db_02_EX2_0exp",
                        "e_db_02_EX2_exn", "e_db_02_EX2_exn2"})
    std::ofstream(dir / f) << "";
  conin.ifail = 1;
  exch("  0  0.57  +0.02  0  0.43  +0.02");
  const auto first = [&](const char* f) {
    std::ifstream in(dir / f);
    std::string l;
    std::getline(in, l);
    return l.substr(0, 22);
  };
  EXPECT_EQ(first("e_db_01_PX_exn2"), "LINIEN     2  1  0   0");
  EXPECT_EQ(first("e_db_02_EX2_exn"), "LINIEN     0  1  0   0");
  EXPECT_EQ(first("e_db_02_EX2_exn2"), "LINIEN     2  1  0   0");
  std::ifstream in(dir / "e_db_02_EX2_0exp");
  std::string box;
  std::getline(in, box);
  // The ratio composition on x, +/- 0.01: X1 of SA.
  const double xlo = std::stod(box.substr(22, 17)), xhi = std::stod(box.substr(56, 17));
  EXPECT_NEAR((xlo + xhi) / 2, conre.xccalc, 1e-8);
  EXPECT_NEAR(xhi - xlo, 0.02, 1e-8);
}

// With CO2 by the Duan and Zhang (2006) low-pressure set beside the
// solutions: it has no volume at 150 C and 2000 bar. At 160 C the corners at
// 150 C are left out with their lines and the KD is that of the exchange
// condition; at 150 C the experiment point itself is not computed: its line,
// status 10 and a summary entry, no table and no plot.
TEST_F(Exchange, PointsWhereTheFluidHasNoVolume) {
  const std::string db = exchange_db();
  const std::string withco2 = dfx::header({"MGO", "FEO", "SIO2", "CO2"}) + db.substr(db.find("*** MINERAL DATA")) +
                              "*** GAS DATA\nCO2  CO2(1)\nSPC  DU06CO2\n";
  dfx::readdb(withco2, {1.0, 1.0, 1.0, 1.0});
  conre.pexp = 2000, conre.dpexp = 100, conre.dtexp = 10;
  conin.nplot = 1;
  conch.autotyp[1] = "EXC";
  plotdraw = record;
  const std::string tail = "  not computed: fluid DU06CO2 (Duan 2006 CO2, low-pressure set) has no volume at  423.15 K,";

  drawn.clear();
  conre.texp = 160;
  std::string s = exch("  0  0.57  +0.02  0  0.43  +0.02");
  EXPECT_NE(s.find("     TC =  150.00  P =  1900.00" + tail + "  1900.00 bar"), std::string::npos) << s;
  EXPECT_NE(s.find("     TC =  150.00  P =  2100.00" + tail + "  2000.00 bar"), std::string::npos) << s;
  EXPECT_NEAR(conre.kdcalc / kd_at(160), 1.0, 1e-3);
  EXPECT_EQ(drawn.size(), 1u);
  summary();

  drawn.clear();
  conre.texp = 150;
  s = exch("  0  0.57  +0.02  0  0.43  +0.02");
  const std::string own = "     TC =  150.00  P =  2000.00" + tail + "  2000.00 bar, outside the range of its equation\n";
  EXPECT_NE(s.find(own), std::string::npos) << s;
  EXPECT_EQ(conin.chkstat, 10);
  EXPECT_EQ(s.find("initial: KD"), std::string::npos);
  EXPECT_TRUE(drawn.empty());
  EXPECT_NE(summary().find(own), std::string::npos);
  plotdraw = plotexp;
}
