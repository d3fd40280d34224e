// Pure H2O and CO2 by the compensated Redlich-Kwong (CORK) equation of Holland
// and Powell 1991 (special-phase codes "HHP98" and "CHP98"): the volume of a
// modified Redlich-Kwong (MRK) cubic plus a virial correction above a limiting
// pressure; G is the ideal-gas G at 1 bar plus the integral of V dP from 1 bar.
// No state is kept between calls.
#pragma once

/// Water: G (J/mol) and V (J/bar) at the fluid pressure P (bar) and T (K).
/// Below 695 K the MRK attraction and the root follow the liquid-vapour
/// switch at the equation's saturation pressure, and the integral is split
/// there on the liquid side. A pressure at or below 0 stops the program.
void hhp91(double P, double T, double& G, double& V);

/// Carbon dioxide: G (J/mol) and V (J/bar) at the fluid pressure P (bar) and
/// T (K); of three MRK roots the one of lowest G is taken. A pressure at or
/// below 0 stops the program.
void chp91(double P, double T, double& G, double& V);
