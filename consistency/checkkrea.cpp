#include "consistency/checkkrea.h"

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
#include "minimizer/gmini.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/nurvonpt.h"

namespace {

/// ln K = -sum coeff G / (R T) on the start tableau at TC, P (Gibbs energies
/// of the reaction phases in J/mol).
double lnkat(double tc, double p) {
  sure.TC = tc;
  sure.P = std::max(p, PCHECKMIN);
  nurvonpt();
  calstr();
  // The columns of the start tableau: column i holds phase i.
  plin.NMAX = plin.npha;
  double sum = 0.0;
  for (int k = 1; k <= conin.nrea; ++k) {
    int iph = 0, isol = 0, icode = 0;
    double g = 0.0;
    getval(conch.rpha[k], "G", 1.0, iph, isol, icode, g);
    sum += conre.coeff[k] * g;
  }
  return -sum / (sure.R * sure.T);
}

/// Every reaction phase is in the phase list (any letter case, as `getval`
/// finds it); a missing one gets its line.
bool phasesknown() {
  bool all = true;
  for (int k = 1; k <= conin.nrea; ++k) {
    bool found = false;
    for (int i = 1; i <= plin.npha && !found; ++i) found = vergl(plch.name[i], conch.rpha[k]);
    if (found) continue;
    pust2(UNIT_CHECK, misline(fw::x(5) + std::string(conch.rpha[k].trim()), '+', 112, "reaction phase not found", 114));
    all = false;
  }
  return all;
}

}  // namespace

void checkkrea() {
  if (conlo.trace) {
    pust(SCREEN, " check reaction (CHECKKREA)");
    pust(SCREEN, tocheck());
  }
  if (conin.nrea == 0) {
    pust2(UNIT_CHECK, "");
    pust2(UNIT_CHECK, "");
    pust2(UNIT_CHECK, " reaction coefficients not defined");
    return;
  }
  conch.key1 = "TC";
  conch.tunit0 = "TC";
  conch.chkel = "G";
  conre.divis = 1.0;
  conch.chkelch = "LN(K)";
  conch.chkph = "reaction";
  conre.appdir = 0.0;
  if (!phasesknown()) {
    conin.chkstat = 10;
    return;
  }

  // A corner not computed (a fluid without a volume) gives no value; when
  // none gives one the range is the centre's. A centre not computed ends the
  // check.
  Tabin in;
  in.smallest = 1e20;
  in.largest = -1e20;
  Novolume why;
  bool anycorner = false;
  for (int i : {-1, 1})
    for (int j : {-1, 1}) {
      double v = 0.0;
      const double t = conre.texp + i * conre.dtexp, p = conre.pexp + j * conre.dpexp;
      if (!fluidpt([&] { v = lnkat(t, p); }, why)) {
        outside(why, t, std::max(p, PCHECKMIN));
        continue;
      }
      anycorner = true;
      if (v < in.smallest) in.smallest = v, in.tsmall = sure.TC, in.psmall = sure.P;
      if (v > in.largest) in.largest = v, in.tlarge = sure.TC, in.plarge = sure.P;
    }
  if (!fluidpt([&] { in.c = lnkat(conre.texp, conre.pexp); }, why)) {
    notcomputed(why, conre.texp, std::max(conre.pexp, PCHECKMIN));
    return;
  }
  if (!anycorner) {
    in.smallest = in.largest = in.c;
    in.tsmall = in.tlarge = sure.TC;
    in.psmall = in.plarge = sure.P;
  }
  in.vmin = conre.vmin;
  in.vmax = conre.vmax;
  in.texp = conre.texp;
  in.pexp = conre.pexp;
  in.appdir = 0.0;
  in.tlabel = "T[C]";
  in.vlabel = "LN(K)";
  in.expo = false;
  in.kind = TAB_REA;
  const Tabres t = chktable(in);
  conin.chkstat = t.status;

  std::string reaction = fw::x(5) + "reaction:";
  for (int k = 1; k <= conin.nrea; ++k)
    reaction += fw::x(2) + fw::fl(conre.coeff[k], 12, 2) + fw::x(2) + std::string(conch.rpha[k].trim());
  prttable(t, titlestart() + "  check value:  reaction  LN(K)   bracket", reaction);

  for (int i = 1; i <= conin.nplot; ++i)
    if (conch.autotyp[i] == "LKR") plotdraw(i);
}
