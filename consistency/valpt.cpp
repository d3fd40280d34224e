/*
 * Computes one value at the corners of the uncertainty box and then at the experiment point, and
 * judges it in the check table. `checkvalpt` drives the sequence: `evalvalue` runs an equilibrium
 * and picks the value, `valrange` reduces the points to a range, and `chktable` returns status and
 * verdict. The centre is evaluated last because the tests after it use the phase and variable
 * codes it leaves.
 */
#include "consistency/valpt.h"

#include <algorithm>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "consistency/checktable.h"
#include "consistency/fluidpoint.h"
#include "consistency/plotexp.h"
#include "consistency/searchass.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// Centre values strictly between these print in fixed-point form.
constexpr double FIXLOW = 0.01, FIXHIGH = 10000.0;
/// Length of the value check's missing-value lines.
constexpr int MISLEN = 150;

}  // namespace

// Takes t in the key's unit, converts it for the engine and converts the result back. The point
// stores the TC and P of the run state after the equilibrium, not the arguments, so a raised
// pressure shows up in the range.
Valpoint evalvalue(double t, double p, bool kelvin, int& iph, int& icode) {
  eqpt(kelvin ? t - KELVIN : t, std::max(p, PCHECKMIN));
  Valpoint pt;
  int isol = 0;
  getval(conch.chkph, conch.chkel, conre.divis, iph, isol, icode, pt.v);
  pt.t = kelvin ? sure.TC + KELVIN : sure.TC;
  pt.p = sure.P;
  pt.found = iph != 0;
  return pt;
}

// Corners 2.1, 2.4 and 2.2 with a fourth not found give 2.1 to 2.4 for a centre of 2.3; a centre
// of 2.6 collapses both ends to 2.6. On equal values the earlier corner keeps its conditions.
Valrange valrange(const Valpoint (&corners)[4], const Valpoint& centre) {
  Valrange r;
  for (const Valpoint& c : corners) {
    if (!c.found) continue;
    if (c.v < r.smallest) r.smallest = c.v, r.tsmall = c.t, r.psmall = c.p;
    if (c.v > r.largest) r.largest = c.v, r.tlarge = c.t, r.plarge = c.p;
  }
  // With no corner counted, smallest is still 1e20 and largest -1e20, so an ordinary centre value
  // triggers the reset.
  if (centre.v > r.largest || centre.v < r.smallest) {
    r.smallest = r.largest = centre.v;
    r.tsmall = r.tlarge = centre.t;
    r.psmall = r.plarge = centre.p;
  }
  return r;
}

std::string titlestart() {
  const std::string_view ex = conch.exper.view();
  const size_t at = ex.find("  ");
  // npos is tested first because npos + 1 would wrap to 0 and leave an empty text.
  return fw::x(5) + std::string(ex.substr(0, at == std::string_view::npos ? ex.size() : at + 1));
}

std::string tocheck() {
  return " to check: " + fw::x(2) + std::string(conch.chkph.trim()) + fw::x(2) + std::string(conch.chkel.trim()) +
         "/" + fw::f(conre.divis, 8, 4) + fw::x(2) + fw::f(conre.vmin, 8, 4) + fw::x(2) + fw::f(conre.vmax, 8, 4);
}

void checkvalpt() {
  if (conlo.trace) {
    pust(SCREEN, " check value (CHECKVALPT)");
    pust(SCREEN, tocheck());
  }
  // Any key other than "TK" is treated as Celsius.
  const bool kelvin = conch.key1.trim() == "TK";
  conch.tunit0 = kelvin ? "TK" : "TC";

  // A corner not computed (a fluid without a volume) counts as one at which
  // the phase was not found; a centre not computed ends the check.
  Valpoint corners[4];
  int iph = 0, icode = 0, n = 0;
  Novolume why;
  for (int s : {-1, 1})
    for (int q : {-1, 1}) {
      Valpoint& corner = corners[n++];
      const double t = conre.texp + s * conre.dtexp, p = conre.pexp + q * conre.dpexp;
      // `corner` is assigned only once `evalvalue` has returned, so a failed evaluation leaves its
      // default with found = false.
      if (!fluidpt([&] { corner = evalvalue(t, p, kelvin, iph, icode); }, why))
        outside(why, kelvin ? t - KELVIN : t, std::max(p, PCHECKMIN));
    }
  Valpoint centre;
  if (!fluidpt([&] { centre = evalvalue(conre.texp, conre.pexp, kelvin, iph, icode); }, why)) {
    const double tc = kelvin ? conre.texp - KELVIN : conre.texp, p = std::max(conre.pexp, PCHECKMIN);
    notcomputed(why, tc, p);
    return;
  }
  const double c = centre.v;

  const std::string base = fw::x(5) + std::string(conch.chkph.trim());
  if (iph == 0) {
    conin.chkstat = 10;
    pust2(UNIT_CHECK, misline(base, '+', 112, "phase not stable 3", 114, MISLEN));
    shortsum();
    return;
  }
  // A phase numbered beyond the stable ones gets a warning line only; its value is still judged.
  if (iph > plin.nstable)
    pust2(UNIT_CHECK, misline(base, '+', 81, "phase not stable, check value of unstable phase", 83, MISLEN));
  // The phase exists but the variable is not known: status 5, and the check ends without a table
  // or summary entry.
  if (icode == 0) {
    conin.chkstat = 5;
    pust2(UNIT_CHECK, misline(base + " : " + std::string(conch.chkel.trim()), '-', 113, "unknown variable 3", 115, MISLEN));
    return;
  }

  const Valrange r = valrange(corners, centre);
  Tabin in;
  in.vmin = conre.vmin;
  in.vmax = conre.vmax;
  in.c = c;
  in.smallest = r.smallest, in.tsmall = r.tsmall, in.psmall = r.psmall;
  in.largest = r.largest, in.tlarge = r.tlarge, in.plarge = r.plarge;
  in.texp = conre.texp;
  in.pexp = conre.pexp;
  in.appdir = conre.appdir;
  in.tlabel = kelvin ? "T[K]" : "T[C]";
  const Fstr<16>& label = conch.chkelch == "V/V0" ? conch.chkel : conch.chkelch;
  const std::string vlabel(label.sub(1, 8));
  in.vlabel = vlabel;
  // Written as a negation so that zero, negative values, the two limits and a NaN take the
  // exponent form: 0.5 prints fixed, 0.01 does not.
  in.expo = !(c > FIXLOW && c < FIXHIGH);
  in.kind = TAB_VALPT;
  const Tabres t = chktable(in);
  conin.chkstat = t.status;
  const std::string what = std::string(conch.chkph.trim()) + "  " + std::string(conch.chkelch.trim());
  prttable(t, titlestart() + "  check value:  " + what + "   " + std::string(kindword(conre.appdir)));

  if (conlo.tosum && conin.chkstat != 0) {
    sumblock();
    const std::string num = in.expo ? fw::e(c, 12, 4) : fw::f(c, 12, 5);
    pust(UNIT_SUMMARY, fw::x(5) + "T = " + fw::f(conre.texp, 8, 2) + "  P = " + fw::f(conre.pexp, 10, 1) + "  " +
                           what.substr(0, 80) + " : " + num + "  " + t.verdict);
  }

  for (int i = 1; i <= conin.nplot; ++i) {
    // `yccalc` is set before the drawing of a "VAL" plot; an "ISO" plot is drawn without setting
    // it.
    if (conch.autotyp[i] == "VAL") {
      conre.yccalc = c;
      plotdraw(i);
    } else if (conch.autotyp[i] == "ISO") {
      plotdraw(i);
    }
  }
}
