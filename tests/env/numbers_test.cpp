/*
 * Checks the conversions between text and numbers in both directions. Geli takes the number at the
 * front of a line and leaves the rest in that same line, so repeated calls walk along it; text it
 * cannot convert stops the program, which expect_stop captures together with the screen and
 * results output. The other direction covers makezahl and numtex, which write a number as short
 * text and report its length, and zahl, which finds the significant part of a text. Most tests are
 * tables of cases run in a loop, with SCOPED_TRACE naming the case that fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "env/numbers.h"
#include "env/text.h"
#include "stop_capture.h"

namespace {

struct GeliCase {
  const char* line;
  std::vector<double> values;  // read in turn
  const char* rest;            // the line afterwards, trailing blanks cut
};

TEST(Geli, ReadsNumbersInTurnAndKeepsTheRest) {
  // A row may ask for more values than the line holds: the fourth read of "  12.5  -3  4/3" finds
  // only blanks and gives 0. An exponent may also stand without its letter, so 1.5+3 is 1500 and
  // 2.5-1 is 0.25.
  const GeliCase cases[] = {
      {"  12.5  -3  4/3", {12.5, -3.0, 4.0 / 3.0, 0.0}, ""},
      {"1.5E3 1.5d3 15.D2 +7 5", {1500, 1500, 1500, 7, 5}, ""},
      {"1.5+3 2.5-1 -2.5e-2 .5 1. 3D+0", {1500, 0.25, -0.025, 0.5, 1.0, 3.0}, ""},
      {"/4  x", {0.0}, "  x"},   // empty numerator reads 0
      {"-1/2 7", {-0.5}, " 7"},  // the ending blank stays at the front
      {"3  x", {3.0}, "  x"},
      // Tokens longer than 16 characters are read whole.
      {"-1.2345678901234E-10", {-1.2345678901234E-10}, ""},
      {"0.12345678901234567", {0.12345678901234567}, ""},
      {"123456789012345678901", {123456789012345678901.0}, ""},
  };
  for (const GeliCase& c : cases) {
    SCOPED_TRACE(c.line);
    Fstr<60> line(c.line);
    for (double want : c.values) {
      // Starts from a value no case expects, so a call that leaves x untouched fails.
      double x = -99.0;
      geli(line, x);
      EXPECT_DOUBLE_EQ(x, want);
    }
    EXPECT_EQ(line.trim(), c.rest);
  }
}

TEST(Geli, AllBlankLineGivesZeroAndStaysUnchanged) {
  Fstr<10> line;
  double x = 5.0;
  geli(line, x);
  EXPECT_EQ(x, 0.0);
  EXPECT_TRUE(line.isblank());
}

TEST(Geli, RestOfLineIsTheWindowFromTheEndingBlank) {
  // Only 250 characters counted from the token's first character survive.
  std::string s(10, ' ');
  s += "42";
  s += std::string(300, 'y');
  s[12] = ' ';
  Fstr<400> line(s);
  double x = 0.0;
  geli(line, x);
  EXPECT_EQ(x, 42.0);
  // The window starts at the 4 of "42" and holds 2 digits, 1 blank and 247 letters. Without the
  // digits 1 + 247 = 248 characters remain.
  EXPECT_EQ(labla(line), 248);
  EXPECT_EQ(line.at(1), ' ');
  EXPECT_EQ(line.at(2), 'y');

  // A next word read by taxi sees the rest of the line.
  Fstr<30> w("3  x"), word;
  geli(w, x);
  taxi(w, word);
  EXPECT_EQ(word.trim(), "x");
}

TEST(Geli, UnreadableTokenStopsWithTheReadingMessage) {
  const Stopped s = expect_stop([] {
    Fstr<40> line("  1.2.3  tail");
    double x = 0;
    geli(line, x);
  });
  // The remaining record starts at the token, without the leading blanks of the line. The token
  // itself is padded to 16 characters. The screen gets the fatal banner first, the results file
  // only the message.
  const std::string msg =
      "\n\n Troubles with format-free reading\n\n Remaining record: 1.2.3  tail\n"
      " The following string cannot be converted to a real number: 1.2.3           \n"
      " PRTCOD = -2 may be useful to trace error\n";
  EXPECT_EQ(s.screen, FATAL_BANNER + msg);
  EXPECT_EQ(s.results, msg);
}

TEST(Geli, InvalidTokensStop) {
  struct Case {
    const char* line;
    const char* field;  // the text named as not convertible
  };
  // A bad part of a fraction is named alone, but a bad quotient is named whole. The split is at
  // the first slash, so 1/2/3 has the denominator "2/3". 1/1e-320 would be 1e320, beyond the
  // largest double of about 1.8e308. A tab does not end a token.
  const Case cases[] = {
      {"abc", "abc"},     {"1,5", "1,5"},   {"1e", "1e"},       {"+", "+"},
      {"1.5E3\t2", "1.5E3\t2"},             {"inf", "inf"},     {"1E999", "1E999"},
      {"x/2", "x"},       {"2/y", "y"},     {"1/2/3", "2/3"},
      // A zero denominator is an input error, not an infinite value.
      {"2/0", "2/0"},     {"4/", "4/"},     {"0/0.0", "0/0.0"},
      // A quotient beyond the range of a double, as a number beyond it.
      {"1/1e-320", "1/1e-320"},             {"-1e300/1e-300", "-1e300/1e-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Stopped s = expect_stop([&] {
      Fstr<40> line(c.line);
      double x = 0;
      geli(line, x);
    });
    std::string field(c.field);
    // The message pads the token to 16 characters, "abc" getting 13 blanks. The maximum keeps a
    // longer token from being cut here.
    field.resize(std::max<size_t>(field.size(), 16), ' ');
    EXPECT_NE(s.results.find(" to a real number: " + field + "\n"), std::string::npos) << s.results;
  }
}

TEST(Geli, TokenFillingTheWholeWindowStopsNamingTheLimit) {
  const Stopped s = expect_stop([] {
    // 260 digits leave no blank within the 250 characters of the window, so the end of the number
    // is not seen.
    Fstr<300> line(std::string(260, '1'));
    double x = 0;
    geli(line, x);
  });
  EXPECT_NE(s.results.find("GELI_WINDOW"), std::string::npos);
}

struct ZahlCase {
  double x;
  int n;
  const char* want;
};

TEST(Makezahl, ShorterOfExponentAndFixedForm) {
  // With n = 1, 1.0e-4 takes 6 characters either way ("1.E-04", "0.0001"), but 1.0e-5 takes 7
  // fixed and 6 with exponent. Rounding to n digits does not touch the integer part: 123456 stays
  // whole with n = 2.
  const ZahlCase cases[] = {
      {987.66, 4, "987.7"},       {12.7, 2, "13"},          {0.5, 4, "0.5"},
      {1.0e-10, 4, "1.000E-10"},  {0.0, 4, "0"},            {1.0, 4, "1"},
      {-0.05, 3, "-0.05"},        {1.5e8, 3, "1.50E+08"},   {123456.0, 2, "123456"},
      {1.0e-4, 1, "0.0001"},      // tie of the two lengths: fixed form
      {1.0e-5, 1, "1.E-05"},      {-2.5, 8, "-2.5"},        {1.0e300, 4, "1.000+300"},
      {1234.5678, 8, "1234.5678"},
      {HUGE_VAL, 4, "**********"},  // exponent form of n+6 asterisks
  };
  for (const ZahlCase& c : cases) {
    SCOPED_TRACE(c.want);
    Fstr<80> t;
    int len = -1;
    makezahl(c.x, c.n, t, len);
    EXPECT_EQ(t.trim(), c.want);
    EXPECT_EQ(len, static_cast<int>(std::string(c.want).size()));
  }
  // A target that is too small cuts the text "1.000E-10", and the length reported is the 5
  // characters stored, not the full 9.
  Fstr<5> small;
  int len = 0;
  makezahl(1.0e-10, 4, small, len);
  EXPECT_EQ(small.view(), "1.000");
  EXPECT_EQ(len, 5);
}

TEST(Zahl, FirstCharacterAndLastSignificantDigit) {
  struct Case {
    const char* text;
    int first, last;
  };
  // Positions count from 1. In the first text the 2 is at 9 and the 5 at 11; with 3.0000000000 the
  // point goes along with the zeros, so the last is 9. A text of zeros alone gives a last before
  // the first, an empty range.
  const Case cases[] = {
      {"        2.5000000000", 9, 11},
      {"        3.0000000000", 9, 9},
      {"       -1.5000000000", 8, 11},
      {"00000000000000000000", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int first = -1, last = -1;
    zahl(c.text, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(Numtex, TenDecimalsTrimmed) {
  struct Case {
    double x;
    const char* want;
  };
  const Case cases[] = {{2.5, "2.5"}, {-1234.0, "-1234"}, {0.0, "0"}, {1.0 / 3.0, "0.3333333333"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Fstr<40> t;
    int len = 0;
    numtex(c.x, t, len);
    EXPECT_EQ(t.trim(), c.want);
    EXPECT_EQ(len, labla(t));
  }
}

}  // namespace
