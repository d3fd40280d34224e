// Spinel models: SPINtc (hercynite, spinel, magnetite, ulvospinel), ideal
// mixing on the tetrahedral and octahedral sites, and SpPSI (MAGNETITE,
// CHROMITE, TREVORITE, NICHROMITE) by `psispin`, fixed polynomials fitted for
// 290 C only (no temperature or pressure terms).
#include <cmath>

#include "thermo/models.h"

namespace {

// SpPSI, fitted for 290 C only (the model's description names no paper):
// ln(gamma) of endmember i (rows 1..4) is the sum of three terms whose
// factors c0 + c1 q are linear in q = x3 + x4 (rows 1 and 2) or q = 1 - x3 -
// x4 (rows 3 and 4); the terms multiply g, f g and g^2 (rows 1 and 3) or m^2,
// l m and m (rows 2 and 4). Slot 0 of each index is unused.
struct Lin {
  double c0, c1;
  double at(double q) const { return c0 + c1 * q; }
};
constexpr Lin FIT[5][4] = {
    {},
    {{}, {-4.6416, -35.2936}, {29.2483, 51.0881}, {-24.152, -20.0526}},
    {{}, {-32.4267, 28.4136}, {47.0794, -63.6511}, {-13.4379, 38.6054}},
    {{}, {-16.9689, 34.8018}, {45.272, -50.3732}, {-27.0821, 19.7474}},
    {{}, {22.7413, -16.9187}, {-43.9963, 36.1278}, {21.4181, -19.1106}},
};

}  // namespace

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
  a[1] = x[1] * std::exp(FIT[1][1].at(e) * g + FIT[1][2].at(e) * f * g + FIT[1][3].at(e) * g * g);
  a[2] = x[2] * std::exp(FIT[2][1].at(e) * m * m + FIT[2][2].at(e) * l * m + FIT[2][3].at(e) * m);
  a[3] = x[3] * std::exp(FIT[3][1].at(o) * g + FIT[3][2].at(o) * f * g + FIT[3][3].at(o) * g * g);
  a[4] = x[4] * std::exp(FIT[4][1].at(o) * m * m + FIT[4][2].at(o) * l * m + FIT[4][3].at(o) * m);
}
