// One query of a derived property (`getval`) after an equilibrium on the
// bundled example database (examples/petrodb.txt): bulk Al2SiO5 at 600 C and
// 5000 bar, selection "*" (the aluminosilicates, corundum, quartz, the
// combined phase and the plagioclase endmembers that the bulk admits). Every
// query re-evaluates all phases 3 (V), 5 (S) or 7 (H - H0) times and 10 times
// for the compressibility.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "report/results.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "tests/bench/scratch.h"
#include "thermo/nurvonpt.h"

namespace {

const std::filesystem::path EXAMPLES = std::filesystem::path(__FILE__).parent_path() / "../../examples";

// The equilibrium, computed afresh for every benchmark since the others
// change the state; returns the name of the first stable phase.
std::string equilibrium() {
  const std::string run = bench::scratch("results_bench_run.txt");
  std::ofstream(run) << "600  5000  1\n\n";
  calcdefaults();
  io::close(7);
  io::close(8);
  io::open(7, run, "old");
  io::open(8, (EXAMPLES / "petrodb.txt").string(), "old");
  Fstr<500> syrec;
  std::ostringstream screen;
  io::set_screen(&screen);
  proread(syrec);
  io::close(7);
  // Database components SI AL CA NA C O H E.
  const double chem[] = {0, 1.0, 2.0, 0, 0, 0, 5.0, 0, 0};
  for (int k = 1; k <= 8; ++k) inre.chem[k] = chem[k];
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
  sure.TC = 600.0;
  sure.P = 5000.0;
  nurvonpt();
  calstr();
  pelori();
  io::set_screen(nullptr);
  Fstr<32> name;
  int isol = 0;
  getname(1, isol, name);
  return name.str();
}

void query(benchmark::State& state, const char* ph, const char* var) {
  const std::string first = equilibrium();
  const Fstr<32> phase(std::string_view(ph).empty() ? first : std::string(ph));
  const Fstr<16> v(var);
  std::ostringstream screen;  // the compressibility writes four lines per call
  io::set_screen(&screen);
  double value = 0.0;
  for (auto _ : state) {
    int iph = 0, isol = 0, icode = 0;
    getval(phase, v, 1.0, iph, isol, icode, value);
    benchmark::DoNotOptimize(value);
    screen.str("");
  }
  io::set_screen(nullptr);
  state.counters["phases"] = plin.npha;
  state.SetLabel(phase.str() + " " + var + " = " + std::to_string(value));
}

void BM_getval_VG(benchmark::State& s) { query(s, "", "VG"); }
void BM_getval_SG(benchmark::State& s) { query(s, "", "SG"); }
void BM_getval_HH0(benchmark::State& s) { query(s, "", "H-H0"); }
void BM_getval_BETA(benchmark::State& s) { query(s, "", "BETA"); }
void BM_getval_bulk_SG(benchmark::State& s) { query(s, "bulk", "SG"); }

BENCHMARK(BM_getval_VG);
BENCHMARK(BM_getval_SG);
BENCHMARK(BM_getval_HH0);
BENCHMARK(BM_getval_BETA);
BENCHMARK(BM_getval_bulk_SG);

}  // namespace
