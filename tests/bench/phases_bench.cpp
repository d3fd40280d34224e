// Evaluation of all phases (`nurvonpt`) on a database of about 100 phases:
// minerals of several volume forms, a gas and water, and the aqueous-species
// road separately, since water and aqueous species carry the cost of their
// density iteration.
#include <benchmark/benchmark.h>

#include <cmath>

#include "database/records.h"
#include "state/gc.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/gcalc.h"
#include "thermo/nurvonpt.h"

namespace {

// Berman-type mineral (andalusite heat capacity) with a reference volume v0.
void mineral(double v0) {
  gcch = Gcch{};
  gcin = Gcin{};
  gclo = Gclo{};
  const double sqt0 = gcre.sqt0, t0sq = gcre.t0sq;
  gcre = Gcre{};
  gcre.sqt0 = sqt0;
  gcre.t0sq = t0sq;
  gcre.H0R = -2441806.0 + 298.15 * 91.4337;
  gcre.S0R = 91.4337;
  gcre.V0R = v0;
  gcre.cpk[1] = 236.478;
  gcre.cpk[4] = -1102.94;
  gcre.cpk[3] = -7526810.0;
  gcre.cpk[8] = 936442400.0;
  gcre.formsum = 8.0;
}

int nphase = 1;
void add(const char* type) {
  ++nphase;
  plch.name[nphase] = "PHASE";
  plch.phasid[nphase] = type;
  dasave(nphase);
}

// 100 minerals: 40 polynomial V1, 20 code 4, 20 code 5 (Tait with thermal
// pressure), 10 VE Tait, 5 lambda transitions, 5 code 5 with Landau term;
// plus one Redlich-Kwong gas and, when `water` is set, water ("HAAR").
void runstate() {
  sure.P0 = 1.0;
  sure.T0 = 298.15;
  sure.R = 8.3143;
  sure.prat = 1.0;
  gcre.sqt0 = std::sqrt(298.15);
  gcre.t0sq = 298.15 * 298.15;
  pllo.gcsw = true;
}

void database(bool water) {
  runstate();
  plin.nc = 1;
  plin.nsol = 0;
  nphase = 1;
  for (int k = 0; k < 40; ++k) {
    mineral(5.0 + 0.01 * k);
    gclo.v1flag = true;
    gcre.vpar[1] = 1.2e-4;
    gcre.vpar[3] = -4e-6;
    gcre.vpar[4] = 1e-11;
    add("MIN");
  }
  for (int k = 0; k < 20; ++k) {
    mineral(4.0 + 0.01 * k);
    gcin.eoscod = 4;
    gcre.vpar[1] = 2.5e-5;
    gcre.vpar[2] = 1500.0 + k;
    add("MIN");
  }
  for (int k = 0; k < 25; ++k) {
    mineral(4.0 + 0.01 * k);
    gcin.eoscod = 5;
    gcre.vpar[5] = 2.5e-5;
    gcre.xpar[1] = 1400.0 + k;
    gcre.xpar[2] = 4.0;
    gcre.xpar[3] = -0.003;
    if (k >= 20) {
      gcre.vpar[10] = 1.0;
      gcre.vpar[12] = 847.0;
      gcre.vpar[13] = 4.95;
      gcre.vpar[3] = 0.1188;
    }
    add("MIN");
  }
  for (int k = 0; k < 10; ++k) {
    mineral(3.0 + 0.01 * k);
    gcin.eoscod = 11;
    gcre.vpar[1] = 2.3e-5;
    gcre.vpar[3] = -7.7e-7;
    gcre.vpar[4] = 1.9e-12;
    add("MIN");
  }
  for (int k = 0; k < 5; ++k) {
    mineral(2.269);
    gclo.v1flag = true;
    gcin.ntrans = 1;
    gcre.tq1b[1] = 848.0;
    gcre.aspk[1] = -0.0918696;
    gcre.trp2[1] = 0.24607e-3;
    gcre.teq[1] = 0.023743;
    add("MIN");
  }
  mineral(0.0);
  gcre.H0R = -241810.0;
  gcre.S0R = 188.8;
  gcre.cpk[1] = 33.6;
  gclo.rkflag = true;
  gcre.gasa0 = 127918600.0;
  gcre.gasa1 = -22414.15;
  gcre.gasb0 = 14.28062;
  add("FLU");
  if (water) {
    mineral(0.0);
    gclo.spcflag = true;
    gcch.fall = "HAAR";
    add("FLU");
  }
  plin.npha = nphase;
}

void BM_nurvonpt_minerals(benchmark::State& state) {
  database(false);
  sure.P = 10000.0;
  int k = 0;
  for (auto _ : state) {
    sure.TC = (++k & 1) ? 600.0 : 601.0;
    nurvonpt();
    benchmark::DoNotOptimize(plre.gg[plin.npha]);
  }
  state.counters["phases"] = plin.npha - plin.nc;
}
BENCHMARK(BM_nurvonpt_minerals);

// The floor: 100 minerals of the polynomial volume form only.
void BM_nurvonpt_polynomial(benchmark::State& state) {
  runstate();
  plin.nc = 1;
  plin.nsol = 0;
  nphase = 1;
  for (int k = 0; k < 100; ++k) {
    mineral(5.0 + 0.01 * k);
    gclo.v1flag = true;
    gcre.vpar[1] = 1.2e-4;
    gcre.vpar[3] = -4e-6;
    add("MIN");
  }
  plin.npha = nphase;
  sure.P = 10000.0;
  int k = 0;
  for (auto _ : state) {
    sure.TC = (++k & 1) ? 600.0 : 601.0;
    nurvonpt();
    benchmark::DoNotOptimize(plre.gg[plin.npha]);
  }
  state.counters["phases"] = plin.npha - plin.nc;
}
BENCHMARK(BM_nurvonpt_polynomial);

void BM_nurvonpt_with_water(benchmark::State& state) {
  database(true);
  sure.P = 10000.0;
  int k = 0;
  for (auto _ : state) {
    sure.TC = (++k & 1) ? 600.0 : 601.0;
    nurvonpt();
    benchmark::DoNotOptimize(plre.gg[plin.npha]);
  }
  state.counters["phases"] = plin.npha - plin.nc;
}
BENCHMARK(BM_nurvonpt_with_water);

// One aqueous species (Na+ of Shock and Helgeson 1988) through gcalc: seven
// water density solutions per call.
void BM_gcalc_aqueous(benchmark::State& state) {
  runstate();
  mineral(0.0);
  gclo.v1flag = false;
  gcre.H0R = -57433.0;
  gcre.S0R = 13.96;
  gcre.cpk[1] = 18.18;
  gcre.cpk[2] = -2.981e4;
  gcre.cpk[8] = 1.0;
  gcre.cpk[9] = 1.91;
  gcre.xpar[1] = 0.1839;
  gcre.xpar[2] = -228.5;
  gcre.xpar[3] = 3.256;
  gcre.xpar[4] = -2.726e4;
  plch.name[2] = "NA+";
  plch.phasid[2] = "AQU";
  sure.P = 2000.0;
  int k = 0;
  for (auto _ : state) {
    sure.T = (++k & 1) ? 573.15 : 574.15;
    gcalc(2);
    benchmark::DoNotOptimize(gcre.gres);
  }
}
BENCHMARK(BM_gcalc_aqueous);

}  // namespace
