// Equilibrium driver: outer loops of composition search, exchange scan and
// cleaning, until the stop test holds a second time or LO1MAX loops ran out.
//
// One outer loop:
//   1. stop test on the flags of the loop before (from loop 11 on): the
//      assemblage repeated, or the activity test holds together with the
//      chemical-potential test or the energy criterion gtest >= GTOT. The
//      first time it holds the driver restarts (a fresh search, a cleaning
//      that drops nothing); the second time it ends;
//   2. trial columns: loop 1 lifts the component columns to 1e20 so that every
//      phase lies below their plane; loop 2 enters the seeds when the database
//      has any; every other loop runs the composition search;
//   3. exchange scan: every column whose energy lies more than 1e-16 below the
//      plane of the basis enters it through the exchange step, in passes of
//      recomputation and full reduction, at most 100 passes;
//   4. GTOT = sum of |g| of the new basis on the plane of the loop before;
//   5. cleaning: rebase on the new plane, drop stale columns;
//   6. assemblage comparison and the activity test for the next stop test.
//
// A loop that left the tableau exactly as it found it is a fixed point: the
// next loop with the same inputs would repeat its every step. With pure
// phases only, outside the trace, such loops are counted without running
// steps 2 to 5 (only the cleaning's loop marks of the basis are set); the
// stop test, the loop count and how the call ends stay the same.
#include <cmath>
#include <cstring>
#include <string>

#include "database/selftest.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "report/prtcal.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "thermo/activity.h"

Drivres drivres;

namespace {

constexpr double GLIFT = 1e20;      // energy of the component columns in loop 1
constexpr double GEMPTY = 1e20;     // minig of a loop without insertion; sojump limit
constexpr double GTRACEMPTY = 1e30; // empty trace slot
constexpr double GBELOW = 1e-16;    // a column this far below the plane may enter
constexpr int PASSMAX = 100;        // exchange passes per loop
constexpr int EARLYLOOPS = 10;      // the stop test applies from loop 11 on
constexpr int TRYMAX = 2;           // restarts after which the driver ends
constexpr double GTOTSTART = 100.0;
constexpr double GTESTOFF = -100.0; // gtest when LO1MAX was given negative
constexpr double DMMAXOK = 0.005;   // chemical-potential test limit
constexpr int ASEFIELD = 7;         // width of one identifier in the ase texts
constexpr int ASELEN = 250;
constexpr int ASESHOW = 132;

const Fstr<16> LAB_SEED("seed");

// Label codes counted in labstat: positions 1-4, 6-9 and 11-14 of sugcod.
constexpr const char* LABSTART[LABCOD] = {"seed", "see2", "avrg", "prev", "last", "scan",
                                          "endm", "stre", "stab", "usta", "scaw", "idea"};
constexpr const char* LABDIR[] = {"norm", "endm", "dirs", "end2"};
constexpr const char* LABREF[] = {"minn", "end+", "end-", "str+", "str-"};
constexpr int NLABDIR = 4;
constexpr int NLABREF = 5;

bool tracing() { return plre.TEST < 0.0; }

// What a pure-phase loop reads and writes, kept at the start of a loop to
// find whether the loop changed any of it (columns 1..NMAX, rows 1..nc).
// GTOT, blkshift, stepsize and gnewmin are left out: every loop writes them
// before reading them, so they are results of a loop, not its inputs, and a
// repeated loop gives them again as they are. Kept between calls only as
// scratch. Only calls without solutions are compared, so there are no
// solution columns: their fractions and solution numbers stay as calstr set
// them and are not compared.
struct LoopState {
  double x[COMAX + 1][CALMAX + 1];
  double g[CALMAX + 1], nn[CALMAX + 1], colre[CALMAX + 1], gg[PHMAX + 1];
  int nummer[CALMAX + 1], sugg[CALMAX + 1], suguse[CALMAX + 1];
  Fstr<16> sugcod[CALMAX + 1];
  int NMAX, nsugg, newsug;
};
LoopState loopstate;

template <class T>
bool sameas(T* kept, const T* now, int n, bool take) {
  const size_t bytes = static_cast<size_t>(n) * sizeof(T);
  if (take) {
    std::memcpy(kept + 1, now + 1, bytes);
    return true;
  }
  return std::memcmp(kept + 1, now + 1, bytes) == 0;
}

// take: keeps the state; otherwise: is the state still the kept one?
bool loop_state(bool take) {
  LoopState& k = loopstate;
  if (!take && (k.NMAX != plin.NMAX || k.nsugg != plin.nsugg || k.newsug != toin.newsug)) return false;
  const int n = plin.NMAX;
  bool same = true;
  for (int r = 1; r <= plin.nc && same; ++r) same = sameas(k.x[r], plre.x[r], n, take);
  same = same && sameas(k.g, plre.g, n, take) && sameas(k.nn, plre.nn, n, take) &&
         sameas(k.colre, tore.colre, n, take) && sameas(k.gg, plre.gg, plin.npha, take) &&
         sameas(k.nummer, plin.nummer, n, take) && sameas(k.sugg, plin.sugg, n, take) &&
         sameas(k.suguse, plin.suguse, n, take) && sameas(k.sugcod, plch.sugcod, n, take);
  if (take) {
    k.NMAX = plin.NMAX;
    k.nsugg = plin.nsugg;
    k.newsug = toin.newsug;
  }
  return same;
}

// The basis identifiers of a loop as the trace shows them: right-aligned in 7
// characters each, cut to 250 characters.
std::string asetext(const int* ids, bool set) {
  if (!set) return std::string(ASELEN, ' ');
  std::string s;
  for (int i = 1; i <= plin.nc; ++i) s += fw::i(ids[i], ASEFIELD);
  s.resize(ASELEN, ' ');
  return s;
}

void trace_loop_head(bool AFAIL, bool SAMEAS) {
  const std::string bar = "-----------";
  const std::string loo = "LOO1 = " + fw::i(plin.LOO1, 4);
  for (int unit : {SCREEN, RESULTS}) {
    pust(unit, bar);
    pust(unit, loo);
    pust(unit, bar);
  }
  pust2(RESULTS, "AFAIL,SAMEAS,GTOT " + fw::l(AFAIL, 2) + fw::l(SAMEAS, 2) + fw::e(tore.GTOT, 15, 8));
}

std::string collabel(int c) {
  const int is = plin.emcode[c];
  return fw::a(is > 0 ? plch.solnam[is].view() : plch.name[plin.nummer[c]].view(), 16);
}

void trace_candidate(int c, double dG) {
  pust2(RESULTS, " now: " + fw::i(plin.sugg[c], 6) + "  " + collabel(c) + fw::i(plin.suguse[c], 4));
  std::string line = " cf= ";
  for (int r = 1; r <= plin.nc; ++r) line += "  " + fw::e(plre.x[r][c], 15, 8);
  pust2(RESULTS, line);
  pust2(RESULTS, " dG = " + fw::e(dG, 15, 8));
}

void trace_newass() {
  pustlist(" new ass:  ", 8, 7, plin.nc, [](int k) { return fw::i(plin.sugg[k], 7) + fw::x(10); });
}

void trace_bulk(const double* b) {
  pust2(RESULTS, " bulk test:  original" + fw::x(17) + "new" + fw::x(8) + "loop =" + fw::i(plin.LOO1, 5));
  for (int k = 1; k <= plin.nc; ++k)
    pust2(RESULTS, " " + fw::f(inre.bulk[k], 20, 10) + fw::f(b[k], 20, 10) + fw::f(b[k] - inre.bulk[k], 20, 10));
}

// Counts the label codes of the basis columns into labstat.
void count_labels() {
  for (int c = 1; c <= plin.nc; ++c) {
    const Fstr<16>& lab = plch.sugcod[c];
    for (int j = 0; j < LABCOD; ++j)
      if (lab.sub(1, 4) == LABSTART[j]) ++plin.labstat[1][j + 1];
    for (int j = 0; j < NLABDIR; ++j)
      if (lab.sub(6, 9) == LABDIR[j]) ++plin.labstat[2][j + 1];
    for (int j = 0; j < NLABREF; ++j)
      if (lab.sub(11, 14) == LABREF[j]) ++plin.labstat[3][j + 1];
  }
}

void trace_loop_end(int CLCOD, bool AFAIL, int LOO2, const std::string& ase1, const std::string& ase2,
                    bool& AOK, bool& MOK, double& DAMAX, double& DMMAX) {
  const std::string hyphens(140, '-');
  pust2(RESULTS, "");
  pust2(RESULTS, " " + fw::i(plin.LOO1, 4) + fw::x(4) + fw::i(plin.nloop, 4) + fw::x(4) + "TRY =" +
                     fw::i(toin.TRY, 3) + fw::x(4) + "LOO2 =" + fw::i(LOO2 - 1, 4) + fw::x(4) + "G(-) =" +
                     fw::e(tore.GTOT, 12, 5) + fw::x(4) + "stepsize =" + fw::e(plre.stepsize, 12, 5) + "  " +
                     std::string(17, '-'));
  pust2(RESULTS, " MaxG(-) = " + fw::e(plre.gnewmin, 12, 5));
  pust2(RESULTS, " CLCOD =" + fw::i(CLCOD, 4) + fw::x(4) + " AFAIL =" + fw::l(AFAIL, 4));
  pust2(RESULTS, " ase1 " + ase1.substr(0, ASESHOW));
  pust2(RESULTS, " ase2 " + ase2.substr(0, ASESHOW));
  pust2(RESULTS, "");
  pust2(RESULTS, " end of loop " + fw::i(plin.LOO1, 5));
  pust2(RESULTS, hyphens);
  prtstr(1, plin.nc);
  prtaaa(1, plin.nc);
  amtestpr(AOK, MOK, DAMAX, DMMAX);
  pust(SCREEN, " AOK = " + fw::l(AOK, 4) + "  MOK = " + fw::l(MOK, 4) + fw::x(4) + "DAMAX = " +
                   fw::e(DAMAX, 12, 5) + fw::x(4) + "DMMAX = " + fw::e(DMMAX, 12, 5));
  pust(SCREEN, std::string(" ") + (AOK ? "T" : "F") + " " + (MOK ? "T" : "F"));
  pust2(RESULTS, hyphens);
  prtstr(plin.nc + 1, plin.NMAX);
  count_labels();
}

void trace_labstat() {
  pust(SCREEN, "");
  pust(SCREEN, "");
  for (int j = 0; j < LABCOD; ++j) pust(SCREEN, std::string(LABSTART[j]) + " " + fw::i(plin.labstat[1][j + 1], 5));
  pust(SCREEN, "");
  for (int j = 0; j < NLABDIR; ++j) pust(SCREEN, std::string(LABDIR[j]) + " " + fw::i(plin.labstat[2][j + 1], 5));
  pust(SCREEN, "");
  for (int j = 0; j < NLABREF; ++j) pust(SCREEN, std::string(LABREF[j]) + " " + fw::i(plin.labstat[3][j + 1], 5));
}

[[noreturn]] void calmax_stop() {
  fatal(Banner::Fatal,
        {"", "",
         " The maximum number of phases considered for minimization is set to: " + fw::i(CALMAX, 5),
         " The number of phases is larger (even without solutions) :" + fw::i(plin.NMAX, 5),
         " possible actions:", "   a) Increase the value of CALMAX in the parameter statements",
         "   b) Check the stabilities in smaller subsystems and then",
         "      exclude (or delete) the unstable phases."});
}

// Resets the scalars and per-solution records of one equilibrium.
void start_equilibrium() {
  plin.ncount = 0;
  plre.stepsize = 1.0;
  plin.NMAX = plin.npha;
  toin.newsug = plin.npha + 1;
  plin.nmaxhi = plin.npha;
  toin.nridic = 0;
  toin.nnonid = 0;
  toin.nideal = 0;
  toin.nnewton = 0;
  tore.GTOT = GTOTSTART;
  toin.TRY = 1;
  tore.gtest = std::fabs(plre.TEST);
  if (plin.LO1MAX < 0) {
    plin.LO1MAX = -plin.LO1MAX;
    tore.gtest = GTESTOFF;
  }
  for (int is = 1; is <= plin.nsol; ++is) {
    tore.minig[is] = GEMPTY;
    toin.minisug[is] = 0;
    toin.locmin[is] = 0;
    toin.lomin1[is] = 0;
    plin.solmark[is] = 0;
    for (int e = 1; e <= plin.nend[is]; ++e) {
      plre.gtrac[is][e] = GTRACEMPTY;
      plin.sefl[is][e] = 0;
      tore.minix[is][e] = 0.0;
      tore.minix1[is][e] = 0.0;
    }
  }
  if (plin.npha > CALMAX) calmax_stop();
  for (int i = 1; i <= LABGRP; ++i)
    for (int j = 1; j <= LABCOD; ++j) plin.labstat[i][j] = 0;
  for (int is = 1; is <= plin.nsol; ++is) {
    bool allhigh = true;
    for (int e = 1; e <= plin.nend[is]; ++e) {
      pllo.zeroa[is][e] = false;
      toin.zend[is][e] = 0;
      if (!(plre.g[plin.em[is][e]] > GEMPTY)) allhigh = false;
    }
    toin.sojump[is] = allhigh ? 1 : 0;
  }
}

// Trial columns of loop 2 when the database has seeds.
void enter_seeds() {
  for (int n = 1; n <= plin.nsed; ++n) {
    const int is = plin.sis[n];
    for (int e = 1; e <= plin.nend[is]; ++e) tore.xxem[e] = plre.sxx[n][e];
    plch.sugcod[0] = LAB_SEED;
    newph(is);
  }
}

// Exchange scan of one loop; returns LOO2, one more than the passes made.
int exchange_scan(bool trace) {
  const int nc = plin.nc;
  double newn[COMAX + 1];
  int LOO2 = 1;
  for (;;) {
    if (nc + 1 > plin.NMAX) {
      fullres();
      fullred();
      ++LOO2;
      return LOO2;
    }
    bool changed = false;
    bool provisional = false;  // nn holds the tableau's amounts of the last exchange
    const int nmax = plin.NMAX;
    for (int c = nc + 1; c <= nmax; ++c) {
      if (plin.sugg[c] < 0) continue;
      double T = 0.0;
      for (int r = 1; r <= nc; ++r) T += plre.g[r] * plre.x[r][c];
      if (!(T - plre.g[c] > GBELOW)) continue;
      if (trace) trace_candidate(c, T - plre.g[c]);
      int leave = 0;
      machrea(c, leave, newn, trace ? Amounts::Exact : Amounts::Provisional);
      if (leave == 0) continue;
      colchg(c, leave);
      for (int r = 1; r <= nc; ++r) plre.nn[r] = newn[r];
      plre.nn[c] = 0.0;  // column c now holds the column that left
      if (trace) trace_newass();
      reduce(leave);
      changed = true;
      provisional = !trace;
    }
    if (provisional) basis_amounts();
    fullres();
    fullred();
    ++LOO2;
    if (LOO2 == PASSMAX + 1 || !changed) return LOO2;
  }
}

// The shared part of amtest and amtestpr.
void activity_test(bool print, bool& AOK, bool& MOK, double& DAMAX, double& DMMAX) {
  AOK = true;
  MOK = true;
  DAMAX = 0.0;
  DMMAX = 0.0;
  const double RT = sure.RT;
  double mue[EMAX + 1];
  for (int i = 1; i <= plin.nc; ++i) {
    const int is = plin.emcode[i];
    if (is <= 0) continue;
    muecal(is, plre.xem[i], mue);
    if (print) pust(SCREEN, " " + fw::a(plch.solnam[is].view(), 16));
    for (int e = 1; e <= plin.nend[is]; ++e) {
      const int p = plin.em[is][e];
      const double G = plre.gg[p];
      const double act = std::exp(-G / RT);
      const double xact = std::exp((mue[e] - G) / RT);
      const double DA = std::fabs(act - xact);
      const double DM = std::fabs(mue[e] / RT);
      if (DA > DAMAX) DAMAX = DA;
      if (DM > DMMAX) DMMAX = DM;
      // A NaN measure fails its test.
      const bool daok = DA <= DAMAXOK;
      const bool dmok = DM <= DMMAXOK;
      if (!daok) AOK = false;
      if (!dmok) MOK = false;
      if (print)
        pust(SCREEN, fw::x(5) + fw::a(plch.name[p].view(), 16) + " act = " + fw::e(act, 11, 4) + "  xact = " +
                         fw::e(xact, 11, 4) + "  |a-xa| =" + fw::e(DA, 11, 4) + "  " + (daok ? "  " : "**") +
                         "   mue/RT =" + fw::e(mue[e] / RT, 11, 4) + "  " + (dmok ? "  " : "**"));
    }
  }
  if (print) pust(SCREEN, " AOK = " + fw::l(AOK, 4) + "  MOK = " + fw::l(MOK, 4));
}

}  // namespace

// Reads plin nc; plre x, nn; inre bulk. Writes tore blkshift.
void rebulk() {
  double b[COMAX + 1];
  double shift = 0.0;
  for (int k = 1; k <= plin.nc; ++k) {
    double s = 0.0;
    for (int c = 1; c <= plin.nc; ++c) s += plre.x[k][c] * plre.nn[c];
    b[k] = s;
    shift += std::fabs(s - inre.bulk[k]);
  }
  tore.blkshift = shift;
  if (tracing()) trace_bulk(b);
}

// Reads plin nc, emcode, nend, em; plre xem, gg; plch solnam; sure RT.
void amtest(bool& AOK, bool& MOK, double& DAMAX, double& DMMAX) { activity_test(false, AOK, MOK, DAMAX, DMMAX); }

void amtestpr(bool& AOK, bool& MOK, double& DAMAX, double& DMMAX) {
  activity_test(true, AOK, MOK, DAMAX, DMMAX);
}

void pelori() {
  if (!pllo.soltested) {
    // The self-test reports with prtres on; the switch is given back also
    // when a fluid without a volume ends the evaluation (Novolume).
    struct Keep {
      bool prtres = pllo.prtres;
      ~Keep() { pllo.prtres = prtres; }
    } keep;
    pllo.prtres = true;
    gibbstest(1, plin.nsol);
  }
  const bool trace = tracing();
  const int nc = plin.nc;

  // The basis identifiers of the loop before, compared as integers (a text of
  // 250 characters holds only 35 of them).
  int ase1[COMAX + 1] = {};
  int ase2[COMAX + 1] = {};
  bool ase1set = false;
  bool settled = false;  // the last loop was plain and changed nothing

  start_equilibrium();

  const bool AFAIL = true;
  bool SAMEAS = false;
  bool AOK = false;
  bool MOK = false;
  double DAMAX = 0.0;
  double DMMAX = 0.0;
  plin.LOO1 = 1;
  plin.nloop = 0;
  drivres.ending = PelEnd::NoLoops;
  drivres.loops = 0;

  if (plin.LO1MAX > 0) {
    for (;;) {
      int CLCOD = 1;
      int FIRST = plin.LOO1 == 2 ? 1 : 0;
      if (trace) trace_loop_head(AFAIL, SAMEAS);

      // Stop test on the flags of the loop before.
      if (plin.LOO1 > EARLYLOOPS && (SAMEAS || (AOK && (MOK || tore.gtest >= tore.GTOT)))) {
        const bool tests = AOK && (MOK || tore.gtest >= tore.GTOT);
        ++toin.TRY;
        CLCOD = 0;
        AOK = false;
        MOK = false;
        if (toin.TRY > TRYMAX) {
          drivres.ending = tests ? PelEnd::Converged : PelEnd::SameAssemblage;
          break;
        }
        FIRST = 1;
      }

      // A plain loop: pure phases, no trace, past loop 1 and the seeds. With no
      // solution column the first search (FIRST) and the cleaning after a
      // restart (KeepAll) do what they do in any other loop.
      const bool plain = !trace && plin.nsol == 0 && plin.LOO1 >= 2 && (plin.LOO1 > 2 || plin.nsed == 0);
      int LOO2 = 0;
      if (plain && settled) {
        clean_settled();
      } else {
        if (plain) loop_state(true);
        for (int is = 1; is <= plin.nsol; ++is) {
          tore.minig[is] = GEMPTY;
          toin.minisug[is] = 0;
          for (int e = 1; e <= plin.nend[is]; ++e) {
            tore.minix1[is][e] = tore.minix[is][e];
            tore.minix[is][e] = 0.0;
          }
        }
        if (trace) pust2(RESULTS, " ");
        rebulk();

        if (plin.LOO1 == 1) {
          for (int r = 1; r <= nc; ++r) plre.g[r] = GLIFT;
        } else if (plin.LOO1 == 2 && plin.nsed > 0) {
          enter_seeds();
        } else {
          addph(FIRST);
        }

        fullred();
        LOO2 = exchange_scan(trace);

        double gtot = 0.0;
        for (int c = 1; c <= nc; ++c) gtot += std::fabs(plre.g[c]);
        tore.GTOT = gtot;

        clean(CLCOD == 0 ? Clean::KeepAll : Clean::DropStale);
        settled = plain && loop_state(false);
      }

      bool same = ase1set;
      for (int i = 1; i <= nc; ++i) {
        ase2[i] = plin.sugg[i];
        if (ase2[i] != ase1[i]) same = false;
      }
      if (same) SAMEAS = true;

      if (trace)
        trace_loop_end(CLCOD, AFAIL, LOO2, asetext(ase1, ase1set), asetext(ase2, true), AOK, MOK, DAMAX, DMMAX);
      else
        amtest(AOK, MOK, DAMAX, DMMAX);

      for (int i = 1; i <= nc; ++i) ase1[i] = ase2[i];
      ase1set = true;
      ++plin.LOO1;
      if (plin.LOO1 > plin.LO1MAX) {
        drivres.ending = PelEnd::LoopsExhausted;
        break;
      }
      if (toin.TRY > 1) ++plin.nloop;
    }
    drivres.loops = plin.LOO1 - 1;
  }

  if (trace) trace_labstat();
  prtcal();
}
