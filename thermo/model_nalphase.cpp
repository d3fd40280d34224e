// Nal-phase model NALP (NaAlSi-Nal, CaMgAl-Nal, MgAl-Nal, MgSi-Nal, FeSi-Nal,
// O1-Nal, O2-Nal), ideal mixing on sites after Holland and others 2013.
#include <cmath>

#include "thermo/models.h"

namespace {
// Normalising factor of the NaAlSi endmember; at pure NaAlSi-Nal it gives an
// activity that exceeds 1 by about 1.2e-6.
constexpr double KNA = 3.86393;
}  // namespace

void nalphase_act(const double* x, double* a) {
  const double aa = 5.0 * x[1] / 6.0 + x[2] + x[3];
  const double b = (x[4] + x[5] + x[6] + x[7]) / 2.0 + x[1] / 6.0;
  const double o = std::pow(x[1] + x[2] + x[3] + x[4] + x[6], 2);
  const double h = (x[3] + x[4]) * o;
  const double u = std::pow((x[4] + x[6] + x[7]) / 2.0, 1.5);
  const double v = std::pow(x[5] / 2.0, 1.5);
  const double w = (x[5] + x[7]) * (x[5] + x[7]) * (x[5] + x[6] + x[7]);
  const double a3 = aa * aa * aa;
  const double b15 = std::pow(b, 1.5);
  a[1] = KNA * x[1] * o * std::pow(aa, 2.5) * std::pow(b, 0.5);
  a[2] = x[2] * o * a3;
  a[3] = h * a3;
  a[4] = 8.0 * h * u * b15;
  a[5] = 8.0 * v * w * b15;
  a[6] = 8.0 * (x[5] + x[6] + x[7]) * o * u * b15;
  a[7] = 8.0 * u * w * b15;
}
