// The equilibrium report that `prtcal` prints after its normalisation, its
// optional table, map and file outputs, and the input print of an equilibrium.
//
// Every report line goes to the screen and then to the results file, except
// where a routine says otherwise. Lines are laid out in a line text and
// written as their first 133 characters without trailing blanks.
#pragma once

#include <string>
#include <string_view>

#include "state/fstr.h"
#include "state/limits.h"

/// Table row, map line and zero-endmember trace lines of the last equilibrium,
/// made right after the system Gibbs energy: while tabout is on a new row
/// (the 501st is refused once with "too many rows: calculation stopped" and
/// tabout goes off), while mapout is on the map lines, while TEST < 0 one
/// " ... is 0:" line per endmember with a positive zend.
/// Reads sure, plre totwt, TEST; plin nc, nsol, nend, em; plch chname, solnam,
/// name; inre bulk; toin zend. Writes plin nrow, plre outtbl, pllo tabout.
void tabrow();

/// The printed report (while prtres and one of prtvol, prtcomp, prtact are
/// on), the table and map entries of its sections (while tabout, tabout2 or
/// mapout are on, printed or not) and the "seco_" files (while solfiles is
/// on). Called by `prtcal` after `volcalc`. `finclean` changes the tableau.
/// Reads the stable-phase list and the tableau, the volume results, the phase
/// and solution data, sure, toin, tore; writes through settbl, setmap.
void prtrep();

/// The stable amount in 11.6, or in the 13-character exponent form with 6
/// decimals when 11.6 cannot hold it.
std::string amountfield(double nn);

/// Mark of an endmember in the stable-phase table: "**" unless |a - ax| <=
/// 1e-4 (so a NaN difference is marked), else "00" when zend is not 0, else
/// two blanks.
std::string_view actmark(double a, double ax, int zend);

/// The report's candidate list: drops the solution columns beyond the
/// assemblage that hold neither their solution's minimum nor a seed (NMAX
/// stays lowered), then prints the assemblage, a rule and every remaining
/// candidate ordered by solution, phase and column.
/// Reads and writes the tableau (colchg), plin NMAX; reads toin minisug.
void finclean();

/// Zero-amount counts, buffering note and chemical potentials of the
/// components named as oxides; screen only. Sets the "M(...)" table
/// variables while tabout is on.
/// Reads the tableau, plin nc, npha, nstable; plch name; inre bulk, oxnum.
void compos();

/// Columns of the buffering matrix: every distinct phase of an assemblage
/// and the phase under test.
inline constexpr int BUFCOLS = PHMAX + 1;

/// Composition matrix of the buffering test: rows are the run components,
/// columns the assemblage's phases (names and stable-entry numbers travel with
/// the columns) and, last, the phase under test.
struct Bufmat {
  double a[COMAX + 1][BUFCOLS + 1];
  int colnr[BUFCOLS + 1];
  Fstr<16> head[BUFCOLS + 1];
};

/// Gauss-Jordan reduction of m (nrow rows, ncol columns, the last one the
/// vector under test) with scaled pivoting over the first ncol-1 columns;
/// rank is the number of pivots. Entries of 1e-10 or less become 0.
void minimat2(Bufmat& m, int ncol, int nrow, int& rank);

/// Buffering test of tableau column i against the stable assemblage: writes
/// "check: OK" or "check: may not be buffered" after 90 blanks.
/// Reads the stable-phase list, plin nc, em, nend; plch name; plre xx, x.
void minirea(int i);

/// Input print of the equilibrium about to be computed: run conditions
/// (prtres), composition (prtbulk), pick list and considered phases (prtpha),
/// solution models (prtsol; only the last solution while dbtrace is on).
/// Reads the switches, sure, plin, plch, plre phase and solution data, the
/// tableau amounts nn(1..nc); calls `gibbstest` per printed solution.
void prinin();
