// Special phases: phases whose Gibbs energy and volume come from a built-in
// routine chosen by a 16-character code (the SPC or EXT line of the database
// record, field `fall` of the current phase record), not from the record's
// parameters: water and carbon dioxide by their equations of state, albite
// with Al-Si order, and one cordierite-related phase.
//
// Units: pressures in bar, T in K, G in J/mol, V in J/bar.
#pragma once

#include <string_view>

#include "state/fstr.h"

/// True when `code` (compared exactly over 16 characters, blank-padded,
/// letter case counting) is one of the special-phase codes `gspec` knows.
/// The database readers call it to leave a phase with an unknown code out.
bool spcknown(std::string_view code);

/// G and V of the special phase of `code`. name: the phase name (16
/// characters; the water routine sets it to "STEAM"); P the total pressure,
/// pgas the fluid pressure. The fluids are evaluated at pgas, albite and the
/// cordierite phase at P. An unknown code gives G = V = 0 (the readers keep
/// such phases out of the run, see `spcknown`). Reads and writes no state
/// block; the fluid routines stop the program on a fluid pressure at or
/// below 0.
void gspec(TextRef name, double P, double pgas, double T, std::string_view code, double& G, double& V);

/// Albite with Al-Si order (code "ABSAL"): the disordered albite's own
/// heat-capacity and volume polynomials plus the order terms of `albite`.
void albsal(double P, double T, double& G, double& V);

/// Landau model of Al-Si order in albite, with the order parameter Q and the
/// coupled displacive parameter Qd: G, H (J/mol), S (J/(mol K)), X (returned,
/// not used by `albsal`) and V (J/bar) of the order terms; all 0 from 1290 K.
void albite(double P, double T, double& G, double& H, double& S, double& X, double& V);

/// The cordierite-related phase of code "CORDI": fixed heat capacity and a
/// constant volume of 2.306 J/bar.
void cord(double P, double T, double& G, double& V);
