// Phase stability check: one phase or solution of an experiment is removed
// from the calculation, the stable assemblage of the chosen phases found
// without it, and the Gibbs energy the minimizer leaves for the removed phase
// judged against the expected sign: negative means it ought to be stable,
// positive that it ought not to be. The verdicts go to the screen only.
#pragma once

#include <string>
#include <string_view>

/// The verdict line of one judged column: G = v and "(OK)" when factor v is
/// at least 0, else dots and the words of the expected sign (a NaN never
/// passes). factor is -1 for a phase expected stable, +1 for one expected
/// unstable.
std::string stabline(double v, double factor);

/// The stability check of phase or solution `name` (16 characters, compared
/// exactly) with the expected sign ('+' stable, anything else unstable).
/// Reads the experiment record (buformul, expuse, choose, texp, pexp, ishow,
/// trace). Reads the database of the chosen phases (dbfull := false), runs
/// one equilibrium without the phase at texp, pexp and puts the phase back
/// afterwards (names, null and exsol flags, nexpha, nexsol); the equilibrium
/// stays. Writes sure TC, P; conin ishow := 0; the output switches under the
/// print option. A point at which a fluid equation finds no volume gives its
/// line, no verdict, status 10 and a summary entry (`notcomputed`).
void stability(std::string_view name, char sign);
