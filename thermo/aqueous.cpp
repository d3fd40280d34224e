#include "thermo/aqueous.h"

#include <array>
#include <cmath>

#include "state/gc.h"
#include "state/sure.h"
#include "thermo/gcalc.h"
#include "thermo/water_hgk.h"

namespace {

// HKF singular temperature (K) and pressure (bar).
constexpr double THETA = 228.0;
constexpr double PSI = 2600.0;
// Born coefficient constant eta (Angstrom cal/mol) and the charge-radius
// constant of the hydrogen ion (Angstrom), Shock et al. 1992.
constexpr double ETA = 166027.0;
constexpr double RH = 3.082;
// Y and 1/eps - 1 of water at 298.15 K and 1 bar.
constexpr double YR = -5.798640894464519e-05;
constexpr double W1R = -0.987219652523544;
// cal to J, and cal/bar to cm3.
constexpr double CAL = 4.184;
constexpr double CALBAR_CM3 = 41.8393;

// Solvent function g, Shock, Oelkers, Johnson, Sverjensky and Helgeson 1992
// (J. Chem. Soc. Faraday Trans. 88, 803-826): g = ag (1 - rho)^bg, t in C.
constexpr double AG0 = -2.037662, AG1 = 0.005747, AG2 = -6.557892e-06;
constexpr double BG0 = 6.107361, BG1 = -0.01074377, BG2 = 1.268348e-05;
// Low-density correction f(P, T) for 155 <= t <= 355 C and P <= 1000 bar.
constexpr double AF1 = 36.66666;
constexpr double AF16 = -1.504956e-10, AF17 = 5.017997e-14;

// Dielectric constant of water, Johnson and Norton 1991 (Am. J. Sci. 291,
// 541-648): eps = sum over k = 0..4 of c_k(Tn) rho^k, Tn = T/298.15, with
// c_k = a_k1/Tn^2 + a_k2/Tn + a_k3 + a_k4 Tn + a_k5 Tn^2 (row k).
constexpr double TNREF = 298.15;
constexpr std::array<std::array<double, 5>, 5> JN{{
    {0.0, 0.0, 1.0, 0.0, 0.0},
    {0.0, 14.70333593, 0.0, 0.0, 0.0},
    {0.0, 212.8462733, -115.4445173, 19.55210915, 0.0},
    {0.0, -83.3034798, 0.0, 32.13240048, -6.694098645},
    {-37.86202045, 68.87359646, -27.29401652, 0.0, 0.0},
}};

}  // namespace

void gshok2(double T, double P, double rho, double beta, double alpha, double daldt, double& g,
            double& dgdp, double& dgdt, double& d2gdt2) {
  if (rho >= 1.0) {
    g = dgdp = dgdt = d2gdt2 = 0.0;
    return;
  }
  const double t = T - 273.15;
  const double ag = AG0 + AG1 * t + AG2 * t * t, agt = AG1 + 2.0 * AG2 * t, agtt = 2.0 * AG2;
  const double bg = BG0 + BG1 * t + BG2 * t * t, bgt = BG1 + 2.0 * BG2 * t, bgtt = 2.0 * BG2;
  const double om = 1.0 - rho;
  const double u = std::pow(om, bg);
  const double L = std::log(om);
  // d ln(1 - rho)/dT (drho/dT = -rho alpha) and its derivative.
  const double w = rho * alpha / om;
  const double dw = rho / om * (daldt - alpha * alpha / om);
  // D = d ln u/dT.
  const double D = bgt * L + bg * w;
  const double dD = bgtt * L + 2.0 * bgt * w + bg * dw;
  g = ag * u;
  dgdt = agt * u + ag * u * D;
  d2gdt2 = agtt * u + 2.0 * agt * u * D + ag * u * (D * D + dD);
  dgdp = -ag * bg * u * rho * beta / om;  // drho/dP = rho beta

  if (t >= 155.0 && t <= 355.0 && P <= 1000.0) {
    const double x = (t - 155.0) / 300.0, uu = 1000.0 - P;
    const double fx = std::pow(x, 4.8) + AF1 * std::pow(x, 16);
    const double fxt = (4.8 * std::pow(x, 3.8) + 16.0 * AF1 * std::pow(x, 15)) / 300.0;
    const double fxtt = (4.8 * 3.8 * std::pow(x, 2.8) + 240.0 * AF1 * std::pow(x, 14)) / (300.0 * 300.0);
    const double fp = AF16 * uu * uu * uu + AF17 * uu * uu * uu * uu;
    const double fpp = -(3.0 * AF16 * uu * uu + 4.0 * AF17 * uu * uu * uu);  // du/dP = -1
    g -= fx * fp;
    dgdt -= fxt * fp;
    d2gdt2 -= fxtt * fp;
    dgdp -= fx * fpp;
  }
}

void jn91(double T, double rho, double beta, double alpha, double daldt, double& eps, double& dedp,
          double& dedt, double& d2edt2) {
  const double tn = T / TNREF;
  eps = dedp = dedt = d2edt2 = 0.0;
  double rk = 1.0;  // rho^k
  for (int k = 0; k <= 4; ++k) {
    const auto& a = JN[k];
    const double c = a[0] / (tn * tn) + a[1] / tn + a[2] + a[3] * tn + a[4] * tn * tn;
    const double ct = (-2.0 * a[0] / (tn * tn * tn) - a[1] / (tn * tn) + a[3] + 2.0 * a[4] * tn) / TNREF;
    const double ctt =
        (6.0 * a[0] / (tn * tn * tn * tn) + 2.0 * a[1] / (tn * tn * tn) + 2.0 * a[4]) / (TNREF * TNREF);
    // d(rho^k)/dP = k beta rho^k, d(rho^k)/dT = -k alpha rho^k.
    eps += c * rk;
    dedp += k * beta * c * rk;
    dedt += (ct - k * alpha * c) * rk;
    d2edt2 += (ctt - 2.0 * k * alpha * ct - k * daldt * c + k * k * alpha * alpha * c) * rk;
    rk *= rho;
  }
}

void aqua() {
  const double P = sure.P, T = sure.T, P0 = sure.P0, T0 = sure.T0;
  double* lia = liare.lia;

  double rho, alpha, beta, daldt, dbdt, dbdp;
  rhoetc(P, T, rho, alpha, beta, daldt, dbdt, dbdp);
  double g, dgdp, dgdt, d2gdt2;
  gshok2(T, P, rho, beta, alpha, daldt, g, dgdp, dgdt, d2gdt2);
  double eps, dedp, dedt, d2edt2;
  jn91(T, rho, beta, alpha, daldt, eps, dedp, dedt, d2edt2);

  // Born functions.
  const double Q = dedp / (eps * eps);
  const double Y = dedt / (eps * eps);
  const double X = (d2edt2 - 2.0 / eps * dedt * dedt) / (eps * eps);
  const double w1 = 1.0 / eps - 1.0;

  // Born coefficient omega and its derivatives (cal/mol).
  const double Z = gcre.cpk[8], r9 = gcre.cpk[9];
  double om = r9, omr = r9, domdt = 0.0, domdp = 0.0, d2omdt2 = 0.0;
  if (Z != 0.0) {
    if (r9 == 0.0) phasefail("the effective radius of the charged species (field 4 of the AQ1 line)", r9);
    const double az = std::fabs(Z);
    const double re = az * g + r9;
    if (re == 0.0) phasefail("the effective electrostatic radius at P, T (Angstrom)", re);
    const double rg = RH + g;
    om = ETA * Z * (Z / re - 1.0 / rg);
    omr = ETA * Z * (Z / r9 - 0.32446463335496434);
    const double domdg = ETA * (Z / (rg * rg) - az * az * az / (re * re));
    const double d2omdg2 = 2.0 * ETA * Z * ((Z / re) * (Z / re) * (Z / re) - 1.0 / (rg * rg * rg));
    domdt = domdg * dgdt;
    domdp = domdg * dgdp;
    d2omdt2 = d2omdg2 * dgdt * dgdt + domdg * d2gdt2;
  }

  // Non-solvation terms.
  const double c1 = gcre.cpk[1], c2 = gcre.cpk[2];
  const double a1 = gcre.xpar[1], a2 = gcre.xpar[2], a3 = gcre.xpar[3], a4 = gcre.xpar[4];
  const double tt = T - THETA, tt0 = T0 - THETA;
  if (tt == 0.0) phasefail("T - 228 K of the HKF equations", tt);
  const double cpn = c1 + c2 / (tt * tt);
  const double hn = c1 * (T - T0) - c2 * (1.0 / tt - 1.0 / tt0);
  const double sn = c1 * std::log(T / T0) -
                    ((T / tt - T0 / tt0) + std::log((T0 / tt0) / (T / tt))) * c2 / (THETA * THETA);
  const double gn = hn - T * sn;
  const double L = std::log((PSI + P) / (PSI + P0));
  const double gp = a1 * (P - P0) + a2 * L + (a3 * (P - P0) + a4 * L) / tt;
  const double vn = a1 + a2 / (PSI + P) + a3 / tt + a4 / ((PSI + P) * tt);

  // Solvation terms.
  const double cps = om * T * X + 2.0 * T * Y * domdt - T * w1 * d2omdt2;
  const double hs = T * om * Y - T0 * omr * YR + w1 * om - W1R * omr - w1 * T * domdt;
  const double ss = om * Y - w1 * domdt - omr * YR;
  const double gs = w1 * om - W1R * omr + omr * YR * (T - T0);
  const double vs = w1 * domdp - om * Q;

  lia[W_DCP] = cpn;
  lia[W_HCP] = hn;
  lia[W_SCP] = sn;
  lia[W_G0] = gcre.H0R - T * gcre.S0R;
  lia[W_GCP] = gn;
  lia[W_GEOS] = gp;
  lia[W_VEOS] = CALBAR_CM3 * vn;
  lia[W_AQCP] = cps;
  lia[W_AQH] = hs;
  lia[W_AQS] = ss;
  lia[W_AQG] = gs;
  lia[W_AQV] = CALBAR_CM3 * vs;
  lia[W_H] = gcre.H0R + hn + hs;
  lia[W_S] = gcre.S0R + sn + ss;
  lia[W_CP] = cpn + cps;
  gcre.vres = CALBAR_CM3 * (vn + vs);
  gcre.gres = CAL * (gcre.H0R - T * gcre.S0R + gn + gp + gs);
}
