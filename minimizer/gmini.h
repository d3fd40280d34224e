// Gibbs free energy minimizer: the column tableau and the operations on it.
//
// The tableau (members in state/phase.h and state/results.h) holds one column
// per candidate phase of fixed composition: the component pseudo-phases, the
// phases of the phase list and trial compositions of the solution phases.
// Columns 1..nc are the current assemblage (the basis), column 0 is scratch.
// Notation: x(c, r) is plre.x[r][c], the amount of run component r in column c
// (unreduced) or the coefficient of basis column r (reduced).
//
// Every routine writes its trace lines only while TEST is negative, each line
// first to the screen and then to the results file.
#pragma once

#include <cstring>

#include "state/limits.h"

/// Dense matrix of the small solver: a[r][c], rows and columns 1..COMAX.
using Mat45 = double[COMAX + 1][COMAX + 1];

/// Copies a whole row over the endmembers (entries 0..EMAX) as one block of
/// fixed size, a few vector moves, where a copy of entries 1..n becomes a call
/// of the library copy. Only for scratch rows that are read at 1..n alone.
inline void copyrow(double* to, const double* from) { std::memcpy(to, from, (EMAX + 1) * sizeof(double)); }

/// What the cleaning may do with solution columns outside the basis.
enum class Clean {
  KeepAll = 0,    ///< the loop right after a restart of the driver: nothing is removed
  DropStale = 1,  ///< ordinary loops: stale trial compositions are removed
};

// --- tableau start and pivoting (tableau.cpp) ---

/// Start tableau of one equilibrium: column i = phase i (1..npha) with G from
/// ggk (also copied to gg), the component columns 1..nc holding the bulk.
/// Reads plin npha, nc; plch name; plre xx; inre ggk, bulk; inlo null.
/// Writes the column entries 1..npha, plre gg, plin nsugg, tore totbulk.
/// NMAX is left to the driver.
void calstr();

/// Exchanges columns i and j (0..CALMAX) with all their members (of x the
/// rows 1..nc), through
/// column 0, which afterwards holds a copy of the first of the two.
void colchg(int i, int j);

/// x(i, 1..nc) of solution column i from its endmember fractions:
/// x(i, r) = sum over e of xem(i, e) xx(em(is, e), r), is = emcode(i).
void xsol(int i);

/// Recomputes x and g of columns 1..NMAX from the phase data: solution columns
/// by `xsol` and `gnonid`, the others from xx and gg of their phase.
void fullres();

/// Gauss-Jordan pivot on x(k, k) over columns 1..NMAX; column k becomes the
/// unit vector k. An exactly zero pivot clears row k and column k instead and
/// sets x(k, k) = 1.
void reduce(int k);

/// Reduces the whole tableau on the basis columns 1..nc with scaled complete
/// pivoting (rows exchanged over all columns, basis columns by `colchg`).
/// Afterwards columns 1..nc are unit vectors.
void fullred();

/// Trace listing of the basis part of the tableau.
void mapri();

/// Solves a dx0 = b (order n, rows and columns 1..n) by Gauss-Jordan
/// elimination with scaled complete pivoting. Eliminated entries of magnitude
/// tol or less become exactly 0 when tol is not 0. ierr = 1 (dx0 untouched)
/// when the rank is below n, else 0.
void lincomp(int n, const Mat45& a, const double* b, double* dx0, double tol, int& ierr);

// --- exchange step (exchange.cpp) ---

/// Decides which basis position 1..nc the candidate column c replaces by the
/// amounts of the mass balance of the bulk for every replacement (read off
/// the reduced tableau where they are clear, else solved); leave = 0 when none
/// gives admissible amounts. newn(1..nc) gets the new basis amounts as the
/// dense solve of the chosen replacement gives them (position leave holding
/// the amount of c). Negates sugg(c) when c has no
/// reaction coefficient of at least 1e-10 on any basis column.
/// With Amounts::Provisional newn may instead hold the amounts as the reduced
/// tableau gives them (equal up to rounding); the caller then owes a call of
/// `basis_amounts` after the exchange, before the basis columns move or the
/// amounts are read elsewhere.
enum class Amounts { Exact, Provisional };
void machrea(int c, int& leave, double* newn, Amounts want = Amounts::Exact);

/// nn(1..nc) = the solution of the mass balance of the bulk on the basis
/// compositions (rebuilt from the phase data), as the exchange step solves it
/// for the replacement that made this basis; nn is kept when the basis is
/// singular.
void basis_amounts();

// --- column insertion (newph.cpp) ---

/// Appends the composition tore xxem(1..nend(is)) of solution is as column
/// NMAX+1 with label sugcod(0) and step colre0, after its sum, space and
/// chemical-potential tests. Gives no status: a caller that must know compares
/// NMAX before and after. A full tableau (CALMAX) stops the program.
void newph(int is);

/// Sets ok false when x1(1..nend(is)) lies outside the allowed composition
/// space (fractions, or site fractions where fractions may be negative, within
/// 0..1). Never sets ok true.
void spacetest(int is, const double* x1, bool& ok);

/// tore DISTA = Euclidean distance of x1 and x2 over the endmembers of is.
void distan(int is, const double* x1, const double* x2);

/// g = sum over the endmembers of is of xx0(e) mue(e): the value at xx0 of the
/// tangent plane given by the chemical potentials mue.
void gofmue(int is, const double* xx0, const double* mue, double& g);

// --- assemblage cleaning (clean.cpp) ---

/// Rebases all Gibbs energies on the tangent plane of the basis, records the
/// stored minima and the history of each solution, drops stale solution
/// columns (DropStale only) and restores the unreduced compositions.
void clean(Clean clcod);

/// What `clean` changes after a loop that left a tableau without solution
/// columns as it found it (with either code): the loop marks (istab) of the
/// basis columns and nmaxhi.
void clean_settled();
