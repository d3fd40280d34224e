// Solution-model self-test (`gibbstest`).
#include "database/selftest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "database/dbread.h"
#include "database/rank.h"
#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr double AZERO = 2e-10;   // largest activity that counts as 0 at zero concentration
constexpr double APURE = 1e-10;   // largest departure from 1 at the pure endmember
constexpr double GDTOL = 0.1;     // J, largest difference of the two chemical potentials
constexpr double DX = 1e-4;       // perturbation of the Gibbs-Duhem test
constexpr double EXPCAP = 150.0;  // bound of the exponent when turning potentials into activities
constexpr int PERROW = 10;        // values per line of the tables (the zero-concentration table: all)

// Composition matrix of the rank test, kept between calls.
Rankmat mat;

// One line to the screen and then to the results file, exactly as given.
void out2(std::string_view text) {
  io::write(SCREEN, text);
  io::write(RESULTS, text);
}

std::string nam16(int p) { return fw::a(plch.name[p].view(), 16); }
std::string sol16(int is) { return fw::a(plch.solnam[is].view(), 16); }

// Message of one failed test: an empty line, one blank, the solution name in 16
// characters and the text.
void message(int is, std::string_view text) {
  out2("");
  out2(" " + sol16(is) + std::string(text));
}

// Counter of the events of the solution being tested; the separator goes
// before the first event whose message is printed.
struct Events {
  int count = 0;
  void event(bool printed) {
    ++count;
    if (count == 1 && printed) {
      out2("");
      out2(" ----------------");
    }
  }
};

// Head line of an activity table: 29 blanks, then two blanks and the
// 8-character abbreviation of each endmember, `perrow` to a line.
void abkhead(int is, int perrow) {
  std::string line(29, ' ');
  for (int e = 1; e <= plin.nend[is]; ++e) {
    if (e > 1 && (e - 1) % perrow == 0) {
      out2(line);
      line.clear();
    }
    line += "  " + fw::a(plch.abk[plin.em[is][e]].view(), 8);
  }
  out2(line);
}

// One row of an activity table: the endmember name, the label and the
// activities in fields of 10 with 6 decimals, `perrow` to a line;
// continuation lines are indented to the first value.
void actrow(int is, int k, std::string_view label, const double* a, int perrow) {
  std::string line = " " + nam16(plin.em[is][k]) + std::string(label);
  const size_t indent = line.size();
  for (int e = 1; e <= plin.nend[is]; ++e) {
    if (e > 1 && (e - 1) % perrow == 0) {
      out2(line);
      line = std::string(indent, ' ');
    }
    line += fw::f(a[e], 10, 6);
  }
  out2(line);
}

// A labelled row of values, ten to a line; `repeat` puts the label before
// every continuation line, otherwise continuation lines hold only values.
template <class Field>
void valrow(std::string_view label, const double* v, int n, bool repeat, Field field) {
  std::string line(label);
  for (int e = 1; e <= n; ++e) {
    if (e > 1 && (e - 1) % PERROW == 0) {
      out2(line);
      line = repeat ? std::string(label) : std::string();
    }
    line += field(v[e]);
  }
  out2(line);
}

// Fresh range of a solution: every fraction between 0 and 1.
void freshrange(int is) {
  for (int e = 1; e <= plin.nend[is]; ++e) {
    plre.minem[is][e] = 0.0;
    plre.xemmax[is][e] = 1.0;
  }
}

// Zero-concentration test: the activity of each endmember with its own
// fraction 0 and the others 1/(n-1). Returns the number of endmembers whose
// activity stays positive (listed in negem).
int zerotest(int is) {
  const int n = plin.nend[is];
  double x[EMAX + 1], a[EMAX + 1];
  for (int e = 1; e <= n; ++e) x[e] = 1.0 / (n - 1);
  int count = 0;
  for (int k = 1; k <= n; ++k) {
    x[k] = 0.0;
    activi(is, x, a);
    if (a[k] > AZERO) plin.negem[is][++count] = k;
    x[k] = 1.0 / (n - 1);
  }
  plin.nnegem[is] = count;
  pllo.soltested = true;
  return count;
}

// Table of the zero-concentration test: the activities with each endmember's
// fraction set to 0 in turn, all of them on one row.
void zerotable(int is) {
  const int n = plin.nend[is];
  double x[EMAX + 1], a[EMAX + 1];
  for (int e = 1; e <= n; ++e) x[e] = 1.0 / (n - 1);
  out2(" ");
  abkhead(is, EMAX);
  for (int k = 1; k <= n; ++k) {
    x[k] = 0.0;
    activi(is, x, a);
    actrow(is, k, " = 0 -> A:", a, EMAX);
    x[k] = 1.0 / (n - 1);
  }
}

// Pure-endmember test: activity 1 for each pure endmember. Returns true when
// one fails.
bool puretest(int is) {
  const int n = plin.nend[is];
  double x[EMAX + 1], a[EMAX + 1];
  for (int k = 1; k <= n; ++k) {
    for (int e = 1; e <= n; ++e) x[e] = e == k ? 1.0 : 0.0;
    activi(is, x, a);
    if (std::abs(a[k] - 1.0) > APURE) return true;
  }
  return false;
}

// Report of a failed pure-endmember test: the message and the activities at
// every pure endmember.
void puretable(int is) {
  const int n = plin.nend[is];
  double x[EMAX + 1], a[EMAX + 1];
  message(is, " : activity is not one for pure endmember");
  out2(" ");
  abkhead(is, PERROW);
  for (int k = 1; k <= n; ++k) {
    for (int e = 1; e <= n; ++e) x[e] = e == k ? 1.0 : 0.0;
    activi(is, x, a);
    actrow(is, k, " = 1 -> A:", a, PERROW);
  }
}

// Rank of the endmember compositions in the run components.
int comprank(int is) {
  const int n = plin.nend[is];
  for (int c = 1; c <= plin.nc; ++c)
    for (int e = 1; e <= n; ++e) mat[c][e] = plre.xx[plin.em[is][e]][c];
  int rank = 0;
  komplex(plin.nc, n, mat, rank);
  return rank;
}

// Gibbs-Duhem test at the base composition with endmember m enriched: each
// chemical potential of muecal against G + (1 - x(k)) dG/dx(k) from central
// differences. Prints the report when a potential fails or under dbtrace.
void gdtest(int is, int m, Events& ev) {
  const int n = plin.nend[is];
  double x0[EMAX + 1], lo[EMAX + 1], up[EMAX + 1], mue[EMAX + 1];
  double aofg[EMAX + 1], aofm[EMAX + 1];
  double sum = 0.0;
  for (int e = 1; e <= n; ++e) {
    x0[e] = 0.5 / n;
    sum += x0[e];
  }
  x0[m] += 1.0 - sum;
  double g;
  gnonid(is, x0, g);
  muecal(is, x0, mue);
  bool failed = false;
  for (int k = 1; k <= n; ++k) {
    for (int e = 1; e <= n; ++e) {
      lo[e] = x0[e];
      up[e] = x0[e];
    }
    lo[k] -= DX;
    up[k] += DX;
    for (int e = 1; e <= n; ++e) {
      lo[e] /= 1.0 - DX;
      up[e] /= 1.0 + DX;
    }
    const double d = up[k] - lo[k];
    double g1, g2;
    gnonid(is, lo, g1);
    gnonid(is, up, g2);
    const double gk = plre.gg[plin.em[is][k]];
    aofg[k] = g + (1.0 - x0[k]) * (g2 - g1) / d - gk;
    aofm[k] = mue[k] - gk;
    if (std::abs(aofg[k] - aofm[k]) > GDTOL) failed = true;
  }
  if (!failed && !pllo.dbtrace) return;

  out2("test TC,P" + fw::f(sure.TC, 20, 10) + fw::f(sure.P, 20, 10));
  ev.event(true);
  if (failed)
    message(is, " : Gibbs-Duhem test failed: ");
  else
    message(is, " : Gibbs-Duhem test: ");
  std::string line(17, ' ');
  for (int e = 1; e <= n; ++e) {
    if (e > 1 && (e - 1) % PERROW == 0) {
      out2(line);
      line = std::string(17, ' ');
    }
    line += nam16(plin.em[is][e]);
  }
  out2(line);
  const auto fix = [](double v) { return fw::f(v, 16, 8); };
  const auto sci = [](double v) { return "  " + fw::e(v, 14, 7); };
  valrow(" X         ", x0, n, true, fix);
  valrow(" MUE(calc) ", aofm, n, false, sci);
  valrow(" MUE(deriv)", aofg, n, false, sci);
  for (int k = 1; k <= n; ++k) {
    aofm[k] = std::exp(std::clamp(aofm[k] / sure.RT, -EXPCAP, EXPCAP));
    aofg[k] = std::exp(std::clamp(aofg[k] / sure.RT, -EXPCAP, EXPCAP));
  }
  valrow(" A(calc)   ", aofm, n, false, sci);
  valrow(" A(deriv)  ", aofg, n, false, sci);
}

// Fraction range of solution is after its tests: the fresh range, widened by
// the structural analysis of a site-mixing model; without the "-" of its model
// code (solok set) every fraction is forced back into 0..1. `report` gives the
// message of the forced range under prtsol.
void settle(int is, bool report) {
  freshrange(is);
  if (plin.nsite[is] > 0) {
    // The structural analysis prints its tables only where the test reports.
    const bool prtsol = pllo.prtsol, dbtrace = pllo.dbtrace;
    if (!report) pllo.prtsol = pllo.dbtrace = false;
    analsol(is);
    pllo.prtsol = prtsol;
    pllo.dbtrace = dbtrace;
  }
  if (plin.nnegem[is] > 0 && pllo.solok[is]) {
    if (report && pllo.prtsol) {
      message(is, " : all concentrations will be forced to be positive");
      out2(" ");
    }
    freshrange(is);
    plin.nnegem[is] = 0;
  }
}

// Early end of the call at solution is (zero-concentration test with prtres
// clear): solution is gets the range and negative endmembers a full test
// gives it, without messages; every later solution of the range gets a fresh
// range and no negative endmembers, so nothing of an earlier database read
// survives.
void endearly(int is, int is2) {
  settle(is, false);
  for (int js = is + 1; js <= is2; ++js) {
    plin.nnegem[js] = 0;
    plin.nstrem[js] = 0;
    for (int e = 1; e <= EMAX; ++e) plin.negem[js][e] = 0;
    freshrange(js);
  }
}

}  // namespace

void gibbstest(int is1, int is2) {
  for (int is = is1; is <= is2; ++is) {
    plin.nnegem[is] = 0;
    plin.nstrem[is] = 0;
    const int n = plin.nend[is];
    if (n <= 1) continue;
    Events ev;
    ev.count = pllo.prtbulk ? 1 : 0;
    const bool ideal = plch.modell[is].at(1) == 'I';

    if (!ideal) {
      const int count = zerotest(is);
      if (count > 0) {
        // Its message is printed only when the call goes on (prtres set).
        ev.event(pllo.prtsol && pllo.prtres);
        if (!pllo.prtres) {
          endearly(is, is2);
          return;
        }
        if (pllo.prtsol)
          message(is, " : ideal part of solution model has non-zero activity for zero concentration");
        if (pllo.prtbulk || pllo.dbtrace) zerotable(is);
      }
      if (pllo.prtsol && count > 0) {
        std::string line = " the following endmembers may have negative concentrations: ";
        for (int i = 1; i <= count; ++i) line += " " + nam16(plin.em[is][plin.negem[is][i]]);
        out2("");
        out2(line);
      }
      if (puretest(is)) {
        ev.event(pllo.prtsol);
        if (pllo.prtsol) puretable(is);
      }
      if (comprank(is) < n) {
        ev.event(pllo.prtsol);
        if (pllo.prtsol)
          message(is, " : solution is complex, do not use \"ideal\" site mixing.");
      }
    }

    for (int m = 1; m <= n; ++m) gdtest(is, m, ev);

    settle(is, true);

    if (pllo.prtsol) {
      io::write(SCREEN, "");
      io::write(SCREEN, std::string(21, ' ') + "min." + std::string(3, ' ') + "max.");
      for (int e = 1; e <= n; ++e)
        io::write(SCREEN, " " + nam16(plin.em[is][e]) + "  " + fw::f(plre.minem[is][e], 6, 3) +
                              "  " + fw::f(plre.xemmax[is][e], 5, 3));
    }
  }
}
