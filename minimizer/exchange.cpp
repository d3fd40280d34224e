// Exchange step: which basis column a candidate below the tangent plane
// replaces. Instead of reading ratios off the reduced tableau, the mass balance
// of the bulk is solved anew for every possible replacement, and a replacement
// whose amounts are all non-negative is kept.
//
// Three attempts with the sign tolerance TOL = 1e-14, 1e-13, 1e-12 (relative
// to the bulk total). Within an attempt the first position whose amounts are
// all exactly non-negative is taken at once; otherwise, among the positions
// whose amounts are all at least -TOL, the one with most exactly non-negative
// amounts (the lowest position on equal counts).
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

}  // namespace

// Reads plre x, xem, xx; plin nc, emcode, nummer, sugg, nend, em; inre bulk;
// tore totbulk. Writes plin sugg(c) (negated when c cannot react).
void machrea(int c, int& leave, double* newn) {
  const int nc = plin.nc;
  const bool trace = plre.TEST < 0.0;
  const bool cand_component = plin.nummer[c] >= 1 && plin.nummer[c] <= nc;

  Mat45 anull;
  Mat45 aeins;
  double anew[COMAX + 1];
  double cnull[COMAX + 1];
  double xw10[COMAX + 1];
  Reason why[COMAX + 1];

  double col[COMAX + 1];
  for (int b = 1; b <= nc; ++b) {
    colcomp(b, col);
    for (int r = 1; r <= nc; ++r) anull[r][b] = col[r];
  }
  colcomp(c, anew);
  for (int r = 1; r <= nc; ++r) cnull[r] = inre.bulk[r];

  double tol = TOL0;
  for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
    leave = 0;
    int best = 0;
    int bestpos = 0;
    int nzero = 0;
    for (int b = 1; b <= nc; ++b) why[b] = Reason{};

    for (int b = 1; b <= nc; ++b) {
      if (!(plre.x[b][c] >= COEFMIN)) {  // the candidate does not consume basis column b
        why[b].why = Why::Zero;
        ++nzero;
        continue;
      }
      // A component pseudo-phase may only replace a column whose identifier
      // is at most nc.
      if (cand_component && plin.sugg[b] > nc) {
        why[b].why = Why::Eles;
        continue;
      }
      for (int r = 1; r <= nc; ++r) {
        for (int k = 1; k <= nc; ++k) aeins[r][k] = anull[r][k];
        aeins[r][b] = anew[r];
      }
      int ierr = 0;
      lincomp(nc, aeins, cnull, newn, 0.0, ierr);
      if (trace) {
        std::string line = " dx0" + fw::i(b, 4);
        for (int k = 1; k <= nc; ++k) line += "  " + fw::e(newn[k], 15, 8);
        pust2(RESULTS, line);
      }
      if (ierr != 0) {
        why[b].why = Why::Errc;
        continue;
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
          leave = b;
          break;
        }
        if (w.nnn > best) {
          best = w.nnn;
          bestpos = b;
          for (int k = 1; k <= nc; ++k) xw10[k] = newn[k];
        }
      }
    }
    if (leave == 0 && bestpos != 0) {
      leave = bestpos;
      for (int k = 1; k <= nc; ++k) newn[k] = xw10[k];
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
