#include "thermo/fluid_ps.h"

#include <cmath>
#include <string_view>

#include "thermo/fluid_base.h"

Pistre pistre;

namespace {

constexpr double R = 8.3143;  // J/(mol K)
constexpr int NC = 10;        // coefficients c(1..10)
constexpr int MAXSTEP = 100;  // Newton steps and bisection halvings of the root searches
constexpr int NPANEL = 100;   // panels of the integral of P dV
constexpr int MAXLEVEL = 10;  // halvings of a panel by the adaptive Simpson rule

using Table = std::array<std::array<double, 7>, NC + 1>;

// Reference: K. S. Pitzer and S. M. Sterner (1994), J. Chem. Phys. 101,
// 3111-3116, Table I (H2O); S. M. Sterner and K. S. Pitzer (1994), Contrib.
// Mineral. Petrol. 117, 362-374 (CO2). Row i holds c(i,1..6), the factors of
// T^-4, T^-2, T^-1, 1, T, T^2 in c(i)(T); densities in mol/cm3.
constexpr Table ch2o{{
    {},
    {0, 0, 0, 0.24657688e6, 0.51359951e2, 0, 0},
    {0, 0, 0, 0.58638965e0, -0.28646939e-2, 0.31375577e-4, 0},
    {0, 0, 0, -0.62783840e1, 0.14791599e-1, 0.35779579e-3, 0.15432925e-7},
    {0, 0, 0, 0, -0.42719875e0, -0.16325155e-4, 0},
    {0, 0, 0, 0.56654978e4, -0.16580167e2, 0.76560762e-1, 0},
    {0, 0, 0, 0, 0.10917883e0, 0, 0},
    {0, 0.38878656e13, -0.13494878e9, 0.30916564e6, 0.75591105e1, 0, 0},
    {0, 0, 0, -0.65537898e5, 0.18810675e3, 0, 0},
    {0, -0.14182435e14, 0.18165390e9, -0.19769068e6, -0.23530318e2, 0, 0},
    {0, 0, 0, 0.92093375e5, 0.12246777e3, 0, 0},
}};
constexpr Table cco2{{
    {},
    {0, 0, 0, 0.18261340e7, 0.79224365e2, 0, 0},
    {0, 0, 0, 0, 0.66560660e-4, 0.57152798e-5, 0.30222363e-9},
    {0, 0, 0, 0, 0.59957845e-2, 0.71669631e-4, 0.62416103e-8},
    {0, 0, 0, -0.13270279e1, -0.15210731e0, 0.53654244e-3, -0.71115142e-7},
    {0, 0, 0, 0.12456776e0, 0.49045367e1, 0.98220560e-2, 0.55962121e-5},
    {0, 0, 0, 0, 0.75522299e0, 0, 0},
    {0, -0.39344644e12, 0.90918237e8, 0.42776716e6, -0.22347856e2, 0, 0},
    {0, 0, 0, 0.40282608e3, 0.11971627e3, 0, 0},
    {0, 0, 0.22995650e8, -0.78971817e5, -0.63376456e2, 0, 0},
    {0, 0, 0, 0.95029765e5, 0.18038071e2, 0, 0},
}};

void pistdef(const Table& tb, double T) {
  const double t2 = T * T;
  for (int i = 1; i <= NC; ++i) {
    const auto& a = tb[static_cast<size_t>(i)];
    pistre.c[static_cast<size_t>(i)] = a[1] / (t2 * t2) + a[2] / t2 + a[3] / T + a[4] + a[5] * T + a[6] * t2;
  }
  pistre.RT = R * T;
}

/// Z(rho) = P/(10 R T) of the equation at rho (mol/cm3).
double pistz(double rho) {
  const auto& c = pistre.c;
  const double r2 = rho * rho;
  const double den = c[2] + rho * (c[3] + rho * (c[4] + rho * (c[5] + rho * c[6])));
  const double num = c[3] + rho * (2.0 * c[4] + rho * (3.0 * c[5] + rho * 4.0 * c[6]));
  return rho + c[1] * r2 - r2 * num / (den * den) + c[7] * r2 * std::exp(-c[8] * rho) +
         c[9] * r2 * std::exp(-c[10] * rho);
}

/// dZ/drho.
double pistzs(double rho) {
  const auto& c = pistre.c;
  const double r2 = rho * rho;
  const double den = c[2] + rho * (c[3] + rho * (c[4] + rho * (c[5] + rho * c[6])));
  const double num = c[3] + rho * (2.0 * c[4] + rho * (3.0 * c[5] + rho * 4.0 * c[6]));  // = d den/drho
  const double dnum = 2.0 * c[4] + rho * (6.0 * c[5] + rho * 12.0 * c[6]);
  return 1.0 + 2.0 * c[1] * rho - 2.0 * rho * num / (den * den) -
         r2 * (dnum / (den * den) - 2.0 * num * num / (den * den * den)) +
         c[7] * (2.0 * rho - c[8] * r2) * std::exp(-c[8] * rho) +
         c[9] * (2.0 * rho - c[10] * r2) * std::exp(-c[10] * rho);
}

/// Pressure (bar) at the volume V (J/bar).
double pistpv(double V) { return 10.0 * pistre.RT * pistz(1.0 / (10.0 * V)); }

/// Newton search for Z(rho) = target from rho within [lo, hi]; 0 when it
/// fails: a step leaves [lo, hi] or lands where Z falls with rho, or the
/// tolerance is not met in MAXSTEP steps.
double pistfindrh(double target, double lo, double hi, double rho) {
  const double tol = target / 1000000.0;
  if (tol >= 100.0) return rho;
  for (int step = 1; step <= MAXSTEP; ++step) {
    const double rnew = rho + (target - pistz(rho)) / pistzs(rho);
    if (pistzs(rnew) < 0.0 || rnew < lo || rnew > hi) return 0.0;
    rho = rnew;
    if (std::fabs(target - pistz(rho)) <= tol) return rho;
  }
  return 0.0;
}

/// Bisection for Z(rho) = target between lo and hi; 0 when they do not bracket it.
double interv(double target, double lo, double hi) {
  const double tol = target / 1000000.0;
  double zlo = pistz(lo), zhi = pistz(hi);
  const bool up = zlo < target && target < zhi;
  if (!up && !(zlo > target && target > zhi)) return 0.0;
  if (std::fabs(zhi - zlo) <= tol) return 0.0;
  double out = 0.0;
  for (int step = 1; step <= MAXSTEP && std::fabs(zhi - zlo) > tol; ++step) {
    out = 0.5 * (lo + hi);
    const double zm = pistz(out);
    if ((zm < target) == up) {
      lo = out;
      zlo = zm;
    } else {
      hi = out;
      zhi = zm;
    }
  }
  return out;
}

/// Adaptive Simpson on [a, b] with the pressures pa, pm, pb at a, (a+b)/2, b,
/// at halving `level` of its panel. The width limit hmin ends a finite
/// integral by level 9; MAXLEVEL also ends it where the pressures are not
/// numbers and no comparison holds.
double simpson(double a, double b, double pa, double pm, double pb, double hmin, int level) {
  const double m = 0.5 * (a + b);
  if (level >= MAXLEVEL || std::fabs(pm - 0.5 * (pa + pb)) < 1e-05 || m - a < hmin)
    return (pa + 4.0 * pm + pb) * (b - a) / 6.0;
  const double pl = pistpv(0.5 * (a + m)), pr = pistpv(0.5 * (m + b));
  return simpson(a, m, pa, pl, pm, hmin, level + 1) + simpson(m, b, pm, pr, pb, hmin, level + 1);
}

/// Integral of P dV (J) from V1 to V2 (J/bar): 100 equal panels, each by
/// adaptive Simpson down to a width of (V2 - V1)/100000 (at most 10 levels).
double integbet(double V1, double V2) {
  const double w = (V2 - V1) / NPANEL, hmin = (V2 - V1) / 100000.0;
  double sum = 0.0, pa = pistpv(V1);
  for (int k = 1; k <= NPANEL; ++k) {
    const double a = V1 + (k - 1) * w, b = (k == NPANEL) ? V2 : V1 + k * w;
    const double pb = pistpv(b);
    sum += simpson(a, b, pa, pistpv(0.5 * (a + b)), pb, hmin, 0);
    pa = pb;
  }
  return sum;
}

/// G and V of the fluid whose coefficients are in `pistre`, G1 its ideal-gas G at 1 bar.
void pistgv(std::string_view fluid, double P, double T, double G1, double& G, double& V) {
  pfluid(fluid, P, T);
  const double RT = pistre.RT;
  // Volume at 1 bar (the ideal-gas volume when the search fails).
  double rho = pistfindrh(1.0 / (10.0 * RT), -1e+20, 0.03, 1.0 / RT);
  const double V1 = rho != 0.0 ? 1.0 / (10.0 * rho) : RT;

  const double target = P / (10.0 * RT);
  const double rg = pistfindrh(target, -1e+20, 0.03, 1e-05);
  double rl = pistfindrh(target, 0.01, 1e+20, 0.06);
  if (rg == 0.0 && rl == 0.0) rl = interv(target, 1e-07, 10.0);
  if (rg == 0.0 && rl == 0.0) fluidfail(fluid, P, T);

  // G(V) = G1 + (P - 1) V - (V1 - V) + integral of P dV from V to V1. A volume
  // that is not finite (a density that underflows) has no integral, and a
  // pressure on the path that is not a number leaves G not finite: both stop.
  auto gof = [&](double v) {
    if (!std::isfinite(v)) fluidnotfinite(fluid, "the volume", P, T);
    const double g = G1 + (P - 1.0) * v - (V1 - v) + integbet(v, V1);
    if (!std::isfinite(g)) fluidnotfinite(fluid, "the Gibbs energy", P, T);
    return g;
  };
  if (rl != 0.0) {
    V = 1.0 / (10.0 * rl);
    G = gof(V);
  }
  if (rg != 0.0) {
    const double vg = 1.0 / (10.0 * rg);
    const double gg = gof(vg);
    if (rl == 0.0 || gg < G) {
      V = vg;
      G = gg;
    }
  }
}

}  // namespace

void pisth2odef(double T) { pistdef(ch2o, T); }
void pistco2def(double T) { pistdef(cco2, T); }

void ps94h2o(double P, double T, double& G, double& V) {
  pisth2odef(T);
  pistgv("PS94H2O (Pitzer-Sterner H2O)", P, T, gcp(HP_H2O, T), G, V);
}

void ps94co2(double P, double T, double& G, double& V) {
  pistco2def(T);
  pistgv("PS94CO2 (Pitzer-Sterner CO2)", P, T, gcp(HP_CO2, T), G, V);
}
