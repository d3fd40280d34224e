/*
 * Gives heat capacity and Gibbs energy from one coefficient set, solves cubics in closed form and
 * reports fluid states that cannot be computed. The energy integrates the same terms the heat
 * capacity sums, so both must change together. A failed volume search throws or ends the program
 * depending on a count of live guards, the only state kept between calls.
 */
#include "thermo/fluid_base.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"

// State between calls: the depth of the armed fluid guards.
namespace {

constexpr double T0 = 298.15;  // reference temperature (K)
constexpr double THIRDPI = std::numbers::pi / 3.0;

// A count rather than a flag, so the end of an inner guard leaves an outer one in force.
int armed = 0;  // Fluidguard objects alive

}  // namespace

double cpval(const Cpfun& c, double T) {
  return c.k1 + c.k2 * T + c.k3 / (T * T) + c.k4 / std::sqrt(T) + c.k6 / T + c.k8 / (T * T * T);
}

// dh integrates Cp and ds integrates Cp/T from T0 to T; both vanish at T0, leaving H0 - T0 S0.
double gcp(const Cpfun& c, double T) {
  const double st = std::sqrt(T), st0 = std::sqrt(T0);
  const double dh = c.k1 * (T - T0) + c.k2 * (T * T - T0 * T0) / 2.0 - c.k3 * (1.0 / T - 1.0 / T0) +
                    2.0 * c.k4 * (st - st0) + c.k6 * std::log(T / T0) -
                    c.k8 / 2.0 * (1.0 / (T * T) - 1.0 / (T0 * T0));
  const double ds = c.k1 * std::log(T / T0) + c.k2 * (T - T0) -
                    c.k3 / 2.0 * (1.0 / (T * T) - 1.0 / (T0 * T0)) - 2.0 * c.k4 * (1.0 / st - 1.0 / st0) -
                    c.k6 * (1.0 / T - 1.0 / T0) -
                    c.k8 / 3.0 * (1.0 / (T * T * T) - 1.0 / (T0 * T0 * T0));
  return c.H0 + dh - T * (c.S0 + ds);
}

// Solves x^3 + c2 x^2 + c1 x + c0 = 0. With one = 1 only x1 is a root and x2, x3 stay 0; with one
// = 0 all three are, unsorted: -6, 11, -6 gives 1, 3, 2.
void cubic(double c2, double c1, double c0, double& x1, double& x2, int& one, double& x3) {
  x2 = 0.0;
  x3 = 0.0;
  if (c1 == 0.0 && c0 == 0.0) {
    x1 = -c2;
    one = 0;
    return;
  }
  // Depressed cubic y^3 + 3 p y + 2 q = 0 with x = y - c2/3.
  const double q = (2.0 * c2 * c2 * c2 / 27.0 - c1 * c2 / 3.0 + c0) / 2.0;
  const double p = (3.0 * c1 - c2 * c2) / 9.0;
  if (p == 0.0) {  // y^3 = -2 q: one real root (the general forms divide by p)
    x1 = std::cbrt(-2.0 * q) - c2 / 3.0;
    one = 1;
    return;
  }
  const double r = std::copysign(std::sqrt(std::fabs(p)), q);
  const double h = q / (r * r * r);  // never negative: r carries the sign of q
  if (p < 0.0 && q * q + p * p * p <= 0.0) {
    // Rounding near a double root can lift h just above 1, where acos would give NaN.
    const double phi = std::acos(std::min(h, 1.0)) / 3.0;
    x1 = -2.0 * r * std::cos(phi) - c2 / 3.0;
    x2 = 2.0 * r * std::cos(THIRDPI - phi) - c2 / 3.0;
    x3 = 2.0 * r * std::cos(phi + THIRDPI) - c2 / 3.0;
    one = 0;
  } else if (p < 0.0) {
    // This is arcosh(h); q^2 > -p^3 here, so h exceeds 1.
    const double y = std::log(std::sqrt(h * h - 1.0) + h);
    x1 = -r * (std::exp(y / 3.0) + std::exp(-y / 3.0)) - c2 / 3.0;
    one = 1;
  } else {
    const double y = std::log(std::sqrt(h * h + 1.0) + h);
    x1 = -r * (std::exp(y / 3.0) - std::exp(-y / 3.0)) - c2 / 3.0;
    one = 1;
  }
}

void pfluid(std::string_view fluid, double P, double T) {
  // A NaN pressure fails this test too and is reported.
  if (P > 0.0) return;
  const std::string l1 = " P(Gas) =" + fw::f(P, 9, 2) + "  The Pressure must be positive";
  const std::string l2 = " Fluid " + std::string(fluid) + " at T =" + fw::f(T, 9, 2) + " K";
  fatal(Banner::Fatal, {"", "", l1, l2}, 0);
}

Fluidguard::Fluidguard() { ++armed; }

Fluidguard::~Fluidguard() { --armed; }

void fluidfail(std::string_view fluid, double P, double T) {
  // Unwinding runs the guard destructors, so the count is right again when the exception is
  // caught.
  if (armed > 0) throw Novolume{std::string(fluid), P, T};
  const std::string l1 = " Fluid " + std::string(fluid) + ": no volume found at P =" + fw::f(P, 12, 2) +
                         " bar, T =" + fw::f(T, 9, 2) + " K";
  fatal(Banner::Fatal, {"", "", l1, " The conditions lie outside the range of the fluid's equation."}, 0);
}

void fluidnotfinite(std::string_view fluid, std::string_view what, double P, double T) {
  const std::string l1 = " Fluid " + std::string(fluid) + ": " + std::string(what) + " is not finite at P =" +
                         fw::e(P, 13, 5) + " bar, T =" + fw::e(T, 13, 5) + " K";
  fatal(Banner::Fatal, {"", "", l1}, 0);
}
