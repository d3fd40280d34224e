// Tableau operations at 10 components and 300 columns: the full reduction and
// one exchange step (the exchange decision `machrea`, the column exchange and
// the pivot `reduce`).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "minimizer/gmini.h"
#include "tests/minimizer/fixture.h"

namespace {

constexpr int NC = 10;
constexpr int NCOL = 300;

// Random phases of positive composition; the basis is phases NC+1..2 NC and
// the bulk is one mole of each basis phase, so the basis amounts are positive.
void setup() {
  fx::reset(1000.0);
  fx::components(NC);
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  while (plin.npha < NCOL) {
    const int p = fx::phase("P", "p", {}, -1000.0 * u(rng));
    for (int r = 1; r <= NC; ++r) plre.xx[p][r] = u(rng);
  }
  for (int r = 1; r <= NC; ++r) {
    double b = 0.0;
    for (int p = NC + 1; p <= 2 * NC; ++p) b += plre.xx[p][r];
    inre.bulk[r] = b;
  }
  fx::start();
  for (int k = 1; k <= NC; ++k) {
    colchg(k, NC + k);
    plre.nn[k] = 1.0;
    plre.nn[NC + k] = 0.0;
  }
}

// The tableau columns 0..NCOL that an exchange step changes.
struct Snapshot {
  double x[NC + 1][NCOL + 1];
  double g[NCOL + 1], nn[NCOL + 1];
  int nummer[NCOL + 1], sugg[NCOL + 1];
  void save() {
    for (int r = 1; r <= NC; ++r) std::memcpy(x[r], plre.x[r], sizeof x[r]);
    std::memcpy(g, plre.g, sizeof g);
    std::memcpy(nn, plre.nn, sizeof nn);
    std::memcpy(nummer, plin.nummer, sizeof nummer);
    std::memcpy(sugg, plin.sugg, sizeof sugg);
  }
  void restore() const {
    for (int r = 1; r <= NC; ++r) std::memcpy(plre.x[r], x[r], sizeof x[r]);
    std::memcpy(plre.g, g, sizeof g);
    std::memcpy(plre.nn, nn, sizeof nn);
    std::memcpy(plin.nummer, nummer, sizeof nummer);
    std::memcpy(plin.sugg, sugg, sizeof sugg);
  }
};

void BM_fullres(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    fullres();
    benchmark::DoNotOptimize(plre.x[1][NCOL]);
  }
}
BENCHMARK(BM_fullres);

// fullres restores the unreduced tableau for every pass; subtract BM_fullres.
void BM_fullres_fullred(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    fullres();
    fullred();
    benchmark::DoNotOptimize(plre.x[1][NCOL]);
  }
}
BENCHMARK(BM_fullres_fullred);

void BM_exchange_step(benchmark::State& state) {
  setup();
  fullred();
  // The first candidate that the exchange step lets into the basis.
  double newn[COMAX + 1];
  int cand = 0;
  int leave = 0;
  for (int c = NC + 1; c <= plin.NMAX && leave == 0; ++c) {
    machrea(c, leave, newn);
    cand = c;
  }
  if (leave == 0) {
    state.SkipWithError("no admissible exchange");
    return;
  }
  static Snapshot snap;
  snap.save();
  for (auto _ : state) {
    state.PauseTiming();
    snap.restore();
    state.ResumeTiming();
    machrea(cand, leave, newn);
    colchg(cand, leave);
    for (int r = 1; r <= NC; ++r) plre.nn[r] = newn[r];
    plre.nn[cand] = 0.0;
    reduce(leave);
    benchmark::DoNotOptimize(plre.x[1][NCOL]);
  }
}
BENCHMARK(BM_exchange_step);

}  // namespace
