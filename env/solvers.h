// Sorting of text lines and a small dense linear solver.
#pragma once

#include "state/fstr.h"

/// Most lines `sortier` sorts.
inline constexpr int SORTMAX = 20000;
/// Characters of a line that `sortier` compares and returns.
inline constexpr int SORTLEN = 80;

/// Sorts lines(1..n) (slot 0 unused) in place in ascending byte order
/// (unsigned, over the first SORTLEN characters; lines come back cut to, or
/// padded from, SORTLEN characters). Bottom-up merge sort through two fixed
/// work buffers: no heap use, not re-entrant. More than SORTMAX lines stop the
/// program; n below 1 changes nothing.
template <int N>
void sortier(Fstr<N> lines[], int n);

/// Rows of the `gaussel` matrix; columns are one more (the right-hand side).
inline constexpr int GAUSSROWS = 45;
inline constexpr int GAUSSCOLS = GAUSSROWS + 1;
/// Matrix of `gaussel`: element (r, c) is mat[r][c], r 1..GAUSSROWS, c 1..GAUSSCOLS.
using Gaussmat = double[GAUSSROWS + 1][GAUSSCOLS + 1];

/// Solves the n by n system in rows and columns 1..n of `mat`, right-hand side
/// in column n+1, by Gaussian elimination with partial pivoting (the first of
/// equal largest magnitudes wins) and back substitution into x(1..n).
/// `status` 0: solved; 1: a pivot below 1e-13 in magnitude (the matrix is left
/// partly reduced, `x` unset). The two unnamed integers play no part. n above
/// GAUSSROWS stops the program; n below 1 gives status 0 and changes nothing.
void gaussel(Gaussmat& mat, int, int, int n, double x[], int& status);

// ---------------------------------------------------------------------------

/// The body of `sortier`: n texts of `stride` characters from `first` on.
void sortier_texts(char* first, int stride, int n);

template <int N>
void sortier(Fstr<N> lines[], int n) {
  // Fstr<N> is N characters with no padding, so an array of them is one run.
  static_assert(sizeof(Fstr<N>) == N);
  if (n >= 1) sortier_texts(lines[1].c, N, n);
}
