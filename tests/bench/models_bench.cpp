// Solution models in the minimizer's inner loop: one gnonid and one muecal per
// model kind, on solutions built directly in the state.
#include <benchmark/benchmark.h>

#include "tests/thermo/models_fixture.h"
#include "thermo/activity.h"

namespace {

void ideal_binary() {
  setstate(1000.0, 10000.0);
  Solfix(1, 'I', {-1000.0, -2000.0});
}

// Three sites, three endmembers: M1 (1 position) MG, FE; M2 (2 positions) MG,
// FE; T (1 position) AL, SI; with one site-Margules term.
void site_three() {
  setstate(1000.0, 10000.0);
  Solfix s(1, 'S', {-2.0e5, -1.8e5, -2.1e5});
  s.site(1.0, 2).site(2.0, 2).site(1.0, 2);
  s.occupy(1, 1, {1}).occupy(1, 2, {1, 1}).occupy(1, 3, {2});
  s.occupy(2, 1, {2}).occupy(2, 2, {2, 2}).occupy(2, 3, {2});
  s.occupy(3, 1, {1}).occupy(3, 2, {1, 2}).occupy(3, 3, {1});
  s.close().sitemarg({3, 4}, 6000.0);
}

// Built-in orthopyroxene OPXHO13 with its five endmembers and two Margules terms.
void builtin_pyroxene() {
  setstate(1000.0, 10000.0);
  Solfix s(1, 'F', {-3.0e6, -2.4e6, -2.7e6, -3.2e6, -3.1e6});
  s.builtin("OPXHO13", {"Enstatite", "Ferrosilite", "fm-opx", "or-dio", "Mg-tscher-Pyrox"});
  s.margules({1, 2}, 7000.0).margules({1, 5}, 12500.0);
}

// Ideal ternary with the binary terms and a ternary term, with wk.
void ternary_margules() {
  setstate(1000.0, 10000.0);
  Solfix(1, 'I', {-1.0e5, -1.2e5, -0.9e5})
      .margules({1, 2}, 9000.0, 1.0, {1, 2, 3})
      .margules({1, 3}, -5000.0, 1.0, {1, 2, 3})
      .margules({2, 3}, 15000.0, 1.0, {1, 2, 3})
      .margules({1, 2, 3}, 20000.0, 1.0, {1, 2, 3});
}

const double X2[EMAX + 1] = {0.0, 0.3, 0.7};
const double X3[EMAX + 1] = {0.0, 0.2, 0.3, 0.5};
const double X5[EMAX + 1] = {0.0, 0.4, 0.2, 0.1, 0.1, 0.2};

template <void (*Build)(), const double* X>
void bm_gnonid(benchmark::State& state) {
  Build();
  double g = 0.0;
  for (auto _ : state) {
    gnonid(1, X, g);
    benchmark::DoNotOptimize(g);
  }
}

template <void (*Build)(), const double* X>
void bm_muecal(benchmark::State& state) {
  Build();
  double mue[EMAX + 1];
  for (auto _ : state) {
    muecal(1, X, mue);
    benchmark::DoNotOptimize(mue);
  }
}

}  // namespace

BENCHMARK(bm_gnonid<ideal_binary, X2>)->Name("gnonid/ideal_binary");
BENCHMARK(bm_muecal<ideal_binary, X2>)->Name("muecal/ideal_binary");
BENCHMARK(bm_gnonid<site_three, X3>)->Name("gnonid/site_mixing_3_sites");
BENCHMARK(bm_muecal<site_three, X3>)->Name("muecal/site_mixing_3_sites");
BENCHMARK(bm_gnonid<builtin_pyroxene, X5>)->Name("gnonid/builtin_OPXHO13");
BENCHMARK(bm_muecal<builtin_pyroxene, X5>)->Name("muecal/builtin_OPXHO13");
BENCHMARK(bm_gnonid<ternary_margules, X3>)->Name("gnonid/ternary_margules");
BENCHMARK(bm_muecal<ternary_margules, X3>)->Name("muecal/ternary_margules");
