// Equilibria with ideal solutions: a single solution takes the bulk
// composition, and a solution beside a pure phase meets the tangent condition.
#include "tests/minimizer/driver_fixture.h"

namespace {

constexpr double TK = 1000.0;  // temperature of the cases (K)

// Binary ideal solution BIN of EA (MGO) and EB (FEO), and the pure phase PAB
// of composition MGO(1/2)FEO(1/2). Illustrative energies (J/mol).
std::string binary_db(double gA, double gB, double gP) {
  return dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" + dfx::mineral("EA", "MGO(1)", gA, 0.0) +
         dfx::mineral("EB", "FEO(1)", gB, 0.0) + dfx::mineral("PAB", "MGO(1/2)FEO(1/2)", gP, 0.0) +
         "*** SOLUTION DATA\nBIN  IDEAL  ()\nEA\nEB\n";
}

// Molar G of the ideal binary at fraction x of EB, and its derivative.
double gsol(double gA, double gB, double x) {
  const double RT = dfx::RGAS * TK;
  return (1 - x) * gA + x * gB + RT * ((1 - x) * std::log(1 - x) + x * std::log(x));
}
double dgsol(double gA, double gB, double x) { return gB - gA + dfx::RGAS * TK * std::log(x / (1 - x)); }

// Fraction x < 0.5 at which the tangent of the solution passes through the
// pure phase at x = 0.5: G(x) + (0.5 - x) G'(x) = gP, by bisection.
double tangent_point(double gA, double gB, double gP) {
  double lo = 1e-12, hi = 0.5 - 1e-12;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    const double f = gsol(gA, gB, m) + (0.5 - m) * dgsol(gA, gB, m) - gP;
    (f < 0 ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

// The basis always holds nc = 2 columns, here two compositions of the one
// solution that close in on the bulk from both sides, halving their distance
// in each loop. The driver stops once the activity test holds (activities
// within 1e-4 of those of the plane), so each column lies within about 1e-4
// of the bulk; their amount-weighted composition is the bulk itself.
TEST(DriverIdeal, SingleSolutionTakesTheBulkComposition) {
  struct Case {
    double gA, gB, xb;  // endmember energies, FEO fraction of the bulk
  };
  // The pure phase lies far above the solution, so it never takes part.
  const Case cases[] = {{-600000.0, -600000.0, 0.7}, {-600000.0, -610000.0, 0.3}, {-600000.0, -590000.0, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gA " + std::to_string(c.gA) + ", gB " + std::to_string(c.gB) + ", bulk " + std::to_string(c.xb));
    dfx::readdb(binary_db(c.gA, c.gB, -100000.0), {1.0 - c.xb, c.xb});
    dfx::equilibrium(TK - 273.15, 1.0);
    const auto st = dfx::stable();
    ASSERT_GE(st.size(), 1u);
    double n = 0.0, nx = 0.0;
    for (const dfx::Stable& s : st) {
      EXPECT_EQ(s.name, "BIN");
      EXPECT_NEAR(s.x[2], c.xb, 1e-4);
      n += s.n;
      nx += s.n * s.x[2];
    }
    EXPECT_NEAR(n, 1.0, 1e-9);
    EXPECT_NEAR(nx / n, c.xb, 1e-9);
    EXPECT_EQ(drivres.ending, PelEnd::Converged);
  }
}

TEST(DriverIdeal, SolutionBesidePurePhaseMeetsTheTangentCondition) {
  struct Case {
    double gA, gB, gP;
  };
  const Case cases[] = {{-600000.0, -600000.0, -608000.0}, {-600000.0, -603000.0, -609000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gP " + std::to_string(c.gP) + ", gB " + std::to_string(c.gB));
    const double xt = tangent_point(c.gA, c.gB, c.gP);
    const double xb = 0.5 * (xt + 0.5);  // the bulk between the two phases
    dfx::readdb(binary_db(c.gA, c.gB, c.gP), {1.0 - xb, xb});
    dfx::equilibrium(TK - 273.15, 1.0);
    const auto st = dfx::stable();
    ASSERT_EQ(st.size(), 2u);
    const dfx::Stable* sol = dfx::find(st, "BIN");
    const dfx::Stable* pab = dfx::find(st, "PAB");
    ASSERT_NE(sol, nullptr);
    ASSERT_NE(pab, nullptr);
    EXPECT_NEAR(sol->x[2], xt, 1e-6);
    // Lever rule on one mole of oxides.
    EXPECT_NEAR(pab->n, (xb - xt) / (0.5 - xt), 1e-6);
    EXPECT_NEAR(sol->n, (0.5 - xb) / (0.5 - xt), 1e-6);
  }
}

}  // namespace
