// Pure H2O and CO2, and their binary mixture, by the hard-sphere modified
// Redlich-Kwong equation of Kerrick and Jacobs 1981. The volume is the root of
// lowest G among all roots of the equation above its hard-core limit;
// fugacity coefficients by the published closed forms. Units inside: P in bar,
// V in cm3/mol, R = 83.14 cm3 bar/(mol K).
#pragma once

/// Species numbers of `kundj` and `wckj` (the mixture takes the CO2 fraction).
enum class Kjsp { H2O = 1, CO2 = 2 };

/// G (J/mol) and V (J/bar) of a pure fluid at the fluid pressure P (bar) and
/// T (K) (special-phase codes "WK&J" and "CK&J"). A pressure at or below 0,
/// or no volume found (`fluidfail`), stops the program with a message naming the fluid.
void kundj(Kjsp species, double P, double T, double& G, double& V);

/// Fugacity coefficient phi (at most e^50) and volume V (cm3/mol) of a pure
/// fluid at T (K) and P (bar).
void wckj(double T, double P, Kjsp species, double& phi, double& V);

/// Activities in a CO2-H2O fluid at T (K), P (bar) and CO2 fraction x: phi1
/// and phi2 the fugacity coefficients of pure CO2 and pure H2O, a1 and a2 the
/// activities of CO2 and H2O. The mixing terms apply for 325 <= T - 273.15 <=
/// 1050; outside, a1 = x and a2 = 1 - x (the pure coefficients are still
/// returned). A pressure at or below 0 stops the program.
void mixkj(double T, double P, double x, double& phi1, double& phi2, double& a1, double& a2);
