// Olivine model G-OLIV (fayalite, forsterite), after Ghiorso 1984: two sites,
// so each activity is the square of the one-site term.
#include <cmath>

#include "thermo/models.h"

namespace {
constexpr double WFA = 4181.9;  // J, fayalite term (times (2 x1 + 1) (1 - x1)^2)
constexpr double WFO = 8363.8;  // J, forsterite term (times (1 - x2)^3)
}  // namespace

void olivine_act(Model m, double T, const double* x, double* a) {
  if (m != Model::GOLIV) return;
  const double rt = RMODEL * T;
  const double x1 = x[1];
  const double x2 = x[2];
  const double a1 = x1 * std::exp((2.0 * x1 + 1.0) * WFA * (1.0 - x1) * (1.0 - x1) / rt);
  const double a2 = x2 * std::exp(WFO * (1.0 - x2) * (1.0 - x2) * (1.0 - x2) / rt);
  a[1] = a1 * a1;
  a[2] = a2 * a2;
}
