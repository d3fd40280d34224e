/*
 * Tests the helpers for blank-padded text, the column output and the fatal stops. Positions count
 * from 1, and 0 means that a text holds nothing but blanks. Calls that change a text in place work
 * on an Fstr, whose declared length cuts or pads the result, while printed output is caught by a
 * Screen and compared byte for byte. Calls that end the run are made through expect_stop, which
 * hands back what reached the screen and the results file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "env/streams.h"
#include "env/text.h"
#include "stop_capture.h"
#include "tests/common/screen.h"

namespace {

// Only the blank itself is skipped: a tab or a null character counts as text, so "A\t" ends at 2.
// The explicit length 2 keeps the null character in its case.
TEST(Text, SignificantAndFirstPositions) {
  struct Case {
    std::string text;
    int last, first;
  };
  const Case cases[] = {
      {"", 0, 0},           {"     ", 0, 0},        {"AB        ", 2, 1},
      {"   X", 4, 4},       {"A\t", 2, 1},          {std::string("\0 ", 2), 1, 1},
      {" a b  ", 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    EXPECT_EQ(labla(c.text), c.last);
    EXPECT_EQ(lastchar(c.text), c.last);
    EXPECT_EQ(fibla(c.text), c.first);
  }
}

// A word ends at two blanks in a row or at the end of the text, so a single blank stays inside it,
// as in "alpha quartz". The rest keeps the blanks in front of it.
TEST(Text, TaxiSplitsOffTheFirstWord) {
  struct Case {
    std::string rec, word, rest;
  };
  const Case cases[] = {
      {"  Quartz  1.5  2", "Quartz", "  1.5  2"},
      {"  alpha quartz  1.5", "alpha quartz", "  1.5"},
      {"A B  C", "A B", "  C"},
      {"ABC", "ABC", ""},
      {"A\t\tB", "A\t\tB", ""},  // tabs are not blanks
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rec);
    // The old content of word must be gone even when rec is empty and there is no word to put
    // there.
    Fstr<40> rec(c.rec), word("junk");
    taxi(rec, word);
    EXPECT_EQ(word.trim(), c.word);
    EXPECT_EQ(rec.trim(), c.rest);
  }
  // The word is cut to its declared length.
  Fstr<40> rec("Clinopyroxene  x");
  Fstr<5> word;
  taxi(rec, word);
  EXPECT_EQ(word.view(), "Clino");
  // All of the long word leaves rec, including the letters that did not fit into word.
  EXPECT_EQ(rec.trim(), "  x");
}

TEST(Text, TaxiLooksOnly250CharactersFromTheWordsStart) {
  // A word of 250 characters fills the window: it is the word, rec goes blank
  // (the characters after the window are lost).
  Fstr<300> rec(std::string(3, ' ') + std::string(250, 'w') + "  z");
  Fstr<300> word;
  taxi(rec, word);
  EXPECT_EQ(labla(word), 250);
  EXPECT_TRUE(rec.isblank());
  // A rec longer than 250 keeps only the window after the word.
  Fstr<400> rec2("a  " + std::string(300, 'b'));
  Fstr<10> w2;
  taxi(rec2, w2);
  EXPECT_EQ(w2.trim(), "a");
  // The window of 250 starts at the "a" and holds 1 letter, 2 blanks and 247 of the b's; without
  // the word, 2 + 247 = 249 remain.
  EXPECT_EQ(labla(rec2), 249);
  EXPECT_EQ(rec2.sub(1, 2), "  ");
}

// On the same text taxi would return "A B", since it needs two blanks to end a word.
TEST(Text, Taxi1EndsAWordAtOneBlank) {
  Fstr<20> rec("  A B  C"), word;
  taxi1(rec, word);
  EXPECT_EQ(word.trim(), "A");
  EXPECT_EQ(rec.trim(), " B  C");
}

TEST(Text, VerglIgnoresCaseAndTrailingBlanksOnly) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"quartz", "QUARTZ   ", true}, {" quartz", "quartz", false}, {"Mg-Fe", "mg-fe", true},
      {"a", "b", false},             {"", "   ", true},           {"qz1", "QZ2", false},
      // Only the first 250 characters count.
      {std::string(250, 'x') + "A", std::string(250, 'X') + "B", true},
      {std::string(249, 'x') + "A", std::string(249, 'X') + "B", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + "|" + c.b);
    EXPECT_EQ(vergl(c.a, c.b), c.equal);
  }
}

TEST(Text, CaseConversion) {
  Fstr<20> a("ALL 12,x!");
  // Despite the similar names the two go opposite ways: uplow2 makes small letters, lowup
  // capitals. Digits and punctuation stay.
  uplow2(a);
  EXPECT_EQ(a.trim(), "all 12,x!");
  lowup(a);
  EXPECT_EQ(a.trim(), "ALL 12,X!");
  // Written back through 250 characters: beyond them the text is blank.
  Fstr<300> b(std::string(260, 'q'));
  lowup(b);
  EXPECT_EQ(b.trim(), std::string(250, 'Q'));
}

TEST(Text, CollapsRemovesBlanks) {
  Fstr<10> a(" 1 2  3 ");
  EXPECT_EQ(collaps(a), 3);
  EXPECT_EQ(a.view(), "123       ");
  Fstr<300> b(std::string(250, 'z'));
  // At most 200 characters survive, even where the text has room for more, and the returned count
  // is that of the shortened text.
  EXPECT_EQ(collaps(b), 200);
  EXPECT_EQ(labla(b), 200);
}

// A blank or empty text still prints one blank, so its line is never quite empty.
TEST(Text, PustWritesToTheLastNonBlank) {
  Screen s;
  pust(SCREEN, "abc   ");
  pust(SCREEN, "      ");
  pust(SCREEN, "");
  EXPECT_EQ(s.str(), "abc\n \n \n");
}

// Output covers the text and one blank after it, in lines of c2 - c1 + 1 characters indented by c1
// - 1. Ten letters in columns 1 to 5 are thus 11 characters, 5 + 5 + 1, and end with a line
// holding one blank; eight letters give 5 + 4, so the blank follows "fgh".
TEST(Text, PustcolFillsColumns) {
  struct Case {
    const char* text;
    int c1, c2;
    const char* out;
  };
  const Case cases[] = {
      {"abcdefghij", 1, 5, "abcde\nfghij\n \n"},
      {"abcdefghij", 3, 7, "  abcde\n  fghij\n   \n"},
      {"abcdefgh", 1, 5, "abcde\nfgh \n"},
      {"", 1, 5, " \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Screen s;
    pustcol(SCREEN, Fstr<20>(c.text), c.c1, c.c2);
    EXPECT_EQ(s.str(), c.out);
  }
  // A text filled to its declared length: position L+1 is a blank.
  Screen s;
  pustcol(SCREEN, Fstr<4>("abcd"), 1, 4);
  EXPECT_EQ(s.str(), "abcd\n \n");
}

// Columns 5 to 4 would have a width of 4 - 5 + 1 = 0 and could take no text.
TEST(Text, PustcolWithColumnsInTheWrongOrderStops) {
  const Stopped s = expect_stop([] { pustcol(SCREEN, "abc", 5, 4); });
  EXPECT_NE(s.screen.find("pustcol: columns 5 to 4"), std::string::npos);
}

TEST(Text, TrenneWrapsAt132) {
  Screen s;
  trenne(140);
  // 140 dashes are split into 132 + 8, after an empty line.
  EXPECT_EQ(s.str(), "\n" + std::string(132, '-') + "\n" + std::string(8, '-') + "\n");
}

TEST(Fatal, BannersAndMessageByteForByteWithFailureStatus) {
  // Without a stream argument the message goes to both the screen and the results file, but the
  // banner only to the screen.
  const Stopped f = expect_stop([] { fatal(Banner::Fatal, {" first line", "", " third"}); });
  EXPECT_EQ(f.screen, FATAL_BANNER + " first line\n\n third\n");
  EXPECT_EQ(f.results, " first line\n\n third\n");

  const Stopped d = expect_stop([] { fatal(Banner::Database, {" bad record"}, SCREEN); });
  const std::string database =
      "\n\n"
      " #####     ##     #####    ##    #####     ##     ####   ######\n"
      " #    #   #  #      #     #  #   #    #   #  #   #       #\n"
      " #    #  #    #     #    #    #  #####   #    #   ####   #####\n"
      " #    #  ######     #    ######  #    #  ######       #  #\n"
      " #    #  #    #     #    #    #  #    #  #    #  #    #  #\n"
      " #####   #    #     #    #    #  #####   #    #   ####   ######\n"
      "\n"
      " ######  #####   #####    ####   #####\n"
      " #       #    #  #    #  #    #  #    #\n"
      " #####   #    #  #    #  #    #  #    #\n"
      " #       #####   #####   #    #  #####\n"
      " #       #   #   #   #   #    #  #   #\n"
      " ######  #    #  #    #   ####   #    #\n";
  EXPECT_EQ(d.screen, database + " bad record\n");
  EXPECT_EQ(d.results, "");  // screen only

  // stopprog prints nothing itself, yet ends with the same failure status, which expect_stop
  // checks.
  const Stopped p = expect_stop([] {
    io::write(RESULTS, "written before the stop");
    stopprog();
  });
  EXPECT_EQ(p.screen, "");
  EXPECT_EQ(p.results, "written before the stop\n");  // closed, nothing lost
}

}  // namespace
