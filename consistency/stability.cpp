#include "consistency/stability.h"

#include "consistency/checkass.h"
#include "consistency/fluidpoint.h"
#include "env/fw.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"

// State kept between the removal and the restoration of one check: which
// phases and solutions were removed and the flags they had.
namespace {

constexpr int VERDICT_DOTS = 83;

struct Removed {
  bool phase[PHMAX + 2] = {};        ///< phase i was removed
  bool wasnull[PHMAX + 2] = {};      ///< its null flag before
  bool sol[SOLSLOT + 1] = {};        ///< solution s was removed
  bool wasexsol[SOLSLOT + 1] = {};   ///< its exsol flag before
  bool emnull[SOLSLOT + 1][EMAX + 1] = {};  ///< null flags of its end members before
  int nexpha = 0, nexsol = 0;        ///< the counters before
};
Removed removed;

/// Removes every phase and solution of exactly this name; false when none.
bool removeall(const Fstr<16>& name) {
  removed = Removed{};
  removed.nexpha = plin.nexpha;
  removed.nexsol = plin.nexsol;
  bool any = false;
  const Fstr<16> marked("$" + std::string(name.view().substr(0, 15)));
  for (int i = 1; i <= plin.npha; ++i) {
    if (!(plch.name[i] == name)) continue;
    removed.phase[i] = true;
    removed.wasnull[i] = inlo.null[i];
    ++plin.nexpha;
    inlo.null[i] = true;
    plch.name[i] = marked;
    any = true;
  }
  for (int s = 1; s <= plin.nsol; ++s) {
    if (!(plch.solnam[s] == name)) continue;
    removed.sol[s] = true;
    removed.wasexsol[s] = inlo.exsol[s];
    for (int e = 1; e <= plin.nend[s]; ++e) {
      removed.emnull[s][e] = inlo.null[plin.em[s][e]];
      inlo.null[plin.em[s][e]] = true;
    }
    ++plin.nexsol;
    inlo.exsol[s] = true;
    any = true;
  }
  return any;
}

/// Puts back what `removeall` took out; the end members' flags as they were.
void restore(const Fstr<16>& name) {
  for (int s = plin.nsol; s >= 1; --s) {
    if (!removed.sol[s]) continue;
    inlo.exsol[s] = removed.wasexsol[s];
    for (int e = 1; e <= plin.nend[s]; ++e) inlo.null[plin.em[s][e]] = removed.emnull[s][e];
  }
  for (int i = 1; i <= plin.npha; ++i) {
    if (!removed.phase[i]) continue;
    inlo.null[i] = removed.wasnull[i];
    plch.name[i] = name;
  }
  plin.nexpha = removed.nexpha;
  plin.nexsol = removed.nexsol;
}

}  // namespace

std::string stabline(double v, double factor) {
  const std::string start = fw::x(6) + "G = " + fw::f(v, 15, 4);
  if (factor * v >= 0.0) return start + "  (OK)";
  return start + " " + std::string(VERDICT_DOTS, '.') + " " + (factor < 0.0 ? "should be negative" : "should be positive");
}

void stability(std::string_view name16, char sign) {
  const Fstr<16> name(name16);
  if (conlo.trace) pust(SCREEN, "-> STABILITY " + std::string(name.view()) + " " + std::string(1, sign));
  const bool blank = conch.buformul.isblank();
  if (!blank) chosenread();
  pust2(UNIT_CHECK, fw::x(5) + std::string(26, '-'));
  if (blank) {
    bulkmissing();
    conin.ishow = 0;
    return;
  }
  const bool stable = sign == '+';
  const double factor = stable ? -1.0 : 1.0;
  pust(SCREEN, fw::x(6) + "check stability of: " + name.str() + " " +
                   (stable ? "(stable, G < 0)" : "(unstable, G > 0)"));
  if (!removeall(name)) {
    pust2(UNIT_CHECK, fw::x(6) + name.str() + " : no phase or solution of this exact name, nothing removed");
    conin.ishow = 0;
    return;
  }

  const bool show = conin.ishow == 1;
  if (show) pllo.prtpha = pllo.prtvol = pllo.prtact = pllo.prtres = true;
  Novolume why;
  const bool computed = fluidpt([] { eqpt(conre.texp, conre.pexp); }, why);
  pllo.prtpha = pllo.prtvol = pllo.prtact = pllo.prtres = false;
  conin.ishow = 0;
  if (!computed) {
    notcomputed(why, conre.texp, conre.pexp);
    restore(name);
    return;
  }

  Fstr<250> asstext;
  asstxt(asstext);
  pust(SCREEN, fw::x(6) + "assemblage with " + name.str() + " excluded: " + std::string(asstext.trim()));

  int judged = 0;
  if (plin.nexsol > 0)
    for (int j = 1; j <= plin.NMAX; ++j) {
      const int s = plin.emcode[j];
      if (plin.nummer[j] == 0 && s > 0 && inlo.exsol[s] && plin.sugg[j] == toin.minisug[s]) {
        pust(SCREEN, stabline(plre.g[j], factor));
        ++judged;
      }
    }
  if (plin.nexpha > 0)
    for (int j = 1; j <= plin.NMAX; ++j) {
      const int i = plin.nummer[j];
      if (i > 0 && plch.name[i].at(1) == '$') {
        pust(SCREEN, stabline(plre.g[j], factor));
        ++judged;
      }
    }
  // A removed solution can end the minimization without a column of its own,
  // for example when a fixed phase of it keeps its composition search off and
  // its seed is refused: say so rather than end without a verdict.
  if (judged == 0) pust(SCREEN, fw::x(6) + name.str() + " : no column of the removed phase to judge");
  restore(name);
}
