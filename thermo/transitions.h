// Order-disorder and transition terms of a pure phase: lambda transitions with
// a pressure-dependent lambda temperature, the Landau terms of the Holland and
// Powell 1998 and 2011 data sets, the Bragg-Williams term of the 2011 data
// set, and a series of first-order transitions with piecewise heat capacities
// (with the correction for quartz and coesite).
//
// Units: P in bar, T in K, G and H in J/mol, S and Cp in J/(mol K), V in
// J/bar. All routines read the current phase record (gcre, gcin) and the run
// state (T, T0, P0, R); they allocate nothing and print only when a record
// parameter used as a divisor is zero (`phasefail`).
#pragma once

#include <string_view>

/// Lambda term k (1..ntrans) at pressure P: increments of G, H, S, Cp and V.
/// Reads tq1b, aspk, trp2, trp4, trp5, teq of transition k.
void landa(int k, double P, double& dG, double& dH, double& dS, double& dCp, double& dV);

/// Landau term of the 1998 data set at P (Tc0 = vpar(12), Smax = vpar(13),
/// Vmax = vpar(3), a0 = vpar(1), K = vpar(2)). Returns dG; dH, dS, dCp and dV
/// are set to 0 (the caller takes the volume from a difference quotient).
void landhp98(double P, double& dG, double& dH, double& dS, double& dCp, double& dV);

/// Landau term of the 2011 data set at P (a0 = vpar(5), K = xpar(1)); as
/// `landhp98` otherwise.
void landhp11(double P, double& dG, double& dH, double& dS, double& dCp, double& dV);

/// Bragg-Williams term of the 2011 data set at P (xpar(4..9)): the order
/// parameter by bisection on [0, 1], then dG; dH, dS, dCp and dV are set to 0.
void brawihp11(double P, double& dG, double& dH, double& dS, double& dCp, double& dV);

/// Transition series (CSK lines): replaces gres, vres and the words 5, 7, 8,
/// 10, 12, 16, 26, 27 and 28 of the last evaluation by those of the series.
/// For the phases named "QUARTZ" and "COESITE" (gcname) the quartz correction
/// is applied.
void suptran2();

/// Correction for the alpha-beta transition of quartz (and coesite): V is set,
/// S, H and G are increased. `name` is the phase name, Ttr the first
/// transition temperature of the series (K).
void quartz(std::string_view name, double P, double T, double Ttr, double& V, double& S, double& H,
            double& G);
