// Albite with Al-Si order (special-phase code "ABSAL"): the disordered
// albite's heat-capacity and volume polynomials, plus a Landau model of the
// order with the order parameter Q and a coupled displacive parameter Qd.
#include <cmath>

#include "thermo/fluid_base.h"
#include "thermo/gspec.h"

namespace {

constexpr double TORDER = 1290.0;  // K: no order terms from here on
constexpr int MAXEVAL = 30;        // evaluations of F(Q) in the root search

// Disordered albite at 298.15 K and 1 bar, and its heat capacity.
constexpr Cpfun ALBD{.H0 = -3921618.2, .S0 = 224.412, .k1 = 393.63574, .k3 = -7892826.0,
                     .k4 = -4830.996 / 2.0, .k8 = 1070636032.0};

/// Coefficients of F(Q) = v Q + u Q^3 + A Q^5 + B Q^7 + m Q^9 + w Q^11 + r Q^13 + t Q^15.
struct Fpoly {
  double v, u, A, B, m, w, r, t;
  double operator()(double Q) const {
    const double q2 = Q * Q;
    return Q * (v + q2 * (u + q2 * (A + q2 * (B + q2 * (m + q2 * (w + q2 * (r + q2 * t)))))));
  }
};

}  // namespace

void albite(double P, double T, double& G, double& H, double& S, double& X, double& V) {
  G = H = S = X = V = 0.0;
  if (T >= TORDER) return;
  const double a = -2.171 - 3.043 * T + (-0.001569) * T * T + 2.109e-06 * T * T * T;
  const double f = T - 1251.0;
  const double a3 = a * a * a, a5 = a3 * a * a, f2 = f * f, f3 = f2 * f;
  const Fpoly F{228.03598 * f * (T - 824.1) / a - a,
                285263.48 * (T - 824.1) / a + (-1529796.086839939) * f3 / a3,
                215274699.3841757 * f3 * f2 / a5 + (-5741132896.076442) * f2 / a3,
                1346498256597.1343 * f2 * f2 / a5 + (-7181917296898.692) * f / a3,
                3368826081663354.5 * f3 / a5 + (-2994759454459064.0) / a3,
                4.214260624880568e18 * f2 / a5,
                2.635931951353478e21 * f / a5,
                6.594881399735987e23 / a5};

  // Search downwards from D in steps of c; a sign change (or a small product)
  // halves the step and retries above, until Q is within 1e-4 of D.
  double D = T < 1100.0 ? 1.1 : 0.6, c = 0.1, E = -1.0, Q = 0.0;
  int neval = 0;
  for (bool found = false; !found;) {
    Q = D - c;
    if (Q < 9.999999747378752e-06) Q = 0.0001;
    for (;;) {
      if (std::fabs(Q - D) < 9.999999747378752e-05 || neval > MAXEVAL) {
        found = true;
        break;
      }
      const double fq = F(Q);
      ++neval;
      if (E * fq < 0.0010000000474974513) {
        c /= 2.0;
        Q += c;
      } else {
        D = Q;
        E = fq;
        break;
      }
    }
  }

  const double Qd = (-5.479 * f * Q - 6854.0 * Q * Q * Q) / a;
  const double q2 = Q * Q, d2 = Qd * Qd;
  S = -((-3.043 + (-0.003138) * T + 6.327000000000001e-06 * T * T) * Q * Qd + 2.7395 * q2 + 20.81 * d2);
  H = Q * (-2.171 - (-0.001569) * T * T + (-4.218e-06) * T * T * T) * Qd + 1713.5 * q2 * q2 -
      3427.1145 * q2 - 17149.521 * d2 + (-2325.25) * d2 * d2 + 7266.666666666667 * d2 * d2 * d2;
  V = H / 335282.925;
  G = H - T * S + (P - 1.0) * V;
  X = 30.019441 * T / 13708.0;
}

void albsal(double P, double T, double& G, double& V) {
  const double dT = T - 298.15, dp = P - 1.0;
  constexpr double v1 = -1.96083415356e-05, v2 = 4.90144713e-11;  // J/bar per bar, per bar^2
  const double VT = 10.083 + 0.0002652555298656 * dT + 3.26759781e-08 * dT * dT;
  V = VT + v1 * dp + v2 * dp * dp;
  // Integral of V dP from 1 bar: v2 (P-1)^3/3 + v1 (P-1)^2/2 + VT (P-1).
  G = v2 * (P * P * P / 3.0 - P * P + P - 0.3333333333333333) + v1 * (P * P / 2.0 - P + 0.5) + VT * dp +
      gcp(ALBD, T);
  double go, ho, so, xo, vo;
  albite(P, T, go, ho, so, xo, vo);
  G += go;
  V += vo;
}
