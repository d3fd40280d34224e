// Volumes, weights, water contents and densities of the stable phases and of
// the solids of the last equilibrium.
//
// Molar volume of a solution of fractions x (cm3/mol):
//   V = 10 [ sum_e x(e) vv(em(e)) + sum_m wv(m) prod_k x(indx(m,k)) / S(m)^wk(m) ]
// with S(m) the sum of the fractions of the endmembers named in the header of
// the Margules block of term m (the division only when S and wk are both
// positive), the volume part of the excess Gibbs energy of the model. Van
// Laar and external models take dG/dP by a one-sided difference instead.
#include <cmath>
#include <string_view>

#include "env/text.h"
#include "report/results.h"
#include "state/phase.h"
#include "state/report.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr double CM3 = 10.0;       // cm3 per J/bar
constexpr double SAMEPFU = 1e-10;  // contents closer than this count as equal

// Last run component whose name is exactly one of the two (case as written);
// 0 when none.
int exact(std::string_view a, std::string_view b) {
  int found = 0;
  for (int k = 1; k <= plin.nc; ++k) {
    const std::string_view n = plch.chname[k].trim();
    if (n == a || n == b) found = k;
  }
  return found;
}

// Last run component named `a` in any letter case; 0 when none.
int anycase(std::string_view a) {
  int found = 0;
  for (int k = 1; k <= plin.nc; ++k)
    if (vergl(plch.chname[k], a)) found = k;
  return found;
}

double comp(int i, int k) { return k > 0 ? plre.x[k][i] : 0.0; }

bool mineral(int p) { return plch.phasid[p].view() == "MIN"; }

bool solid(int i) {
  const int is = plin.emcode[i];
  if (is == 0) return mineral(plin.nummer[i]);
  for (int e = 1; e <= plin.nend[is]; ++e)
    if (!mineral(plin.em[is][e])) return false;
  return true;
}

// Content of component k per formula unit of solution column i when the
// endmembers of its solution do not all have the same content; else 0.
double pfu(int i, int k) {
  const int is = plin.emcode[i];
  if (is == 0 || k == 0) return 0.0;
  const double xk = plre.x[k][i];
  for (int e = 1; e <= plin.nend[is]; ++e)
    if (std::fabs(plre.xx[plin.em[is][e]][k] - xk) > SAMEPFU) return xk;
  return 0.0;
}

// dG/dP of column i per mole, one-sided from the current pressure (cm3/mol).
double vonesided(int i) {
  const double P = sure.P;
  const double n = peramount(i);
  sortofnurvonpt();
  const double g0 = gcolumn(i, n);
  const double d = pstep(P);
  sure.P = P + d;
  sortofnurvonpt();
  const double g1 = gcolumn(i, n);
  sure.P = P;
  sortofnurvonpt();
  return (g1 - g0) / d * CM3 / n;
}

template <class Sink>
void solid_totals(Sink sink) {
  const Vcre& r = vcre;
  sink("V_solids", r.volsol);
  sink("rho_solids", r.wtsol / r.volsol);
  sink("n_H2O_solids", r.h2osol);
  sink("wt_H2O_solids", r.wth2osol);
  sink("pcH2O_solids", 100.0 * r.wth2osol / r.wtsol);
}

}  // namespace

double colvol(int i) {
  const int p = plin.nummer[i];
  if (p >= 1) return CM3 * plre.vv[p];
  const int is = plin.emcode[i];
  if (pllo.laar[is] || plch.modell[is].at(1) == 'F') return vonesided(i);
  const double* x = plre.xem[i];
  double v = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) v += CM3 * plre.vv[plin.em[is][e]] * x[e];
  for (int m = 1; m <= plin.nmarg[is]; ++m) {
    double px = 1.0;
    for (int k = 1; k <= plin.poly[is][m]; ++k) px *= x[plin.indx[is][m][k]];
    double s = 0.0;
    for (int j = 1; j <= plin.range[is][m]; ++j) s += x[plin.sjind[is][m][j]];
    const double wk = plre.wk[is][m];
    double ex = CM3 * plre.wv[is][m] * px;
    if (s > 0.0 && wk > 0.0) ex /= std::pow(s, wk);
    v += ex;
  }
  return v;
}

void volcalc() {
  const int fe = exact("FE", "Fe");
  const int mg = exact("MG", "Mg");
  const int o = exact("O", "O");
  const int h = exact("H", "H");
  const int si = anycase("SI");
  const int al = anycase("AL");
  const int ns = plin.nstable;

  for (int i = 1; i <= ns; ++i) {
    vclo.isasolid[i] = solid(i);
    const int is = plin.emcode[i];
    if (is == 0 || plch.chsite[is][1].isblank() || plin.nsiel[is] < 1) continue;
    sitefractions(is, plre.xem[i], vcre.xelsi[is]);
  }

  Vcre& r = vcre;
  r.volsol = r.wtsol = r.h2osol = r.wth2osol = 0.0;
  if (!pllo.gcsw) return;

  for (int i = 1; i <= ns; ++i) {
    const double n = plre.nn[i];
    plre.volm[i] = colvol(i);
    r.volph[i] = plre.volm[i] * n;
    double w = 0.0;
    for (int k = 1; k <= plin.nc; ++k) w += plre.x[k][i] * plre.molwt[k];
    r.wtm[i] = w;
    r.wtph[i] = w * n;
    if (h > 0 && o > 0) {
      r.h2om[i] = plre.x[h][i] / 2.0;
      r.h2oph[i] = r.h2om[i] * n;
      r.wth2o[i] = (2.0 * plre.molwt[h] + plre.molwt[o]) * r.h2oph[i];
    } else {
      r.h2om[i] = r.h2oph[i] = r.wth2o[i] = 0.0;
    }
    const double xm = comp(i, mg), xf = comp(i, fe);
    r.mgfe[i] = xm + xf != 0.0 ? xm / (xm + xf) : 0.0;
    r.sipfu[i] = pfu(i, si);
    r.alpfu[i] = pfu(i, al);
    if (vclo.isasolid[i]) {
      r.volsol += r.volph[i];
      r.wtsol += r.wtph[i];
      r.h2osol += r.h2oph[i];
      r.wth2osol += r.wth2o[i];
    }
  }

  // Each value is handed only while its switch is on: an overflow of the
  // variable list switches it off.
  if (r.volsol != 0.0 && pllo.tabout)
    solid_totals([](std::string_view nm, double v) {
      if (pllo.tabout) settbl(nm, v);
    });
  if (r.volsol != 0.0 && pllo.mapout)
    solid_totals([](std::string_view nm, double v) {
      if (pllo.mapout) setmap(nm, v);
    });
}
