// Biotite model BIO-HP (phlogopite, annite, eastonite, obiotite,
// siderophyllite) after Holland and Powell: mixing on sites with an order
// parameter and built-in interaction energies (J).
#include <cmath>

#include "thermo/models.h"

namespace {
// 2/3 enters in single precision.
constexpr double TWO3 = 0.6666666865348816;
}  // namespace

void biotite_act(double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double d = x[2] + x[5];
  const double c = x[3] + x[5];
  const double y = (3.0 * x[2] + x[4] + 2.0 * x[5]) /
                   (3.0 * x[1] + 3.0 * x[2] + 2.0 * x[3] + 3.0 * x[4] + 2.0 * x[5]);
  const double k = 3.0 * (y - d);
  const double l = k - y * c;
  const double h = (1.0 - y) * (1.0 - c) - TWO3 * k;
  const double g = 4.0 * ((1.0 - c) * y + TWO3 * k);
  const double m = (1.0 + c) / 2.0;
  const double n = (1.0 - c) / 2.0;
  const double d1 = (1.0 - d) * (1.0 - d);
  a[1] = 4.0 * d1 * h * m * n *
         std::exp((9000.0 * d * (1.0 - h) + 3000.0 * (1.0 - h) * l + 10000.0 * (1.0 - h) * c +
                   1000.0 * d * c - 10000.0 * c * l - 6000.0 * d * l) / rt);
  a[2] = g * d * d * m * n *
         std::exp((6000.0 * (1.0 - d) * l + 9000.0 * h * (1.0 - d) - 1000.0 * (1.0 - d) * c -
                   3000.0 * h * l - 10000.0 * c * l - 10000.0 * h * c) / rt);
  a[3] = d1 * c * m * m *
         std::exp((10000.0 * (1.0 - c) * h + 10000.0 * l * (1.0 - c) - 1000.0 * (1.0 - c) * d -
                   9000.0 * h * d - 6000.0 * d * l - 3000.0 * h * l) / rt);
  a[4] = g * d1 * m * n *
         std::exp((6000.0 * d * (1.0 - l) + 3000.0 * h * (1.0 - l) + 10000.0 * (1.0 - l) * c -
                   9000.0 * h * d - 10000.0 * h * c + 1000.0 * d * c) / rt);
  a[5] = c * d * d * m * m *
         std::exp((9000.0 * h * (1.0 - d) + 10000.0 * (1.0 - c) * h - 3000.0 * h * (1.0 + l) +
                   1000.0 * (1.0 - c) * (1.0 - d) + 6000.0 * (1.0 - d) * (1.0 + l) +
                   10000.0 * (1.0 - c) * (1.0 + l)) / rt);
}
