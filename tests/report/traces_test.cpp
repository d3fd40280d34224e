// Tableau trace lines, compared byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "env/fw.h"
#include "env/streams.h"
#include "report/prtcal.h"
#include "tests/env/stop_capture.h"
#include "tests/minimizer/fixture.h"

namespace {

struct Captured {
  std::string screen;
  std::string results;
};

// Runs f with both outputs redirected and returns what each received. The results file is closed
// before it is read, so that buffered text has reached it, and "replace" makes every call start
// with an empty file.
template <class F>
Captured capture(F f) {
  const std::string path = testing::TempDir() + "pel_traces_results.txt";
  std::ostringstream scr;
  io::set_screen(&scr);
  io::open(RESULTS, path, "replace");
  f();
  io::close(RESULTS);
  // Must come before scr goes out of scope, or the stream layer would keep a dangling pointer.
  io::set_screen(nullptr);
  Captured c{scr.str(), slurp(path)};
  std::remove(path.c_str());
  return c;
}

// n must not be negative: the cast would turn it into a huge length.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(Prtstr, PurePhaseColumnIsOneLineOf133Characters) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int q = fx::phase("Quartz", "q", {1, 1}, 0.0);
  fx::start();
  plre.nn[q] = 2.5;
  const Captured c = capture([&] { prtstr(q, q); });
  // The two components take columns 1 and 2, so the phase is number 3. The fields are 2 + 6 + 2 +
  // 16 + 2 + 12 + 2 + 12 + 2 + 12 = 68 characters, and 65 blanks fill the line to 133. With g = 0
  // the activity is exp(0) = 1.
  const std::string line = std::string(" P") + "     3" + "  " + "Quartz" + blanks(10) + "  " + " 2.50000E+00" + "  " +
                           " 0.00000E+00" + "  " + " 1.00000E+00" + blanks(65);
  ASSERT_EQ(line.size(), 133u);
  EXPECT_EQ(c.screen, line + "\n");
  EXPECT_EQ(c.results, line + "\n");
  EXPECT_EQ(capture([&] { prtstr(q + 1, q); }).screen, "");  // i2 below i1
}

TEST(Prtstr, ActivityIsExpOfMinusGOverRTCappedAt150) {
  struct Case { double g_over_rt; const char* shown; };
  // The cap acts differently on the two sides: above 150 the activity is shown as 0, while below
  // -150 it stays at exp(150).
  const Case cases[] = {{0.0, " 1.00000E+00"},
                        {150.0, " 7.17510E-66"},   // exp(-150) = 7.1751e-66
                        {200.0, " 0.00000E+00"},   // beyond the cap: 0
                        {-200.0, " 1.39371E+65"}};  // exp(150)
  for (const Case& k : cases) {
    SCOPED_TRACE(k.g_over_rt);
    fx::reset(1000.0);
    fx::components({"A"});
    fx::start();
    // Scaling by RT makes the exponent exactly the tabulated ratio, whatever the temperature.
    plre.g[1] = k.g_over_rt * sure.RT;
    const std::string s = capture([] { prtstr(1, 1); }).screen;
    // The activity field starts after 2 + 6 + 2 + 16 + 2 + 12 + 2 + 12 + 2 = 56 characters.
    EXPECT_EQ(s.substr(56, 12), k.shown);
  }
}

// A column of a 7-endmember solution takes two lines; the label follows the
// last one while TEST is 0 or negative. Endmembers 2 and 3 tie for the name.
TEST(Prtstr, SolutionColumnOfSevenEndmembersWithItsLabel) {
  for (double test : {1e-8, 0.0, -1e-8}) {
    SCOPED_TRACE(test);
    fx::reset(1000.0);
    fx::components({"A"});
    // A braced list is evaluated from left to right, so E1 to E7 get the numbers 2 to 8 after the
    // single component, and the inserted column becomes 9.
    const int is = fx::solution("Amph", {fx::phase("E1", "e1", {1}, 0.0), fx::phase("E2", "e2", {1}, 0.0),
                                         fx::phase("E3", "e3", {1}, 0.0), fx::phase("E4", "e4", {1}, 0.0),
                                         fx::phase("E5", "e5", {1}, 0.0), fx::phase("E6", "e6", {1}, 0.0),
                                         fx::phase("E7", "e7", {1}, 0.0)});
    fx::start();
    plch.sugcod[0] = "scan norm minn";
    const int c = fx::insert(is, {0.1, 0.3, 0.3, 0.1, 0.1, 0.05, 0.05});
    ASSERT_EQ(c, 9);
    plre.g[c] = 0.0;
    plre.nn[c] = 0.75;
    plre.TEST = test;
    const std::string label = test <= 0.0 ? blanks(5) + "scan norm minn  " : "";
    // Five fractions fit on the first line, starting at offset 70. The tie at 0.3 goes to the
    // lower endmember, hence "Amph_e2".
    const std::string l1 = std::string(" S") + "     9" + "  " + "Amph_e2" + blanks(9) + "  " + " 7.50000E-01" + "  " +
                           " 0.00000E+00" + "  " + " 1.00000E+00" + "  " + " 1.0000E-01" + " " + " 3.0000E-01" + " " +
                           " 3.0000E-01" + " " + " 1.0000E-01" + " " + " 1.0000E-01" + blanks(4);
    // The remaining two fractions stand under the first two. The label adds 5 + 16 characters to
    // the 133, which gives 154.
    const std::string l2 = blanks(70) + " 5.0000E-02  5.0000E-02" + blanks(40) + label;
    ASSERT_EQ(l1.size(), 133u);
    ASSERT_EQ(l2.size(), test <= 0.0 ? 154u : 133u);
    EXPECT_EQ(capture([&] { prtstr(c, c); }).results, l1 + "\n" + l2 + "\n");
  }
}

TEST(Prtstr, ColumnNames) {
  struct Case { const char* solnam; double x1; const char* shown; };
  const Case cases[] = {{"Spinel", 0.2, "Spinel_hc       "},
                        {"Spinel", 0.5, "Spinel_sp       "},  // a tie: the lower endmember
                        {"Orthopyroxene ss", 0.2, "Orthopyroxene ss"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    fx::reset(1000.0);
    fx::components({"A", "B"});
    const int is = fx::solution(k.solnam, {fx::phase("SP", "sp", {1, 0}, 0.0), fx::phase("HC", "hc", {0, 1}, 0.0)});
    fx::start();
    const int c = fx::insert(is, {k.x1, 1.0 - k.x1});
    EXPECT_EQ(capture([&] { prtstr(c, c); }).screen.substr(10, 16), k.shown);
  }
}

// mue(e) - g for an ideal solution at (0.25, 0.75) with endmember energies 0:
// mue(e) = RT ln x(e), g = RT sum x ln x.
TEST(Prtaaa, ChemicalPotentialsAgainstTheColumnEnergy) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int is = fx::solution("Spinel", {fx::phase("SP", "sp", {1, 0}, 0.0), fx::phase("HC", "hc", {0, 1}, 0.0)});
  fx::start();
  plch.sugcod[0] = "idea";
  const int c = fx::insert(is, {0.25, 0.75});
  // A negative TEST makes the label part of the line, as in prtstr.
  plre.TEST = -1e-8;
  const double RT = sure.RT;
  // g is -0.5623 RT, so the differences are -1.3863 + 0.5623 = -0.8240 RT and -0.2877 + 0.5623 =
  // 0.2747 RT. Weighted by 0.25 and 0.75 they cancel, as they must for a column at its own
  // composition.
  const double g = RT * (0.25 * std::log(0.25) + 0.75 * std::log(0.75));
  // The text and its 31 blanks take the 42 characters that prtstr uses for amount, energy and
  // activity, so each potential stands at the offset of its endmember's fraction.
  const std::string line = std::string(" S") + "     5" + "  " + "Spinel_hc" + blanks(7) + "  " + "mue(i) - G:" + blanks(31) + fw::e(RT * std::log(0.25) - g, 11, 4) +
                           " " + fw::e(RT * std::log(0.75) - g, 11, 4) + blanks(40) + blanks(5) + "idea" + blanks(12);
  ASSERT_EQ(line.size(), 154u);
  EXPECT_EQ(capture([&] { prtaaa(c, c); }).results, line + "\n");

  // A component's column shows a negative number and its name in quotes. It has no endmembers, so
  // blanks replace the potentials, but the label still follows.
  const std::string pure = std::string(" P") + "    -1" + "  " + "\"A\"" + blanks(13) + "  " + "mue(i) - G:" + blanks(94) +
                           blanks(5) + "elem" + blanks(12);
  EXPECT_EQ(capture([] { prtaaa(1, 1); }).results, pure + "\n");
}

}  // namespace
