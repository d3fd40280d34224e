// The whole database read (`dbread`) on a generated database of 300 minerals,
// 12 site-mixing solutions with Margules and site-Margules terms, fixed
// phases and seeds; with and without a pick list (which reads twice). The
// argument 0 reads every time from the kept lines of the database, 1 lets a
// read restore the kept result of the same key.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "state/input.h"
#include "state/phase.h"
#include "tests/bench/scratch.h"

namespace {

constexpr int NMIN = 300;
constexpr int NSOL = 12;

std::string field(const std::string& v) { return std::string(15 - v.size(), ' ') + v; }

// Minerals M1..M300 over the elements; solution k mixes M(2k-1) and M(2k) on
// one site (MG, FE) of multiplicity 2 and a second site (SI, AL).
std::string database() {
  std::string db = "   7   8.3143   1\n";
  db += "SI        MG        FE        CA        AL        O         NA        \n";
  db += "28.0855   24.305    55.847    40.08     26.9815   15.9994   22.9898   \n";
  db += "2.0       1.0       1.0       1.0       1.5       0.0       0.5       \n";
  db += "*** MINERAL DATA\n";
  const char* formulas[] = {"MG(2)SI(1)O(4)", "FE(2)SI(1)O(4)", "CA(1)AL(2)SI(2)O(8)", "NA(1)AL(1)SI(3)O(8)"};
  for (int i = 1; i <= NMIN; ++i) {
    db += "M" + std::to_string(i) + "  " + formulas[(i - 1) % 4] + "  m" + std::to_string(i) + "\n";
    db += "ST   " + field(std::to_string(-2000000 - i) + ".0") + field("-2100000.0") + field("95.5") + field("4.4") + "\n";
    db += "C1   " + field("236.478") + field("-1102.94") + field("-7526810.0") + field("936442400.0") + "\n";
    if (i % 3 == 0) db += "V1   " + field("-0.77") + field("1.9235") + field("23.4426") + field("0.7189") + "\n";
  }
  db += "*** SOLUTION DATA\n";
  for (int k = 1; k <= NSOL; ++k) {
    db += "SOL" + std::to_string(k) + "  SITE,MARGULES  (M(2):MG,FE,CA-T(1):SI,AL)\n";
    db += "M" + std::to_string(2 * k - 1) + "  MG,MG-SI\n";
    db += "M" + std::to_string(2 * k) + "  FE,FE-SI\n";
    db += "M" + std::to_string(2 * k + 100) + "  MG,FE-AL\n";
    db += "REF  generated solution\n";
  }
  db += "*** MARGULES\n";
  for (int k = 1; k <= NSOL; ++k) {
    db += "M" + std::to_string(2 * k - 1) + " - M" + std::to_string(2 * k) + "\n";
    db += "12  2500.0  1.5  0.01\n112  800.0\n122  900.0\n";
  }
  db += "*** SITEMARG\n";
  for (int k = 1; k <= NSOL; ++k) db += "* SOL" + std::to_string(k) + "\nM - MG,FE  2000.0  1.0\nT - SI,AL  5000.0\n";
  db += "*** FIXED PHASES\n";
  for (int k = 1; k <= NSOL; ++k)
    db += "1  FIX" + std::to_string(k) + "  SOL" + std::to_string(k) + "  M" + std::to_string(2 * k - 1) +
          "(0.7)M" + std::to_string(2 * k) + "(0.3)\n";
  db += "*** SEEDS\n";
  for (int k = 1; k <= NSOL; ++k)
    db += "SOL" + std::to_string(k) + "  M" + std::to_string(2 * k - 1) + "  1  M" + std::to_string(2 * k) + "  1\n";
  return db + "*** END\n";
}

// The run line and database header, read afresh for every benchmark; the
// files are written once.
void setup() {
  static const std::string dbpath = bench::scratch("dbread_bench.dat");
  static const std::string runpath = bench::scratch("dbread_bench_run.txt");
  static bool written = false;
  if (!written) {
    std::ofstream(dbpath) << database();
    std::ofstream(runpath) << "600  5000  1\n\n";
    written = true;
  }
  calcdefaults();
  io::close(7);
  io::close(8);
  io::open(7, runpath, "old");
  io::open(8, dbpath, "old");
  Fstr<500> syrec;
  proread(syrec);
  io::close(7);
  for (int d = 1; d <= inin.ncdb; ++d) inre.chem[d] = 1.0;
  inch.use = "*";
  inin.luse = 1;
}

void BM_dbread(benchmark::State& state) {
  setup();
  dbcache = state.range(0) == 1;
  plin.npick = 0;
  for (auto _ : state) {
    dbread();
    benchmark::DoNotOptimize(plin.npha);
  }
  state.counters["phases"] = plin.npha - plin.nc;
  state.counters["solutions"] = plin.nsol;
  dbcache = true;
}
BENCHMARK(BM_dbread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Two passes: the pick list names two solutions and three minerals.
void BM_dbread_pick(benchmark::State& state) {
  setup();
  dbcache = state.range(0) == 1;
  const char* pick[] = {"SOL1", "SOL2", "M200", "M201", "M202"};
  plin.npick = 0;
  for (const char* p : pick) plch.pick[++plin.npick] = p;
  for (auto _ : state) {
    dbread();
    benchmark::DoNotOptimize(plin.npha);
  }
  state.counters["phases"] = plin.npha - plin.nc;
  plin.npick = 0;
  dbcache = true;
}
BENCHMARK(BM_dbread_pick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
