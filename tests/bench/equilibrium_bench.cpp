// Whole equilibria (start tableau and driver) on random systems.
//
// B1: 10 components and 300 pure phases with G = H - T S + V (P - 1), over a
// grid of 20 x 20 P-T points. Reports equilibria per second and the mean
// number of outer loops per equilibrium.
#include <benchmark/benchmark.h>

#include <random>

#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"

namespace {

constexpr int NC = 10;
constexpr int NPHASES = 300;
constexpr int NGRID = 20;

struct PurePhases {
  double H[PHMAX + 1], S[PHMAX + 1], V[PHMAX + 1];
};

// One oxide-like phase per component, then phases of random integer
// compositions whose H, S and V scatter around the sums of component values.
PurePhases setup_b1() {
  static const Plch plch0;
  static const Plin plin0;
  static const Plre plre0;
  plch = plch0;
  plin = plin0;
  plre = plre0;
  std::mt19937 rng(20240601);
  std::uniform_real_distribution<double> h(-9e5, -3e5), s(20.0, 60.0), v(1.0, 3.0), dh(-4e4, 4e4),
      ds(-8.0, 8.0), dv(-0.3, 0.3), amount(0.5, 3.0);
  std::uniform_int_distribution<int> coef(0, 3);
  PurePhases pp{};
  double hk[NC + 1], sk[NC + 1], vk[NC + 1];
  plin.nc = NC;
  plin.npha = NC + NPHASES;
  for (int k = 1; k <= NC; ++k) {
    plch.name[k] = "\"C" + std::to_string(k) + "\"";
    plre.xx[k][k] = 1.0;
    hk[k] = h(rng);
    sk[k] = s(rng);
    vk[k] = v(rng);
    inre.bulk[k] = amount(rng);
  }
  for (int p = NC + 1; p <= plin.npha; ++p) {
    plch.name[p] = "PH" + std::to_string(p);
    const int oxide = p - NC;
    if (oxide <= NC) {
      plre.xx[p][oxide] = 1.0;
    } else {
      double sum = 0.0;
      while (sum == 0.0)
        for (int k = 1; k <= NC; ++k) sum += plre.xx[p][k] = coef(rng);
    }
    pp.H[p] = dh(rng);
    pp.S[p] = ds(rng);
    pp.V[p] = dv(rng);
    for (int k = 1; k <= NC; ++k) {
      pp.H[p] += plre.xx[p][k] * hk[k];
      pp.S[p] += plre.xx[p][k] * sk[k];
      pp.V[p] += plre.xx[p][k] * vk[k];
    }
  }
  sure.R = 8.3143;
  return pp;
}

void BM_equilibrium_B1(benchmark::State& state) {
  const PurePhases pp = setup_b1();
  long long equilibria = 0, loops = 0;
  for (auto _ : state) {
    for (int i = 0; i < NGRID; ++i)
      for (int j = 0; j < NGRID; ++j) {
        const double T = 500.0 + 50.0 * i, P = 1.0 + 1000.0 * j;
        sure.T = T;
        sure.P = P;
        sure.RT = sure.R * T;
        for (int p = NC + 1; p <= plin.npha; ++p) inre.ggk[p] = pp.H[p] - T * pp.S[p] + pp.V[p] * (P - 1.0);
        calstr();
        pelori();
        ++equilibria;
        loops += drivres.loops;
      }
  }
  state.counters["equilibria/s"] = benchmark::Counter(static_cast<double>(equilibria), benchmark::Counter::kIsRate);
  state.counters["loops"] = static_cast<double>(loops) / static_cast<double>(equilibria);
}
BENCHMARK(BM_equilibrium_B1)->Unit(benchmark::kMillisecond);

}  // namespace
