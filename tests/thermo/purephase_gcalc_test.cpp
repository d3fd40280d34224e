// Pure-phase thermodynamic functions: reference state, published values, the
// thermodynamic identities of every volume form and term, continuity across
// transitions, and the stops on parameters that cannot be divided by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/env/stop_capture.h"
#include "tests/thermo/purephase_fixture.h"
#include "thermo/gcalc.h"
#include "thermo/transitions.h"

using namespace pft;

namespace {

// Heat capacity with every one of the nine coefficients in use (J/(mol K)).
void fullcp() {
  gcre.cpk[1] = 150.0;
  gcre.cpk[2] = 0.02;
  gcre.cpk[3] = -3.0e6;
  gcre.cpk[4] = -800.0;
  gcre.cpk[5] = -4.0e-6;
  gcre.cpk[6] = 2000.0;
  gcre.cpk[7] = 0.5;
  gcre.cpk[8] = 2.0e8;
  gcre.cpk[9] = 1.0e-9;
}

double cpfull(double t) {
  return 150.0 + 0.02 * t - 3.0e6 / (t * t) - 800.0 / std::sqrt(t) - 4.0e-6 * t * t + 2000.0 / t +
         0.5 * std::sqrt(t) + 2.0e8 / (t * t * t) + 1.0e-9 * t * t * t;
}

// Andalusite heat capacity and reference values, with no volume flag.
void base() {
  andalusite();
  gclo.v1flag = false;
}

// --- one record set-up per volume form and term -------------------------------

void s_none() { base(); }
void s_v1() { andalusite(); }
void s_fullcp() {
  andalusite();
  for (int k = 1; k <= 4; ++k) gcre.vpar[k] = 0.0;
  fullcp();
}
void s_ve() {
  base();
  gcin.eoscod = 11;
  gcre.vpar[1] = 2.3e-5;
  gcre.vpar[2] = 1.0e-9;
  gcre.vpar[3] = -7.7e-7;
  gcre.vpar[4] = 1.9e-12;
}
void s_v2(double v7) {
  base();
  gclo.v2flag = true;
  gcre.vpar[5] = 2.3e-5;
  gcre.vpar[6] = 1.0e-8;
  gcre.vpar[7] = v7;
}
void s_v2c() { s_v2(7.7e-7); }
void s_v2i() { s_v2(0.0); }
void s_v3lin() {
  base();
  gclo.v3flag = true;
  gcre.vpar[8] = 5.1;
  gcre.vpar[9] = 1.2e-4;
  gcre.vpar[11] = -2.0e-6;
}
void s_v3beta() {
  base();
  gclo.v3flag = true;
  gcre.vpar[8] = 5.1;
  gcre.vpar[9] = 1.2e-4;
  gcre.vpar[10] = 1000.0;
}
void s_hp98() {
  base();
  gcin.eoscod = 4;
  gcre.vpar[1] = 2.5e-5;
  gcre.vpar[2] = 1580.0;
}
void s_hp98l() {
  s_hp98();
  gcre.vpar[12] = 1000.0;
  gcre.vpar[13] = 5.0;
  gcre.vpar[3] = 0.02;
}
void s_hp11(double s) {
  base();
  gcin.eoscod = 5;
  gcre.formsum = 8.0;
  gcre.vpar[10] = s;
  gcre.vpar[5] = 2.5e-5;
  gcre.xpar[1] = 1440.0;
  gcre.xpar[2] = 4.05;
  gcre.xpar[3] = -0.0028;
}
void s_hp11t() { s_hp11(0.0); }
void s_hp11l() {
  s_hp11(1.0);
  // Landau parameters of the 2011 quartz: Tc 847 K, Smax 4.95 J/K, Vmax 0.1188 J/bar.
  gcre.vpar[12] = 847.0;
  gcre.vpar[13] = 4.95;
  gcre.vpar[3] = 0.1188;
}
void s_hp11bw() {
  s_hp11(2.0);
  gcre.xpar[4] = 20000.0;
  gcre.xpar[5] = 0.01;
  gcre.xpar[6] = 15000.0;
  gcre.xpar[7] = 0.01;
  gcre.xpar[8] = 1.0;
  gcre.xpar[9] = 1.0;
}
void s_hp11kt() {
  s_hp11(4.0);
  gcre.vpar[8] = -0.2;
}
void s_ex1() {
  base();
  gcin.eoscod = 10;
  gcre.vpar[5] = 1.2;
  gcre.xpar[1] = 0.003;
  gcre.xpar[2] = 0.2;
  gcre.xpar[3] = 0.005;
}
void s_vg() {
  base();
  gcin.eoscod = 8;
  gcre.vpar[1] = 2.5e-5;
  gcre.vpar[2] = 7.0e-6;
}
// Water-like gas constants: the modified Redlich-Kwong a, b of the water start
// volume (bar cm6 K^0.5/mol^2, cm3/mol).
void s_rk() {
  base();
  gclo.rkflag = true;
  gcre.gasa0 = 127918600.0;
  gcre.gasa1 = -22414.15;
  gcre.gasb0 = 14.28062;
  gcre.gasb1 = 0.0006092237;
}
// van der Waals constants of water (bar cm6/mol^2, cm3/mol).
void s_vdw() {
  base();
  gclo.vdwflag = true;
  gcre.gasa0 = 5.536e6;
  gcre.gasb0 = 30.49;
}
// Critical constants of water: Pc 0.2211 kbar, Tc 647.25 K.
void s_cs(int code) {
  base();
  gcin.eoscod = code;
  gcre.gasa0 = 0.2211;
  gcre.gasb0 = 647.25;
}
void s_cs1() { s_cs(6); }
void s_cs2() { s_cs(7); }
// Lambda transition of Berman 1988 quartz on the andalusite record.
void s_lambda() {
  andalusite();
  quartz_lambda();
}
void s_series() {
  andalusite();
  gclo.v1flag = false;
  gcin.trkind = 1;
  gcin.ntrans = 2;
  const double a[3] = {0, 200.0, 220.0}, b[3] = {0, 0.02, 0.01}, c[3] = {0, -3.0e6, -2.0e6};
  const double ttr[3] = {0, 700.0, 1250.0}, htr[3] = {0, 1000.0, 2000.0}, vtr[3] = {0, 0.5, 0.2},
               m[3] = {0, 20.0, 30.0};
  for (int k = 1; k <= 2; ++k) {
    gcre.aspk[k] = a[k];
    gcre.trp2[k] = b[k];
    gcre.trp4[k] = c[k];
    gcre.tq1b[k] = ttr[k];
    gcre.trp3[k] = htr[k];
    gcre.trp6[k] = vtr[k];
    gcre.teq[k] = m[k];
  }
}
void s_quartz() {
  s_series();
  gcch.gcname = "QUARTZ";
  plch.name[IPH] = "QUARTZ";
  gcin.ntrans = 1;
  gcre.tq1b[1] = 848.0;
  gcre.tq1b[2] = 0.0;
}
void s_tl1() {
  andalusite();
  gclo.tl1flag = true;
  gcre.vpar[12] = 1000.0;
  gcre.vpar[13] = 5.0;
}
void s_dis() {
  andalusite();
  gclo.disflag = true;
  gcre.xpar[1] = 10.0;
  gcre.xpar[2] = 0.005;
  gcre.xpar[3] = -1.0e5;
  gcre.xpar[4] = 30.0;
  gcre.dist1 = 500.0;
  gcre.dist2 = 1500.0;
  gcre.disvol = 5000.0;
}

struct IdCase {
  const char* name;
  void (*setup)();
  double vtol;      // relative tolerance of V = dG/dP; 0: V is not dG/dP

  bool sref;        // S, H and Cp follow G at P0 (the forms that report them)
  const char* why;  // reason for a loose tolerance
};

const IdCase IDCASES[] = {
    {"no volume form (V = V0R, G without pressure term)", s_none, 0.0, true, ""},
    {"nine-term heat capacity", s_fullcp, 1e-7, true, ""},
    {"polynomial V1", s_v1, 1e-7, true, ""},
    {"Tait of the VE line", s_ve, 1e-5, true, "term is (P - P0)/P times the integral from 0 to P"},
    {"exponential V2", s_v2c, 1e-7, true, ""},
    {"incompressible V2", s_v2i, 1e-7, true, ""},
    {"V3 linear in P", s_v3lin, 1e-7, true, ""},
    {"V3 with compressibility", s_v3beta, 1e-3, true, "G carries beta^2 P^3/3 where V implies /6"},
    {"code 4", s_hp98, 1e-7, true, ""},
    {"code 4 with Landau", s_hp98l, 1e-6, false, "forward difference volume of the order term"},
    {"code 5 thermal Tait", s_hp11t, 1e-7, false, ""},
    {"code 5 with Landau", s_hp11l, 1e-6, false, "forward difference volume of the order term"},
    {"code 5 with Bragg-Williams", s_hp11bw, 1e-6, false, "forward difference volume of the order term"},
    {"code 5 KT form", s_hp11kt, 1e-7, false, ""},
    {"code 10 Tait", s_ex1, 1e-5, true, "term is (P - P0)/P times the integral from 0 to P"},
    {"code 8 exponential", s_vg, 1e-7, true, ""},
    {"Redlich-Kwong gas", s_rk, 1e-6, true, ""},
    {"van der Waals gas", s_vdw, 1e-6, true, ""},
    {"corresponding-states fugacity", s_cs1, 1e-6, false, ""},
    {"compensated Redlich-Kwong", s_cs2, 1e-6, false, ""},
    {"lambda transition", s_lambda, 1e-6, true, "forward difference volume of the order term"},
    {"transition series", s_series, 1e-7, true, ""},
    {"Landau below Tc", s_tl1, 1e-7, false, ""},
    {"disorder interval", s_dis, 1e-7, true, ""},
};

// P (bar), T (K) of the volume identity; T (K) of the P0 identities.
const double PTS[3][2] = {{2000.0, 500.0}, {10000.0, 900.0}, {30000.0, 1300.0}};
const double TREF[3] = {400.0, 800.0, 1200.0};

}  // namespace

TEST(Gcalc, ReferenceStateOfAPhaseWithoutVolumeForm) {
  base();
  fullcp();
  const Props p = eval(1.0, 298.15);
  EXPECT_NEAR(p.G, gcre.H0R - 298.15 * gcre.S0R, 1e-6);
  EXPECT_DOUBLE_EQ(p.V, gcre.V0R);
  EXPECT_NEAR(p.H, gcre.H0R, 1e-6);
  EXPECT_NEAR(p.S, gcre.S0R, 1e-9);
  EXPECT_NEAR(liare.lia[W_CP0], cpfull(298.15), 1e-9);
  EXPECT_NEAR(p.Cp, cpfull(298.15), 1e-9);
}

TEST(Gcalc, BermanAndalusiteReproducesPublishedG) {
  // Berman (1988), J. Petrol. 29, 445-522, published G of andalusite in
  // cal/mol, within 2 cal.
  struct Row {
    double tc, p, gcal;
  };
  const Row rows[] = {{100, 5000, -579368}, {100, 50000, -524987}, {1000, 5000, -632421}, {1000, 50000, -576834}};
  andalusite();
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.tc << " C, " << r.p << " bar");
    EXPECT_NEAR(eval(r.p, r.tc + 273.15).G / 4.184, r.gcal, 2.0);
  }
}

TEST(Gcalc, HeatCapacityIntegralsMatchQuadrature) {
  // Simpson's rule on the nine-term polynomial from 298.15 K.
  base();
  fullcp();
  for (double T : {250.0, 700.0, 1600.0}) {
    SCOPED_TRACE(T);
    const int n = 20000;
    const double h = (T - 298.15) / n;
    double sh = 0.0, ss = 0.0;
    for (int j = 0; j <= n; ++j) {
      const double t = 298.15 + j * h, w = (j == 0 || j == n) ? 1.0 : (j % 2 ? 4.0 : 2.0);
      sh += w * cpfull(t);
      ss += w * cpfull(t) / t;
    }
    const Props p = eval(1.0, T);
    EXPECT_NEAR(p.H - gcre.H0R, sh * h / 3.0, 1e-6);
    EXPECT_NEAR(p.S - gcre.S0R, ss * h / 3.0, 1e-9);
  }
}

TEST(Gcalc, VolumeIsThePressureDerivativeOfG) {
  for (const IdCase& c : IDCASES) {
    if (c.vtol == 0.0) continue;
    for (const auto& pt : PTS) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << pt[0] << " bar, " << pt[1] << " K " << c.why);
      c.setup();
      const double P = pt[0], T = pt[1], h = 1.0;
      const double gp = eval(P + h, T).G, gm = eval(P - h, T).G;
      const double V = eval(P, T).V;
      EXPECT_NEAR(V, (gp - gm) / (2.0 * h), c.vtol * std::fabs(V) + 1e-9);
    }
  }
}

TEST(Gcalc, EntropyEnthalpyAndHeatCapacityFollowGAtReferencePressure) {
  // S, H and Cp are those of the heat-capacity road and of the terms that
  // report them; the volume forms add nothing to them, so they follow G at P0.
  for (const IdCase& c : IDCASES) {
    if (!c.sref) continue;
    for (double T : TREF) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << T << " K");
      c.setup();
      const double P = 1.0, h = 0.01;
      const Props p = eval(P, T);
      const Props up = eval(P, T + h), dn = eval(P, T - h);
      EXPECT_NEAR(p.S, -(up.G - dn.G) / (2.0 * h), 1e-6 * std::fabs(p.S) + 1e-6);
      EXPECT_NEAR(p.H, p.G + T * p.S, 1e-9 * std::fabs(p.H) + 1e-6);
      EXPECT_NEAR(p.Cp, T * (up.S - dn.S) / (2.0 * h), 1e-6 * std::fabs(p.Cp) + 1e-6);
    }
  }
}

TEST(Gcalc, GIsContinuousAcrossEachTransition) {
  struct Row {
    const char* name;
    void (*setup)();
    double P;         // bar
    double (*tt)(double P);  // transition temperature at P (K)
  };
  const Row rows[] = {
      {"lambda at 1 bar", s_lambda, 1.0, [](double) { return 848.0; }},
      {"lambda at 5 kbar", s_lambda, 5000.0, [](double P) { return 848.0 + 0.023743 * (P - 1.0); }},
      {"first transition of the series", s_series, 1.0, [](double) { return 700.0; }},
      {"series transition moved by P", s_series, 3000.0, [](double P) { return 700.0 + (P - 1.0) / 20.0; }},
      {"last transition of the series", s_series, 1.0, [](double) { return 1250.0; }},
      {"quartz at 1 bar", s_quartz, 1.0, [](double) { return 848.0; }},
      {"Landau below Tc at Tc", s_tl1, 1.0, [](double) { return 1000.0; }},
      {"code 4 Landau at Tc(P)", s_hp98l, 2000.0, [](double P) { return 1000.0 + 0.02 / 5.0 * P; }},
      {"code 5 Landau at Tc(P)", s_hp11l, 2000.0, [](double P) { return 847.0 + 0.1188 / 4.95 * P; }},
      {"disorder start", s_dis, 1.0, [](double) { return 500.0; }},
      {"disorder end", s_dis, 1.0, [](double) { return 1500.0; }},
  };
  const double eps = 1e-6;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.setup();
    const double T = r.tt(r.P);
    const double below = eval(r.P, T - eps).G, above = eval(r.P, T + eps).G;
    // The slope (-S) is a few hundred J/K, so 2 eps S is below 1e-3 J.
    EXPECT_NEAR(above, below, 1e-2);
  }
  // Quartz across its transition pressure P* = 1 + 38.5 (T - Ttr) above Ttr.
  s_quartz();
  const double T = 900.0, Ps = 1.0 + 38.5 * (900.0 - 848.0);
  EXPECT_NEAR(eval(Ps + 1e-6, T).G, eval(Ps - 1e-6, T).G, 1e-2);
}

TEST(Gcalc, FormsThatAddNoPressureTerm) {
  // Code 4 with vpar(2) = 0, code 5 with sub-form 3: G(T, P) = G(T, 1 bar), V = V0R.
  for (auto setup : {+[] { s_hp98(); gcre.vpar[2] = 0.0; }, +[] { s_hp11(3.0); }}) {
    setup();
    const Props lo = eval(1.0, 900.0), hi = eval(20000.0, 900.0);
    EXPECT_DOUBLE_EQ(hi.G, lo.G);
    EXPECT_DOUBLE_EQ(hi.V, gcre.V0R);
  }
  // Incompressible V2: V = VT at any pressure.
  s_v2i();
  const double T = 900.0, dT = T - 298.15;
  const double VT = gcre.V0R * std::exp(2.3e-5 * dT + 1.0e-8 * (T * T - 298.15 * 298.15) / 2.0);
  EXPECT_NEAR(eval(20000.0, T).V, VT, 1e-12);
}

TEST(Gcalc, KtSubFormsFourAndFiveDifferInVolumeOnly) {
  const double P = 15000.0, T = 1000.0;
  s_hp11kt();
  const Props four = eval(P, T);
  const double vlow = eval(P - 1.0, T).V;
  s_hp11kt();
  gcre.vpar[10] = 5.0;
  const Props five = eval(P, T);
  EXPECT_DOUBLE_EQ(five.G, four.G);
  EXPECT_NEAR(five.V, vlow, 1e-12);
  EXPECT_GT(std::fabs(five.V - four.V), 1e-6);
}

TEST(Gcalc, ThermalPressureTaitFillsItsWordsAndLabels) {
  s_hp11t();
  eval(10000.0, 900.0);
  EXPECT_GT(liare.lia[W_PTH], 0.0);
  EXPECT_EQ(liach.lialab[1].trim(), "PTH");
  EXPECT_EQ(liach.lialab[5].trim(), "1+B(P-PTH))");
  EXPECT_NEAR(liare.lia[W_TBP], 1.0 + liare.lia[W_TB] * (10.0 - liare.lia[W_PTH]), 1e-14);
  // The next evaluation of another form clears them.
  s_v1();
  eval(10000.0, 900.0);
  EXPECT_EQ(liare.lia[W_PTH], 0.0);
  EXPECT_TRUE(liach.lialab[1].isblank());
}

TEST(Gcalc, LandauBelowTcVanishesAtTcAndIsAbsentAbove) {
  s_v1();
  const double g1000 = eval(1.0, 1000.0).G, g1100 = eval(1.0, 1100.0).G, g800 = eval(1.0, 800.0).G;
  s_tl1();
  EXPECT_NEAR(eval(1.0, 1000.0).G, g1000, 1e-9);
  EXPECT_DOUBLE_EQ(eval(1.0, 1100.0).G, g1100);
  // Below Tc: Gl = Tc Smax (1 - T/Tc) Q2/3 - (Tc - T) Smax Q2, Q2 = sqrt(1 - T/Tc).
  const double q2 = std::sqrt(0.2);
  EXPECT_NEAR(eval(1.0, 800.0).G - g800, 1000.0 * 5.0 * 0.2 * q2 / 3.0 - 200.0 * 5.0 * q2, 1e-9);
}

TEST(Gcalc, DisorderTermBetweenItsTwoTemperatures) {
  s_v1();
  const Props plain = eval(1.0, 450.0);
  s_dis();
  const Props below = eval(1.0, 450.0);
  EXPECT_DOUBLE_EQ(below.G, plain.G);
  EXPECT_DOUBLE_EQ(below.Cp, plain.Cp);
  // Above dist2 the term's H and S stay at their dist2 values, Cpd(dist2) stays in Cp.
  eval(1.0, 1500.0);
  const double h15 = liare.lia[W_HDIS], s15 = liare.lia[W_SDIS];
  eval(1.0, 1800.0);
  EXPECT_DOUBLE_EQ(liare.lia[W_HDIS], h15);
  EXPECT_DOUBLE_EQ(liare.lia[W_SDIS], s15);
  const double cpd = 10.0 + 0.005 * 1500.0 - 1.0e5 / (1500.0 * 1500.0) + 30.0 / std::sqrt(1500.0);
  EXPECT_NEAR(liare.lia[W_CPDIS], cpd, 1e-12);
  s_v1();
  const double cp1800 = eval(1.0, 1800.0).Cp;
  s_dis();
  EXPECT_NEAR(eval(1.0, 1800.0).Cp, cp1800 + cpd, 1e-9);
}

TEST(Gcalc, OrderTermVolumeIsADifferenceQuotientWhileGcswIsOn) {
  const double P = 8000.0, T = 700.0;
  s_lambda();
  gclo.v1flag = false;
  double dG, dH, dS, dCp, dV, g2;
  setpt(P, T);
  landa(1, P, dG, dH, dS, dCp, dV);
  landa(1, P + P * 1e-5, g2, dH, dS, dCp, dV);
  const double dq = (g2 - dG) / (P * 1e-5);
  landa(1, P, dG, dH, dS, dCp, dV);
  EXPECT_NEAR(eval(P, T).V - gcre.V0R, dq, 1e-12);
  pllo.gcsw = false;
  setpt(P, T);
  gcalc(IPH);
  EXPECT_NEAR(gcre.vres - gcre.V0R, dV, 1e-15);
  EXPECT_GT(std::fabs(dq - dV), 1e-6);
  pllo.gcsw = true;
}

TEST(Gcalc, ZeroDivisorsStopNamingPhaseAndValue) {
  struct Row {
    const char* what;
    void (*setup)();
    double P, T;
  };
  const Row rows[] = {
      {"VG line", +[] { s_vg(); gcre.vpar[2] = 0.0; }, 1000.0, 800.0},
      {"Tait of the VE line at P = 0", s_ve, 0.0, 800.0},
      {"V11 line", +[] { s_hp11t(); gcre.xpar[1] = 0.0; }, 1000.0, 800.0},
      {"Landau term", +[] { s_hp11l(); gcre.vpar[13] = 0.0; }, 1000.0, 800.0},
      {"Bragg-Williams term", +[] { s_hp11bw(); gcre.xpar[9] = 0.0; }, 1000.0, 800.0},
      {"CS line", +[] { s_cs1(); gcre.gasa0 = 0.0; }, 1000.0, 800.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.setup();
    const Stopped s = expect_stop([&] { eval(r.P, r.T); });
    EXPECT_NE(s.screen.find(" Phase ANDALUSITE:"), std::string::npos) << s.screen;
    EXPECT_NE(s.screen.find("= 0.00000E+00"), std::string::npos) << s.screen;
    EXPECT_NE(s.results.find(" Phase ANDALUSITE:"), std::string::npos);
  }
}
