// Aqueous species (type code "AQU") by the HKF equations of state: the
// non-solvation heat-capacity and volume terms with Theta = 228 K and Psi =
// 2600 bar, and the solvation (Born) term from the effective electrostatic
// radius, the solvent function g of Shock et al. 1992 (`gshok2`) and the
// dielectric constant of water of Johnson and Norton 1991 (`jn91`), with the
// water density and its derivatives from the Haar-Gallagher-Kell equation
// (`rhoetc`).
#pragma once

/// G, V, H, S and Cp of the aqueous species in the current phase record at the
/// current P (total pressure) and T. The record holds calorie units: H0R
/// (cal/mol), S0R (cal/(mol K)), c1 = cpk(1), c2 = cpk(2), charge Z = cpk(8),
/// cpk(9) = omega (Z = 0) or the reference effective radius (Angstrom),
/// a1..a4 = xpar(1..4). Results: gres in J/mol (the calorie sum times 4.184),
/// vres = 41.8393 times the HKF volume sum (cm3/mol), and the words 2, 5, 8,
/// 11-13, 17, 21-28 of the last evaluation in calorie units.
/// Reads: sure (P, P0, T, T0), gcre. Writes: gcre (gres, vres), liare.
void aqua();

/// Solvent function g (Angstrom) of Shock et al. 1992 and its derivatives, at
/// T (K), P (bar) and the water density rho (g/cm3) with its compressibility
/// beta (1/bar), expansivity alpha (1/K) and dalpha/dT (1/K^2).
void gshok2(double T, double P, double rho, double beta, double alpha, double daldt, double& g,
            double& dgdp, double& dgdt, double& d2gdt2);

/// Dielectric constant of water eps of Johnson and Norton 1991 and its
/// derivatives, at T (K) and rho (g/cm3) with beta, alpha and dalpha/dT.
void jn91(double T, double rho, double beta, double alpha, double daldt, double& eps, double& dedp,
          double& dedt, double& d2edt2);
