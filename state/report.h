// Volume results of the last equilibrium: per stable phase its volume, weight,
// water content, Mg number and Si and Al per formula unit, whether it is a
// solid, the totals over the solid phases, and the site fractions of every
// stable solution at its stable composition.
//
// Written by `volcalc` after every equilibrium (the molar volume itself goes
// to plre volm); read by the stable-phase queries and the equilibrium report.
// Per-phase arrays are indexed by the stable entry i = 1..nstable (at most
// STABMAX; slot 0 unused), so they hold every entry the stable-phase list can
// have. The blocks start out as zeros and false.
#pragma once

#include "state/limits.h"
#include "state/phase.h"

struct Vclo {
  bool isasolid[STABMAX + 1] = {};  ///< (i): the phase is a solid (a "MIN" phase, or a solution of "MIN" endmembers only)
};

struct Vcre {
  // --- per stable phase (i = 1..nstable) ---
  double volph[STABMAX + 1] = {};  ///< volume of the phase's amount, volm * nn (cm3)
  double wtm[STABMAX + 1] = {};    ///< molar weight (g/mol)
  double wtph[STABMAX + 1] = {};   ///< weight of the phase's amount (g)
  double h2om[STABMAX + 1] = {};   ///< water per mole of phase, half its H (mol/mol); 0 without an H and an O component
  double h2oph[STABMAX + 1] = {};  ///< water in the phase's amount (mol)
  double wth2o[STABMAX + 1] = {};  ///< weight of that water (g)
  double mgfe[STABMAX + 1] = {};   ///< Mg/(Mg+Fe) of the phase's composition; 0 when both are 0
  double sipfu[STABMAX + 1] = {};  ///< Si per formula unit of a solution whose endmembers differ in Si; else 0
  double alpfu[STABMAX + 1] = {};  ///< Al per formula unit, likewise
  // --- totals over the solid stable phases ---
  double volsol = 0.0;    ///< volume (cm3)
  double wtsol = 0.0;     ///< weight (g)
  double h2osol = 0.0;    ///< water (mol)
  double wth2osol = 0.0;  ///< weight of that water (g)
  // --- per solution ---
  /// (is, j = 1..nsiel(is)): fraction of site species j on its site at the
  /// stable composition (the last stable entry of the solution wins). Kept
  /// apart from plre xelsi, which every activity evaluation overwrites.
  double xelsi[SOLSLOT + 1][SIELMAX + 1] = {};
};

extern Vclo vclo;
extern Vcre vcre;
