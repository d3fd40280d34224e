// The experiment selection: answers to selection words and run-folder names,
// worked by hand from the folder-name rules.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <sys/wait.h>

#include "consistency/runfolder.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"

namespace {

// folder holds text only when accepted is true; a refused answer leaves it empty.
struct Folder {
  bool accepted;
  std::string folder;
};

// Takes an answer through the naming steps in order: selection builds the raw name, collaps works
// on it, then premakef adds the leading "_" and the closing "/". A refusal returns before the last
// two, so they never see a name from a refused answer.
Folder judge(const char* answer) {
  Fstr<500> line(answer);
  Fstr<120> dirname;
  if (!selection(line, dirname)) return {false, ""};
  collaps(dirname);
  int limit = 0, length = 0;
  premakef(dirname, limit, length);
  EXPECT_EQ(limit, 30);
  // The length premakef reports must count its own "_" and "/" too, hence the comparison with the
  // finished field.
  EXPECT_EQ(length, labla(dirname));
  return {true, dirname.str()};
}

}  // namespace

// For "sys" each word gives its first three characters, so KFMASH and NCKFMASH make "kfmnck". In
// an "exp" word the characters . / + - each turn into "a", so "Bo-1" becomes "boa1".
TEST(Selection, AnswersGiveFolderNames) {
  struct Case {
    const char* answer;
    bool accepted;
    const char* folder;
    const char* kind;
    // Counts the words kept after the kind, which sits in keyws[0]; words that are ignored do not
    // count.
    int nkeyws;
  };
  const Case cases[] = {
      {"sys  KFMASH  NCKFMASH", true, "_sys_kfmnck/", "sys", 2},
      {"exp  Bo-1", true, "_exp_boa1/", "exp", 1},
      {"exp  R12  R13", true, "_exp_r12/", "exp", 1},  // only the first word
      {"ALL", true, "_all/", "all", 0},
      {"all  words  ignored", true, "_all/", "all", 0},
      {"", true, "_all/", "all", 0},
      {"pha  q  ky", true, "_pha_qky/", "pha", 2},     // short words add their characters only
      {"exp  a.b/c+d-e", true, "_exp_aabacadae/", "exp", 1},
      {"exp  abcdefghijklmnopqrstuvwxyz", true, "_exp_abcdefghijklmnop/", "exp", 1},  // word cut to 16
      {"sys  abc  def  ghi  jkl  mno  pqr  stu  vwx  yz1", true, "_sys_abcdefghijklmnopqrstuvwxy/", "sys", 9},  // cut to 30
      {"sys fmas", false, "", "", 0},                  // one blank: a single word, no kind
      {"sys", false, "", "", 0},                       // a kind without words
      {"pha", false, "", "", 0},
      {"exp", false, "", "", 0},
      {"none  x", false, "", "", 0},
  };
  std::ostringstream screen;
  io::set_screen(&screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const Folder f = judge(c.answer);
    EXPECT_EQ(f.accepted, c.accepted);
    // Refused rows carry only fillers for kind and count, so nothing more is compared.
    if (!c.accepted) continue;
    EXPECT_EQ(f.folder, c.folder);
    // The limit of 30 covers "_" and the name; the "/" comes on top, giving 31.
    EXPECT_LE(f.folder.size(), 31u);
    EXPECT_EQ(conch.keyws[0].str(), c.kind);
    EXPECT_EQ(conin.nkeyws, c.nkeyws);
  }
  io::set_screen(nullptr);
}

TEST(Selection, KeepsWholeLowerCasedWordsAndShowsTheFolder) {
  std::ostringstream screen;
  io::set_screen(&screen);
  EXPECT_EQ(judge("SYS  KFMASH  Ncfmash").folder, "_sys_kfmncf/");
  io::set_screen(nullptr);
  EXPECT_EQ(conch.keyws[1].str(), "kfmash");
  EXPECT_EQ(conch.keyws[2].str(), "ncfmash");
  EXPECT_EQ(screen.str(), " \n proposed folder name: _sys_kfmncf/\n");
}

TEST(Selection, FolderTextWithUnderscoresAndSeparator) {
  // premakef drops one leading "_" and one trailing separator before it adds its own.
  struct Case {
    const char* text;
    const char* folder;
  };
  // In "__abc//" one "_" and one "/" are dropped, the "/" still inside becomes "a", and the new
  // ends give "__abca/".
  const Case cases[] = {
      {"_abc/", "_abc/"},
      {"__abc//", "__abca/"},
      {"  x#y  ", "_x#y/"},
      {"123456789012345678901234567890123", "_12345678901234567890123456789/"},
  };
  std::ostringstream screen;
  io::set_screen(&screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fstr<120> t(c.text);
    int limit = 0, length = 0;
    premakef(t, limit, length);
    EXPECT_EQ(t.str(), c.folder);
    EXPECT_EQ(length, static_cast<int>(std::string(c.folder).size()));
  }
  io::set_screen(nullptr);
}

TEST(SelectionDeathTest, MoreThanTwentyWordsStop) {
  std::string answer = "sys";
  // Two blanks part the words, since a single blank would join them into one. With "sys" as the
  // kind, w21 is one word past the limit.
  for (int i = 1; i <= 21; ++i) answer += "  w" + std::to_string(i);
  Fstr<500> line(answer);
  Fstr<120> dirname;
  // The message is matched against stderr, so the screen is pointed there inside the child
  // process. WIFEXITED makes a crash by signal fail the test.
  EXPECT_EXIT(
      {
        io::set_screen(&std::cerr);
        selection(line, dirname);
      },
      [](int st) { return WIFEXITED(st) && WEXITSTATUS(st) != 0; }, "KEYWMAX = 20");
}
