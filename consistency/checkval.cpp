#include "consistency/checkval.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "consistency/checktable.h"
#include "consistency/fluidpoint.h"
#include "consistency/valpt.h"
#include "database/dbread.h"
#include "database/records.h"
#include "env/fw.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/gcalc.h"
#include "thermo/nurvonpt.h"

namespace {

constexpr int LINELEN = 250;
/// Column after which the phase and its values start.
constexpr int NAMECOL = 33;
/// Last column of the "+" fill and the column of the verdict words.
constexpr int FILLEND = 108, VERDCOL = 110;

std::string packed(double v) { return fw::fl(v, 8, 4); }

/// The start of the line of phase i: the point, the phase and its label.
std::string head(double tc, double p, std::string_view phase, std::string_view label) {
  std::string s = fw::x(5) + "TC =" + fw::f(tc, 8, 2) + "  P =" + fw::f(p, 9, 2);
  s.resize(NAMECOL - 1, ' ');
  return s + fw::x(5) + std::string(phase) + "  " + std::string(label) + ":  ";
}

/// The property of the phase whose record was last evaluated.
double property(std::string_view var) {
  if (var == "S") return liare.lia[W_S];
  if (var == "V") return gcre.vres;
  if (var == "CP") return liare.lia[W_CP];
  return 0.0;
}


}  // namespace

std::string valline(double tc, double p, std::string_view phase, std::string_view label, double vmin, double v,
                    double vmax) {
  std::string s = head(tc, p, phase, label) + packed(vmin) + " < " + packed(v) + " < " + packed(vmax);
  s = s.substr(0, static_cast<size_t>(labla(s))) + " " + devtext(v, (vmin + vmax) / 2.0);
  if (vmin <= v && v <= vmax) return misline(s, ' ', 0, "", 1, LINELEN);
  const double above = v - vmax, below = v - vmin;
  const double nearer = std::fabs(above) < std::fabs(below) ? above : below;
  return misline(s, '+', FILLEND, nearer > 0.0 ? "(VAL)value too large" : "(VAL)value too small", VERDCOL, LINELEN);
}

void checkval() {
  if (conlo.trace) pust(SCREEN, " check value (CHECKVAL)");
  if (!conlo.dbfull) {
    wholeread();
    conlo.dbfull = true;
    prtfirst();
  }
  if (conlo.trace) pust(SCREEN, tocheck());
  const std::string phase(conch.chkph.trim()), label(conch.chkelch.trim());
  bool any = false;
  for (int i = 1; i <= plin.npha; ++i) {
    if (!vergl(plch.name[i], conch.chkph)) continue;
    any = true;
    // Every phase is evaluated at the point: a fluid without a volume there
    // leaves the check without its point.
    Novolume why;
    if (!fluidpt(
            [] {
              sure.TC = conre.texp;
              sure.P = conre.pexp;
              nurvonpt();
            },
            why)) {
      notcomputed(why, conre.texp, conre.pexp);
      return;
    }
    darest(i);
    // The G of a special, combined or fixed phase is not its own record's.
    if (gclo.spcflag || gclo.comflag || gclo.fixflag) {
      pust2(UNIT_CHECK, head(sure.TC, sure.P, phase, label) + "not evaluated: special, combined or fixed phase");
      continue;
    }
    gcalc(i);
    const double v = property(conch.chkel.trim()) / conre.divis;
    pust2(UNIT_CHECK, valline(sure.TC, sure.P, phase, label, conre.vmin, v, conre.vmax));
  }
  if (!any) pust2(UNIT_CHECK, dotted(fw::x(5) + phase + " .", "phase not in database"));
}
