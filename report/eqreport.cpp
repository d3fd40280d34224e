// The equilibrium report: header and conditions, the stable phases with both
// activities of every endmember, site occupancies and ratios, the excluded
// phases with their buffering test, volumes and densities, water contents,
// compositions, the activities of all candidates and the chemical potentials
// of the components; and the table row, map line, trace lines, table entries
// and solution-composition files of an equilibrium.
//
// The sections are printed while prtres and their own switch are on (the
// stable phases, excluded phases, volumes and water under prtvol, the
// compositions under prtcomp, activities and potentials under prtact). The
// table and map entries of a section are made while tabout, tabout2 or mapout
// is on whether or not the section prints, so every section runs when either
// is wanted and prints only when shown.
#include <cmath>
#include <string>
#include <string_view>

#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "report/bubu.h"
#include "report/eqreport.h"
#include "report/repline.h"
#include "report/results.h"
#include "state/files.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/report.h"
#include "state/results.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr double ACTTOL = DAMAXOK; // activity test of an endmember, the driver's
constexpr double EXPCUT = 150.0;   // activities below exp(-150) print as 0
constexpr double EXPWARN = 200.0;  // exponents beyond this are reported first
constexpr double CM3 = 10.0;       // cm3 per J/bar
constexpr int SITECOL = 30;        // first column of a site line
constexpr int SITEWRAP = 110;      // a site line past this column wraps
constexpr int EMCOL = 61;          // first column of the endmember fields
constexpr int SOLUNIT = 60;        // stream of the "seco_" files
constexpr int COMPBLOCK = 10;      // components per line of the composition sections
constexpr int TABROWS = TABMAX;

bool tabany() { return pllo.tabout || pllo.tabout2; }

// Table variable name: prefix and name, cut to 32 characters.
Fstr<32> varname(std::string_view prefix, std::string_view name) {
  // At most 32 characters are kept and the rest is dropped without notice, so two names that agree
  // in their first 32 characters share one table column. The buffer has no terminating zero; its
  // length k travels with it.
  char b[32];
  size_t k = 0;
  for (std::string_view part : {prefix, name})
    for (char ch : part)
      if (k < 32) b[k++] = ch;
  return Fstr<32>(std::string_view(b, k));
}

// The caller chooses the switch: the n_, x_ and a_ entries of a stable phase pass tabany(), the
// other table entries here pass tabout.
void tab(bool on, std::string_view prefix, std::string_view name, double v) {
  if (on) settbl(varname(prefix, name).view(), v);
}

void map(bool on, std::string_view prefix, std::string_view name, double v) {
  if (on) setmap(varname(prefix, name).view(), v);
}

// The title between two rules of its length (title and rules after a blank).
void box(std::string_view title) {
  // The title must begin with a blank and must not be empty, because size() - 1 would wrap around
  // at zero. " equilibrium assemblage:" has 24 characters, so its rule is one blank and 23 dashes
  // and ends under the colon.
  const std::string rule = " " + std::string(title.size() - 1, '-');
  repout(rule);
  repout(title);
  repout(rule);
}

std::string_view shortname(int i) { return plch.shortnam[i].view(); }
std::string_view dispname(int i) { return plch.stphnam[i].sub(1, 16); }

// --- header and notices ------------------------------------------------------

void header() {
  repout("");
  pust2(RESULTS, " working directory = " + std::string(files3.wpath.trim()));
  pust2(RESULTS, " database          = " + std::string(plch.dbname.trim()));
  // bubu stops the program when the formula does not fit, so 500 characters is a hard limit for
  // the bulk text of any run that prints this header.
  Fstr<500> blk;
  bubu(blk);
  pust2(RESULTS, " bulk              = " + std::string(blk.trim()));
  repout("");
  box(" equilibrium assemblage:");
  repout("");
  repout("  P =" + fw::f(sure.P, 9, 2) + " bar" + fw::x(7) + "P(Gas) =" + fw::f(sure.pgas, 9, 2) +
         " bar     T =" + fw::f(sure.TC, 8, 2) + " C    =" + fw::f(sure.T, 8, 2) + " K");
  repout("");
  // LOO1 - 1 is the same loop count that notices() compares with LO1MAX, so the two have to change
  // together.
  repout("  stable phases: " + fw::i(plin.nstable, 4) + fw::x(4) + "loop =" + fw::i(plin.LOO1 - 1, 4) + fw::x(5) +
         "loop2 =" + fw::i(plin.nloop, 4) + fw::x(5) + "max.phases =   " + fw::i(plin.nmaxhi, 7) + fw::x(5) +
         "gcalc =" + fw::i(plin.ncount, 10) + fw::x(7) + "blkshift =" + fw::e(tore.blkshift, 12, 5));
  repout("  suggestions: " + fw::i(plin.nsugg, 6) + fw::x(4) + "ridiculous phases:  " + fw::i(toin.nridic, 6) +
         fw::x(5) + "non-ideal min.: " + fw::i(toin.nnonid, 6) + fw::x(5) + "newton:  " + fw::i(toin.nnewton, 8) +
         fw::x(7) + "ideal min.:   " + fw::i(toin.nideal, 8));
  repout("  G(-)  =" + fw::e(tore.GTOT, 12, 5) + fw::x(4) + "G(System) =" + fw::f(plre.totwt, 15, 2) + fw::x(5) +
         "stepsize =" + fw::e(plre.stepsize, 12, 5) + fw::x(5) + "R =" + fw::f(sure.R, 14, 7) + fw::x(7) +
         "MaxG(-)  =" + fw::e(plre.gnewmin, 12, 5));
}

void notices() {
  for (int i = 1; i <= plin.nstable; ++i) {
    const int p = plin.nummer[i];
    // An entry without a solution code and with a number in 1..nc is one of the component columns
    // itself, standing in the assemblage in place of a real phase. One such entry is enough for
    // the notice, hence the break.
    if (plin.emcode[i] == 0 && p >= 1 && p <= plin.nc) {
      repout("");
      repout(" Composition may be outside space defined by phases");
      break;
    }
  }
  if (plin.LOO1 - 1 >= plin.LO1MAX) {
    repout("");
    repout(" Equilibrium not reached after maximum number of loops. Compare columns \"activity\" and "
           "\"act.(x)\" below");
  }
}

// --- stable phases -------------------------------------------------------------

// Fe(M1), Fe(M2), Mg(M1), Mg(M2) site fractions of an entry, when all four
// species exist and are non-zero: ln[(Fe/Mg)M2 / (Fe/Mg)M1] into v.
bool lnkdord(int is, const double* xs, double& v) {
  // The order of these names fixes the indices of f used in the formula below: 0 and 1 are Fe on
  // M1 and M2, 2 and 3 are Mg on M1 and M2.
  static constexpr std::string_view want[4] = {"Fe(M1)", "Fe(M2)", "Mg(M1)", "Mg(M2)"};
  double f[4] = {0.0, 0.0, 0.0, 0.0};
  for (int j = 1; j <= plin.nsiel[is]; ++j)
    for (int q = 0; q < 4; ++q)
      if (vergl(plch.siel[is][j], want[q])) f[q] = xs[j];
  // A species the solution does not have keeps its starting 0, so this one test covers both a
  // missing and an empty site species. It also keeps zero out of the quotient and the logarithm.
  for (double w : f)
    if (w == 0.0) return false;
  // With Fe(M1) 0.1, Fe(M2) 0.4, Mg(M1) 0.9 and Mg(M2) 0.6 the quotient is 0.36 / 0.06 = 6 and v
  // is about 1.79. Equal Fe/Mg on both sites gives 0.
  v = std::log((f[1] * f[2]) / (f[0] * f[3]));
  return true;
}

// Site lines of solution entry i of solution is; fills xs with its site
// fractions (the state's own site fractions stay as they are).
void sitelines(int i, int is, bool show, double* xs) {
  // The fractions are formed before the test of show because stable_entry hands xs to lnkdord for
  // the table even when no site line is printed.
  sitefractions(is, plre.xem[i], xs);
  if (!show) return;
  repout("");
  Repline<250> l;
  // j runs on through all sites, since xs and siel number the species of a solution in one list:
  // first those of site 1, then those of site 2, and so on.
  int j = 0;
  for (int s = 1; s <= plin.nsite[is]; ++s) {
    for (int k = 1; k <= plin.nelps[is][s]; ++k) {
      ++j;
      // This leaves the loop over one site, but j stays above nsiel, so the sites that follow stop
      // at their first species too and nothing is read past the list.
      if (j > plin.nsiel[is]) break;
      const std::string_view sp = plch.siel[is][j].sub(1, 8);
      const std::string item = fw::a("[" + std::string(sp.substr(0, labla(sp))) + "]", 12) + "=" + fw::f(xs[j], 9, 6);
      // L is the last used column, 0 for an empty line. An item is 12 + 1 + 9 = 22 wide, so items
      // end at columns 51, 78, 105 and 132; the fourth still starts because 105 is not past
      // SITEWRAP, and a fifth goes to a new line.
      const int L = l.last();
      if (L == 0) {
        l.put(SITECOL, item);
      } else if (L > SITEWRAP) {
        l.emit();
        l.put(SITECOL, item);
      } else {
        l.put(L + 6, item);
      }
    }
    // Emitting after each site makes the next site start on its own line; the L == 0 case above
    // relies on the line being empty again.
    l.emit();
  }
}

void ratio(bool show, const char* label, double v) {
  if (show) repout(fw::x(29) + label + fw::f(v, 9, 6));
}

// Prints one phase and makes its entries. With show false the activities and site fractions are
// still worked out, because the table and map need them; what serves the printed lines alone, such
// as the potentials and the activity test, is skipped.
void stable_entry(int i, double total, bool show) {
  const bool tabn = tabany();
  const int is = plin.emcode[i];
  if (show && plre.TEST < 0.0) pust(SCREEN, "      nr." + fw::i(plin.sugg[i], 6));
  Repline<250> l;
  if (show) {
    // The percentage refers to the sum of absolute amounts from stable_table. Amounts 3 and -1
    // give a total of 4 and are shown as 75 and -25.
    const double pct = total != 0.0 ? 100.0 * plre.nn[i] / total : 0.0;
    l.put(2, fw::i(plin.nummer[i], 3) + fw::i(is, 3) + "  " + std::string(dispname(i)) + " " +
                 amountfield(plre.nn[i]) + " " + fw::f(pct, 11, 6));
  }
  tab(tabn, "n_", shortname(i), plre.nn[i]);
  map(pllo.mapout, "n_", shortname(i), plre.nn[i]);
  if (is == 0) {
    if (show) l.emit();
  } else {
    // The array stays unset when show is false, so any new use of mue must also stand under show.
    double mue[EMAX + 1];  // the potentials, for the printed lines only
    if (show) muecal(is, plre.xem[i], mue);
    bool fails[EMAX + 1] = {};
    bool anyfail = false;
    for (int e = 1; e <= plin.nend[is]; ++e) {
      const int p = plin.em[is][e];
      // gg is the endmember's Gibbs energy relative to the current tableau, so exp(-gg/RT) is its
      // activity as seen by the assemblage: q = 0 gives 1 and q = 2.3026 gives 0.1.
      const double q = plre.gg[p] / sure.RT;
      // A strongly negative q means a huge activity. It is reported but not cut off; exp overflows
      // a double to infinity once the exponent passes about 709.
      if (show && q < -EXPWARN) repout("prtcal01: expo= " + fw::e(-q, 12, 5));
      const double a = q > EXPCUT ? 0.0 : std::exp(-q);
      if (show) {
        // The second activity comes from the composition through muecal. At equilibrium it agrees
        // with the first one, and actmark tests just that.
        const double ex = (mue[e] - plre.gg[p]) / sure.RT;
        if (ex > EXPWARN) repout("prtcal02: expo= " + fw::e(ex, 12, 5));
        const double ax = ex < -EXPCUT ? 0.0 : std::exp(ex);
        const std::string_view mark = actmark(a, ax, toin.zend[is][e]);
        // Failures are remembered here and listed after the last endmember, so that the explaining
        // lines do not break up the table.
        fails[e] = mark == "**";
        anyfail = anyfail || fails[e];
        // The first endmember shares its line with the phase fields put at column 2, which have
        // not been emitted yet. The following endmembers find an empty line and fill it from EMCOL
        // on.
        l.put(EMCOL, std::string(plch.name[p].view()) + std::string(mark) + fw::f(plre.xem[i][e], 9, 6) + "    " +
                         fw::e(plre.xem[i][e], 12, 5) + "  " + fw::e(a, 12, 5) + "  " + fw::e(ax, 12, 5));
        l.emit();
      }
      if (tabn || pllo.mapout) {
        // Endmember entries are named by abbreviation and full phase name, unlike the phase
        // entries, which use the short name. tab and map then cut the whole name to 32 characters.
        const std::string em = std::string(plch.abk[p].trim()) + "_" + std::string(plch.stphnam[i].trim());
        tab(tabn, "n_", em, plre.xem[i][e] * plre.nn[i]);
        tab(tabn, "x_", em, plre.xem[i][e]);
        tab(tabn, "a_", em, a);
        map(pllo.mapout, "x_", em, plre.xem[i][e]);
      }
    }
    if (show && anyfail) {
      repout("");
      for (int e = 1; e <= plin.nend[is]; ++e)
        if (fails[e])
          repout(fw::x(76) + "** activity test: " + std::string(plch.name[plin.em[is][e]].view()) + ": " +
                 " mue = " + fw::e(mue[e], 12, 5));
    }
    if (plin.nsite[is] > 0) {
      double xs[SIELMAX + 1] = {};
      sitelines(i, is, show, xs);
      double v = 0.0;
      if (lnkdord(is, xs, v)) {
        if (show) repout(fw::x(28) + " lnKD(ord) = ln[(Fe/Mg)M2 / (Fe/Mg)M1]  =" + fw::e(v, 12, 5));
        tab(pllo.tabout, "lnKD(ord)", "", v);
      }
    }
  }
  const double mg = vcre.mgfe[i];
  // A ratio of exactly 1 is not printed but still gets its table and map entries below; a ratio of
  // 0 gets neither.
  if (mg != 0.0 && mg != 1.0) ratio(show, "Mg/(Fe+Mg)  =", mg);
  if (vcre.sipfu[i] != 0.0) ratio(show, "Si(pfu)     =", vcre.sipfu[i]);
  if (vcre.alpfu[i] != 0.0) ratio(show, "Al(pfu)     =", vcre.alpfu[i]);
  if (mg != 0.0) {
    tab(pllo.tabout, "Mg#_", shortname(i), mg);
    map(pllo.mapout, "Mg#_", shortname(i), mg);
  }
  if (vcre.sipfu[i] != 0.0) {
    tab(pllo.tabout, "Si_pfu_", shortname(i), vcre.sipfu[i]);
    map(pllo.mapout, "Si_pfu_", shortname(i), vcre.sipfu[i]);
  }
  if (vcre.alpfu[i] != 0.0) {
    tab(pllo.tabout, "Al_pfu_", shortname(i), vcre.alpfu[i]);
    map(pllo.mapout, "Al_pfu_", shortname(i), vcre.alpfu[i]);
  }
  if (show) repout("");
}

void stable_table(bool show) {
  if (show) {
    repout("");
    repout("");
    Repline<250> l;
    const int pos[7] = {10, 34, 44, 83, 98, 108, 123};
    const char* words[7] = {"phase", "N", "mol%", "x", "x", "activity", "act.(x)"};
    for (int k = 0; k < 7; ++k) l.put(pos[k], words[k]);
    l.emit();
    for (int k = 0; k < 7; ++k) l.put(pos[k], std::string(std::string_view(words[k]).size(), '-'));
    l.emit();
  }
  double total = 0.0;
  // The total has to be known before the first row is printed. Absolute values keep a negative
  // amount from cancelling others and making the percentages meaningless.
  for (int i = 1; i <= plin.nstable; ++i) total += std::fabs(plre.nn[i]);
  for (int i = 1; i <= plin.nstable; ++i) stable_entry(i, total, show);
}

// --- excluded phases -------------------------------------------------------------

void excluded(bool show) {
  const bool tabg = pllo.tabout;
  if (show) {
    repout(std::string(89, '-'));
    repout(" Excluded phases" + fw::x(14) + "G[J/mol]" + fw::x(7) + "V[ccm]" + fw::x(30) + "x");
    repout(std::string(89, '-'));
  }
  if (plin.nexsol >= 1) {
    for (int j = 1; j <= plin.NMAX; ++j) {
      const int is = plin.emcode[j];
      // The range test of is must come before exsol and minisug are indexed with it. Of the
      // entries of an excluded solution, those whose suggestion number equals minisug of that
      // solution are taken.
      if (is <= 0 || is > SOMAX || !inlo.exsol[is] || plin.sugg[j] != toin.minisug[is]) continue;
      // The entries are made before the test of show, so the continue skips just the printing and
      // the call of minirea.
      tab(tabg, "G_", plch.solnam[is].trim(), plre.g[j]);
      map(pllo.mapout, "G_", plch.solnam[is].trim(), plre.g[j]);
      if (!show) continue;
      double v = 0.0;
      // The volume is the sum of the endmember volumes weighted by their fractions, without an
      // excess term. Volumes of 4 and 5 J/bar at x = 0.25 and 0.75 give 4.75, printed as 47.5 ccm.
      for (int e = 1; e <= plin.nend[is]; ++e) v += plre.vv[plin.em[is][e]] * plre.xem[j][e];
      repout("");
      Repline<250> l;
      l.put(2, fw::i(plin.nummer[j], 3) + fw::i(is, 3) + "  " + std::string(plch.solnam[is].view()) + "  " +
                   fw::e(plre.g[j], 12, 5) + "  " + fw::f(CM3 * v, 10, 4));
      for (int e = 1; e <= plin.nend[is]; ++e) {
        l.put(EMCOL, std::string(plch.name[plin.em[is][e]].view()) + " " + fw::e(plre.xem[j][e], 12, 5));
        l.emitwhole();
      }
      minirea(j);
    }
  }
  if (plin.nexpha >= 1) {
    for (int j = 1; j <= plin.NMAX; ++j) {
      const int p = plin.nummer[j];
      // An excluded pure phase is recognised by a '$' as the first character of its name. The
      // entry names start at character 2 to leave it out, while the printed line shows it.
      if (p <= 0 || plin.emcode[j] != 0 || plch.name[p].at(1) != '$') continue;
      tab(tabg, "G_", plch.name[p].sub(2, 16), plre.g[j]);
      map(pllo.mapout, "G_", plch.name[p].sub(2, 16), plre.g[j]);
      if (!show) continue;
      repout("");
      repout(" " + fw::i(p, 3) + fw::i(plin.emcode[j], 3) + "  " + std::string(plch.name[p].view()) + "  " +
             fw::e(plre.g[j], 12, 5) + "  " + fw::f(CM3 * plre.vv[p], 10, 4));
      minirea(j);
    }
  }
}

// --- volumes, densities and water -----------------------------------------------

double ratio_or0(double a, double b) { return b != 0.0 ? a / b : 0.0; }

void volumes(bool show) {
  bool anysolid = false;
  bool anyfluid = false;
  // The conditional picks which of the two flags is set, so after the loop each flag tells whether
  // its part of the table has a row.
  for (int i = 1; i <= plin.nstable; ++i) (vclo.isasolid[i] ? anysolid : anyfluid) = true;
  for (int i = 1; i <= plin.nstable; ++i) {
    const double rho = ratio_or0(vcre.wtph[i], vcre.volph[i]);
    tab(pllo.tabout, "mvol_", shortname(i), plre.volm[i]);
    tab(pllo.tabout, "V_", shortname(i), vcre.volph[i]);
    tab(pllo.tabout, "rho_", shortname(i), rho);
    map(pllo.mapout, "vol_", shortname(i), vcre.volph[i]);
    map(pllo.mapout, "rho_", shortname(i), rho);
  }
  if (!show) return;
  repout("");
  box(" volumes and densities of stable phases:");
  if (anysolid) {
    repout("");
    repout("  solid phases" + fw::x(11) + "N" + fw::x(7) + "volume/mol" + fw::x(2) + "volume[ccm]" + fw::x(4) +
           "vol%  |" + fw::x(4) + "wt/mol" + fw::x(7) + "wt [g]" + fw::x(6) + "wt %  |" + fw::x(1) +
           "density [g/ccm]");
    Repline<250> l;
    l.put(1, "  ------------");
    l.put(67, "|");
    l.put(103, "|");
    l.emit();
    double sv = 0.0;
    double sw = 0.0;
    for (int i = 1; i <= plin.nstable; ++i) {
      if (!vclo.isasolid[i]) continue;
      // Percentages of solids refer to the solids alone; gases and fluids are left out of volsol
      // and wtsol and get no percentage columns.
      const double pv = 100.0 * ratio_or0(vcre.volph[i], vcre.volsol);
      const double pw = 100.0 * ratio_or0(vcre.wtph[i], vcre.wtsol);
      // The total row prints the sum of the rows, not a fixed 100, so a sum away from 100 shows
      // that volsol or wtsol does not match the listed phases. With a zero total every share is 0.
      sv += pv;
      sw += pw;
      repout("  " + std::string(dispname(i)) + " " + fw::f(plre.nn[i], 10, 4) + "  " + fw::f(plre.volm[i], 11, 4) +
             "  " + fw::f(vcre.volph[i], 11, 4) + "  " + fw::f(pv, 8, 4) + " | " + fw::f(vcre.wtm[i], 10, 4) + "  " +
             fw::f(vcre.wtph[i], 11, 4) + "  " + fw::f(pw, 8, 4) + " | " +
             fw::f(ratio_or0(vcre.wtph[i], vcre.volph[i]), 12, 6));
    }
    l.put(46, "----------");
    l.put(58, "--------");
    l.put(66, " |");
    l.put(82, "----------");
    l.put(94, "--------");
    l.put(102, " |");
    l.put(107, "----------");
    l.emit();
    repout("  total of solids" + fw::x(27) + fw::f(vcre.volsol, 11, 4) + "  " + fw::f(sv, 8, 4) + " | " + fw::x(12) +
           fw::f(vcre.wtsol, 11, 4) + "  " + fw::f(sw, 8, 4) + " | " +
           fw::f(ratio_or0(vcre.wtsol, vcre.volsol), 12, 6));
  }
  if (anyfluid) {
    if (anysolid) repout("");
    repout("");
    repout("  gases and fluids" + fw::x(7) + "N" + fw::x(7) + "volume/mol" + fw::x(2) + "volume[ccm]" + fw::x(15) +
           "wt/mol" + fw::x(7) + "wt [g]" + fw::x(14) + "density [g/ccm]");
    repout("  ----------------");
    for (int i = 1; i <= plin.nstable; ++i) {
      if (vclo.isasolid[i]) continue;
      repout("  " + std::string(dispname(i)) + fw::f(plre.nn[i], 11, 4) + "  " + fw::f(plre.volm[i], 11, 4) +
             fw::f(vcre.volph[i], 13, 3) + fw::x(13) + fw::f(vcre.wtm[i], 10, 4) + "  " + fw::f(vcre.wtph[i], 11, 4) +
             fw::x(13) + fw::f(ratio_or0(vcre.wtph[i], vcre.volph[i]), 12, 6));
    }
  }
}

// Water fields of entry i up to and including " | " and its weight percent.
std::string waterfields(int i) {
  return "  " + std::string(dispname(i)) + " " + fw::f(plre.nn[i], 10, 4) + "  " + fw::f(vcre.h2om[i], 8, 3) + "  " +
         fw::f(vcre.h2oph[i], 11, 4) + "  " + fw::f(vcre.wth2o[i], 11, 4) + " | " +
         fw::f(100.0 * ratio_or0(vcre.wth2o[i], vcre.wtph[i]), 9, 5);
}

void water(bool show) {
  bool wetsolid = false;
  bool wetfluid = false;
  for (int i = 1; i <= plin.nstable; ++i) {
    // Phases without water get no row and no entries, and the flags set below decide which of the
    // two parts are printed at all.
    if (vcre.h2om[i] <= 0.0) continue;
    (vclo.isasolid[i] ? wetsolid : wetfluid) = true;
    tab(pllo.tabout, "n_H2O_", shortname(i), vcre.h2oph[i]);
    tab(pllo.tabout, "wt_H2O_", shortname(i), vcre.wth2o[i]);
    map(pllo.mapout, "n_H2O_", shortname(i), vcre.h2oph[i]);
    map(pllo.mapout, "wt_H2O_", shortname(i), vcre.wth2o[i]);
  }
  if (!show || !(wetsolid || wetfluid)) return;
  repout("");
  repout("");
  box(" H2O content of stable phases:");
  Repline<250> l;
  if (wetsolid) {
    repout(fw::x(66) + "|   wt% of" + fw::x(5) + "wt% of" + fw::x(5) + "wt% of");
    repout("  solid phases" + fw::x(11) + "N" + fw::x(6) + "H2O[pfu]" + fw::x(4) + "H2O[mol]" + fw::x(5) +
           "H2O [g]  |" + fw::x(3) + "phase" + fw::x(6) + "solids" + fw::x(5) + "H2O.solid");
    l.put(1, "  ------------");
    l.put(67, "|");
    l.emit();
    for (int i = 1; i <= plin.nstable; ++i) {
      if (!vclo.isasolid[i] || vcre.h2om[i] <= 0.0) continue;
      // Three percentages per solid: 2 g of water in a phase of 50 g, with 200 g of solids holding
      // 8 g of water, gives 4 from waterfields, then 1 of the solids' weight and 25 of their
      // water.
      repout(waterfields(i) + "  " + fw::f(100.0 * ratio_or0(vcre.wth2o[i], vcre.wtsol), 9, 5) + "  " +
             fw::f(100.0 * ratio_or0(vcre.wth2o[i], vcre.wth2osol), 9, 4));
    }
    repout(fw::x(44) + "--------" + fw::x(3) + "---------- |" + fw::x(12) + " --------");
    repout("  total H2O in solids" + fw::x(20) + fw::f(vcre.h2osol, 11, 4) + "  " + fw::f(vcre.wth2osol, 11, 4) + " |" +
           fw::x(11) + fw::f(100.0 * ratio_or0(vcre.wth2osol, vcre.wtsol), 10, 5));
  }
  if (wetfluid) {
    if (wetsolid) repout("");
    repout(fw::x(66) + "|   wt% of");
    repout("  gases and fluids" + fw::x(7) + "N" + fw::x(6) + "H2O[pfu]" + fw::x(4) + "H2O[mol]" + fw::x(5) +
           "H2O [g]  |" + fw::x(3) + "phase");
    l.put(1, "  ----------------");
    l.put(67, "|");
    l.emit();
    for (int i = 1; i <= plin.nstable; ++i)
      if (!vclo.isasolid[i] && vcre.h2om[i] > 0.0) repout(waterfields(i));
  }
}

// --- compositions -----------------------------------------------------------------

// Lines of values v(k), k = 1..nc, in blocks of ten: component n of a block
// from column 11 (n-1) + first; `lead` on the first line only.
template <class Value>
void blocklines(std::string_view lead, int first, Value v) {
  Repline<250> l;
  // For nc = 23 this writes lines of 10, 10 and 3 components; for nc = 20 it stops after two,
  // without an empty third line. The lead must end before column `first` or the first value
  // overwrites it.
  for (int b = 0; b * COMPBLOCK < plin.nc; ++b) {
    if (b == 0) l.put(1, lead);
    for (int n = 1; n <= COMPBLOCK && b * COMPBLOCK + n <= plin.nc; ++n)
      l.put(11 * (n - 1) + first, v(b * COMPBLOCK + n));
    l.emit();
  }
}

void compositions() {
  const int nc = plin.nc;
  double T[COMAX + 1] = {};
  double tsum = 0.0;
  for (int k = 1; k <= nc; ++k) {
    // T is summed once here because both the mol% section and the element section end with a total
    // row.
    for (int i = 1; i <= plin.nstable; ++i) T[k] += plre.nn[i] * plre.x[k][i];
    tsum += std::fabs(T[k]);
  }
  repout("");
  repout("");
  box(" compositions of stable phases [ mol% ]:");
  repout("");
  // The names start four columns after the values. A value of width 11 with 6 decimals that starts
  // at column 19 has its point at column 23, so each name begins above the point.
  blocklines("", 23, [](int k) { return std::string(plch.chname[k].sub(1, 5)); });
  for (int i = 1; i <= plin.nstable; ++i) {
    double s = 0.0;
    // Each phase is normalised to the sum of its absolute coefficients, so a negative coefficient
    // cannot shrink the sum, and a phase whose coefficients are all 0 prints zeros.
    for (int k = 1; k <= nc; ++k) s += std::fabs(plre.x[k][i]);
    blocklines(" " + std::string(dispname(i)), 19,
               [&](int k) { return fw::f(100.0 * ratio_or0(plre.x[k][i], s), 11, 6); });
  }
  blocklines(" TOTAL:", 19, [&](int k) { return fw::f(100.0 * ratio_or0(T[k], tsum), 11, 6); });
  repout("");
  repout("");
  box(" elements in stable phases:");
  repout("");
  pustlist(fw::x(16), 16, COMPBLOCK, nc, [](int k) { return fw::x(6) + fw::a(plch.chname[k].view(), 5); });
  for (int i = 1; i <= plin.nstable; ++i)
    pustlist(" " + std::string(dispname(i)) + " ", 18, COMPBLOCK, nc,
             [&](int k) { return fw::f(plre.nn[i] * plre.x[k][i], 11, 6); });
  pustlist(" total: " + fw::x(10), 18, COMPBLOCK, nc, [&](int k) { return fw::f(T[k], 11, 6); });
  repout("");
  repout(" elements per formula unit:");
  for (int i = 1; i <= plin.nstable; ++i)
    pustlist(" " + std::string(dispname(i)) + " ", 18, COMPBLOCK, nc,
             [&](int k) { return fw::f(plre.x[k][i], 11, 6); });
}

// --- activities, potentials and solution compositions -------------------------------

void activities() {
  repout("");
  repout("");
  box(" activities of all phases:");
  repout("");
  Repline<250> l;
  l.put(11, "phase");
  l.put(34, "N");
  l.put(48, "G");
  l.put(58, "activity");
  l.emit();
  repout("");
  finclean();
  repout("");
  repout("");
  box(" chemical potentials of components:");
  repout("");
  // compos also makes the M(...) table entries, so these depend on this section being printed,
  // unlike the entries of the sections before it.
  compos();
  repout("");
  for (int i = 1; i <= plin.nstable; ++i) {
    const int is = plin.emcode[i];
    if (is == 0) continue;
    Repline<1000> t;
    t.put(1, plch.solnam[is].view());
    // Each item after two blanks, at the first run of five blanks.
    auto place = [&t](const std::string& item) {
      // The search result counts from 0 and columns from 1. If 16 characters are in use, the item
      // goes to column 17 and its text starts at 19 after two blanks. Trailing blanks of a padded
      // name are reused this way. An item that finds no five blanks left is dropped.
      const size_t at = t.view().find("     ");
      if (at != std::string_view::npos) t.put(static_cast<int>(at) + 1, "  " + item);
    };
    for (int e = 1; e <= plin.nend[is]; ++e) {
      place(std::string(plch.name[plin.em[is][e]].view()));
      place(fw::e(plre.xem[i][e], 15, 8));
    }
    t.emitwhole();
  }
}

void solution_files() {
  for (int i = 1; i <= plin.nstable; ++i) {
    const int is = plin.emcode[i];
    if (is == 0) continue;
    const std::string name = "seco_" + std::string(plch.solnam[is].trim());
    // A file that cannot be opened is reported and its entry skipped; the other solutions are
    // still written.
    if (io::open(SOLUNIT, name, "unknown", true) != 0) {
      pust2(RESULTS, " solution composition file " + name + " cannot be opened");
      continue;
    }
    // Names and values are both stepped by 18 characters (2 + 16 and 3 + 15), but the names follow
    // the 20 characters of temperature and pressure while the values start at the beginning of
    // their own line.
    std::string l1 = fw::f(sure.TC, 8, 2) + "  " + fw::f(sure.P, 10, 1);
    std::string l2;
    for (int e = 1; e <= plin.nend[is]; ++e) {
      l1 += "  " + fw::a(plch.name[plin.em[is][e]].view(), 16);
      l2 += "   " + fw::e(plre.xem[i][e], 15, 8);
    }
    pust(SOLUNIT, l1);
    pust(SOLUNIT, l2);
    // All solutions use the same stream number, so it has to be closed before the next entry opens
    // its file.
    io::close(SOLUNIT);
  }
}

}  // namespace

std::string amountfield(double nn) {
  const std::string s = fw::f(nn, 11, 6);
  // A number too wide for its field comes back as asterisks. 9999.5 fits the 11 columns, 12345.678
  // does not and is written in exponent form, which is two columns wider and shifts the rest of
  // that row.
  return s.find('*') == std::string::npos ? s : fw::e(nn, 13, 6);
}

std::string_view actmark(double a, double ax, int zend) {
  // The negated comparison also catches NaN, for instance from two infinite activities, which a
  // plain "greater than" would let pass. The test goes first, so a failing endmember shows "**"
  // even if its zend is set. Each mark has two characters to keep the columns aligned.
  if (!(std::fabs(a - ax) <= ACTTOL)) return "**";
  return zend != 0 ? "00" : "  ";
}

void tabrow() {
  if (pllo.tabout) {
    // settbl is given no row, so the row is stepped and cleared before the first entry is made.
    ++plin.nrow;
    if (plin.nrow > TABROWS) {
      pust(SCREEN, "too many rows: calculation stopped");
      // The counter goes back to the last filled row, and switching tabout off ends the table
      // while the calculation of this equilibrium goes on.
      --plin.nrow;
      pllo.tabout = false;
    } else {
      // A phase missing from this equilibrium makes no entries, so its columns keep the 0 set
      // here.
      for (int v = 1; v <= plin.nvar; ++v) plre.outtbl[plin.nrow][v] = 0.0;
      settbl(":NR(step)", plin.nrow);
      settbl(":Temperature", sure.TC);
      settbl(":Pressure", sure.P);
      settbl("G_system", plre.totwt);
      // dsdv moves pressure and temperature for its differences and puts the state back, so the
      // entries and the report that follow see the equilibrium's own conditions.
      dsdv();
      for (int k = 1; k <= plin.nc; ++k) settbl(varname("blk_", plch.chname[k].trim()).view(), inre.bulk[k]);
    }
  }
  if (pllo.mapout) {
    setmap("G_system", plre.totwt);
    dsdv10();
  }
  if (plre.TEST < 0.0) {
    for (int is = 1; is <= plin.nsol && is <= SOMAX; ++is)
      for (int e = 1; e <= plin.nend[is]; ++e)
        if (toin.zend[is][e] > 0)
          pust2(RESULTS, " " + std::string(plch.solnam[is].view()) + std::string(plch.name[plin.em[is][e]].view()) +
                             " is 0: " + fw::i(toin.zend[is][e], 10));
  }
}

void prtrep() {
  // prtres alone prints nothing: at least one of the three section switches must be on too. The
  // header then appears even when there is no stable phase.
  const bool printing = pllo.prtres && (pllo.prtvol || pllo.prtcomp || pllo.prtact);
  const bool entries = pllo.tabout || pllo.tabout2 || pllo.mapout;
  if (printing) header();
  if (printing && plin.nstable > 0) notices();
  if (plin.nstable > 0) {
    const bool vol = printing && pllo.prtvol;
    // Without the volume section these only make table and map entries.
    if (vol || entries) {
      stable_table(vol);
      if (plin.nexsol > 0 || plin.nexpha > 0) excluded(vol);
      volumes(vol);
      water(vol);
    }
    if (printing && pllo.prtcomp) compositions();
    if (printing && pllo.prtact) activities();
  }
  // The solution files depend on their own switch alone, neither on prtres nor on the table and
  // map switches.
  if (pllo.solfiles) solution_files();
}
