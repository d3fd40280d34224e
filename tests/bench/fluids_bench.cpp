// Time of one G and V evaluation of each fluid equation and special phase,
// at 900 K and 5 kbar unless noted (the mixtures at x(CO2) = 0.4).
#include <benchmark/benchmark.h>

#include "state/fstr.h"
#include "thermo/fluid_cork.h"
#include "thermo/fluid_duan.h"
#include "thermo/fluid_kj.h"
#include "thermo/fluid_ps.h"
#include "thermo/gspec.h"
#include "thermo/water_hgk.h"

namespace {

constexpr double T = 900.0, P = 5000.0;

void BM_whaar2(benchmark::State& st) {
  Fstr<16> name;
  double G, V;
  for (auto _ : st) {
    whaar2(name, P, T, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_rhoetc(benchmark::State& st) {
  double r, a, b, da, db, dp;
  for (auto _ : st) {
    rhoetc(P, T, r, a, b, da, db, dp);
    benchmark::DoNotOptimize(r + a + b + da + db + dp);
  }
}
template <void (*F)(double, double, double&, double&)>
void BM_pt(benchmark::State& st) {  // routines of (P, T, G, V)
  double G, V;
  for (auto _ : st) {
    F(P, T, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
template <void (*F)(double, double, double&, double&, double&)>
void BM_tp(benchmark::State& st) {  // the Duan routines of (T, P, G, V, phi)
  double G, V, phi;
  for (auto _ : st) {
    F(T, P, G, V, phi);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_ps94h2o_vapour(benchmark::State& st) {  // 10 bar, 600 K: two roots and their integrals
  double G, V;
  for (auto _ : st) {
    ps94h2o(10.0, 600.0, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_kundj_h2o(benchmark::State& st) {
  double G, V;
  for (auto _ : st) {
    kundj(Kjsp::H2O, P, T, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_kundj_co2(benchmark::State& st) {
  double G, V;
  for (auto _ : st) {
    kundj(Kjsp::CO2, P, T, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_duan06pure_h2o(benchmark::State& st) {  // above 2000 bar: three evaluations for the join
  double G, V;
  for (auto _ : st) {
    duan06pure(Dcomp::H2O, T, P, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}
void BM_mixkj(benchmark::State& st) {
  double p1, p2, a1, a2;
  for (auto _ : st) {
    mixkj(T, P, 0.4, p1, p2, a1, a2);
    benchmark::DoNotOptimize(a1 + a2);
  }
}
// The Duan mixtures keep the values of the last compositions they evaluated:
// each call takes a new composition near x(CO2) = 0.4 (a cycle of 100000),
// so that every call evaluates its mixture.
void nextx(double* x, int& k) {
  k = (k + 1) % 100000;
  x[2] = 0.4 + 1e-9 * k;
  x[1] = 1.0 - x[2];
}
void BM_duan92eq(benchmark::State& st) {  // the pure fugacities asked for each call, as the model does
  double x[3] = {0, 0.6, 0.4};
  int k = 0;
  for (auto _ : st) {
    nextx(x, k);
    double v, a1, a2, p1 = 0, p2 = 0;
    duan92eq(T, P, x, v, a1, a2, p1, p2);
    benchmark::DoNotOptimize(a1 + a2);
  }
}
void BM_duan06hl(benchmark::State& st) {
  double x[3] = {0, 0.6, 0.4};
  int k = 0;
  for (auto _ : st) {
    nextx(x, k);
    double v, a1, a2, w[9] = {};
    duan06hl(T, P, x, v, a1, a2, w);
    benchmark::DoNotOptimize(a1 + a2);
  }
}
void BM_gspec_haar(benchmark::State& st) {
  Fstr<16> name, code("HAAR");
  double G, V;
  for (auto _ : st) {
    gspec(name, P, P, T, code, G, V);
    benchmark::DoNotOptimize(G + V);
  }
}

}  // namespace

BENCHMARK(BM_whaar2);
BENCHMARK(BM_rhoetc);
BENCHMARK(BM_pt<ps94h2o>)->Name("BM_ps94h2o");
BENCHMARK(BM_pt<ps94co2>)->Name("BM_ps94co2");
BENCHMARK(BM_ps94h2o_vapour);
BENCHMARK(BM_pt<hhp91>)->Name("BM_hhp91");
BENCHMARK(BM_pt<chp91>)->Name("BM_chp91");
BENCHMARK(BM_kundj_h2o);
BENCHMARK(BM_kundj_co2);
BENCHMARK(BM_tp<duan92h2o>)->Name("BM_duan92h2o");
BENCHMARK(BM_tp<duan92co2>)->Name("BM_duan92co2");
BENCHMARK(BM_tp<duan06h2ohi>)->Name("BM_duan06h2ohi");
BENCHMARK(BM_duan06pure_h2o);
BENCHMARK(BM_pt<albsal>)->Name("BM_albsal");
BENCHMARK(BM_pt<cord>)->Name("BM_cord");
BENCHMARK(BM_mixkj);
BENCHMARK(BM_duan92eq);
BENCHMARK(BM_duan06hl);
BENCHMARK(BM_gspec_haar);
