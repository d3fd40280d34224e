#include "thermo/nurvonpt.h"

#include <cmath>
#include <string>

#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/activity.h"
#include "thermo/gcalc.h"
#include "thermo/gspec.h"

namespace {

// Temperature- and pressure-dependent interaction terms of solution is.
void solterms(int is) {
  const double T = sure.T, P = sure.P, T0 = sure.T0;
  if (pllo.laar[is]) {
    for (int j = 1; j <= plin.nend[is]; ++j) {
      plre.vlaa[is][j] = plre.vlaa0[is][j] + plre.vlaat[is][j] * T + plre.vlaap[is][j] * P;
    }
  }
  const int nm = plin.nmarg[is];
  if (nm > 0) {
    // Margules W (J): heat-capacity part integrated from T0, total pressure.
    const double lt = std::log(T / T0);
    for (int m = 1; m <= nm; ++m) {
      plre.wg[is][m] = plre.wh[is][m] + plre.wcp[is][m] * (T - T0) - T * (plre.ws[is][m] + plre.wcp[is][m] * lt) +
                       plre.wv[is][m] * P;
    }
  }
  for (int m = 1; m <= plin.nsmarg[is]; ++m) {
    plre.swg[is][m] = plre.swh[is][m] - T * plre.sws[is][m] + P * plre.swv[is][m];
  }
}

// Stops the program when a phase's G or V, or a van Laar solution's terms,
// came out not finite at this P and T: from such a value on every
// comparison of the minimization is void.
void finitecheck() {
  for (int i = plin.nc + 1; i <= plin.npha; ++i) {
    const bool g = std::isfinite(plre.gg[i]), v = std::isfinite(plre.vv[i]);
    if (g && v) continue;
    const std::string l1 = " Phase " + plch.name[i].str() + ": " + (g ? "V is" : v ? "G is" : "G and V are") +
                           " not finite";
    const std::string l2 = " at P =" + fw::e(sure.P, 13, 5) + " bar, T =" + fw::e(sure.T, 13, 5) + " K";
    fatal(Banner::Fatal, {"", "", l1, l2});
  }
  for (int is = 1; is <= plin.nsol; ++is)
    if (pllo.laar[is]) laarcheck(is);
}

}  // namespace

void nurvonpt() {
  sure.T = sure.TC + 273.15;
  if (sure.T <= 0.0) {
    const std::string l = " T =" + fw::f(sure.T, 8, 2) + "  The Temperature is less or equal 0 K";
    fatal(Banner::Fatal, {"", "", l}, 0);
  }
  if (sure.P < 0.0) {
    const std::string l = " P =" + fw::f(sure.P, 9, 2) + "  The Pressure is less than zero";
    fatal(Banner::Fatal, {"", "", l}, 0);
  }
  phasesatpt(true);
  finitecheck();
}

void phasesatpt(bool setgg) {
  sure.T = sure.TC + 273.15;
  sure.pgas = sure.P * sure.prat;
  gcre.gres = 0.0;
  gcre.vres = 0.0;
  sure.RT = sure.R * sure.T;
  gcre.tsq = sure.T * sure.T;
  gcre.sqt = std::sqrt(sure.T);

  for (int k = 1; k <= plin.nc; ++k) {
    if (setgg) plre.gg[k] = 0.0;
    inre.ggk[k] = 0.0;
  }
  for (int is = 1; is <= plin.nsol; ++is) solterms(is);

  for (int i = plin.nc + 1; i <= plin.npha; ++i) {
    darest(i);
    gcch.gcname = plch.name[i];
    if (gclo.spcflag) {
      gspec(gcch.gcname, sure.P, sure.pgas, sure.T, gcch.fall, gcre.gres, gcre.vres);
    } else {
      gclo.rootflag = false;
      gcalc(i);
      if (gclo.fixflag && !setgg) {
        // The model took its endmember energies from gg, which keeps the
        // values of the last full evaluation; those of this pass are in ggk
        // (the endmembers come before the fixed phases in the phase list).
        const int is = plin.isofix[i];
        for (int e = 1; e <= plin.nend[is]; ++e) {
          const int p = plin.em[is][e];
          gcre.gres += plre.xemfix[i][e] * (inre.ggk[p] - plre.gg[p]);
        }
      }
    }
    if (gclo.comflag) {
      for (int k = 1; k <= gcin.ncom; ++k) {
        const int j = gcin.icom[k];
        gcre.gres += gcre.ffcom[k] * inre.ggk[j];
        gcre.vres += gcre.ffcom[k] * plre.vv[j];
      }
    }
    inre.ggk[i] = gcre.gres;
    if (setgg) plre.gg[i] = gcre.gres;
    plre.vv[i] = gcre.vres;
  }
}
