// Gases of the phase record: the pressure part of G at the fluid pressure
// `pgas` for records whose heat-capacity part gives G at 1 bar.
//
// - `gas`: Redlich-Kwong (R-K line) or van der Waals (VDW line) gas, constants
//   a = gasa0 + gasa1 T and b = gasb0 + gasb1 T (volumes in cm3, pressures in
//   bar), volume from the cubic with a choice of the liquid-like root.
// - `cork`: compensated Redlich-Kwong equation of Holland and Powell 1991 in
//   corresponding-states form (gasa0 = Pc in kbar, gasb0 = Tc in K), volume by
//   the cubic plus a virial correction.
// - `csgas`: the closed-form corresponding-states fugacity of the same equation.
//
// Each adds its pressure term (J) to gres and word 14 of the last evaluation,
// replaces vres by the volume at pgas (J/bar) and puts V - V0R into word 18.
// Reads: sure (pgas, P0, T, R, RT), gcre (gasa0, gasa1, gasb0, gasb1, sqt,
// V0R), gclo (vdwflag). Writes: gcre (gres, vres), gclo (rootflag), liare,
// gore. A fluid pressure at or below 0 stops the program.
#pragma once

/// Private state of the record gases: a and b of the current gas and the last
/// integral of V dP (J).
struct Gore {
  double a = 0.0;
  double b = 0.0;
  double dg = 0.0;  ///< last integral of V dP (J), left by `delgas`
};
extern Gore gore;

/// Redlich-Kwong or van der Waals gas of the current record.
void gas();
/// Compensated Redlich-Kwong gas (code 7, CS2 line).
void cork();
/// Corresponding-states fugacity of the compensated Redlich-Kwong gas (code 6,
/// CS1 line).
void csgas();

/// Real roots of x^3 + c2 x^2 + c1 x + c0 = 0. one = 1 with one real root (in
/// x1; x2 and x3 are left as they were), one = 0 with three (x1, x2, x3; a
/// triple root is returned three times). When c1 = c0 = 0: x1 = -c2, x2 = x3 =
/// 0, one = 0.
void kubik(double c2, double c1, double c0, double& x1, double& x2, int& one, double& x3);

/// Integral of V dP (J) from (P1, V1) to (P2, V2) along the current `gas`
/// equation (gore a, b; volumes in cm3, pressures in bar), left in gore.dg.
void delgas(double V1, double V2, double P1, double P2);
