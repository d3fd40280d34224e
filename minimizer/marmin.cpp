// Composition minimization of one solution from one start, and the insertion
// of the minima it finds.
//
// 1. Start point by kind: a given composition (traced minimum, seed, previous
//    minimum, ideal-mixing composition), a pure endmember, the best point of a
//    grid scan of the fractions, or of a scan over averages of structural
//    endmembers.
// 2. Descent: two steepest-descent line searches, then searches along the line
//    through every second point (parallel tangents) while the budget lasts.
// 3. When the descent did not move: probes towards every endmember and
//    structural endmember with a small trial step.
// 4. The result is inserted, refined by `minn` and inserted again when that
//    lowered it; around a point that needed refinement, one-sided probes in
//    every endmember and structural-endmember direction insert each point
//    that lies lower.
// 5. The lowest inserted point becomes the traced minimum of its dominant
//    endmember when it is lower than the one held there.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr double GNONE = 1e30;        // no energy yet
constexpr double XTINY = 1e-9;        // an endmember below this fraction counts as absent
constexpr double PROBESTEP = 0.001;   // trial step of the probes of a descent that did not move
constexpr double DIRSTEP = 1e-6;      // base step of the direction probes
constexpr double DIRGAIN = 1e-8;      // a direction probe must lower G this much to be inserted
constexpr double COLREMIN = 0.1;      // start step of the columns of the direction probes
constexpr double VALGAIN = -1e-10;    // a refinement gain beyond this is inserted again
constexpr double END2MAIN = 0.999;    // main fraction of the "end2" restart,
constexpr double END2REST = 0.001;    // shared out among the other endmembers
constexpr double INWARD = 0.001;      // shift of the combination-scan points into the interior
constexpr int BUDGETRESTART = 1500;   // step budget once the driver's energy criterion holds
constexpr int STEEPMAX = 2;           // steepest-descent searches of a descent
constexpr int COMBOMAX = 10;          // depth limit of the combination scan
constexpr double SCANMAX = 1e6;       // points a grid scan may evaluate
constexpr int LINELEN = 133;
constexpr int FRACCOL = 42;           // column of the first fraction in the trace
constexpr int FRACPERLINE = 10;

// Kind of the last search direction, as the labels and the trace name it.
enum class Dir { Normal, Endm, Strem };

const char* dirtext(Dir d) { return d == Dir::Normal ? "normal" : d == Dir::Endm ? "endm. " : "str.em"; }
const char* dirlabel(Dir d) { return d == Dir::Normal ? "norm" : d == Dir::Endm ? "endm" : "dirs"; }

// State of one call, shared by the descent and the acceptance.
struct Call {
  int is = 0, code = 0, k = 0, n = 0;
  double* x = nullptr;  // the caller's work array
  bool trace = false;
  double gbest = GNONE;
  int bestid = 0;
  int r = 0;  // column of the last insertion that lowered gbest
  int B = 0;  // step budget
  Dir dir = Dir::Normal;
  int pass = 1;
  double xxx[3 + 1][EMAX + 1] = {};  // ring of the last three points
  double ggg[3 + 1] = {};
  int c = 1;  // slot of the latest point
  double xnew[EMAX + 1] = {};
  double xstart[EMAX + 1] = {};  // the start point as the start set it
  double G0 = 0.0;
  int ncount0 = 0;  // ncount at the descent set-up
  int gcalcmark = 0;
  int STEP = 0;
  double refx[EMAX + 1] = {};
};

void setlabel(int from, std::string_view text) {
  Fstr<16>& lab = plch.sugcod[0];
  for (int p = 0; p < 4; ++p) lab.at(from + p) = p < static_cast<int>(text.size()) ? text[p] : ' ';
}

// Writes a line head followed by fractions from column 42, ten to a line,
// each line cut to 133 characters.
void fractions(const std::string& head, int n, const double* v) {
  std::string line = head;
  line.resize(FRACCOL - 1, ' ');
  for (int e = 1; e <= n; ++e) {
    if (e > 1 && (e - 1) % FRACPERLINE == 0) {
      pust2(RESULTS, line.substr(0, LINELEN));
      line.assign(FRACCOL - 1, ' ');
    }
    line += fw::f(v[e], 10, 6);
  }
  pust2(RESULTS, line.substr(0, LINELEN));
}

double gof(int is, const double* x) {
  double g = 0.0;
  gnonid(is, x, g);
  return g;
}

void copy(int n, double* to, const double* from) {
  for (int e = 1; e <= n; ++e) to[e] = from[e];
}

// Inserts xxem; keeps the lowest insertion of the call.
void insert(Call& cl) {
  const int before = plin.NMAX;
  newph(cl.is);
  if (plin.NMAX > before && tore.gmin < cl.gbest) {
    cl.gbest = tore.gmin;
    cl.bestid = plin.nsugg;
    cl.r = plin.NMAX;
  }
}

void trace_header(const Call& cl) {
  std::string text;
  switch (cl.code) {
    case start::SEED: text = "from SEEDS"; break;
    case start::IDEAL: text = "from ideal solution"; break;
    case start::PREV: text = "prev. stable phase 2"; break;
    case start::TRACE: text = "from TRAC"; break;
    case start::SCAN: text = "scan, " + fw::f(plre.DELXSCAN, 8, 4); break;
    default: text = "em = " + plch.name[plin.em[cl.is][-cl.code]].str(); break;
  }
  pust2(RESULTS, "");
  pust2(RESULTS, " ------------  " + fw::a(text, 36));
  pust2(RESULTS, " START = " + fw::i(cl.code, 4) + "  " + fw::a(plch.solnam[cl.is].view(), 16) + "  " + " nr = " +
                     fw::i(cl.k, 6) + fw::x(4) + "T = " + fw::f(sure.TC, 10, 4) + "  P = " + fw::f(sure.P, 10, 2));
  pust2(RESULTS, " ------------");
}

[[noreturn]] void scan_too_large(int is, double points) {
  fatal(Banner::Fatal,
        {"", "", " The grid scan of solution " + plch.solnam[is].str() + " with DELXSCAN =" + fw::f(plre.DELXSCAN, 8, 4),
         " would evaluate about " + fw::e(points, 10, 3) + " compositions.",
         " The limit of a grid scan is set to: " + fw::e(SCANMAX, 10, 3),
         " possible actions:", "   a) Increase DELXSCAN in the $CALC-PARAMS block",
         "   b) Leave the grid scan off (DELXSCAN = 1.0)"});
}

[[noreturn]] void combo_too_deep() {
  fatal(Banner::Fatal, {"", "", " The depth of the combination scan is set to: " + fw::i(COMBOMAX, 5),
                        " The minimizer mode asks for:" + fw::i(plin.minmode, 5)});
}

// Grid scan: every composition whose first n-1 fractions are multiples of d
// and whose last one is not negative, as an odometer whose fastest digit is
// x(n-1); the pure last endmember is the start value.
void grid_scan(Call& cl) {
  const int is = cl.is, n = cl.n;
  const double d = plre.DELXSCAN;
  double* x = cl.x;
  // Points evaluated: the multisets of n-1 steps out of 1/d, C(1/d + n-1, n-1).
  const double steps = std::floor(1.0 / d + 1e-9);
  double points = 1.0;
  for (int j = 1; j <= n - 1; ++j) points = points * (steps + j) / j;
  // A step that is not positive would never end the odometer.
  if (!(d > 0.0)) points = HUGE_VAL;
  if (points > SCANMAX) scan_too_large(is, points);

  for (int e = 1; e < n; ++e) x[e] = 0.0;
  x[n] = 1.0;
  tore.gmin = plre.gg[plin.em[is][n]];
  copy(n, tore.xxem, x);
  if (n >= 2) {
    double s = 0.0;
    for (;;) {
      x[n - 1] += d;
      s += d;
      x[n] = 1.0 - s;
      for (int q = n - 1; x[n] < 0.0 && q > 1; --q) {
        x[q - 1] += d;
        s += d;
        s -= x[q];
        x[q] = 0.0;
        x[n] = 1.0 - s;
      }
      if (x[n] < 0.0) break;
      const double G = gof(is, x);
      if (G < tore.gmin) {
        copy(n, tore.xxem, x);
        tore.gmin = G;
      }
    }
  }
  // The first line search then accepts its first trial step.
  tore.gmin = GNONE;
}

// Combination scan: the averages of every non-decreasing M-tuple of the
// structural endmembers, moved slightly into the interior. False when there
// are no structural endmembers.
bool combination_scan(Call& cl) {
  const int is = cl.is, n = cl.n;
  const int M = plin.minmode;
  const int A = plin.nallem[is];
  if (M > COMBOMAX) combo_too_deep();
  if (A <= 0) return false;
  int combo[COMBOMAX + 1];
  for (int t = 1; t < M; ++t) combo[t] = 1;
  combo[M] = 0;
  tore.gmin = GNONE;
  double* x = cl.x;
  for (;;) {
    int c = M;
    while (c >= 1 && combo[c] >= A) --c;
    if (c == 0) break;
    ++combo[c];
    for (int t = c + 1; t <= M; ++t) combo[t] = combo[c];
    for (int e = 1; e <= n; ++e) {
      double s = 0.0;
      for (int t = 1; t <= M; ++t) s += plre.allem[is][combo[t]][e];
      x[e] = (s / M + INWARD) / (1.0 + INWARD * n);
    }
    const double G = gof(is, x);
    if (G < tore.gmin) {
      copy(n, tore.xxem, x);
      tore.gmin = G;
    }
  }
  return true;
}

// Start point, energy, budget and label of the start kind; false when the
// kind gives no start.
bool start_point(Call& cl) {
  const int is = cl.is, n = cl.n;
  tore.DELTAX = plre.DELXSTAR;
  cl.B = plin.STEPSTAR;
  const char* label = nullptr;
  switch (cl.code) {
    case start::TRACE:
    case start::SEED:
    case start::PREV:
    case start::IDEAL:
      copy(n, tore.xxem, cl.x);
      tore.gmin = gof(is, cl.x);
      if (cl.code == start::TRACE) plre.gtrac[is][cl.k] = tore.gmin;
      label = cl.code == start::TRACE ? "last" : cl.code == start::SEED ? "see2" : cl.code == start::PREV ? "prev" : "idea";
      break;
    case start::SCAN:
      if (plin.nnegem[is] == 0 && plre.DELXSCAN < 1.0) {
        grid_scan(cl);
        label = "scan";
      } else if (plin.nnegem[is] > 0 && plin.minmode > 0) {
        if (!combination_scan(cl)) return false;
        label = "scaw";
      } else {
        return false;  // neither scan applies: no start from a stale composition
      }
      break;
    default: {
      const int j = -cl.code;
      for (int e = 1; e <= n; ++e) tore.xxem[e] = e == j ? 1.0 : 0.0;
      tore.gmin = plre.gg[plin.em[is][j]];
      label = "endm";
      break;
    }
  }
  plch.sugcod[0] = label;
  return true;
}

void trace_start(const Call& cl) {
  pust2(RESULTS, " START:      G = " + fw::e(cl.G0, 12, 5) + fw::x(4) + "loop = " + fw::i(plin.LOO1, 6));
  fractions(" START: DELTAX = " + fw::e(tore.DELTAX, 12, 5), cl.n, tore.xxem);
}

// Descent from xxem: steepest-descent searches, then parallel tangents.
void descent(Call& cl) {
  const int is = cl.is, n = cl.n;
  double mue[EMAX + 1];
  cl.G0 = tore.gmin;
  cl.ggg[1] = cl.G0;
  copy(n, cl.xxx[1], tore.xxem);
  copy(n, cl.xstart, tore.xxem);
  cl.ncount0 = plin.ncount;
  if (cl.trace) trace_start(cl);
  if (toin.TRY > 1 && tore.gtest >= tore.GTOT) cl.B = BUDGETRESTART;
  // A budget below 1 makes one search, so the descent always has an end.
  const int B = std::max(cl.B, 1);
  const int S = std::min(B, STEEPMAX);

  cl.c = 1;
  for (int s = 1; s <= S; ++s) {
    muecal(is, cl.xxx[s], mue);
    steep(is, cl.xxx[s], mue);
    etc(is, cl.xxx[s], cl.ggg[s], cl.xnew, cl.ggg[s + 1]);
    copy(n, cl.xxx[s + 1], cl.xnew);
    cl.c = s + 1;
  }

  int passes = 0;
  for (int t = 3; t <= B; ++t) {
    if (tore.DELTAX <= plre.DELXMIN) break;
    ++passes;
    const int c1 = (t - 1) % 3 + 1;  // latest point P
    const int c2 = t % 3 + 1;        // the point two searches back, overwritten now
    const double* P = cl.xxx[c1];
    copy(n, cl.xnew, cl.xxx[c2]);
    muecal(is, P, mue);
    double T = 0.0;  // the tangent plane of P at the older point
    for (int e = 1; e <= n; ++e) T += mue[e] * cl.xxx[c2][e];
    distan(is, cl.xxx[c2], P);
    tore.DELTAX = 10.0 * tore.DISTA;
    if (tore.DELTAX <= plre.DELXMIN) {
      cl.c = c2;
      continue;
    }
    if (cl.ggg[c1] > T) {
      // The older point lies downhill of P on the tangent plane.
      steep(is, P, mue);
      tore.DELTAX *= 0.5;
    } else {
      double len = 0.0;
      for (int e = 1; e <= n; ++e) {
        tore.vektor[e] = P[e] - cl.xxx[c2][e];
        len += tore.vektor[e] * tore.vektor[e];
      }
      len = std::sqrt(len);
      if (len > 0.0)
        for (int e = 1; e <= n; ++e) tore.vektor[e] /= len;
    }
    double g = 0.0;
    etc(is, P, cl.ggg[c1], cl.xnew, g);
    cl.ggg[c2] = g;
    copy(n, cl.xxx[c2], cl.xnew);
    cl.c = c2;
  }
  copy(n, cl.xnew, cl.xxx[cl.c]);
  cl.STEP = 3 + passes;
}

// Probes from a descent end that did not move: towards every endmember, then
// every structural endmember, with the trial step 0.001.
void probe_stuck(Call& cl) {
  const int is = cl.is, n = cl.n;
  double trial[EMAX + 1];
  for (int e = 1; e <= n; ++e) tore.vektor[e] = -cl.xnew[e];
  tore.DELTAX = plre.DELXSTAR;
  for (int j = 1; j <= n; ++j) {
    if (j > 1) tore.vektor[j - 1] = -cl.xnew[j - 1];
    tore.vektor[j] = 1.0 - cl.xnew[j];
    vecadd(is, cl.xnew, PROBESTEP, trial);
    const double Gt = gof(is, trial);
    if (cl.ggg[cl.c] > Gt) {
      cl.dir = Dir::Endm;
      tore.DELTAX = PROBESTEP;
      etc(is, trial, Gt, cl.xnew, cl.ggg[cl.c]);
    }
  }
  cl.STEP = 2 - cl.STEP;
  tore.DELTAX = plre.DELXSTAR;
  for (int m = 1; m <= plin.nstrem[is]; ++m) {
    for (int e = 1; e <= n; ++e) tore.vektor[e] = plre.strem[is][m][e] - cl.xnew[e];
    vecadd(is, cl.xnew, PROBESTEP, trial);
    const double Gt = gof(is, trial);
    if (cl.ggg[cl.c] > Gt) {
      cl.dir = Dir::Strem;
      tore.DELTAX = PROBESTEP;
      etc(is, trial, Gt, cl.xnew, cl.ggg[cl.c]);
    }
  }
}

void zero_endmembers(const Call& cl) {
  const int is = cl.is;
  auto line = [&](int e, const char* text) {
    pust2(RESULTS, " ----- " + plch.name[plin.em[is][e]].str() + text + "  " + fw::e(tore.xxem[e], 11, 4) + "  " +
                       fw::e(cl.xnew[e], 11, 4));
  };
  for (int e = 1; e <= cl.n; ++e) {
    const double xs = tore.xxem[e], xe = cl.xnew[e];
    if (xs < XTINY && xe < XTINY && plre.minem[is][e] == 0.0) {
      ++toin.zend[is][e];
      if (cl.trace) line(e, " is 0 (zend)");
    }
    if (toin.zend[is][e] > 0 && xs > 0.0 && std::fabs(xe) > XTINY) {
      toin.zend[is][e] = 0;
      if (cl.trace) line(e, " is not 0 (zend)");
    }
    if (cl.trace) line(e, " xxem,ar001 ");
  }
}

void trace_delta(double dista, double dg, int gcalc) {
  pust2(RESULTS, " delta x :" + fw::e(dista, 12, 5) + "  delta G: " + fw::e(dg, 12, 5) + fw::x(4) + "GCALC = " +
                     fw::i(gcalc, 8));
}

// Takes the descent end as the result of the start.
void accept(Call& cl) {
  const int is = cl.is, n = cl.n;
  distan(is, cl.xnew, cl.xstart);
  if (tore.DISTA > plre.stepsize && cl.ggg[cl.c] < 0.0 && cl.code > 0) plre.stepsize = tore.DISTA;
  tore.colre0 = std::max(tore.DISTA, plre.DELXMIN);
  for (int e = 1; e <= n; ++e) {
    tore.vektor[e] = cl.xnew[e] - tore.xxem[e];
    tore.xxem[e] = cl.xnew[e];
  }
  tore.gmin = cl.ggg[cl.c];
  if (cl.trace) {
    fractions(" " + fw::a(plch.solnam[is].view(), 16) + "  " + dirtext(cl.dir) + "  " + "STEP =" +
                  fw::i(cl.STEP - 1, 4),
              n, tore.xxem);
    pust2(RESULTS, fw::x(8) + "DELTAX = " + fw::e(tore.DELTAX, 12, 5) + fw::x(4) + "DISTA = " +
                       fw::e(tore.DISTA, 12, 5) + fw::x(4) + "GNOM = " + fw::i(plin.ncount, 8) + fw::x(4) +
                       "GCALC = " + fw::i(plin.ncount - cl.ncount0, 8));
  }
  setlabel(6, dirlabel(cl.dir));
  if (cl.trace) trace_delta(tore.DISTA, tore.gmin - cl.G0, 0);
  cl.gcalcmark = plin.ncount;
  copy(n, cl.refx, tore.xxem);
}

// One-sided probes around xnew in every endmember and structural-endmember
// direction, with the base step 1e-6; each point at least 1e-8 lower is
// inserted.
void probe_directions(Call& cl) {
  const int is = cl.is, n = cl.n;
  double x0[EMAX + 1];
  copy(n, x0, cl.xnew);
  const double gsave = tore.gmin;
  double* trial = cl.x;

  auto probe = [&](const char* label) {
    const double G1 = gof(is, x0);
    tore.DELTAX = DIRSTEP;
    double Gt = 0.0;
    etc(is, x0, G1, trial, Gt);
    if (!(G1 > Gt)) return;
    copy(n, tore.xxem, trial);
    if (!(std::fabs(Gt - G1) >= DIRGAIN)) return;
    if (cl.trace) {
      // The distance of the trace leaves DISTA, and so the start steps of
      // the later probes, as they are without the trace.
      const double keep = tore.DISTA;
      distan(is, cl.refx, trial);
      const double dista = tore.DISTA;
      tore.DISTA = keep;
      const double gtr = gof(is, trial);
      trace_delta(dista, gtr - gsave, plin.ncount - cl.gcalcmark);
      cl.gcalcmark = plin.ncount;
    }
    setlabel(11, label);
    insert(cl);
  };

  for (int sgn : {1, -1}) {
    if (cl.trace) pust2(RESULTS, sgn > 0 ? " direction: + endmembers:" : " direction: - endmembers:");
    const double dista = tore.DISTA;
    tore.colre0 = std::max(COLREMIN, dista);
    for (int e = 1; e <= n; ++e) tore.vektor[e] = -sgn * x0[e];
    for (int j = 1; j <= n; ++j) {
      if (j > 1) tore.vektor[j - 1] = -sgn * x0[j - 1];
      tore.vektor[j] = sgn * (1.0 - x0[j]);
      probe(sgn > 0 ? "end+" : "end-");
    }
  }
  if (plin.nstrem[is] > 0) {
    for (int sgn : {1, -1}) {
      if (cl.trace)
        pust2(RESULTS, sgn > 0 ? " direction: + str. endmembers:" : " direction: - str. endmembers:");
      for (int m = 1; m <= plin.nstrem[is]; ++m) {
        tore.colre0 = std::max(COLREMIN, tore.DISTA);
        for (int e = 1; e <= n; ++e) tore.vektor[e] = sgn * (plre.strem[is][m][e] - x0[e]);
        probe(sgn > 0 ? "str+" : "str-");
      }
    }
  }
}

// The lowest insertion of the call becomes the traced minimum of its dominant
// endmember when it is lower than the one held there.
void finish(Call& cl) {
  if (cl.r == 0) return;
  const int is = cl.is, r = cl.r;
  plin.suguse[r] = 1;
  if (cl.trace)
    pust2(RESULTS, " minimum for this step: " + fw::i(cl.bestid, 7) + fw::x(8) + "G = " + fw::e(cl.gbest, 12, 5));
  int K = 1;
  for (int e = 2; e <= cl.n; ++e)
    if (plre.xem[r][e] > plre.xem[r][K]) K = e;
  if (plre.gtrac[is][K] > cl.gbest) {
    plre.gtrac[is][K] = cl.gbest;
    plin.sefl[is][K] = cl.bestid;
    for (int e = 1; e <= cl.n; ++e) plre.trac[is][K][e] = plre.xem[r][e];
    if (cl.trace)
      pust2(RESULTS, " ---> " + fw::i(cl.bestid, 6) + " is newTRAC for " + fw::i(K, 4) + "  " +
                         fw::a(plch.solnam[is].view(), 16) + "  " + plch.name[plin.em[is][K]].str());
  }
}

}  // namespace

// Reads the solution definitions, plre gg, DELXSCAN, DELXSTAR, DELXMIN,
// TEST, plin STEPSTAR, GCMAX, minmode, ncount, LOO1, toin TRY, tore gtest,
// GTOT, sure TC, P. Writes tore xxem, gmin, DELTAX, vektor, DISTA, colre0;
// plch sugcod(0); plre stepsize, gtrac, trac; plin sefl, suguse; toin zend,
// nnonid; and through newph the new columns.
void marmin(int is, int code, int k, double* x) {
  Call cl;
  cl.is = is;
  cl.code = code;
  cl.k = k;
  cl.n = plin.nend[is];
  cl.x = x;
  cl.trace = plre.TEST < 0.0;
  const int n = cl.n;

  if (cl.trace) trace_header(cl);
  if (!start_point(cl)) return;
  ++toin.nnonid;
  cl.dir = Dir::Normal;
  cl.pass = 1;

  for (;;) {
    descent(cl);
    zero_endmembers(cl);
    distan(is, cl.xnew, cl.xstart);
    if (tore.DISTA < plre.DELXMIN) probe_stuck(cl);
    accept(cl);
    // An endmember start that did not leave its endmember is restarted once
    // from 0.999 of it (not possible with a single endmember).
    if (cl.pass == 1 && tore.DISTA == 0.0 && code < 0 && n > 1) {
      const int j = -code;
      for (int e = 1; e <= n; ++e) tore.xxem[e] = x[e] = END2REST / (n - 1);
      tore.xxem[j] = x[j] = END2MAIN;
      tore.gmin = gof(is, x);
      plch.sugcod[0] = "end2";
      cl.dir = Dir::Normal;
      cl.pass = 2;
      tore.DELTAX = plre.DELXSTAR;
      cl.B = plin.STEPSTAR;
      ++toin.nnonid;
      continue;
    }
    break;
  }

  bool refined = false;
  if (tore.DISTA > 0.0) {
    insert(cl);
    copy(n, x, tore.xxem);
    double G = 0.0, val = 0.0;
    int flag = 0;
    minn(is, x, G, flag, val);
    copy(n, tore.xxem, x);
    copy(n, cl.xnew, x);
    setlabel(11, "minn");
    if (val < VALGAIN) insert(cl);
    refined = flag > 0;
  }
  if (!refined) {
    if (n < 3) return;
    probe_directions(cl);
  }
  finish(cl);
}
