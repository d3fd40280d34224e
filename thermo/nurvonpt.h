// Evaluation of all phases at the current pressure and temperature.
#pragma once

/// Brings the phase-model state to the current P and TC: T = TC + 273.15,
/// pgas = P prat, RT = R T; the van Laar sizes, Margules and site-Margules W of
/// every solution; and G (gg, ggk) and V (vv) of every phase: 0 for the
/// component pseudo-phases (their vv untouched), `gspec` for special phases,
/// `gcalc` for all others, plus the combination terms of combined phases (from
/// the values the parts hold at that moment).
/// A temperature at or below 0 K or a negative P stops the program; so does,
/// after the evaluation, a phase whose G or V is not finite (FATAL ERROR
/// naming the phase, P and T) and a van Laar solution whose sizes give
/// terms that are not finite (`laarcheck`).
/// Reads: sure (P, TC, prat, R, T0); plin (nc, npha, nsol, nend, nmarg,
/// nsmarg); pllo (laar); plre (vlaa0, vlaat, vlaap, wh, ws, wv, wcp, swh, sws,
/// swv); plch (name); the phase store.
/// Writes: sure (T, pgas, RT); gcre (sqt, tsq, gres, vres, and the record of
/// the last phase); plre (vlaa, wg, swg, gg, vv); inre (ggk).
/// Allocates nothing.
void nurvonpt();

/// The evaluation of all phases of `nurvonpt` without its tests of T and P:
/// with `setgg` false, into ggk and vv only (gg keeps the values of the last
/// full evaluation, and a phase of fixed solution composition takes the
/// endmember energies of this pass from ggk). Used by the finite differences
/// of the derived properties, which move P and T around an equilibrium.
void phasesatpt(bool setgg);
