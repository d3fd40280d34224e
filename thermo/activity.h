// Activities, Gibbs energy and chemical potentials of one solution phase at one
// composition, at the pressure and temperature of the last evaluation of all
// phases (`nurvonpt`).
//
// Conventions shared by every routine here:
// - is: solution number, 1..SOMAX+1.
// - x, a, mue: arrays of at least EMAX+1 doubles, indexed 1..nend(is) in the
//   solution's own (database) endmember order; slot 0 is neither read nor
//   written. Fractions are meant to sum to 1 (not tested); endmembers listed in
//   `negem` may have negative fractions.
// - Energies in J/mol.
//
// Nothing here but `laarcheck` prints, allocates or reports an error:
// logarithms and divisions are protected by fixed floors (see each routine).
// These are the minimizer's inner loop.
//
// Reads: sure (P, T, RT); plch (modell, solnam); plin (nend, em, nembas, embcod,
// nsite, sitmul, nelps, nsiel, elsi, emxx, nemqq, emqq, nmarg, poly, indx,
// range, sjind, qq, nsmarg, smpoly, sindx); pllo (laar); plre (alpha, gg, vv,
// wg, wk, dsjdx, swg, vlaa0).
// Writes: plre xelsi (site fractions of the last composition), plre vlaa (the
// endmember volume where vlaa0 is negative, van Laar solutions), plin ncount
// (one more per call of gnonid).
#pragma once

/// Site fractions y(1..nsiel) of solution is at endmember fractions x:
/// y(j) = sum over the endmembers carrying species j of emxx(j,e) x(e).
void sitefractions(int is, const double* x, double* y);

/// Endmember activities a(1..nend) of a solution of model letter 'S' (site
/// mixing) or 'F' (built-in model). Callers handle letter 'I' (a = x) themselves.
void activi(int is, const double* x, double* a);

/// Molar Gibbs energy G of the solution at x: sum x*gg, the ideal part
/// alpha*RT*x*ln(a), and the Margules, site-Margules or van Laar excess terms.
void gnonid(int is, const double* x, double& G);

/// Chemical potentials mue(1..nend) at x, the partial molar Gibbs energies that
/// belong to `gnonid`; van Laar solutions are handed to `muelaar`.
void muecal(int is, const double* x, double* mue);

/// Chemical potentials of a van Laar solution (called by `muecal`).
void muelaar(int is, const double* x, double* mue);

/// Chemical potentials by central differences of `gnonid` (offered for checks;
/// no path of the program calls it).
void mueofg(int is, const double* x, double* mue);

/// For a van Laar solution, after the evaluation of all phases: stops the
/// program (FATAL ERROR, naming the solution, the endmember or term, P and T)
/// when a size (vlaa, or the endmember volume where vlaa0 is negative) or a
/// factor the excess terms divide by (W Sv/Pv, Pv/Sv, 1/Sv) is not finite,
/// since G and the chemical potentials are then not numbers. The only routine
/// here that reports an error; it is not on the minimizer's path.
void laarcheck(int is);
