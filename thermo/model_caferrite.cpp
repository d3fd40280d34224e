// Ca-ferrite model CA_FER (MgAl-ferrite, CaAl-ferrite, MgSi-ferrite,
// FeSi-ferrite, oMF-ferrite, NaAlSi-ferrite2), ideal mixing on sites after
// Holland and others 2013.
#include <cmath>

#include "thermo/models.h"

void caferrite_act(const double* x, double* a) {
  const double b = x[1] + x[2] + x[6] / 2.0;
  const double l = std::pow((x[3] + x[5]) / 2.0, 0.5);
  const double m = std::pow((x[3] + x[4] + x[5] + x[6]) / 2.0, 0.5);
  a[1] = (x[1] + x[3]) * b;
  a[2] = x[2] * b;
  a[3] = 2.0 * (x[1] + x[3]) * l * m;
  a[4] = 2.0 * std::pow(x[4] / 2.0, 0.5) * (x[4] + x[5]) * m;
  a[5] = 2.0 * l * (x[4] + x[5]) * m;
  a[6] = 2.0 * std::pow(b, 0.5) * x[6] * m;
}
