// The whole batch run of the program: 1000 assemblage checks (100 blocks of
// 10) generated on the bundled example database, each run in a fresh working
// directory by the built program. The time is the program's CPU time (user
// and system); experiments/s is the rate of checks.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/batchrun.h"

namespace {

namespace fs = std::filesystem;

constexpr int BLOCKS = 100;
constexpr int PER_BLOCK = 10;

// Runs the program in wd; returns its CPU time in seconds, or -1 on failure.
double run_program(const fs::path& wd) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!batchrun::enter(wd)) _exit(127);
    execl(PELORIN3_EXE, "pelorin3", batchrun::ANSWERS, static_cast<char*>(nullptr));
    _exit(127);
  }
  int st = 0;
  rusage ru{};
  if (wait4(pid, &st, 0, &ru) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) return -1.0;
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

void BM_batch_run(benchmark::State& state) {
  const fs::path top = fs::temp_directory_path() / ("pel_bench_batch_" + std::to_string(getpid()));
  int n = 0;
  double checks = 0.0;
  for (auto _ : state) {
    const fs::path wd = top / std::to_string(++n);
    batchrun::lay_out(wd, fs::path(PEL_SOURCE_DIR) / "examples", BLOCKS, PER_BLOCK);
    const double t = run_program(wd);
    fs::remove_all(wd);
    if (t < 0.0) {
      state.SkipWithError("the batch run failed");
      break;
    }
    state.SetIterationTime(t);
    checks += BLOCKS * PER_BLOCK;
  }
  fs::remove_all(top);
  state.counters["experiments/s"] = benchmark::Counter(checks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_batch_run)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
