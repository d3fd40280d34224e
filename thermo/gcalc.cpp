// Pure-phase thermodynamic functions. G is built in a fixed order:
//   1. the heat-capacity road from T0 at P0 (H, S, Cp and G(T, P0));
//   2. the gas terms (R-K/VDW, corresponding states, CORK) at pgas;
//   3. the volume forms (V1, VE, V2, V3, then one of codes 4, 5, 10, 8), each
//      adding its integral of V dP and replacing V;
//   4. the order terms of codes 4 and 5, then the lambda terms or the
//      transition series;
//   5. the Landau term below a critical temperature (TL1);
//   6. the disorder term between two temperatures.
// Aqueous species and phases of fixed solution composition leave at the start.
#include "thermo/gcalc.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "env/fatal.h"
#include "env/fw.h"
#include "state/gc.h"
#include "state/limits.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/activity.h"
#include "thermo/aqueous.h"
#include "thermo/gases.h"
#include "thermo/transitions.h"

namespace {

// The Tait labels of liach are set (so the next evaluation blanks them).
bool labelsset = true;

// Sub-forms of code 5 (vpar(10)).
constexpr int HP11_TAIT = 0;     // thermal-pressure Tait
constexpr int HP11_LANDAU = 1;   // ... with the Landau term
constexpr int HP11_BW = 2;       // ... with the Bragg-Williams term
constexpr int HP11_KT = 4;       // Tait with a linear-in-T bulk modulus
constexpr int HP11_KT_SHIFT = 5; // ... with V taken 1 bar lower

// Temperature coefficient of the bulk modulus of the 1998 form (1/K).
constexpr double KT_HP98 = -0.00015;
// Tait constants of the VE form when the second pressure coefficient is 0.
constexpr double VE_KP = 4.0, VE_X = 5.472222222222222, VE_XC = 0.5277777777777778;
// Relative pressure step of the difference-quotient volume of the order terms.
constexpr double DV_STEP = 1e-5;

// Clears n words by single stores: a loop would become a string store,
// whose start-up costs more than the whole clear of these few words.
template <std::size_t... I>
void zero(double* p, std::index_sequence<I...>) {
  ((p[I] = 0.0), ...);
}

// x^0.25 by square roots.
double root4(double x) { return std::sqrt(std::sqrt(x)); }

void nonzero(double v, std::string_view what) {
  if (v == 0.0) phasefail(what, v);
}

// Heat capacity and its two integrals (from t1 to t2) of the polynomial
// Cp = k1 + k2 t + k3/t^2 + k4/sqrt(t) + k5 t^2 + k6/t + k7 sqrt(t) + k8/t^3 + k9 t^3.
double cppoly(const double* k, double t) {
  const double st = std::sqrt(t), t2 = t * t;
  return k[1] + k[2] * t + k[3] / t2 + k[4] / st + k[5] * t2 + k[6] / t + k[7] * st + k[8] / (t2 * t) +
         k[9] * t2 * t;
}
void cpints(const double* k, double t1, double t2, double& H, double& S) {
  const double s1 = std::sqrt(t1), s2 = std::sqrt(t2);
  const double q1 = t1 * t1, q2 = t2 * t2;
  const double lr = std::log(t2 / t1);
  H = k[1] * (t2 - t1) + k[2] * (q2 - q1) / 2.0 - k[3] * (1.0 / t2 - 1.0 / t1) + 2.0 * k[4] * (s2 - s1) +
      k[5] * (q2 * t2 - q1 * t1) / 3.0 + k[6] * lr + 2.0 / 3.0 * k[7] * (t2 * s2 - t1 * s1) -
      k[8] / 2.0 * (1.0 / q2 - 1.0 / q1) + k[9] / 4.0 * (q2 * q2 - q1 * q1);
  S = k[1] * lr + k[2] * (t2 - t1) - k[3] / 2.0 * (1.0 / q2 - 1.0 / q1) - 2.0 * k[4] * (1.0 / s2 - 1.0 / s1) +
      k[5] / 2.0 * (q2 - q1) - k[6] * (1.0 / t2 - 1.0 / t1) + 2.0 * k[7] * (s2 - s1) -
      k[8] / 3.0 * (1.0 / (q2 * t2) - 1.0 / (q1 * t1)) + k[9] / 3.0 * (q2 * t2 - q1 * t1);
}

// Basis functions of the heat-capacity polynomial at the current T, shared by
// every phase of one evaluation of all phases: Cp = sum k(n) c(n),
// H - H0R = sum k(n) h(n), S - S0R = sum k(n) s(n), and c0(n) at T0. Built
// from the powers of T and T0 in the record (sqt, tsq, sqt0, t0sq).
struct Cpbasis {
  double T = 0.0, T0 = 0.0, st0 = 0.0;
  double c[CPKMAX + 1], c0[CPKMAX + 1], h[CPKMAX + 1], s[CPKMAX + 1];
};
const Cpbasis& cpbasis() {
  static Cpbasis b;
  const double T = sure.T, T0 = sure.T0;
  const double st = gcre.sqt, q = gcre.tsq, st0 = gcre.sqt0, q0 = gcre.t0sq;
  if (T == b.T && T0 == b.T0 && st0 == b.st0) return b;
  b.T = T;
  b.T0 = T0;
  b.st0 = st0;
  const double lr = std::log(T / T0);
  const double it = 1.0 / T, it0 = 1.0 / T0, iq = 1.0 / q, iq0 = 1.0 / q0;
  const double ist = 1.0 / st, ist0 = 1.0 / st0;
  const double c[CPKMAX + 1] = {0.0, 1.0, T, iq, ist, q, it, st, iq * it, q * T};
  const double c0[CPKMAX + 1] = {0.0, 1.0, T0, iq0, ist0, q0, it0, st0, iq0 * it0, q0 * T0};
  const double h[CPKMAX + 1] = {0.0,
                                T - T0,
                                (q - q0) / 2.0,
                                -(it - it0),
                                2.0 * (st - st0),
                                (q * T - q0 * T0) / 3.0,
                                lr,
                                2.0 / 3.0 * (T * st - T0 * st0),
                                -(iq - iq0) / 2.0,
                                (q * q - q0 * q0) / 4.0};
  const double sv[CPKMAX + 1] = {0.0,
                                 lr,
                                 T - T0,
                                 -(iq - iq0) / 2.0,
                                 -2.0 * (ist - ist0),
                                 (q - q0) / 2.0,
                                 -(it - it0),
                                 2.0 * (st - st0),
                                 -(iq * it - iq0 * it0) / 3.0,
                                 (q * T - q0 * T0) / 3.0};
  for (int n = 0; n <= CPKMAX; ++n) {
    b.c[n] = c[n];
    b.c0[n] = c0[n];
    b.h[n] = h[n];
    b.s[n] = sv[n];
  }
  return b;
}

// Step 4: heat-capacity road from T0 at P0.
void cproad() {
  double* lia = liare.lia;
  const double* k = gcre.cpk;
  const Cpbasis& b = cpbasis();
  double cp = 0.0, cp0 = 0.0, h = 0.0, s = 0.0;
  for (int n = 1; n <= CPKMAX; ++n) {
    cp += k[n] * b.c[n];
    cp0 += k[n] * b.c0[n];
    h += k[n] * b.h[n];
    s += k[n] * b.s[n];
  }
  lia[W_CP0] = cp0;
  lia[W_CP] = cp;
  lia[W_DCP] = cp - cp0;
  lia[W_HCP] = h;
  lia[W_SCP] = s;
  lia[W_H] = gcre.H0R + h;
  lia[W_S] = gcre.S0R + s;
  lia[W_G0] = gcre.H0R - sure.T0 * gcre.S0R;
  gcre.vres = gcre.V0R;
  gcre.gres = lia[W_H] - sure.T * lia[W_S];
  lia[W_GCP] = gcre.gres - lia[W_G0];
}

// The pressure term and volume of one volume form.
void volterm(double term, double V) {
  gcre.gres += term;
  liare.lia[W_GEOS] += term;
  liare.lia[W_VEOS] = V - gcre.V0R;
  gcre.vres = V;
}

// Tait volume V0 (1 - a (1 - (1 + b (P' - Pth))^-c)) and the pressure term
// f V0 (1 - a + a ((1 - b Pth)^(1-c) - (1 + b (P' - Pth))^(1-c)) / ((c - 1) b P'))
// of the forms 5 (f = P), 10 and 11 (f = P - P0).
void tait(double a, double b, double c, double pth, double f) {
  const double Pk = sure.P / 1000.0, V0 = gcre.V0R;
  nonzero(Pk, "P (bar), which the Tait pressure term divides by");
  nonzero((c - 1.0) * b, "(c - 1) b of the Tait form");
  const double bp = 1.0 + b * (Pk - pth);
  const double bpc = std::pow(bp, -c);
  const double V = V0 * (1.0 - a * (1.0 - bpc));
  const double term =
      f * V0 * (1.0 - a + a * (std::pow(1.0 - b * pth, 1.0 - c) - bp * bpc) / ((c - 1.0) * b * Pk));
  volterm(term, V);
}

// Code 11: Tait form built from the polynomial coefficients (VE line).
void eostaitp() {
  const double* v = gcre.vpar;
  const double dT = sure.T - sure.T0;
  nonzero(v[3], "the pressure coefficient vpar(3) of the VE line");
  const double k = 0.001 / v[3];
  double kp = VE_KP, X = VE_X;
  if (v[4] != 0.0) {
    kp = 2.0 * v[4] / (v[3] * v[3]) - 1.0;
    X = (kp / 2.0) * (kp / 2.0) + kp / 2.0 - VE_XC;
  }
  nonzero(kp, "K' of the VE line");
  nonzero(1.0 + kp - X, "1 + K' - X of the VE line");
  nonzero(1.0 + kp, "1 + K' of the VE line");
  nonzero(kp * kp + kp + X, "K'^2 + K' + X of the VE line");
  const double a = (1.0 + kp) / (1.0 + kp - X);
  const double b = -(kp + X / (1.0 + kp)) / k;
  const double c = (1.0 + kp - X) / (kp * kp + kp + X);
  const double q = 1.0 + v[1] * dT + v[2] * dT * dT;
  const double pth = (k / kp) * (std::pow(q, -kp) - 1.0);
  tait(a, b, c, pth, sure.P - sure.P0);
}

// a, b, c of the Tait forms of the 2011 data set for bulk modulus K (kbar),
// K' and K'' (1/kbar).
struct Taitabc {
  double a, b, c;
};
Taitabc taitabc(double K, double kp, double kpp) {
  nonzero(K, "the bulk modulus K (kbar) of the V11 line");
  nonzero(1.0 + kp, "1 + K' of the V11 line");
  nonzero(1.0 + kp + K * kpp, "1 + K' + K K'' of the V11 line");
  nonzero(kp * kp + kp - K * kpp, "K'^2 + K' - K K'' of the V11 line");
  return {(1.0 + kp) / (1.0 + kp + K * kpp), kp / K - kpp / (1.0 + kp),
          (1.0 + kp + K * kpp) / (kp * kp + kp - K * kpp)};
}

// Code 5, sub-forms 0, 1 and 2: thermal-pressure Tait form, Holland and
// Powell 2011 (J. Metamorphic Geol. 29, 333-383), eqs. 3-4.
void eoshp11tait() {
  const double* v = gcre.vpar;
  const double* x = gcre.xpar;
  const double T = sure.T, T0 = sure.T0;
  const double K = x[1], kp = x[2], kpp = x[3], alpha = v[5];
  double theta = v[11];
  if (theta == 0.0) {
    nonzero(gcre.formsum, "the number of atoms (formula sum) for the Einstein temperature");
    nonzero(gcre.S0R / gcre.formsum + 6.44, "S0/n + 6.44 of the Einstein temperature");
    theta = 10636.0 / (gcre.S0R / gcre.formsum + 6.44);
  }
  nonzero(theta, "the Einstein temperature vpar(11)");
  const Taitabc t = taitabc(K, kp, kpp);
  const double u0 = theta / T0;
  const double e0 = std::exp(u0);
  const double xi0 = u0 * u0 * e0 / ((e0 - 1.0) * (e0 - 1.0));
  const double pth = alpha * K * theta / xi0 * (1.0 / (std::exp(theta / T) - 1.0) - 1.0 / (e0 - 1.0));
  tait(t.a, t.b, t.c, pth, sure.P);
  double* lia = liare.lia;
  lia[W_PTH] = pth;
  lia[W_TA] = t.a;
  lia[W_TB] = t.b;
  lia[W_TC] = t.c;
  lia[W_TBP] = 1.0 + t.b * (sure.P / 1000.0 - pth);
  liach.lialab[1] = "PTH";
  liach.lialab[2] = "A";
  liach.lialab[3] = "B";
  liach.lialab[4] = "C";
  liach.lialab[5] = "1+B(P-PTH))";
  labelsset = true;
}

// Code 5, sub-forms 4 and 5: Tait form with KT = K + dK/dT (T - T0); sub-form
// 5 takes V 1 bar (0.001 kbar) lower.
void eoshp11kt(bool shift) {
  const double dT = sure.T - sure.T0, Pk = sure.P / 1000.0;
  const double KT = gcre.xpar[1] + gcre.vpar[8] * dT;
  const double VT = gcre.V0R * std::exp(gcre.vpar[5] * dT);
  const Taitabc t = taitabc(KT, gcre.xpar[2], gcre.xpar[3]);
  nonzero((t.c - 1.0) * t.b, "(c - 1) b of the Tait form");
  const double pv = shift ? Pk - 0.001 : Pk;
  const double V = VT * (1.0 - t.a * (1.0 - std::pow(1.0 + t.b * pv, -t.c)));
  const double term =
      1000.0 * (Pk * VT * (1.0 - t.a) + t.a * VT * (1.0 - std::pow(1.0 + t.b * Pk, 1.0 - t.c)) / ((t.c - 1.0) * t.b));
  volterm(term, V);
}

// Accumulates one transition or order-disorder term (dG, dH, dS, dCp, dV at
// P). With gcsw on, its volume is the difference quotient of dG over P/1e5.
template <class Term>
void addterm(Term term) {
  const double P = sure.P;
  double dG, dH, dS, dCp, dV;
  term(P, dG, dH, dS, dCp, dV);
  if (pllo.gcsw) {
    const double delta = P * DV_STEP;
    nonzero(delta, "P (bar), the step of the volume of an order-disorder term");
    double g2, h2, s2, c2, v2;
    term(P + delta, g2, h2, s2, c2, v2);
    dV = (g2 - dG) / delta;
  }
  double* lia = liare.lia;
  lia[W_GTRANS] += dG;
  lia[W_HTRANS] += dH;
  lia[W_H] += dH;
  lia[W_STRANS] += dS;
  lia[W_S] += dS;
  lia[W_CPTRANS] += dCp;
  lia[W_CP] += dCp;
  gcre.gres += dG;
  lia[W_VTRANS] += dV;
  gcre.vres += dV;
}

// Step 6: the volume forms the record carries, and the order terms of codes 4
// and 5.
void volforms() {
  const double* v = gcre.vpar;
  const double* x = gcre.xpar;
  const double T = sure.T, P = sure.P, P0 = sure.P0, T0 = sure.T0;
  const double dT = T - T0, dP = P - P0, Pk = P / 1000.0;
  const double V0 = gcre.V0R;

  if (gclo.v1flag) {
    const double VT = V0 + v[1] * dT + v[2] * dT * dT;
    const double V = VT + v[3] * dP + v[4] * dP * dP;
    const double term = VT * dP + v[3] * (P * P / 2.0 - P * P0 + P0 * P0 / 2.0) +
                        v[4] * (P * P * P / 3.0 - P * P * P0 + P * P0 * P0 - P0 * P0 * P0 / 3.0);
    volterm(term, V);
  }
  if (gcin.eoscod == eos::TAITP) eostaitp();
  if (gclo.v2flag) {
    const double VT = V0 * std::exp(v[5] * dT + v[6] * (T * T - T0 * T0) / 2.0);
    if (v[7] > 0.0) {
      volterm(VT / v[7] * (1.0 - std::exp(-v[7] * dP)), VT * std::exp(-v[7] * dP));
    } else {
      volterm(dP * VT, VT);
    }
  }
  if (gclo.v3flag) {
    const double VT = v[8] + v[9] * T;
    if (v[11] == 0.0 && v[10] != 0.0) {
      const double den = 2.76 * VT / v[10] + 0.7551;
      nonzero(den, "2.76 V/vpar(10) + 0.7551 of the V3 line");
      const double beta = 0.000001 / den;
      const double term = VT * (dP - beta * ((P * P - P0 * P0) / 2.0 - beta * (P * P * P - P0 * P0 * P0) / 3.0));
      volterm(term, VT * (1.0 - beta * (P - beta * P * P / 2.0)));
    } else {
      volterm(dP * VT + v[11] * (P * P - P0 * P0), VT + 2.0 * v[11] * P);
    }
  }

  switch (gcin.eoscod) {
    case eos::HP98:
      if (v[2] != 0.0) {
        // Holland and Powell 1998 (J. Metamorphic Geol. 16, 309-343), eqs. 5-6.
        const double K = v[2] * (1.0 + KT_HP98 * dT);
        nonzero(K, "the bulk modulus at T (kbar) of the VHP line");
        const double VT = V0 * (1.0 + v[1] * dT - 20.0 * v[1] * (gcre.sqt - gcre.sqt0));
        const double V = VT * root4(K / (K + 4.0 * Pk));
        const double term = 1000.0 * VT * (K / 3.0) * (pow34((K + 4.0 * Pk) / K) - pow34((K + 0.004) / K));
        volterm(term, V);
        if (v[12] != 0.0 && v[13] != 0.0) addterm(landhp98);
      }
      break;
    case eos::HP11: {
      const double s = v[10];
      if (s == HP11_TAIT || s == HP11_LANDAU || s == HP11_BW) {
        eoshp11tait();
        if (s == HP11_LANDAU) addterm(landhp11);
        if (s == HP11_BW) addterm(brawihp11);
      } else if (s == HP11_KT || s == HP11_KT_SHIFT) {
        eoshp11kt(s == HP11_KT_SHIFT);
      }
      break;
    }
    case eos::TAIT: {
      const double b = x[1];
      nonzero(b, "b (xpar(1)) of the EX1 line");
      tait(v[5], b, x[2], x[3] * dT, dP);
      break;
    }
    case eos::EXPTP: {
      const double beta = v[2] / 10.0;
      nonzero(beta, "the compressibility vpar(2) of the VG line");
      volterm(V0 / beta * std::exp(v[1] * dT) * (1.0 - std::exp(-beta * dP)), V0 * std::exp(v[1] * dT - beta * dP));
      break;
    }
    default:
      break;
  }
}

// Step 9: disorder term between dist1 and dist2 (coefficients xpar(1..9)).
void disorder() {
  double* lia = liare.lia;
  const double T = sure.T;
  const double Tu = std::min(T, gcre.dist2);
  const double cpd = cppoly(gcre.xpar, Tu);
  lia[W_CPDIS] = cpd;
  lia[W_CP] += cpd;
  double Hd, Sd;
  cpints(gcre.xpar, gcre.dist1, Tu, Hd, Sd);
  const double Vd = (std::fabs(gcre.disvol) > 10.0) ? Hd / (10.0 * gcre.disvol) : 0.0;
  lia[W_HDIS] = Hd;
  lia[W_SDIS] = Sd;
  lia[W_VDIS] = Vd;
  lia[W_GDIS] = Hd - T * Sd + (sure.P - 1.0) * Vd;
  lia[W_H] += Hd;
  lia[W_S] += Sd;
  gcre.vres += Vd;
  gcre.gres += lia[W_GDIS];
}

}  // namespace

void phasefail(std::string_view what, double value) {
  const std::string l1 = " Phase " + gcch.gcname.str() + ":";
  std::string v = fw::e(value, 13, 5);
  v.erase(0, v.find_first_not_of(' '));
  const std::string l2 = " " + std::string(what) + " = " + v;
  fatal(Banner::Fatal, {"", "", l1, l2, " This value cannot be used in the phase's equations."});
}

void gcalc(int i) {
  double* lia = liare.lia;
  zero(lia + W_DCP, std::make_index_sequence<W_S - W_DCP + 1>{});
  zero(lia + W_PTH, std::make_index_sequence<W_TBP - W_PTH + 1>{});
  if (labelsset) {
    for (int l = 1; l <= LIALABMAX; ++l) liach.lialab[l].blank();
    labelsset = false;
  }
  gcre.gres = 0.0;
  gcre.vres = 0.0;
  gcch.gcname = plch.name[i];

  if (gclo.fixflag) {
    const int is = plin.isofix[i];
    double x[EMAX + 1] = {};
    for (int j = 1; j <= plin.nend[is]; ++j) x[j] = plre.xemfix[i][j];
    plin.ncount = 0;
    double G = 0.0;
    gnonid(is, x, G);
    gcre.gres = G;
    return;
  }
  if (plch.phasid[i] == Fstr<3>("AQU")) {
    aqua();
    return;
  }

  cproad();
  if (gclo.rkflag || gclo.vdwflag) gas();
  if (gcin.eoscod == eos::CSGAS) csgas();
  if (gcin.eoscod == eos::CORK) cork();
  volforms();

  if (gcin.trkind == trk::LAMBDA) {
    for (int k = 1; k <= gcin.ntrans; ++k) {
      addterm([k](double P, double& dG, double& dH, double& dS, double& dCp, double& dV) {
        landa(k, P, dG, dH, dS, dCp, dV);
      });
    }
  } else if (gcin.trkind == trk::SERIES) {
    suptran2();
  }

  // Landau term below a critical temperature (TL1 line).
  if (gclo.tl1flag && sure.T < gcre.vpar[12]) {
    const double Tc = gcre.vpar[12], Smax = gcre.vpar[13], T = sure.T;
    const double Q2 = std::sqrt(1.0 - T / Tc);
    const double Gl = Tc * Smax * (1.0 - T / Tc) * Q2 / 3.0 - (Tc - T) * Smax * Q2;
    lia[W_GTRANS] = Gl;
    gcre.gres += Gl;
  }

  if (gclo.disflag && gcre.dist1 != 0.0 && gcre.dist2 != 0.0 && gcre.dist1 < sure.T) disorder();
}
