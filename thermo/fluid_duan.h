// Pure H2O and CO2, and their binary mixture, by the virial-type equation of
// state of Duan et al. 1992 and by the two parameter sets of Duan et al. 2006
// (a low-pressure set up to 2000 bar and a high-pressure set above).
//
// Units: T in K, P in bar; inside the equation V in dm3/mol and R =
// 0.08314467 dm3 bar/(mol K); G leaves in J/mol, V in J/bar unless stated.
// Components are numbered 1 = H2O, 2 = CO2; composition arrays x hold the mole
// fractions in x[1], x[2] (x[0] unused).
//
// Every routine stops the program with a message naming the fluid, P and T
// when the fluid pressure is at or below 0 or no volume root is found (the
// latter through `fluidfail`, which throws instead under a `Fluidguard`). More
// than two roots write a line to the screen; of all roots the one of lowest
// G is taken.
#pragma once

/// Pure fluids: G (J/mol), V (J/bar) and the fugacity coefficient phi at T and
/// P. Special-phase codes "DU92H2O", "DU92CO2", "DU06H2O", "DU06CO2".
void duan92h2o(double T, double P, double& G, double& V, double& phi);
void duan92co2(double T, double P, double& G, double& V, double& phi);
void duan06h2olo(double T, double P, double& G, double& V, double& phi);
void duan06co2lo(double T, double P, double& G, double& V, double& phi);
void duan06h2ohi(double T, double P, double& G, double& V, double& phi);
void duan06co2hi(double T, double P, double& G, double& V, double& phi);

/// Components of the Duan fluids, numbered as in the composition arrays.
enum class Dcomp { H2O = 1, CO2 = 2 };

/// The 2006 pure fluid over the whole pressure range, as the special phases
/// "DU06H2O" and "DU06CO2" use it: the low set up to 2000 bar; above, the high
/// set joined to the low set at 2000 bar (G = G_hi(P) - G_hi(2000) +
/// G_lo(2000)), so that G is continuous.
void duan06pure(Dcomp comp, double T, double P, double& G, double& V);

/// Mixture, 1992 set: V (dm3/mol), activities a1 (H2O) and a2 (CO2).
/// phipure1, phipure2 (in/out): fugacity coefficients of the pure fluids at T
/// and P, computed here when both are 0 on entry.
void duan92eq(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
              double& phipure2);

/// Mixture, 2006 low and high set: as `duan92eq`, with the fugacity
/// coefficients phimix1, phimix2 of H2O and CO2 in the mixture as well.
void duan06eqlo(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
                double& phipure2, double& phimix1, double& phimix2);
void duan06eqhi(double T, double P, const double* x, double& V, double& a1, double& a2, double& phipure1,
                double& phipure2, double& phimix1, double& phimix2);

/// The 2006 mixture over the whole pressure range: V (J/bar), a1 (H2O), a2
/// (CO2). w[1..8] (in/out) are cached pure-fluid fugacity coefficients in pairs
/// (H2O, CO2): w[1], w[2] low set at P; w[3], w[4] high set at P; w[5], w[6]
/// high set at 2000 bar; w[7], w[8] low set at 2000 bar; a pair is computed
/// when both its values are 0. Above 2000 bar the high-set activity
/// coefficients are scaled by low/high at 2000 bar, so the activities join.
void duan06hl(double T, double P, const double* x, double& V, double& a1, double& a2, double* w);
