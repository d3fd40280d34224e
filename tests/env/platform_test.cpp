/*
 * Tests the platform layer against the real system: environment, working directory, folders,
 * permissions and shell jobs. The fixture gives each test an empty folder and points the screen at
 * a string stream, so a test can check both the effect on disk and the message printed. The
 * screen, the program arguments and the variable PELVANT belong to the whole process, so the
 * fixture or the test resets them before the next test runs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "env/platform.h"
#include "env/streams.h"
#include "stop_capture.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards; the screen is captured.
class Platform : public testing::Test {
 protected:
  // Ends in "/", so tests append file names directly; the process id in it keeps test processes
  // running at the same time apart.
  std::string dir;
  std::ostringstream screen;
  void SetUp() override {
    dir = testing::TempDir() + "pel_platform_" + std::to_string(getpid()) + "/";
    fs::remove_all(dir);
    fs::create_directory(dir);
    io::set_screen(&screen);
  }
  void TearDown() override {
    // The stream is a member of the fixture and the argv arrays are local to the tests, so neither
    // may stay registered after the test.
    io::set_screen(nullptr);
    setlineargs(0, nullptr);
    fs::remove_all(dir);
  }
};

// The calls under test close a folder with a slash, which current_path() leaves off below the
// root.
std::string cwd_with_sep() { return fs::current_path().string() + "/"; }

// A folder in argv[0] wins over PELVANT, a bare program name falls back to PELVANT, and "./prog"
// without PELVANT gives the working directory.
TEST_F(Platform, ProgramDirectory) {
  struct Case {
    const char* argv0;
    const char* pelvant;  // nullptr: not set
    std::string want;
  };
  const Case cases[] = {
      {"/opt/suite/bin/prog", "/elsewhere", "/opt/suite/bin/"},
      {"prog", "/opt/suite", "/opt/suite/"},
      {"prog", "/opt/suite/", "/opt/suite/"},
      {"./prog", nullptr, cwd_with_sep()},
      {"./prog", "   ", cwd_with_sep()},  // a blank value counts as not set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argv0) + " " + (c.pelvant ? c.pelvant : "-"));
    char a0[64];
    // argv needs writable characters and the case holds a literal, hence the copy.
    std::snprintf(a0, sizeof a0, "%s", c.argv0);
    char* argv[] = {a0, nullptr};
    setlineargs(1, argv);
    if (c.pelvant)
      setenv("PELVANT", c.pelvant, 1);
    else
      unsetenv("PELVANT");
    Fstr<500> d;
    Fstr<1> sep;
    Fstr<10> ext("x");
    Fstr<20> os;
    // Starting values that no correct call returns, so an output left untouched fails the checks
    // below; the "x" in ext does the same.
    int len = -1, status = -1;
    getenvvar(d, len, status, sep, ext, os);
    EXPECT_EQ(d.trim(), c.want);
    // The length includes the closing slash: 15 for "/opt/suite/bin/".
    EXPECT_EQ(len, static_cast<int>(c.want.size()));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sep.view(), "/");
    EXPECT_TRUE(ext.isblank());
    EXPECT_FALSE(os.isblank());
  }
  unsetenv("PELVANT");
}

TEST_F(Platform, WorkingDirectoryAndArguments) {
  Fstr<500> w;
  int len = 0, status = -1;
  getwork(w, len, status, "/");
  EXPECT_EQ(w.trim(), cwd_with_sep());
  EXPECT_EQ(len, labla(w));
  EXPECT_EQ(status, 0);

  char a0[] = "prog", a1[] = "answers.txt";
  char* argv[] = {a0, a1, nullptr};
  setlineargs(2, argv);
  Fstr<80> arg("junk");
  getlineargs(1, arg, status);
  EXPECT_EQ(arg.trim(), "answers.txt");
  // Two arguments are set, counting the program name, so index 2 is the first one absent: it gives
  // a blank text and status 0, not an error.
  getlineargs(2, arg, status);
  EXPECT_TRUE(arg.isblank());
  EXPECT_EQ(status, 0);
}

// With 100 characters for a text of 80, the run stops instead of going on with a cut argument.
TEST_F(Platform, ArgumentLongerThanItsTextStops) {
  const Stopped s = expect_stop([] {
    static std::string longarg(100, 'a');
    static char a0[] = "prog";
    static char* argv[] = {a0, longarg.data(), nullptr};
    setlineargs(2, argv);
    Fstr<80> arg;
    int status = 0;
    getlineargs(1, arg, status);
  });
  EXPECT_NE(s.screen.find("Command-line argument 1 is longer than 80 characters"), std::string::npos);
}

TEST_F(Platform, CpuTimeText) {
  struct Case {
    float t;
    const char* want;
  };
  // The first case splits as 3725.5 = 1 * 3600 + 2 * 60 + 5.5.
  const Case cases[] = {
      {3725.5f, "CPU time:    1h 02m 05.50s"},
      {83.0f, "CPU time:    0h 01m 23.00s"},
      {125.23f, "CPU time:    0h 02m 05.23s"},
      {0.0f, "CPU time:    0h 00m 00.00s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Fstr<40> text;
    cputext(c.t, text);
    EXPECT_EQ(text.trim(), c.want);
  }
  Fstr<40> text;
  cputime(text);
  // The time used differs from run to run, so only the fixed label is compared.
  EXPECT_EQ(text.sub(1, 10), "CPU time: ");
}

TEST_F(Platform, FoldersAreMadeWithoutAShell) {
  EXPECT_EQ(makefolder("   "), 0);
  // Shell syntax in a name is part of the name.
  const std::string odd = dir + "_run; touch pel_pwned";
  EXPECT_EQ(makefolder("  " + odd + "/  "), 0);
  EXPECT_TRUE(fs::is_directory(odd));
  // A shell would have run the touch in the working directory, hence the relative name.
  EXPECT_FALSE(fs::exists("pel_pwned"));
  EXPECT_EQ(makefolder(odd), 0);  // already there
  EXPECT_EQ(screen.str(), "");

  // Only the last level of a path is made, so a missing parent is an error.
  EXPECT_EQ(makefolder(dir + "no/such/parent"), ENOENT);
  EXPECT_NE(screen.str().find(" Cannot make the folder " + dir + "no/such/parent: "), std::string::npos);

  // A file inside shows that the folder is removed together with its contents.
  std::ofstream(odd + "/f") << "x";
  EXPECT_EQ(remofolder(odd), 0);
  EXPECT_FALSE(fs::exists(odd));
}

TEST_F(Platform, RunBitsAndDeletion) {
  const std::string job = dir + "plot_job";
  std::ofstream(job) << "exit 0\n";
  // Starts without execute bits, so those found later come from makeexec.
  fs::permissions(job, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(makeexec(job), 0);
  const fs::perms p = fs::status(job).permissions();
  EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(p & fs::perms::group_exec, fs::perms::none);
  EXPECT_NE(p & fs::perms::others_exec, fs::perms::none);
  EXPECT_NE(p & fs::perms::owner_read, fs::perms::none);  // added, not replaced

  EXPECT_NE(makeexec(dir + "missing_job"), 0);
  EXPECT_NE(screen.str().find(" Cannot make " + dir + "missing_job executable: "), std::string::npos);

  // Drops the message just checked, so the next look at the screen sees removefile alone.
  screen.str("");
  EXPECT_EQ(removefile(job), 0);
  EXPECT_FALSE(fs::exists(job));
  EXPECT_EQ(removefile(job), ENOENT);  // quietly
  EXPECT_EQ(screen.str(), "");
  EXPECT_EQ(removefile(dir), EISDIR);  // never a folder
  EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(Platform, JobsRunByTheShellAndReportTheirStatus) {
  const std::string job = dir + "a_job";
  // The file has no execute bit and no "#!" line, so it runs only if a shell reads it.
  std::ofstream(job) << "echo ran > \"" << dir << "out\"\n";
  EXPECT_EQ(runjob(job), 0);
  EXPECT_TRUE(fs::exists(dir + "out"));
  EXPECT_EQ(screen.str(), "");

  std::ofstream(job) << "exit 3\n";
  EXPECT_EQ(runjob(job), 3);
  EXPECT_NE(screen.str().find(" The job " + job + " ended with exit status 3"), std::string::npos);

  // A name with shell syntax is a path, not a command.
  EXPECT_NE(runjob(dir + "x; touch pel_pwned"), 0);
  EXPECT_FALSE(fs::exists("pel_pwned"));
}

TEST_F(Platform, PlatformTexts) {
  Fstr<10> rm, ext("x");
  rmcommand(rm);
  exext(ext);
  EXPECT_EQ(rm.trim(), "rm");
  EXPECT_TRUE(ext.isblank());
}

}  // namespace
