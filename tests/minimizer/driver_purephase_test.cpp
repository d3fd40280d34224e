// Equilibria of pure phases: random systems against a brute-force search over
// every assemblage, and assemblages that switch at the temperature of a
// reaction or a polymorphic transition.
#include <algorithm>
#include <random>

#include "tests/minimizer/driver_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// Brute force: every set of nc phases whose mass balance has non-negative
// amounts, the one of lowest G.

struct Assemblage {
  std::vector<int> phases;   // phase numbers, ascending
  std::vector<double> n;     // their amounts
  double G = 1e300;
};

// Solves a n = b (order m, dense, partial pivoting); false when singular.
bool solve(int m, std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>& n) {
  for (int k = 0; k < m; ++k) {
    int p = k;
    for (int r = k + 1; r < m; ++r)
      if (std::fabs(a[r][k]) > std::fabs(a[p][k])) p = r;
    if (std::fabs(a[p][k]) < 1e-10) return false;
    std::swap(a[p], a[k]);
    std::swap(b[p], b[k]);
    for (int r = 0; r < m; ++r) {
      if (r == k) continue;
      const double f = a[r][k] / a[k][k];
      for (int c = k; c < m; ++c) a[r][c] -= f * a[k][c];
      b[r] -= f * b[k];
    }
  }
  n.resize(m);
  for (int k = 0; k < m; ++k) n[k] = b[k] / a[k][k];
  return true;
}

struct System {
  int nc = 0;
  std::vector<std::vector<double>> comp;  // comp[p][k], p = 1..npha, k = 1..nc
  std::vector<double> G;                  // G[p]
  std::vector<double> bulk;               // bulk[k]
};

Assemblage brute(const System& s) {
  const int nc = s.nc;
  const int npha = static_cast<int>(s.G.size()) - 1;
  Assemblage best;
  std::vector<int> pick(nc);
  // Every ascending nc-tuple of the real phases nc+1..npha.
  for (int i = 0; i < nc; ++i) pick[i] = nc + 1 + i;
  double tot = 0.0;
  for (int k = 1; k <= nc; ++k) tot += s.bulk[k];
  while (true) {
    std::vector<std::vector<double>> a(nc, std::vector<double>(nc));
    std::vector<double> b(nc), n;
    for (int k = 0; k < nc; ++k) {
      b[k] = s.bulk[k + 1];
      for (int j = 0; j < nc; ++j) a[k][j] = s.comp[pick[j]][k + 1];
    }
    if (solve(nc, a, b, n) && std::all_of(n.begin(), n.end(), [&](double v) { return v >= -1e-12 * tot; })) {
      double g = 0.0;
      for (int j = 0; j < nc; ++j) g += n[j] * s.G[pick[j]];
      if (g < best.G) best = {pick, n, g};
    }
    int i = nc - 1;
    while (i >= 0 && pick[i] == npha - (nc - 1 - i)) --i;
    if (i < 0) break;
    ++pick[i];
    for (int j = i + 1; j < nc; ++j) pick[j] = pick[j - 1] + 1;
  }
  return best;
}

// A random system: one oxide-like phase per component (so every bulk can be
// made of real phases), then phases of random integer compositions whose
// energies scatter around the sum of component energies.
System random_system(unsigned seed, int nc, int nphases) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> mu(-9e5, -3e5), dG(-4e4, 4e4), amount(0.5, 3.0);
  std::uniform_int_distribution<int> coef(0, 3);
  System s;
  s.nc = nc;
  const int npha = nc + nphases;
  s.comp.assign(npha + 1, std::vector<double>(nc + 1, 0.0));
  s.G.assign(npha + 1, 0.0);
  s.bulk.assign(nc + 1, 0.0);
  std::vector<double> m(nc + 1);
  for (int k = 1; k <= nc; ++k) {
    m[k] = mu(rng);
    s.comp[k][k] = 1.0;  // component pseudo-phase
    s.bulk[k] = amount(rng);
  }
  for (int p = nc + 1; p <= npha; ++p) {
    const int oxide = p - nc;
    double sum = 0.0;
    if (oxide <= nc) {
      s.comp[p][oxide] = 1.0;
    } else {
      while (sum == 0.0) {
        sum = 0.0;
        for (int k = 1; k <= nc; ++k) sum += s.comp[p][k] = coef(rng);
      }
    }
    double g = dG(rng);
    for (int k = 1; k <= nc; ++k) g += s.comp[p][k] * m[k];
    s.G[p] = g;
  }
  return s;
}

void load(const System& s) {
  dfx::fresh();
  plin.nc = s.nc;
  plin.npha = static_cast<int>(s.G.size()) - 1;
  for (int p = 1; p <= plin.npha; ++p) {
    plch.name[p] = p <= s.nc ? "\"C" + std::to_string(p) + "\"" : "PH" + std::to_string(p);
    for (int k = 1; k <= s.nc; ++k) plre.xx[p][k] = s.comp[p][k];
    inre.ggk[p] = s.G[p];
  }
  for (int k = 1; k <= s.nc; ++k) inre.bulk[k] = s.bulk[k];
}

TEST(DriverPurePhases, RandomSystemsMatchBruteForce) {
  struct Case {
    unsigned seed;
    int nc, nphases;
  };
  std::vector<Case> cases;
  for (unsigned seed = 1; seed <= 12; ++seed)
    for (int nc = 2; nc <= 4; ++nc) cases.push_back({seed * 7919u + nc, nc, 5 + static_cast<int>((seed * 5) % 26)});

  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", nc " + std::to_string(c.nc) + ", phases " +
                 std::to_string(c.nphases));
    const System s = random_system(c.seed, c.nc, c.nphases);
    const Assemblage want = brute(s);
    ASSERT_LT(want.G, 1e299);
    load(s);
    dfx::drive();

    std::vector<int> got;
    std::vector<double> gotn;
    for (const dfx::Stable& st : dfx::stable()) {
      got.push_back(st.phase);
      gotn.push_back(st.n);
    }
    // The brute-force set without the phases of zero amount.
    std::vector<int> wantp;
    std::vector<double> wantn;
    for (size_t j = 0; j < want.phases.size(); ++j)
      if (want.n[j] > 1e-9) {
        wantp.push_back(want.phases[j]);
        wantn.push_back(want.n[j]);
      }
    ASSERT_EQ(got, wantp);
    for (size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(gotn[j], wantn[j], 1e-9);
    EXPECT_EQ(drivres.ending, PelEnd::Converged);
  }
}

// With the trace on, every outer loop runs and every exchange decision solves
// every replaced basis densely; without it, settled loops are counted and the
// amounts are read off the tableau where they are clear. Both must end alike:
// the same loops, ending, assemblage and amounts (bit for bit). Half of the
// bulks are sums of phases, so that amounts of exactly zero occur.
TEST(DriverPurePhases, TracedAndUntracedCallsEndAlike) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    const int nc = 3 + static_cast<int>(seed % 6);
    System s = random_system(seed * 104729u, nc, 10 + static_cast<int>((seed * 7) % 50));
    if (seed % 2 == 0)
      for (int k = 1; k <= nc; ++k) s.bulk[k] = s.comp[2 * nc][k] + s.comp[2 * nc + 1][k] + (k == 1 ? 1.0 : 0.0);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", nc " + std::to_string(nc));
    struct Outcome {
      int loops, nloop;
      PelEnd ending;
      std::vector<dfx::Stable> st;
    };
    Outcome out[2];
    for (int traced = 0; traced < 2; ++traced) {
      load(s);
      plre.TEST = traced ? -1e-8 : 1e-8;
      dfx::drive();
      out[traced] = {drivres.loops, plin.nloop, drivres.ending, dfx::stable()};
    }
    EXPECT_EQ(out[0].loops, out[1].loops);
    EXPECT_EQ(out[0].nloop, out[1].nloop);
    EXPECT_EQ(out[0].ending, out[1].ending);
    ASSERT_EQ(out[0].st.size(), out[1].st.size());
    for (size_t j = 0; j < out[0].st.size(); ++j) {
      EXPECT_EQ(out[0].st[j].phase, out[1].st[j].phase);
      EXPECT_EQ(out[0].st[j].n, out[1].st[j].n);
    }
    EXPECT_EQ(out[0].loops, 11);  // ten loops, the restart, the second stop
  }
}

// ---------------------------------------------------------------------------
// Assemblages that switch at T* = dH/dS, with G = H - T S of every phase.

struct Switch {
  const char* what;
  std::string db;
  std::vector<double> chem;
  double Tstar;                      // K
  std::vector<std::string> below;    // stable phases below T*, in phase order
  std::vector<std::string> above;
};

// Illustrative energies (J/mol, J/(mol K)), chosen for a clean switch.
// Calcite + quartz = wollastonite + CO2: dH = 90000, dS = 150, T* = 600 K.
// Polymorphs A -> B: dH = 4000, dS = 5, T* = 800 K.
std::vector<Switch> switches() {
  const std::string reaction = dfx::header({"CAO", "SIO2", "CO2"}) + "*** MINERAL DATA\n" +
                               dfx::mineral("CALCITE", "CAO(1)CO2(1)", -1200000.0, 90.0) +
                               dfx::mineral("QUARTZ", "SIO2(1)", -900000.0, 40.0) +
                               dfx::mineral("WOLLASTONITE", "CAO(1)SIO2(1)", -1600000.0, 80.0) +
                               dfx::mineral("CO2GAS", "CO2(1)", -410000.0, 200.0);
  const std::string poly = dfx::header({"AL2O3", "SIO2"}) + "*** MINERAL DATA\n" +
                           dfx::mineral("POLY-A", "AL2O3(1)SIO2(1)", -2600000.0, 90.0) +
                           dfx::mineral("POLY-B", "AL2O3(1)SIO2(1)", -2596000.0, 95.0) +
                           dfx::mineral("QUARTZ", "SIO2(1)", -900000.0, 40.0);
  return {
      {"calcite + quartz = wollastonite + CO2", reaction, {1.0, 2.0, 1.5}, 600.0,
       {"CALCITE", "QUARTZ", "CO2GAS"}, {"QUARTZ", "WOLLASTONITE", "CO2GAS"}},
      {"polymorphs", poly, {1.0, 1.5}, 800.0, {"POLY-A", "QUARTZ"}, {"POLY-B", "QUARTZ"}},
  };
}

TEST(DriverPurePhases, AssemblageSwitchesAtTheReactionTemperature) {
  for (const Switch& sw : switches()) {
    for (double dT : {-0.1, 0.1}) {
      SCOPED_TRACE(std::string(sw.what) + ", T* " + (dT < 0 ? "- 0.1 K" : "+ 0.1 K"));
      dfx::readdb(sw.db, sw.chem);
      dfx::equilibrium(sw.Tstar + dT - 273.15, 1.0);
      std::vector<std::pair<int, std::string>> got;
      for (const dfx::Stable& st : dfx::stable()) got.push_back({st.phase, st.name});
      std::sort(got.begin(), got.end());
      std::vector<std::string> names;
      for (auto& g : got) names.push_back(g.second);
      const std::vector<std::string>& want = dT < 0 ? sw.below : sw.above;
      std::vector<std::string> wantsorted = want;
      std::sort(wantsorted.begin(), wantsorted.end(),
                [](const std::string& a, const std::string& b) { return dfx::phase(a) < dfx::phase(b); });
      EXPECT_EQ(names, wantsorted);
    }
  }
}

}  // namespace
