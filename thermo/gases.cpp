#include "thermo/gases.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "env/fatal.h"
#include "env/fw.h"
#include "state/gc.h"
#include "state/sure.h"
#include "thermo/gcalc.h"

Gore gore;

namespace {

// pi/3, as the solver has always held it.
constexpr double THIRDPI = 1.04719754512993;

// Corresponding-states constants of the compensated Redlich-Kwong equation,
// Holland and Powell 1991 (Contrib. Mineral. Petrol. 109, 265-273), for Tc in
// K, Pc in kbar, volumes in kJ/kbar.
constexpr double CS_A0 = 5.45963e-05, CS_A1 = -8.6392e-06;
constexpr double CS_B0 = 0.000918301;
constexpr double CS_C0 = -3.30558e-05, CS_C1 = 2.30524e-06;
constexpr double CS_D0 = 6.93054e-07, CS_D1 = -8.38293e-08;

void pgascheck() {
  if (sure.pgas > 0.0) return;
  const std::string l = " P(Gas) =" + fw::f(sure.pgas, 9, 2) + "  The Pressure must be positive";
  fatal(Banner::Fatal, {"", "", l}, 0);
}

// Largest real root, or the single one.
double largest(double c2, double c1, double c0) {
  double x1 = 0.0, x2 = 0.0, x3 = 0.0;
  int one = 0;
  kubik(c2, c1, c0, x1, x2, one, x3);
  return one == 1 ? x1 : std::max({x1, x2, x3});
}

// Corresponding-states constants a, b, c, d at T from Tc = gasb0, Pc = gasa0.
// The equations divide by powers of Pc and by b (a/b): a Pc or Tc for which
// one of these is not finite (0, a negative value under a root, a tiny Pc
// whose powers underflow, a b that underflows) stops, naming the field.
struct Cscon {
  double a, b, c, d;
};
Cscon csconst(double T) {
  constexpr std::string_view PCFIELD = "the critical pressure Pc (kbar, field 1 of the CS line)";
  constexpr std::string_view TCFIELD = "the critical temperature Tc (K, field 2 of the CS line)";
  const double Pc = gcre.gasa0, Tc = gcre.gasb0;
  if (Pc == 0.0) phasefail(PCFIELD, Pc);
  if (Tc == 0.0) phasefail(TCFIELD, Tc);
  const double Pc15 = Pc * std::sqrt(Pc);
  if (!std::isfinite(1.0 / Pc15) || !std::isfinite(1.0 / (Pc * Pc))) phasefail(PCFIELD, Pc);
  const Cscon k{CS_A0 * Tc * Tc * std::sqrt(Tc) / Pc + CS_A1 * Tc * std::sqrt(Tc) * T / Pc, CS_B0 * Tc / Pc,
                CS_C0 * Tc / Pc15 + CS_C1 * T / Pc15, CS_D0 * Tc / (Pc * Pc) + CS_D1 * T / (Pc * Pc)};
  if (!std::isfinite(k.a) || !std::isfinite(k.b) || !std::isfinite(k.c) || !std::isfinite(k.d) ||
      !std::isfinite(k.a / k.b))
    phasefail(TCFIELD, Tc);
  return k;
}

void gasresult(double term, double V) {
  gcre.gres += term;
  liare.lia[W_GGAS] = term;
  gcre.vres = V;
  liare.lia[W_VGAS] = V - gcre.V0R;
}

}  // namespace

void kubik(double c2, double c1, double c0, double& x1, double& x2, int& one, double& x3) {
  if (c1 == 0.0 && c0 == 0.0) {
    x1 = -c2;
    x2 = x3 = 0.0;
    one = 0;
    return;
  }
  // Depressed cubic y^3 + 3 p y + 2 q = 0 with x = y - c2/3.
  const double q = (2.0 * c2 * c2 * c2 / 27.0 - c1 * c2 / 3.0 + c0) / 2.0;
  const double p = (3.0 * c1 - c2 * c2) / 9.0;
  const double r = std::copysign(std::sqrt(std::fabs(p)), q);
  const double r3 = r * r * r;
  if (r3 == 0.0) {
    // p = 0 (or too small to divide by): y^3 = -2 q.
    const double y = -std::cbrt(2.0 * q);
    x1 = y - c2 / 3.0;
    if (q == 0.0) {  // triple root
      x2 = x3 = x1;
      one = 0;
    } else {
      one = 1;
    }
    return;
  }
  // h >= 0, since r carries the sign of q.
  const double h = q / r3;
  if (p <= 0.0 && q * q + p * p * p <= 0.0) {
    // Three roots; h <= 1 but for rounding.
    const double phi = std::atan2(std::sqrt(std::max(0.0, 1.0 - h * h)), h) / 3.0;
    x1 = -2.0 * r * std::cos(phi) - c2 / 3.0;
    x2 = 2.0 * r * std::cos(THIRDPI - phi) - c2 / 3.0;
    x3 = 2.0 * r * std::cos(phi + THIRDPI) - c2 / 3.0;
    one = 0;
  } else if (p <= 0.0) {
    const double y = std::acosh(std::max(1.0, h));
    x1 = -2.0 * r * std::cosh(y / 3.0) - c2 / 3.0;
    one = 1;
  } else {
    const double y = std::asinh(h);
    x1 = -2.0 * r * std::sinh(y / 3.0) - c2 / 3.0;
    one = 1;
  }
}

void delgas(double V1, double V2, double P1, double P2) {
  const double a = gore.a, b = gore.b;
  const double RT10 = 10.0 * sure.RT;
  if (V1 - b <= 0.0) phasefail("V - b of the gas equation (cm3)", V1 - b);
  if (V2 - b <= 0.0) phasefail("V - b of the gas equation (cm3)", V2 - b);
  double I = (P2 * V2 - P1 * V1) - RT10 * std::log((V2 - b) / (V1 - b));
  if (gclo.vdwflag) {
    I -= a * (1.0 / V2 - 1.0 / V1);
  } else if (b != 0.0) {
    const double arg = (V1 + b) * V2 / ((V2 + b) * V1);
    if (arg <= 0.0) phasefail("V + b of the gas equation (cm3)", std::min(V1, V2) + b);
    I += a / (b * gcre.sqt) * std::log(arg);
  } else {
    // b = 0: the limit of the attraction term for b -> 0.
    I += a / gcre.sqt * (1.0 / V1 - 1.0 / V2);
  }
  gore.dg = I / 10.0;
}

void gas() {
  pgascheck();
  const double T = sure.T, RT10 = 10.0 * sure.RT;
  const double a = gcre.gasa0 + gcre.gasa1 * T;
  const double b = gcre.gasb0 + gcre.gasb1 * T;
  gore.a = a;
  gore.b = b;
  const bool vdw = gclo.vdwflag;
  // Cubic in V at pressure p.
  auto solve = [&](double p, double& x1, double& x2, int& one, double& x3) {
    double c2, c1, c0;
    if (vdw) {
      c2 = -b - RT10 / p;
      c1 = a / p;
      c0 = -a * b / p;
    } else {
      c2 = -RT10 / p;
      c1 = c2 * b + a / (gcre.sqt * p) - b * b;
      c0 = -a * b / (gcre.sqt * p);
    }
    kubik(c2, c1, c0, x1, x2, one, x3);
  };

  double x1 = 0.0, x2 = 0.0, x3 = 0.0;
  int one = 0;
  solve(sure.P0, x1, x2, one, x3);
  const double V0 = one == 1 ? x1 : std::max({x1, x2, x3});

  const double pg = sure.pgas;
  solve(pg, x1, x2, one, x3);
  double V = x1;
  if (one != 1) {
    const double vmin = std::min({x1, x2, x3}), vmax = std::max({x1, x2, x3});
    V = vmax;
    if (vmin > b) {
      // The liquid-like root when it has the lower G at this pressure.
      delgas(vmin, vmax, pg, pg);
      if (gore.dg > 0.0) {
        V = vmin;
        gclo.rootflag = true;
      }
    }
  }
  delgas(V0, V, sure.P0, pg);
  gasresult(gore.dg, V / 10.0);
}

void cork() {
  pgascheck();
  const double T = sure.T, sqt = gcre.sqt;
  const Cscon k = csconst(T);
  gore.a = k.a;
  gore.b = k.b;
  const double RTk = sure.R * T / 1000.0;
  // Modified Redlich-Kwong volume (kJ/kbar) at p (kbar).
  auto vmrk = [&](double p) {
    const double c2 = -RTk / p;
    return largest(c2, c2 * k.b + k.a / (sqt * p) - k.b * k.b, -k.a * k.b / (sqt * p));
  };
  const double p0 = sure.P0 / 1000.0, p = sure.pgas / 1000.0;
  const double Vm0 = vmrk(p0), Vm = vmrk(p);
  const double V0 = Vm0 + k.c * std::sqrt(p0) + k.d * p0;
  const double V = Vm + k.c * std::sqrt(p) + k.d * p;
  if (Vm - k.b <= 0.0) phasefail("V - b of the CORK equation (kJ/kbar)", Vm - k.b);
  if (V0 - k.b <= 0.0) phasefail("V - b of the CORK equation (kJ/kbar)", V0 - k.b);
  const double I = (Vm * p - V0 * p0) - RTk * std::log((Vm - k.b) / (V0 - k.b)) +
                   k.a / (k.b * sqt) * std::log((V0 + k.b) * Vm / ((k.b + Vm) * V0)) +
                   2.0 / 3.0 * k.c * p * std::sqrt(p) + k.d / 2.0 * p * p;
  gore.dg = 1000.0 * I;
  gasresult(gore.dg, V);
}

void csgas() {
  pgascheck();
  const double T = sure.T, sqt = gcre.sqt;
  const Cscon k = csconst(T);
  gore.a = k.a;
  gore.b = k.b;
  const double Rk = sure.R / 1000.0, RTk = sure.R * T / 1000.0;
  const double p = sure.pgas / 1000.0;
  const double r1 = RTk + k.b * p, r2 = RTk + 2.0 * k.b * p;
  // Holland and Powell 1991, V and RT ln f of the corresponding-states form.
  const double V = RTk / p + k.b - Rk * k.a * sqt / (r1 * r2) + k.c * std::sqrt(p) + k.d * p;
  const double I = RTk * std::log(1000.0 * p) + k.b * p + k.a / (k.b * sqt) * (std::log(r1) - std::log(r2)) +
                   2.0 / 3.0 * k.c * p * std::sqrt(p) + k.d / 2.0 * p * p;
  gore.dg = 1000.0 * I;
  gasresult(gore.dg, V);
}
