// Help viewer and file listing, compared byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "env/help.h"
#include "env/streams.h"
#include "state/files.h"
#include "state/prog.h"

namespace {

/// A help file in a directory of its own, which serves as the program's directory.
void helpfile(const std::string& text) {
  // TempDir ends in a path separator, so the name can be appended directly. The same string later
  // becomes tpath and needs that separator too.
  const std::string dir = ::testing::TempDir();
  // The temporary stream closes at the end of this statement, so the text is on disk before helpme
  // opens the file. Binary mode writes the bytes unchanged, the pause mark included.
  std::ofstream(dir + "plhelp.txt", std::ios::binary) << text;
  files3.tpath = dir;
}

// Returns everything helpme writes to the screen for one tag. Both streams are locals, so they are
// detached before returning; otherwise io would keep pointers to dead objects. With the default
// empty keyboard a pause would find no input line.
std::string shown(const std::string& tag, const std::string& keyboard = "") {
  std::ostringstream screen;
  std::istringstream kbd(keyboard);
  io::set_screen(&screen);
  io::set_keyboard(&kbd);
  helpme(tag);
  io::set_screen(nullptr);
  io::set_keyboard(nullptr);
  return screen.str();
}

// Longer than the 90 characters the viewer shows of a line, so each use also checks the cut.
const std::string LONG(100, 'x');

TEST(Helpme, ShowsOneSection) {
  // The line "$ENDING here" closes the $PLR-START section, because a line that merely begins with
  // $END ends it; "after" must therefore not appear. The blanks behind $PLR-START check that they
  // do not hinder the match.
  helpfile("$GENERAL\nnot this\n$END\n$PLR-START   \nfirst line\n\n  indented\n" + LONG +
           "\n$ENDING here\nafter\n$SHORT*\nfirst line\n\n" + LONG + "\n$END\n$PLR-KONS\nno end\n");
  struct Case {
    const char* tag;
    std::string screen;
  };
  const Case cases[] = {
      {"$PLR-START",
       "\n (i) first line\n (i)\n (i)   indented\n (i) " + LONG.substr(0, 90) + "\n\n"},
      // A tag ending in "*" takes the shorter prefix.
      {"$SHORT*", "\n first line\n \n " + LONG.substr(0, 90) + "\n\n"},
      {"$GENERAL", "\n (i) not this\n\n"},
      {"$NOPE", " Help for $NOPE does not exist!\n"},
      // Tags compare with their letter case.
      {"$general", " Help for $general does not exist!\n"},
      // A section that runs to the end of the file.
      {"$PLR-KONS", "\n (i) no end\n Help for $PLR-KONS does not exist!\n"},
  };
  // $GENERAL stands first in the file but is asked for after $SHORT*, so every call has to search
  // from the top again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(shown(c.tag), c.screen);
  }
}

TEST(Helpme, PauseWaitsForOneLineOfTheKeyboard) {
  // The mark is the single byte A7 hex, not a two-byte UTF-8 sequence. Its line is not shown; the
  // prompt takes its place.
  helpfile("$GENERAL\nbefore\n\xA7 pause\nafter\n$END\n");
  std::ostringstream screen;
  // The streams are set up here and not through shown, because the keyboard must still be readable
  // after helpme returns.
  std::istringstream kbd("go on\nnext answer\n");
  io::set_screen(&screen);
  io::set_keyboard(&kbd);
  helpme("$GENERAL");
  Fstr<20> rest;
  // Unit 5 is the keyboard. Getting "next answer" proves that the pause took "go on" and nothing
  // more.
  io::read(5, rest);
  io::set_screen(nullptr);
  io::set_keyboard(nullptr);
  EXPECT_EQ(screen.str(), "\n (i) before\n\n Press the RETURN-key to continue!\n (i) after\n\n");
  EXPECT_EQ(rest.trim(), "next answer");
}

TEST(Helpme, MissingHelpFileReturnsAfterTheOpenMessage) {
  files3.tpath = ::testing::TempDir() + "no-such-folder/";
  const std::string screen = shown("$GENERAL");
  EXPECT_NE(screen.find(" Unable to open unit  2, type hlp"), std::string::npos);
  EXPECT_EQ(screen.find("(i)"), std::string::npos);
}

TEST(Listfiles, ListsNamedKinds) {
  // The listing reads these global tables, so they are saved here and put back at the end. The
  // checks are EXPECT, which continues after a failure, so the restore is still reached.
  const Files1 keep1 = files1;
  const Files2 keep2 = files2;
  const Prog keepp = prog;
  prog.progname = "PELORIN3";
  // Blank names from kind 7 on keep leftovers out of the listing: kinds above 10 stay blank and
  // must not appear in the expected text.
  for (int k = 7; k <= FILEKINDS; ++k) {
    files1.filename[k].blank();
    files1.ext[k].blank();
    files2.fnl[k] = 1;
  }
  // The stored length counts the root without its extension, inner blanks included: "Run-time
  // defined" gives 16.
  auto name = [](int k, const char* root, const char* ext) {
    files1.filename[k] = root;
    files2.fnl[k] = static_cast<int>(std::string(root).size());
    files1.ext[k] = ext;
  };
  name(7, "pelinput", ".txt");
  name(8, "Run-time defined", "");
  name(9, "lastrun", ".txt");
  name(10, "results", ".lis");
  std::ostringstream screen;
  io::set_screen(&screen);
  listfiles();
  io::set_screen(nullptr);
  const std::string D(20, ' ');
  EXPECT_EQ(screen.str(),
            "\n PELORIN3 file names defined in \"pelorin.ini\"\n"
            " --------------------------------------------\n"
            "\n I/O   Type  File name\n" +
                D + "Description\n" + std::string(80, '-') + "\n" +
                "  01  *ini   pelorin.ini\n" + D + "Program initialization data file\n" +
                "  02  *hlp   plhelp.txt\n" + D + "Program help file\n" +
                "  05  *kbd   Keybord\n" + D + "Keyboard (standard input)\n" +
                "  06  *scr   Screen\n" + D + "Screen (standard output)\n" +
                "  07   dat   pelinput.txt\n" + D + "User's general input file\n" +
                "  08   dbs   Run-time defined\n" + D + "Thermodynamic database file\n" +
                "  09   log   lastrun.txt\n" + D + "User responses during  last program run\n" +
                "  10   out   results.lis\n" + D + "Program results to print or view on screen\n" +
                "\n  *: Hard-coded file names (cannot be changed)!\n " + std::string(80, '-') + "\n\n");

  // Kinds 3 and 4 belong to the phase-diagram program.
  prog.progname = "VANTOR";
  // Empties the first listing, so that the search below can only match the second one.
  screen.str("");
  io::set_screen(&screen);
  listfiles();
  io::set_screen(nullptr);
  EXPECT_NE(screen.str().find("  03   spt   script\n" + D + "Vantor default script file name root\n"
                              "  04   job   vanjob\n" + D + "Vantor default batch job file\n"),
            std::string::npos);
  files1 = keep1;
  files2 = keep2;
  prog = keepp;
}

}  // namespace
