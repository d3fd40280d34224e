// Rank of a matrix by Gauss-Jordan elimination with column-scaled pivoting.
//
// The matrix is reduced in place. In pivot step i the column sums of absolute
// values (rows 1..n) scale the candidates; the first row i..n holding a
// positive scaled value supplies the pivot, taken in that row's column of the
// largest scaled value (the earlier column on ties). After the exchanges the
// pivot columns form an identity block in rows 1..rank; every entry that
// elimination leaves at 1e-10 or less in magnitude is stored as exactly 0.
#pragma once

/// Largest count of rows and of columns of a rank matrix.
inline constexpr int RANKMAX = 500;
/// Matrix of the rank routines: element (r, c) is mat[r][c], 1..RANKMAX each.
using Rankmat = double[RANKMAX + 1][RANKMAX + 1];

/// Reduces the n x m2 matrix with pivots sought in columns 1..m (m <= m2) only
/// and returns its rank. Column and row exchanges are applied to colnr(1..m)
/// and rownr(1..n) as well, so that colnr(i) names the original column of the
/// pivot of row i; a column beyond m then holds in rows 1..rank its
/// coefficients on the pivot columns colnr(1..rank). Sizes beyond RANKMAX, or
/// m above m2, stop the program.
void depsites(int n, int m2, Rankmat& mat, int& rank, int colnr[], int rownr[], int m);

/// Rank of the n x m matrix (pivots in any column), reduced in place.
void komplex(int n, int m, Rankmat& mat, int& rank);
