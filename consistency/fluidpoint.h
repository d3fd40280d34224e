// Points of a check at which a fluid equation finds no volume. Such a point
// lies outside the range of the fluid's equation: the check fails that point
// and the run goes on with the next one. `fluidpt` runs one point with the
// fluid guard armed and catches the failure; `outside` writes the point's
// line; `notcomputed` marks a check whose own point failed.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "thermo/fluid_base.h"

/// Forgets the equilibrium of a point that was not computed: no phase
/// counts as stable (the tableau holds the half-done minimization). Writes
/// plin nstable.
void forgetpoint();

/// Runs `point` (one evaluation of a check) with a `Fluidguard` armed: true
/// when it was computed. When a fluid equation found no volume there, `why`
/// receives the fluid, P and T, `forgetpoint` runs and false is returned.
/// What the evaluation left half done is rebuilt by the next one (database
/// read, phase energies, tableau, minimizer scalars); what it sets for a
/// while and gives back is given back by its own guards.
template <class F>
bool fluidpt(F&& point, Novolume& why) {
  try {
    const Fluidguard armed;
    point();
    return true;
  } catch (Novolume& e) {
    why = std::move(e);
    forgetpoint();
    return false;
  }
}

/// The line of a point not computed: five blanks, the point (tc in degrees
/// Celsius, p in bar, then `more`, such as the fluid composition of the
/// point), the fluid with the T (K) and fluid pressure (bar) at which its
/// equation found no volume, and that this lies outside the range of its
/// equation.
std::string outsidetext(const Novolume& why, double tc, double p, std::string_view more = {});

/// `outsidetext` to the screen and the check report.
void outside(const Novolume& why, double tc, double p, std::string_view more = {});

/// A check whose own point (tc in degrees Celsius, p in bar) was not
/// computed: its line (`outside`), chkstat := 10, ifail := 1, and when tosum
/// is on the check-summary entry: the summary block and `outsidetext`. Writes
/// conin chkstat, ifail; the check summary.
void notcomputed(const Novolume& why, double tc, double p);
