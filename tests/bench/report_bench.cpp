// One equilibrium over a database of 300 phases, with the equilibrium report
// and without it: 298 made-up phases of the composition of kyanite beside
// kyanite and quartz (illustrative energies above kyanite's), bulk
// SI(2)AL(2)O(7) at 700 C and 9000 bar. With the report the candidate list
// prints every phase.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/nurvonpt.h"

namespace {

// Writes the name line, then the ST and C1 lines in 15-column fields. The fourth ST value and all
// C1 coefficients are zero, so the phases differ only in formula, G, H and S.
std::string record(const char* name, const char* formula, double G, double H, double S) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s  %s\nST   %15.4f%15.4f%15.4f%15.4f\nC1   %15.1f%15.1f%15.1f%15.1f\n", name,
                formula, G, H, S, 0.0, 0.0, 0.0, 0.0, 0.0);
  return buf;
}

void prepare() {
  // The loaded state is global and both benchmarks share it, so later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  std::string db = "3  8.3143  2\nSI        AL        O\n   28.0855   26.9815   15.9994\n       2.0       1.5       0.0\n"
                   "*** MINERAL DATA\n";
  db += record("KYANITE", "AL(2)SI(1)O(5)", -2618796.5, -2594220.0, 82.43);
  db += record("QUARTZ", "SI(1)O(2)", -923061.3, -910700.0, 41.46);
  for (int i = 1; i <= 298; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "P%03d", i);
    // G and H rise by the same step while S stays fixed, which keeps the three consistent: P001
    // lies 100 above kyanite, P298 29800 above.
    db += record(name, "AL(2)SI(1)O(5)", -2618796.5 + 100.0 * i, -2594220.0 + 100.0 * i, 82.43);
  }
  db += "*** END\n";
  const auto dir = std::filesystem::temp_directory_path();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is opened for reading below.
  std::ofstream(dir / "report_bench_db.txt") << db;
  std::ofstream(dir / "report_bench_run.txt") << "700  9000  1\n\n";
  io::open(7, (dir / "report_bench_run.txt").string(), "old");
  io::open(8, (dir / "report_bench_db.txt").string(), "old");
  Fstr<500> syrec;
  std::ostringstream screen;
  io::set_screen(&screen);
  proread(syrec);
  io::close(7);
  // In header order SI, AL, O: one kyanite plus one quartz gives 2, 2, 7.
  inre.chem[1] = 2.0;
  inre.chem[2] = 2.0;
  inre.chem[3] = 7.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
  io::set_screen(nullptr);
  sure.TC = 700.0;
  sure.P = 9000.0;
  // P and T stay fixed, so the phases are evaluated once here, outside the timed loop.
  nurvonpt();
}

void equilibrium(benchmark::State& state, bool report) {
  prepare();
  std::ostringstream screen;
  io::set_screen(&screen);
  pllo.prtres = pllo.prtvol = pllo.prtact = report;
  for (auto _ : state) {
    calstr();
    pelori();
    // Drops the captured text so that it does not pile up over the iterations.
    screen.str("");
  }
  pllo.prtres = pllo.prtvol = pllo.prtact = false;
  // Must come before the local stream is destroyed, or the screen would point to a dead object.
  io::set_screen(nullptr);
  state.counters["phases"] = plin.npha;
}

void BM_equilibrium300_report(benchmark::State& s) { equilibrium(s, true); }
void BM_equilibrium300_quiet(benchmark::State& s) { equilibrium(s, false); }

BENCHMARK(BM_equilibrium300_report)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_equilibrium300_quiet)->Unit(benchmark::kMicrosecond);

}  // namespace
