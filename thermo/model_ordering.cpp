// Two-endmember ordering model P2/n (AA, BB) with one ordering interval below
// TCRIT: inside the interval the activities carry a Landau-type ordering
// energy, outside they are 1.01 x.
#include <cmath>

#include "thermo/models.h"

namespace {
constexpr double TCRIT = 1138.0;   // K, top of the ordering interval
constexpr double OUTSIDE = 1.01;   // activity factor outside the interval
constexpr double RORD = 3.143;     // divisor of the ordering energy per kelvin
}  // namespace

void landau1(double T, const double* x, double* a) {
  const double x1 = x[1];
  a[1] = OUTSIDE * x1;
  a[2] = OUTSIDE * x[2];
  if (T > TCRIT) return;
  // Half width of the interval: sqrt(TCRIT (TCRIT - T)) / (2 TCRIT).
  const double c = std::sqrt(TCRIT * (TCRIT - T)) / (2.0 * TCRIT);
  if (x1 < 0.5 - c || x1 > 0.5 + c) return;
  const double c2 = c * c;
  const double e = 48.0 * T * (c2 / 2.0 - 0.125 + 0.75 * x1 - c2 * x1 - 1.5 * x1 * x1 + x1 * x1 * x1);
  const double u = x1 - (0.5 + c);
  const double v = x1 - (0.5 - c);
  const double cc = 12.0 * T * u * u * v * v;
  a[1] = x1 * std::exp(-((1.0 - x1) * e + cc) / (RORD * T));
  a[2] = x[2] * std::exp(-(cc - x1 * e) / (RORD * T));
}
