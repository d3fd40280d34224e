// Start-up: the initialization file in either directory, its switches, its
// parameter block and file section, the general input file's search, and the
// title, paths and run-date blocks.
//
// (Kept with the reader's tests: start-up hands the parameter block to the
// reader's `calcpar`.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "database/records.h"
#include "env/help.h"
#include "env/platform.h"
#include "env/startup.h"
#include "env/streams.h"
#include "state/files.h"
#include "state/phase.h"
#include "state/prog.h"
#include "tests/common/textmask.h"
#include "tests/env/stop_capture.h"

namespace fs = std::filesystem;

namespace {

// The header line of the file section that `initialize` has to look for; the same file may hold
// sections with other headers.
constexpr const char* TAG = "$PELORIN3-FILES";

// Gives each test two empty directories, one posing as the program's and one as the working
// directory, and resets the global state that start-up writes. A test writes its files with
// `write`, starts with `run`, and then compares the screen and the globals.
struct Startup : ::testing::Test {
  fs::path keep, prog, work;
  // A member, because the argument list points into its characters for as long as the test runs.
  std::string argv0;
  char* argv[2] = {nullptr, nullptr};

  void SetUp() override {
    keep = fs::current_path();
    const fs::path top = fs::path(::testing::TempDir()) /
                         ("startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The temporary directory outlives a test run, and an old initialization file in it would be
    // found by tests that expect none.
    fs::remove_all(top);
    prog = top / "prog";
    work = top / "work";
    fs::create_directories(prog);
    fs::create_directories(work);
    fs::current_path(work);
    // The program is started by an absolute path in its own directory.
    argv0 = (prog / "pelorin3").string();
    // The pointer stays valid only while `argv0` is not changed. The second element remains null,
    // as the end of an argument list requires.
    argv[0] = argv0.data();
    setlineargs(1, argv);
    // The values of a kind without a name: blank root and extension, and length 1. A test of an
    // unnamed kind relies on them.
    for (int k = 7; k <= FILEKINDS; ++k) {
      files1.filename[k].blank();
      files1.ext[k].blank();
      files2.fnl[k] = 1;
    }
    // Switches set by an earlier test would otherwise still hold. The `::` in the lines after this
    // is needed because the fixture's own member `prog` hides the global one.
    various = Various{};
    ::prog.progname = "PELORIN3";
    ::prog.vers = "11.03.2020";
    ::prog.task = "\"check internal consistency of databases\"";
    // Parameter blocks change global calculation parameters, so each test starts again from the
    // reset values.
    calcpar_reset();
  }

  void TearDown() override {
    io::close(1);
    io::close(7);
    // Drops the pointer into `argv0` before the fixture is destroyed.
    setlineargs(0, nullptr);
    fs::current_path(keep);
  }

  // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
  // statement, so the file is complete when start-up reads it.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

  /// Runs `initialize` with the keyboard answering `keyboard`; returns the screen.
  std::string run(int& status, const std::string& keyboard = "", int entry = 0) {
    std::ostringstream screen;
    std::istringstream kbd(keyboard);
    io::set_screen(&screen);
    io::set_keyboard(&kbd);
    // Whatever the caller stored in `status` is overwritten here; an entry status has to be passed
    // as `entry`. After the call `status` holds the result.
    status = entry;
    initialize(TAG, status, calcpar);
    // Screen and keyboard refer to streams local to this function and must be detached before it
    // returns.
    io::set_screen(nullptr);
    io::set_keyboard(nullptr);
    return screen.str();
  }

  // The stored paths and the messages end in a slash, which a path object leaves out.
  std::string dir(const fs::path& p) const { return p.string() + "/"; }
};

const std::string SECTION = "$PELORIN3-FILES\ndat   pelinput.txt   # general input\n$END\n";

TEST_F(Startup, InitializationFileOfTheWorkingDirectoryComesFirst) {
  write(work / "pelorin.ini", "$PELORIN3-FILES\ndat work.txt\n$END\n");
  write(prog / "pelorin.ini", "$PELORIN3-FILES\ndat prog.txt\n$END\n");
  // Only the file named in the working directory's section exists, so reading the other
  // initialization file could not succeed either.
  write(work / "work.txt", "25  1\n\n");
  int status = -1;
  const std::string screen = run(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(files1.filename[7].trim(), "work");
  EXPECT_NE(screen.find("\n Initialization-file:   " + dir(work) + "pelorin.ini\n"), std::string::npos);
  EXPECT_EQ(files3.wpath.trim(), dir(work));
  EXPECT_EQ(files3.tpath.trim(), dir(prog));
}

TEST_F(Startup, InitializationFileOfTheProgramsDirectory) {
  write(prog / "pelorin.ini", "$PELORIN3-FILES\ndat prog.txt\n$END\n");
  // The general input file lies in the working directory although the section naming it lies in
  // the program's directory: the two are searched for separately.
  write(work / "prog.txt", "25  1\n\n");
  int status = -1;
  const std::string screen = run(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(files1.filename[7].trim(), "prog");
  EXPECT_NE(screen.find("\n Initialization-file:   " + dir(prog) + "pelorin.ini\n"), std::string::npos);
}

TEST_F(Startup, NoInitializationFile) {
  int status = 0;
  // Compares the whole screen, so neither title nor paths may be printed when start-up fails this
  // early.
  EXPECT_EQ(run(status), "\n Initialization file (pelorin.ini      ) not found.\n");
  EXPECT_NE(status, 0);
}

TEST_F(Startup, GeneralInputOnlyInTheProgramsDirectorySwitchesTheWorkingDirectory) {
  write(work / "pelorin.ini", SECTION);
  write(prog / "pelinput.txt", "25  1\n\n");
  int status = -1;
  const std::string screen = run(status);
  ASSERT_EQ(status, 0);
  const std::string failed = "\n Unable to open unit  7, type dat, file " + dir(work) + "pelinput.txt\n";
  // Position 0 means that the failed attempt is reported before anything else, the title included.
  EXPECT_EQ(screen.find(failed + " containing: User's general input file"), 0u);
  EXPECT_NE(screen.find("\n\n Working-directory is set to: " + dir(prog) + "\n"), std::string::npos);
  EXPECT_EQ(files3.wpath.trim(), dir(prog));
  EXPECT_EQ(files4.lwpath, files4.ltpath);
  EXPECT_NE(screen.find("\n Working directory:     " + dir(prog) + "\n"), std::string::npos);
}

TEST_F(Startup, GeneralInputNowhere) {
  write(work / "pelorin.ini", SECTION);
  int status = 0;
  const std::string screen = run(status);
  EXPECT_NE(status, 0);
  EXPECT_NE(screen.find(" Unable to open unit  7, type dat, file " + dir(work) + "pelinput.txt\n"), std::string::npos);
  EXPECT_NE(screen.find(" Unable to open unit  7, type dat, file " + dir(prog) + "pelinput.txt\n"), std::string::npos);
  const std::string tail = "\n\n Can't find pelinput\n";
  // Without this check a shorter screen would make the unsigned difference wrap around and
  // `substr` throw.
  ASSERT_GE(screen.size(), tail.size());
  EXPECT_EQ(screen.substr(screen.size() - tail.size()), tail);
}

TEST_F(Startup, FileSection) {
  // Besides the names, this covers a foreign section to be passed over, blanks after the header,
  // comment and blank lines, and a trailing comment after a name.
  write(work / "pelorin.ini",
        "$SIBLING-FILES\ndat other.txt\n$END\n"
        "$PELORIN3-FILES   \n"
        "! a comment\n"
        "dat   pelinput.txt   # general input\n"
        "\n"
        "out   results.lis  # comment\n"
        "log lastrun\n"
        "dbs anything.db\n"
        "drv x.drv\n"
        "tab table.dat.old\n"
        "ini pelorin.ini\n"
        "rxn after.txt\n"
        "$END\n");
  write(work / "pelinput.txt", "25  1\n\n");
  int status = -1;
  run(status);
  ASSERT_EQ(status, 0);
  struct Case {
    int k;
    const char* root;
    const char* ext;
    int fnl;
  };
  // The name is split at its first dot, and the last number is the length of the root:
  // table.dat.old gives "table", 5, and ".dat.old". The names given for dbs and drv are not taken;
  // both show a fixed text of 16 characters.
  const Case cases[] = {
      {7, "pelinput", ".txt", 8},          {10, "results", ".lis", 7},      {9, "lastrun", "", 7},
      {8, "Run-time defined", "", 16},     {12, "Run-time defined", "", 16}, {13, "table", ".dat.old", 5},
      {17, "", "", 1},  // after the line with the code ini, which ends the section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(files1.filename[c.k].trim(), c.root);
    EXPECT_EQ(files1.ext[c.k].trim(), c.ext);
    EXPECT_EQ(files2.fnl[c.k], c.fnl);
  }
}

TEST_F(Startup, NamesAskedAtTheKeyboard) {
  write(work / "pelorin.ini",
        "$PELORIN3-FILES\n"
        "dat ?\n"
        "log\n"
        "dbs db\n"
        "out   results.txt\n"
        "$END\n");
  write(work / "mine.txt", "25  1\n\n");
  int status = -1;
  // The answers are used in the order of the section: the first for dat, whose name is "?", the
  // second for log, which has no name at all.
  const std::string screen = run(status, "mine.txt\nrun1.dat\n");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(screen.find("\n Filename for file type dat not defined in pelorin.ini\nEnter file name: "
                        "\n Filename for file type log not defined in pelorin.ini\nEnter file name: "),
            0u);
  // Kind 10 shows the derivation: the section says results.txt, but after mine.txt was typed the
  // root becomes "mine-" and the rest "out.txt".
  struct Case {
    int k;
    const char* root;
    const char* ext;
    int fnl;
  };
  // After a typed name, later kinds get names derived from the general input file.
  const Case cases[] = {
      {7, "mine", ".txt", 4}, {9, "run1", ".dat", 4}, {8, "Run-time defined", "", 16}, {10, "mine-", "out.txt", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(files1.filename[c.k].trim(), c.root);
    EXPECT_EQ(files1.ext[c.k].trim(), c.ext);
    EXPECT_EQ(files2.fnl[c.k], c.fnl);
  }
}

TEST_F(Startup, BlankAnswerAtTheKeyboardStops) {
  write(work / "pelorin.ini", "$PELORIN3-FILES\nlog\n$END\n");
  // Calls `initialize` directly instead of through `run`, which would redirect the screen that is
  // examined here in `s.screen`.
  const Stopped s = expect_stop([&] {
    std::istringstream kbd("\n");
    io::set_keyboard(&kbd);
    int status = 0;
    initialize(TAG, status, calcpar);
  });
  const std::string tail = "Enter file name:   Not accepted!\n";
  ASSERT_GE(s.screen.size(), tail.size());
  EXPECT_EQ(s.screen.substr(s.screen.size() - tail.size()), tail);
}

TEST_F(Startup, SwitchesAndParameterBlock) {
  write(work / "pelorin.ini",
        "$Clear=1\n$Clear=0\n$GHELP=0\n$GHELP=1\n$BATCH=1\n$BATCH=2\n$BATCH=\n"
        "$CALC-PARAMS\nTEST=1e-9\n$END\n"
        "$CALC-PARAMS\nGCMAX=7\n$END\n" +
            SECTION);
  write(work / "pelinput.txt", "25  1\n\n");
  int status = -1;
  run(status);
  ASSERT_EQ(status, 0);
  // Clear keeps 1 although 0 follows, and GHELP keeps 0 although 1 follows. BATCH goes from 1 to
  // 2, and the empty value after that does not clear it.
  EXPECT_EQ(various.clearflag, 1);
  EXPECT_EQ(various.ghelpflag, 0);
  EXPECT_EQ(various.batchflag, 2);
  // The first block sets TEST and the second GCMAX; both must hold, so a later block does not undo
  // an earlier one.
  EXPECT_DOUBLE_EQ(plre.TEST, 1e-9);
  EXPECT_EQ(plin.GCMAX, 7);
  // The section after the blocks is read.
  EXPECT_EQ(files1.filename[7].trim(), "pelinput");
}

TEST_F(Startup, TitlePathsAndRunDate) {
  write(work / "pelorin.ini", SECTION);
  write(work / "pelinput.txt", "25  1\n\n");
  int status = -1;
  const std::string screen = run(status);
  ASSERT_EQ(status, 0);
  const std::string os(::prog.os.trim());
  const std::string title = " Program PELORIN3, Version (dd.mm.yy) 11.03.2020 (" + os + ")";
  // The underline is as long as the title without its leading blank: 8 for the program name, 10
  // for the version, the length of the system name, and 32 for the fixed text.
  const std::string expected_head =
      "\n" + title + "\n " + std::string(8 + 10 + os.size() + 32, '=') +
      "\n\n \"check internal consistency of databases\"\n";
  EXPECT_EQ(screen.find(expected_head), 0u);
  const std::string paths = " " + std::string(80, '=') + "\n\n ---------------\n initialization\n ---------------\n" +
                            " Initialization-file:   " + dir(work) + "pelorin.ini\n" +
                            " Program's directory:   " + dir(prog) + "\n" +
                            " Working directory:     " + dir(work) + "\n\n Run: ";
  const size_t at = screen.find(paths);
  ASSERT_NE(at, std::string::npos);
  // Takes everything after "Run: ", so the comparison also shows that nothing is printed after the
  // date.
  const std::string run_line = screen.substr(at + paths.size());
  EXPECT_TRUE(textmask::whole(run_line, "99.99.9999 - 99:99:99\n\n")) << run_line;
  // Date and time change with each run, so only their pattern is tested; the stored value is its
  // first 21 characters, without the line ends.
  EXPECT_EQ(::prog.rundate.view(), run_line.substr(0, 21));
}

TEST_F(Startup, GeneralHelpAfterTheTitle) {
  write(work / "pelorin.ini", "$GHELP=1\n$Clear=1\n" + SECTION);
  write(work / "pelinput.txt", "25  1\n\n");
  // The help text is placed in the program's directory, while the switch asking for it comes from
  // the working directory's file.
  write(prog / "plhelp.txt", "$GENERAL\nabout the program\n$END\n");
  int status = -1;
  const std::string screen = run(status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(screen.find(std::string(80, '=') + "\n\n (i) about the program\n\n\n ---------------"), std::string::npos);
  EXPECT_EQ(various.clearflag, 1);
}

TEST_F(Startup, WithoutFileSectionOrQuiet) {
  // No section: kinds 7 to 25 stay unnamed and no general input file is sought.
  write(work / "pelorin.ini", "! nothing but a comment\n");
  int status = -1;
  std::string screen = run(status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(files1.filename[7].isblank());
  EXPECT_NE(screen.find(" Run: "), std::string::npos);

  // Entry status 9 leaves out the working-directory message and the blocks.
  write(work / "pelorin.ini", SECTION);
  write(prog / "pelinput.txt", "25  1\n\n");
  // The general input file is now only in the program's directory, so the working directory is
  // still switched, but without a message.
  screen = run(status, "", INIT_QUIET);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen.find("Working-directory"), std::string::npos);
  EXPECT_EQ(screen.find(" Program "), std::string::npos);
  EXPECT_EQ(files3.wpath.trim(), dir(prog));
}

}  // namespace
