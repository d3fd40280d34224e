// Sapphirine model SAPPk (sapphirine_221, Fe-sapph_221, sapphirine_351) after
// Kelsey and others 2004.
#include "thermo/models.h"

void sapphirine_act(const double* x, double* a) {
  const double f = 1.0 - x[3];
  const double g = 4.0 * x[2] / (4.0 - x[3]);  // Fe on the Mg-Fe sites
  const double c = 1.0 - g;
  a[1] = c * c * c * c * f * f;
  a[2] = g * g * g * g * f * f;
  a[3] = c * c * c * x[3] * x[3];
}
