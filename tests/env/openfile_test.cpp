/*
 * Checks how openfile connects a unit to a file. Its input is a kind number, also used as the
 * unit, and the name, directory, status and access in the global files3; it writes the full path
 * and the defaults back there and returns a status, 0 for success. The fixture therefore resets
 * files3 and redirects screen and keyboard for each test, and the tests read a line back to show
 * that the right file was opened. A last test pins the initial contents of the file tables.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "env/fw.h"
#include "env/openfile.h"
#include "env/streams.h"
#include "state/files.h"

namespace {


class Openfile : public testing::Test {
 protected:
  std::ostringstream screen;
  std::istringstream keyboard;
  const std::string dir = testing::TempDir();

  void SetUp() override {
    io::set_screen(&screen);
    io::set_keyboard(&keyboard);
    // files3 outlives each test, and openfile leaves the full path and its defaults in it. Without
    // this reset the next test would join its name to an old path.
    files3.line.blank();
    files3.path.blank();
    files3.openstatus.blank();
    files3.openaccess.blank();
    std::ofstream(dir + "pel_data.txt") << "run line\n";
  }
  void TearDown() override {
    // Runs also after tests in which no open succeeded, so close is called on units that are not
    // connected.
    io::close(KIND_DAT);
    io::close(KIND_INI);
    io::set_screen(nullptr);
    io::set_keyboard(nullptr);
  }
  std::string first_line(int unit) {
    std::string l;
    io::read(unit, l);
    return l;
  }
};

TEST_F(Openfile, JoinsDirectoryAndNameAndKeepsTheFullName) {
  files3.path = dir;
  files3.line = "pel_data.txt";
  files3.openstatus = "old";
  // Not 0 beforehand, so a status that is never set cannot pass as success.
  int status = -1;
  openfile(KIND_DAT, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(files3.path.trim(), dir + "pel_data.txt");
  EXPECT_EQ(first_line(KIND_DAT), "run line");
  EXPECT_EQ(screen.str(), "");
}

TEST_F(Openfile, BlankDirectoryOpensRelativeToTheCurrentOneAndDefaultsStay) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  files3.line = "pel_data.txt";
  int status = -1;
  openfile(KIND_DAT, status);
  // The current directory belongs to the whole process, so it is restored before the results are
  // checked.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first_line(KIND_DAT), "run line");
  EXPECT_EQ(files3.openstatus.trim(), "unknown");
  EXPECT_EQ(files3.openaccess.trim(), "sequential");
}

TEST_F(Openfile, BlankNameIsAskedAtTheKeyboard) {
  keyboard.str("pel_data.txt\n");
  files3.path = dir;
  int status = -1;
  openfile(KIND_DAT, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen.str(), " Enter filename of type dat ?\n");
  EXPECT_EQ(first_line(KIND_DAT), "run line");
}

TEST_F(Openfile, FailedOpenNamesKindCodePathDescriptionAndStatus) {
  files3.path = dir;
  files3.line = "pel_missing.txt";
  files3.openstatus = "old";
  int status = 0;
  openfile(KIND_DAT, status);
  EXPECT_EQ(status, ENOENT);
  EXPECT_EQ(screen.str(), "\n Unable to open unit  7, type dat, file " + dir +
                              "pel_missing.txt\n containing: " + fw::a("User's general input file", 70) +
                              "  \n iostat:" + fw::i(ENOENT, 6) + "\n");

  // The initialization file is looked for quietly.
  screen.str("");
  // The failed call above has used path and line, so both are set again; path would otherwise not
  // be the bare directory.
  files3.path = dir;
  files3.line = "pel_missing.ini";
  files3.openstatus = "old";
  openfile(KIND_INI, status);
  EXPECT_EQ(status, ENOENT);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(Openfile, NameTooLongForThePathIsRefusedNotCut) {
  // Brings the directory to 491 characters with its slash; the 12 of the name make 503, more than
  // path can hold. The directory must be shorter than 490, or the unsigned subtraction would wrap.
  files3.path = dir + std::string(490 - dir.size(), 'd') + "/";
  files3.line = "pel_data.txt";
  int status = 0;
  openfile(KIND_DAT, status);
  EXPECT_EQ(status, ENAMETOOLONG);
  EXPECT_FALSE(io::isopen(KIND_DAT));
  // The message still shows the end of the joined name, uncut.
  EXPECT_NE(screen.str().find("ddd/pel_data.txt\n"), std::string::npos);
}

TEST_F(Openfile, KindOutsideTheTableGivesStatus1) {
  for (int kind : {0, 26, 100}) {
    SCOPED_TRACE(kind);
    int status = 0;
    files3.line = "x";
    openfile(kind, status);
    EXPECT_EQ(status, 1);
  }
}

// Reads the tables as the program starts with them, so a test in the same process that changes
// files1 or files2 must restore them.
TEST(Files, InitialTable) {
  EXPECT_EQ(files1.filename[1].trim(), "pelorin");
  EXPECT_EQ(files1.ext[1].trim(), ".ini");
  EXPECT_EQ(files1.filename[2].trim(), "plhelp");
  EXPECT_EQ(files1.filetype[12].trim(), "drv");
  EXPECT_EQ(files1.descr[9].trim(), "User responses during  last program run");
  EXPECT_EQ(files1.descr[11].trim(), "Graphic data for \"pseudo-binary system\" calculations");
  for (int k = 1; k <= FILEKINDS; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(unittype.unit[k], k);
    // The first six kinds carry the real length of their name, such as 7 for "pelorin"; the others
    // start with 1.
    EXPECT_EQ(files2.fnl[k], k <= 6 ? static_cast<int>(files1.filename[k].trim().size()) : 1);
  }
  EXPECT_EQ(files3.dirsep.view(), "/");
}

}  // namespace
