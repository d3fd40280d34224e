#include "thermo/transitions.h"

#include <cmath>

#include "state/gc.h"
#include "state/sure.h"
#include "thermo/gcalc.h"

namespace {

// Compressibility-temperature coefficient of the bulk modulus in the Landau
// terms of the Holland and Powell data sets (1/K).
constexpr double KT_LANDAU = -0.00015;

// Tolerance of the Bragg-Williams bisection on the order parameter.
constexpr double BW_QTOL = 1e-14;

// Enthalpy and volume fields of a CSK line at or above these values mean "none".
constexpr double NO_HTR = 999999.0;
constexpr double NO_VTR = 99999.0;
// A slope at or above this value means "the transition does not move with P".
constexpr double NO_SLOPE = 999999.0;
// Transition pressure of a transition that does not move with P (bar).
constexpr double PTR_NONE = 1e20;

// Landau ordering shared by the 1998 and 2011 forms, with the parameters
// a0 (expansion) and K0 (bulk modulus, kbar) of the form.
double landau(double P, double a0, double K0, bool hp11) {
  const double T = sure.T, T0 = sure.T0;
  const double Tc0 = gcre.vpar[12], Smax = gcre.vpar[13], Vmax = gcre.vpar[3];
  if (Smax == 0.0) phasefail("Smax of the Landau term (vpar(13))", Smax);
  if (Tc0 == 0.0) phasefail("Tc of the Landau term (vpar(12))", Tc0);
  const double K = K0 * (1.0 + KT_LANDAU * (T - T0));
  if (K == 0.0) phasefail("the bulk modulus of the Landau term at T", K);
  const double Tc = Tc0 + (Vmax / Smax) * P;
  if (Tc == 0.0) phasefail("the Landau critical temperature at P", Tc);
  const double Tt = std::min(T, Tc);
  const double Q20 = std::sqrt(1.0 - T0 / Tc0);
  double first;
  if (hp11) {
    const double Q2 = std::sqrt((Tc - Tt) / Tc0);
    first = Smax * (Q2 * (Tt - Tc) + Q2 * Q2 * Q2 * Tc0 * 0.3333333333333333);
  } else {
    const double Q2 = std::sqrt(1.0 - Tt / Tc);
    first = Smax * (Q2 * (Tt - Tc) + (1.0 - Tt / Tc) * Q2 * Tc * 0.3333333333333333);
  }
  const double volume = 1000.0 *
                        (K * Vmax * Q20 * (1.0 + a0 * (Tt - T0) - 20.0 * a0 * (std::sqrt(Tt) - gcre.sqt0)) / 3.0) *
                        (pow34(1.0 + 4.0 * (P / 1000.0) / K) - 1.0);
  return first + Tc0 * Smax * (Q20 - (1.0 - T0 / Tc0) * Q20 * 0.3333333333333333) - T * Q20 * Smax + volume;
}

void zero4(double& dH, double& dS, double& dCp, double& dV) { dH = dS = dCp = dV = 0.0; }

}  // namespace

void landa(int k, double P, double& dG, double& dH, double& dS, double& dCp, double& dV) {
  const double T = sure.T;
  const double s = gcre.teq[k] * (P - 1.0);
  const double Tl = gcre.tq1b[k] + s;
  const double Tt = std::min(T, Tl);
  const double l2 = gcre.trp2[k];
  const double T1 = (l2 != 0.0) ? s - gcre.aspk[k] / l2 : Tt;
  const double w1 = gcre.trp4[k], w2 = gcre.trp5[k];
  dV = w1 * (P - 1.0) + w2 * (Tt - 298.15);
  if (T < T1) {
    dG = dH = dS = dCp = 0.0;
    return;
  }
  // The entropy integral takes ln(Tt/T1).
  if (T1 <= 0.0) phasefail("the lower limit temperature of the lambda term", T1);
  const double L = l2 * l2;
  // Integrals of Cp = L (t - s)(t - T1)^2 and of Cp/t from T1 to Tt.
  const double Hi = (Tt * Tt * Tt * Tt - T1 * T1 * T1 * T1) / 4.0 -
                    (2.0 * T1 + s) * (Tt * Tt * Tt - T1 * T1 * T1) / 3.0 +
                    (2.0 * s + T1) * T1 * (Tt * Tt - T1 * T1) / 2.0 - s * T1 * T1 * (Tt - T1);
  const double Si = (Tt * Tt * Tt - T1 * T1 * T1) / 3.0 - (2.0 * T1 + s) * (Tt * Tt - T1 * T1) / 2.0 +
                    (2.0 * s + T1) * T1 * (Tt - T1) - s * T1 * T1 * std::log(Tt / T1);
  dH = L * Hi;
  dS = L * Si;
  dCp = (T < Tl) ? L * (T - s) * (T - T1) * (T - T1) : 0.0;
  dG = L * (Hi - T * Si) + w1 * ((P * P - 1.0) / 2.0 - (P - 1.0)) + w2 * (P - 1.0) * (Tt - 298.15);
}

void landhp98(double P, double& dG, double& dH, double& dS, double& dCp, double& dV) {
  dG = landau(P, gcre.vpar[1], gcre.vpar[2], false);
  zero4(dH, dS, dCp, dV);
}

void landhp11(double P, double& dG, double& dH, double& dS, double& dCp, double& dV) {
  dG = landau(P, gcre.vpar[5], gcre.xpar[1], true);
  zero4(dH, dS, dCp, dV);
}

void brawihp11(double P, double& dG, double& dH, double& dS, double& dCp, double& dV) {
  const double RT = sure.R * sure.T;
  const double n = gcre.xpar[8], f = gcre.xpar[9];
  if (f == 0.0) phasefail("the factor f of the Bragg-Williams term (xpar(9))", f);
  if (n + 1.0 == 0.0) phasefail("n + 1 of the Bragg-Williams term (xpar(8) + 1)", n + 1.0);
  const double W = (gcre.xpar[6] + gcre.xpar[7] * P) / f;
  const double dh = gcre.xpar[4] / f, dv = gcre.xpar[5] / f;
  const double rn = n / (n + 1.0) * RT;
  // Equilibrium order parameter: root of g(Q), halving [lo, hi] to BW_QTOL.
  double lo = 0.0, hi = 1.0, Q = 0.5;
  do {
    Q = (lo + hi) / 2.0;
    const double g = 2.0 * W * Q + dh - W + dv * P +
                     rn * std::log((n - n * Q) * (1.0 - Q) / ((1.0 + n * Q) * (n + Q)));
    if (g > 0.0) {
      lo = Q;
    } else {
      hi = Q;
    }
  } while (hi - lo > BW_QTOL);
  dG = f * (W * (1.0 - Q) * (1.0 - Q) +
            RT * std::log((1.0 + n * Q) * std::pow(n + Q, n) / std::pow(n + 1.0, n + 1.0)));
  zero4(dH, dS, dCp, dV);
}

void suptran2() {
  const double T = sure.T, P = sure.P, P0 = sure.P0;
  const int nt = gcin.ntrans;
  double* lia = liare.lia;
  lia[W_HTRANS] = lia[W_STRANS] = lia[W_GCP] = lia[W_GTRANS] = 0.0;

  // Volume and transition-pressure part of G over every transition.
  double V = gcre.V0R, Gp = 0.0;
  for (int k = 1; k <= nt; ++k) {
    const double Ttr = gcre.tq1b[k];
    const double Vtr = (gcre.trp6[k] / 10.0 >= NO_VTR) ? 0.0 : gcre.trp6[k] / 10.0;
    const double m = gcre.teq[k];
    double TtrP = Ttr, Ptr = PTR_NONE;
    if (m != 0.0 && m < NO_SLOPE) {
      TtrP = Ttr + (P - P0) / m;
      Ptr = P0 + m * (T - Ttr);
    }
    if (TtrP < T) V += Vtr;
    if (Ttr < T && Ptr < P) Gp += (Ptr - P0) * Vtr;
  }

  // Regions of Maier-Kelley heat capacity Cp = a + b T + c/T^2 from T0 up to
  // T, crossing each transition below T (one at T itself is not crossed yet).
  double Hs = 0.0, Ss = 0.0, Cp = 0.0;
  double Ga = gcre.H0R - T * gcre.S0R;
  double Tlo = sure.T0;
  for (int k = 1; k <= nt; ++k) {
    const double a = gcre.aspk[k], b = gcre.trp2[k], c = gcre.trp4[k];
    const double Ttr = gcre.tq1b[k];
    const bool last = (Ttr == 0.0 || Ttr >= T);
    const double Tup = last ? T : Ttr;
    if (Tup <= 0.0) phasefail("a transition temperature of the series (CSK line)", Tup);
    const double dh = a * (Tup - Tlo) + b * (Tup * Tup - Tlo * Tlo) / 2.0 - c * (1.0 / Tup - 1.0 / Tlo);
    const double ds = a * std::log(Tup / Tlo) + b * (Tup - Tlo) -
                      c / 2.0 * (1.0 / (Tup * Tup) - 1.0 / (Tlo * Tlo));
    Hs += dh;
    Ss += ds;
    Ga += dh - T * ds;
    Cp = a + b * T + c / (T * T);
    if (last) break;
    const double Htr = (gcre.trp3[k] >= NO_HTR) ? 0.0 : gcre.trp3[k];
    Hs += Htr;
    Ss += Htr / Ttr;
    Ga += Htr * (1.0 - T / Ttr);
    Tlo = Ttr;
  }

  lia[W_HCP] = Hs;
  lia[W_SCP] = Ss;
  lia[W_H] = gcre.H0R + Hs;
  lia[W_S] = gcre.S0R + Ss;
  lia[W_CP] = Cp;
  double G = Ga + (P - P0) * V + Gp;
  const std::string_view name = gcch.gcname.trim();
  if (name == "QUARTZ" || name == "COESITE") {
    G = Ga;
    quartz(name, P, T, gcre.tq1b[1], V, lia[W_S], lia[W_H], G);
  }
  gcre.gres = G;
  gcre.vres = V;
}

void quartz(std::string_view name, double P, double T, double Ttr, double& V, double& S, double& H,
            double& G) {
  // Alpha-beta quartz: the transition pressure rises by 38.5 bar per K above
  // Ttr. Volumes in cm3 inside; CALBAR converts cm3 bar to cal, 4.184 cal to J.
  constexpr double SLOPE = 38.5;
  constexpr double CALBAR = 0.023901488;
  constexpr double V_QZ = 23.72;
  constexpr double COESITE_DV = 0.20470000000000002;
  std::string_view nm = name;
  while (!nm.empty() && nm.back() == ' ') nm.remove_suffix(1);
  const bool isquartz = (nm == "QUARTZ");
  double k = 0.0, Ps = 1.0;
  bool lowp = false;
  if (T > Ttr) {
    Ps = 1.0 + SLOPE * (T - Ttr);
    if (P < Ps) {
      lowp = true;
      V = V_QZ / 10.0;
      Ps = P;
    } else {
      k = 0.342;
    }
  }
  if (!lowp) {
    const double e = -4.973e-05 * (P - 1.0);
    V = ((0.6600000000000001 - e) * (T - 298.15) / ((P - 1.0) / SLOPE + Ttr - 298.15) + e + 22.688) / 10.0;
  }
  if (nm == "COESITE") V -= COESITE_DV;
  const double dP = P - Ps, dT = T - 298.15;
  const double lf = std::log((P / SLOPE + 549.824) / (Ps / SLOPE + 549.824));
  const double A = isquartz ? V_QZ * (Ps - 1.0) + 22.688 * dP : 21.673 * (Ps - 1.0) + 20.641 * dP;
  const double X = 4.184 * CALBAR *
                   (A - (-2.4865e-05) * (2.0 * dP - (P * P - Ps * Ps)) - dT * (-0.001914605) * dP +
                    dT * (-15.12071251152) * lf);
  const double Y = CALBAR * ((-0.001914605) * dP - (-15.12071251152) * lf) - k;
  G += X;
  S += 4.184 * Y;
  H += X + 4.184 * T * Y;
}
