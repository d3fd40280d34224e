// Aqueous species: the dielectric function at the reference state, the
// derivatives of the solvent function and of the dielectric constant, and the
// HKF totals of a species.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/thermo/purephase_fixture.h"
#include "thermo/aqueous.h"
#include "thermo/water_hgk.h"

using namespace pft;

namespace {

// A synthetic water density rho(T, P) = r0 exp(-a0 (T - 298.15) - a1 (T - 298.15)^2 + b0 P)
// with its exact alpha, beta and dalpha/dT, so that the chain rules of g and
// eps can be checked by finite differences.
struct Water {
  double rho, alpha, beta, daldt;
};
Water synthetic(double T, double P, double r0) {
  const double a0 = 4e-4, a1 = 1e-6, b0 = 4e-5, d = T - 298.15;
  return {r0 * std::exp(-a0 * d - a1 * d * d + b0 * P), a0 + 2 * a1 * d, b0, 2 * a1};
}

// Na+ of Shock and Helgeson 1988 (Geochim. Cosmochim. Acta 52, 2009-2036) in
// the record's calorie units: a1..a4 as published times 1e-1, 1e2, 1, 1e4;
// c1, c2 (times 1e4); re,ref = Z^2/(omega/eta + Z/3.082) for omega = 0.3306e5.
void sodium() {
  newphase("NA+", "AQU");
  gcre.H0R = -57433.0;
  gcre.S0R = 13.96;
  gcre.cpk[1] = 18.18;
  gcre.cpk[2] = -2.981e4;
  gcre.cpk[8] = 1.0;
  gcre.cpk[9] = 1.0 / (0.3306e5 / 166027.0 + 1.0 / 3.082);
  gcre.xpar[1] = 0.1839;
  gcre.xpar[2] = -228.5;
  gcre.xpar[3] = 3.256;
  gcre.xpar[4] = -2.726e4;
}

}  // namespace

TEST(Dielectric, ReproducesTheReferenceConstantsAt25CAnd1Bar) {
  // 1/eps - 1 = -0.987219652523544 and Y = -5.798640894464519e-05 /K, the
  // reference values of the solvation terms.
  double rho, alpha, beta, daldt, dbdt, dbdp;
  rhoetc(1.0, 298.15, rho, alpha, beta, daldt, dbdt, dbdp);
  double eps, dedp, dedt, d2edt2;
  jn91(298.15, rho, beta, alpha, daldt, eps, dedp, dedt, d2edt2);
  EXPECT_NEAR(1.0 / eps - 1.0, -0.987219652523544, 1e-7);
  EXPECT_NEAR(dedt / (eps * eps), -5.798640894464519e-05, 2e-3 * 5.8e-5);
}

TEST(Dielectric, DerivativesMatchFiniteDifferences) {
  for (double T : {300.0, 450.0, 700.0}) {
    SCOPED_TRACE(T);
    const double P = 2000.0, hT = 0.01, hP = 0.1;
    auto eps_at = [&](double t, double p) {
      const Water w = synthetic(t, p, 1.0);
      double e, a, b, c;
      jn91(t, w.rho, w.beta, w.alpha, w.daldt, e, a, b, c);
      return e;
    };
    const Water w = synthetic(T, P, 1.0);
    double e, dedp, dedt, d2;
    jn91(T, w.rho, w.beta, w.alpha, w.daldt, e, dedp, dedt, d2);
    EXPECT_NEAR(dedp, (eps_at(T, P + hP) - eps_at(T, P - hP)) / (2 * hP), 1e-7 * std::fabs(dedp));
    EXPECT_NEAR(dedt, (eps_at(T + hT, P) - eps_at(T - hT, P)) / (2 * hT), 1e-7 * std::fabs(dedt));
    EXPECT_NEAR(d2, (eps_at(T + hT, P) - 2 * e + eps_at(T - hT, P)) / (hT * hT), 1e-4 * std::fabs(d2));
  }
}

TEST(SolventFunction, DerivativesMatchFiniteDifferencesInAndOutOfTheCorrectionWindow) {
  struct Row {
    const char* name;
    double T, P, r0;
  };
  // r0 sets the density to about 0.6-0.9 g/cm3 at the row's state.
  const Row rows[] = {
      {"plain, 100 C", 373.15, 2000.0, 0.82},
      {"low-density window, 250 C and 500 bar", 523.15, 500.0, 0.85},
      {"above the window, 400 C", 673.15, 800.0, 0.85},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double hT = 0.01, hP = 0.05;
    auto g_at = [&](double t, double p) {
      const Water w = synthetic(t, p, r.r0);
      double g, a, b, c;
      gshok2(t, p, w.rho, w.beta, w.alpha, w.daldt, g, a, b, c);
      return g;
    };
    const Water w = synthetic(r.T, r.P, r.r0);
    ASSERT_LT(w.rho, 1.0);
    double g, dgdp, dgdt, d2;
    gshok2(r.T, r.P, w.rho, w.beta, w.alpha, w.daldt, g, dgdp, dgdt, d2);
    EXPECT_NEAR(dgdp, (g_at(r.T, r.P + hP) - g_at(r.T, r.P - hP)) / (2 * hP), 1e-6 * std::fabs(dgdp));
    EXPECT_NEAR(dgdt, (g_at(r.T + hT, r.P) - g_at(r.T - hT, r.P)) / (2 * hT), 1e-6 * std::fabs(dgdt));
    EXPECT_NEAR(d2, (g_at(r.T + hT, r.P) - 2 * g + g_at(r.T - hT, r.P)) / (hT * hT), 1e-3 * std::fabs(d2));
  }
  // The correction f of the window: g = ag (1 - rho)^bg - f at 250 C, 500 bar.
  const double t = 250.0, P = 500.0, rho = 0.8;
  const double ag = -2.037662 + 5.747e-3 * t - 6.557892e-6 * t * t;
  const double bg = 6.107361 - 1.074377e-2 * t + 1.268348e-5 * t * t;
  const double x = (t - 155.0) / 300.0, u = 1000.0 - P;
  const double f =
      (std::pow(x, 4.8) + 36.66666 * std::pow(x, 16)) * (-1.504956e-10 * u * u * u + 5.017997e-14 * u * u * u * u);
  double g, a, b, c;
  gshok2(t + 273.15, P, rho, 1e-4, 1e-3, 1e-6, g, a, b, c);
  EXPECT_NEAR(g, ag * std::pow(1.0 - rho, bg) - f, 1e-15);
  gshok2(t + 273.15, 1000.5, rho, 1e-4, 1e-3, 1e-6, g, a, b, c);
  EXPECT_NEAR(g, ag * std::pow(1.0 - rho, bg), 1e-15);
  gshok2(t + 273.15, P, 1.0, 1e-4, 1e-3, 1e-6, g, a, b, c);
  EXPECT_EQ(g, 0.0);
}

TEST(AqueousSpecies, ReferenceStateOfACharge1Ion) {
  // At 25 C and 1 bar the non-solvation increments and the pressure term are
  // 0 and the solvation G is w1 omega - w1r omega_ref, which nearly vanishes.
  sodium();
  eval(1.0, 298.15);
  EXPECT_NEAR(liare.lia[W_HCP], 0.0, 1e-9);
  EXPECT_NEAR(liare.lia[W_SCP], 0.0, 1e-12);
  EXPECT_NEAR(liare.lia[W_GCP], 0.0, 1e-9);
  EXPECT_NEAR(liare.lia[W_GEOS], 0.0, 1e-12);
  EXPECT_NEAR(liare.lia[W_AQG], 0.0, 0.05);
  EXPECT_NEAR(gcre.gres, 4.184 * (gcre.H0R - 298.15 * gcre.S0R + liare.lia[W_AQG]), 1e-6);
  // omega at the reference state is the published 0.3306e5 cal/mol: the
  // solvation S there is omega (Y - Yr) - w1 domega/dT, close to 0.
  EXPECT_NEAR(liare.lia[W_AQS], 0.0, 0.05);
}

TEST(AqueousSpecies, NeutralSpeciesKeepsItsBornCoefficient) {
  sodium();
  gcre.cpk[8] = 0.0;
  gcre.cpk[9] = -0.2e5;  // omega itself for a neutral species
  for (double P : {1.0, 3000.0}) {
    const double T = 450.0;
    eval(P, T);
    double rho, alpha, beta, daldt, dbdt, dbdp;
    rhoetc(P, T, rho, alpha, beta, daldt, dbdt, dbdp);
    double eps, dedp, dedt, d2;
    jn91(T, rho, beta, alpha, daldt, eps, dedp, dedt, d2);
    // Vs = -omega Q and Ss = omega (Y - Yr) with a constant omega.
    EXPECT_NEAR(liare.lia[W_AQV], 41.8393 * 0.2e5 * dedp / (eps * eps), 1e-9);
    EXPECT_NEAR(liare.lia[W_AQS], -0.2e5 * (dedt / (eps * eps) + 5.798640894464519e-05), 1e-9);
  }
}

TEST(AqueousSpecies, IdentitiesOfGVHSCp) {
  // G is in J, H and S in calories, V in cm3: dG/dP = V 4.184/41.8393,
  // -dG/dT = 4.184 S. S, H and Cp carry the non-solvation part at the
  // reference pressure, so their identities are checked at 1 bar.
  sodium();
  for (double T : {298.15, 330.0, 360.0}) {
    SCOPED_TRACE(T);
    const double h = 0.01;
    const Props p = eval(1.0, T), up = eval(1.0, T + h), dn = eval(1.0, T - h);
    EXPECT_NEAR(4.184 * p.S, -(up.G - dn.G) / (2 * h), 1e-4);
    EXPECT_NEAR(4.184 * p.H, p.G + T * 4.184 * p.S, 1e-6);
    // dalpha/dT of the water routine is a difference quotient over 0.001 K,
    // good to about 1 %, which leaves Cp good to about 0.1 cal/(mol K).
    EXPECT_NEAR(p.Cp, T * (up.S - dn.S) / (2 * h), 0.1);
  }
  for (double P : {500.0, 5000.0}) {
    SCOPED_TRACE(P);
    const double T = 500.0, h = 1.0;
    const double V = eval(P, T).V;
    EXPECT_NEAR(V * 4.184 / 41.8393, (eval(P + h, T).G - eval(P - h, T).G) / (2 * h), 1e-5 * std::fabs(V) + 1e-6);
  }
}
