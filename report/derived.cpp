// Derived properties of the stable phases and of the assemblage by finite
// differences of Gibbs energies: the amounts and compositions of the
// equilibrium stay fixed, only P or TC is moved, every phase is re-evaluated
// at the moved state and the Gibbs energy of the fixed assemblage formed
// again.
//
//   V  = dG/dP (x 10 for cm3)         central, step d = P/1e5
//   S  = -dG/dT, H = G + T S          central, step d = T/1e4 (phase), T/1e5 (system)
//   Cp = dH/dT                        central, from H at T +- d, each H from its own
//                                     central difference over T..T +- 2d
//   H - H0                            H at T and at 25 C, steps 0.003 K
//   beta = -(dV/dP)/V, alpha = (dV/dT)/V
#include <cmath>
#include <string_view>

#include "env/fw.h"
#include "env/solvers.h"
#include "env/text.h"
#include "report/results.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/activity.h"
#include "thermo/nurvonpt.h"

namespace {

constexpr double TPHASE = 1e-4;   // temperature step of a phase's H, S, Cp: T times this
constexpr double TSYS = 1e-5;     // temperature step of the system's H, S, Cp, of alp and dsdv
constexpr double TC25 = 25.0;     // reference of the enthalpy increments (C)
constexpr double T25 = 298.15;    // the same in K
constexpr double DT25 = 0.003;    // temperature step of the enthalpy increments (K)
constexpr double DTMAP = 1e-5;    // temperature step of dsdv10 (K)
constexpr double DPMAP = 1e-4;    // pressure step of dsdv10 (bar)
constexpr double CM3 = 10.0;      // cm3 per J/bar

// The solution-evaluation counter belongs to the minimization; the
// re-evaluations here leave it as they found it.
struct KeepCount {
  int n = plin.ncount;
  ~KeepCount() { plin.ncount = n; }
};

// The state a derived quantity starts from and returns to.
struct Entry {
  double P = sure.P;
  double TC = sure.TC;
  double T = sure.T;
  void restore() const {
    sure.P = P;
    sure.TC = TC;
    sortofnurvonpt();
  }
};

void at(double P, double TC) {
  sure.P = P;
  sure.TC = TC;
  sortofnurvonpt();
}

// Central differences of g() in P around the entry state: (g(P+d) -
// g(P-d)) / 2d, in cm3 per unit of g.
template <class Gfun>
double vdiff(Gfun g) {
  const Entry e;
  const double d = pstep(e.P);
  at(e.P + d, e.TC);
  const double gp = g();
  at(e.P - d, e.TC);
  const double gm = g();
  e.restore();
  return (gp - gm) / (2.0 * d) * CM3;
}

// H, S and Cp from g() with the temperature step d; G0 from the current ggk.
template <class Gfun>
void hsc(double d, Gfun g, double& H, double& S, double& Cp) {
  const Entry e;
  const double g0 = g();
  at(e.P, e.TC + d);
  const double gp = g();
  const double tp = sure.T;
  at(e.P, e.TC + 2.0 * d);
  const double gpp = g();
  at(e.P, e.TC - d);
  const double gm = g();
  const double tm = sure.T;
  at(e.P, e.TC - 2.0 * d);
  const double gmm = g();
  e.restore();
  S = -(gp - gm) / (2.0 * d);
  H = e.T * S + g0;
  const double hp = gp - tp * (gpp - g0) / (2.0 * d);
  const double hm = gm - tm * (g0 - gmm) / (2.0 * d);
  Cp = (hp - hm) / (2.0 * d);
}

// Enthalpy at the entry state minus that at 25 C, both at the entry pressure.
template <class Gfun>
double hinc(Gfun g) {
  const Entry e;
  at(e.P, TC25);
  const double g25 = g();
  at(e.P, TC25 + DT25);
  const double g25p = g();
  at(e.P, TC25 - DT25);
  const double g25m = g();
  const double h0 = g25 - T25 * (g25p - g25m) / (2.0 * DT25);
  at(e.P, e.TC);
  const double gt = g();
  at(e.P, e.TC + DT25);
  const double gtp = g();
  at(e.P, e.TC - DT25);
  const double gtm = g();
  e.restore();
  const double h = gt - e.T * (gtp - gtm) / (2.0 * DT25);
  return h - h0;
}

double gsys() {
  double G = 0.0;
  rechg(G);
  return G;
}

// The seven system quantities by forward differences with steps dT (K) and
// dP (bar), handed to `sink` under their names (each only while the
// sink's switch is on: an overflow of the variable list switches it off).
template <class Sink>
void sysdiff(double dT, double dP, Sink sink) {
  const Entry e;
  const double gt = gsys();
  at(e.P, e.TC + dT);
  const double S = -(gsys() - gt) / dT;
  const double t1 = sure.T;
  at(e.P + dP, e.TC);
  const double V = (gsys() - gt) / dP * CM3;
  const double p1 = sure.P;
  e.restore();
  const double H = gt + S * t1;
  sink("G_tot", gt);
  sink("S_tot", S);
  sink("V_tot", V);
  sink("H_tot", H);
  sink("TS_tot", S * t1);
  sink("PV-_tot", -V / CM3 * p1);
  sink("U_tot", H - V / CM3 * p1);
}

void screen(std::string_view label, double v) { pust(SCREEN, std::string(label) + fw::e(v, 20, 12)); }

}  // namespace

double pstep(double P) { return std::fmax(P / 1e5, PSTEPMIN); }

void sortofnurvonpt() {
  const KeepCount keep;
  phasesatpt(false);
}

double peramount(int i) { return plre.nn[i] != 0.0 ? plre.nn[i] : 1.0; }

double gcolumn(int i, double amount) {
  const int p = plin.nummer[i];
  if (p >= 1) return inre.ggk[p] * amount;
  const KeepCount keep;
  const int is = plin.emcode[i];
  const double* x = plre.xem[i];
  double g = 0.0;
  gnonid(is, x, g);
  double old = 0.0, now = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) {
    old += x[e] * plre.gg[plin.em[is][e]];
    now += x[e] * inre.ggk[plin.em[is][e]];
  }
  return (g - old + now) * amount;
}

void rechg2(int i, double& G) { G = gcolumn(i, plre.nn[i]); }

void rechg(double& G) {
  G = 0.0;
  for (int i = 1; i <= plin.nstable; ++i) G += gcolumn(i, plre.nn[i]);
}

void volofg(int i, double& V) {
  const double n = peramount(i);
  V = vdiff([&] { return gcolumn(i, n); }) / n;
}

void vtotofg(double& V) { V = vdiff(gsys); }

void volofgg(int i, double& V) {
  const Entry e;
  const double n = peramount(i);
  const double d = pstep(e.P);
  at(e.P + d, e.TC);
  const double gp = gcolumn(i, n);
  at(e.P - d, e.TC);
  const double gm = gcolumn(i, n);
  at(e.P, e.TC);  // the last evaluation is the one at the entry state
  const double g0 = gcolumn(i, n);

  // G = a p^2 + b p + c through the three points.
  Gaussmat m;
  const double p[4] = {0.0, e.P, e.P + d, e.P - d};
  const double g[4] = {0.0, g0, gp, gm};
  for (int r = 1; r <= 3; ++r) {
    m[r][1] = p[r] * p[r];
    m[r][2] = p[r];
    m[r][3] = 1.0;
    m[r][4] = g[r];
  }
  double xg[GAUSSROWS + 1] = {};
  int ierr = 0;
  gaussel(m, 0, 0, 3, xg, ierr);
  if (ierr != 0) {
    pust(SCREEN, " Matrix is (nearly) singular");
    V = 0.0;
    return;
  }
  pust(SCREEN, "From GAUSSEL");
  for (int k = 1; k <= 3; ++k) screen("X(" + fw::i(k, 2) + ") =", xg[k]);
  V = (2.0 * xg[1] * e.P + xg[2]) * CM3 / n;
  screen("-20 XG(1)/Vol ", -20.0 * xg[1] / V);
}

void beta(int i, double& b) {
  const Entry e;
  const double d = pstep(e.P);
  double v0 = 0.0, vm = 0.0, vp = 0.0;
  volofg(i, v0);
  screen("VP0 ", v0);
  sure.P = e.P - d;
  volofg(i, vm);
  screen("VPM ", vm);
  sure.P = e.P + d;
  volofg(i, vp);
  screen("VPP ", vp);
  e.restore();
  screen("VPP-VPM ", vp - vm);
  b = v0 != 0.0 ? -((vp - vm) / (2.0 * d)) / v0 : 0.0;
}

void alp(int i, double& a) {
  const Entry e;
  const double d = e.T * TSYS;
  double v0 = 0.0, vm = 0.0, vp = 0.0;
  volofg(i, v0);
  sure.TC = e.TC - d;
  volofg(i, vm);
  sure.TC = e.TC + d;
  volofg(i, vp);
  e.restore();
  a = v0 != 0.0 ? ((vp - vm) / (2.0 * d)) / v0 : 0.0;
}

void hscofg(int i, double& H, double& S, double& Cp) {
  const double n = peramount(i);
  hsc(sure.T * TPHASE, [&] { return gcolumn(i, n); }, H, S, Cp);
  H /= n;
  S /= n;
  Cp /= n;
}

void hsctotofg(double& H, double& S, double& Cp) { hsc(sure.T * TSYS, gsys, H, S, Cp); }

void hminh0(int i, double& dH) {
  const double n = peramount(i);
  dH = hinc([&] { return gcolumn(i, n); }) / n;
}

void hminh0tot(double& dH) { dH = hinc(gsys); }

void dsdv() {
  sysdiff(sure.T * TSYS, pstep(sure.P), [](std::string_view name, double v) {
    if (pllo.tabout) settbl(name, v);
  });
}

void dsdv10() {
  sysdiff(DTMAP, DPMAP, [](std::string_view name, double v) {
    if (pllo.mapout) setmap(name, v);
  });
}
