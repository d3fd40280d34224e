// Derived properties by finite differences, against Berman's equations for
// one mineral; the state each routine leaves; the zero-pressure step; the
// fixed-composition phase; the system quantities of the variable table.
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "env/streams.h"
#include "tests/report/results_fixture.h"

namespace {

// Andalusite of Berman (1988), J. Petrol. 29, 445-522 (values of the public
// data files of that dataset): G0 (J/mol), S0 (J/(mol K)), V0 (J/bar),
// Cp = k0 + k1 T^-0.5 + k2 T^-2 + k3 T^-3, V/V0 = 1 + v1 dP + v2 dP^2 + v3 dT
// + v4 dT^2 with dP = P - 1 bar, dT = T - 298.15 K.
constexpr double G0 = -2441806.0, S0 = 91.4337, V0 = 5.147;
constexpr double K0 = 236.478, K1 = -1102.94, K2 = -7526810.0, K3 = 936442400.0;
constexpr double V1 = -0.7700e-6, V2 = 1.9235e-12, V3 = 23.4426e-6, V4 = 0.7189e-9;
constexpr double TR = 298.15;
constexpr double AMOUNT = 2.0;  // moles of andalusite in the assemblage

std::string db() {
  // The V1 line holds v3, v4, v1 times 1e5 and v2 times 1e8.
  return rfx::header({{"AL", 26.9815, 1.5}, {"SI", 28.0855, 2.0}, {"O", 15.9994, 0.0}}) +
         "*** MINERAL DATA\n" +
         rfx::entry({"ANDALUSITE", "AL(2)SI(1)O(5)", "and", G0 + TR * S0, S0, V0, {K0, K1, K2, K3},
                     {V3 * 1e5, V4 * 1e5, V1 * 1e5, V2 * 1e8}, true}) +
         "*** END\n";
}

// The assemblage: 2 mol of andalusite at (TC, P).
void andalusite(double TC, double P) {
  rfx::read(db(), {2 * AMOUNT, AMOUNT, 5 * AMOUNT});
  rfx::at(TC, P);
  rfx::stable({{dfx::phase("ANDALUSITE"), AMOUNT}});
  ASSERT_EQ(plin.nstable, 1);
}

// Berman's equations worked out in closed form: V (J/bar), H (J/mol), S, Cp
// (J/(mol K)), compressibility (1/bar) and expansion (1/K).
struct Props {
  double V, H, S, Cp, beta, alpha;
};

Props berman(double TC, double P) {
  const double T = TC + 273.15, dT = T - TR, dP = P - 1.0;
  const double V = V0 * (1 + V1 * dP + V2 * dP * dP + V3 * dT + V4 * dT * dT);
  const double dVdT = V0 * (V3 + 2 * V4 * dT);
  const double intcp = K0 * (T - TR) + 2 * K1 * (std::sqrt(T) - std::sqrt(TR)) - K2 * (1 / T - 1 / TR) -
                       K3 / 2 * (1 / (T * T) - 1 / (TR * TR));
  const double intcpt = K0 * std::log(T / TR) - 2 * K1 * (1 / std::sqrt(T) - 1 / std::sqrt(TR)) -
                        K2 / 2 * (1 / (T * T) - 1 / (TR * TR)) - K3 / 3 * (1 / (T * T * T) - 1 / (TR * TR * TR));
  const double intv = V0 * ((1 + V3 * dT + V4 * dT * dT) * dP + V1 * dP * dP / 2 + V2 * dP * dP * dP / 3);
  Props p;
  p.V = V;
  p.S = S0 + intcpt - dVdT * dP;
  p.H = G0 + TR * S0 + intcp + intv - T * dVdT * dP;
  p.Cp = K0 + K1 / std::sqrt(T) + K2 / (T * T) + K3 / (T * T * T) - 2 * T * V0 * V4 * dP;
  p.beta = -V0 * (V1 + 2 * V2 * dP) / V;
  p.alpha = dVdT / V;
  return p;
}

struct Row {
  const char* what;
  double got, want;
  double rel;  // relative tolerance
};

void check(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(r.got, r.want, r.rel * std::fabs(r.want));
  }
}

// Runs f with the screen captured; returns what it wrote.
std::string quiet(const std::function<void()>& f) {
  std::ostringstream out;
  io::set_screen(&out);
  f();
  io::set_screen(nullptr);
  return out.str();
}

// Tolerances: the steps are P/1e5 and T/1e4 or T/1e5, so what limits them is
// the rounding of G (about 2.5e6 J, 1 ulp = 5e-10 J) divided by the step: V
// to about 1e-9 at 5000 bar and 1e-6 at 1 bar (step 1e-5 bar), S to about
// 1e-9, Cp (a second difference) to about 1e-7; the quadratic fit solves for
// coefficients 1e5 times larger than the spread of its G values. beta and
// alpha are differences of volumes that are differences themselves: a few per
// cent at 5000 bar and more; at 1 bar they drown in rounding, so they are
// compared only at high pressure.
TEST(Derived, OneMineralAgainstBermansEquations) {
  struct Point {
    double TC, P;
    double vrel;   // volumes
    bool second;   // beta and alpha resolvable
  };
  const Point points[] = {{600.0, 5000.0, 1e-9, true}, {1000.0, 20000.0, 1e-9, true}, {25.0, 1.0, 1e-6, false}};
  for (const Point& pt : points) {
    SCOPED_TRACE(testing::Message() << pt.TC << " C, " << pt.P << " bar");
    andalusite(pt.TC, pt.P);
    const Props b = berman(pt.TC, pt.P);
    const double dh = b.H - berman(25.0, pt.P).H;
    double V = 0, Vfit = 0, H = 0, S = 0, Cp = 0, dH = 0, be = 0, al = 0;
    double Vt = 0, Ht = 0, St = 0, Cpt = 0, dHt = 0;
    quiet([&] {
      volofg(1, V);
      volofgg(1, Vfit);
      hscofg(1, H, S, Cp);
      hminh0(1, dH);
      beta(1, be);
      alp(1, al);
      vtotofg(Vt);
      hsctotofg(Ht, St, Cpt);
      hminh0tot(dHt);
    });
    check({{"volofg", V, 10 * b.V, pt.vrel},
           {"volofg = 10 vv", V, 10 * plre.vv[dfx::phase("ANDALUSITE")], pt.vrel},
           {"volofgg", Vfit, 10 * b.V, 1e-3},
           {"H", H, b.H, 1e-9},
           {"S", S, b.S, 1e-8},
           {"Cp", Cp, b.Cp, 1e-6},
           {"V of the assemblage", Vt, AMOUNT * 10 * b.V, pt.vrel},
           {"H of the assemblage", Ht, AMOUNT * b.H, 1e-9},
           {"S of the assemblage", St, AMOUNT * b.S, 1e-7},
           {"Cp of the assemblage", Cpt, AMOUNT * b.Cp, 1e-4}});
    if (pt.second) check({{"beta", be, b.beta, 5e-2}, {"alpha", al, b.alpha, 5e-3}});
    // H - H0: at 25 C the same differences at both temperatures, so 0 up to
    // the rounding of the two sums.
    EXPECT_NEAR(dH, dh, 1e-8 * std::fabs(b.H));
    EXPECT_NEAR(dHt, AMOUNT * dh, 1e-8 * std::fabs(AMOUNT * b.H));
  }
}

// P, TC, T, RT, pgas and every ggk, vv and gg are exactly as before each
// routine; so is the minimizer's evaluation counter.
TEST(Derived, EveryRoutineLeavesTheStateAsItFoundIt) {
  andalusite(600.0, 5000.0);
  const Sure s0 = sure;
  const int ncount = plin.ncount;
  const std::vector<double> ggk(inre.ggk, inre.ggk + PHMAX + 1);
  const std::vector<double> vv(plre.vv, plre.vv + PHMAX + 1);
  const std::vector<double> gg(plre.gg, plre.gg + PHMAX + 1);
  double a = 0, b = 0, c = 0;
  const std::pair<const char*, std::function<void()>> routines[] = {
      {"volofg", [&] { volofg(1, a); }},       {"volofgg", [&] { volofgg(1, a); }},
      {"beta", [&] { beta(1, a); }},           {"alp", [&] { alp(1, a); }},
      {"hscofg", [&] { hscofg(1, a, b, c); }}, {"hminh0", [&] { hminh0(1, a); }},
      {"vtotofg", [&] { vtotofg(a); }},        {"hsctotofg", [&] { hsctotofg(a, b, c); }},
      {"hminh0tot", [&] { hminh0tot(a); }},    {"dsdv", [] { dsdv(); }},
      {"dsdv10", [] { dsdv10(); }},            {"volcalc", [] { volcalc(); }},
  };
  for (const auto& [name, f] : routines) {
    SCOPED_TRACE(name);
    quiet(f);
    EXPECT_EQ(sure.P, s0.P);
    EXPECT_EQ(sure.TC, s0.TC);
    EXPECT_EQ(sure.T, s0.T);
    EXPECT_EQ(sure.RT, s0.RT);
    EXPECT_EQ(sure.pgas, s0.pgas);
    EXPECT_EQ(plin.ncount, ncount);
    for (int k = 1; k <= plin.npha; ++k) {
      EXPECT_EQ(inre.ggk[k], ggk[k]) << "ggk " << k;
      EXPECT_EQ(plre.vv[k], vv[k]) << "vv " << k;
      EXPECT_EQ(plre.gg[k], gg[k]) << "gg " << k;
    }
  }
}

TEST(Derived, ScreenLinesOfTheCompressibilityAndTheFit) {
  andalusite(600.0, 5000.0);
  double b = 0, V = 0;
  std::istringstream lines(quiet([&] { beta(1, b); }));
  std::string l[4];
  for (std::string& s : l) std::getline(lines, s);
  const char* labels[] = {"VP0 ", "VPM ", "VPP ", "VPP-VPM "};
  double v[4];
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(labels[k]);
    ASSERT_EQ(l[k].rfind(labels[k], 0), 0u) << l[k];
    const std::string field = l[k].substr(std::string(labels[k]).size());
    EXPECT_EQ(field.size(), 20u);
    EXPECT_EQ(field.find('E'), 16u) << "13 significant digits: " << field;
    v[k] = std::stod(field);
  }
  EXPECT_NEAR(v[0], 10 * berman(600.0, 5000.0).V, 1e-7);
  EXPECT_NEAR(v[3], v[2] - v[1], 1e-11);
  std::string rest;
  EXPECT_FALSE(std::getline(lines, rest)) << "four lines only: " << rest;

  const std::string fit = quiet([&] { volofgg(1, V); });
  EXPECT_EQ(fit.rfind("From GAUSSEL\nX( 1) =", 0), 0u) << fit;
  EXPECT_NE(fit.find("\nX( 3) ="), std::string::npos);
  EXPECT_NE(fit.find("\n-20 XG(1)/Vol "), std::string::npos);
}

// At P = 0 the step P/1e5 would be 0: the floor (the step at 1 bar) keeps the
// differences finite, with the accuracy they have at 1 bar.
TEST(Derived, ZeroPressureStillHasAPressureStep) {
  andalusite(600.0, 0.0);
  double V = 0, Vt = 0, b = 0;
  quiet([&] {
    volofg(1, V);
    vtotofg(Vt);
    beta(1, b);
  });
  const Props p = berman(600.0, 0.0);
  EXPECT_NEAR(V, 10 * p.V, 1e-5 * 10 * p.V);
  EXPECT_NEAR(Vt, AMOUNT * 10 * p.V, 1e-5 * AMOUNT * 10 * p.V);
  EXPECT_TRUE(std::isfinite(b));
}

// At the state of the equilibrium (gg equal to ggk) the Gibbs energy of a
// column for its amount is its amount times its tableau G, and the
// assemblage's the sum of those. The minimizer leaves gg rebased on its final
// tangent plane; a solution's G must not depend on that.
TEST(Derived, GibbsEnergiesOfColumnsAndAssemblage) {
  rfx::read(rfx::rockdb(), rfx::ROCKCHEM);
  rfx::at(500.0, 1001.0);
  const int c = rfx::solcol(rfx::solution("OLIVINE"), {0.7, 0.3});
  rfx::stable({{c, 2.0}, {dfx::phase("BRUCITE"), 0.5}, {dfx::phase("STEAM"), 0.25}});
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    double G = 0.0;
    rechg2(i, G);
    EXPECT_NEAR(G, plre.nn[i] * plre.g[i], 1e-9 * std::fabs(G));
    sum += plre.nn[i] * plre.g[i];
  }
  double G = 0.0;
  rechg(G);
  EXPECT_NEAR(G, sum, 1e-9 * std::fabs(sum));

  plre.gg[dfx::phase("FORSTERITE")] += 12345.0;
  plre.gg[dfx::phase("FAYALITE")] -= 777.0;
  double Gshift = 0.0;
  rechg(Gshift);
  EXPECT_NEAR(Gshift, sum, 1e-9 * std::fabs(sum));
}

// A phase of fixed solution composition gets its G from the solution model,
// which adds the endmember energies of gg; gg is not re-evaluated at moved
// states, so the endmembers must be taken from the same pass. Its volume is
// then that of the solution at its composition (endmember volumes plus the
// Margules excess volume), not the excess volume alone.
TEST(Derived, FixedCompositionPhaseMovesWithItsEndmembers) {
  rfx::read(rfx::rockdb(), rfx::ROCKCHEM);
  rfx::at(500.0, 1001.0);
  const int olfix = dfx::phase("OLFIX");
  ASSERT_GT(olfix, 0);
  const int br = dfx::phase("BRUCITE");
  const int steam = dfx::phase("STEAM");
  rfx::stable({{olfix, 2.0}, {br, 0.5}, {steam, 0.25}});
  const int i = 3;  // after brucite and the fluid, by phase number
  ASSERT_EQ(plin.nummer[i], olfix);
  double V = 0, H = 0, S = 0, Cp = 0;
  volofg(i, V);
  hscofg(i, H, S, Cp);
  const double vol = 10 * (0.9 * rfx::VFO + 0.1 * rfx::VFA) + 10 * rfx::WVOL * 0.9 * 0.1;
  EXPECT_NEAR(V, vol, 1e-8 * vol);
  // S: the endmembers' entropies and the ideal site mixing on two M sites.
  const double smix = -2 * dfx::RGAS * (0.9 * std::log(0.9) + 0.1 * std::log(0.1));
  const double s = 0.9 * rfx::SFO + 0.1 * rfx::SFA + smix;
  EXPECT_NEAR(S, s, 1e-7 * s);
  EXPECT_NEAR(Cp, 0.0, 1e-3);  // no heat capacity: G is linear in T
}

// The seven system quantities in the order of the table. Forward differences
// with steps T/1e5 and P/1e5 carry errors of about step/2 times the next
// derivative (1e-5 relative here); H is G + S (T + dT), off by about S dT.
TEST(Derived, SystemQuantitiesGoToTheVariableTable) {
  andalusite(600.0, 5000.0);
  pllo.tabout = true;
  plin.nrow = 1;
  dsdv();
  const char* names[] = {"G_tot", "S_tot", "V_tot", "H_tot", "TS_tot", "PV-_tot", "U_tot"};
  ASSERT_EQ(plin.nvar, 7);
  for (int v = 1; v <= 7; ++v) EXPECT_EQ(plch.vartbl[v].str(), names[v - 1]);
  const double* r = plre.outtbl[1];
  const Props b = berman(600.0, 5000.0);
  EXPECT_DOUBLE_EQ(r[1], AMOUNT * inre.ggk[dfx::phase("ANDALUSITE")]);
  EXPECT_NEAR(r[2], AMOUNT * b.S, 1e-5 * AMOUNT * b.S);
  EXPECT_NEAR(r[3], AMOUNT * 10 * b.V, 1e-5 * AMOUNT * 10 * b.V);
  EXPECT_NEAR(r[4], AMOUNT * b.H, 1e-5 * std::fabs(AMOUNT * b.H));
  EXPECT_DOUBLE_EQ(r[4], r[1] + r[5]);  // H = G + TS
  EXPECT_DOUBLE_EQ(r[6], -r[3] / 10 * (5000.0 + 5000.0 / 1e5));  // PV at the pressure of the step
  EXPECT_DOUBLE_EQ(r[7], r[4] + r[6]);  // U = H - PV
}

}  // namespace
