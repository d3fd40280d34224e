// A batch run of 1000 generated assemblage checks on the bundled example gives
// the same report files and results file with the database read cache on and
// off. The program runs in a child process, in its own working directory, with
// the cache switched in the child.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "consistency/pelorin3.h"
#include "database/dbread.h"
#include "env/platform.h"
#include "tests/common/batchrun.h"
#include "tests/consistency/golden_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the program on the generated batch in wd; returns its exit status.
int run_batch(const fs::path& wd, bool cache) {
  batchrun::lay_out(wd, fs::path(PEL_SOURCE_DIR) / "examples", 100, 10);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!batchrun::enter(wd)) _exit(127);
    std::string a0 = "pelorin3", a1 = batchrun::ANSWERS;
    char* argv[] = {a0.data(), a1.data(), nullptr};
    setlineargs(2, argv);
    dbcache = cache;
    pelorin3();
    std::exit(0);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string masked(const fs::path& p) {
  return std::regex_replace(golden::slurp(p), std::regex(R"(CPU time: +\d+h \d\dm \d\d\.\d\ds)"), "CPU time: <cpu>");
}

TEST(DbcacheRun, ReportsOfAThousandChecksAreTheSameWithAndWithoutTheCache) {
  std::string tmpl = "/tmp/pel_dbcache_XXXXXX";
  const fs::path top = mkdtemp(tmpl.data());
  const fs::path on = top / "on", off = top / "off";
  ASSERT_EQ(run_batch(on, true), 0);
  ASSERT_EQ(run_batch(off, false), 0);
  int files = 0;
  for (const auto& e : fs::directory_iterator(on / "_all")) {
    SCOPED_TRACE(e.path().filename().string());
    ASSERT_TRUE(fs::exists(off / "_all" / e.path().filename()));
    EXPECT_EQ(masked(e.path()), masked(off / "_all" / e.path().filename()));
    ++files;
  }
  EXPECT_GE(files, 4);
  EXPECT_EQ(masked(on / "results.txt"), masked(off / "results.txt"));
  // The run checked every experiment, and some failed into the summary.
  const std::string check = golden::slurp(on / "_all/check_petrodbtxt_batch.txt");
  size_t n = 0;
  for (size_t at = check.find("     check:"); at != std::string::npos; at = check.find("     check:", at + 1)) ++n;
  EXPECT_EQ(n, 1000u);
  EXPECT_NE(golden::slurp(on / "_all/checksummary_petrodbtxt_batch.txt").find("experiment: G"), std::string::npos);
  if (!HasFailure()) fs::remove_all(top);
}

}  // namespace
