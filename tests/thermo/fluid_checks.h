// Checks shared by the fluid tests: V against the central difference of G
// over P, and the lowest-G root choice across a liquid-vapour switch.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fluidtest {

/// G (J/mol) and V (J/bar) of one fluid at P (bar) and T (K).
using Gv = std::function<void(double P, double T, double& G, double& V)>;

/// V equals dG/dP by a central difference with the step h (bar), to the
/// relative tolerance rtol.
inline void expect_v_is_dgdp(const Gv& f, double P, double T, double h, double rtol) {
  double g1, g2, v1, v2, g, v;
  f(P - h, T, g1, v1);
  f(P + h, T, g2, v2);
  f(P, T, g, v);
  EXPECT_NEAR(v, (g2 - g1) / (2.0 * h), rtol * std::fabs(v)) << "P = " << P << ", T = " << T;
}

/// Across [p1, p2] at T, G is the lowest of the fluid's branches exactly when
/// it is continuous and concave in P: every difference quotient of G between
/// neighbouring points lies between the volumes at the two points (within
/// the tolerance tol). A root of higher G on one side of the switch makes G
/// jump there and breaks this. Returns the volumes at p1 and p2.
inline void expect_concave_g(const Gv& f, double T, double p1, double p2, int n, double tol, double& v1,
                             double& v2) {
  double pp = p1, gp, vp;
  f(pp, T, gp, vp);
  v1 = vp;
  for (int i = 1; i <= n; ++i) {
    const double p = p1 + (p2 - p1) * i / n;
    double g, v;
    f(p, T, g, v);
    const double q = (g - gp) / (p - pp);
    EXPECT_LE(q, std::fmax(v, vp) + tol) << "between " << pp << " and " << p << " bar, T = " << T;
    EXPECT_GE(q, std::fmin(v, vp) - tol) << "between " << pp << " and " << p << " bar, T = " << T;
    pp = p;
    gp = g;
    vp = v;
  }
  v2 = vp;
}

}  // namespace fluidtest
