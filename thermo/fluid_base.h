// Pieces shared by the fluid equations of state and the special phases: the
// Gibbs energy at 1 bar from a heat-capacity function, the cubic solver, and
// the fatal stops of every fluid (a fluid pressure at or below 0, a failed
// root search, a result that is not finite).
//
// A root search that finds no volume is a condition of the point, not a
// fault of the database: the equation has no root there (conditions outside
// its range). While a check has armed a `Fluidguard`, `fluidfail` throws
// `Novolume` so that the check fails that one point; otherwise it stops.
#pragma once

#include <string>
#include <string_view>

/// Heat capacity Cp = k1 + k2 T + k3/T^2 + k4/sqrt(T) + k6/T + k8/T^3
/// (J/(mol K)), with the enthalpy H0 (J/mol) and entropy S0 (J/(mol K)) at
/// 298.15 K and 1 bar. The numbering follows the heat-capacity polynomial of
/// the phase records (k5, k7 and k9 are used by none of the special phases).
struct Cpfun {
  double H0 = 0.0, S0 = 0.0;
  double k1 = 0.0, k2 = 0.0, k3 = 0.0, k4 = 0.0, k6 = 0.0, k8 = 0.0;
};

/// Heat capacity (J/(mol K)) at T (K).
double cpval(const Cpfun& c, double T);
/// Gibbs energy (J/mol) at T (K) and 1 bar: H0 + integral of Cp dT - T (S0 +
/// integral of Cp/T dT), both integrals from 298.15 K (for a gas: the ideal
/// gas at 1 bar).
double gcp(const Cpfun& c, double T);

/// Ideal-gas H2O and CO2 of Holland and Powell 1998 (J. Metamorphic Geol. 16,
/// 309-343, Table of heat capacities: a, b, c, d in kJ, converted to J here):
/// Cp = a + b T + c/T^2 + d/sqrt(T) with d = -0.2512 kJ (H2O) and -0.9989 kJ
/// (CO2), which gives Cp(298.15 K) = 33.6 and 37.1 J/(mol K).
inline constexpr Cpfun HP_H2O{.H0 = -241810.0, .S0 = 188.8, .k1 = 40.1, .k2 = 8.656e-3,
                             .k3 = 487500.0, .k4 = -251.2};
inline constexpr Cpfun HP_CO2{.H0 = -393510.0, .S0 = 213.7, .k1 = 87.8, .k2 = -2.644e-3,
                             .k3 = 706400.0, .k4 = -998.9};

/// Ideal-gas H2O and CO2 of the Kerrick-Jacobs and Duan fluids, as this
/// program has always held them: Cp = a + b T + c/T^2 + (k/2)/sqrt(T) + e/T
/// (J/(mol K)), which gives Cp(298.15 K) = 33.7 and 37.1 J/(mol K).
inline constexpr Cpfun KD_H2O{.H0 = -241816.0, .S0 = 188.72, .k1 = 115.45, .k2 = -0.002062,
                             .k3 = -2871300.0, .k4 = -7599.8 / 2.0, .k6 = 51055.16};
inline constexpr Cpfun KD_CO2{.H0 = -393510.0, .S0 = 213.677, .k1 = 93.0, .k2 = -0.002876,
                             .k3 = 123800.0, .k4 = -2681.8 / 2.0, .k6 = 6336.2};

/// Real roots of x^3 + c2 x^2 + c1 x + c0 = 0 (trigonometric and hyperbolic
/// forms). one = 1 with a single real root in x1 (x2 = x3 = 0); one = 0 with
/// three roots x1, x2, x3 (in no particular order). When c1 = c0 = 0: x1 = -c2,
/// x2 = x3 = 0, one = 0.
void cubic(double c2, double c1, double c0, double& x1, double& x2, int& one, double& x3);

/// Stops the program when the fluid pressure P (bar) is at or below 0, naming
/// the fluid and T (K). Every fluid equation calls it first.
void pfluid(std::string_view fluid, double P, double T);

/// What `fluidfail` throws under an armed guard: the fluid whose equation
/// found no volume, at the fluid pressure P (bar) and T (K).
struct Novolume {
  std::string fluid;
  double P = 0.0, T = 0.0;
};

/// While one lives, `fluidfail` throws `Novolume` instead of stopping. Guards
/// nest; the state between them is one depth counter in fluid_base.cpp.
class Fluidguard {
 public:
  Fluidguard();
  ~Fluidguard();
  Fluidguard(const Fluidguard&) = delete;
  Fluidguard& operator=(const Fluidguard&) = delete;
};

/// After a root search that found no volume: throws `Novolume` under an armed
/// `Fluidguard`; otherwise stops the program naming the fluid, P (bar) and T
/// (K), and that the conditions lie outside the range of its equation.
[[noreturn]] void fluidfail(std::string_view fluid, double P, double T);

/// Stops the program when a result of a fluid equation is not finite, naming
/// the fluid, `what` (for example "the volume"), P (bar) and T (K).
[[noreturn]] void fluidnotfinite(std::string_view fluid, std::string_view what, double P, double T);
