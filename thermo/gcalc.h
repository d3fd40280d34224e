// Pure-phase thermodynamic functions: Gibbs energy, volume, enthalpy, entropy
// and heat capacity of one pure phase at the current pressure and temperature
// from its parameter record.
//
// Units: P in bar, T in K, G and H in J/mol, S and Cp in J/(mol K), V in J/bar
// (1 J/bar = 10 cm3). Inside several equations of state the pressure is used
// in kbar (P' = P/1000), with bulk moduli in kbar.
#pragma once

#include <cmath>
#include <string_view>

/// Words of the result block `liare` (lia(1..36)) of the last evaluation.
/// H, S and Cp parts come from the heat-capacity road and the terms that report
/// them; the pressure terms of the volume forms contribute to G and V only.
inline constexpr int W_CP0 = 1;      ///< Cp at T0 from cpk
inline constexpr int W_DCP = 2;      ///< Cp(T) - Cp(T0) (aqueous: non-solvation Cp)
inline constexpr int W_CPDIS = 3;    ///< Cp of the disorder term at the clipped temperature
inline constexpr int W_CPTRANS = 4;  ///< Cp of the order-disorder and lambda terms
inline constexpr int W_HCP = 5;      ///< integral of Cp dT from T0 to T
inline constexpr int W_HDIS = 6;     ///< H of the disorder term
inline constexpr int W_HTRANS = 7;   ///< H of the order-disorder, lambda and transition terms
inline constexpr int W_SCP = 8;      ///< integral of Cp/T dT from T0 to T
inline constexpr int W_SDIS = 9;     ///< S of the disorder term
inline constexpr int W_STRANS = 10;  ///< S of the order-disorder, lambda and transition terms
inline constexpr int W_G0 = 11;      ///< H0R - T0 S0R (aqueous: H0R - T S0R)
inline constexpr int W_GCP = 12;     ///< G(T, P0) - word 11 (aqueous: non-solvation G)
inline constexpr int W_GEOS = 13;    ///< pressure term of G of the volume form
inline constexpr int W_GGAS = 14;    ///< pressure term of G of the gas equation
inline constexpr int W_GDIS = 15;    ///< G of the disorder term
inline constexpr int W_GTRANS = 16;  ///< G of the order-disorder, lambda, transition and Landau terms
inline constexpr int W_VEOS = 17;    ///< V - V0R of the volume form
inline constexpr int W_VGAS = 18;    ///< V - V0R of the gas equation
inline constexpr int W_VDIS = 19;    ///< V of the disorder term
inline constexpr int W_VTRANS = 20;  ///< V of the order-disorder and lambda terms
inline constexpr int W_AQCP = 21;    ///< aqueous: solvation Cp (cal)
inline constexpr int W_AQH = 22;     ///< aqueous: solvation H
inline constexpr int W_AQS = 23;     ///< aqueous: solvation S
inline constexpr int W_AQG = 24;     ///< aqueous: solvation G
inline constexpr int W_AQV = 25;     ///< aqueous: solvation V (cm3)
inline constexpr int W_H = 26;       ///< total H
inline constexpr int W_S = 27;       ///< total S
inline constexpr int W_CP = 28;      ///< total Cp
inline constexpr int W_PTH = 29;     ///< thermal-pressure Tait: thermal pressure (kbar)
inline constexpr int W_TA = 30;      ///< thermal-pressure Tait: a
inline constexpr int W_TB = 31;      ///< thermal-pressure Tait: b
inline constexpr int W_TC = 32;      ///< thermal-pressure Tait: c
inline constexpr int W_TBP = 33;     ///< thermal-pressure Tait: 1 + b (P' - Pth)

/// Evaluates pure phase i (1..PHMAX) from the current phase record at the
/// current P and T: G into gres, V into vres, and the words of `liare` (labels
/// in `liach`). The record must hold phase i (darest) and sqt, tsq must be set
/// for T. Phases of fixed solution composition take G from the solution model
/// (gnonid), aqueous species ("AQU") from `aqua`.
/// Reads: sure (P, pgas, T, P0, T0, R, RT); gcre, gcin, gclo; plch (name,
/// phasid), plin (isofix, nend), plre (xemfix), pllo (gcsw).
/// Writes: gcre (gres, vres), gcch (gcname := name(i), the name the messages
/// and the quartz test use), gclo (rootflag, by the gas equations), liare,
/// liach, plin (ncount := 0 for a fixed-composition phase).
/// Allocates nothing. A record parameter used as a divisor that is 0 (or P = 0
/// in a form that divides by P) stops the program, naming phase and value.
void gcalc(int i);

/// Stops the program: the fatal banner, then the phase being evaluated
/// (gcname), `what` and its value, which cannot be used.
[[noreturn]] void phasefail(std::string_view what, double value);

/// x^0.75 by square roots (the equations of state of the 1998 data set; a
/// pow call costs several times more on the path of every phase).
inline double pow34(double x) {
  const double r = std::sqrt(x);
  return r * std::sqrt(r);
}
