#include "thermo/fluid_duan.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "thermo/fluid_base.h"

// References: Z. Duan, N. Moller and J. H. Weare (1992), Geochim. Cosmochim.
// Acta 56, 2605-2617 (pure fluids) and 2619-2631 (mixtures); Z. Duan and Z.
// Zhang (2006), Geochim. Cosmochim. Acta 70, 2311-2324 (the low- and
// high-pressure sets and their interaction parameters).
//
// State kept between calls, each value answering only for bit-equal
// arguments, so that no result depends on it: the mixing-rule combinations of
// the last (set, T) (`mixterms`), the pure-fluid fugacity coefficients
// (`purephi`), the mixing rules of the last composition (`mixblock`,
// `xpowers`) and the mixtures last evaluated (`mixmemo`).

namespace {

constexpr double R = 0.08314467;  // dm3 bar/(mol K)
constexpr double PJOIN = 2000.0;  // bar: the 2006 low set below, the high set above
constexpr int NCOMP = 2;          // components 1 = H2O, 2 = CO2
constexpr int MAXROOT = 5;        // roots recorded by the root choice
constexpr double VSCANMAX = 500.0;  // dm3/mol: the root scan ends above max(this, 2 RT/P)
constexpr int MAXHALF = 200;      // halvings of the bisection of one root

enum class Dset { D92 = 0, D06LO = 1, D06HI = 2 };

/// Constants of one component in one set: critical point (K, bar), the a's of
/// the reduced virial terms, and alpha, beta, gamma (reduced).
struct Dcoef {
  double Tc, Pc;
  std::array<double, 13> a;  // a(1..12)
  double alpha, beta, gamma;
};

// coef[set][component], component 1 = H2O, 2 = CO2 (slot 0 unused).
constexpr std::array<std::array<Dcoef, NCOMP + 1>, 3> coef{{
    {{{},
      {647.25, 221.19,
       {0, 0.086444922, -0.396918955, -0.0573334886, -0.000293893, -0.00415775512, 0.0199496791,
        0.000118901426, 0.000155212063, -0.000106855859, -4.93197687e-06, -2.73739155e-06, 2.65571238e-06},
       0.00896079018, 4.02, 0.0257},
      {304.2, 73.825,
       {0, 0.0899288497, -0.494783127, 0.0477922245, 0.0103808883, -0.0282516861, 0.0949887563,
        0.00052060088, -0.000293540971, -0.00177265112, -2.51101973e-05, 8.93353441e-05, 7.88998563e-05},
       -0.0166727022, 1.398, 0.0296}}},
    {{{},
      {647.25, 221.19,
       {0, 0.0438269941, -0.168244362, -0.236923373, 0.0113027462, -0.0767764181, 0.0971820593,
        6.62674916e-05, 0.00106637349, -0.00123265258, -8.93953948e-06, -3.88124606e-05, 5.61510206e-05},
       0.00751274488, 2.51598931, 0.0394},
      {304.1282, 73.773,
       {0, 0.114400435, -0.938526684, 0.721857006, 0.00881072902, 0.0636473911, -0.0770822213,
        0.000901506064, -0.00681834166, 0.00732364258, -0.000110288237, 0.00126524193, -0.00149730823},
       0.0078194073, -4.22918013, 0.1585}}},
    {{{},
      {647.25, 221.19,
       {0, 0.0468071541, -0.281275941, -0.243926365, 0.0110016958, -0.0386603525, 0.0930095461,
        -1.15747171e-05, 0.000419873848, -0.000582739501, 1.00936e-06, -1.01713593e-05, 1.63934213e-05},
       -0.0449505919, -0.315028174, 0.0125},
      {304.1282, 73.773,
       {0, 0.0057257344, 7.94836769, -38.4236281, 0.0371600369, -1.92888994, 6.6425477, -7.0220395e-06,
        0.0177093234, -0.0481892026, 3.88344869e-06, -0.000554833167, 0.00170489748},
       -0.41303922, -8.47988634, 0.028}}},
}};

/// Component terms of the fugacity coefficient.
struct Cterms {
  double B, C, D, E, F, beta, gamma;  // B'_i, C'_i, D'_i, E'_i, F'_i, beta_i, gamma'_i
};

/// The fluid of the evaluation under way (rebuilt before every use).
struct Dthings {
  double B, C, D, E, F, beta, gamma;  // dm3/mol scaled
  double RT;
  std::array<Cterms, NCOMP + 1> ct;   // ct[1] H2O, ct[2] CO2
};
Dthings dthings;

/// Reduced values of one component at T and its critical volume.
struct Dred {
  double B, C, D, E, F, Vc;
};

Dred reduced(const Dcoef& k, double T) {
  const double tr = k.Tc / T;  // 1/Tr
  const double t2 = tr * tr, t3 = t2 * tr;
  const auto& a = k.a;
  return {a[1] + a[2] * t2 + a[3] * t3, a[4] + a[5] * t2 + a[6] * t3, a[7] + a[8] * t2 + a[9] * t3,
          a[10] + a[11] * t2 + a[12] * t3, k.alpha * t3, R * k.Tc / k.Pc};
}

/// Fills `dthings` for the pure component c of set s at T; the other
/// component's terms are 0.
void purerules(Dset s, int c, double T) {
  const Dcoef& k = coef[static_cast<size_t>(s)][static_cast<size_t>(c)];
  const Dred r = reduced(k, T);
  const double v = r.Vc, v2 = v * v;
  Dthings& d = dthings;
  d.B = r.B * v;
  d.C = r.C * v2;
  d.D = r.D * v2 * v2;
  d.E = r.E * v2 * v2 * v;
  d.F = r.F * v2;
  d.beta = k.beta;
  d.gamma = k.gamma * v2;
  d.RT = R * T;
  d.ct = {};
  d.ct[static_cast<size_t>(c)] = {2.0 * d.B, 3.0 * d.C, 5.0 * d.D, 6.0 * d.E, 2.0 * d.F, d.beta, 3.0 * d.gamma};
}

/// Single-precision constants of the 1992 interaction parameters, used as
/// single precision gives them.
constexpr double f32(float v) { return v; }

/// Interaction parameters k1, k2, k3 (the value of every mixed element) of set s at T.
void makek(Dset s, double T, double& k1, double& k2, double& k3) {
  if (s == Dset::D06LO) {
    k1 = 3.131 - 0.0050624 * T + 1.8641e-06 * T * T - 31.409 / T;
    k2 = 0.042877 * T - 46.646 - 1.0892e-05 * T * T + 15782.0 / T;
    k3 = 0.9;
  } else if (s == Dset::D06HI) {
    k1 = 9.034 - 0.0079212 * T + 2.3285e-06 * T * T - 2422.1 / T;
    k2 = 0.0018756 * T - 1.068 - 4.9371e-07 * T * T + 661.8 / T;
    k3 = 1.0;
  } else if (T <= f32(373.15f)) {
    k1 = f32(0.20611f) + f32(0.0006f) * T;
    k2 = f32(0.8023278f) - f32(0.0022206f) * T + f32(184.76823f) / T;
    k3 = f32(1.80544f) - f32(0.0032605f) * T;
  } else if (T <= f32(495.15f)) {
    k1 = f32(-10084.504f) - f32(4.2713447f) * T + f32(256477.78f) / T + f32(0.0016699748f) * T * T +
         f32(1816.78f) * std::log(T);
    k2 = f32(9.000263f) - f32(0.00623494f) * T - f32(2307.7124f) / T;
    k3 = f32(0.1800496f) * T - f32(74.1163f) - f32(0.00014090494f) * T * T + f32(10130.524f) / T;
  } else if (T <= f32(623.15f)) {
    k1 = f32(0.00078888f) * T - f32(0.3568f) + f32(333.399f) / T;
    k2 = f32(0.0192515f) * T - f32(19.97444f) + f32(5707.423f) / T;
    k3 = f32(12.1308f) - f32(0.0099489f) * T - f32(3042.096f) / T;
  } else {
    k1 = f32(0.0042113f) * T - f32(4.53122f) + f32(1619.7f) / T;
    k2 = f32(0.190552f) * T - f32(163.4855f) - f32(7.228514e-05f) * T * T + f32(46082.887f) / T;
    k3 = f32(1.7137f) - f32(0.00067136f) * T;
  }
}

/// The powers x^m, m = 0..6, of one mole fraction: std::pow(x, m) each.
using Powers = std::array<double, 7>;
/// The index combinations of one mixing rule, term[m] for m = 0..n (n <= 6).
using Terms = std::array<double, 7>;

/// The combinations of one mixing rule over n indices for two components. r1,
/// r2: signed cube roots of the reduced values; v1, v2: cube roots of the
/// critical volumes; p: power of the combined critical volume; kmix:
/// interaction factor of every index combination that holds both components.
/// With m indices on component 1 the combination is
/// ((m r1 + (n-m) r2)/n)^3 ((m v1 + (n-m) v2)/n)^(3p).
Terms combos(int n, int p, double r1, double r2, double v1, double v2, double kmix) {
  Terms term{};
  for (int m = 0; m <= n; ++m) {
    const double xr = (m * r1 + (n - m) * r2) / n, xv = (m * v1 + (n - m) * v2) / n;
    const double kf = (m == 0 || m == n) ? 1.0 : kmix;
    term[static_cast<size_t>(m)] = kf * xr * xr * xr * std::pow(xv, 3 * p);
  }
  return term;
}

/// One mixing rule over n indices: returns the mixture value and, in t1 and
/// t2, the component terms (n times the sum over the other n-1 indices).
double mixrule(int n, const Terms& term, const Powers& x1, const Powers& x2, double& t1, double& t2) {
  // Binomial sums: the value over n indices, the terms over n-1.
  double val = 0.0, binom = 1.0;
  for (int m = 0; m <= n; ++m) {
    val += binom * x1[static_cast<size_t>(m)] * x2[static_cast<size_t>(n - m)] * term[static_cast<size_t>(m)];
    binom = binom * (n - m) / (m + 1);
  }
  t1 = t2 = 0.0;
  binom = 1.0;
  for (int m = 0; m <= n - 1; ++m) {
    const double w = binom * x1[static_cast<size_t>(m)] * x2[static_cast<size_t>(n - 1 - m)];
    t1 += w * term[static_cast<size_t>(m + 1)];
    t2 += w * term[static_cast<size_t>(m)];
    binom = binom * (n - 1 - m) / (m + 1);
  }
  t1 *= n;
  t2 *= n;
  return val;
}

// The combinations of the six mixing rules (B, C, D, E, F, gamma) of the last
// MIXKEEP (set, T): they depend on T alone, while the mixture is evaluated at
// many compositions. State between calls.
constexpr int MIXKEEP = 4;
constexpr int NRULE = 6;
struct Mixterms {
  Dset s = Dset::D92;
  double T = 0.0;
  bool set = false;
  std::array<Terms, NRULE> t;
};
std::array<Mixterms, MIXKEEP> mixterms;
int mixnext = 0;

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const std::array<Terms, NRULE>& ruleterms(Dset s, double T) {
  for (const Mixterms& m : mixterms)
    if (m.set && m.s == s && same(m.T, T)) return m.t;
  const Dcoef& kw = coef[static_cast<size_t>(s)][1];
  const Dcoef& kc = coef[static_cast<size_t>(s)][2];
  const Dred w = reduced(kw, T), c = reduced(kc, T);
  double k1, k2, k3;
  makek(s, T, k1, k2, k3);
  const double v1 = std::cbrt(w.Vc), v2 = std::cbrt(c.Vc);
  Mixterms& m = mixterms[static_cast<size_t>(mixnext)];
  mixnext = (mixnext + 1) % MIXKEEP;
  m = {s, T, true, {}};
  m.t[0] = combos(2, 1, std::cbrt(w.B), std::cbrt(c.B), v1, v2, k1);
  m.t[1] = combos(3, 2, std::cbrt(w.C), std::cbrt(c.C), v1, v2, k2);
  m.t[2] = combos(5, 4, std::cbrt(w.D), std::cbrt(c.D), v1, v2, 1.0);
  m.t[3] = combos(6, 5, std::cbrt(w.E), std::cbrt(c.E), v1, v2, 1.0);
  m.t[4] = combos(2, 2, std::cbrt(w.F), std::cbrt(c.F), v1, v2, 1.0);
  m.t[5] = combos(3, 2, std::cbrt(kw.gamma), std::cbrt(kc.gamma), v1, v2, k3);
  return m.t;
}

// The powers of the last composition and the mixture block of the last (T,
// x) of each set: above 2000 bar the 2006 model forms the rules of the high
// set at P and at 2000 bar (the rules do not depend on P) and those of the
// low set, all for one composition. State between calls.
struct Xpowers {
  double x1 = 0.0, x2 = 0.0;
  bool set = false;
  Powers p1, p2;
};
Xpowers xpowers;
struct Mixblock {
  double T = 0.0, x1 = 0.0, x2 = 0.0;
  bool set = false;
  Dthings d;
};
std::array<Mixblock, 3> mixblock;  // by set

/// Fills `dthings` for the mixture x (x[1] H2O, x[2] CO2) of set s at T. A
/// negative reduced value enters by its signed cube root (std::cbrt).
void mixrules(Dset s, double T, const double* x) {
  Mixblock& kept = mixblock[static_cast<size_t>(s)];
  if (kept.set && same(kept.T, T) && same(kept.x1, x[1]) && same(kept.x2, x[2])) {
    dthings = kept.d;
    return;
  }
  const Dcoef& kw = coef[static_cast<size_t>(s)][1];
  const Dcoef& kc = coef[static_cast<size_t>(s)][2];
  const std::array<Terms, NRULE>& t = ruleterms(s, T);
  Xpowers& xp = xpowers;
  if (!(xp.set && same(xp.x1, x[1]) && same(xp.x2, x[2]))) {
    for (int m = 0; m <= 6; ++m) {
      xp.p1[static_cast<size_t>(m)] = std::pow(x[1], m);
      xp.p2[static_cast<size_t>(m)] = std::pow(x[2], m);
    }
    xp.x1 = x[1];
    xp.x2 = x[2];
    xp.set = true;
  }
  const Powers &x1 = xp.p1, &x2 = xp.p2;
  Dthings& d = dthings;
  Cterms& a = d.ct[1];
  Cterms& b = d.ct[2];
  d.B = mixrule(2, t[0], x1, x2, a.B, b.B);
  d.C = mixrule(3, t[1], x1, x2, a.C, b.C);
  d.D = mixrule(5, t[2], x1, x2, a.D, b.D);
  d.E = mixrule(6, t[3], x1, x2, a.E, b.E);
  d.F = mixrule(2, t[4], x1, x2, a.F, b.F);
  d.gamma = mixrule(3, t[5], x1, x2, a.gamma, b.gamma);
  d.beta = x[1] * kw.beta + x[2] * kc.beta;
  a.beta = kw.beta;
  b.beta = kc.beta;
  d.RT = R * T;
  kept = {T, x[1], x[2], true, d};
}

/// Compressibility factor Z and pressure P (bar) at V (dm3/mol).
void justf(double V, double& Z, double& P) {
  const Dthings& d = dthings;
  const double v2 = V * V, v4 = v2 * v2;
  Z = 1.0 + d.B / V + d.C / v2 + d.D / v4 + d.E / (v4 * V) +
      d.F / v2 * (d.beta + d.gamma / v2) * std::exp(-d.gamma / v2);
  P = Z * d.RT / V;
}

/// dP/dV at V, with g = exp(-gamma/V^2) at V.
double ableitg(double V, double g) {
  const Dthings& d = dthings;
  const double v2 = V * V, v3 = v2 * V, v4 = v2 * v2;
  return d.RT * (-1.0 / v2 - 2.0 * d.B / v3 - 3.0 * d.C / v4 - 5.0 * d.D / (v4 * v2) - 6.0 * d.E / (v4 * v3) +
                 d.F * g * (-3.0 * d.beta / v4 - 5.0 * d.gamma / (v4 * v2)) +
                 d.F * g * (d.beta / v3 + d.gamma / (v3 * v2)) * 2.0 * d.gamma / v3);
}

/// Z, P and dP/dV at V, the exponential computed once for both (the same
/// value `justf` and `ableitg` are given).
void justfd(double V, double& Z, double& P, double& dPdV) {
  const Dthings& d = dthings;
  const double v2 = V * V, v4 = v2 * v2;
  const double g = std::exp(-d.gamma / v2);
  Z = 1.0 + d.B / V + d.C / v2 + d.D / v4 + d.E / (v4 * V) + d.F / v2 * (d.beta + d.gamma / v2) * g;
  P = Z * d.RT / V;
  dPdV = ableitg(V, g);
}

/// Antiderivative of P over V (RT times dimensionless; dm3 bar/mol).
double integralf(double V) {
  const Dthings& d = dthings;
  const double v2 = V * V, v4 = v2 * v2;
  return d.RT * (std::log(V) - d.B / V - d.C / (2.0 * v2) - d.D / (4.0 * v4) - d.E / (5.0 * v4 * V) +
                 d.F / (2.0 * d.gamma) * (d.beta + 1.0 + d.gamma / v2) * std::exp(-d.gamma / v2));
}

/// The magnitudes of the fluid's terms, for `beyondroots`.
struct Dbound {
  double B, C, D, E, F, beta, gamma, RT;
};

/// The magnitudes of the current fluid's terms; `ok` is false when gamma < 0
/// (the exponential then exceeds 1, the bound of `beyondroots` does not hold
/// and the scan runs to its end).
Dbound dbound(bool& ok) {
  const Dthings& d = dthings;
  ok = d.gamma >= 0.0;
  return {std::fabs(d.B), std::fabs(d.C),    std::fabs(d.D),     std::fabs(d.E),
          std::fabs(d.F), std::fabs(d.beta), std::fabs(d.gamma), d.RT};
}

/// Whether P(V') < P for every V' >= V, so that no root can follow V. For
/// V' >= V each virial term of Z is at most its magnitude at V and, with
/// gamma >= 0, exp(-gamma/V'^2) <= 1: Z(V') <= zmax(V) and P(V') <= zmax(V)
/// RT/V' <= zmax(V) RT/V. The factor 1 + 1e-9 covers rounding: the computed
/// Z and P at V' and the computed zmax differ from their exact values by a
/// few units of 1e-16 relative to zmax (a sum of magnitudes).
bool beyondroots(const Dbound& b, double V, double P) {
  const double v2 = V * V, v4 = v2 * v2;
  const double zmax = 1.0 + b.B / V + b.C / v2 + b.D / v4 + b.E / (v4 * V) + b.F / v2 * (b.beta + b.gamma / v2);
  return zmax * b.RT / V * (1.0 + 1e-9) < P;
}

/// First root of P(V) = P above vstart on a falling branch of the isotherm
/// (a volume where the pressure rises through the target is no root). The
/// scan ends above vmax, or as soon as `beyondroots` proves that the pressure
/// stays below the target from the scan's point on: the scan then finds no
/// root either, as every root needs a point at or above the target. Returns
/// whether a root was found, with Z and V (V is not meaningful without a root).
bool findpt(double vstart, double P, double vmax, double& Z, double& V) {
  bool bounded;
  const Dbound bound = dbound(bounded);
  double pv, zv;
  V = vstart;
  double dv;
  justfd(V, zv, pv, dv);
  if (V > vmax) return false;
  for (;;) {
    double h = V / 5.0, vn, pn, zn, dn;
    for (;;) {
      vn = V + h;
      justfd(vn, zn, pn, dn);
      // Both below the target with a pressure maximum between them: look closer.
      if (pv < P && pn < P && dv > 0.0 && dn < 0.0 && h > 1e-05) {
        h /= 2.0;
        continue;
      }
      break;
    }
    if (pv >= P && pn < P) {
      // Bisection between vlo (at or above the target) and vhi (below).
      double vlo = V, vhi = vn, plo = pv, phi = pn;
      for (int k = 1; k <= MAXHALF; ++k) {
        if (std::fabs(phi - plo) < 1e-05 && std::fabs(vhi - vlo) < 1e-05) break;
        const double vm = 0.5 * (vlo + vhi);
        if (vm <= vlo || vm >= vhi) break;  // the bracket is at the resolution of a double
        double pm, zm;
        justf(vm, zm, pm);
        if (pm < P) {
          vhi = vm;
          phi = pm;
        } else {
          vlo = vm;
          plo = pm;
        }
      }
      // The midpoint, refined by one Newton step where that stays inside the
      // bracket: the tolerance of 1e-5 bar alone leaves a noise of 1e-5 RT/P
      // in G (1e-3 J/mol for a liquid at a few bar).
      V = 0.5 * (vlo + vhi);
      double dpdv;
      justfd(V, Z, pv, dpdv);
      const double vnew = V - (pv - P) / dpdv;
      if (vnew > vlo && vnew < vhi) {
        V = vnew;
        justf(V, Z, pv);
      }
      return true;
    }
    V = vn;
    pv = pn;
    dv = dn;
    if (V > vmax) return false;
    if (bounded && pv < P && beyondroots(bound, V, P)) return false;
  }
}

/// The root of lowest G at T and P: Z, V (dm3/mol). Of the roots on falling
/// branches (at most MAXROOT are recorded), G = -I(V) + P V + const selects.
void duanz(std::string_view fluid, double T, double P, double& Z, double& V) {
  const double vmax = std::fmax(VSCANMAX, 2.0 * dthings.RT / P);
  std::array<double, MAXROOT> vr{}, zr{};
  int n = 0;
  double vs = 0.001;
  while (n < MAXROOT && findpt(vs, P, vmax, zr[static_cast<size_t>(n)], vr[static_cast<size_t>(n)])) {
    vs = vr[static_cast<size_t>(n)] + 0.001;
    ++n;
  }
  if (n == 0) {
    io::write(SCREEN, fw::f(T, 20, 10) + fw::f(P, 20, 10) + " less phases than expected");
    fluidfail(fluid, P, T);
  }
  if (n > 2) io::write(SCREEN, fw::f(T, 20, 10) + fw::f(P, 20, 10) + " more phases than expected");
  int best = 0;
  double gbest = P * vr[0] - integralf(vr[0]);
  for (int k = 1; k < n; ++k) {
    const double g = P * vr[static_cast<size_t>(k)] - integralf(vr[static_cast<size_t>(k)]);
    if (g < gbest) {
      gbest = g;
      best = k;
    }
  }
  Z = zr[static_cast<size_t>(best)];
  V = vr[static_cast<size_t>(best)];
}

/// ln phi of component i in the current fluid at V and Z.
double lnphi(int i, double V, double Z) {
  const Dthings& d = dthings;
  const Cterms& t = d.ct[static_cast<size_t>(i)];
  const double v2 = V * V, v4 = v2 * v2;
  const double u = d.gamma / v2, g = std::exp(-u), g2 = 2.0 * d.gamma * d.gamma;
  return t.B / V + t.C / (2.0 * v2) + t.D / (4.0 * v4) + t.E / (5.0 * v4 * V) - std::log(Z) +
         (d.F * t.beta + t.F * d.beta) / (2.0 * d.gamma) * (1.0 - g) +
         (t.F * d.gamma + t.gamma * d.F - d.beta * d.F * (t.gamma - d.gamma)) / g2 * (1.0 - (1.0 + u) * g) -
         d.F * (t.gamma - d.gamma) / g2 * (2.0 - (2.0 + 2.0 * u + u * u) * g);
}

/// Both logarithms of the fugacity coefficients in the current fluid.
void equa9(double V, double Z, double& l1, double& l2) {
  l1 = lnphi(1, V, Z);
  l2 = lnphi(2, V, Z);
}

std::string_view purename(Dset s, int c) {
  static constexpr std::array<std::array<std::string_view, NCOMP + 1>, 3> names{{
      {"", "DU92H2O (Duan 1992 H2O)", "DU92CO2 (Duan 1992 CO2)"},
      {"", "DU06H2O (Duan 2006 H2O, low-pressure set)", "DU06CO2 (Duan 2006 CO2, low-pressure set)"},
      {"", "DU06H2O (Duan 2006 H2O, high-pressure set)", "DU06CO2 (Duan 2006 CO2, high-pressure set)"},
  }};
  return names[static_cast<size_t>(s)][static_cast<size_t>(c)];
}

/// Pure fluid c of set s: G (J/mol), V (J/bar), phi.
void duanpure(Dset s, int c, double T, double P, double& G, double& V, double& phi) {
  const std::string_view fluid = purename(s, c);
  pfluid(fluid, P, T);
  purerules(s, c, T);
  double Z;
  duanz(fluid, T, P, Z, V);
  phi = std::exp(lnphi(c, V, Z));
  G = gcp(c == 1 ? KD_H2O : KD_CO2, T) + 100.0 * dthings.RT * std::log(phi * P);
  V *= 100.0;
}

// Fugacity coefficients of the pure fluids at the last PHIKEEP (T, P) of each
// set and component (the 2006 model asks for P and 2000 bar in turn). A
// mixture evaluation needs them at every call and they depend on T and P
// alone; kept only from evaluations that wrote nothing (so a kept value stands
// for an evaluation without messages). State between calls.
constexpr int PHIKEEP = 4;
struct Purephi {
  double T = 0.0, P = 0.0, phi = 0.0;
  bool set = false;
};
struct Phiring {
  std::array<Purephi, PHIKEEP> k;
  int next = 0;  // the slot the next kept value takes
};
std::array<std::array<Phiring, NCOMP + 1>, 3> purephi;

/// phi of the pure fluid c of set s at T and P, as `duanpure` gives it.
double purefug(Dset s, int c, double T, double P) {
  Phiring& ring = purephi[static_cast<size_t>(s)][static_cast<size_t>(c)];
  for (const Purephi& k : ring.k)
    if (k.set && same(k.T, T) && same(k.P, P)) return k.phi;
  const unsigned long writes = io::writes();
  double G, V, phi;
  duanpure(s, c, T, P, G, V, phi);
  if (io::writes() == writes) {
    ring.k[static_cast<size_t>(ring.next)] = {T, P, phi, true};
    ring.next = (ring.next + 1) % PHIKEEP;
  }
  return phi;
}

std::string_view mixname(Dset s) {
  return s == Dset::D92 ? "H2O-CO2 (Duan 1992 mixture)"
                        : (s == Dset::D06LO ? "H2O-CO2 (Duan 2006 mixture, low-pressure set)"
                                            : "H2O-CO2 (Duan 2006 mixture, high-pressure set)");
}

// Volumes and fugacity coefficients of the mixtures last evaluated, in a
// table of MIXMEMO slots addressed by a hash of (set, T, P, x). The
// composition search of the minimizer asks for the same compositions at the
// same T and P again and again (each minimization of a bracket search starts
// from the same points), and each answer costs a root search; a slot is
// taken only when its whole key matches bit for bit, and kept only from
// evaluations that wrote nothing (so a kept value stands for an evaluation
// without messages). State between calls.
constexpr int MIXMEMO = 2048;  // a power of 2
struct Mixmemo {
  double T = 0.0, P = 0.0, x1 = 0.0, x2 = 0.0;
  Dset s = Dset::D92;
  bool set = false;
  double V = 0.0, pm1 = 0.0, pm2 = 0.0;
};
std::array<Mixmemo, MIXMEMO> mixmemo;

uint64_t bitsof(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

/// The slot of (s, T, P, x) in `mixmemo`.
Mixmemo& memoslot(Dset s, double T, double P, const double* x) {
  uint64_t h = static_cast<uint64_t>(s);
  for (const double v : {T, P, x[1], x[2]}) {
    h = (h ^ bitsof(v)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
  }
  return mixmemo[static_cast<size_t>(h & (MIXMEMO - 1))];
}

/// Mixture of set s: V (dm3/mol), activities, mixture fugacity coefficients.
void duanmix(Dset s, double T, double P, const double* x, double& V, double& a1, double& a2, double& pp1,
             double& pp2, double& pm1, double& pm2) {
  const std::string_view fluid = mixname(s);
  pfluid(fluid, P, T);
  if (pp1 == 0.0 && pp2 == 0.0) {
    pp1 = purefug(s, 1, T, P);
    pp2 = purefug(s, 2, T, P);
  }
  Mixmemo& m = memoslot(s, T, P, x);
  if (m.set && m.s == s && same(m.T, T) && same(m.P, P) && same(m.x1, x[1]) && same(m.x2, x[2])) {
    V = m.V;
    pm1 = m.pm1;
    pm2 = m.pm2;
  } else {
    const unsigned long writes = io::writes();
    mixrules(s, T, x);
    double Z, l1, l2;
    duanz(fluid, T, P, Z, V);
    equa9(V, Z, l1, l2);
    pm1 = std::exp(l1);
    pm2 = std::exp(l2);
    if (io::writes() == writes) m = {T, P, x[1], x[2], s, true, V, pm1, pm2};
  }
  a1 = x[1] * pm1 / pp1;
  a2 = x[2] * pm2 / pp2;
}

}  // namespace

void duan92h2o(double T, double P, double& G, double& V, double& phi) { duanpure(Dset::D92, 1, T, P, G, V, phi); }
void duan92co2(double T, double P, double& G, double& V, double& phi) { duanpure(Dset::D92, 2, T, P, G, V, phi); }
void duan06h2olo(double T, double P, double& G, double& V, double& phi) {
  duanpure(Dset::D06LO, 1, T, P, G, V, phi);
}
void duan06co2lo(double T, double P, double& G, double& V, double& phi) {
  duanpure(Dset::D06LO, 2, T, P, G, V, phi);
}
void duan06h2ohi(double T, double P, double& G, double& V, double& phi) {
  duanpure(Dset::D06HI, 1, T, P, G, V, phi);
}
void duan06co2hi(double T, double P, double& G, double& V, double& phi) {
  duanpure(Dset::D06HI, 2, T, P, G, V, phi);
}

void duan06pure(Dcomp comp, double T, double P, double& G, double& V) {
  const int c = static_cast<int>(comp);
  double phi;
  if (P <= PJOIN) {
    duanpure(Dset::D06LO, c, T, P, G, V, phi);
    return;
  }
  double ghj, glj, vj;
  duanpure(Dset::D06HI, c, T, PJOIN, ghj, vj, phi);
  duanpure(Dset::D06LO, c, T, PJOIN, glj, vj, phi);
  duanpure(Dset::D06HI, c, T, P, G, V, phi);
  G += glj - ghj;
}

void duan92eq(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
              double& phipure2) {
  double pm1, pm2;
  duanmix(Dset::D92, T, P, x, V, a1, a2, phipure1, phipure2, pm1, pm2);
}

void duan06eqlo(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
                double& phipure2, double& phimix1, double& phimix2) {
  duanmix(Dset::D06LO, T, P, x, V, a1, a2, phipure1, phipure2, phimix1, phimix2);
}

void duan06eqhi(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
                double& phipure2, double& phimix1, double& phimix2) {
  duanmix(Dset::D06HI, T, P, x, V, a1, a2, phipure1, phipure2, phimix1, phimix2);
}

void duan06hl(double T, double P, const double* x, double& V, double& a1, double& a2, double* w) {
  double m1, m2;
  if (P <= PJOIN) {
    duan06eqlo(T, P, x, V, a1, a2, w[1], w[2], m1, m2);
    V *= 100.0;
    return;
  }
  double vj, b1, b2;
  duan06eqhi(T, P, x, V, b1, b2, w[3], w[4], m1, m2);
  V *= 100.0;
  const double gh1 = m1 / w[3], gh2 = m2 / w[4];  // activity coefficients, high set at P
  duan06eqhi(T, PJOIN, x, vj, b1, b2, w[5], w[6], m1, m2);
  const double gj1 = m1 / w[5], gj2 = m2 / w[6];  // high set at 2000 bar
  duan06eqlo(T, PJOIN, x, vj, b1, b2, w[7], w[8], m1, m2);
  const double gl1 = m1 / w[7], gl2 = m2 / w[8];  // low set at 2000 bar
  a1 = x[1] * gh1 * gl1 / gj1;
  a2 = x[2] * gh2 * gl2 / gj2;
}
