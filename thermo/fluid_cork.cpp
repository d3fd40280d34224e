#include "thermo/fluid_cork.h"

#include <cmath>

#include "thermo/fluid_base.h"

// Reference: T. J. B. Holland and R. Powell (1991), Contrib. Mineral. Petrol.
// 109, 265-273: the CORK equation with its H2O and CO2 constants. Units
// inside: p in kbar, energies in kJ, volumes in kJ/kbar (= J/bar).

namespace {

constexpr double RK = 0.0083142;  // gas constant (kJ/(mol K))
constexpr double P1 = 0.001;      // reference pressure, 1 bar in kbar

/// MRK cubic at pressure p (kbar) with attraction a and covolume b.
struct Mrk {
  double x[3];  // real roots (nroot of them)
  int nroot;
};

Mrk mrkroots(double p, double a, double b, double RT, double sqt) {
  const double c2 = -RT / p;
  const double c1 = -(b * RT + b * b * p - a / sqt) / p;
  const double c0 = -b * a / (sqt * p);
  Mrk m{};
  int one;
  cubic(c2, c1, c0, m.x[0], m.x[1], one, m.x[2]);
  m.nroot = one == 1 ? 1 : 3;
  return m;
}

double largest(const Mrk& m) {
  double v = m.x[0];
  for (int i = 1; i < m.nroot; ++i) v = std::fmax(v, m.x[i]);
  return v;
}

/// The smallest root above b (the liquid-like one); with one root, that root.
double smallest(const Mrk& m, double b) {
  double v = largest(m);
  for (int i = 0; i < m.nroot; ++i)
    if (m.x[i] > b) v = std::fmin(v, m.x[i]);
  return v;
}

/// MRK integral of V dP from (p0, V0) to (p, V) (kJ).
double jmrk(double p, double V, double p0, double V0, double a, double b, double RT, double sqt) {
  return V * p - V0 * p0 - RT * std::log((V - b) / (V0 - b)) +
         a / (b * sqt) * std::log((b + V0) * V / ((b + V) * V0));
}

}  // namespace

void chp91(double P, double T, double& G, double& V) {
  pfluid("CHP98 (CORK CO2)", P, T);
  const double p = P / 1000.0, RT = RK * T, sqt = std::sqrt(T), V1 = RT / P1;
  constexpr double b = 3.057, p0 = 5.0;
  const double a = 741.2 + (-0.10891) * T + (-0.00034203) * T * T;

  // Of three roots above b the one of lowest G (the integral from 1 bar
  // differs between the roots only by this term).
  const Mrk m = mrkroots(p, a, b, RT, sqt);
  double vm = largest(m), best = jmrk(p, vm, P1, V1, a, b, RT, sqt);
  for (int i = 0; i < m.nroot; ++i) {
    if (m.x[i] <= b) continue;
    const double j = jmrk(p, m.x[i], P1, V1, a, b, RT, sqt);
    if (j < best) {
      best = j;
      vm = m.x[i];
    }
  }
  double integ = best;
  V = vm;
  if (p > p0) {  // virial terms
    const double c = 0.00540776 + (-1.59046e-06) * T, d = 2.45317e-05 * T - 0.178198;
    const double dp = p - p0;
    V += c * dp + d * std::sqrt(dp);
    integ += c / 2.0 * dp * dp + 2.0 / 3.0 * d * dp * std::sqrt(dp);
  }
  G = 1000.0 * integ + gcp(HP_CO2, T);
}

void hhp91(double P, double T, double& G, double& V) {
  pfluid("HHP98 (CORK H2O)", P, T);
  const double p = P / 1000.0, RT = RK * T, sqt = std::sqrt(T), V1 = RT / P1;
  constexpr double b = 1.465, p0 = 2.0;
  constexpr double TSW = 673.0;  // the attraction changes form here
  constexpr double TSPLIT = 695.0;  // below it the liquid side is integrated from saturation
  const double ps = 7.29395e-07 * T * T - 0.013627 - 2.34622e-09 * T * T * T + 4.83607e-15 * std::pow(T, 5);

  double agas, aliq;
  if (T < TSW) {
    const double t = TSW - T;
    agas = 1113.4 + 5.8487 * t + (-0.02137) * t * t + 6.8133e-05 * t * t * t;
    aliq = 1113.4 + (-0.88517) * t + 0.00453 * t * t + (-1.3183e-05) * t * t * t;
  } else {
    const double t = T - TSW;
    aliq = 1113.4 + (-0.22291) * t + (-0.00038022) * t * t + 1.7791e-07 * t * t * t;
    agas = aliq;
  }
  const bool gasside = p < ps;
  const double a = (T < TSW && gasside) ? agas : aliq;

  const Mrk m = mrkroots(p, a, b, RT, sqt);
  const double vm = (gasside && T < TSPLIT) ? largest(m) : smallest(m, b);

  double integ;
  if (T < TSPLIT && !gasside && ps > 0.0) {
    // Gas from 1 bar to saturation, then liquid from saturation to p (the
    // saturation curve falls below 0 only under about 230 K).
    const double vg = largest(mrkroots(ps, agas, b, RT, sqt));
    const double vl = smallest(mrkroots(ps, aliq, b, RT, sqt), b);
    integ = jmrk(ps, vg, P1, V1, agas, b, RT, sqt) + jmrk(p, vm, ps, vl, aliq, b, RT, sqt);
  } else {
    integ = jmrk(p, vm, P1, V1, a, b, RT, sqt);
  }
  V = vm;
  if (p > p0) {  // virial terms
    const double dp = p - p0;
    V += 0.0019853 * dp + (-0.08909) * std::sqrt(dp) + 0.080331 * std::pow(dp, 0.25);
    integ += 0.00099265 * dp * dp + (-0.05939333333333333) * std::pow(dp, 1.5) +
             0.0642648 * std::pow(dp, 1.25);
  }
  G = 1000.0 * integ + gcp(HP_H2O, T);
}
