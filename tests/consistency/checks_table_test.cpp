// The check table: bracket bars, the position of the calculated marker by
// each of its rules, the percentages, the verdict texts and the status. The
// expected lines are laid out by hand from the column rules of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "consistency/checktable.h"

namespace {

/// A value-check table with the observed bracket 90..110 (mid 100) and a
/// calculated range given as centre, smallest and largest.
Tabin table(double c, double smallest, double largest, double appdir = 0.0) {
  Tabin in;
  in.vmin = 90.0;
  in.vmax = 110.0;
  in.c = c;
  in.smallest = smallest;
  in.largest = largest;
  in.appdir = appdir;
  in.texp = 650.0;
  in.pexp = 7000.0;
  in.tsmall = 640.0;
  in.psmall = 6980.0;
  in.tlarge = 660.0;
  in.plarge = 7020.0;
  in.vlabel = "SI";
  return in;
}

/// The verdict text of a built table: what follows the largest value.
std::string verdict(const Tabres& t) { return t.largest.substr(63); }

}  // namespace

TEST(CheckTable, ObservedBar) {
  EXPECT_EQ(obsbar(0.0), "|                 x--|--x" + std::string(55, ' '));
  EXPECT_EQ(obsbar(-1.0), "|                 x--|--x---------" + std::string(46, ' '));
  EXPECT_EQ(obsbar(2.0), "|        ---------x--|--x" + std::string(55, ' '));
  EXPECT_EQ(kindword(0.0), "bracket");
  EXPECT_EQ(kindword(-0.5), "lower limit");
  EXPECT_EQ(kindword(3.0), "upper limit");
}

// Each rule of the marker position, in the order they override each other.
TEST(CheckTable, CalculatedMarkerPosition) {
  struct Case {
    const char* rule;
    double c, smallest, largest;
    int p;
  };
  const Case cases[] = {
      {"above, no overlap", 130, 120, 140, 28},
      {"below, no overlap", 70, 60, 80, 10},
      {"inside, no overlap of the corners", 95, 120, 140, 17},
      {"above, overlapping", 115, 105, 125, 24},
      {"below, overlapping", 85, 80, 95, 14},
      {"at vmin counts as inside", 90, 80, 95, 17},
      {"inside, left of mid", 99, 95, 105, 17},
      {"at mid", 100, 95, 105, 19},
      {"inside, right of mid", 101, 95, 105, 21},
      {"at vmax", 110, 105, 115, 21},
      {"deviation below 0.001 percent", 100.0000009, 95, 105, 19},
      {"deviation of 0.0011 percent", 100.0011, 95, 105, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const int p = calbarpos(table(c.c, c.smallest, c.largest));
    EXPECT_EQ(p, c.p);
    const std::string bar = calbar(p);
    EXPECT_EQ(bar.size(), 80u);
    EXPECT_EQ(bar[0], '|');
    EXPECT_EQ(bar.substr(static_cast<size_t>(p - 1), 7), "x--0--x");
  }
}

TEST(CheckTable, RowsOfABracketMet) {
  const Tabres t = chktable(table(99.0, 95.0, 105.0));
  EXPECT_EQ(t.header, "         T[C]    P[Bar]       SI          min         max          +/-");
  EXPECT_EQ(t.observed,
            "       650.00    7000.0    100.00000    90.00000   110.00000      10.00 %"
            "|                 x--|--x");
  EXPECT_EQ(t.calculated, std::string(24, ' ') + "    99.00000" + std::string(28, ' ') +
                              "   5.00 %|               x--0--x");
  EXPECT_EQ(t.smallest, "       640.00    6980.0" + std::string(13, ' ') + "    95.00000");
  EXPECT_EQ(t.largest, "       660.00    7020.0" + std::string(25, ' ') + "   105.00000    ( -1.00 % )");
  EXPECT_EQ(t.status, 0);
}

// The verdict words stand at the check's own columns and end in column 66;
// a limit that is met sets status 0.
TEST(CheckTable, VerdictTextsAndStatus) {
  struct Case {
    const char* name;
    double c, smallest, largest, appdir;
    Tabkind kind;
    std::string verdict;
    int status;
  };
  const Case cases[] = {
      {"bracket, too large", 130, 120, 140, 0, TAB_VALPT,
       " ( 30.00 % )" + std::string(31, '+') + " (VALPT)value too large", 1},
      {"bracket, too small", 70, 60, 80, 0, TAB_VALPT,
       " ( -30.00 % )" + std::string(30, '+') + " (VALPT)value too small", 1},
      {"upper limit below", 70, 60, 80, 1, TAB_VALPT, " ( -30.00 % ) upper limit OK", 0},
      {"upper limit above", 130, 120, 140, 1, TAB_VALPT,
       " ( 30.00 % )" + std::string(31, '+') + " (VALPT)value too large", 1},
      {"lower limit above", 130, 120, 140, -1, TAB_VALPT, " ( 30.00 % ) lower limit OK", 0},
      {"lower limit below", 70, 60, 80, -1, TAB_VALPT,
       " ( -30.00 % )" + std::string(30, '+') + " (VALPT)value too small", 1},
      {"reaction check", 130, 120, 140, 0, TAB_REA, " ( 30.00 % )" + std::string(33, '+') + " (REA)value too large", 1},
      {"exchange check", 70, 60, 80, 0, TAB_KD, " ( -30.00 % )" + std::string(40, '+') + " KD too small", 1},
      {"overlap, no words", 115, 105, 125, 0, TAB_VALPT, " ( 15.00 % )", 0},
      // The reaction check fills whenever the ranges miss, and a centre at
      // vmin is too small there; the value check has neither.
      {"reaction, centre inside, corners miss", 95, 120, 140, 0, TAB_REA, " ( -5.00 % )" + std::string(33, '+'), 1},
      {"reaction, centre at vmin, corners miss", 90, 60, 80, 0, TAB_REA,
       " ( -10.00 % )" + std::string(32, '+') + " (REA)value too small", 1},
      {"value, centre at vmin, corners miss", 90, 60, 80, 0, TAB_VALPT, " ( -10.00 % )", 1},
      {"deviation rounded", 87.6544, 60, 80, 0, TAB_VALPT,
       " ( -12.35 % )" + std::string(30, '+') + " (VALPT)value too small", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tabin in = table(c.c, c.smallest, c.largest, c.appdir);
    in.kind = c.kind;
    const Tabres t = chktable(in);
    EXPECT_EQ(verdict(t), c.verdict);
    EXPECT_EQ(t.status, c.status);
    if (c.verdict.find("too") != std::string::npos) {
      EXPECT_EQ(c.verdict.size(), 66u);
    }
  }
}

TEST(CheckTable, LimitBarsAndExponentForm) {
  Tabin in = table(1.5e-3, 1.0e-3, 2.0e-3, -1.0);
  in.vmin = 1.0e-3;
  in.vmax = 3.0e-3;
  in.expo = true;
  in.tlabel = "T[K]";
  in.vlabel = "KD";
  const Tabres t = chktable(in);
  EXPECT_EQ(t.header.substr(9, 4), "T[K]");
  EXPECT_EQ(t.observed.substr(24, 36), "  2.0000E-03  1.0000E-03  3.0000E-03");
  EXPECT_EQ(t.observed.substr(64), "  50.00 %|                 x--|--x---------");
  EXPECT_EQ(t.calculated.substr(24, 12), "  1.5000E-03");
  EXPECT_EQ(t.calculated.substr(64), "  33.33 %|               x--0--x");
}

// A bracket centred on zero has no percentages: their fields are asterisks,
// and only a centre of exactly zero stands on the mid mark.
TEST(CheckTable, BracketCentredOnZero) {
  Tabin in = table(0.0, -1.0, 1.0);
  in.vmin = -2.0;
  in.vmax = 2.0;
  Tabres t = chktable(in);
  EXPECT_EQ(calbarpos(in), 19);
  EXPECT_EQ(t.observed.substr(64, 9), "******* %");
  EXPECT_EQ(t.calculated.substr(64, 9), "******* %");
  EXPECT_EQ(verdict(t), " ( ******* % )");
  in.c = 0.5;
  EXPECT_EQ(calbarpos(in), 21);
}

// A centre that is not a number never passes, whatever the corners.
TEST(CheckTable, NaNCentreFails) {
  const Tabres t = chktable(table(std::nan(""), 95.0, 105.0));
  EXPECT_EQ(t.status, 1);
}
