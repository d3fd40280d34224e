#include "consistency/checkval.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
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

/// A number with 4 decimals in 8 characters, every blank removed.
std::string packed(double v) {
  std::string s = fw::f(v, 8, 4);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

void place(std::string& s, int col, std::string_view t) {
  for (size_t i = 0; i < t.size() && col - 1 + static_cast<int>(i) < LINELEN; ++i)
    s[static_cast<size_t>(col - 1) + i] = t[i];
}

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

/// The whole database: one mole of every database component, every phase.
void wholeread() {
  for (int k = 1; k <= inin.ncdb && k <= COMAX; ++k) inre.chem[k] = 1.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
  conlo.dbfull = true;
}

}  // namespace

std::string valline(double tc, double p, std::string_view phase, std::string_view label, double vmin, double v,
                    double vmax) {
  std::string s = head(tc, p, phase, label) + packed(vmin) + " < " + packed(v) + " < " + packed(vmax);
  s.resize(LINELEN, ' ');
  const double m = (vmin + vmax) / 2.0;
  const std::string d = fw::f((v - m) / m * 100.0, 7, 2);
  place(s, labla(s) + 2, "( " + d.substr(static_cast<size_t>(std::max(fibla(d) - 1, 0))) + " % )");
  if (!(vmin <= v && v <= vmax)) {
    const int l = labla(s);
    for (int c = l + 2; c <= FILLEND; ++c) s[static_cast<size_t>(c - 1)] = '+';
    const double above = v - vmax, below = v - vmin;
    const double nearer = std::fabs(above) < std::fabs(below) ? above : below;
    place(s, VERDCOL, nearer > 0.0 ? "(VAL)value too large" : "(VAL)value too small");
  }
  s.resize(static_cast<size_t>(labla(s)));
  return s;
}

void checkval() {
  if (conlo.trace) pust(SCREEN, " check value (CHECKVAL)");
  if (!conlo.dbfull) {
    wholeread();
    prtfirst();
  }
  if (conlo.trace) pust(SCREEN, tocheck());
  const std::string phase(conch.chkph.trim()), label(conch.chkelch.trim());
  bool any = false;
  for (int i = 1; i <= plin.npha; ++i) {
    if (!vergl(plch.name[i], conch.chkph)) continue;
    any = true;
    sure.TC = conre.texp;
    sure.P = conre.pexp;
    nurvonpt();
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
