// Gives every test process a scratch folder of its own, so that tests run in
// parallel (one process per test under CTest) never share fixture files.
// GoogleTest's TempDir() honours TEST_TMPDIR.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct ProcessTmpdir {
  std::string dir;
  pid_t owner = 0;

  ProcessTmpdir() {
    std::string tmpl = "/tmp/pel_test_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) return;
    dir = tmpl;
    owner = getpid();
    setenv("TEST_TMPDIR", dir.c_str(), 1);
  }
  // A forked death-test child inherits this object; only the creator cleans up.
  ~ProcessTmpdir() {
    if (!dir.empty() && getpid() == owner) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
};

ProcessTmpdir tmpdir;

}  // namespace
