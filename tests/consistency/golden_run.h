// Golden runs of the built program: a scratch working directory laid out from
// the fixture folders of a golden tree (<root>/common and <root>/<case>/input),
// the program started in it in batch, and its output files compared byte for
// byte with <root>/<case>/expected, with the run date, the CPU time and the
// scratch directory's path (written <wd>) masked.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/textmask.h"

extern char** environ;

namespace golden {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Run : public ::testing::Test {
 protected:
  explicit Run(fs::path root) : root_(std::move(root)) {}

  void SetUp() override {
    std::string tmpl = "/tmp/pel_golden_XXXXXX";
    wd_ = mkdtemp(tmpl.data());
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(wd_);
  }

  /// Copies the common fixtures into the working directory.
  void lay_common() { fs::copy(root_ / "common", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
  /// Copies the fixtures of one case into the working directory.
  void lay_case(const std::string& name) {
    fs::copy(root_ / name / "input", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(wd_ / name) << text; }

  /// Runs the program in the working directory with the given arguments
  /// (PATH replaced by path_ when that is set). It
  /// is started under the bare name "pelorin3" with PELVANT naming the
  /// working directory, so that the program's directory is the working
  /// directory too. Standard input is empty; the screen goes to screen.out.
  int run(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PELVANT=", 0) != 0 && (path_.empty() || std::string(*e).rfind("PATH=", 0) != 0))
        env.emplace_back(*e);
    env.push_back("PELVANT=" + wd_.string());
    if (!path_.empty()) env.push_back("PATH=" + path_);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_s{"pelorin3"};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_s) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string screen = (wd_ / "screen.out").string();

    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(wd_.c_str()) != 0) _exit(127);
      const int in = open("/dev/null", O_RDONLY);
      const int out = open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(out, 1);
      execve(PELORIN3_EXE, argv.data(), envp.data());
      _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }

  /// The output with the run date, the CPU time and the working directory masked.
  std::string masked(const fs::path& p) const {
    std::string s = slurp(p);
    for (size_t at; (at = s.find(wd_.string())) != std::string::npos;) s.replace(at, wd_.string().size(), "<wd>");
    s = textmask::replace(s, "Run: 99.99.9999 - 99:99:99", "Run: <date>");
    return textmask::replace(s, "CPU time:_#h 99m 99.99s", "CPU time: <cpu>");
  }

  /// Compares every file of <case>/expected with the file of the same
  /// relative name in the working directory ("screen.txt": the screen).
  /// With PEL_GOLDEN_WRITE=1 in the environment the expected files are
  /// rewritten from the run instead, for review with git diff.
  void compare(const std::string& name) {
    const char* w = std::getenv("PEL_GOLDEN_WRITE");
    const bool rewrite = w != nullptr && std::string(w) == "1";
    const fs::path exp = root_ / name / "expected";
    for (const auto& e : fs::recursive_directory_iterator(exp)) {
      if (!e.is_regular_file()) continue;
      const fs::path rel = fs::relative(e.path(), exp);
      const fs::path got = rel == "screen.txt" ? wd_ / "screen.out" : wd_ / rel;
      SCOPED_TRACE(rel.string());
      ASSERT_TRUE(fs::exists(got));
      if (rewrite) {
        std::ofstream(e.path(), std::ios::binary) << masked(got);
        continue;
      }
      EXPECT_EQ(masked(got), slurp(e.path()));
    }
  }

  fs::path root_;
  fs::path wd_;
  /// PATH of the program's environment when not empty (the inherited one otherwise).
  std::string path_;
};

}  // namespace golden
