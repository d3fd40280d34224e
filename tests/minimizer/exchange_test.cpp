// Exchange step: which basis column a candidate replaces.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "env/streams.h"
#include "minimizer/gmini.h"
#include "tests/minimizer/fixture.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Three components A, B, C with bulk b. The basis is the component columns, or
// (real_basis) phases of unit composition; the candidate is a new phase of
// composition cand, or (cand_component) the component column A.
TEST(Machrea, ChoosesTheLeavingColumn) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> bulk;
    std::vector<double> cand;
    bool real_basis;
    bool cand_component;
    int leave;
    std::vector<double> newn;  // expected when leave > 0
    bool negated;              // sugg(candidate) turned negative
    int attempts;              // attempts traced
  };
  const Case cases[] = {
      {"all amounts non-negative: the first position is taken", {1, 1, 1}, {1, 1, 0}, false, false, 1,
       {1, 0, 1}, false, 1},
      {"within -TOL: the most exactly non-negative amounts win over the lower position",
       {1, 1 - 1e-14, -1e-14}, {1, 1, 0}, false, false, 2, {1e-14, 1 - 1e-14, -1e-14}, false, 1},
      {"-5e-14 of the bulk: refused at 1e-14, accepted at 1e-13 (lower position on a tie)",
       {1, 1, -1e-13}, {1, 1, 0}, false, false, 1, {1, 0, -1e-13}, false, 2},
      {"-5e-13 of the bulk: accepted at 1e-12", {1, 1, -1e-12}, {1, 1, 0}, false, false, 1,
       {1, 0, -1e-12}, false, 3},
      {"-5e-12 of the bulk: no admissible exchange", {1, 1, -1e-11}, {1, 1, 0}, false, false, 0, {},
       false, 3},
      {"all coefficients below 1e-10: the candidate is disabled", {1, 1, 1}, {-1, 0, 5e-11}, false,
       false, 0, {}, true, 1},
      {"a component never replaces a real phase", {1, 1, 1}, {}, true, true, 0, {}, false, 3},
      {"a NaN amount passes no sign test", {1, NaN, 1}, {1, 1, 0}, false, false, 0, {}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx::reset(1000.0);
    fx::components({"A", "B", "C"});
    int basis[4] = {0, 1, 2, 3};
    if (c.real_basis) {
      basis[1] = fx::phase("PA", "pa", {1, 0, 0}, 0.0);
      basis[2] = fx::phase("PB", "pb", {0, 1, 0}, 0.0);
      basis[3] = fx::phase("PC", "pc", {0, 0, 1}, 0.0);
    }
    int cand = 0;
    if (!c.cand_component) cand = fx::phase("Cand", "ca", {c.cand[0], c.cand[1], c.cand[2]}, 0.0);
    fx::bulk({c.bulk[0], c.bulk[1], c.bulk[2]});
    fx::start();
    for (int k = 1; k <= 3; ++k)
      if (basis[k] != k) colchg(k, basis[k]);
    if (c.cand_component) {
      for (int j = 4; j <= plin.NMAX; ++j)
        if (plin.nummer[j] == 1) cand = j;
    }
    fullred();
    const int sugg0 = plin.sugg[cand];

    plre.TEST = -1e-8;  // the trace shows the attempts
    std::ostringstream screen;
    io::set_screen(&screen);
    int leave = -1;
    double newn[COMAX + 1] = {};
    machrea(cand, leave, newn);
    io::set_screen(nullptr);

    EXPECT_EQ(leave, c.leave);
    for (int k = 1; k <= 3 && leave > 0; ++k) EXPECT_NEAR(newn[k], c.newn[static_cast<size_t>(k - 1)], 1e-15) << k;
    EXPECT_EQ(plin.sugg[cand], c.negated ? -sugg0 : sugg0);
    EXPECT_EQ(count(screen.str(), " dG < 0 :"), c.attempts);
    EXPECT_EQ(count(screen.str(), "danger: could not make reaction"), leave > 0 ? c.attempts - 1 : c.attempts);
  }
}

// The reason texts and the exchange lines of the trace.
TEST(Machrea, TraceNamesTheReasonOfEveryPosition) {
  fx::reset(1000.0);
  fx::components({"A", "B", "C"});
  const int cand = fx::phase("AB", "ab", {1, 1, 0}, 0.0);
  fx::bulk({1, 1, 1});
  fx::start();
  fullred();
  plre.TEST = -1e-8;
  std::ostringstream screen;
  io::set_screen(&screen);
  int leave = 0;
  double newn[COMAX + 1] = {};
  machrea(cand, leave, newn);
  io::set_screen(nullptr);
  const std::string expected =
      " dx0   1   1.00000000E+00   0.00000000E+00   1.00000000E+00\n"
      " dG < 0 :       4    1: 3+ 1z 3  2: not      3: not\n"
      " exchange col:   4 (sug      4) col   1 (sug     -1) |\n"
      " new NN:   1.00000000E+00   0.00000000E+00   1.00000000E+00\n"
      " old ass:   \"A\"              \"B\"              \"C\"\n"
      " old ass:       -1               -2               -3\n";
  EXPECT_EQ(screen.str(), expected);
}

// The exchange decision by its definition: the mass balance of the bulk
// solved densely for every replacement, the sign rules applied to those
// amounts. Returns leave and the amounts; sets negated.
int dense_reference(int c, double* newn, bool& negated) {
  const int nc = plin.nc;
  auto comp = [&](int col, int r) { return plre.xx[plin.nummer[col]][r]; };  // pure phases only
  negated = false;
  double tol = 1e-14;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    int leave = 0, best = 0, bestpos = 0, nzero = 0;
    double keep[COMAX + 1] = {};
    for (int b = 1; b <= nc && leave == 0; ++b) {
      if (!(plre.x[b][c] >= 1e-10)) {
        ++nzero;
        continue;
      }
      Mat45 a;
      for (int r = 1; r <= nc; ++r)
        for (int k = 1; k <= nc; ++k) a[r][k] = k == b ? comp(c, r) : comp(k, r);
      double n[COMAX + 1];
      int ierr = 0;
      lincomp(nc, a, inre.bulk, n, 0.0, ierr);
      if (ierr != 0) continue;
      int npos = 0, nnn = 0;
      for (int k = 1; k <= nc; ++k) {
        npos += n[k] / tore.totbulk >= -tol;
        nnn += n[k] >= 0.0;
      }
      if (npos != nc) continue;
      if (nnn == nc) leave = b;
      if (nnn == nc || nnn > best) {
        best = nnn;
        bestpos = b;
        std::memcpy(keep, n, sizeof keep);
      }
    }
    if (leave == 0) leave = bestpos;
    if (nzero == nc) {
      negated = true;
      return 0;
    }
    if (leave != 0) {
      std::memcpy(newn, keep, sizeof keep);
      return leave;
    }
    tol *= 10.0;
  }
  return 0;
}

// Random pure-phase systems of integer compositions, walked through exchange
// scans as the driver makes them: every decision of the exchange step, and
// its amounts bit for bit, are those of the dense solve of every replacement.
// Bulks that are sums of a few phases give exactly zero amounts (degenerate
// bases), where the tableau's amounts are not counted. With provisional
// amounts, those of the basis after a pass are the last exchange's.
TEST(Machrea, DecidesAsTheDenseSolveOfEveryReplacement) {
  std::mt19937 rng(424242);
  std::uniform_int_distribution<int> coef(0, 3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int exchanges = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int nc = 3 + trial % 6;
    SCOPED_TRACE(testing::Message() << "trial " << trial << " nc " << nc);
    fx::reset(1000.0);
    fx::components(nc);
    for (int j = 0; j < 6 * nc; ++j) {
      const int p = fx::phase("P", "p", {}, -1000.0 * u(rng));
      double sum = 0.0;
      while (sum == 0.0)
        for (int r = 1; r <= nc; ++r) sum += plre.xx[p][r] = coef(rng);
    }
    std::vector<double> b(static_cast<size_t>(nc));
    const bool degenerate = trial % 2 == 1;
    const Amounts want = trial / 2 % 2 == 0 ? Amounts::Exact : Amounts::Provisional;
    for (int r = 1; r <= nc; ++r) {
      b[static_cast<size_t>(r - 1)] =
          degenerate ? plre.xx[nc + 1][r] + plre.xx[nc + 2][r] + (r == 1 ? 1.0 : 0.0) : 0.5 + u(rng);
    }
    for (int r = 1; r <= nc; ++r) inre.bulk[r] = b[static_cast<size_t>(r - 1)];
    fx::start();
    for (int r = 1; r <= nc; ++r) plre.g[r] = 1e20;  // every phase below the component plane
    fullred();
    for (int pass = 0; pass < 4; ++pass) {
      double last[COMAX + 1] = {};
      bool exchanged = false;
      for (int c = nc + 1; c <= plin.NMAX; ++c) {
        if (plin.sugg[c] < 0) continue;
        double T = 0.0;
        for (int r = 1; r <= nc; ++r) T += plre.g[r] * plre.x[r][c];
        if (!(T - plre.g[c] > 1e-16)) continue;
        double ref[COMAX + 1] = {};
        bool negated = false;
        const int sugg0 = plin.sugg[c];
        const int expected = dense_reference(c, ref, negated);
        int leave = -1;
        double newn[COMAX + 1] = {};
        machrea(c, leave, newn, want);
        ASSERT_EQ(leave, expected) << "column " << c;
        EXPECT_EQ(plin.sugg[c], negated ? -sugg0 : sugg0);
        if (leave == 0) continue;
        if (want == Amounts::Exact) {
          for (int k = 1; k <= nc; ++k) ASSERT_EQ(std::memcmp(&newn[k], &ref[k], sizeof(double)), 0) << k;
        }
        std::memcpy(last, ref, sizeof last);
        exchanged = true;
        colchg(c, leave);
        for (int r = 1; r <= nc; ++r) plre.nn[r] = newn[r];
        plre.nn[c] = 0.0;
        reduce(leave);
        ++exchanges;
      }
      if (exchanged) {
        basis_amounts();
        for (int k = 1; k <= nc; ++k) ASSERT_EQ(std::memcmp(&plre.nn[k], &last[k], sizeof(double)), 0) << k;
      }
      fullres();
      fullred();
    }
  }
  EXPECT_GT(exchanges, 200);  // the walk went through many bases
}

}  // namespace
