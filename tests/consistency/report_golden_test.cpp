// Golden runs of the equilibrium report and the input print: experiments with
// the print option (SHOW, SHOWALL) on the small databases of golden_report,
// one case per folder, screen, results file and the four report files byte
// for byte (run date, CPU time and working directory masked).
//
// The expected files are the program's output, reviewed line by line against
// the report layouts. Their key numbers are checked below against independent
// values: Berman (1988) energies and volumes of kyanite, quartz and corundum
// (tests/common/berman.h), mass balance, the regular-solution activity of the
// orthopyroxene, and the Haar-Gallagher-Kell check values of water. Every
// other number of the expected files is a regression value.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/berman.h"
#include "tests/consistency/golden_run.h"

namespace {

namespace fs = std::filesystem;
using golden::slurp;

const fs::path ROOT = fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_report";

class ReportRun : public golden::Run, public ::testing::WithParamInterface<const char*> {
 protected:
  ReportRun() : Run(ROOT) {}
};

// pure phases; kyanite alone with zero-amount basis columns; an ideal olivine
// alone and beside quartz; an orthopyroxene on two sites beside quartz with
// an excluded olivine; kyanite beside steam; zero-amount components, an
// experiment without the print option and a failing second pass.
TEST_P(ReportRun, PrintsTheReportOfEveryShownExperiment) {
  lay_common();
  lay_case(GetParam());
  EXPECT_EQ(run({"answers.txt"}), 0);
  compare(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportRun,
                         ::testing::Values("purephases", "kyalone", "ideal", "sites", "fluid", "zero"));

// --- key numbers of the expected files --------------------------------------

std::vector<std::string> lines_of(const std::string& c, const char* file = "screen.txt") {
  std::istringstream in(slurp(ROOT / c / "expected" / file));
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Whitespace-separated words of the first line at or after `from` that
// begins with `head`; empty when there is none.
std::vector<std::string> words(const std::vector<std::string>& v, const std::string& head, size_t from = 0) {
  for (size_t k = from; k < v.size(); ++k)
    if (v[k].rfind(head, 0) == 0) {
      std::istringstream in(v[k]);
      std::vector<std::string> w;
      for (std::string s; in >> s;) w.push_back(s);
      return w;
    }
  return {};
}

double num(const std::vector<std::string>& w, size_t k) {
  if (k >= w.size()) {
    ADD_FAILURE() << "no word " << k;
    return NAN;
  }
  return std::stod(w[k]);
}

// Berman (1988), J. Petrol. 29, 445-522, starting from the enthalpy of
// formation as the test database does.
const berman::Mineral KY = {"KYANITE", -2594220, 82.43, 4.412, 262.685, -2001.41, -1999740,
                            -63181880, -0.6460e-6, 0, 23.9726e-6, 0};
const berman::Mineral Q = {"QUARTZ", -910700, 41.46, 2.269, 80.012, -240.276, -3546684, 491568400,
                           -2.4339e-6, 10.137e-12, 23.895e-6, 0};
const berman::Mineral COR = {"CORUNDUM", -1675700, 50.82, 2.558, 155.019, -828.387, -3861363,
                             409083600, -0.3852e-6, 0.3750e-12, 21.3415e-6, 4.7180e-9};
constexpr double MKY = 2 * 26.9815 + 28.0855 + 5 * 15.9994;  // g/mol, IUPAC atomic weights
constexpr double MQ = 28.0855 + 2 * 15.9994;

// Kyanite and quartz at 700 C and 9000 bar: amounts from the mass balance of
// AL(2)SI(2)O(7), volumes 10 V and densities M/(10 V), the excluded corundum
// at G(cor) - G(ky) + G(q), and the potentials of silica and alumina.
TEST(ReportNumbers, PurePhasesFollowBermanAndTheMassBalance) {
  const auto v = lines_of("purephases");
  const double T = 973.15, P = 9000.0;
  const berman::Props ky = berman::at(KY, P, T), q = berman::at(Q, P, T), cor = berman::at(COR, P, T);
  // Half a unit of the last printed digit.
  auto w = words(v, "   4  0  KYANITE");
  EXPECT_NEAR(num(w, 3), 1.0, 5e-7);
  EXPECT_NEAR(num(w, 4), 50.0, 5e-7);
  w = words(v, "  KYANITE   ");
  EXPECT_NEAR(num(w, 2), 10 * ky.V, 5e-5);
  EXPECT_NEAR(num(w, 10), MKY / (10 * ky.V), 5e-7);
  w = words(v, "  QUARTZ   ");
  EXPECT_NEAR(num(w, 2), 10 * q.V, 5e-5);
  EXPECT_NEAR(num(w, 10), MQ / (10 * q.V), 5e-7);
  w = words(v, "   6  0  $CORUNDUM");
  EXPECT_NEAR(num(w, 3), cor.G - ky.G + q.G, 0.005);
  EXPECT_NEAR(num(w, 4), 10 * cor.V, 5e-5);
  EXPECT_NEAR(num(words(v, " \"sio2\""), 1), q.G, 5.0);
  EXPECT_NEAR(num(words(v, " \"al2o3\""), 1), ky.G - q.G, 5.0);
  // The phases of the assemblage have activity 1 in the candidate list.
  EXPECT_EQ(words(v, " P     4  KYANITE").at(5), "1.00000E+00");
  EXPECT_EQ(words(v, " P     5  QUARTZ").at(5), "1.00000E+00");
  // The input print's energies.
  EXPECT_NEAR(num(words(v, "   4  KYANITE"), 3), ky.G, 0.005);
  EXPECT_NEAR(num(words(v, "   5  QUARTZ"), 3), q.G, 0.005);
}

// The ideal olivine of MG(1.4)FE(0.6): x = 0.7 and 0.3 by mass balance, its
// activities from the composition equal to x, and those from the system's
// potentials within the driver's activity tolerance (1e-4: it may stop as
// soon as they agree that well).
TEST(ReportNumbers, IdealOlivineHasActivitiesEqualToItsFractions) {
  const auto v = lines_of("ideal", "results.txt");
  for (const char* head : {"   0  1  OLIVINE_fo", "                                                            FAY"}) {
    SCOPED_TRACE(head);
    const auto w = words(v, head);
    const bool first = w.size() > 8;
    const double x = first ? 0.7 : 0.3;
    const size_t k = first ? 6 : 1;  // position of the endmember's fraction
    EXPECT_NEAR(num(w, k), x, 5e-7);
    EXPECT_NEAR(num(w, k + 2), x, 1e-4);
    EXPECT_NEAR(num(w, k + 3), x, 5e-6);
  }
}

// The orthopyroxene MG-MG / FE-FE on M1 and M2 with W = 6000 J at x = 0.5 (mass
// balance of MGO(1)FEO(1)): a = x(M1) x(M2) exp(W (1 - x)^2 / RT) for both
// endmembers, site fractions 0.5, lnKD(ord) 0.
TEST(ReportNumbers, SiteMixingActivitiesFollowTheRegularSolution) {
  const auto v = lines_of("sites", "results.txt");
  const double RT = 8.3143 * 973.15;
  const double a = 0.25 * std::exp(6000.0 * 0.25 / RT);
  auto w = words(v, "   0  2  OPX_en");
  ASSERT_GE(w.size(), 10u);
  EXPECT_NEAR(num(w, 6), 0.5, 5e-7);
  EXPECT_NEAR(num(w, 8), a, 1e-4);
  EXPECT_NEAR(num(w, 9), a, 5e-6);
  w = words(v, "                                                            FS");
  EXPECT_NEAR(num(w, 4), a, 5e-6);
  EXPECT_NEAR(num(words(v, "                             lnKD(ord)"), 6), 0.0, 1e-12);
}

// Steam at 500 C and 1000 bar: 34.1060 cm3/mol and 0.528213 g/cm3 from the
// check values of Haar, Gallagher and Kell (1984), NBS/NRC Steam Tables
// (V = 3.410596 J/bar, rho = 0.528213 g/cm3), within the digits they give.
TEST(ReportNumbers, SteamHasTheVolumeAndDensityOfWater) {
  const auto w = words(lines_of("fluid", "results.txt"), "  STEAM   ");
  ASSERT_GE(w.size(), 6u);
  EXPECT_NEAR(num(w, 2), 34.10596, 5e-5);
  EXPECT_NEAR(num(w, 6), 0.528213, 1e-6);
}

}  // namespace

namespace {

class ExampleRun : public golden::Run {
 protected:
  ExampleRun() : Run(ROOT) {}
};

// The bundled example shows one experiment: one input print and one report.
TEST_F(ExampleRun, BundledExamplePrintsOneReport) {
  fs::copy(fs::path(PEL_SOURCE_DIR) / "examples", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_EQ(run({"answers.txt"}), 0);
  const std::string results = slurp(wd_ / "results.txt");
  auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = results.find(what); at != std::string::npos; at = results.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\n equilibrium assemblage:\n"), 1);
  EXPECT_EQ(count("\n considered phases:\n"), 1);
  EXPECT_EQ(count("\n activities of all phases:\n"), 1);
}

}  // namespace
