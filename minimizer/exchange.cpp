// Exchange step: which basis column a candidate below the tangent plane
// replaces. The mass balance of the bulk is solved for every possible
// replacement, and a replacement whose amounts are all non-negative is kept.
//
// Three attempts with the sign tolerance TOL = 1e-14, 1e-13, 1e-12 (relative
// to the bulk total). Within an attempt the first position whose amounts are
// all exactly non-negative is taken at once; otherwise, among the positions
// whose amounts are all at least -TOL, the one with most exactly non-negative
// amounts (the lowest position on equal counts).
//
// The amounts of a replacement are read off the reduced tableau: with theta =
// nn(b) / x(c, b), the new amounts are nn(k) - theta x(c, k) and theta in
// position b, O(nc) per position. They decide a position when every amount
// lies clearly on one side of each sign limit; an amount near a limit, a
// tableau that does not reproduce the bulk and the candidate from the phase
// data, and the trace (which shows every solved system) take the dense solve
// of the replaced basis instead. The amounts handed back are always those of
// the dense solve of the chosen replacement, so the tableau only shortens the
// search, never changes its outcome. The driver may take provisional amounts
// (the tableau's) for exchanges whose amounts the next exchange replaces, and
// solves the last one of a pass with `basis_amounts`: the same system as the
// exchange step would have solved, so the same amounts.
//
// Every acceptance test is written so that a NaN fails it.
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"

namespace {

constexpr double COEFMIN = 1e-10;  // smallest reaction coefficient that counts
constexpr double TOL0 = 1e-14;     // sign tolerance of the first attempt
constexpr int ATTEMPTS = 3;
// Tableau amounts decide a position only when each lies farther from zero than
// SIGNREL times the size of its terms plus SIGNABS times the bulk total: well
// clear of the rounding in which they and the dense solve differ, and of the
// sign limits (at most 1e-12 of the bulk total).
constexpr double SIGNREL = 1e-7;
constexpr double SIGNABS = 1e-10;
// Largest residual, relative to the size of its terms, of the basis
// compositions times the tableau's amounts or coefficients against the bulk
// or the candidate's composition, for the tableau to be read.
constexpr double FITREL = 1e-9;

// Why a basis position was or was not taken (the trace's reason texts).
enum class Why { Not, Zero, Eles, Errc, Counts };

struct Reason {
  Why why = Why::Not;
  int npos = 0;  // amounts at least -TOL relative to the bulk total
  int nz = 0;    // amounts within TOL of zero
  int nnn = 0;   // amounts exactly non-negative
};

// Composition of column col in the run components, rebuilt from the phase
// data (the reduced tableau no longer holds it).
void colcomp(int col, double* a) {
  const int nc = plin.nc;
  const int is = plin.emcode[col];
  if (is > 0) {
    for (int r = 1; r <= nc; ++r) {
      double s = 0.0;
      for (int e = 1; e <= plin.nend[is]; ++e) s += plre.xem[col][e] * plre.xx[plin.em[is][e]][r];
      a[r] = s;
    }
  } else {
    for (int r = 1; r <= nc; ++r) a[r] = plre.xx[plin.nummer[col]][r];
  }
}

std::string warum(int b, const Reason& w) {
  const std::string pos = fw::i(b, 3);
  switch (w.why) {
    case Why::Not: return fw::a(pos + ": not", 12);
    case Why::Zero: return fw::a(pos + ": zero", 12);
    case Why::Eles: return fw::a(pos + ": eles", 12);
    case Why::Errc: return fw::a(pos + ":errc", 12);
    case Why::Counts: break;
  }
  return pos + ":" + fw::i(w.npos, 2) + "+" + fw::i(w.nz, 2) + "z" + fw::i(w.nnn, 2);
}

void trace_attempt(int c, int leave, const double* newn, const Reason* why, double tol) {
  const int nc = plin.nc;
  pustlist(" dG < 0 : " + fw::i(plin.sugg[c], 7) + "  ", 12, 11, nc,
           [&](int k) { return warum(k, why[k]); });
  if (leave == 0) {
    pust2(RESULTS, " !!!!!!! danger: could not make reaction   zero is:  " + fw::e(tol, 12, 5));
    return;
  }
  pust2(RESULTS, " exchange col:" + fw::i(c, 4) + " (sug" + fw::i(plin.sugg[c], 7) + ") col" +
                     fw::i(leave, 4) + " (sug" + fw::i(plin.sugg[leave], 7) + ") |");
  pustlist(" new NN:", 8, 7, nc, [&](int k) { return "  " + fw::e(newn[k], 15, 8); });
  pustlist(" old ass:  ", 8, 7, nc, [&](int k) {
    const int is = plin.emcode[k];
    return " " + fw::a(is > 0 ? plch.solnam[is].view() : plch.name[plin.nummer[k]].view(), 16);
  });
  pustlist(" old ass:  ", 8, 7, nc, [&](int k) { return fw::i(plin.sugg[k], 7) + fw::x(10); });
}

// Does the reduced tableau describe the basis: the basis compositions times
// nn give the bulk, and times the coefficients x(c, .) the candidate?
bool tableau_fits(int c, const Mat45& anull, const double* anew) {
  const int nc = plin.nc;
  if (!(tore.totbulk > 0.0) || !std::isfinite(tore.totbulk)) return false;
  for (int r = 1; r <= nc; ++r) {
    double s = 0.0, m = std::fabs(inre.bulk[r]);
    double t = 0.0, u = std::fabs(anew[r]);
    for (int k = 1; k <= nc; ++k) {
      const double a = anull[r][k] * plre.nn[k];
      const double b = anull[r][k] * plre.x[k][c];
      s += a;
      m += std::fabs(a);
      t += b;
      u += std::fabs(b);
    }
    if (!(std::fabs(s - inre.bulk[r]) <= FITREL * m)) return false;
    if (!(std::fabs(t - anew[r]) <= FITREL * u)) return false;
  }
  return true;
}

// The amounts of replacing basis position b by c, read off the tableau. False
// when one of them lies too near zero to be counted from the tableau.
bool tableau_amounts(int b, int c, double* newn) {
  const int nc = plin.nc;
  const double theta = plre.nn[b] / plre.x[b][c];
  const double floor = SIGNABS * tore.totbulk;
  bool clear = std::fabs(theta) > SIGNREL * std::fabs(theta) + floor;
  newn[b] = theta;
  for (int k = 1; k <= nc; ++k) {
    if (k == b) continue;
    const double d = theta * plre.x[k][c];
    newn[k] = plre.nn[k] - d;
    clear = clear && std::fabs(newn[k]) > SIGNREL * (std::fabs(plre.nn[k]) + std::fabs(d)) + floor;
  }
  return clear;
}

// Solves the mass balance of the basis with position b replaced by anew.
void dense_amounts(int b, const Mat45& anull, const double* anew, double* newn, int& ierr) {
  const int nc = plin.nc;
  Mat45 aeins;
  for (int r = 1; r <= nc; ++r) {
    for (int k = 1; k <= nc; ++k) aeins[r][k] = anull[r][k];
    aeins[r][b] = anew[r];
  }
  lincomp(nc, aeins, inre.bulk, newn, 0.0, ierr);
}

struct Scan {
  const Mat45& anull;
  const double* anew;
  bool quick;      // positions may be decided from the tableau
  bool trace;
  bool cand_component;
};

// One attempt at sign tolerance tol. Returns the position taken (0 none) with
// its amounts in newn and whether they come from the dense solve; counts the
// positions of zero coefficient in nzero.
int attempt(int c, const Scan& sc, double tol, double* newn, bool& dense, Reason* why, int& nzero) {
  const int nc = plin.nc;
  double xw10[COMAX + 1];
  bool xw10dense = false;
  int best = 0;
  int bestpos = 0;
  nzero = 0;
  for (int b = 1; b <= nc; ++b) why[b] = Reason{};

  for (int b = 1; b <= nc; ++b) {
    if (!(plre.x[b][c] >= COEFMIN)) {  // the candidate does not consume basis column b
      why[b].why = Why::Zero;
      ++nzero;
      continue;
    }
    // A component pseudo-phase may only replace a column whose identifier
    // is at most nc.
    if (sc.cand_component && plin.sugg[b] > nc) {
      why[b].why = Why::Eles;
      continue;
    }
    bool solved = false;
    if (!(sc.quick && tableau_amounts(b, c, newn))) {
      int ierr = 0;
      dense_amounts(b, sc.anull, sc.anew, newn, ierr);
      solved = true;
      if (sc.trace) {
        std::string line = " dx0" + fw::i(b, 4);
        for (int k = 1; k <= nc; ++k) line += "  " + fw::e(newn[k], 15, 8);
        pust2(RESULTS, line);
      }
      if (ierr != 0) {
        why[b].why = Why::Errc;
        continue;
      }
    }
    Reason& w = why[b];
    w.why = Why::Counts;
    for (int k = 1; k <= nc; ++k) {
      const double rel = newn[k] / tore.totbulk;
      if (rel >= -tol) ++w.npos;
      if (std::fabs(rel) < tol) ++w.nz;
      if (newn[k] >= 0.0) ++w.nnn;
    }
    if (w.npos == nc) {
      if (w.nnn == nc) {
        dense = solved;
        return b;
      }
      if (w.nnn > best) {
        best = w.nnn;
        bestpos = b;
        xw10dense = solved;
        for (int k = 1; k <= nc; ++k) xw10[k] = newn[k];
      }
    }
  }
  if (bestpos != 0) {
    dense = xw10dense;
    for (int k = 1; k <= nc; ++k) newn[k] = xw10[k];
  }
  return bestpos;
}

}  // namespace

// Reads plre x, nn, xem, xx; plin nc, emcode, nummer, sugg, nend, em; inre
// bulk; tore totbulk. Writes plin sugg(c) (negated when c cannot react).
void machrea(int c, int& leave, double* newn, Amounts want) {
  const int nc = plin.nc;
  const bool trace = plre.TEST < 0.0;

  Mat45 anull;
  double anew[COMAX + 1];
  double col[COMAX + 1];
  Reason why[COMAX + 1];
  for (int b = 1; b <= nc; ++b) {
    colcomp(b, col);
    for (int r = 1; r <= nc; ++r) anull[r][b] = col[r];
  }
  colcomp(c, anew);

  Scan sc{anull, anew, false, trace, plin.nummer[c] >= 1 && plin.nummer[c] <= nc};
  sc.quick = !trace && tableau_fits(c, anull, anew);

  double tol = TOL0;
  for (int a = 1; a <= ATTEMPTS; ++a) {
    int nzero = 0;
    bool dense = false;
    leave = attempt(c, sc, tol, newn, dense, why, nzero);
    if (leave != 0 && !dense && want == Amounts::Exact) {
      // The amounts of the chosen replacement from its dense solve. Should it
      // find the replaced basis singular, the tableau misjudged: the call is
      // made again without it.
      int ierr = 0;
      dense_amounts(leave, anull, anew, newn, ierr);
      if (ierr != 0) {
        sc.quick = false;
        a = 0;
        tol = TOL0;
        continue;
      }
    }
    if (trace) trace_attempt(c, leave, newn, why, tol);

    if (nzero == nc) {
      // The candidate cannot react with the basis: keep it out of later scans.
      plin.sugg[c] = -plin.sugg[c];
      leave = 0;
      return;
    }
    if (leave != 0) return;
    tol *= 10.0;
  }
}

// Reads plin nc, emcode, nummer, nend, em; plre xem, xx; inre bulk.
// Writes plre nn(1..nc).
void basis_amounts() {
  const int nc = plin.nc;
  Mat45 a;
  double col[COMAX + 1];
  double n[COMAX + 1];
  for (int b = 1; b <= nc; ++b) {
    colcomp(b, col);
    for (int r = 1; r <= nc; ++r) a[r][b] = col[r];
  }
  int ierr = 0;
  lincomp(nc, a, inre.bulk, n, 0.0, ierr);
  if (ierr == 0)
    for (int k = 1; k <= nc; ++k) plre.nn[k] = n[k];
}
