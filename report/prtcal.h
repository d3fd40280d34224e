// Equilibrium results: the normalisation of the final tableau into the list of
// stable phases, and the trace listings of tableau columns.
//
// After `prtcal` tableau columns 1..nstable are the stable phases with their
// amounts nn, endmember fractions xem and identifiers sugg: solution entries
// first (by solution number, and within a solution by dominant endmember),
// then the pure phases by phase number. Each entry has a display name stphnam
// and a short name shortnam; totwt is the Gibbs energy of the system (J).
#pragma once

/// Normalises the assemblage of the last minimization into the stable-phase
/// list and computes the system Gibbs energy. Called by the equilibrium driver
/// after every minimization; reports no failure.
/// Reads the tableau, plin nc, emsol, fixsol, nend, em; plre gg, EQUALX;
/// tore totbulk; pllo mapout. Writes the tableau order, plin nstable, stphcod,
/// stsolcod; plch stphnam, shortnam; plre totwt; pllo prtres (off with mapout).
void prtcal();

/// Drops the entries of negligible amount (below 1e-10 of the bulk total) and
/// merges twin entries of one solution (fractions closer than EQUALX in sum
/// of absolute differences, or within 2e-4 in every fraction, which the
/// driver's activity test of 1e-4 cannot tell apart); sets nstable. Called
/// only by `prtcal`.
void mulchk();

/// Display names, short names, run lengths (stphcod) and dominant endmembers
/// (stsolcod) of the entries 1..nstable. Called only by `prtcal`.
void namestph();

/// Trace listing of columns i1..i2 (nothing when i2 < i1): identifier, name,
/// amount, G, activity exp(-g/RT) and, for solution columns, the endmember
/// fractions. Lines of 133 characters; while TEST <= 0 the last line of a
/// column also carries its label (154 characters). Screen, then results file.
void prtstr(int i1, int i2);

/// Like `prtstr`, with mue(e) - g of each endmember at the column's fractions
/// (`muecal`) in place of amount, G, activity and fractions.
void prtaaa(int i1, int i2);
