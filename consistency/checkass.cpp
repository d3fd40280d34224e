#include "consistency/checkass.h"

#include <cmath>
#include <string>

#include "consistency/checkreport.h"
#include "consistency/fluidpoint.h"
#include "consistency/searchass.h"
#include "database/dbread.h"
#include "database/selftest.h"
#include "env/chemie.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "report/eqreport.h"
#include "report/results.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "thermo/nurvonpt.h"


namespace {

/// The fixed-activity terms use this gas constant (J/(mol K)) whatever the
/// database header gives, and ln 10 to turn log10 a into ln a.
constexpr double RACT = 8.3143;
constexpr double LN10 = 2.302585093;

/// Layout columns of the report lines.
constexpr int BULKMISSING_END = 120;  // "-" of the " Bulk missing <" line
constexpr int DOTS_END = 107;         // dots of the verdict and missing-phase lines
constexpr int MSG_COL = 109;          // "assemblage not stable", "phase not in database"
constexpr int BULKLINE = 124;         // characters of one "bulk: " line
/// Energies of a candidate above this (J) also get their value per atom.
constexpr double GPRINT = 1e-5;

/// Places `word` one column after the last non-blank character of `text`
/// (at column 2 when the text is blank).
void append(Fstr<250>& text, std::string_view word) {
  const int at = labla(text) + 2;
  for (size_t i = 0; i < word.size() && at + static_cast<int>(i) <= 250; ++i)
    text.at(at + static_cast<int>(i)) = word[i];
}

/// Name of stable entry or column i, 32 characters.
Fstr<32> colname(int i) {
  Fstr<32> nam;
  int isol = 0;
  getname(i, isol, nam);
  return nam;
}

/// Some stable entry of the last equilibrium has this name (any letter case).
bool isstable(std::string_view name) {
  for (int i = 1; i <= plin.nstable; ++i)
    if (vergl(colname(i), name)) return true;
  return false;
}

/// The experiment's bulk and selection code into the reader.
void setbulk() {
  inch.formul = conch.buformul;
  inch.use = conch.expuse;
  Fstr<CHEMIE_FORMLEN> f(inch.formul);
  chemie(COMAX, inin.ncdb, inch.oxyde, inre.oxanz, f, inre.chem);
  inin.luse = labla(inch.use);
}

/// First-pass database: the experiment's bulk and selection code, no pick list.
void firstread() {
  setbulk();
  plin.npick = 0;
  conlo.dbfull = false;
  dbread();
}

/// The chosen phases as the reader's pick list.
void pickchosen() {
  plin.npick = conin.nchoose;
  for (int i = 1; i <= conin.nchoose; ++i) plch.pick[i] = conch.choose[i];
}

/// The line of a chosen phase that the database lacks; written to the
/// missing-phase report the first time the phase is missed in the run.
void missing(const Fstr<16>& name) {
  prtfirst();
  const std::string line = dotted("     " + name.str() + " .", "phase not in database");
  pust2(UNIT_CHECK, line);
  for (int i = 1; i <= conin.nphnot; ++i)
    if (vergl(conch.phnot[i], name)) return;
  if (conin.nphnot == PHNOTMAX)
    fatal(Banner::Fatal, {" More than 100 phases missing from the database in one run:",
                          " the list of missing phases holds at most PHNOTMAX = 100"});
  conch.phnot[++conin.nphnot] = name;
  pust(UNIT_MISSING, line);
}

/// The print option of the second pass: the considered phases, the volume and
/// activity sections and the report on; afterwards every output switch off.
void print_on() { pllo.prtpha = pllo.prtvol = pllo.prtact = pllo.prtres = true; }

/// The check's own point not computed: its line, the verdict line without
/// "(OK)", status 10, the summary entry and a failed assemblage.
void pointfailed(const Novolume& why, int& nfehl) {
  notcomputed(why, conre.texp, conre.pexp);
  pust2(UNIT_CHECK, dotted("     check: " + conch.expec.str() + " .", "point not computed"));
  nfehl = 1;
}

void print_off() {
  pllo.dbtrace = pllo.prtbulk = pllo.prtpha = pllo.prtsol = false;
  pllo.prtvol = pllo.prtcomp = pllo.prtact = false;
  pllo.tabout = pllo.mapout = pllo.tabout2 = false;
  pllo.prtres = false;
}

}  // namespace

std::string dotted(std::string_view text, std::string_view msg) {
  std::string s(text.substr(0, std::min<size_t>(text.size(), MSG_COL - 1)));
  if (static_cast<int>(s.size()) < DOTS_END) s.resize(DOTS_END, '.');
  s.resize(MSG_COL - 1, ' ');
  s += msg;
  return s;
}

void chosenread() {
  setbulk();
  pickchosen();
  conlo.dbfull = false;
  dbread();
}

void bulkmissing() {
  std::string l = "      Bulk missing <";
  l.resize(BULKMISSING_END, '-');
  pust2(UNIT_CHECK, l);
}

int actphase(int k) {
  int i = 0;
  for (int j = 1; j <= plin.npha; ++j)
    if (plch.name[j] == conch.actnam[k]) i = j;
  return i;
}

void machact() {
  for (int k = 1; k <= conin.nact; ++k)
    if (const int i = actphase(k); i > 0) inre.ggk[i] += (sure.TC + KELVIN) * (conre.aloga[k] * LN10 * RACT);
}

void wholeread() {
  for (int k = 1; k <= inin.ncdb && k <= COMAX; ++k) inre.chem[k] = 1.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
}

namespace {

/// The equilibrium at (tc, p), with the activity terms when `act` is set.
void atpoint(double tc, double p, bool act) {
  sure.TC = tc;
  sure.P = p;
  nurvonpt();
  if (act) machact();
  calstr();
  pelori();
}

}  // namespace

void evalpt(double tc, double p) { atpoint(tc, p, true); }

void eqpt(double tc, double p) { atpoint(tc, p, false); }

int failcount() {
  int n = 0;
  for (int p = 1; p <= conin.npass; ++p) {
    conin.ipass[p] = 0;
    for (int i = 1; i <= plin.nstable; ++i)
      if (vergl(colname(i), conch.pass[p])) conin.ipass[p] = i;
    if (conin.passfl[p] > 0 && conin.ipass[p] == 0) ++n;
  }
  for (int m = 1; m <= conin.nmass; ++m)
    if (isstable(conch.mass[m])) ++n;
  return n;
}

void asstxt(Fstr<250>& asstext) {
  asstext.blank();
  for (int i = 1; i <= plin.nstable; ++i) {
    const std::string a = fw::f(plre.nn[i], 10, 3);
    std::string item(a.substr(static_cast<size_t>(fibla(a) - 1)));
    item += ' ';
    item += colname(i).trim();
    append(asstext, i == 1 ? item : "+ " + item);
  }
}

void checkass(int& nfehl) {
  if (conlo.trace) pust(SCREEN, "-> CHECKASS nfehl =" + fw::i(nfehl, 4));
  conch.tunit0 = "TC";
  if (conch.buformul.isblank()) {
    prtfirst();
    bulkmissing();
    return;
  }
  firstread();

  Fstr<250> phastr0("     reduced database:  ");
  for (int i = 1; i <= conin.nchoose0; ++i) append(phastr0, conch.choose0[i].trim());

  Fstr<250> chtag[CHTAGMAX + 1];
  int ntag = 0;
  for (int i = 1; i <= conin.nchoose; ++i) {
    bool found = false, excluded = false;
    for (int j = 1; j <= plin.npha; ++j)
      if (vergl(plch.name[j], conch.choose[i])) found = true, excluded = inlo.null[j];
    if (!found)
      for (int s = 1; s <= plin.nsol; ++s)
        if (vergl(plch.solnam[s], conch.choose[i])) found = true, excluded = inlo.exsol[s];
    if (!found) {
      missing(conch.choose[i]);
      return;
    }
    if (excluded) {
      if (ntag == CHTAGMAX)
        fatal(Banner::Fatal, {" More than 10 chosen phases are excluded in the database:",
                              " the check keeps at most CHTAGMAX = 10 warnings"});
      chtag[++ntag] = "     Warning: phase " + conch.choose[i].str() + " is excluded in database ";
    }
  }

  // First pass: the database as the selection code admits it.
  Novolume why;
  if (!fluidpt([] { evalpt(conre.texp, conre.pexp); }, why)) {
    prtfirst();
    pointfailed(why, nfehl);
    return;
  }
  nfehl = failcount();
  Fstr<250> asstext, listcom, pluscom, minuscom;
  asstxt(asstext);
  for (int i = 1; i <= plin.nstable; ++i) {
    const Fstr<32> nam = colname(i);
    bool chosen = false;
    for (int j = 1; j <= conin.nchoose0; ++j) chosen = chosen || vergl(nam, conch.choose0[j]);
    if (!chosen) append(listcom, nam.trim());
  }
  for (int p = 1; p <= conin.npass; ++p)
    if (conin.passfl[p] > 0 && conin.ipass[p] == 0) append(pluscom, conch.pass[p].trim());
  for (int m = 1; m <= conin.nmass; ++m)
    if (isstable(conch.mass[m])) append(minuscom, conch.mass[m].trim());

  prtfirst();
  // A fixed activity whose name matches no phase exactly is applied nowhere.
  for (int k = 1; k <= conin.nact; ++k)
    if (actphase(k) == 0) pust2(UNIT_CHECK, " LOGA: no phase of this exact name: " + std::string(conch.actnam[k].trim()));
  for (int t = 1; t <= ntag; ++t) pust2(UNIT_CHECK, chtag[t].sub(fibla(chtag[t]), 250));
  {
    const Fstr<250> bulk("bulk: " + conch.buformul.str());
    const int l = labla(bulk);
    for (int from = 1; from <= l; from += BULKLINE)
      pust2(UNIT_CHECK, "     " + std::string(bulk.sub(from, std::min(from + BULKLINE - 1, l))));
  }
  pust2(UNIT_CHECK, "     TC =" + fw::f(sure.TC, 8, 2) + "  P =" + fw::f(sure.P, 9, 2) +
                        "     database  :  " + plch.dbname.str());
  pust2(UNIT_CHECK, "     +-  " + fw::f(conre.dtexp, 8, 2) + "     " + fw::f(conre.dpexp, 9, 2) +
                        "     assemblage: " + std::string(asstext.trim()));
  pust2(UNIT_CHECK, "     " + std::string(26, '-'));
  const std::string check = "     check: " + conch.expec.str() + " .";
  if (nfehl == 0) {
    pust2(UNIT_CHECK, check + "(OK)");
  } else {
    pust2(UNIT_CHECK, dotted(check, "assemblage not stable"));
    conin.ifail = 1;
  }
  if (!listcom.isblank()) pust2(UNIT_CHECK, Fstr<250>("     unexpected : " + listcom.str()).trim());
  if (!pluscom.isblank()) pust2(UNIT_CHECK, Fstr<250>("     should be stable : " + pluscom.str()).trim());
  if (!minuscom.isblank()) pust2(UNIT_CHECK, Fstr<250>("     should not be stable : " + minuscom.str()).trim());
  pust2(UNIT_CHECK, phastr0);
  const bool firststable = nfehl == 0 && listcom.isblank();
  if (firststable) pust2(UNIT_CHECK, "     assemblage is stable (OK)");

  if (conin.nchoose == 0) {
    // No chosen phases, no second pass and no search: a failure is final.
    if (nfehl > 0) conin.chkstat = 10;
    return;
  }

  // Second pass: the database restricted to the chosen phases.
  pickchosen();
  if (conin.ishow == 1) print_on();
  conlo.dbfull = false;
  dbread();
  const bool second = fluidpt(
      [] {
        sure.TC = conre.texp;
        sure.P = conre.pexp;
        nurvonpt();
        machact();
        calstr();
        prinin();
        if (!pllo.soltested) gibbstest(1, plin.nsol);
        pelori();
      },
      why);
  if (conin.ishow == 1) print_off();
  if (!second) {
    pointfailed(why, nfehl);
    return;
  }
  nfehl = failcount();
  asstxt(asstext);
  pust2(UNIT_CHECK, "     reduced asemblage: " + std::string(asstext.trim()));
  if (nfehl == 0) {
    if (!firststable) pust2(UNIT_CHECK, "     assemblage is metastable (OK)");
    return;
  }
  pust2(UNIT_CHECK, "");
  for (int j = plin.nstable + 1; j <= plin.NMAX; ++j) {
    const bool candidate = plin.emcode[j] == 0
                               ? plin.sugg[j] > 0 && plin.emsol[plin.nummer[j]] == 0
                               : plin.sugg[j] == toin.minisug[plin.emcode[j]];
    if (!candidate) continue;
    std::string l = "     " + std::string(colname(j).view()) + "G = " + fw::e(plre.g[j], 12, 5);
    if (std::fabs(plre.g[j]) > GPRINT) {
      double atoms = 0.0;
      for (int r = 1; r <= plin.nc; ++r) atoms += plre.x[r][j];
      // Parts that sum to no atoms give no value per atom: asterisks, as for a number too wide.
      l += "   " + std::string(" G/atom = ") + (atoms != 0.0 ? fw::e(plre.g[j] / atoms, 12, 5) : std::string(12, '*'));
    }
    pust2(UNIT_CHECK, l);
  }
  if (conre.xco2 == 0.0)
    searchass(nfehl);
  else
    searchptx(nfehl);
}
