// Non-ideal binary solutions: the two columns of a miscibility gap at the
// binodal, the Newton-type refinement on a regular binary, and a site-mixing
// solution with a Margules term beside a pure phase.
#include "tests/minimizer/driver_fixture.h"
#include "thermo/activity.h"

namespace {

// Regular binary BIN of EA (MGO) and EB (FEO) with W x(1-x); illustrative
// endmember energies (J/mol).
std::string regular_db(double gA, double gB, double W) {
  return dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" + dfx::mineral("EA", "MGO(1)", gA, 0.0) +
         dfx::mineral("EB", "FEO(1)", gB, 0.0) + "*** SOLUTION DATA\nBIN  MARGULES  ()\nEA\nEB\n" +
         "*** MARGULES\nEA - EB\n12  " + std::to_string(W) + "\n";
}

// Root of f in (lo, hi) by bisection, f(lo) < 0 < f(hi).
template <class F>
double bisect(F f, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    (f(m) < 0 ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

TEST(MarminBinary, MiscibilityGapGivesTwoColumnsAtTheBinodal) {
  constexpr double T = 1000.0;
  const double W = 3.0 * dfx::RGAS * T;
  // Symmetric binodal: ln(x/(1-x)) = W (2x - 1) / RT.
  const double xb = bisect([](double x) { return std::log(x / (1 - x)) + 3.0 * (1 - 2 * x); }, 1e-9, 0.3);
  ASSERT_NEAR(xb, 0.0707, 5e-5);
  dfx::readdb(regular_db(-600000.0, -600000.0, W), {0.5, 0.5});
  dfx::equilibrium(T - 273.15, 1.0);
  const auto st = dfx::stable();
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(st[0].name, "BIN");
  EXPECT_EQ(st[1].name, "BIN");
  const double lo = std::min(st[0].x[2], st[1].x[2]), hi = std::max(st[0].x[2], st[1].x[2]);
  EXPECT_NEAR(lo, xb, 1e-6);
  EXPECT_NEAR(hi, 1.0 - xb, 1e-6);
  EXPECT_NEAR(st[0].n, 0.5, 1e-6);
  EXPECT_NEAR(st[1].n, 0.5, 1e-6);
  EXPECT_EQ(drivres.ending, PelEnd::Converged);
}

// --- Newton-type refinement ---------------------------------------------------

struct Regular {
  double gA, gB, W, T;
};

void regular_state(const Regular& r) {
  dfx::readdb(regular_db(r.gA, r.gB, r.W), {0.5, 0.5});
  sure.TC = r.T - 273.15;
  sure.P = 1.0;
  nurvonpt();
}

double gat(double x2) {
  double x[EMAX + 1] = {0.0, 1.0 - x2, x2};
  double G = 0.0;
  gnonid(1, x, G);
  return G;
}

TEST(MarminMinn, RefinementReachesEqualChemicalPotentials) {
  // W = 10 kJ/mol at 800 K: one minimum, between the endmembers.
  const Regular r{-600000.0, -603000.0, 10000.0, 800.0};
  const double RT = dfx::RGAS * r.T;
  // mue(A) - mue(B) = gA - gB + RT ln((1-x)/x) + W (2x - 1) = 0.
  const double xs = bisect(
      [&](double x) { return -(r.gA - r.gB + RT * std::log((1 - x) / x) + r.W * (2 * x - 1)); }, 1e-9, 1 - 1e-9);
  for (double x0 : {0.05, 0.3, 0.5, 0.95}) {
    SCOPED_TRACE("start x(B) = " + std::to_string(x0));
    regular_state(r);
    toin = Toin{};
    double x[EMAX + 1] = {0.0, 1.0 - x0, x0};
    const double g0 = gat(x0);
    double G = 0.0, val = 0.0;
    int flag = -1;
    minn(1, x, G, flag, val);
    double mue[EMAX + 1];
    muecal(1, x, mue);
    EXPECT_LT(std::fabs(mue[1] - mue[2]), 1e-3);
    EXPECT_NEAR(x[2], xs, 1e-7);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(toin.MINCOUNT, 1);
    EXPECT_EQ(toin.MINCHECK, 0);
    EXPECT_EQ(toin.nnewton, 1);
    EXPECT_NEAR(G, gat(x[2]), 1e-8);
    EXPECT_NEAR(val, G - g0, 1e-8);
    EXPECT_LT(val, 0.0);
  }

  // At the minimum nothing moves.
  regular_state(r);
  toin = Toin{};
  double x[EMAX + 1] = {0.0, 1.0 - xs, xs};
  double G = 0.0, val = 1.0;
  int flag = -1;
  minn(1, x, G, flag, val);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(val, 0.0);
  EXPECT_EQ(x[1], 1.0 - xs);
  EXPECT_EQ(x[2], xs);
  EXPECT_EQ(toin.MINCOUNT, 1);
  EXPECT_EQ(toin.MINCHECK, 1);
  EXPECT_EQ(toin.nnewton, 0);
}

// On a solution with a miscibility gap Newton steps may go uphill or leave
// the space and are damped or refused. Whatever happens, the returned energy
// belongs to the returned point, never lies above the start, and the reported
// gain is the energy change from the start.
TEST(MarminMinn, ReportedEnergyAndGainBelongToTheReturnedPoint) {
  const Regular r{-600000.0, -600000.0, 3.0 * dfx::RGAS * 1000.0, 1000.0};
  for (double x0 : {1e-6, 0.01, 0.15, 0.2, 0.3, 0.45, 0.999}) {
    SCOPED_TRACE("start x(B) = " + std::to_string(x0));
    regular_state(r);
    double x[EMAX + 1] = {0.0, 1.0 - x0, x0};
    const double g0 = gat(x0);
    double G = 0.0, val = 0.0;
    int flag = -1;
    minn(1, x, G, flag, val);
    EXPECT_GE(x[2], 0.0);
    EXPECT_LE(x[2], 1.0);
    EXPECT_NEAR(x[1] + x[2], 1.0, 1e-12);
    EXPECT_NEAR(G, gat(x[2]), 1e-8);
    EXPECT_LE(G, g0 + 1e-8);
    EXPECT_NEAR(val, G - g0, 1e-8);
  }
}

// --- site-mixing solution beside a pure phase ------------------------------------

// An olivine-like solution OL of FO (Mg on both positions of one site) and FA,
// with a Margules term W x(1-x), beside the pure phase PX of the composition
// of FO + FA (x = 0.5). Illustrative energies (J/mol).
constexpr double OLW = 8000.0, OLT = 1000.0, GFO = -1200000.0, GPX = -1211000.0;

std::string olivine_db() {
  return dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" + dfx::mineral("FO", "MGO(2)", GFO, 0.0) +
         dfx::mineral("FA", "FEO(2)", GFO, 0.0) + dfx::mineral("PX", "MGO(1)FEO(1)", GPX, 0.0) +
         "*** SOLUTION DATA\nOL  SITE,MARGULES  (M(2):MG,FE)\nFO  MG,MG\nFA  FE,FE\n" +
         "*** MARGULES\nFO - FA\n12  " + std::to_string(OLW) + "\n";
}

// G of the solution per formula unit at Fe fraction x, relative to FO and FA.
double gol(double x) {
  const double RT = dfx::RGAS * OLT;
  return 2.0 * RT * ((1 - x) * std::log(1 - x) + x * std::log(x)) + OLW * x * (1 - x);
}

// Golden-section minimum over x in (a, b).
template <class F>
double golden(F f, double a, double b) {
  const double q = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = b - q * (b - a), d = a + q * (b - a);
  for (int i = 0; i < 200; ++i) {
    if (f(c) < f(d)) {
      b = d;
    } else {
      a = c;
    }
    c = b - q * (b - a);
    d = a + q * (b - a);
  }
  return 0.5 * (a + b);
}

TEST(MarminSite, SolutionBesidePurePhaseAtTheMinimumOfG) {
  const double gp = GPX - GFO;  // PX relative to FO + FA per formula unit
  for (double xb : {0.35, 0.45}) {
    SCOPED_TRACE("bulk Fe fraction " + std::to_string(xb));
    // One formula unit of bulk: n of OL at x and 1 - n of PX at 0.5.
    auto gtot = [&](double x) {
      const double n = (0.5 - xb) / (0.5 - x);
      return n * gol(x) + (1 - n) * gp;
    };
    const double x = golden(gtot, 1e-9, xb - 1e-9);
    ASSERT_GT(x, 0.05);
    ASSERT_LT(x, xb - 0.02);

    dfx::readdb(olivine_db(), {2.0 * (1 - xb), 2.0 * xb});
    dfx::equilibrium(OLT - 273.15, 1.0);
    EXPECT_TRUE(pllo.soltested);
    const auto st = dfx::stable();
    ASSERT_EQ(st.size(), 2u);
    const dfx::Stable* ol = dfx::find(st, "OL");
    const dfx::Stable* px = dfx::find(st, "PX");
    ASSERT_NE(ol, nullptr);
    ASSERT_NE(px, nullptr);
    EXPECT_NEAR(ol->x[2], x, 1e-6);
    EXPECT_NEAR(ol->n, (0.5 - xb) / (0.5 - x), 1e-6);
  }
}

}  // namespace
