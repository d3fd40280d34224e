// The cordierite-related special phase (code "CORDI"): a fixed heat capacity
// and a constant volume. The constants are those the program has always held,
// several of them in single precision.
#include "thermo/fluid_base.h"
#include "thermo/gspec.h"

namespace {

constexpr double VCM3 = 23.059999465942383;  // cm3/mol
constexpr Cpfun CORDX{.H0 = -563493.8125, .S0 = 156.6649932861328, .k1 = 270.73858642578125,
                      .k2 = -0.009046000428497791, .k3 = -8152144.0, .k4 = -19267.53515625 / 2.0,
                      .k6 = 133752.0};

}  // namespace

void cord(double P, double T, double& G, double& V) {
  V = VCM3 / 10.0;
  G = 4.184 * (gcp(CORDX, T) / 4.184000015258789 + (P - 1.0) * VCM3 * 0.02390064);
}
