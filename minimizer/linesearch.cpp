// Moves of the composition minimizer in the endmember-fraction space of one
// solution: a step along the search direction that stays inside the allowed
// space, the line search along that direction, and the steepest-descent
// direction from the chemical potentials.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr double SUMMIN = 1e-20;   // a sum of fractions this small is not normalised
constexpr double PUSHHI = 0.01;    // fractions above this are lowered by PUSHDOWN,
constexpr double PUSHDOWN = 0.001; // the others raised by PUSHHI
constexpr double XABSENT = 1e-9;   // potentials of endmembers below this fraction are ignored
constexpr double XZERO = 1e-50;    // an endmember at or below this fraction cannot decrease

bool inside(int is, const double* x) {
  bool ok = true;
  spacetest(is, x, ok);
  return ok;
}

}  // namespace

bool finitex(int is, const double* x) {
  for (int e = 1; e <= plin.nend[is]; ++e)
    if (!std::isfinite(x[e])) return false;
  return true;
}

void nonfinite(int is) {
  fatal(Banner::Fatal,
        {"", "", " The composition search of solution " + plch.solnam[is].str() + " met a fraction or a step",
         " that is not finite at T =" + fw::f(sure.TC, 10, 2) + " C, P =" + fw::f(sure.P, 12, 2) + " bar",
         " possible reasons:", "   a) negative fractions are allowed where nothing bounds them",
         "   b) DELXSTAR or DELXMIN of the $CALC-PARAMS block is so large that the step overflows"});
}

namespace {

// The step from x1, a finite point inside the allowed space (see vecadd).
void vecstep(int is, const double* x1, double step, double* x2) {
  const int n = plin.nend[is];
  const double dmin = plre.DELXMIN;
  double s = step >= 0.0 ? std::max(step, dmin) : std::min(step, -dmin);
  if (!std::isfinite(s)) nonfinite(is);
  for (int e = 1; e <= n; ++e) x2[e] = x1[e] + s * tore.vektor[e];
  for (;;) {
    if (inside(is, x2)) {
      double sum = 0.0;
      for (int e = 1; e <= n; ++e) sum += x2[e];
      if (std::fabs(sum) > SUMMIN)
        for (int e = 1; e <= n; ++e) x2[e] /= sum;
      return;
    }
    // Cut by tenths, a finite step reaches 0 in at most some 650 cuts, so the
    // loop ends even when DELXMIN is 0 or negative.
    if (!(std::fabs(s) >= dmin) || s == 0.0) {
      for (int e = 1; e <= n; ++e) x2[e] = x1[e];
      return;
    }
    s /= 10.0;
    for (int e = 1; e <= n; ++e) x2[e] = x1[e] + s * tore.vektor[e];
    // Fractions may be negative here, so the step alone may not bring the
    // point back inside: push it towards the interior.
    if (plin.nnegem[is] > 0 && !inside(is, x2))
      for (int e = 1; e <= n; ++e) x2[e] += x2[e] > PUSHHI ? -PUSHDOWN : PUSHHI;
  }
}

// The start of a step: stops on a point that is not finite; true when it lies
// inside the allowed space.
bool startok(int is, const double* x1) {
  if (!finitex(is, x1)) nonfinite(is);
  return inside(is, x1);
}

// A step from a start judged by startok: from outside, the barycentre.
void stepfrom(int is, bool in, const double* x1, double step, double* x2) {
  if (in) {
    vecstep(is, x1, step, x2);
    return;
  }
  const int n = plin.nend[is];
  for (int e = 1; e <= n; ++e) x2[e] = 1.0 / n;
}

}  // namespace

// Reads plin nend, nnegem; plre DELXMIN; tore vektor; plch solnam and sure
// TC, P for the stop.
void vecadd(int is, const double* x1, double step, double* x2) { stepfrom(is, startok(is, x1), x1, step, x2); }

// Reads plin nend, GCMAX; plre DELXMIN; tore DELTAX, vektor. Counts ncount
// through gnonid. The result is never above g0; a NaN energy counts as higher.
void etc(int is, const double* x0, double g0, double* xnew, double& gnew) {
  const int n = plin.nend[is];
  const int gcmax = plin.GCMAX;
  double s = tore.DELTAX;
  double xold[EMAX + 1];
  copyrow(xold, x0);
  // Every trial steps from x0: its checks are made once.
  const bool in0 = startok(is, x0);

  stepfrom(is, in0, x0, s, xnew);
  gnonid(is, xnew, gnew);
  double gprev = g0;
  // Growth: the step grows by the base step, measured from x0 each time.
  for (int k = 0; k < gcmax && gnew < gprev; ++k) {
    s += tore.DELTAX;
    copyrow(xold, xnew);
    gprev = gnew;
    stepfrom(is, in0, x0, s, xnew);
    gnonid(is, xnew, gnew);
  }
  // Back to the last improving point (x0 when the first trial was not lower).
  gnew = gprev;
  for (int e = 1; e <= n; ++e) xnew[e] = xold[e];
  // Halving of the step while the energy stays above the start.
  for (int k = 0; k < gcmax && !(gnew < g0) && s > plre.DELXMIN; ++k) {
    s *= 0.5;
    stepfrom(is, in0, x0, s, xnew);
    gnonid(is, xnew, gnew);
  }
  if (!(gnew <= g0)) {
    for (int e = 1; e <= n; ++e) xnew[e] = x0[e];
    gnew = g0;
  }
}

// Reads plin nend, nnegem. Writes tore vektor and mue (potentials of absent
// endmembers set to 0).
void steep(int is, const double* x, double* mue) {
  const int n = plin.nend[is];
  double mean = 0.0;
  for (int e = 1; e <= n; ++e) {
    if (x[e] < XABSENT) mue[e] = 0.0;
    mean += mue[e];
  }
  mean /= n;
  // The negative gradient projected on the plane of fractions summing to 1.
  for (int e = 1; e <= n; ++e) tore.vektor[e] = mean - mue[e];
  int z = 0;
  if (plin.nnegem[is] == 0)
    for (int e = 1; e <= n; ++e)
      if (x[e] <= XZERO && tore.vektor[e] < 0.0) {
        tore.vektor[e] = 0.0;
        ++z;
      }
  // Re-centre the remaining components so the direction keeps the sum.
  if (z > 0 && z < n) {
    double sum = 0.0;
    for (int e = 1; e <= n; ++e) sum += tore.vektor[e];
    const double m2 = sum / (n - z);
    for (int e = 1; e <= n; ++e)
      if (tore.vektor[e] != 0.0) tore.vektor[e] -= m2;
  }
  double len = 0.0;
  for (int e = 1; e <= n; ++e) len += tore.vektor[e] * tore.vektor[e];
  len = std::sqrt(len);
  if (len > 0.0)
    for (int e = 1; e <= n; ++e) tore.vektor[e] /= len;
}
