// The Duan root scan and the values the mixtures keep between calls change no
// result: the scan that ends early finds the roots of the full scan, bit for
// bit, and a kept mixture value equals a fresh evaluation.
//
// The test compiles thermo/fluid_duan.cpp into its own namespace (`dut`) to
// reach the file's internal routines and state; that copy is independent of
// the one in the library.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_duan.h"

namespace dut {
#include "thermo/fluid_duan.cpp"
}

namespace {

bool samebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Reference: the scan as it ran before its early end, to its vmax on every
/// call (the full proof that no further root exists).
bool fullscan(double vstart, double P, double vmax, double& Z, double& V) {
  double pv, zv;
  V = vstart;
  double dv;
  dut::justfd(V, zv, pv, dv);
  if (V > vmax) return false;
  for (;;) {
    double h = V / 5.0, vn, pn, zn, dn;
    for (;;) {
      vn = V + h;
      dut::justfd(vn, zn, pn, dn);
      if (pv < P && pn < P && dv > 0.0 && dn < 0.0 && h > 1e-05) {
        h /= 2.0;
        continue;
      }
      break;
    }
    if (pv >= P && pn < P) {
      double vlo = V, vhi = vn, plo = pv, phi = pn;
      for (int k = 1; k <= dut::MAXHALF; ++k) {
        if (std::fabs(phi - plo) < 1e-05 && std::fabs(vhi - vlo) < 1e-05) break;
        const double vm = 0.5 * (vlo + vhi);
        if (vm <= vlo || vm >= vhi) break;
        double pm, zm;
        dut::justf(vm, zm, pm);
        if (pm < P) {
          vhi = vm;
          phi = pm;
        } else {
          vlo = vm;
          plo = pm;
        }
      }
      V = 0.5 * (vlo + vhi);
      double dpdv;
      dut::justfd(V, Z, pv, dpdv);
      const double vnew = V - (pv - P) / dpdv;
      if (vnew > vlo && vnew < vhi) {
        V = vnew;
        dut::justf(V, Z, pv);
      }
      return true;
    }
    V = vn;
    pv = pn;
    dv = dn;
    if (V > vmax) return false;
  }
}

/// The roots of the fluid in `dut::dthings` at P as `duanz` collects them.
struct Roots {
  int n = 0;
  std::array<double, dut::MAXROOT> v{}, z{};
};
template <class Scan>
Roots roots(Scan scan, double P) {
  const double vmax = std::fmax(dut::VSCANMAX, 2.0 * dut::dthings.RT / P);
  Roots r;
  double vs = 0.001;
  while (r.n < dut::MAXROOT && scan(vs, P, vmax, r.z[static_cast<size_t>(r.n)], r.v[static_cast<size_t>(r.n)])) {
    vs = r.v[static_cast<size_t>(r.n)] + 0.001;
    ++r.n;
  }
  return r;
}

// Pure fluids and mixtures of the three sets, 250 to 2600 K and 0.3 to 1e5
// bar, well beyond the sets' ranges: the grid holds points without a root
// (CO2 of the 2006 low set below 429 K), with one, two and three roots.
TEST(DuanScan, EarlyEndFindsTheRootsOfTheFullScan) {
  const dut::Dset sets[] = {dut::Dset::D92, dut::Dset::D06LO, dut::Dset::D06HI};
  const double x2s[] = {-1.0, -2.0, 0.001, 0.3, 0.7, 0.999};  // -1 pure H2O, -2 pure CO2
  std::array<int, dut::MAXROOT + 1> counts{};
  for (int it = 0; it < 30; ++it)
    for (int ip = 0; ip < 30; ++ip)
      for (const dut::Dset s : sets)
        for (const double x2 : x2s) {
          const double T = 250.0 + 81.0 * it, P = std::pow(10.0, -0.5 + ip * 0.19);
          const double x[3] = {0, 1.0 - x2, x2};
          const auto fill = [&] {
            if (x2 < 0.0)
              dut::purerules(s, x2 == -1.0 ? 1 : 2, T);
            else
              dut::mixrules(s, T, x);
          };
          fill();
          const Roots ref = roots(fullscan, P);
          fill();
          const Roots got = roots(dut::findpt, P);
          SCOPED_TRACE(testing::Message() << "set " << static_cast<int>(s) << " x2 " << x2 << " T " << T << " P " << P);
          ASSERT_EQ(got.n, ref.n);
          for (int k = 0; k < ref.n; ++k) {
            EXPECT_TRUE(samebits(got.v[static_cast<size_t>(k)], ref.v[static_cast<size_t>(k)])) << "root " << k;
            EXPECT_TRUE(samebits(got.z[static_cast<size_t>(k)], ref.z[static_cast<size_t>(k)])) << "root " << k;
          }
          ++counts[static_cast<size_t>(ref.n)];
        }
  for (int n = 0; n <= 3; ++n) EXPECT_GT(counts[static_cast<size_t>(n)], 0) << n << " roots";
}

/// Clears every value the file keeps between calls.
void forget() {
  dut::mixmemo = {};
  dut::mixblock = {};
  dut::xpowers = {};
  dut::mixterms = {};
  dut::purephi = {};
}

// Kept mixture values answer only for their own set, T, P and composition:
// states that differ from a first one in a single key each, visited in turn
// twice, give the bits of a fresh evaluation every time.
TEST(DuanScan, KeptMixtureValuesEqualFreshEvaluations) {
  struct State { double T, P, x1, x2; };
  const State states[] = {{900, 3000, 0.3, 0.7},  {901, 3000, 0.3, 0.7},  {900, 3100, 0.3, 0.7},
                          {900, 3000, 0.31, 0.7}, {900, 3000, 0.3, 0.71}, {900, 2000, 0.3, 0.7}};
  using Eq = void (*)(double, double, const double*, double&, double&, double&, double&, double&, double&,
                      double&);
  const Eq eq92 = [](double T, double P, const double* x, double& v, double& a1, double& a2, double& p1,
                     double& p2, double& m1, double& m2) {
    dut::duan92eq(T, P, x, v, a1, a2, p1, p2);
    m1 = m2 = 0.0;
  };
  const Eq eqs[] = {eq92, dut::duan06eqlo, dut::duan06eqhi};
  struct Out { double v, a1, a2, p1, p2, m1, m2; };
  const auto eval = [](Eq f, const State& st) {
    const double x[3] = {0, st.x1, st.x2};
    Out o{};
    f(st.T, st.P, x, o.v, o.a1, o.a2, o.p1, o.p2, o.m1, o.m2);
    return o;
  };
  Out fresh[3][std::size(states)];
  for (size_t e = 0; e < 3; ++e)
    for (size_t i = 0; i < std::size(states); ++i) {
      forget();
      fresh[e][i] = eval(eqs[e], states[i]);
    }
  forget();
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(states); ++i)
      for (size_t e = 0; e < 3; ++e) {
        SCOPED_TRACE(testing::Message() << "set " << e << " state " << i << " round " << round);
        const Out o = eval(eqs[e], states[i]), &f = fresh[e][i];
        for (const auto& [a, b] : {std::pair{o.v, f.v}, {o.a1, f.a1}, {o.a2, f.a2}, {o.p1, f.p1}, {o.p2, f.p2},
                                   {o.m1, f.m1}, {o.m2, f.m2}})
          EXPECT_TRUE(samebits(a, b)) << a << " " << b;
      }
}

// A mixture with three roots writes its line at every evaluation, the repeated
// one too, and keeps nothing from it.
TEST(DuanScan, ThreeRootMixtureWritesItsLineEveryTime) {
  forget();
  std::ostringstream screen;
  io::set_screen(&screen);
  const double x[3] = {0, 0.999, 0.001};
  double v, a1, a2, b1, b2;
  for (int k = 0; k < 2; ++k) {
    double p1 = 1, p2 = 1;  // given: the pure fluids are not evaluated
    dut::duan92eq(268.37, 3.6, x, v, k == 0 ? a1 : b1, k == 0 ? a2 : b2, p1, p2);
  }
  io::set_screen(nullptr);
  const std::string line = fw::f(268.37, 20, 10) + fw::f(3.6, 20, 10) + " more phases than expected\n";
  EXPECT_EQ(screen.str(), line + line);
  EXPECT_TRUE(samebits(a1, b1));
  EXPECT_TRUE(samebits(a2, b2));
}

}  // namespace
