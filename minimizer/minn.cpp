// Newton-type refinement of a solution minimum. At a minimum of the molar
// Gibbs energy over the endmember fractions every chemical potential equals
// the molar energy G. When they are too far from it, the differences of the
// potentials of the endmember pairs (v, v+1), (v+1, v+2), ... (cyclic from the
// endmember v of largest fraction) are driven to zero by damped Newton steps:
// the Jacobian of the differences with respect to moving an amount from b(j)
// to a(j) comes from one-sided differences, the step from `lincomp`.
//
// Every trial step is compared with the energy of the current point, and G and
// the potentials move only with an accepted step; a break-off after accepted
// steps returns the gain reached so far.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"
#include "thermo/activity.h"

namespace {

constexpr double DEVNONE = 0.01;   // mean |mue - G| (J/mol) below which no refinement is made
constexpr double DEVDONE = 0.001;  // ... at which the iteration ends
constexpr double HMAX = 1e-7;      // difference step of the Jacobian
constexpr double HMIN = 1e-9;      // below this the difference step gives up
constexpr double FMIN = 1e-50;
constexpr int DAMPTRIALS = 5;
constexpr int STEPSMAX = 20;       // accepted Newton steps

enum class Why { Outside = 1, NoProgress = 2 };

bool inside(int is, const double* x) {
  bool ok = true;
  spacetest(is, x, ok);
  return ok;
}

double meandev(int n, const double* mue, double G) {
  double d = 0.0;
  for (int e = 1; e <= n; ++e) d += std::fabs(mue[e] - G);
  return d / n;
}

std::string values(std::string line, int n, const double* v, double shift = 0.0) {
  for (int e = 1; e <= n; ++e) line += "  " + fw::e(v[e] - shift, 15, 8);
  return line;
}

// Values six to the first line and four to each following line, which starts
// with 54 blanks.
void wrapped(const std::string& head, const double* v, int nv) {
  std::string line = head;
  for (int k = 0; k < nv; ++k) {
    if (k == 6 || (k > 6 && (k - 6) % 4 == 0)) {
      pust2(RESULTS, line);
      line.assign(54, ' ');
    }
    line += "  " + fw::e(v[k], 15, 8);
  }
  pust2(RESULTS, line);
}

}  // namespace

// Reads plin nend, nnegem, negem; plch solnam; plre TEST. Writes toin
// MINCOUNT, MINCHECK, nnewton. A fraction of x that is not finite stops the
// program (`nonfinite`).
void minn(int is, double* x, double& G, int& flag, double& val) {
  const bool trace = plre.TEST < 0.0;
  const int n = plin.nend[is];
  const int m = n - 1;
  flag = 0;
  val = 0.0;
  if (!finitex(is, x)) nonfinite(is);
  double mue[EMAX + 1];
  muecal(is, x, mue);
  gofmue(is, x, mue, G);
  if (trace) {
    pust2(RESULTS, " refine, initial G :    " + fw::e(G, 15, 8));
    pust2(RESULTS, values(" initial X(i)      :", n, x));
    pust2(RESULTS, values(" initial MUE(i)-GG :", n, mue, G));
  }

  double dev = meandev(n, mue, G);
  ++toin.MINCOUNT;
  if (dev < DEVNONE) {
    ++toin.MINCHECK;
    if (trace) pust2(RESULTS, " no refinement necessary");
    flag = 1;
    return;
  }
  ++toin.nnewton;

  double minxv[EMAX + 1] = {};
  for (int i = 1; i <= plin.nnegem[is]; ++i) minxv[plin.negem[is][i]] = -1.0;
  int v = 1;
  for (int e = 2; e <= n; ++e)
    if (x[e] > x[v]) v = e;
  int a[EMAX + 1], b[EMAX + 1];
  for (int j = 1; j <= m; ++j) {
    a[j] = (v + j - 2) % n + 1;
    b[j] = (v + j - 1) % n + 1;
  }

  int i = 1;
  double total = 0.0;
  double cc0[COMAX + 1], dx0[COMAX + 1], dlt[COMAX + 1];
  Mat45 A;
  double xx1[EMAX + 1], mue1[EMAX + 1], trial[EMAX + 1], muet[EMAX + 1];

  for (;;) {
    double brems = 1.0;
    for (int j = 1; j <= m; ++j) {
      cc0[j] = -(mue[a[j]] - mue[b[j]]);
      dx0[j] = std::min(std::fabs(0.5 * std::min(1.0 - x[a[j]], x[b[j]] - minxv[b[j]])), HMAX);
    }
    double F = 0.0;
    for (int j = 1; j <= m; ++j) {
      const int aj = a[j], bj = b[j];
      for (;;) {
        const double h = dx0[j];
        copyrow(xx1, x);
        // Move h between the pair towards the smaller of the two fractions.
        if (x[aj] > x[bj]) {
          xx1[aj] = x[aj] - h;
          xx1[bj] = x[bj] + h;
        } else {
          xx1[aj] = x[aj] + h;
          xx1[bj] = x[bj] - h;
        }
        F = xx1[aj] - x[aj];
        if (inside(is, xx1)) break;
        if (trace) pust2(RESULTS, values(" spacetest failed for XX1  " + fw::e(h, 15, 8), n, xx1));
        if (!(h > HMIN)) {  // also a step that is not a number
          val = total;
          return;
        }
        dx0[j] = 0.5 * h;
      }
      if (!inside(is, x)) {
        if (trace) pust2(RESULTS, values(" spacetest failed for XX2", n, x));
        val = total;
        return;
      }
      muecal(is, xx1, mue1);
      const double f = std::fabs(F) < FMIN ? FMIN : F;
      for (int k = 1; k <= m; ++k)
        A[j][k] = ((mue1[a[k]] - mue1[b[k]]) - (mue[a[k]] - mue[b[k]])) / f;
    }

    int status = 0;
    lincomp(m, A, cc0, dlt, 0.0, status);
    if (status != 0) {
      if (trace) pust2(RESULTS, " rank not " + fw::i(m, 4));
      val = total;
      return;
    }

    // Damped step: BREMS 1, 0.1, ... 1e-4; the first trial below G is taken.
    bool accepted = false;
    Why why = Why::Outside;
    double gt = G, dg = 0.0;
    for (int t = 1; t <= DAMPTRIALS; ++t) {
      copyrow(trial, x);
      for (int j = 1; j <= m; ++j) {
        trial[a[j]] += brems * dlt[j];
        trial[b[j]] -= brems * dlt[j];
      }
      dg = 0.0;
      if (!inside(is, trial)) {
        why = Why::Outside;
      } else {
        muecal(is, trial, muet);
        gofmue(is, trial, muet, gt);
        dg = gt - G;
        if (dg < 0.0) {
          accepted = true;
          break;
        }
        why = Why::NoProgress;
      }
      brems /= 10.0;
    }

    if (accepted) {
      for (int e = 1; e <= n; ++e) {
        x[e] = trial[e];
        mue[e] = muet[e];
      }
      total += dg;
      G = gt;
      dev = meandev(n, mue, G);
      ++i;
      if (i == STEPSMAX + 1 || dev < DEVDONE) break;
      continue;
    }

    if (trace) {
      pust2(RESULTS, " loop =" + fw::i(i, 4) + ": outside space(1), no progress(2):" +
                         fw::i(static_cast<int>(why), 3) + "  " + plch.solnam[is].str());
      double ffx[COMAX + 3];
      ffx[0] = F;
      ffx[1] = brems;
      for (int j = 1; j <= m; ++j) ffx[j + 1] = dx0[j];
      wrapped(" " + fw::i(i, 4) + " FFX,BREMS,DX0:", ffx, m + 2);
      double gdx[EMAX + 3];
      gdx[0] = G;
      gdx[1] = dg;
      for (int e = 1; e <= n; ++e) gdx[e + 1] = trial[e];
      wrapped(" " + fw::i(i, 4) + " G,DG,last Xi :", gdx, n + 2);
    }
    if (i == 1) return;
    break;
  }

  val = total;
  if (trace) {
    pust2(RESULTS, " " + fw::i(i, 4) + " new G and dG :  " + fw::e(G, 15, 8) + "  " + fw::e(total, 15, 8));
    pust2(RESULTS, values(" " + fw::i(i, 4) + " new X(i)     :", n, x));
    pust2(RESULTS, values(" " + fw::i(i, 4) + " new MUE(i)-GG:", n, mue, G));
  }
}
