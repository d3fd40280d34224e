// Biotite model BIO-HP (phlogopite, annite, eastonite, obiotite,
// siderophyllite) after Holland and Powell: mixing on sites with an order
// parameter and built-in interaction energies (J).
#include <cmath>

#include "thermo/models.h"

namespace {

// 2/3 enters in single precision.
constexpr double TWO3 = 0.6666666865348816;

// Reference: R. Powell and T. J. B. Holland (1999), Am. Mineral. 84, 1-14:
// the symmetric interaction energies (J) of the biotite endmembers
// phlogopite (P), annite (A), eastonite (E) and ordered biotite (O). Below,
// h, d, c and l are the proportions of P, A, E and O; the exponents of a1 to
// a4 are RT ln(gamma) = -sum over the pairs of W(ij) q(i) q(j), with q(i) =
// 1 - p(i) for the endmember itself and -p(i) for the others.
constexpr double W_PA = 9000.0;
constexpr double W_PE = 10000.0;
constexpr double W_PO = 3000.0;
constexpr double W_AE = -1000.0;
constexpr double W_AO = 6000.0;
constexpr double W_EO = 10000.0;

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
         std::exp((W_PA * d * (1.0 - h) + W_PO * (1.0 - h) * l + W_PE * (1.0 - h) * c -
                   W_AE * d * c - W_EO * c * l - W_AO * d * l) / rt);
  a[2] = g * d * d * m * n *
         std::exp((W_AO * (1.0 - d) * l + W_PA * h * (1.0 - d) + W_AE * (1.0 - d) * c -
                   W_PO * h * l - W_EO * c * l - W_PE * h * c) / rt);
  a[3] = d1 * c * m * m *
         std::exp((W_PE * (1.0 - c) * h + W_EO * l * (1.0 - c) + W_AE * (1.0 - c) * d -
                   W_PA * h * d - W_AO * d * l - W_PO * h * l) / rt);
  a[4] = g * d1 * m * n *
         std::exp((W_AO * d * (1.0 - l) + W_PO * h * (1.0 - l) + W_EO * (1.0 - l) * c -
                   W_PA * h * d - W_PE * h * c - W_AE * d * c) / rt);
  a[5] = c * d * d * m * m *
         std::exp((W_PA * h * (1.0 - d) + W_PE * (1.0 - c) * h - W_PO * h * (1.0 + l) -
                   W_AE * (1.0 - c) * (1.0 - d) + W_AO * (1.0 - d) * (1.0 + l) +
                   W_EO * (1.0 - c) * (1.0 + l)) / rt);
}
