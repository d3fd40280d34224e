// Spinel models: SPINtc (hercynite, spinel, magnetite, ulvospinel), ideal
// mixing on the tetrahedral and octahedral sites, and SpPSI (MAGNETITE,
// CHROMITE, TREVORITE, NICHROMITE) by `psispin`, fixed polynomials fitted for
// 290 C only (no temperature or pressure terms).
#include <cmath>

#include "thermo/models.h"

void spinel_act(const double* x, double* a) {
  const double f = (x[1] + x[3] + 2.0 * x[4]) / (1.0 + x[4]);
  a[1] = f * (x[1] + x[2]);
  a[2] = x[2] * (x[1] + x[2]) / (1.0 + x[4]);
  a[3] = f * x[3];
  a[4] = f * x[4];
}

void psispin(const double* x, double* a) {
  const double e = x[3] + x[4];
  const double f = x[2] + x[4];
  const double g = f * f;
  const double l = 1.0 - x[2] - x[4];
  const double m = l * l;
  const double o = 1.0 - x[3] - x[4];
  a[1] = x[1] * std::exp((-35.2936 * e - 4.6416) * g + (29.2483 + 51.0881 * e) * f * g +
                         (-20.0526 * e - 24.152) * g * g);
  a[2] = x[2] * std::exp((28.4136 * e - 32.4267) * m * m + (47.0794 - 63.6511 * e) * l * m +
                         (38.6054 * e - 13.4379) * m);
  a[3] = x[3] * std::exp((34.8018 * o - 16.9689) * g + (45.272 - 50.3732 * o) * f * g +
                         (19.7474 * o - 27.0821) * g * g);
  a[4] = x[4] * std::exp((22.7413 - 16.9187 * o) * m * m + (36.1278 * o - 43.9963) * l * m +
                         (21.4181 - 19.1106 * o) * m);
}
