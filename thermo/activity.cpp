// Activities, Gibbs energy and chemical potentials of solution phases.
//
// G of a solution at endmember fractions x:
//   G = sum x(e) gg(e) + alpha RT sum x(e) ln a(e) + excess,
// with the excess from Margules terms W x(i1)..x(ip) / S^wk (S the sum of the
// fractions of the endmembers named in the block header), site-Margules terms
// W y(j1)..y(jp) in the site fractions y, or, for van Laar solutions, the
// asymmetric terms 2 W Px Pv / (Phi Sv). The chemical potentials are
//   mue(k) = G + dG/dx(k) - sum_j x(j) dG/dx(j)
// of the same expression, term by term.
#include "thermo/activity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "state/limits.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/models.h"

namespace {

constexpr double YFLOOR = 1e-50;     // site fractions and activity products (site mixing)
constexpr double AFLOOR_MU = 1e-20;  // activities of 0 or less in muecal
constexpr double AFLOOR_VL = 1e-50;  // activities of 0 or less in muelaar
constexpr double EMXXMIN = 1e-5;     // species amounts left out of the site-Margules derivative
constexpr double DMIN = 1e-12;       // smallest fraction difference of mueofg
constexpr double HMAX = 1e-7;        // largest step of mueofg

char letter(int is) { return plch.modell[is].at(1); }

// The site fractions of x, stored in xelsi(is, j).
void sitefr(int is, const double* x) { sitefractions(is, x, plre.xelsi[is]); }

// Site mixing: each position of a site contributes its site fraction divided
// by the value the fraction has in the pure endmember.
void actsite(int is, const double* x, double* a) {
  sitefr(is, x);
  int off[SITMAX + 2];  // species of the sites before site s
  off[1] = 0;
  int npos[SITMAX + 1];  // positions: the integer part of the multiplicity
  for (int s = 1; s <= plin.nsite[is]; ++s) {
    off[s + 1] = off[s] + plin.nelps[is][s];
    npos[s] = static_cast<int>(plre.sitmul[is][s]);
  }
  for (int i = 1; i <= plin.nend[is]; ++i) {
    double ai = 1.0;
    for (int s = 1; s <= plin.nsite[is]; ++s) {
      for (int c = 1; c <= npos[s]; ++c) {
        const int j = plin.elsi[is][i][s][c] + off[s];
        if (plre.xelsi[is][j] < YFLOOR) plre.xelsi[is][j] = YFLOOR;
        ai = plre.xelsi[is][j] * std::max(ai, YFLOOR) / plre.emxx[is][j][i];
      }
    }
    a[i] = ai;
  }
}

// Catalogue row of the built-in model of each solution slot, resolved from the
// solution name once and looked up again only when the name changes (a new
// database read), so the hot path compares 16 characters instead of the
// whole catalogue.
struct ModelCache {
  char name[16];
  Model m;
};
ModelCache mcache[SOMAX + 2];
bool mcache_ready = false;

Model builtin(int is) {
  if (!mcache_ready) {
    for (ModelCache& c : mcache) {
      std::memset(c.name, ' ', sizeof c.name);
      c.m = Model::None;
    }
    mcache_ready = true;
  }
  ModelCache& c = mcache[is];
  const char* nam = plch.solnam[is].c;
  if (std::memcmp(c.name, nam, sizeof c.name) != 0) {
    std::memcpy(c.name, nam, sizeof c.name);
    c.m = modelof(std::string_view(nam, sizeof c.name));
  }
  return c.m;
}

// Built-in model: fractions into model order, the formula, activities back
// into database order. The model activities start at 0, so a model without
// formulas gives activities 0 instead of stale values.
void actbuiltin(int is, const double* x, double* a) {
  double xm[EMAX + 1];
  double am[EMAX + 1] = {};
  double work[EMAX + 1] = {};
  const int n = plin.nembas[is];
  for (int k = 1; k <= n; ++k) {
    const int e = plin.embcod[is][k];
    xm[k] = e != 0 ? x[e] : 0.0;
  }
  solcalm(builtin(is), sure.P, sure.T, xm, am, work);
  for (int k = 1; k <= n; ++k) {
    const int e = plin.embcod[is][k];
    if (e != 0) a[e] = am[k];
  }
}

// Activities in database order for any model letter.
void activities(int is, const double* x, double* a) {
  if (letter(is) == 'I') {
    for (int e = 1; e <= plin.nend[is]; ++e) a[e] = x[e];
  } else {
    activi(is, x, a);
  }
}

// Van Laar size parameters: the endmember volume where the constant part is
// negative. Returns Phi = sum vlaa(e) x(e).
double laarsizes(int is, const double* x) {
  double phi = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) {
    if (plre.vlaa0[is][e] < 0.0) plre.vlaa[is][e] = plre.vv[plin.em[is][e]];
    phi += plre.vlaa[is][e] * x[e];
  }
  return phi;
}

[[noreturn]] void laarfail(int is, const std::string& what) {
  const std::string l1 = " Solution " + plch.solnam[is].str() + ": " + what + " is not finite";
  const std::string l2 = " at P =" + fw::e(sure.P, 13, 5) + " bar, T =" + fw::e(sure.T, 13, 5) + " K";
  fatal(Banner::Fatal, {"", "", l1, l2});
}

// W of van Laar term m. One rule for G and for every chemical potential: when
// the solution's sizes are volumes (negative constant part of the first
// endmember) W is scaled by Sv/Pv. Also returns Sv and Pv.
double laarw(int is, int m, double& sv, double& pv) {
  sv = 0.0;
  pv = 1.0;
  for (int c = 1; c <= plin.poly[is][m]; ++c) {
    const double v = plre.vlaa[is][plin.indx[is][m][c]];
    sv += v;
    pv *= v;
  }
  const double w = plre.wg[is][m];
  return plre.vlaa0[is][1] < 0.0 ? w * sv / pv : w;
}

// Sum of the fractions of the endmembers named in the header of the Margules
// block that gave term m.
double headsum(int is, int m, const double* x) {
  double s = 0.0;
  for (int r = 1; r <= plin.range[is][m]; ++r) s += x[plin.sjind[is][m][r]];
  return s;
}

// W of Margules term m divided by S^wk when both are positive.
double margw(int is, int m, double s) {
  const double w = plre.wg[is][m];
  const double wk = plre.wk[is][m];
  return (s > 0.0 && wk > 0.0) ? w / std::pow(s, wk) : w;
}

}  // namespace

void activi(int is, const double* x, double* a) {
  if (letter(is) == 'S')
    actsite(is, x, a);
  else
    actbuiltin(is, x, a);
}

void gnonid(int is, const double* x, double& G) {
  ++plin.ncount;
  double a[EMAX + 1];
  activities(is, x, a);
  const int n = plin.nend[is];
  const double art = plre.alpha[is] * sure.RT;
  double g = 0.0;
  for (int e = 1; e <= n; ++e) {
    g += x[e] * plre.gg[plin.em[is][e]];
    if (a[e] > 0.0) g += art * x[e] * std::log(a[e]);
  }
  if (pllo.laar[is]) {
    const double phi = laarsizes(is, x);
    for (int m = 1; m <= plin.nmarg[is]; ++m) {
      double px = 1.0;
      for (int c = 1; c <= plin.poly[is][m]; ++c) px *= x[plin.indx[is][m][c]];
      double sv, pv;
      const double w = laarw(is, m, sv, pv);
      g += 2.0 * w * px * pv / (phi * sv);
    }
  } else {
    for (int m = 1; m <= plin.nmarg[is]; ++m) {
      double px = 1.0;
      for (int c = 1; c <= plin.poly[is][m]; ++c) px *= x[plin.indx[is][m][c]];
      g += margw(is, m, headsum(is, m, x)) * px;
    }
    if (plin.nsmarg[is] > 0) {
      sitefr(is, x);
      for (int m = 1; m <= plin.nsmarg[is]; ++m) {
        double py = plre.swg[is][m];
        for (int c = 1; c <= plin.smpoly[is][m]; ++c) py *= plre.xelsi[is][plin.sindx[is][m][c]];
        g += py;
      }
    }
  }
  G = g;
}

void muecal(int is, const double* x, double* mue) {
  if (pllo.laar[is]) {
    muelaar(is, x, mue);
    return;
  }
  const int n = plin.nend[is];
  double a[EMAX + 1];
  activities(is, x, a);
  const double art = plre.alpha[is] * sure.RT;
  for (int k = 1; k <= n; ++k) {
    const double ak = a[k] > 0.0 ? a[k] : AFLOOR_MU;
    mue[k] = plre.gg[plin.em[is][k]] + art * std::log(ak);
  }

  // Margules terms T = F0 P / S^wk with P = x(i1)..x(ip):
  //   mue(k) += T (1 - p) + F0 dP/dx(k) / S^wk - T wk (dsjdx(k) - S) / S.
  // dP/dx(k) is formed as the product with one occurrence of k left out
  // (times the count of k), so it stays right where x(k) is 0.
  for (int m = 1; m <= plin.nmarg[is]; ++m) {
    const int p = plin.poly[is][m];
    const int* ind = plin.indx[is][m];
    const double s = headsum(is, m, x);
    const double f0 = margw(is, m, s);
    double px = 1.0;
    for (int c = 1; c <= p; ++c) px *= x[ind[c]];
    const double t = f0 * px;
    const double wk = plre.wk[is][m];
    for (int k = 1; k <= n; ++k) {
      double d = 0.0;
      const int q = plin.qq[is][m][k];
      if (q > 0) {
        double rest = 1.0;
        bool skipped = false;
        for (int c = 1; c <= p; ++c) {
          if (!skipped && ind[c] == k) {
            skipped = true;
            continue;
          }
          rest *= x[ind[c]];
        }
        d = f0 * q * rest;
      }
      mue[k] += t * (1.0 - p) + d;
      if (s > 0.0) mue[k] -= t * wk * (plre.dsjdx[is][m][k] - s) / s;
    }
  }

  // Site-Margules terms T = W y(j1)..y(jp) with y(j) = sum emxx(j,e) x(e):
  //   dT/dx(k) = W sum over positions c of emxx(jc,k) times the product of the
  //   other positions; mue(k) += T + dT/dx(k) - sum_e x(e) dT/dx(e).
  if (plin.nsmarg[is] > 0) {
    sitefr(is, x);
    for (int m = 1; m <= plin.nsmarg[is]; ++m) {
      const int p = plin.smpoly[is][m];
      const int* sp = plin.sindx[is][m];
      const double w = plre.swg[is][m];
      double t = w;
      for (int c = 1; c <= p; ++c) t *= plre.xelsi[is][sp[c]];
      double d[EMAX + 1];
      double cm = 0.0;
      for (int k = 1; k <= n; ++k) {
        double dk = 0.0;
        for (int c = 1; c <= p; ++c) {
          const double amount = plre.emxx[is][sp[c]][k];
          if (amount <= EMXXMIN) continue;
          double rest = 1.0;
          for (int c2 = 1; c2 <= p; ++c2)
            if (c2 != c) rest *= plre.xelsi[is][sp[c2]];
          dk += amount * rest;
        }
        d[k] = w * dk;
        cm += x[k] * d[k];
      }
      for (int k = 1; k <= n; ++k) mue[k] += t + d[k] - cm;
    }
  }
}

void muelaar(int is, const double* x, double* mue) {
  const int n = plin.nend[is];
  const double phi = laarsizes(is, x);
  double q[EMAX + 1];
  for (int e = 1; e <= n; ++e) q[e] = plre.vlaa[is][e] * x[e] / phi;
  double a[EMAX + 1];
  activities(is, x, a);
  const double art = plre.alpha[is] * sure.RT;
  for (int k = 1; k <= n; ++k) {
    const double ak = a[k] > 0.0 ? a[k] : AFLOOR_VL;
    mue[k] = plre.gg[plin.em[is][k]] + art * std::log(ak);
    for (int m = 1; m <= plin.nmarg[is]; ++m) {
      double f = 1.0;
      for (int c = 1; c <= plin.poly[is][m]; ++c) {
        const int i = plin.indx[is][m][c];
        f *= i == k ? 1.0 - q[k] : -q[i];
      }
      double sv, pv;
      const double w = laarw(is, m, sv, pv);
      mue[k] -= 2.0 * w * f * plre.vlaa[is][k] / sv;
    }
  }
}

void mueofg(int is, const double* x, double* mue) {
  const int n = plin.nend[is];
  double v[EMAX + 1] = {};  // lower bounds of the fractions
  for (int i = 1; i <= plin.nnegem[is]; ++i) v[plin.negem[is][i]] = -1.0;
  double up = 1.0 - x[1];
  double dn = x[1] - v[1];
  for (int e = 2; e <= n; ++e) {
    up = std::min(up, x[e] - v[e]);
    dn = std::min(dn, 1.0 - x[e]);
  }
  const double hp = std::min(HMAX, 0.5 * std::abs(up));
  const double hm = std::min(HMAX, 0.5 * std::abs(dn));
  double g0;
  gnonid(is, x, g0);
  double xp[EMAX + 1], xm[EMAX + 1];
  for (int k = 1; k <= n; ++k) {
    for (int e = 1; e <= n; ++e) {
      xp[e] = x[e];
      xm[e] = x[e];
    }
    xp[k] += hp;
    xm[k] -= hm;
    for (int e = 1; e <= n; ++e) {
      xp[e] /= 1.0 + hp;
      xm[e] /= 1.0 - hm;
    }
    const double d = xp[k] - xm[k];
    if (std::abs(d) > DMIN) {
      double gp, gm;
      gnonid(is, xp, gp);
      gnonid(is, xm, gm);
      mue[k] = g0 + (1.0 - x[k]) * (gp - gm) / d;
    } else {
      mue[k] = g0;
    }
  }
}

void laarcheck(int is) {
  double x[EMAX + 1] = {};
  laarsizes(is, x);
  for (int e = 1; e <= plin.nend[is]; ++e)
    if (!std::isfinite(plre.vlaa[is][e]))
      laarfail(is, "the van Laar size of " + plch.name[plin.em[is][e]].str());
  for (int m = 1; m <= plin.nmarg[is]; ++m) {
    double sv, pv;
    const double w = laarw(is, m, sv, pv);
    if (std::isfinite(w) && std::isfinite(pv / sv) && std::isfinite(1.0 / sv)) continue;
    std::string term;
    for (int c = 1; c <= plin.poly[is][m]; ++c)
      term += (c > 1 ? " - " : "") + plch.name[plin.em[is][plin.indx[is][m][c]]].str();
    laarfail(is, "the van Laar term " + term + " (its W over its sizes)");
  }
}

void sitefractions(int is, const double* x, double* y) {
  for (int j = 1; j <= plin.nsiel[is]; ++j) {
    double s = 0.0;
    for (int m = 1; m <= plin.nemqq[is][j]; ++m) {
      const int e = plin.emqq[is][j][m];
      s += plre.emxx[is][j][e] * x[e];
    }
    y[j] = s;
  }
}
