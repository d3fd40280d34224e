// Cordierite model CRD-HP (cordierite, Fe-cordierite, hydr.cordierite,
// h.Fe-cordierite): ideal reciprocal mixing of Mg-Fe on the octahedral site
// (squared) and of H2O on the channel site.
#include "thermo/models.h"

void cordierite_act(const double* x, double* a) {
  const double mg = x[1] + x[3];   // Mg on the octahedral site
  const double fe = x[2] + x[4];   // Fe on the octahedral site
  const double dry = x[1] + x[2];  // empty channel
  const double wet = x[3] + x[4];  // H2O in the channel
  a[1] = dry * mg * mg;
  a[2] = dry * fe * fe;
  a[3] = wet * mg * mg;
  a[4] = wet * fe * fe;
}
