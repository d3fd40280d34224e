// Pure H2O and CO2 by the equations of state of Pitzer and Sterner 1994
// (special-phase codes "PS94H2O" and "PS94CO2"). G at the fluid pressure is the
// ideal-gas G at 1 bar plus the integral of V dP from 1 bar, formed as P V
// minus the integral of P dV along the isotherm; where the isotherm has a
// vapour-like and a liquid-like root, the one of lower G is taken.
#pragma once

#include <array>

/// Coefficients of the current fluid at the current T.
struct Pistre {
  std::array<double, 11> c{};  ///< c(1..10) of the equation at T (c(0) unused)
  double RT = 0.0;             ///< R T (J/mol) with R = 8.3143
};

/// The coefficients of the last `pisth2odef` or `pistco2def`.
extern Pistre pistre;

/// Sets `pistre` for H2O at T (K).
void pisth2odef(double T);
/// Sets `pistre` for CO2 at T (K).
void pistco2def(double T);

/// Gibbs energy (J/mol) and volume (J/bar) of pure H2O at the fluid pressure
/// P (bar) and T (K). Writes `pistre`. A pressure at or below 0, or no volume
/// found (`fluidfail`), stops the program with a message naming the fluid, P and T.
void ps94h2o(double P, double T, double& G, double& V);
/// The same for pure CO2.
void ps94co2(double P, double T, double& G, double& V);
