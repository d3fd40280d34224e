// Osumilite model OSUMk (osumilitE_1, Fe-osumilite, osumilitE_2) after Kelsey
// and others 2004.
#include "thermo/models.h"

void osumilite_act(const double* x, double* a) {
  const double c = 2.0 * x[2] / (2.0 + x[3]);  // Fe on the Mg-Fe sites
  const double f = 1.0 - x[3] / 3.0;
  const double h = 1.0 - x[3] / 2.0;
  a[1] = (1.0 - c) * (1.0 - c) * f * f * f * h * h;
  a[2] = c * c * f * f * f * h * h;
  a[3] = 4.5 * x[3] * x[3] * (1.0 - c) * (1.0 - c) * (1.0 - c) * f * f * h;
}
