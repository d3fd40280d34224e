// Activities, Gibbs energy and chemical potentials of solution phases, on
// solutions built directly in the state (tests/thermo/models_fixture.h).
#include "thermo/activity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/thermo/models_fixture.h"

namespace {

constexpr double T = 1000.0;
constexpr double P = 10000.0;
constexpr double RT = 8.3143 * T;

using Comp = std::vector<double>;

// x(1..n) from a composition list.
struct X {
  double v[EMAX + 1] = {};
  explicit X(const Comp& c) {
    for (size_t i = 0; i < c.size(); ++i) v[i + 1] = c[i];
  }
};

double gof(int is, const double* x) {
  double g;
  gnonid(is, x, g);
  return g;
}

// mue(k) = G + the derivative of G along e_k - x (a direction inside the
// composition plane), by central differences with step h.
double mufd(int is, const Comp& c, int k, double h = 1e-5) {
  const int n = static_cast<int>(c.size());
  X up(c), dn(c);
  for (int e = 1; e <= n; ++e) {
    const double d = (e == k ? 1.0 : 0.0) - c[static_cast<size_t>(e - 1)];
    up.v[e] += h * d;
    dn.v[e] -= h * d;
  }
  const X x0(c);
  return gof(is, x0.v) + (gof(is, up.v) - gof(is, dn.v)) / (2.0 * h);
}

class Activity : public ::testing::Test {
 protected:
  void SetUp() override { setstate(T, P); }
};

}  // namespace

// G equals the sum of x times mue, and every mue equals the central
// difference of G, for Margules, site-Margules and van Laar solutions.
TEST_F(Activity, ChemicalPotentialsAgreeWithGibbsEnergy) {
  struct Case {
    const char* what;
    std::function<void()> build;
    std::vector<Comp> xs;
  };
  const Case cases[] = {
      {"ideal binary, W12",
       [] { Solfix(1, 'I', {-1000.0, -2500.0}).margules({1, 2}, 12000.0); },
       {{0.3, 0.7}, {0.9, 0.1}}},
      {"ideal binary, alpha 2, asymmetric W112 and W122",
       [] {
         Solfix(1, 'I', {-1000.0, -2500.0}).margules({1, 1, 2}, 7000.0).margules({1, 2, 2}, -3000.0);
         plre.alpha[1] = 2.0;
       },
       {{0.3, 0.7}, {0.6, 0.4}}},
      {"ternary Margules with wk and headers of two and three endmembers",
       [] {
         Solfix(1, 'I', {-1.0e5, -1.2e5, -0.9e5})
             .margules({1, 2}, 9000.0, 1.0, {1, 2})
             .margules({1, 3}, -5000.0, 1.0, {1, 2, 3})
             .margules({2, 3}, 15000.0)
             .margules({1, 2, 3}, 20000.0, 0.5, {1, 2, 3})
             .margules({1, 1, 2}, 7000.0)
             .margules({2, 3, 3}, -3000.0, 2.0, {2, 3});
       },
       {{0.2, 0.3, 0.5}, {0.6, 0.3, 0.1}, {0.05, 0.05, 0.9}}},
      {"site mixing on two sites with Margules and site-Margules terms",
       [] {
         // X (2 positions): MG, FE; Y (1 position): AL, CR. Overall species
         // 1 MG(X), 2 FE(X), 3 AL(Y), 4 CR(Y).
         Solfix(1, 'S', {-2.0e5, -1.8e5, -2.1e5})
             .site(2.0, 2)
             .site(1.0, 2)
             .occupy(1, 1, {1, 1}).occupy(1, 2, {1})
             .occupy(2, 1, {2, 2}).occupy(2, 2, {1})
             .occupy(3, 1, {1, 2}).occupy(3, 2, {2})
             .close()
             .margules({1, 2}, 4000.0)
             .sitemarg({1, 2}, 6000.0)
             .sitemarg({3, 4}, 3000.0)
             .sitemarg({1, 1, 2}, -2500.0);
       },
       {{0.2, 0.3, 0.5}, {0.7, 0.2, 0.1}}},
      {"van Laar, sizes given",
       [] {
         Solfix(1, 'I', {-1000.0, -2000.0, -1500.0})
             .laar({1.0, 2.0, 0.7}, {})
             .margules({1, 2}, 10000.0)
             .margules({1, 3}, -4000.0)
             .margules({2, 3}, 6000.0);
       },
       {{0.2, 0.3, 0.5}, {0.6, 0.3, 0.1}}},
      {"van Laar, first endmember sized by its volume",
       [] {
         Solfix(1, 'I', {-1000.0, -2000.0, -1500.0})
             .laar({-1.0, 2.0, 0.7}, {3.0, 0.0, 0.0})
             .margules({1, 2}, 10000.0)
             .margules({1, 3}, -4000.0)
             .margules({2, 3}, 6000.0);
       },
       {{0.2, 0.3, 0.5}, {0.6, 0.3, 0.1}}},
      {"van Laar, a later endmember sized by its volume",
       [] {
         Solfix(1, 'I', {-1000.0, -2000.0, -1500.0})
             .laar({1.0, -1.0, 0.7}, {0.0, 2.5, 0.0})
             .margules({1, 2}, 10000.0)
             .margules({1, 3}, -4000.0)
             .margules({2, 3}, 6000.0);
       },
       {{0.2, 0.3, 0.5}, {0.6, 0.3, 0.1}}},
  };
  for (const Case& c : cases) {
    c.build();
    for (const Comp& comp : c.xs) {
      SCOPED_TRACE(::testing::Message() << c.what << " at x1 = " << comp[0]);
      const int n = static_cast<int>(comp.size());
      const X x(comp);
      const double g = gof(1, x.v);
      double mue[EMAX + 1], mfd[EMAX + 1];
      muecal(1, x.v, mue);
      mueofg(1, x.v, mfd);
      double sum = 0.0;
      for (int k = 1; k <= n; ++k) {
        sum += comp[static_cast<size_t>(k - 1)] * mue[k];
        EXPECT_NEAR(mue[k], mufd(1, comp, k), 1e-3) << "mue(" << k << ")";
        EXPECT_NEAR(mfd[k], mue[k], 1e-2) << "mueofg(" << k << ")";
      }
      EXPECT_NEAR(sum, g, 1e-6);
    }
  }
}

// Excess terms of G against hand calculations.
TEST_F(Activity, GibbsEnergyExcessTerms) {
  struct Case {
    const char* what;
    std::function<void()> build;
    Comp x;
    double excess;  // G - ideal part (all gg are 0)
  };
  const Case cases[] = {
      {"W112 gives W x1^2 x2", [] { Solfix(1, 'I', {0, 0}).margules({1, 1, 2}, 1000.0); },
       {0.4, 0.6}, 1000.0 * 0.16 * 0.6},
      {"W12, wk 1, header 1 2: divided by x1 + x2",
       [] { Solfix(1, 'I', {0, 0, 0}).margules({1, 2}, 9000.0, 1.0, {1, 2}); }, {0.2, 0.3, 0.5},
       9000.0 * 0.06 / 0.5},
      {"W12, wk 1, header 1 2 3: divided by x1 + x2 + x3",
       [] { Solfix(1, 'I', {0, 0, 0}).margules({1, 2}, 9000.0, 1.0, {1, 2, 3}); }, {0.2, 0.3, 0.5},
       9000.0 * 0.06},
      {"van Laar: 2 W x1 x2 a1 a2 / (Phi (a1 + a2)), a = (1, 2)",
       [] { Solfix(1, 'I', {0, 0}).laar({1.0, 2.0}, {}).margules({1, 2}, 10000.0); }, {0.5, 0.5},
       2.0 * 10000.0 * 0.25 * 2.0 / (1.5 * 3.0)},
      {"van Laar, first size the volume 3: W scaled by Sv/Pv, so 2 W x1 x2 / Phi",
       [] { Solfix(1, 'I', {0, 0}).laar({-1.0, 2.0}, {3.0, 0.0}).margules({1, 2}, 10000.0); },
       {0.5, 0.5}, 2.0 * 10000.0 * 0.25 / 2.5},
      {"van Laar, second size the volume 3, first given: W not scaled",
       [] { Solfix(1, 'I', {0, 0}).laar({1.0, -1.0}, {0.0, 3.0}).margules({1, 2}, 10000.0); },
       {0.5, 0.5}, 2.0 * 10000.0 * 0.25 * 3.0 / (2.0 * 4.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.build();
    const X x(c.x);
    double ideal = 0.0;
    for (double xi : c.x) ideal += RT * xi * std::log(xi);
    EXPECT_NEAR(gof(1, x.v) - ideal, c.excess, 1e-8);
  }
}

// An endmember at zero fraction keeps the excess part of its chemical
// potential: the derivative of the Margules product, not the product divided
// by the fraction.
TEST_F(Activity, ExcessChemicalPotentialAtZeroFraction) {
  struct Case {
    const char* what;
    std::function<void()> build;
    Comp x;
    double excess1;  // mue(1) - gg(1) - RT ln 1e-20
  };
  const Case cases[] = {
      {"W12 at x2 = 1: W x2^2", [] { Solfix(1, 'I', {0, 0}).margules({1, 2}, 8000.0); }, {0.0, 1.0},
       8000.0},
      {"W123 at x2 = x3 = 1/2: W x2 x3",
       [] { Solfix(1, 'I', {0, 0, 0}).margules({1, 2, 3}, 9000.0); }, {0.0, 0.5, 0.5},
       9000.0 * 0.25},
      {"W122 at x2 = 1: W x2^2 x2",
       [] { Solfix(1, 'I', {0, 0}).margules({1, 2, 2}, 5000.0); }, {0.0, 1.0}, 5000.0},
      {"site-Margules W(A,B) on one site at y(B) = 1",
       [] {
         Solfix s(1, 'S', {0, 0});
         s.site(1.0, 2).occupy(1, 1, {1}).occupy(2, 1, {2}).close().sitemarg({1, 2}, 5000.0);
       },
       {0.0, 1.0}, 5000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.build();
    const X x(c.x);
    double mue[EMAX + 1];
    muecal(1, x.v, mue);
    // the absent endmember's activity enters as 1e-20 (site mixing: 1e-50)
    const double floor = plch.modell[1].at(1) == 'S' ? 1e-50 : 1e-20;
    EXPECT_NEAR(mue[1] - RT * std::log(floor), c.excess1, 1e-8);
    double sum = 0.0;
    for (size_t k = 0; k < c.x.size(); ++k) sum += c.x[k] * mue[k + 1];
    EXPECT_NEAR(sum, gof(1, x.v), 1e-8);
  }
}

// Pure endmember of an ideal solution: G is its gg, the zero fraction adds no
// term, and the absent endmember's potential is gg + alpha RT ln 1e-20.
TEST_F(Activity, IdealSolutionAtPureEndmember) {
  Solfix(1, 'I', {-1000.0, -3000.0});
  const double x[EMAX + 1] = {0.0, 1.0, 0.0};
  EXPECT_EQ(gof(1, x), -1000.0);
  double mue[EMAX + 1];
  muecal(1, x, mue);
  EXPECT_DOUBLE_EQ(mue[1], -1000.0);
  EXPECT_DOUBLE_EQ(mue[2], -3000.0 + RT * std::log(1e-20));
  plre.alpha[1] = 2.0;
  muecal(1, x, mue);
  EXPECT_DOUBLE_EQ(mue[2], -3000.0 + 2.0 * RT * std::log(1e-20));
}

// alpha scales the ideal part of G and of every potential, not the excess.
TEST_F(Activity, AlphaScalesOnlyTheIdealPart) {
  Solfix(1, 'I', {-1000.0, -3000.0}).margules({1, 2}, 12000.0);
  const double x[EMAX + 1] = {0.0, 0.25, 0.75};
  double m1[EMAX + 1], m2[EMAX + 1];
  const double g1 = gof(1, x);
  muecal(1, x, m1);
  plre.alpha[1] = 2.0;
  const double g2 = gof(1, x);
  muecal(1, x, m2);
  EXPECT_NEAR(g2 - g1, RT * (0.25 * std::log(0.25) + 0.75 * std::log(0.75)), 1e-8);
  EXPECT_NEAR(m2[1] - m1[1], RT * std::log(0.25), 1e-8);
  EXPECT_NEAR(m2[2] - m1[2], RT * std::log(0.75), 1e-8);
}

// Site-mixing activities: each position contributes its site fraction over
// its value in the pure endmember; site fractions go to xelsi; a zero site
// fraction enters as 1e-50.
TEST_F(Activity, SiteMixingActivities) {
  // One site with 2 positions: A = (MG, MG), B = (FE, FE), C = (MG, FE).
  Solfix s(1, 'S', {0, 0, 0});
  s.site(2.0, 2).occupy(1, 1, {1, 1}).occupy(2, 1, {2, 2}).occupy(3, 1, {1, 2}).close();
  double a[EMAX + 1];
  {
    // y(MG) = 0.5 + 0.2 / 2 = 0.6, y(FE) = 0.4
    const double x[EMAX + 1] = {0.0, 0.5, 0.3, 0.2};
    activi(1, x, a);
    EXPECT_NEAR(plre.xelsi[1][1], 0.6, 1e-15);
    EXPECT_NEAR(plre.xelsi[1][2], 0.4, 1e-15);
    EXPECT_NEAR(a[1], 0.36, 1e-14);
    EXPECT_NEAR(a[2], 0.16, 1e-14);
    EXPECT_NEAR(a[3], (0.6 / 0.5) * (0.4 / 0.5), 1e-14);
  }
  {
    const double x[EMAX + 1] = {0.0, 1.0, 0.0, 0.0};
    activi(1, x, a);
    // B: 1e-50 at each position; C: 1 / 0.5 for MG, then 1e-50 * 2 / 0.5 for FE.
    EXPECT_DOUBLE_EQ(a[1], 1.0);
    EXPECT_DOUBLE_EQ(a[2], 1e-100);
    EXPECT_DOUBLE_EQ(a[3], 4e-50);
  }
}

// A built-in model gets the fractions in model order; a model endmember the
// database solution lacks enters with fraction 0 and its activity is dropped.
TEST_F(Activity, BuiltinModelMapsEndmemberOrder) {
  Solfix s(1, 'F', {0, 0});
  s.builtin("FSP", {"ANORTHITE", "ALBITE"});
  ASSERT_EQ(plin.nembas[1], 3);
  const double x[EMAX + 1] = {0.0, 0.3, 0.7};
  double a[EMAX + 1] = {0.0, -1.0, -1.0, -1.0};
  activi(1, x, a);
  EXPECT_NEAR(a[1], 0.3 * 1.3 * 1.3 / 4.0, 1e-15);  // anorthite
  EXPECT_NEAR(a[2], 0.7 * (1.0 - 0.09), 1e-15);     // albite
  EXPECT_EQ(a[3], -1.0);                             // no third endmember
}

// A catalogue model without formulas yields activities 0, never values left
// from an earlier evaluation.
TEST_F(Activity, ModelWithoutFormulasGivesZeroActivities) {
  Solfix s(1, 'F', {0, 0, 0});
  s.builtin("ORTHOPYROXENE", {"ORTHOENSTATITE", "FERROSILITE", "ALUMINOOPX"});
  const double x[EMAX + 1] = {0.0, 0.2, 0.3, 0.5};
  double a[EMAX + 1] = {0.0, 0.5, 0.5, 0.5};
  activi(1, x, a);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(a[k], 0.0);
}

// Every call of gnonid counts one evaluation.
TEST_F(Activity, GnonidCountsEvaluations) {
  Solfix(1, 'I', {0, 0});
  const double x[EMAX + 1] = {0.0, 0.5, 0.5};
  plin.ncount = 0;
  double mue[EMAX + 1];
  gof(1, x);
  gof(1, x);
  muecal(1, x, mue);
  EXPECT_EQ(plin.ncount, 2);
}
