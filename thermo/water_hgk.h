// Pure water by the Helmholtz-energy equation of Haar, Gallagher and Kell
// (1984): base function, 36 residual terms, 4 additional terms and the
// ideal-gas function. Both public routines solve the equation for the density
// at given P and T by a damped Newton iteration started from a modified
// Redlich-Kwong volume and steered by the saturation curve `psat2`, with a
// bracketed bisection where the Newton passes do not converge.
//
// Units: P in bar, T in K, density in g/cm3. No state is kept between calls.
#pragma once

#include "state/fstr.h"

/// Gibbs energy and volume of water (special-phase code "HAAR").
/// `name` (16 characters) is set to "STEAM". P is the fluid pressure (bar),
/// T in K; G out in J/mol, V out in J/bar. When the Newton passes do not
/// converge (near the critical point) a bracketed bisection finds the density.
/// A pressure at or below 0, or a pressure that no density up to 1.9 g/cm3
/// reaches (beyond about 100 kbar, `fluidfail`), stops the program with a
/// message naming the fluid, P and T.
/// Reads and writes no state block.
void whaar2(TextRef name, double P, double T, double& G, double& V);

/// Density and its derivatives for the aqueous-species equations, at P (bar)
/// and T (K): rho (g/cm3), expansivity alpha = -(1/rho) drho/dT (1/K),
/// compressibility beta = (1/rho) drho/dP (1/bar), and by central differences
/// dalpha/dT (1/K^2), dbeta/dT (1/(bar K)) and dbeta/dP (1/bar^2). The
/// shifted points of the differences are solved from the density at (P, T),
/// so that they stay on its branch (liquid or vapour) next to saturation.
/// P must exceed 0.01 bar (the pressure step of the differences); a lower
/// pressure, or a density search that finds no density, stops the program
/// with a message. Reads and writes no state block.
void rhoetc(double P, double T, double& rho, double& alpha, double& beta, double& dalpdt,
            double& dbetdt, double& dbetdp);

/// The equation itself at a given density rho (g/cm3, held in [1e-08, 1.9])
/// and T (K): Helmholtz function A (bar cm3/g, ideal-gas part included),
/// pressure Pc = rho^2 dA/drho (bar) and dPc/drho (bar cm3/g).
void hgkfun(double rho, double T, double& A, double& Pc, double& dPc);

/// Saturation pressure of water Ps (bar) at T (K), the auxiliary curve that
/// steers the density search (meaningful up to 647.25 K).
void psat2(double T, double& Ps);
