#include "consistency/checkexch.h"

#include <algorithm>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "consistency/checktable.h"
#include "consistency/fluidpoint.h"
#include "consistency/plotexp.h"
#include "consistency/valpt.h"
#include "env/fw.h"
#include "env/text.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// Stand-ins for compositions of 0 and 1.
constexpr double XLO = 1e-6, XHI = 0.999999;
/// Start of the extreme searches.
constexpr double BIG = 1e20;
/// Columns of the missing-value lines, and their length.
constexpr int MISLEN = 150;
/// Largest initial KD printed as a number.
constexpr double KDPRINT = 1000.0;

/// One phase's ratio: the phase, its two variables and divisors.
struct Ratio {
  const Fstr<16>& ph;
  const Fstr<16>& el1;
  double div1;
  const Fstr<16>& el2;
  double div2;
};

Ratio phase1() { return {conch.xcph, conch.xcel1, conre.xcdiv1, conch.xcel2, conre.xcdiv2}; }
Ratio phase2() { return {conch.ycph, conch.ycel1, conre.ycdiv1, conch.ycel2, conre.ycdiv2}; }

/// A query answered only for a stable phase.
struct Query {
  int iph = 0, icode = 0;
  double value = 0.0;
  bool found() const { return iph > 0 && iph <= plin.nstable; }
};

Query query(const Fstr<16>& ph, const Fstr<16>& el, double div) {
  Query q;
  int isol = 0;
  getval(ph, el, div, q.iph, isol, q.icode, q.value);
  return q;
}

/// X of a phase at a corner: false when the phase is not stable, a variable
/// unknown or the two values sum to 0.
bool cornerx(const Ratio& r, double& x) {
  const Query a = query(r.ph, r.el1, r.div1), b = query(r.ph, r.el2, r.div2);
  if (!a.found() || !b.found() || a.icode == 0 || b.icode == 0 || a.value + b.value == 0.0) return false;
  x = a.value / (a.value + b.value);
  return true;
}

/// Smallest and largest of a quantity, with the T and P of each.
struct Extremes {
  double lo = BIG, hi = -BIG;
  double tlo = 0.0, plo = 0.0, thi = 0.0, phi = 0.0;
  bool any = false;
  void take(double v, double t, double p) {
    any = true;
    if (v < lo) lo = v, tlo = t, plo = p;
    if (v > hi) hi = v, thi = t, phi = p;
  }
  /// No corner gave a value: the experiment point's.
  void orpoint(double v, double t, double p) {
    if (!any) lo = hi = v, tlo = thi = t, plo = phi = p;
  }
};

/// The missing-value report of a failing query at the experiment point:
/// true when the check has to end.
bool etwasfehlt(const Query& q, const Fstr<16>& ph, const Fstr<16>& el) {
  const std::string base = "     " + ph.str();
  if (!q.found()) {
    conin.chkstat = 10;
    pust2(UNIT_CHECK, misline(base, '+', 112, "phase not stable 1", 114, MISLEN));
    shortsum();
    return true;
  }
  if (q.icode == 0) {
    conin.chkstat = 5;
    pust2(UNIT_CHECK, misline(base + " : " + el.str(), '-', 113, "unknown variable 1", 115, MISLEN));
    return true;
  }
  return false;
}

/// X of a phase at the experiment point; false (the report made) when the
/// check ends. A phase whose two values sum to 0 has no ratio and is
/// reported as an unknown variable.
bool pointx(const Ratio& r, double& x) {
  const Query a = query(r.ph, r.el1, r.div1);
  if (etwasfehlt(a, r.ph, r.el1)) return false;
  const Query b = query(r.ph, r.el2, r.div2);
  if (etwasfehlt(b, r.ph, r.el2)) return false;
  if (a.value + b.value == 0.0) {
    Query none = a;
    none.icode = 0;
    etwasfehlt(none, r.ph, r.el1);
    return false;
  }
  x = a.value / (a.value + b.value);
  return true;
}

/// Verdict of a phase's calculated compositions against its observed range.
std::string compverdict(const Extremes& x, double xmin, double xmax, double xini, int& linsty) {
  if (x.lo > xmax) {
    if (x.hi > xini) return "value too large, but OK";
    linsty = 1;
    return std::string(55, '+') + " value too large";
  }
  if (x.hi < xmin) {
    if (xini > x.lo) return "value too small, but OK";
    linsty = 1;
    return std::string(55, '+') + " value too small";
  }
  return "OK";
}

void compblock(const std::string& head, double xmin, double xmax, const Extremes& x, const std::string& verdict) {
  pust2(UNIT_CHECK, fw::x(5) + std::string(55, '-'));
  pust2(UNIT_CHECK, fw::x(5) + head);
  pust2(UNIT_CHECK, fw::x(23) + "min" + fw::x(12) + "max");
  pust2(UNIT_CHECK, fw::x(5) + "observed:   " + fw::f(xmin, 12, 5) + "  " + fw::f(xmax, 12, 5));
  pust2(UNIT_CHECK, fw::x(5) + "calculated: " + fw::f(x.lo, 12, 5) + "  " + fw::f(x.hi, 12, 5) + fw::x(15) + verdict);
}

}  // namespace

std::string ratiotitle(const Fstr<16>& a, const Fstr<16>& b, const Fstr<16>& ph) {
  return a.str() + "/(" + a.str() + "+" + b.str() + ") (" + ph.str() + ")";
}

double kdof(double x1, double x2) {
  const double a = std::clamp(x1, XLO, XHI), b = std::clamp(x2, XLO, XHI);
  return (a / (1.0 - a)) / (b / (1.0 - b));
}

void checkexch() {
  Conre& r = conre;
  conch.tunit0 = "TC";
  if (conlo.trace) pust(SCREEN, " checking exchange reaction (CHECKEXCH)");
  r.kdmin = kdof(r.xcmin, r.ycmax);
  r.kdmax = kdof(r.xcmax, r.ycmin);
  const double kdmid = (r.kdmin + r.kdmax) / 2.0;
  if (r.xcini == 0.0 && r.ycini == 0.0) {
    r.kdini = kdmid;
    r.appdir = 0.0;
    r.xcini = (r.xcmin + r.xcmax) / 2.0;
    r.ycini = (r.ycmin + r.ycmax) / 2.0;
  } else {
    for (double* x : {&r.xcini, &r.ycini}) {
      if (*x == 0.0) *x = XLO;
      if (*x == 1.0) *x = XHI;
    }
    r.kdini = kdof(r.xcini, r.ycini);
    r.appdir = r.kdini > kdmid ? 1.0 : r.kdini < kdmid ? -1.0 : 0.0;
  }
  // After a property check's whole read the experiment's own database first.
  if (conlo.dbfull && !conch.buformul.isblank()) chosenread();

  // A corner not computed (a fluid without a volume) gives no values; a
  // centre not computed ends the check.
  Extremes x1, x2, kd;
  Novolume why;
  for (const double dt : {-r.dtexp, r.dtexp})
    for (const double dp : {-r.dpexp, r.dpexp}) {
      const double t = r.texp + dt, p = std::max(r.pexp + dp, PCHECKMIN);
      if (!fluidpt([&] { eqpt(t, p); }, why)) {
        outside(why, t, p);
        continue;
      }
      double a = 0.0, b = 0.0;
      const bool has1 = cornerx(phase1(), a), has2 = cornerx(phase2(), b);
      if (has1) x1.take(a, t, p);
      if (has2) x2.take(b, t, p);
      if (has1 && has2) kd.take(kdof(a, b), t, p);
    }

  if (!fluidpt([&] { eqpt(r.texp, r.pexp); }, why)) {
    notcomputed(why, r.texp, r.pexp);
    return;
  }
  if (!pointx(phase1(), r.xccalc) || !pointx(phase2(), r.yccalc)) return;
  r.kdcalc = kdof(r.xccalc, r.yccalc);
  x1.orpoint(r.xccalc, r.texp, r.pexp);
  x2.orpoint(r.yccalc, r.texp, r.pexp);
  kd.orpoint(r.kdcalc, r.texp, r.pexp);

  Tabin in;
  in.vmin = r.kdmin;
  in.vmax = r.kdmax;
  in.c = r.kdcalc;
  in.smallest = kd.lo, in.tsmall = kd.tlo, in.psmall = kd.plo;
  in.largest = kd.hi, in.tlarge = kd.thi, in.plarge = kd.phi;
  in.texp = r.texp;
  in.pexp = r.pexp;
  in.appdir = r.appdir;
  in.tlabel = "T[C]";
  in.vlabel = "KD";
  in.kind = TAB_KD;
  const Tabres t = chktable(in);
  conin.chkstat = t.status;

  conch.xvari = ratiotitle(conch.xcel1ch, conch.xcel2ch, conch.xcph);
  conch.yvari = ratiotitle(conch.ycel1ch, conch.ycel2ch, conch.ycph);
  const std::string kdline = titlestart() + "  KD = " + conch.xvari.str() + " / " + conch.yvari.str() + "   " +
                             std::string(kindword(r.appdir));
  const std::string ini =
      fw::x(5) + "initial: KD =" + fw::x(3) + (r.kdini > KDPRINT ? std::string("   > 1000.00000") : fw::f(r.kdini, 15, 5));
  const std::string sep = fw::x(5) + std::string(55, '-');
  for (const std::string* l : {&sep, &kdline, &ini, &t.header, &t.observed, &t.calculated, &t.smallest, &t.largest}) {
    pust2(UNIT_CHECK, *l);
    if (conin.chkstat != 0) pust(UNIT_SUMMARY, *l);
  }

  conin.linsty1 = 0;
  conin.linsty2 = 0;
  const std::string v1 = compverdict(x1, r.xcmin, r.xcmax, r.xcini, conin.linsty1);
  const std::string v2 = compverdict(x2, r.ycmin, r.ycmax, r.ycini, conin.linsty2);
  compblock(conch.xvari.str(), r.xcmin, r.xcmax, x1, v1);
  compblock(conch.yvari.str(), r.ycmin, r.ycmax, x2, v2);
  pust2(UNIT_CHECK, sep);
  if (conin.ifail > 0) pust(SCREEN, "     experiment inconsistent, assemblage not stable");

  for (int i = 1; i <= conin.nplot; ++i) {
    const std::string_view typ = conch.autotyp[i].view();
    if (typ == "EXC" || typ == "EX2" || typ == "LKD" || typ == "PX " || typ == "TX ") plotdraw(i);
  }
}
