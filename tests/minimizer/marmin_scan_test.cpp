// Starts of the composition minimization by scans of the composition space,
// and the starts that must not run: the points each scan evaluates (counted
// from the trace: the evaluations before the descent) and the best of them as
// the start of the descent; the scans that are refused or skipped.
#include <sstream>

#include "env/fw.h"
#include "tests/env/stop_capture.h"
#include "tests/minimizer/driver_fixture.h"
#include "thermo/activity.h"

namespace {

struct Traced {
  int before = -1;              // evaluations before the descent
  std::vector<double> start;    // start fractions of the descent
};

// Runs marmin with the trace on and reads its first start and step lines.
Traced scan_start(int code) {
  plre.TEST = -std::fabs(plre.TEST);
  double x[EMAX + 1] = {};
  std::ostringstream screen;
  io::set_screen(&screen);
  plin.ncount = 0;
  marmin(1, code, 0, x);
  io::set_screen(nullptr);
  plre.TEST = std::fabs(plre.TEST);
  Traced t;
  std::istringstream in(screen.str());
  std::string line;
  while (std::getline(in, line)) {
    if (t.start.empty() && line.rfind(" START: DELTAX = ", 0) == 0)
      for (int e = 1; e <= plin.nend[1]; ++e) t.start.push_back(std::stod(line.substr(41 + 10 * (e - 1), 10)));
    const size_t gn = line.find("GNOM = "), gc = line.find("GCALC = ");
    if (t.before < 0 && gn != std::string::npos && gc != std::string::npos)
      t.before = std::stoi(line.substr(gn + 7, 8)) - std::stoi(line.substr(gc + 8, 8));
  }
  return t;
}

double gsol(const std::vector<double>& x) {
  double xx[EMAX + 1] = {};
  for (size_t e = 0; e < x.size(); ++e) xx[e + 1] = x[e];
  double G = 0.0;
  gnonid(1, xx, G);
  return G;
}

// The best of the points the scan is to evaluate, strictly lower replacing.
std::vector<double> best_of(std::vector<double> first, double gfirst, const std::vector<std::vector<double>>& pts) {
  double gb = gfirst;
  for (const auto& p : pts) {
    const double G = gsol(p);
    if (G < gb) {
      gb = G;
      first = p;
    }
  }
  return first;
}

TEST(MarminScan, GridScanEvaluatesTheOdometerPoints) {
  struct Case {
    const char* what;
    std::vector<double> g;
    double W, d;
    std::vector<std::vector<double>> points;  // after the start at the last endmember
  };
  const Case cases[] = {
      {"binary, d 0.25", {-600000.0, -597000.0}, 15000.0, 0.25,
       {{0.25, 0.75}, {0.5, 0.5}, {0.75, 0.25}, {1.0, 0.0}}},
      {"ternary, d 0.5", {-600000.0, -601000.0, -599000.0}, 9000.0, 0.5,
       {{0, 0.5, 0.5}, {0, 1, 0}, {0.5, 0, 0.5}, {0.5, 0.5, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dfx::prepare_search(c.g, false, c.W);
    plre.DELXSCAN = c.d;
    std::vector<double> last(c.g.size(), 0.0);
    last.back() = 1.0;
    const std::vector<double> want = best_of(last, plre.gg[plin.em[1][plin.nend[1]]], c.points);
    const Traced t = scan_start(start::SCAN);
    EXPECT_EQ(t.before, static_cast<int>(c.points.size()));
    ASSERT_EQ(t.start.size(), want.size());
    for (size_t e = 0; e < want.size(); ++e) EXPECT_NEAR(t.start[e], want[e], 1e-6);
    EXPECT_EQ(plch.sugcod[plin.NMAX].sub(1, 4), "scan");
  }
}

TEST(MarminScan, CombinationScanEvaluatesTheTuples) {
  // Site mixing of three endmembers declared able to go negative, with the
  // structural endmembers given here: M = 2 gives the averages of the pairs
  // (1,1), (1,2), (1,3), (2,2), (2,3), (3,3), each moved into the interior.
  dfx::prepare_search({-600000.0, -602000.0, -598000.0}, true);
  plin.nnegem[1] = 1;
  plin.negem[1][1] = 1;
  plin.nallem[1] = 3;
  const double allem[4][3] = {{}, {1.0, 0.0, 0.0}, {0.2, 0.8, 0.0}, {0.0, 0.3, 0.7}};
  for (int m = 1; m <= 3; ++m)
    for (int e = 1; e <= 3; ++e) plre.allem[1][m][e] = allem[m][e - 1];
  plin.minmode = 2;
  std::vector<std::vector<double>> pts;
  for (int a = 1; a <= 3; ++a)
    for (int b = a; b <= 3; ++b) {
      std::vector<double> p(3);
      for (int e = 0; e < 3; ++e) p[e] = ((allem[a][e] + allem[b][e]) / 2 + 0.001) / (1 + 0.003);
      pts.push_back(p);
    }
  const std::vector<double> want = best_of(pts[0], 1e30, pts);
  const Traced t = scan_start(start::SCAN);
  EXPECT_EQ(t.before, 6);
  ASSERT_EQ(t.start.size(), 3u);
  for (int e = 0; e < 3; ++e) EXPECT_NEAR(t.start[e], want[e], 1e-6);
}

// Starts that must not run: they return at once, without inserting, counting
// or moving anything.
TEST(MarminScan, StartsWithoutStartPointReturnAtOnce) {
  struct Case {
    const char* what;
    bool site;
    int nnegem, nallem, minmode;
    double delxscan;
  };
  const Case cases[] = {
      {"no negative endmembers, DELXSCAN 1.0", false, 0, 0, 2, 1.0},
      {"negative endmembers, minmode 0", true, 1, 3, 0, 0.5},
      {"combination scan without structural endmembers", true, 1, 0, 2, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dfx::prepare_search({-600000.0, -601000.0, -599000.0}, c.site, 5000.0);
    plin.nnegem[1] = c.nnegem;
    plin.negem[1][1] = 1;
    plin.nallem[1] = c.nallem;
    for (int m = 1; m <= c.nallem; ++m) plre.allem[1][m][m] = 1.0;
    plin.minmode = c.minmode;
    plre.DELXSCAN = c.delxscan;
    const int nmax = plin.NMAX, ncount = plin.ncount;
    double x[EMAX + 1] = {};
    marmin(1, start::SCAN, 0, x);
    EXPECT_EQ(plin.NMAX, nmax);
    EXPECT_EQ(plin.ncount, ncount);
    EXPECT_EQ(toin.nnonid, 0);
  }
}

// A one-endmember solution cannot leave its endmember; it is not restarted
// from 0.999 of it, which would divide by zero.
TEST(MarminScan, OneEndmemberSolutionIsNotRestarted) {
  dfx::prepare_search({-600000.0, -601000.0});
  plin.nend[1] = 1;
  double x[EMAX + 1] = {};
  const int nmax = plin.NMAX;
  marmin(1, -1, 0, x);
  EXPECT_EQ(toin.nnonid, 1);
  EXPECT_EQ(plin.NMAX, nmax);
}

TEST(MarminScan, OversizedScansStop) {
  {
    SCOPED_TRACE("grid scan of four endmembers with DELXSCAN 0.001");
    dfx::prepare_search({-600000.0, -601000.0, -599000.0, -598000.0}, false, 5000.0);
    plre.DELXSCAN = 0.001;
    const Stopped s = expect_stop([] {
      double x[EMAX + 1] = {};
      marmin(1, start::SCAN, 0, x);
    });
    EXPECT_NE(s.screen.find(" The grid scan of solution SOL with DELXSCAN =  0.0010\n"), std::string::npos);
    EXPECT_NE(s.results.find(" The limit of a grid scan is set to:"), std::string::npos);
  }
  {
    SCOPED_TRACE("combination scan deeper than 10");
    dfx::prepare_search({-600000.0, -601000.0, -599000.0}, true);
    plin.nnegem[1] = 1;
    plin.nallem[1] = 3;
    plin.minmode = 11;
    const Stopped s = expect_stop([] {
      double x[EMAX + 1] = {};
      marmin(1, start::SCAN, 0, x);
    });
    EXPECT_NE(s.screen.find(" The depth of the combination scan is set to:    10\n"), std::string::npos);
  }
  {
    // A grid step below 0 never brings the last fraction below 0: endless.
    SCOPED_TRACE("grid scan with DELXSCAN -0.5");
    dfx::prepare_search({-600000.0, -601000.0}, false, 5000.0);
    plre.DELXSCAN = -0.5;
    const Stopped s = expect_stop([] {
      double x[EMAX + 1] = {};
      marmin(1, start::SCAN, 0, x);
    });
    EXPECT_NE(s.screen.find(" The grid scan of solution SOL with DELXSCAN = -0.5000\n"), std::string::npos);
  }
}

}  // namespace
