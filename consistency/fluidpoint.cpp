/*
 * Reports a point at which a fluid equation found no volume: one text builder serves the screen,
 * the check report and the summary, and the failed check's status is recorded beside it.
 */
#include "consistency/fluidpoint.h"

#include "consistency/searchass.h"
#include "env/fw.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/phase.h"

void forgetpoint() { plin.nstable = 0; }

std::string outsidetext(const Novolume& why, double tc, double p, std::string_view more) {
  return fw::x(5) + "TC =" + fw::f(tc, 8, 2) + "  P =" + fw::f(p, 9, 2) + std::string(more) +
         "  not computed: fluid " + why.fluid + " has no volume at" + fw::f(why.T, 8, 2) + " K," + fw::f(why.P, 9, 2) +
         " bar, outside the range of its equation";
}

void outside(const Novolume& why, double tc, double p, std::string_view more) {
  pust2(UNIT_CHECK, outsidetext(why, tc, p, more));
}

void notcomputed(const Novolume& why, double tc, double p) {
  outside(why, tc, p);
  // Status and failure flag are set before the tosum test, so they hold even when no summary is
  // written.
  conin.chkstat = 10;
  conin.ifail = 1;
  if (!conlo.tosum) return;
  sumblock();
  pust(UNIT_SUMMARY, outsidetext(why, tc, p));
}
