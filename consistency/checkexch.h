// Exchange check: the distribution of an exchange component between two
// phases. The observed compositions X1 and X2 (each the first variable of its
// phase over the sum of its two variables) give a range of
// KD = [X1/(1 - X1)] / [X2/(1 - X2)], which is compared with the KD
// calculated at the experiment point and its four uncertainty corners; the
// direction of approach decides whether a one-sided result is consistent.
#pragma once

/// KD of two compositions, each held inside [1e-6, 0.999999] so that
/// compositions at or beyond 0 and 1 give finite, positive values.
double kdof(double x1, double x2);

#include <string>

#include "state/fstr.h"

/// "first/(first+second) (phase)".
std::string ratiotitle(const Fstr<16>& a, const Fstr<16>& b, const Fstr<16>& ph);

/// The exchange check of the current experiment (EXCH line). Reads the ratio
/// definitions (xcph, ycph and their variables), the observed ranges and
/// initial compositions, the experiment point, ifail and the plot list.
/// Writes tunit0, kdmin, kdmax, kdini, kdcalc, appdir, xcini, ycini, xccalc,
/// yccalc, xvari, yvari, linsty1, linsty2 and chkstat (0, 1, 5 or 10); the
/// run state's TC and P stay at the experiment point. A corner at which a
/// fluid equation finds no volume is left out with its line; such an
/// experiment point ends the check with status 10 and a summary entry.
void checkexch();
