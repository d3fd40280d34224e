// Value check at pressure and temperature: one variable of one stable phase,
// or of the whole system, at the experiment point and at the four corners of
// its uncertainty box, judged in the check table against the observed
// bracket or limit. CHECKCOM, SHOWCOM and every row of a table run it.
#pragma once

#include <string>


/// One evaluated point of the value check: the value, where it was found
/// (temperature in the key's unit, pressure), and whether the phase was found.
struct Valpoint {
  double v = 0.0, t = 0.0, p = 0.0;
  bool found = false;
};

/// The calculated range of the value check.
struct Valrange {
  double smallest = 1e20, tsmall = 0.0, psmall = 0.0;
  double largest = -1e20, tlarge = 0.0, plarge = 0.0;
};

/// Evaluates the value of the check at temperature t (the key's unit) and
/// pressure p (at least PCHECKMIN).
Valpoint evalvalue(double t, double p, bool kelvin, int& iph, int& icode);

/// The range over the corners at which the phase was found (a NaN value
/// widens nothing); reset to the centre alone when the centre lies above the
/// largest or below the smallest corner value, so also when no corner counts.
Valrange valrange(const Valpoint (&corners)[4], const Valpoint& centre);

/// The start of a check's title line: five blanks and the characters of
/// exper up to and including the first blank of its first double blank.
std::string titlestart();

/// The trace line " to check: " of the value, reaction and property checks:
/// phase, variable, "/" and the divisor, vmin and vmax. Reads conch chkph,
/// chkel; conre divis, vmin, vmax.
std::string tocheck();

/// The value check. Reads the experiment record (key1 "TC" or "TK", texp,
/// pexp, dtexp, dpexp, chkph, chkel, divis, chkelch, vmin, vmax, appdir,
/// exper, refer, nicreac, the plots, trace, tosum). Writes conch tunit0;
/// conin chkstat (0, 1, 5, 10); conre yccalc; sure TC, P (left at the
/// experiment point); the check report, the check summary for status 1 when
/// tosum is on; draws into the block's "VAL" and "ISO" plots. A corner at
/// which a fluid equation finds no volume is left out with its line; such a
/// centre ends the check with status 10 and a summary entry (`notcomputed`).
void checkvalpt();
