// Nepheline-kalsilite model NEPH-KS (nepheline, kalsilite): four exchange
// positions, the kalsilite fraction shifted by the quarter of K in nepheline.
#include <cmath>

#include "thermo/models.h"

void nepheline_act(const double* x, double* a) {
  const double x1 = x[1];
  a[1] = x1 * x1 * x1 * x1;
  a[2] = std::pow((x1 / 4.0 + x[2] - 0.25) / 0.75, 4);
}
