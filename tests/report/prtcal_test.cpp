// Normalisation of the final tableau into the stable-phase list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "report/prtcal.h"
#include "tests/minimizer/fixture.h"

namespace {

int column_of(int sugg) {
  for (int c = 0; c <= plin.NMAX; ++c)
    if (plin.sugg[c] == sugg) return c;
  return -1;
}

// Puts the columns with the given identifiers into positions 1.. with amounts.
void basis(std::initializer_list<std::pair<int, double>> cols) {
  int k = 0;
  for (const auto& [id, amount] : cols) {
    ++k;
    colchg(k, column_of(id));
    plre.nn[k] = amount;
  }
}

void expect_entry(int i, int nummer, int emcode, double nn, const char* stphnam, const char* shortnam) {
  SCOPED_TRACE(testing::Message() << "entry " << i);
  EXPECT_EQ(plin.nummer[i], nummer);
  EXPECT_EQ(plin.emcode[i], emcode);
  EXPECT_DOUBLE_EQ(plre.nn[i], nn);
  EXPECT_EQ(plch.stphnam[i].str(), stphnam);
  EXPECT_EQ(plch.shortnam[i].str(), shortnam);
}

TEST(Prtcal, SolutionEntriesFirstThenPurePhasesInPhaseNumberOrder) {
  fx::reset(300.0);
  fx::components({"A", "B", "C"});
  const int p4 = fx::phase("Quartz", "q", {1, 0, 0}, 0.0);
  const int p5 = fx::phase("Low albite", "l ab", {0, 1, 0}, 0.0);
  const int p6 = fx::phase("Rutile", "ru", {0, 0, 1}, 0.0);
  const int is = fx::solution("Spinel", {fx::phase("SP", "sp", {1, 1, 0}, 0.0), fx::phase("HC", "hc", {1, 0, 1}, 0.0)});
  fx::bulk({1, 1, 1});
  fx::start();
  const int sc = fx::insert(is, {0.2, 0.8});
  const int sid = plin.sugg[sc];
  basis({{p6, 1.0}, {sid, 2.0}, {p5, 3.0}});
  (void)p4;

  prtcal();

  EXPECT_EQ(plin.nstable, 3);
  expect_entry(1, 0, is, 2.0, "Spinel_hc", "[hc]");
  expect_entry(2, p5, 0, 3.0, "Low_albite", "l_ab");
  expect_entry(3, p6, 0, 1.0, "Rutile", "ru");
  EXPECT_EQ(plin.stphcod[1], 1);
  EXPECT_EQ(plin.stsolcod[1], 2);
  EXPECT_EQ(plin.stphcod[2], 0);
  EXPECT_EQ(plin.stsolcod[3], 0);
}

// A stable endmember phase becomes a one-endmember entry of its solution. At
// 1000 K newph refuses the pure composition (spread test); the pure-phase
// entry must then stay, and the unrelated last column must not move.
TEST(Prtcal, StablePureEndmemberBecomesAnEntryOfItsSolution) {
  for (double T : {300.0, 1000.0}) {
    SCOPED_TRACE(T);
    fx::reset(T);
    fx::components({"A", "B"});
    const int fo = fx::phase("Forsterite", "fo", {1, 0}, 0.0);
    const int fa = fx::phase("Fayalite", "fa", {0, 1}, 0.0);
    const int q = fx::phase("Quartz", "q", {1, 1}, 0.0);
    const int ol = fx::solution("Olivine", {fo, fa});
    fx::bulk({2, 0.5});
    fx::start();
    const int other = plin.sugg[fx::insert(ol, {0.5, 0.5})];
    basis({{fo, 1.5}, {q, 0.5}});
    const int nmax = plin.NMAX;

    prtcal();

    EXPECT_EQ(plin.nstable, 2);
    if (T == 300.0) {
      EXPECT_EQ(plin.NMAX, nmax + 1);
      expect_entry(1, 0, ol, 1.5, "Olivine_fo", "[fo]");
      EXPECT_EQ(plre.xem[1][1], 1.0);
      EXPECT_EQ(plre.xem[1][2], 0.0);
      EXPECT_EQ(plin.nummer[plin.NMAX], fo);  // the pure column, behind, with no amount
      EXPECT_EQ(plre.nn[plin.NMAX], 0.0);
    } else {
      EXPECT_EQ(plin.NMAX, nmax);
      expect_entry(1, fo, 0, 1.5, "Forsterite", "fo");
      EXPECT_EQ(plin.sugg[plin.NMAX], other);
      EXPECT_EQ(plre.nn[plin.NMAX], 0.0);
    }
    expect_entry(2, q, 0, 0.5, "Quartz", "q");
  }
}

// EQUALX 0.25: twins closer than it (sum of absolute differences) merge into
// one entry with the summed amount and the amount-weighted fractions.
TEST(Prtcal, TwinEntriesOfOneSolutionMerge) {
  struct Case { const char* name; double d; bool merged; };
  const Case cases[] = {{"distance 0.125: merged", 0.0625, true}, {"distance 0.25 = EQUALX: kept", 0.125, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx::reset(300.0);
    fx::components({"A", "B"});
    const int is = fx::solution("S", {fx::phase("EA", "ea", {1, 0}, 0.0), fx::phase("EB", "eb", {0, 1}, 0.0)});
    fx::bulk({2, 2});
    fx::start();
    plre.EQUALX = 0.25;
    const int c1 = plin.sugg[fx::insert(is, {0.5, 0.5})];
    const int c2 = plin.sugg[fx::insert(is, {0.5 + c.d, 0.5 - c.d})];
    basis({{c1, 1.0}, {c2, 3.0}});

    prtcal();

    if (c.merged) {
      EXPECT_EQ(plin.nstable, 1);
      const double x1 = (0.5 * 1.0 + (0.5 + c.d) * 3.0) / 4.0;
      EXPECT_EQ(plin.sugg[1], c1);
      EXPECT_DOUBLE_EQ(plre.nn[1], 4.0);
      EXPECT_DOUBLE_EQ(plre.xem[1][1], x1);
      EXPECT_DOUBLE_EQ(plre.x[1][1], x1);  // composition recomputed
      EXPECT_EQ(plin.sugg[2], c2);
      EXPECT_EQ(plre.nn[2], 0.0);
      EXPECT_EQ(plin.stphcod[1], 1);
    } else {
      // Both richest in EA: the larger fraction takes it, the other gets EB,
      // and the entries stand in endmember order.
      EXPECT_EQ(plin.nstable, 2);
      EXPECT_EQ(plin.sugg[1], c2);
      EXPECT_EQ(plch.stphnam[1].str(), "S_ea");
      EXPECT_EQ(plin.sugg[2], c1);
      EXPECT_EQ(plch.stphnam[2].str(), "S_eb");
      EXPECT_EQ(plin.stphcod[1], 2);
      EXPECT_EQ(plin.stphcod[2], 2);
    }
  }
}

TEST(Prtcal, NegligibleAmountsAreDropped) {
  struct Case { double nn; bool dropped; };
  const Case cases[] = {{1e-11, true}, {-1e-11, true}, {4e-10, false}};  // bulk total 4
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nn);
    fx::reset(300.0);
    fx::components({"A", "B"});
    const int p = fx::phase("P", "p", {1, 0}, 0.0);
    const int q = fx::phase("Q", "q", {0, 1}, 0.0);
    fx::bulk({2, 2});
    fx::start();
    basis({{p, c.nn}, {q, 2.0}});
    prtcal();
    EXPECT_EQ(plin.nstable, c.dropped ? 1 : 2);
    const int pc = c.dropped ? 2 : 1;  // the dropped column stays behind with its amount
    EXPECT_EQ(plin.nummer[pc], p);
    EXPECT_EQ(plre.nn[pc], c.nn);
  }
}

TEST(Prtcal, DisplayNamesAreCutAndBlanksReplaced) {
  fx::reset(300.0);
  fx::components({"A", "B", "C"});
  const int cpx = fx::solution("Clinopyroxene ss", {fx::phase("Di", "diopside", {1, 0, 0}, 0.0),
                                                    fx::phase("Hd", "hedenber", {0, 1, 0}, 0.0),
                                                    fx::phase("Jd", "jadeite", {0, 0, 1}, 0.0)});
  const int ol = fx::solution("Ol", {fx::phase("Fo", "fo", {1, 0, 0}, 0.0), fx::phase("Fa", "fa", {0, 1, 0}, 0.0)});
  fx::bulk({1, 1, 1});
  fx::start();
  const int s1 = plin.sugg[fx::insert(cpx, {0.6, 0.1, 0.3})];
  const int s2 = plin.sugg[fx::insert(cpx, {0.7, 0.2, 0.1})];
  const int s3 = plin.sugg[fx::insert(ol, {0.4999996, 0.5000004})];  // a near tie: the first endmember
  basis({{s3, 1.0}, {s1, 1.0}, {s2, 1.0}});

  prtcal();

  ASSERT_EQ(plin.nstable, 3);
  // 16 + 1 + 8 characters, cut to 24.
  expect_entry(1, 0, cpx, 1.0, "Clinopyroxene_ss_diopsid", "[diopside]");
  EXPECT_EQ(plin.sugg[1], s2);
  expect_entry(2, 0, cpx, 1.0, "Clinopyroxene_ss_jadeite", "[jadeite]");
  EXPECT_EQ(plin.sugg[2], s1);
  EXPECT_EQ(plin.stsolcod[1], 1);
  EXPECT_EQ(plin.stsolcod[2], 3);
  expect_entry(3, 0, ol, 1.0, "Ol_fo", "[fo]");
}

// totwt = -sum over components k of gg(k) times the amount of k held in the
// stable phases: P (1, 2) x 1.5 and B x 0.5 hold 1.5 A and 3.5 B.
TEST(Prtcal, SystemGibbsEnergy) {
  fx::reset(300.0);
  fx::components({"A", "B"});
  const int p = fx::phase("P", "p", {1, 2}, 0.0);
  fx::bulk({1.5, 3.5});
  fx::start();
  plre.gg[1] = -100.0;
  plre.gg[2] = -200.0;
  basis({{p, 1.5}, {-2, 0.5}});
  prtcal();
  EXPECT_DOUBLE_EQ(plre.totwt, 850.0);
}

}  // namespace
