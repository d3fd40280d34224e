#include "thermo/water_hgk.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "env/fatal.h"
#include "env/fw.h"
#include "thermo/fluid_base.h"

namespace {

// Reference: L. Haar, J. S. Gallagher and G. S. Kell (1984), NBS/NRC Steam
// Tables, Hemisphere, Washington DC, Appendix A: base function (eqs. A.1-A.4),
// residual function (eq. A.5: 36 fitted terms and 4 additional terms). The
// ideal-gas function is that of H. W. Woolley (1980), in Straub and Scheffler
// (eds.), Water and Steam, Pergamon, 166-175, as adopted there.
// Units: density in g/cm3, T in K, A in bar cm3/g (10 times the published J/g).

constexpr double RW = 4.6152;        // gas constant of water (bar cm3/(g K))
constexpr double TSTAR = 647.073;    // tau = T/TSTAR
constexpr double MW = 18.0152;       // molar mass (g/mol)
constexpr double RHOMIN = 1e-08;     // densities are held in [RHOMIN, RHOMAX]
constexpr double RHOMAX = 1.9;
constexpr double EXPMIN = -150.0;    // an additional term below this exponent is left out
constexpr int NRES = 36;             // residual terms
constexpr int NADD = 4;              // additional terms 37..40
constexpr int MAXPASS = 100;         // Newton passes of the density search
constexpr std::string_view FLUID = "water (Haar-Gallagher-Kell)";

// Coefficients g(i) of the residual (1..36) and additional (37..40) terms.
constexpr std::array<double, NRES + NADD + 1> g{
    0.0,
    -5306.2968529023, 22744.901424408, 7877.9333020687, -698.30527374994,
    178638.32875422, -395147.31563338, 338038.84280753, -138550.50202703,
    -2563743.661326, 4821257.5981415, -3418301.696966, 1222315.6417448,
    11797433.655832, -21734810.110373, 10829952.16862, -2544199.8064049,
    -31377774.947767, 52911910.757704, -13802577.177877, -2510991.4369001,
    46561826.115608, -72752773.275387, 4177424.6148294, 14016358.244614,
    -31555231.392127, 47929666.384584, 4091266.4781209, -13626369.388386,
    6962522.0862664, -10834900.096447, -2272282.7401688, 3836548.600066,
    68833.257944332, 217572.45522644, -26627.94482977, -707304.18082074,
    -2.25, -16.8, 0.55, -930.0};
// Exponents of the residual terms: (1 - exp(-rho))^k(i) / tau^l(i).
constexpr std::array<int, NRES + 1> kres{0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5,
                                         5, 6, 6, 6, 6, 7, 7, 7, 7, 9, 9, 9, 9, 3, 3, 1, 5};
constexpr std::array<int, NRES + 1> lres{0, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2,
                                         4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 0, 3, 3, 3};
// Additional terms j = 1..4 (terms 37..40): g d^l exp(-alpha d^k - beta e^2)
// with d = rho/rhoj - 1 and e = T/Tj - 1. The densities rhoj are those this
// program has always used (0.319, 0.31, 0.31, 1.55; the published ones are
// 0.319 for the first three); they differ only near the critical point.
constexpr std::array<double, NADD + 1> rhoj{0.0, 0.319, 0.31, 0.31, 1.55};
constexpr std::array<double, NADD + 1> tj{0.0, 640.0, 640.0, 641.6, 270.0};
constexpr std::array<double, NADD + 1> alj{0.0, 34.0, 40.0, 30.0, 1050.0};
constexpr std::array<double, NADD + 1> bej{0.0, 20000.0, 20000.0, 40000.0, 25.0};
constexpr std::array<int, NADD + 1> kadd{0, 2, 2, 2, 4};
constexpr std::array<int, NADD + 1> ladd{0, 0, 2, 0, 0};
// Ideal-gas coefficients c(1..18): A_id = -RT (1 + (c1/Tc + c2) ln Tc + sum c(i) Tc^(i-6)), Tc = T/100.
constexpr std::array<double, 19> cid{
    0.0,
    19.730271018, 20.9662681977, -0.483429455355, 6.05743189245, 22.56023885, -9.87532442,
    -4.3135538513, 0.458155781, -0.047754901883, 0.0041238460633, -2.7929052852e-4,
    1.4481695261e-5, -5.6473658748e-7, 1.6200446e-8, -3.303822796e-10, 4.51916067368e-12,
    -3.70734122708e-14, 1.37546068238e-16};
// Base function: bb(tau) = b1 + b2 ln tau + b3/tau^3 + b4/tau^5, Bb(tau) = B1 + B2/tau + B3/tau^2 + B4/tau^4 (cm3/g).
constexpr double b1 = 0.7478629, b2 = -0.3540782, b3 = 0.007159876, b4 = -0.003528426;
constexpr double B1 = 1.1278334, B2 = -0.5944001, B3 = -5.010996, B4 = 0.63684256;
constexpr double ALPHA = 11.0, BETA = 44.33333333333333, GAMMA = 3.5;
// Gibbs energy of this program's water scale: G = 1.80152 (A + P/rho) + GSHIFT1 - GSHIFT2,
// which puts G(298.15 K, 1 bar) at -306685.5925 J/mol.
constexpr double GSHIFT1 = 54955.23561461194, GSHIFT2 = 306685.5925;

// Saturation curve: Ps = 220.93 exp(sum a(i) t^((i+1)/2) / (T/647.25)), t = |1 - T/647.25|.
constexpr std::array<double, 9> asat{0.0, -7.8889166, 2.5514255, -6.716169, 33.239495,
                                     -105.38479, 174.35319, -148.39348, 48.631602};
constexpr double TSAT = 647.25;  // upper end of the saturation curve (K)
constexpr double PCRIT = 220.55; // reference pressure above TSAT (bar)

double ipow(double x, int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

/// Temperature functions of one T, computed once per density search.
struct Tfun {
  double T, tau, RT, bb, Bbb;  // Bbb = Bb/bb - gamma
  std::array<double, 7> taul;  // 1/tau^l for l = 0..6
  explicit Tfun(double t) : T(t), tau(t / TSTAR), RT(RW * t) {
    bb = b1 + b2 * std::log(tau) + b3 / ipow(tau, 3) + b4 / ipow(tau, 5);
    const double Bb = B1 + B2 / tau + B3 / (tau * tau) + B4 / ipow(tau, 4);
    Bbb = Bb / bb - GAMMA;
    for (int l = 0; l <= 6; ++l) taul[static_cast<size_t>(l)] = 1.0 / ipow(tau, l);
  }
};

/// Helmholtz function A (bar cm3/g), pressure Pc = rho^2 dA/drho (bar) and
/// dPc/drho at density rho (already held in [RHOMIN, RHOMAX]). Haar et al.
/// 1984, eqs. A.1-A.5; the ideal-gas function is added by the caller.
void helm(const Tfun& tf, double rho, double& A, double& Pc, double& dPc) {
  // Base function.
  const double y = tf.bb * rho / 4.0;
  const double om = 1.0 - y;
  const double zb = (1.0 + ALPHA * y + BETA * y * y) / (om * om * om) + 4.0 * y * tf.Bbb;
  const double dzb = (ALPHA + 2.0 * BETA * y) / (om * om * om) +
                     3.0 * (1.0 + ALPHA * y + BETA * y * y) / (om * om * om * om) + 4.0 * tf.Bbb;
  A = tf.RT * (-std::log(om) - (BETA - 1.0) / om + (ALPHA + BETA + 1.0) / (2.0 * om * om) +
               4.0 * y * tf.Bbb + 15.16666666666667 + std::log(rho * tf.RT / 1.01325));
  Pc = tf.RT * rho * zb;
  dPc = tf.RT * (zb + y * dzb);

  // Residual terms: A_i = g/k (1 - e^-rho)^k / tau^l.
  const double er = std::exp(-rho), om1 = 1.0 - er;
  double da = 0.0, d2a = 0.0;
  for (int i = 1; i <= NRES; ++i) {
    const int k = kres[static_cast<size_t>(i)];
    const double gt = g[static_cast<size_t>(i)] * tf.taul[static_cast<size_t>(lres[static_cast<size_t>(i)])];
    const double pk1 = ipow(om1, k - 1);  // (1 - e^-rho)^(k-1)
    A += gt / k * pk1 * om1;
    da += gt * pk1 * er;
    d2a += gt * ((k - 1) * (k > 1 ? ipow(om1, k - 2) : 0.0) * er * er - pk1 * er);
  }

  // Additional terms: A_j = g d^l exp(h), h = -alpha d^k - beta e^2.
  for (int j = 1; j <= NADD; ++j) {
    const double d = rho / rhoj[static_cast<size_t>(j)] - 1.0;
    const double e = tf.T / tj[static_cast<size_t>(j)] - 1.0;
    const int k = kadd[static_cast<size_t>(j)], l = ladd[static_cast<size_t>(j)];
    const double al = alj[static_cast<size_t>(j)];
    const double h = -al * ipow(d, k) - bej[static_cast<size_t>(j)] * e * e;
    if (h <= EXPMIN) continue;
    const double gx = g[static_cast<size_t>(NRES + j)] * std::exp(h);
    const double f = ipow(d, l);
    const double f1 = l > 0 ? l * ipow(d, l - 1) : 0.0;
    const double f2 = l > 1 ? l * (l - 1) * ipow(d, l - 2) : 0.0;
    const double h1 = -al * k * ipow(d, k - 1), h2 = -al * k * (k - 1) * ipow(d, k - 2);
    const double s = 1.0 / rhoj[static_cast<size_t>(j)];  // dd/drho
    A += gx * f;
    da += gx * (f1 + f * h1) * s;
    d2a += gx * (f2 + 2.0 * f1 * h1 + f * (h1 * h1 + h2)) * s * s;
  }
  Pc += rho * rho * da;
  dPc += 2.0 * rho * da + rho * rho * d2a;
}

/// Ideal-gas part of A (bar cm3/g) at T.
double aideal(const Tfun& tf) {
  const double tc = tf.T / 100.0;
  double s = 1.0 + (cid[1] / tc + cid[2]) * std::log(tc);
  double tp = 1.0 / ipow(tc, 3);  // Tc^(i-6) for i = 3
  for (int i = 3; i <= 18; ++i) {
    s += cid[static_cast<size_t>(i)] * tp;
    tp *= tc;
  }
  return -tf.RT * s;
}

/// Bisection fallback of `density` from the last Newton iterate rho: the
/// density moves away from rho, the distance doubling, towards the side where
/// Pc reaches P until Pc - P changes sign; the bracket is then halved down to
/// the relative width rtol (or to the resolution of a double). Pc rises with
/// rho above the critical temperature, where the Newton steps can circle on
/// the flat isotherm; below it the bracket holds a root next to rho. Returns 0
/// when no bracket exists in [RHOMIN, RHOMAX] (P beyond Pc(RHOMAX)).
double bracketed(double P, const Tfun& tf, double rtol, double rho, double& A, double& Pc, double& dPc) {
  constexpr int MAXHALF = 200;  // doublings of the search and halvings of the bracket
  rho = std::fmin(std::fmax(rho, RHOMIN), RHOMAX);
  helm(tf, rho, A, Pc, dPc);
  const bool up = Pc < P;  // the root lies at higher density
  double lo = rho, hi = rho, h = 1e-3 * std::fmax(rho, 1e-3);
  bool found = false;
  for (int k = 1; k <= MAXHALF && !found; ++k) {
    double& moving = up ? hi : lo;
    (up ? lo : hi) = moving;
    moving = up ? std::fmin(moving + h, RHOMAX) : std::fmax(moving - h, RHOMIN);
    helm(tf, moving, A, Pc, dPc);
    found = up ? Pc >= P : Pc <= P;
    if (!found && (moving == RHOMAX || moving == RHOMIN)) return 0.0;
    h *= 2.0;
  }
  if (!found) return 0.0;
  for (int k = 1; k <= MAXHALF && hi - lo > rtol * lo; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    helm(tf, mid, A, Pc, dPc);
    (Pc < P ? lo : hi) = mid;
  }
  rho = 0.5 * (lo + hi);
  helm(tf, rho, A, Pc, dPc);
  return rho;
}

/// Density (g/cm3) of water at P (bar) by the damped Newton search, started
/// from `start` when it is above 0 (so that the search stays on that
/// density's branch), otherwise from the modified Redlich-Kwong volume;
/// `rtol` is the relative density tolerance. When the Newton passes do not
/// converge, `bracketed` solves it. Returns the density held in [RHOMIN,
/// RHOMAX] with A, Pc and dPc there.
double density(double P, const Tfun& tf, double rtol, double start, double& A, double& Pc, double& dPc) {
  const double T = tf.T;
  double pref = PCRIT;
  if (T <= TSAT) psat2(T, pref);

  double rho = start;
  if (!(start > 0.0)) {
    // Start volume (cm3/mol) from the modified Redlich-Kwong cubic.
    const double b = 14.28062 + 0.0006092237 * T;
    const double a = 127918600.0 - 22414.15 * T;
    const double c2 = -(83.14410000000001 * T / P);
    const double c1 = c2 * b + a / (std::sqrt(T) * P) - b * b;
    const double c0 = -a * b / (std::sqrt(T) * P);
    double x1, x2, x3;
    int one;
    cubic(c2, c1, c0, x1, x2, one, x3);
    double v = x1;
    if (one == 0) v = (P >= pref) ? std::fmin(x1, std::fmin(x2, x3)) : std::fmax(x1, std::fmax(x2, x3));
    rho = v > 0.0 ? MW / v : RHOMAX;
  }

  for (int pass = 1; pass <= MAXPASS; ++pass) {
    rho = std::fmin(std::fmax(rho, RHOMIN), RHOMAX);
    helm(tf, rho, A, Pc, dPc);
    double rnew;
    if (dPc <= 0.0) {
      rnew = rho * (P > pref ? 1.05 : 0.95);
    } else {
      double step = (P - Pc) / std::fmax(dPc, 0.01);
      step = std::fmin(std::fmax(step, -0.1), 0.1);
      rnew = rho + step;
    }
    const bool done = std::fabs(1.0 - Pc / P) < 1e-05 && std::fabs(1.0 - rnew / rho) < rtol;
    rho = rnew;
    if (done) {
      rho = std::fmin(std::fmax(rho, RHOMIN), RHOMAX);
      helm(tf, rho, A, Pc, dPc);
      return rho;
    }
  }
  // Not met after MAXPASS passes: near the critical point the steps can
  // circle; beyond about 100 kbar the density runs into RHOMAX and the
  // pressure cannot be matched, and the bracket search finds no root either.
  const double r = bracketed(P, tf, rtol, rho, A, Pc, dPc);
  if (r == 0.0) fluidfail(FLUID, P, T);
  return r;
}

}  // namespace

void hgkfun(double rho, double T, double& A, double& Pc, double& dPc) {
  const Tfun tf(T);
  helm(tf, std::fmin(std::fmax(rho, RHOMIN), RHOMAX), A, Pc, dPc);
  A += aideal(tf);
}

void psat2(double T, double& Ps) {
  if (T <= 314.0) {
    Ps = std::exp(6.3573118 - 8858.843 / T + 607.56335 / std::pow(T, 0.6));
    return;
  }
  const double tr = T / TSAT;
  const double t = std::fabs(1.0 - tr);
  double s = 0.0;
  for (int i = 1; i <= 8; ++i) s += asat[static_cast<size_t>(i)] * std::pow(t, (i + 1) / 2.0);
  Ps = 220.93 * std::exp(s / tr);
}

void whaar2(TextRef name, double P, double T, double& G, double& V) {
  pfluid(FLUID, P, T);
  name.set("STEAM");
  const Tfun tf(T);
  double A, Pc, dPc;
  const double rho = density(P, tf, 1e-05, 0.0, A, Pc, dPc);
  A += aideal(tf);
  V = MW / 10.0 / rho;                                    // J/bar
  G = MW / 10.0 * (A + P / rho) + GSHIFT1 - GSHIFT2;      // J/mol
}

void rhoetc(double P, double T, double& rho, double& alpha, double& beta, double& dalpdt,
            double& dbetdt, double& dbetdp) {
  constexpr double DT = 0.001, DP = 0.01;  // steps of the central differences
  if (P <= DP) {
    const std::string l1 = " P =" + fw::f(P, 9, 2) + "  The water density for the aqueous species needs P > " +
                           fw::f(DP, 4, 2) + " bar";
    const std::string l2 = " T =" + fw::f(T, 9, 2) + " K";
    fatal(Banner::Fatal, {"", "", l1, l2}, 0);
  }
  double A, Pc, dPc;
  // Density and compressibility beta = 1/(rho dPc/drho) at one point. The
  // shifted points start from the centre's density: near the saturation
  // curve an own start could land them on the other branch.
  double centre = 0.0;
  auto point = [&](double p, double t, double& b) {
    const double r = density(p, Tfun(t), 1e-12, centre, A, Pc, dPc);
    b = 1.0 / (r * dPc);
    return r;
  };
  double btm, btp, bdum, bpm, bpp;
  rho = point(P, T, beta);
  centre = rho;
  const double rm1 = point(P, T - DT, btm), rp1 = point(P, T + DT, btp);
  const double rm2 = point(P, T - 2.0 * DT, bdum), rp2 = point(P, T + 2.0 * DT, bdum);
  point(P - DP, T, bpm);
  point(P + DP, T, bpp);
  alpha = -(rp1 - rm1) / (2.0 * DT * rho);
  const double alm = -(rho - rm2) / (2.0 * DT * rm1);  // expansivity at T - DT
  const double alp = -(rp2 - rho) / (2.0 * DT * rp1);  // expansivity at T + DT
  dalpdt = (alp - alm) / (2.0 * DT);
  dbetdt = (btp - btm) / (2.0 * DT);
  dbetdp = (bpp - bpm) / (2.0 * DP);
}
