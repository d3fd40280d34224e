/*
 * Sorts text lines by merging between two fixed buffers and solves small linear systems by
 * elimination. The sort copies the caller's lines into 80-character slots, merges them back and
 * forth, and copies them out of whichever buffer was filled last. The solver shares no data with
 * it and reduces the caller's matrix in place, so a caller that still needs the matrix must keep a
 * copy.
 */
#include "env/solvers.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "env/fatal.h"

namespace {

// Work area of the sort: two buffers of SORTMAX lines, kept for the run.
char ch1[2][SORTMAX][SORTLEN];

bool less(const char* a, const char* b) {
  return std::memcmp(a, b, SORTLEN) < 0;  // memcmp compares unsigned bytes
}

void check_count(int n) {
  // Runs before any line is copied, since a larger count would write past the end of `ch1`.
  if (n > SORTMAX)
    fatal(Banner::Fatal, {" sortier: " + std::to_string(n) + " lines to sort; at most " +
                          std::to_string(SORTMAX) + " are possible (limit SORTMAX)"});
}

// Merge passes over buffer 0; returns the buffer that holds the sorted lines.
int merge_passes(int n) {
  int src = 0;
  // The width of the sorted runs doubles with each pass. For n = 5 the passes use w = 1, 2 and 4
  // and end in buffer 1, because 8 > 5. A single line still takes one pass.
  for (int w = 1;; w *= 2) {
    const int dst = 1 - src;
    for (int lo = 0; lo < n; lo += 2 * w) {
      // Both limits are capped at n, so a last run without a partner is simply copied across.
      const int mid = std::min(lo + w, n), hi = std::min(lo + 2 * w, n);
      int a = lo, b = mid, o = lo;
      // On a tie the line from the right run goes first; this cannot be noticed, because equal
      // lines agree in every stored character.
      while (a < mid && b < hi)
        std::memcpy(ch1[dst][o++], less(ch1[src][a], ch1[src][b]) ? ch1[src][a++] : ch1[src][b++], SORTLEN);
      while (a < mid) std::memcpy(ch1[dst][o++], ch1[src][a++], SORTLEN);
      while (b < hi) std::memcpy(ch1[dst][o++], ch1[src][b++], SORTLEN);
    }
    src = dst;
    if (2 * w > n) return src;
  }
}

void put_line(char* to, int len, const char* from) {
  const int k = std::min(len, SORTLEN);
  std::memcpy(to, from, static_cast<size_t>(k));
  if (len > k) std::memset(to + k, ' ', static_cast<size_t>(len - k));
}

void get_line(char* to, const char* from, int len) {
  const int k = std::min(len, SORTLEN);
  std::memcpy(to, from, static_cast<size_t>(k));
  if (k < SORTLEN) std::memset(to + k, ' ', static_cast<size_t>(SORTLEN - k));
}

}  // namespace

void sortier_texts(char* first, int stride, int n) {
  if (n < 1) return;
  check_count(n);
  // The cast comes before the multiplication, so the offset is computed in `size_t` and not in
  // `int`.
  for (int i = 0; i < n; ++i) get_line(ch1[0][i], first + static_cast<size_t>(i) * stride, stride);
  const int s = merge_passes(n);
  for (int i = 0; i < n; ++i) put_line(first + static_cast<size_t>(i) * stride, stride, ch1[s][i]);
}

void gaussel(Gaussmat& mat, int, int, int n, double x[], int& status) {
  // Smallest pivot magnitude accepted.
  constexpr double PIVMIN = 1e-13;
  status = 0;
  if (n > GAUSSROWS)
    fatal(Banner::Fatal, {" gaussel: a system of " + std::to_string(n) + " equations; at most " +
                          std::to_string(GAUSSROWS) + " are possible (limit GAUSSROWS)"});
  if (n < 1) return;
  for (int i = 1; i <= n; ++i) {
    int pr = i;
    double big = std::fabs(mat[i][i]);
    for (int r = i + 1; r <= n; ++r)
      if (std::fabs(mat[r][i]) > big) {
        big = std::fabs(mat[r][i]);
        pr = r;
      }
    // The test is absolute, not relative to the size of the matrix elements, so the scaling of the
    // equations affects which systems are refused.
    if (big < PIVMIN) {
      status = 1;
      return;
    }
    // Rows are swapped together with their right-hand sides, so the order of the unknowns is kept.
    // With rows (0 1 | 3) and (2 4 | 14) the swap avoids dividing by 0, and the result is x[2] =
    // 3, x[1] = (14 - 12) / 2 = 1.
    if (pr != i)
      for (int c = 1; c <= n + 1; ++c) std::swap(mat[i][c], mat[pr][c]);
    for (int r = i + 1; r <= n; ++r) {
      const double f = mat[r][i] / mat[i][i];
      for (int c = i; c <= n + 1; ++c) mat[r][c] -= f * mat[i][c];
    }
  }
  // The loop above has tested this last pivot too, as it runs up to i = n.
  x[n] = mat[n][n + 1] / mat[n][n];
  for (int k = n - 1; k >= 1; --k) {
    double s = mat[k][n + 1];
    for (int l = k + 1; l <= n; ++l) s -= mat[k][l] * x[l];
    x[k] = s / mat[k][k];
  }
}
