// H2O-CO2 fluid models (STEAM, CARBON-DIOXIDE): H2O-CO2 and WCO2 by the
// Kerrick and Jacobs 1981 equation (`mixkj`), HC-DU92 and HC-DU06 by the Duan
// et al. 1992 and 2006 equations (`duan92eq`, `duan06hl`).
#include "thermo/fluid_duan.h"
#include "thermo/fluid_kj.h"
#include "thermo/models.h"

namespace {
// HC-DU06 work area: work(1) = T and work(2) = P of the cached values, which
// follow in work(3..10) (the eight pure-fluid fugacity coefficients).
constexpr int WORK_T = 1;
constexpr int WORK_P = 2;
constexpr int WORK_PHI = 2;  // offset: coefficient i is work(WORK_PHI + i), i = 1..8
constexpr int NPHI = 8;
}  // namespace

void fluid_act(Model m, double P, double T, const double* x, double* a, double* work) {
  double v = 0.0;
  switch (m) {
    case Model::H2OCO2:
    case Model::WCO2: {
      // mixkj takes the CO2 fraction and returns the CO2 activity first.
      double phi1 = 0.0, phi2 = 0.0;
      mixkj(T, P, x[2], phi1, phi2, a[2], a[1]);
      break;
    }
    case Model::HCDU92: {
      double phipure1 = 0.0, phipure2 = 0.0;
      duan92eq(T, P, x, v, a[1], a[2], phipure1, phipure2);
      break;
    }
    case Model::HCDU06: {
      if (work[WORK_T] != T || work[WORK_P] != P)
        for (int i = 1; i <= NPHI; ++i) work[WORK_PHI + i] = 0.0;
      duan06hl(T, P, x, v, a[1], a[2], work + WORK_PHI);
      work[WORK_T] = T;
      work[WORK_P] = P;
      break;
    }
    default: break;
  }
}
