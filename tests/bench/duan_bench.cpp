// Whole equilibria with the Duan 2006 H2O-CO2 fluid (HC-DU06): calcite,
// quartz and wollastonite beside 1000 molecules of fluid at x(CO2) = 0.5, the
// bulk of an assemblage check of calcite + quartz = wollastonite + CO2 at
// 300 C and 4000 bar, over a 5 x 5 grid of 290..310 C and 3800..4200 bar
// around it (every fluid evaluation above 2000 bar needs three root
// searches: the high set at P and both sets at 2000 bar). The mixtures keep
// their last values as in a run; a pass makes about 60000 solution (180000
// mixture) evaluations, so the 2048 kept values of one pass hardly serve the
// next.
// Reports equilibria per second and the mean number of solution G
// evaluations (ncount).
// Minerals: Berman (1988), J. Petrol. 29, 445-522.
#include <benchmark/benchmark.h>

#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "tests/bench/dbsetup.h"
#include "thermo/nurvonpt.h"

namespace {

constexpr int NGRID = 5;

constexpr const char* DUAN_DB =
    "5  8.3143  2\n"
    "SI        CA        C         O         H\n"
    "   28.0855   40.0780   12.0110   15.9994    1.0079\n"
    "      2.00      1.00      2.00      0.00      0.50\n"
    "*** MINERAL DATA\n"
    "QUARTZ  SI(1)O(2)  q\n"
    "ST         -856288.0      -910700.0          41.46          2.269\n"
    "C1            80.012       -240.276     -3546684.0    491568400.0\n"
    "V1            2.3895            0.0       -0.24339      0.0010137\n"
    "WOLLASTONITE  CA(1)SI(1)O(3)  wo\n"
    "ST        -1546123.0     -1631500.0          81.81          3.983\n"
    "C1           149.073       -690.295     -3659348.0    484349400.0\n"
    "V1             2.818            0.0       -0.12449     0.00031132\n"
    "CALCITE  CA(1)C(1)O(3)  cc\n"
    "ST        -1128295.0     -1206819.0        91.7248           3.69\n"
    "C1           178.188        -1657.7      -482722.0    166604900.0\n"
    "V1           0.89068     0.00227402       -0.14002            0.0\n"
    "*** GAS DATA\n"
    "STEAM  H(2)O(1)  H2O\n"
    "SPC  DU06H2O\n"
    "CARBON-DIOXIDE  C(1)O(2)  CO2\n"
    "SPC  DU06CO2\n"
    "*** SOLUTION DATA\n"
    "HC-DU06  EXT  ()\n"
    "STEAM\n"
    "CARBON-DIOXIDE\n"
    "*** END\n";

void setup_duan() {
  // CA(1)SI(1)O(3) and 500 H2O + 500 CO2, components SI CA C O H.
  const double bulk[] = {0, 1.0, 1.0, 500.0, 1503.0, 1000.0};
  bench::readdb("bench_duan", "300  4000  1", DUAN_DB, bulk, 5);
}

void BM_equilibrium_duan(benchmark::State& state) {
  setup_duan();
  long long equilibria = 0, ncount = 0;
  for (auto _ : state) {
    for (int i = 0; i < NGRID; ++i)
      for (int j = 0; j < NGRID; ++j) {
        sure.TC = 290.0 + 5.0 * i;
        sure.P = 3800.0 + 100.0 * j;
        nurvonpt();
        calstr();
        pelori();
        ++equilibria;
        ncount += plin.ncount;
      }
  }
  const double n = static_cast<double>(equilibria);
  state.counters["equilibria/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["ncount"] = static_cast<double>(ncount) / n;
}
BENCHMARK(BM_equilibrium_duan)->Unit(benchmark::kMillisecond);

}  // namespace
