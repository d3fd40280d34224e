// Parts of the equilibrium report on states built by hand: the amount field
// and activity mark of the stable-phase table, the component potentials
// (`compos`), the buffering test (`minirea`), the candidate list
// (`finclean`) and the twin merge of the normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "env/streams.h"
#include "report/eqreport.h"
#include "report/prtcal.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "tests/common/screen.h"
#include "tests/minimizer/fixture.h"

namespace {

TEST(ReportFields, AmountTakesTheExponentFormOnlyWhenElevenSixCannotHoldIt) {
  struct Case {
    double nn;
    const char* text;
  };
  const Case cases[] = {{9999.999999, "9999.999999"},     {10000.0, " 1.000000E+04"}, {100000.0, " 1.000000E+05"},
                        {100001.0, " 1.000010E+05"},      {-999.999999, "-999.999999"}, {-1000.0, "-1.000000E+03"},
                        {0.25, "   0.250000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nn);
    EXPECT_EQ(amountfield(c.nn), c.text);
  }
}

TEST(ReportFields, ActivityMarkFailsUnlessTheDifferenceIsWithinTolerance) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double a, ax;
    int zend;
    const char* mark;
  };
  const Case cases[] = {
      {"equal", 0.3, 0.3, 0, "  "},
      {"difference exactly 1e-4", 1e-4, 0.0, 0, "  "},
      {"just above 1e-4", std::nextafter(1e-4, 1.0), 0.0, 0, "**"},
      {"held at zero, passing", 0.2, 0.2, 3, "00"},
      {"held at zero, failing", 0.2, 0.3, 3, "**"},
      {"both activities overflow", inf, inf, 0, "**"},
      {"a NaN potential", nan, 0.5, 0, "**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(actmark(c.a, c.ax, c.zend), c.mark);
  }
}

// --- compos ---------------------------------------------------------------------

struct Comp {
  const char* name;  // without the quotes
  double oxnum, bulk;
};
struct Col {
  int nummer;
  double nn, g;
};

// Components as phases 1..nc, `extra` pure phases behind them, and the
// tableau columns in the order given (the first nc are the assemblage).
void compos_state(const std::vector<Comp>& comps, int extra, const std::vector<Col>& cols) {
  fx::reset(1000.0);
  int k = 0;
  for (const Comp& c : comps) {
    ++k;
    plch.name[k] = "\"" + std::string(c.name) + "\"";
    inre.oxnum[k] = c.oxnum;
    inre.bulk[k] = c.bulk;
  }
  plin.nc = k;
  plin.npha = k + extra;
  for (int p = k + 1; p <= plin.npha; ++p) plch.name[p] = "PHASE" + std::to_string(p);
  int j = 0;
  for (const Col& c : cols) {
    ++j;
    plin.nummer[j] = c.nummer;
    plin.emcode[j] = c.nummer == 0 ? 1 : 0;
    plre.nn[j] = c.nn;
    plre.g[j] = c.g;
  }
  plin.NMAX = j;
  plin.nstable = 1;
}

TEST(Compos, CountsAndBufferingNote) {
  struct Case {
    const char* what;
    std::vector<Comp> comps;
    std::vector<Col> cols;
    const char* phases;
    const char* elements;
    const char* solutions;
    const char* note;
  };
  const std::vector<Comp> siEO = {{"SI", 2, 1}, {"E", 0, 0}, {"O", 0, 2}};
  const Case cases[] = {
      {"a zero pure phase and a zero E column", siEO, {{4, 1.0, 0}, {2, 0.0, 0}, {5, 0.0, 0}}, "  1", "  0", "  0",
       " oxydes probably buffered"},
      {"a zero pure phase and a zero component", siEO, {{4, 1.0, 0}, {3, 0.0, 0}, {5, 0.0, 0}}, "  1", "  1", "  0",
       " oxydes probably not buffered"},
      {"zero solution columns never count", siEO, {{4, 1.0, 0}, {0, 0.0, 0}, {0, 1e-11, 0}}, "  0", "  0", "  2",
       " oxydes probably buffered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    compos_state(c.comps, 2, c.cols);
    Screen s;
    compos();
    EXPECT_TRUE(s.has(" number of elements (without E) =   2")) << s.str();
    EXPECT_TRUE(s.has(std::string(" number of phases with n ~ 0    = ") + c.phases)) << s.str();
    EXPECT_TRUE(s.has(std::string(" mumber of elememts with n ~ 0  = ") + c.elements)) << s.str();
    EXPECT_TRUE(s.has(std::string(" mumber of solutions with n ~ 0 = ") + c.solutions)) << s.str();
    EXPECT_TRUE(s.has(c.note)) << s.str();
  }
}

// Potentials -(B g(M) + C g(O)) from the tableau energies of the component
// columns; g(O) = 1.5 throughout, the cation energies as given.
TEST(Compos, OxideNamesAndPotentials) {
  struct Case {
    const char* what;
    std::vector<Comp> comps;
    std::vector<Col> cols;  // the last column is the oxygen's
    std::vector<std::string> lines;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"a bulk of oxides leaves no oxygen", {{"SI", 2, 1}, {"O", 0, 2}}, {{1, 0, 5.0}, {2, 0, 1.5}},
       {" \"sio2\"     -8.00000E+00"}, {" \"o2\""}},
      {"one more mole of O is listed as o2", {{"SI", 2, 1}, {"O", 0, 3}}, {{1, 0, 5.0}, {2, 0, 1.5}},
       {" \"sio2\"     -8.00000E+00", " \"o2\"       -3.00000E+00"}, {}},
      {"oxygen numbers 1.5 and 2.5 give two cations",
       {{"AL", 1.5, 2}, {"P", 2.5, 2}, {"O", 0, 8}},
       {{1, 0, 4.0}, {2, 0, 2.0}, {3, 0, 1.5}},
       {" \"al2o3\"    -1.25000E+01", " \"p2o5\"     -1.15000E+01"}, {" \"o2\""}},
      {"oxygen number 1 and 0.5", {{"MG", 1, 1}, {"NA", 0.5, 2}, {"O", 0, 2}}, {{1, 0, 3.0}, {2, 0, 1.0}, {3, 0, 1.5}},
       {" \"mgo\"      -4.50000E+00", " \"na2o\"     -3.50000E+00"}, {" \"o2\""}},
      {"a zero bulk is not listed", {{"SI", 2, 1}, {"FE", 1, 0}, {"O", 0, 2}}, {{1, 0, 5.0}, {2, 0, 7.0}, {3, 0, 1.5}},
       {" \"sio2\"     -8.00000E+00"}, {" \"feo\""}},
      {"a potential within 1e-10 of 0 is not printed", {{"SI", 2, 1}, {"O", 0, 2}}, {{1, 0, -3.0}, {2, 0, 1.5}},
       {}, {" \"sio2\""}},
      {"a long oxide name is cut to 8 characters", {{"ABCDEFGH", 1, 1}, {"O", 0, 1}}, {{1, 0, 1.0}, {2, 0, 1.5}},
       {" \"abcdefg   -2.50000E+00"}, {}},
      {"a negative oxygen number names O without a count", {{"F", -0.5, 1}, {"O", 0, 0.25}},
       {{1, 0, 1.0}, {2, 0, 1.5}}, {" \"fo\"       -2.50000E-01", " \"o2\"       -3.00000E+00"}, {}},
      // 1.9 - 0.7*2 - 0.3*3/2 - 0.1*1/2 leaves 4e-17 in double arithmetic.
      {"a decimal bulk leaves no oxygen", {{"SI", 2, 0.7}, {"AL", 1.5, 0.3}, {"NA", 0.5, 0.1}, {"O", 0, 1.9}},
       {{1, 0, 5.0}, {2, 0, 4.0}, {3, 0, 2.0}, {4, 0, 1.5}}, {" \"sio2\"     -8.00000E+00"}, {" \"o2\""}},
      {"oxygen number 20, the largest the reader takes", {{"OS", 20, 1}, {"O", 0, 20}}, {{1, 0, 1.0}, {2, 0, 1.5}},
       {" \"oso20\"    -3.10000E+01"}, {" \"o2\""}},
      // Converted as it was, a count of 1e99 overflowed the integer; it is
      // now cut at 1e6 (and so is the name, at 8 characters).
      {"an oxygen number beyond the reader's range keeps a defined name", {{"X", 1e99, 1}, {"O", 0, 1}},
       {{1, 0, 1.0}, {2, 0, 1.5}}, {" \"xo10000   -1.50000E+99"}, {}},
      {"without oxygen every component is itself", {{"SI", 2, 1}, {"AL", 1.5, 1}}, {{1, 0, 5.0}, {2, 0, 4.0}},
       {" \"si\"       -5.00000E+00", " \"al\"       -4.00000E+00"}, {" \"o2\"", " \"sio2\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    compos_state(c.comps, 0, c.cols);
    Screen s;
    compos();
    for (const std::string& l : c.lines) EXPECT_TRUE(s.has(l)) << l << "\n" << s.str();
    for (const std::string& l : c.absent) EXPECT_EQ(s.str().find(l), std::string::npos) << l << "\n" << s.str();
  }
}

TEST(Compos, TableVariablesTakeTheWholeName) {
  compos_state({{"ABCDEFGH", 1, 1}, {"O", 0, 1}}, 0, {{1, 0, 1.0}, {2, 0, 1.5}});
  pllo.tabout = true;
  plin.nrow = 1;
  Screen s;
  compos();
  ASSERT_EQ(plin.nvar, 1);
  EXPECT_EQ(plch.vartbl[1].str(), "M(\"abcdefgho\")");
  EXPECT_EQ(plre.outtbl[1][1], -2.5);
}

// --- minirea ------------------------------------------------------------------

// nc components C1..; stable pure phases of the given compositions; the
// phase under test as column `nc + 1` with composition `x`.
std::string buffering(int nc, const std::vector<std::vector<double>>& stable, const std::vector<double>& x) {
  fx::reset(1000.0);
  fx::components(nc);
  int i = 0;
  for (const auto& comp : stable) {
    const int p = ++plin.npha;
    plch.name[p] = "P" + std::to_string(p);
    for (int k = 1; k <= nc; ++k) plre.xx[p][k] = comp[static_cast<size_t>(k - 1)];
    ++i;
    plin.nummer[i] = p;
    plin.emcode[i] = 0;
  }
  plin.nstable = i;
  const int t = nc + 1;
  for (int k = 1; k <= nc; ++k) plre.x[k][t] = x[static_cast<size_t>(k - 1)];
  Screen s;
  minirea(t);
  return s.str();
}

TEST(Minirea, BufferedWhenTheCompositionIsACombinationOfTheStablePhases) {
  const std::string ok = std::string(90, ' ') + "check: OK\n";
  const std::string not_ok = std::string(90, ' ') + "check: may not be buffered\n";
  struct Case {
    const char* what;
    int nc;
    std::vector<std::vector<double>> stable;
    std::vector<double> x;
    const std::string& verdict;
  };
  const Case cases[] = {
      {"equal to a stable phase", 3, {{1, 2, 5}, {1, 0, 2}}, {1, 2, 5}, ok},
      {"a sum of stable phases", 3, {{1, 2, 5}, {1, 0, 2}}, {2, 2, 7}, ok},
      {"a difference of stable phases", 3, {{1, 2, 5}, {1, 0, 2}}, {0, 2, 3}, ok},
      {"a component no stable phase holds", 3, {{1, 0, 2}, {2, 0, 3}}, {0, 1, 0}, not_ok},
      {"no stable phase, zero composition", 2, {}, {0, 0}, ok},
      {"no stable phase, a composition", 2, {}, {1, 0}, not_ok},
      {"a remainder of 1e-11 counts as zero", 3, {{1, 2, 5}, {1, 0, 2}}, {1, 2, 5 + 1e-11}, ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(buffering(c.nc, c.stable, c.x), c.verdict);
  }
}

// Three stable solutions of 15 endmembers each: 45 distinct columns besides
// the phase under test, more than a table of 40 columns holds.
TEST(Minirea, HoldsAnAssemblageOfFortyFiveDistinctColumns) {
  for (bool reach : {true, false}) {
    SCOPED_TRACE(reach);
    fx::reset(1000.0);
    plin.nc = plin.npha = 45;  // the component pseudo-phases need no names here
    std::vector<int> ems;
    for (int e = 1; e <= 45; ++e) {
      std::vector<double> comp(45, 0.0);
      // Endmember e holds component e (the last one, when not reached, holds 44).
      comp[static_cast<size_t>(e == 45 && !reach ? 43 : e - 1)] = 1.0;
      char nm[8];
      std::snprintf(nm, sizeof nm, "EM%02d", e);
      const int p = ++plin.npha;
      plch.name[p] = nm;
      for (int k = 1; k <= 45; ++k) plre.xx[p][k] = comp[static_cast<size_t>(k - 1)];
      ems.push_back(p);
    }
    for (int s = 1; s <= 3; ++s) {
      plin.nend[s] = 15;
      for (int e = 1; e <= 15; ++e) plin.em[s][e] = ems[static_cast<size_t>(15 * (s - 1) + e - 1)];
      plin.nummer[s] = 0;
      plin.emcode[s] = s;
    }
    plin.nsol = 3;
    plin.nstable = 3;
    for (int k = 1; k <= 45; ++k) plre.x[k][46] = k == 45 ? 1.0 : 0.0;
    Screen sc;
    minirea(46);
    EXPECT_EQ(sc.str(), std::string(90, ' ') + (reach ? "check: OK\n" : "check: may not be buffered\n"));
  }
}

// --- finclean -------------------------------------------------------------------

// Identifiers of the columns printed after the dashed rule.
std::vector<int> listed_after_rule(const std::string& text) {
  std::vector<int> ids;
  std::istringstream in(text);
  bool after = false;
  for (std::string l; std::getline(in, l);) {
    if (l == std::string(68, '-')) {
      after = true;
      continue;
    }
    if (after && l.size() >= 8) ids.push_back(std::stoi(l.substr(2, 6)));
  }
  return ids;
}

struct Tab {
  int nc = 1;
  // Appends a column; identifier = its index times 10.
  int add(int nummer, int emcode, const char* label = "") {
    const int c = ++plin.NMAX;
    plin.nummer[c] = nummer;
    plin.emcode[c] = emcode;
    plin.sugg[c] = 10 * c;
    plch.sugcod[c] = label;
    return c;
  }
};

void finclean_state(int nsol) {
  fx::reset(1000.0);
  fx::components({"A"});
  for (int s = 1; s <= nsol; ++s) {
    plch.solnam[s] = "S" + std::to_string(s);
    plin.nend[s] = 1;
    plin.em[s][1] = 1;
  }
  plin.nsol = nsol;
  plin.NMAX = 0;
}

TEST(Finclean, KeepsOnlyMinimaAndSeedsOfTheSolutions) {
  finclean_state(1);
  Tab t;
  t.add(1, 0);                    // the assemblage
  t.add(0, 1);                    // dropped
  const int min1 = t.add(0, 1);   // the solution's minimum
  t.add(0, 1);                    // dropped
  t.add(0, 1, "seed.norm");       // a seed, whatever its G
  toin.minisug[1] = plin.sugg[min1];
  Screen s;
  finclean();
  EXPECT_EQ(plin.NMAX, 3);
  // The seed took the place of the first dropped column, so it is listed
  // first among the two of the solution.
  std::vector<int> ids = listed_after_rule(s.str());
  EXPECT_EQ(ids, (std::vector<int>{50, 30})) << s.str();
}

// Pure phases by phase number, then solutions by number and, within one,
// by column: solution 3 at columns 12 and 40 comes last, 12 before 40.
TEST(Finclean, ListsBySolutionPhaseAndColumn) {
  finclean_state(3);
  for (int p = 2; p <= 11; ++p) plch.name[p] = "P" + std::to_string(p);
  plin.npha = 11;
  Tab t;
  t.add(1, 0);
  for (int c = 2; c <= 11; ++c) t.add(13 - c, 0);  // phases 11 down to 2
  t.add(0, 3, "seed");
  for (int c = 13; c <= 20; ++c) t.add(0, 1, "seed");
  for (int c = 21; c <= 39; ++c) t.add(0, 2, "seed");
  t.add(0, 3, "seed");
  Screen s;
  finclean();
  std::vector<int> want;
  for (int c = 11; c >= 2; --c) want.push_back(10 * c);
  for (int c = 13; c <= 39; ++c) want.push_back(10 * c);
  want.push_back(120);
  want.push_back(400);
  EXPECT_EQ(listed_after_rule(s.str()), want);
  EXPECT_EQ(plin.NMAX, 40);
}

TEST(Finclean, PrintsTheRuleWithoutCandidatesAndListsSixHundredInOrder) {
  finclean_state(1);
  Tab t;
  t.add(1, 0);
  {
    Screen s;
    finclean();
    EXPECT_NE(s.str().find("\n" + std::string(68, '-') + "\n"), std::string::npos);
    EXPECT_TRUE(listed_after_rule(s.str()).empty());
  }
  // 600 candidates: the 499 phases 2..500 in reverse phase order, then 101
  // seeds of the solution.
  for (int p = 2; p <= PHMAX; ++p) plch.name[p] = "P" + std::to_string(p);
  plin.npha = PHMAX;
  for (int p = PHMAX; p >= 2; --p) t.add(p, 0);
  for (int k = 0; k < 101; ++k) t.add(0, 1, "seed");
  Screen s;
  finclean();
  const std::vector<int> ids = listed_after_rule(s.str());
  ASSERT_EQ(ids.size(), 600u);
  // Phase p stands at column PHMAX + 2 - p; the seeds at columns 501..601.
  for (int k = 0; k < 499; ++k) ASSERT_EQ(ids[static_cast<size_t>(k)], 10 * (PHMAX - k)) << k;
  for (int k = 0; k < 101; ++k) ASSERT_EQ(ids[static_cast<size_t>(499 + k)], 10 * (501 + k)) << k;
}

// --- twin columns of the normalisation ---------------------------------------------

// An ideal binary S of the phases E1 (component A) and E2 (component B) at
// 1000 K with its start tableau; returns the solution.
int ideal_binary(double a, double b) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int e1 = fx::phase("E1", "e1", {1, 0}, 0.0);
  const int e2 = fx::phase("E2", "e2", {0, 1}, 0.0);
  const int s = fx::solution("S", {e1, e2});
  fx::bulk({a, b});
  fx::start();
  return s;
}

// The binary at two compositions with equal amounts.
int entries_after(double x1, double x2) {
  const int s = ideal_binary(1, 1);
  const int a = fx::insert(s, {x1, 1 - x1});
  const int b = fx::insert(s, {x2, 1 - x2});
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  colchg(1, a);
  colchg(2, b);
  plre.nn[1] = plre.nn[2] = 1.0;
  prtcal();
  return plin.nstable;
}

TEST(Prtcal, MergesTwinsTheDriversActivityTestCannotTellApart) {
  struct Case {
    const char* what;
    double x1, x2;
    int entries;
  };
  const Case cases[] = {
      {"the driver's stop case, 1e-4 apart", 0.6945, 0.6944, 1},
      {"1.5e-4 apart", 0.60015, 0.6, 1},
      {"3e-4 apart", 0.6003, 0.6, 2},
      {"a solvus pair", 0.1, 0.9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(entries_after(c.x1, c.x2), c.entries);
    if (c.entries == 1) {
      EXPECT_DOUBLE_EQ(plre.nn[1], 2.0);
      EXPECT_NEAR(plre.xem[1][1], (c.x1 + c.x2) / 2, 1e-15);
    }
  }
}

}  // namespace

namespace {

// An activity past exp(200) from the system's potentials: the expo line comes
// first and the endmember is marked; exp(250) = 3.74645e108 keeps its three
// exponent digits without the "E".
TEST(ReportTable, ExpoLineBeforeAnActivityPastExpTwoHundred) {
  const int s = ideal_binary(0.5, 0.5);
  const int e1 = plin.em[s][1];
  const int c = fx::insert(s, {0.5, 0.5});
  ASSERT_GT(c, 0);
  colchg(1, c);
  plre.nn[1] = 1.0;
  plre.nn[2] = 0.0;
  plre.gg[e1] = -250.0 * sure.RT;
  pllo.prtres = pllo.prtvol = true;
  Screen out;
  prtcal();
  pllo.prtres = pllo.prtvol = false;
  const std::string text = out.str();
  const size_t expo = text.find("prtcal01: expo=  2.50000E+02\n");
  const size_t row = text.find("   0  1  S_e1 ");
  ASSERT_NE(expo, std::string::npos) << text;
  ASSERT_NE(row, std::string::npos) << text;
  EXPECT_LT(expo, row);
  EXPECT_NE(text.find("E1              ** 0.500000     5.00000E-01   3.74645+108   5.00000E-01"), std::string::npos)
      << text;
  EXPECT_NE(text.find(std::string(76, ' ') + "** activity test: E1              :  mue = "), std::string::npos);
}

}  // namespace
