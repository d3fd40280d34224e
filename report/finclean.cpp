// The candidate list of the report: the assemblage, a rule, and every column
// beyond it that is a pure phase, a solution's current minimum or a seed,
// ordered by solution number, phase number and column.
//
// The sort keys live in this file's one fixed table (one key per column the
// tableau can hold), so a tableau of any size is listed whole.
#include <string_view>

#include "env/fw.h"
#include "env/solvers.h"
#include "env/text.h"
#include "minimizer/gmini.h"
#include "report/eqreport.h"
#include "report/prtcal.h"
#include "state/fstr.h"
#include "state/phase.h"
#include "state/results.h"

namespace {

constexpr int KEYLEN = 15;  // three integers of 5 characters
Fstr<KEYLEN> ostr[CALMAX + 1];

bool kept(int i) {
  if (plin.nummer[i] != 0) return true;
  const int is = plin.emcode[i];
  if (is >= 1 && is <= SOMAX && plin.sugg[i] == toin.minisug[is]) return true;
  return plch.sugcod[i].sub(1, 4) == "seed";
}

}  // namespace

// Reads and writes the tableau and plin NMAX; reads plin nc; toin minisug.
void finclean() {
  int i = plin.nc + 1;
  while (i <= plin.NMAX) {
    if (kept(i)) {
      ++i;
      continue;
    }
    colchg(i, plin.NMAX);
    --plin.NMAX;
  }
  int n = 0;
  for (int c = plin.nc + 1; c <= plin.NMAX; ++c)
    ostr[++n] = fw::i(plin.emcode[c], 5) + fw::i(plin.nummer[c], 5) + fw::i(c, 5);
  sortier(ostr, n);
  prtstr(1, plin.nc);
  pust2(RESULTS, std::string(68, '-'));
  for (int k = 1; k <= n; ++k) {
    long long c = 0;
    fw::readi(ostr[k].sub(11, 15), c);
    prtstr(static_cast<int>(c), static_cast<int>(c));
  }
}
