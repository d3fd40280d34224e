// Whole equilibria (start tableau and driver).
//
// B1: 10 components and 300 pure phases with G = H - T S + V (P - 1), over a
// grid of 20 x 20 P-T points. Reports equilibria per second and the mean
// number of outer loops per equilibrium. The same systems with 3, 6 and 10
// components and 30, 100 and 300 phases show how the cost grows
// (BM_purephase_scaling/nc/phases).
// B2: 6 components, 60 phases read from a database, among them the endmembers
// of 4 solutions (two ideal binaries, a ternary regular solution and a
// quaternary Margules solution), over a grid of 20 x 20 P-T points (evaluation
// of all phases, start tableau, driver). Reports equilibria per second and the
// mean numbers of solution G evaluations (ncount) and outer loops.
// Energies are illustrative, not published data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "tests/bench/dbsetup.h"
#include "thermo/nurvonpt.h"

namespace {

constexpr int NC = 10;
constexpr int NPHASES = 300;
constexpr int NGRID = 20;

struct PurePhases {
  double H[PHMAX + 1], S[PHMAX + 1], V[PHMAX + 1];
};

// One oxide-like phase per component, then phases of random integer
// compositions whose H, S and V scatter around the sums of component values.
PurePhases setup_b1(int nc, int nphases) {
  static const Plch plch0;
  static const Plin plin0;
  static const Plre plre0;
  plch = plch0;
  plin = plin0;
  plre = plre0;
  calcdefaults();
  std::mt19937 rng(20240601);
  std::uniform_real_distribution<double> h(-9e5, -3e5), s(20.0, 60.0), v(1.0, 3.0), dh(-4e4, 4e4),
      ds(-8.0, 8.0), dv(-0.3, 0.3), amount(0.5, 3.0);
  std::uniform_int_distribution<int> coef(0, 3);
  PurePhases pp{};
  double hk[COMAX + 1], sk[COMAX + 1], vk[COMAX + 1];
  plin.nc = nc;
  plin.npha = nc + nphases;
  for (int k = 1; k <= nc; ++k) {
    plch.name[k] = "\"C" + std::to_string(k) + "\"";
    plre.xx[k][k] = 1.0;
    hk[k] = h(rng);
    sk[k] = s(rng);
    vk[k] = v(rng);
    inre.bulk[k] = amount(rng);
  }
  for (int p = nc + 1; p <= plin.npha; ++p) {
    plch.name[p] = "PH" + std::to_string(p);
    const int oxide = p - nc;
    if (oxide <= nc) {
      plre.xx[p][oxide] = 1.0;
    } else {
      double sum = 0.0;
      while (sum == 0.0)
        for (int k = 1; k <= nc; ++k) sum += plre.xx[p][k] = coef(rng);
    }
    pp.H[p] = dh(rng);
    pp.S[p] = ds(rng);
    pp.V[p] = dv(rng);
    for (int k = 1; k <= nc; ++k) {
      pp.H[p] += plre.xx[p][k] * hk[k];
      pp.S[p] += plre.xx[p][k] * sk[k];
      pp.V[p] += plre.xx[p][k] * vk[k];
    }
  }
  sure.R = 8.3143;
  return pp;
}

void purephase_grid(benchmark::State& state, int nc, int nphases) {
  const PurePhases pp = setup_b1(nc, nphases);
  long long equilibria = 0, loops = 0;
  for (auto _ : state) {
    for (int i = 0; i < NGRID; ++i)
      for (int j = 0; j < NGRID; ++j) {
        const double T = 500.0 + 50.0 * i, P = 1.0 + 1000.0 * j;
        sure.T = T;
        sure.P = P;
        sure.RT = sure.R * T;
        for (int p = nc + 1; p <= plin.npha; ++p) inre.ggk[p] = pp.H[p] - T * pp.S[p] + pp.V[p] * (P - 1.0);
        calstr();
        pelori();
        ++equilibria;
        loops += drivres.loops;
      }
  }
  state.counters["equilibria/s"] = benchmark::Counter(static_cast<double>(equilibria), benchmark::Counter::kIsRate);
  state.counters["loops"] = static_cast<double>(loops) / static_cast<double>(equilibria);
}

void BM_equilibrium_B1(benchmark::State& state) { purephase_grid(state, NC, NPHASES); }
BENCHMARK(BM_equilibrium_B1)->Unit(benchmark::kMillisecond);

void BM_purephase_scaling(benchmark::State& state) {
  purephase_grid(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_purephase_scaling)->ArgsProduct({{3, 6, 10}, {30, 100, 300}})->Unit(benchmark::kMillisecond);
// About 30 minerals in six components.
BENCHMARK(BM_purephase_scaling)->Args({6, 34})->Unit(benchmark::kMillisecond);

// --- B2 ----------------------------------------------------------------------

constexpr int NC2 = 6;
const char* const COMP2[NC2 + 1] = {"", "SIO2", "AL2O3", "MGO", "FEO", "CAO", "NA2O"};
// Oxide reference values: H (J/mol), S (J/(mol K)), V (J/bar).
constexpr double H2[NC2 + 1] = {0, -910000, -1675000, -601000, -272000, -635000, -418000};
constexpr double S2[NC2 + 1] = {0, 41, 51, 27, 60, 38, 75};
constexpr double V2[NC2 + 1] = {0, 2.27, 2.56, 1.13, 1.20, 1.68, 2.50};

struct Oxides {
  double n[NC2 + 1];
};

std::string line(const char* code, double a, double b, double c, double d) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-5s%15.7E%15.7E%15.7E%15.7E\n", code, a, b, c, d);
  return buf;
}

std::string formula(const Oxides& o) {
  std::string f;
  for (int k = 1; k <= NC2; ++k)
    if (o.n[k] != 0.0) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s(%g)", COMP2[k], o.n[k]);
      f += buf;
    }
  return f;
}

// A phase whose H, S and V are those of its oxides plus dH, dS.
std::string phase(const std::string& name, const Oxides& o, double dH, double dS) {
  double H = dH, S = dS, V = 0.0;
  for (int k = 1; k <= NC2; ++k) {
    H += o.n[k] * H2[k];
    S += o.n[k] * S2[k];
    V += o.n[k] * V2[k];
  }
  return name + "  " + formula(o) + "\n" + line("ST", H - 298.15 * S, H, S, V) + line("C1", 0, 0, 0, 0);
}

std::string b2_database() {
  std::string db = "   6   8.3143\n";
  for (int k = 1; k <= NC2; ++k) {
    std::string c = COMP2[k];
    c.resize(10, ' ');
    db += c;
  }
  db += "\n" + std::string(NC2 * 10, ' ') + "\n";
  for (int k = 1; k <= NC2; ++k) db += "1.0       ";
  db += "\n";
  for (int k = 1; k <= NC2; ++k) db += "1.0       ";
  db += "\n*** MINERAL DATA\n";
  // Endmembers of the four solutions, well below their oxides.
  struct Em {
    const char* name;
    Oxides o;
    double dH, dS;
  };
  const Em ems[] = {
      {"EN", {{0, 1, 0, 1, 0, 0, 0}}, -36000, 2},         {"FS", {{0, 1, 0, 0, 1, 0, 0}}, -33000, 3},
      {"SPMG", {{0, 0, 1, 1, 0, 0, 0}}, -24000, 1},       {"HC", {{0, 0, 1, 0, 1, 0, 0}}, -22000, 2},
      {"PY", {{0, 3, 1, 3, 0, 0, 0}}, -95000, -5},        {"ALM", {{0, 3, 1, 0, 3, 0, 0}}, -90000, -3},
      {"GR", {{0, 3, 1, 0, 0, 3, 0}}, -170000, -2},       {"DI", {{0, 2, 0, 1, 0, 1, 0}}, -140000, 1},
      {"HD", {{0, 2, 0, 0, 1, 1, 0}}, -132000, 2},        {"JD", {{0, 2, 0.5, 0, 0, 0, 0.5}}, -100000, -4},
      {"CATS", {{0, 1, 1, 0, 0, 1, 0}}, -90000, -2},
  };
  for (const Em& e : ems) db += phase(e.name, e.o, e.dH, e.dS);
  // Further phases of random compositions, most of them less stable.
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> coef(0, 2);
  std::uniform_real_distribution<double> dh(-30000, 4000), ds(-6, 6);
  const int nrandom = 60 - NC2 - static_cast<int>(std::size(ems));
  for (int p = 1; p <= nrandom; ++p) {
    Oxides o{};
    double sum = 0.0;
    while (sum == 0.0)
      for (int k = 1; k <= NC2; ++k) sum += o.n[k] = coef(rng);
    db += phase("R" + std::to_string(p), o, dh(rng) * sum, ds(rng));
  }
  db += "*** SOLUTION DATA\n";
  db += "OPX  IDEAL  ()\nEN\nFS\n";
  db += "SPINEL  IDEAL  ()\nSPMG\nHC\n";
  db += "GARNET  MARGULES  ()\nPY\nALM\nGR\n";
  db += "CPX  MARGULES  ()\nDI\nHD\nJD\nCATS\n";
  db += "*** MARGULES\n";
  db += "PY - GR\n12  30000  0  0.1\n";
  db += "PY - ALM\n12  2500\n";
  db += "ALM - GR\n12  5000\n";
  db += "DI - JD\n12  25000\n";
  db += "HD - JD\n12  24000\n";
  db += "DI - CATS\n12  12000\n";
  db += "JD - CATS\n12  10000\n";
  db += "DI - HD\n12  3000\n112  1000\n";
  db += "*** END\n";
  return db;
}

// Reads the B2 database for a fixed bulk (mol of each oxide).
void setup_b2() {
  const double bulk[NC2 + 1] = {0, 5.0, 1.2, 2.5, 1.0, 1.5, 0.2};
  bench::readdb("bench_b2", "800  10000  1", b2_database(), bulk, NC2);
}

void BM_equilibrium_B2(benchmark::State& state) {
  setup_b2();
  long long equilibria = 0, loops = 0, ncount = 0, solutions = 0;
  for (auto _ : state) {
    for (int i = 0; i < NGRID; ++i)
      for (int j = 0; j < NGRID; ++j) {
        sure.TC = 450.0 + 30.0 * i;
        sure.P = 1000.0 + 1000.0 * j;
        nurvonpt();
        calstr();
        pelori();
        ++equilibria;
        loops += drivres.loops;
        ncount += plin.ncount;
        for (int c = 1; c <= plin.nstable; ++c)
          if (plin.emcode[c] > 0) ++solutions;
      }
  }
  const double n = static_cast<double>(equilibria);
  state.counters["equilibria/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["loops"] = static_cast<double>(loops) / n;
  state.counters["ncount"] = static_cast<double>(ncount) / n;
  state.counters["stable_solutions"] = static_cast<double>(solutions) / n;
}
BENCHMARK(BM_equilibrium_B2)->Unit(benchmark::kMillisecond);

}  // namespace
