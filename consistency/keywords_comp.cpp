#include "consistency/keywords_comp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "consistency/expinput.h"
#include "consistency/konsi.h"
#include "database/dbread.h"
#include "env/chemie.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "report/bubu.h"
#include "state/experiment.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

/// Default uncertainties of TP and PT (degrees, bar) for a missing or zero one.
constexpr double DTDEFAULT = 10.0;
constexpr double DPDEFAULT = 20.0;
/// Length of the "-" rule a BULK line writes.
constexpr int BULKRULE = 130;

/// The COMP0/COMPS mixture of the current block: the factor of every
/// formula and its amounts of the database components.
struct Mixture {
  double mode[NCOMPMAX + 1]{};
  double chem3[NCOMPMAX + 1][COMAX + 1]{};
};
Mixture mix;

/// The last RCOEFF line, for the stop of a reaction that does not balance.
Konloc rcoeffline;

/// Relative tolerance of the balance of a reaction: coefficients written
/// with 6 significant digits (0.333333 for 1/3) are off by up to 5e-7 of
/// their term each, and a few such terms add; one atom missing from a
/// formula of up to a hundred is 1e-2.
constexpr double BALTOL = 1e-5;

/// The normalisations of the stable phases and of the exchange step divide by
/// the sum of the bulk's component amounts: a bulk whose sum is zero or less
/// (or not finite) is refused, naming `formula`. Negative amounts with a
/// positive sum are a bulk like any other.
void positive_sum(const Konloc& k, const std::string& formula) {
  double sum = 0.0;
  for (int c = 1; c <= inin.ncdb; ++c) sum += inre.chem[c];
  if (sum > 0.0 && std::isfinite(sum)) return;
  drvrefuse(k, "bulk", "The component amounts of " + formula + " sum to " + numshown(sum) + "; a bulk needs a positive sum");
}

/// Parses inch formul into `amounts` (a copy: the parser consumes its text).
void parse(double amounts[]) {
  Fstr<CHEMIE_FORMLEN> f(inch.formul);
  chemie(COMAX, inin.ncdb, inch.oxyde, inre.oxanz, f, amounts);
}

/// The number of a word that may end in "%": that percentage of `base`.
double percent_or_value(TextRef line, double base) {
  Fstr<32> word;
  taxi(line, word);
  double v = 0.0;
  const int l = labla(word);
  if (l > 0 && word.at(l) == '%') {
    word.at(l) = ' ';
    geli(word, v);
    return v * base / 100.0;
  }
  geli(word, v);
  return v;
}

/// COMP0 (n = 1) and COMPS (n = ncomp + 1): one formula of the mixture.
Flow comp(Konloc& k, int n) {
  if (n > NCOMPMAX)
    fatal(Banner::Fatal, {" More than 3 formulas in one COMP0/COMPS mixture:",
                          " a mixture holds at most NCOMPMAX = 3"});
  conlo.dbfull = false;
  geli(k.ch001, mix.mode[n]);
  taxi(k.ch001, inch.formul);
  inch.use = "*";
  conch.expuse = "*";
  inin.luse = 1;
  parse(mix.chem3[n]);
  for (int c = 1; c <= COMAX; ++c)
    inre.chem[c] = (n == 1 ? 0.0 : inre.chem[c]) + mix.chem3[n][c] * mix.mode[n];
  positive_sum(k, n == 1 ? inch.formul.str() : "the mixture ending in " + inch.formul.str());
  k.ncomp = n;
  dbread();
  bubu(inch.formul);
  conch.buformul0 = inch.formul;
  pust(SCREEN, " new bulk: " + conch.buformul0.str());
  conre.xco2 = 0.0;
  conre.dxco2 = 0.0;
  conch.buformul = conch.buformul0;
  return Flow::Next;
}

}  // namespace

void mkfluid(double x, TextRef fluformul) {
  fluformul.set("H(" + fw::f(2000.0 * (1.0 - x), 8, 1) + ")O(" + fw::f(1000.0 * (1.0 - x), 8, 1) + ")C(" +
                fw::f(1000.0 * x, 8, 1) + ")O(" + fw::f(2000.0 * x, 8, 1) + ")");
  collaps(fluformul);
}

Flow kw_bulk(Konloc& k) {
  conlo.dbfull = false;
  taxi(k.ch001, inch.formul);
  Fstr<500> copy(inch.formul);
  int ierr = 0;
  eleindb(copy, ierr);
  k.ncomp = 0;
  if (ierr != 0) {
    k.skipfl = 1;
    return Flow::Next;
  }
  conch.buformul0 = inch.formul;
  taxi(k.ch001, inch.use);
  conch.expuse = inch.use;
  parse(inre.chem);
  positive_sum(k, conch.buformul0.str());
  inin.luse = labla(inch.use);
  dbread();
  pust2(UNIT_CHECK, "");
  pust2(UNIT_CHECK, std::string(BULKRULE, '-'));
  pust(SCREEN, " new bulk: " + conch.buformul0.str());
  conre.xco2 = 0.0;
  conre.dxco2 = 0.0;
  conch.buformul = conch.buformul0;
  return Flow::Next;
}

Flow kw_comp0(Konloc& k) { return comp(k, 1); }

Flow kw_comps(Konloc& k) {
  if (k.ncomp == 0) fatal(Banner::None, {" use COMP0 first"}, 0);
  return comp(k, k.ncomp + 1);
}

Flow kw_xco2(Konloc& k) {
  geli(k.ch001, conre.xco2);
  geli(k.ch001, conre.dxco2);
  // The fluid is 1000 (1 - x) H2O and 1000 x CO2: x is a mole fraction.
  if (!(conre.xco2 >= 0.0 && conre.xco2 <= 1.0))
    drvrefuse(k, "fluid", "XCO2 = " + numshown(conre.xco2) + " lies outside 0 to 1");
  mkfluid(conre.xco2, conch.fluformul);
  conch.buformul = std::string(conch.buformul0.trim()) + std::string(conch.fluformul.trim());
  return Flow::Next;
}

Flow kw_loga(Konloc& k) {
  Fstr<32> word;
  taxi(k.ch001, word);
  transl(word);
  double v = 0.0;
  geli(k.ch001, v);
  if (word.isblank() || v == 0.0) return Flow::Next;
  // The assemblage checks add RT ln a: the activity 10^v must be a number.
  if (const double a = std::pow(10.0, v); !(std::isfinite(a) && a > 0.0))
    drvrefuse(k, "fixed activity", "log10 a = " + numshown(v) + " gives an activity beyond the range of a real number");
  if (conin.nact == ACTMAX)
    fatal(Banner::Fatal, {" More than 10 LOGA lines in one experiment:",
                          " an experiment holds at most ACTMAX = 10 fixed activities"});
  ++conin.nact;
  conch.actnam[conin.nact] = word;
  conre.aloga[conin.nact] = v;
  return Flow::Next;
}

Flow kw_tp(Konloc& k) {
  getcond(k.ch001, conre.texp, conre.pexp, drvwhere(k), k.asread, UNIT_CHECK);
  conre.dtexp = percent_or_value(k.ch001, conre.texp);
  conre.dpexp = percent_or_value(k.ch001, conre.pexp);
  if (conre.dtexp == 0.0) conre.dtexp = DTDEFAULT;
  if (conre.dpexp == 0.0) conre.dpexp = DPDEFAULT;
  return Flow::Next;
}

Flow kw_rcoeff(Konloc& k) {
  rcoeffline = k;
  conin.nrea = 0;
  for (;;) {
    double c = 0.0;
    geli(k.ch001, c);
    if (c == 0.0) return Flow::Next;
    if (conin.nrea == REAMAX)
      fatal(Banner::Fatal, {" More than 10 phases on an RCOEFF line:",
                            " a reaction holds at most REAMAX = 10 phases"});
    ++conin.nrea;
    conre.coeff[conin.nrea] = c;
    taxi(k.ch001, conch.rpha[conin.nrea]);
    transl(conch.rpha[conin.nrea]);
  }
}

void rcoeffbalance() {
  if (conin.nrea == 0) return;
  int ph[REAMAX + 1] = {};
  for (int r = 1; r <= conin.nrea; ++r) {
    for (int i = 1; i <= plin.npha && ph[r] == 0; ++i)
      if (vergl(plch.name[i], conch.rpha[r])) ph[r] = i;
    if (ph[r] == 0) return;  // the reaction check reports the phase
  }
  for (int c = 1; c <= plin.nc; ++c) {
    double sum = 0.0, largest = 0.0;
    for (int r = 1; r <= conin.nrea; ++r) {
      const double term = conre.coeff[r] * plre.xx[ph[r]][c];
      sum += term;
      largest = std::max(largest, std::fabs(term));
    }
    const std::string head = "The reaction does not balance " + plch.chname[c].str() + ": ";
    if (!std::isfinite(sum) || !std::isfinite(largest))
      drvrefuse(rcoeffline, "reaction", head + "its coefficients times the phases' amounts of it sum beyond the range of a real number");
    if (std::fabs(sum) > BALTOL * largest)
      drvrefuse(rcoeffline, "reaction", head + "its coefficients times the phases' amounts of it sum to " + numshown(sum));
  }
}

Flow kw_show(Konloc&) {
  conin.ishow = 1;
  return Flow::Next;
}

Flow kw_showall(Konloc&) {
  conlo.showall = true;
  conin.ishow = 1;
  return Flow::Next;
}

Flow kw_bubu(Konloc&) {
  Fstr<500> scratch;
  bubu(scratch);
  return Flow::Next;
}
