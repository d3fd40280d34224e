// Which starts one pass of the composition search makes for a solution that
// is not ideal, by the labels of the columns it inserts: endmember starts and
// scans only in early loops, the second scan after a restart, and starts from
// traced and previous minima.
#include <set>

#include "tests/minimizer/driver_fixture.h"
#include "thermo/activity.h"

namespace {

// Start labels (positions 1-4) of the columns inserted since `first`.
std::set<std::string> labels(int first) {
  std::set<std::string> s;
  for (int c = first; c <= plin.NMAX; ++c) s.insert(std::string(plch.sugcod[c].sub(1, 4)));
  return s;
}

TEST(MarminStarts, StartsOfOnePassDependOnTheLoop) {
  struct Case {
    const char* what;
    int loo1, nloop, TRY;
    double delxscan;
    bool endm, scan;
  };
  const Case cases[] = {
      {"loop 3", 3, 0, 1, 1.0, true, false},
      {"loop 5", 5, 0, 1, 0.25, false, false},
      {"loop 5, first loop after a restart", 5, 1, 2, 0.25, true, true},
      {"loop 10 with a grid step", 10, 0, 1, 0.25, true, true},
      {"loop 13, restart: second scan only", 13, 2, 2, 1.0, false, true},
      {"loop 14, two loops after the restart", 14, 3, 2, 1.0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dfx::prepare_search({-600000.0, -601000.0, -599000.0}, false, 6000.0);
    plin.LOO1 = c.loo1;
    plin.nloop = c.nloop;
    toin.TRY = c.TRY;
    plre.DELXSCAN = c.delxscan;
    const int first = plin.NMAX + 1;
    addph(0);
    const auto got = labels(first);
    EXPECT_EQ(got.count("endm") + got.count("end2") > 0, c.endm);
    EXPECT_EQ(got.count("scan") > 0, c.scan);
    EXPECT_EQ(plre.DELXSCAN, c.delxscan);  // the second scan restores both
    EXPECT_EQ(plin.minmode, 0);
  }
}

TEST(MarminStarts, TracedAndPreviousMinimaAreStartsOfEveryPass) {
  dfx::prepare_search({-600000.0, -601000.0, -599000.0}, false, 6000.0);
  plin.LOO1 = 5;
  // A stored energy far below anything: the restart replaces it by the
  // energy of its start in the current basis, later starts only lower that.
  plre.gtrac[1][2] = -1e9;
  const double tr[4] = {0, 0.2, 0.6, 0.2};
  for (int e = 1; e <= 3; ++e) plre.trac[1][2][e] = tr[e];
  plin.solmark[1] = 1;
  const double pv[4] = {0, 0.5, 0.25, 0.25};
  for (int e = 1; e <= 3; ++e) plre.prev[1][1][e] = pv[e];
  const int first = plin.NMAX + 1;
  addph(0);
  const auto got = labels(first);
  EXPECT_EQ(got.count("last"), 1u);
  EXPECT_EQ(got.count("prev"), 1u);
  double x[EMAX + 1] = {0, tr[1], tr[2], tr[3]}, g = 0.0;
  gnonid(1, x, g);
  EXPECT_GT(plre.gtrac[1][2], -1e9);
  EXPECT_LE(plre.gtrac[1][2], g);
}

}  // namespace
