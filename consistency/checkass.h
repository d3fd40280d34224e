// Assemblage check: whether the phases an experiment names as stable are
// stable, and those it names as not stable are absent, at its pressure and
// temperature, for its bulk, with its fixed activities. A first pass on the
// database as the experiment's selection code admits it, a second on the
// database restricted to the chosen phases; a failed second pass hands over to
// the bracket searches. The shared pieces (activity terms, the evaluation at
// a point, the assemblage text, the failure count) serve the searches too.
#pragma once

#include <string>
#include <string_view>

#include "state/experiment.h"
#include "state/fstr.h"

/// The lowest pressure (bar) at which the searches and the value, table,
/// reaction and exchange checks evaluate a point: one below it is evaluated
/// at it.
inline constexpr double PCHECKMIN = 1.0;

/// Warnings of excluded chosen phases kept for one first-pass report.
inline constexpr int CHTAGMAX = 10;

/// Adds R T ln a (gas constant 8.3143 J/(mol K), T = TC + 273.15) of every
/// fixed activity to ggk of the last phase whose name equals actnam exactly
/// (letter case and blanks count). Must run after `nurvonpt`, before `calstr`.
/// Reads conin nact; conch actnam; conre aloga; sure TC; plch name; plin npha.
/// Writes inre ggk.
void machact();

/// The last phase whose name equals actnam(k) exactly, 0 when none. Reads
/// conch actnam; plch name; plin npha.
int actphase(int k);

/// The whole database: one mole of every database component, every phase
/// allowed, no pick list. Writes the reader's chem, use, luse, npick.
void wholeread();

/// The evaluation at a point: TC and P of the run state, all phases, the
/// activity terms and the equilibrium (`nurvonpt`, `machact`, `calstr`,
/// `pelori`). Leaves the stable-phase list of that point.
void evalpt(double tc, double p);

/// The same evaluation without the activity terms, the one of the searches
/// and of the value, table and stability checks.
void eqpt(double tc, double p);

/// Reads the database of the experiment's chosen phases as the assemblage
/// check's second pass does: the bulk formula buformul (parsed by `chemie`),
/// the selection expuse, the pick list choose(1..nchoose). dbfull := false.
/// Writes the reader's formul, use, luse, chem, pick, npick; conlo dbfull.
void chosenread();

/// The " Bulk missing <" line of a check whose experiment has no bulk, to the
/// screen and the check report.
void bulkmissing();

/// `text`, dots from the column after it up to column 107, then `msg` from
/// column 109 (the verdict and missing-phase lines of the checks); whatever
/// the text held from column 109 on is dropped.
std::string dotted(std::string_view text, std::string_view msg);

/// The failure count of the last equilibrium against the expected phases:
/// one per flagged pass entry not stable, one per mass entry that is stable;
/// names compared ignoring case. Reads conch pass, mass; conin npass,
/// passfl, nmass; plin nstable; getname. Writes conin ipass.
int failcount();

/// The assemblage text of the last equilibrium: from column 2 "amount name",
/// each further phase as "+ amount name", amounts with 3 decimals; cut at 250.
void asstxt(Fstr<250>& asstext);

/// The assemblage check of the current experiment. On entry nfehl is the
/// caller's assemblage status (printed by the trace line); unchanged when the
/// check ends early (no bulk, a chosen phase missing from the database),
/// 1 when a fluid equation finds no volume at the experiment point (the
/// point is not computed: status 10 and a summary entry), otherwise the
/// failure count of the last evaluation (0 when a bracket search found the
/// assemblage).
/// Reads the experiment record (buformul, expuse, choose, choose0, pass,
/// mass, expec, activities, texp, pexp, dtexp, dpexp, xco2, ishow, trace).
/// Writes conch tunit0; conin ifail; conlo dbfull; conch phnot, conin nphnot; the reader's
/// formul, use, luse, chem, pick, npick; sure TC, P; the output switches
/// under the print option; and through the searches chkstat.
void checkass(int& nfehl);
