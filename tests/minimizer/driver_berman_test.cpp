// The whole road of an equilibrium on real data: the Al2SiO5 polymorphs of
// Berman (1988) read from the example database, evaluated at P and T,
// minimized. On either side of each phase boundary the stable polymorph is the
// one of lowest G, and the fields lie where the published phase diagram has
// them.
#include "tests/minimizer/driver_fixture.h"

namespace {

// The bundled example database: element components SI, AL, CA, NA, C, O, H,
// E; selection AB takes the Berman (1988) kyanite, andalusite, sillimanite,
// corundum and quartz. Bulk Al2SiO5 + 0.5 SiO2: one polymorph and quartz.
void read() { dfx::readdbfile(PEL_SOURCE_DIR "/examples/petrodb.txt", {1.5, 2.0, 0, 0, 0, 6.0, 0, 0}, "AB"); }

double g(const char* name, double TC, double P) {
  sure.TC = TC;
  sure.P = P;
  nurvonpt();
  return inre.ggk[dfx::phase(name)];
}

// The polymorph of the last equilibrium, after checking the assemblage.
std::string polymorph() {
  const auto st = dfx::stable();
  EXPECT_EQ(st.size(), 2u);
  std::string poly;
  for (const dfx::Stable& s : st) {
    if (s.name == "QUARTZ") {
      EXPECT_NEAR(s.n, 0.5, 1e-9);
    } else {
      EXPECT_NEAR(s.n, 1.0, 1e-9);
      poly = s.name;
    }
  }
  return poly;
}

std::string lowest(double TC, double P) {
  std::string best;
  double gb = 1e300;
  for (const char* p : {"KYANITE", "ANDALUSITE", "SILLIMANITE"}) {
    const double gp = g(p, TC, P);
    if (gp < gb) {
      gb = gp;
      best = p;
    }
  }
  return best;
}

TEST(DriverBerman, StablePolymorphIsTheOneOfLowestG) {
  struct Point {
    double TC, P;
    const char* field;  // from the published diagram
  };
  const Point points[] = {
      {400, 1000, "ANDALUSITE"}, {400, 7000, "KYANITE"},  {750, 3000, "SILLIMANITE"},
      {700, 10000, "KYANITE"},   {550, 1000, "ANDALUSITE"}, {800, 1000, "SILLIMANITE"},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::to_string(p.TC) + " C, " + std::to_string(p.P) + " bar");
    read();
    const std::string want = lowest(p.TC, p.P);
    EXPECT_EQ(want, p.field);
    dfx::equilibrium(p.TC, p.P);
    EXPECT_EQ(polymorph(), want);
  }
}

// Boundary of two polymorphs along T at fixed P, or along P at fixed T, by
// bisection on their G; the points either side must give the two phases.
TEST(DriverBerman, EitherSideOfEachBoundary) {
  struct Boundary {
    const char *low, *high;  // stable below and above the boundary
    bool alongT;             // true: T varies at fixed P; false: P varies at fixed T
    double fixed, lo, hi;    // fixed P or T, bracket of the varying one
    double step;             // distance from the boundary (K or bar)
  };
  const Boundary bounds[] = {
      {"ANDALUSITE", "SILLIMANITE", true, 2000, 500, 900, 1.0},
      {"KYANITE", "SILLIMANITE", true, 8000, 550, 1000, 1.0},
      {"ANDALUSITE", "KYANITE", false, 400, 1000, 7000, 20.0},
  };
  for (const Boundary& b : bounds) {
    SCOPED_TRACE(std::string(b.low) + " / " + b.high);
    read();
    auto diff = [&](double v) {
      const double TC = b.alongT ? v : b.fixed, P = b.alongT ? b.fixed : v;
      return g(b.high, TC, P) - g(b.low, TC, P);
    };
    double lo = b.lo, hi = b.hi;
    ASSERT_GT(diff(lo), 0.0);
    ASSERT_LT(diff(hi), 0.0);
    for (int i = 0; i < 60; ++i) {
      const double m = 0.5 * (lo + hi);
      (diff(m) > 0 ? lo : hi) = m;
    }
    const double v = 0.5 * (lo + hi);
    for (double side : {-1.0, 1.0}) {
      const double w = v + side * b.step;
      const double TC = b.alongT ? w : b.fixed, P = b.alongT ? b.fixed : w;
      SCOPED_TRACE("at " + std::to_string(TC) + " C, " + std::to_string(P) + " bar");
      read();
      dfx::equilibrium(TC, P);
      EXPECT_EQ(polymorph(), side < 0 ? b.low : b.high);
    }
  }
}

}  // namespace
