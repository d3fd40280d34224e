// Structural analysis of a site-mixing solution: every combination that puts
// one species on each site is tested for being a combination of the solution's
// endmembers (reduction of the site-species matrix, `depsites`); reachable
// combinations that are not endmembers become structural endmembers, whose
// fractions (possibly negative) widen the range of each endmember fraction.
#include <algorithm>
#include <cmath>
#include <string>

#include "database/dbread.h"
#include "database/rank.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "state/phase.h"

namespace {

/// Fractions of magnitude below this count as 0 (and closer to 1 as 1).
constexpr double TINY = 1e-10;
/// Names of the endmember columns per line of the tables.
constexpr int PERLINE = 20;

// Work data kept between calls: the analysis obtains no memory.
Rankmat mat;
double xxperm[COMBMAX + 1][SIELMAX + 1];
Fstr<32> namperm[COMBMAX + 1];
Fstr<32> colname[ANCOLMAX + 1];
int colnr[RANKMAX + 1];
int rownr[RANKMAX + 1];

std::string nm(int p) { return std::string(plch.name[p].view()); }

// The endmember names as the head line of a table: 27 blanks, then one blank
// and the 16-character name of each endmember.
void name_head(int is) {
  std::string line(27, ' ');
  for (int e = 1; e <= plin.nend[is]; ++e) {
    if (e > 1 && (e - 1) % PERLINE == 0) {
      dbline(line);
      line = std::string(27, ' ');
    }
    line += " " + nm(plin.em[is][e]);
  }
  dbline(line);
}

[[noreturn]] void limit_stop(int is, std::string_view what, int limit, int needed) {
  fatal(Banner::Fatal,
        {"", "",
         " The maximum number of " + std::string(what) + " in the structural analysis is set to " +
             fw::i(limit, 5),
         " The solution " + std::string(plch.solnam[is].view()) + " needs " + fw::i(needed, 5)});
}

}  // namespace

void analsol(int is) {
  const int nend = plin.nend[is];
  const int nsiel = plin.nsiel[is];
  const int nsite = plin.nsite[is];

  // 1. Extremes of each site species over the endmembers.
  double minso[SIELMAX + 1], maxso[SIELMAX + 1];
  for (int j = 1; j <= nsiel; ++j) {
    minso[j] = 1e10;
    maxso[j] = -1e10;
    for (int e = 1; e <= nend; ++e) {
      minso[j] = std::min(minso[j], plre.emxx[is][j][e]);
      maxso[j] = std::max(maxso[j], plre.emxx[is][j][e]);
    }
  }

  // 2. Site-occupancy table.
  if (pllo.dbtrace) {
    dbline("");
    dbline(" site occupancies:");
    name_head(is);
    for (int j = 1; j <= nsiel; ++j) {
      std::string line = " " + fw::i(j, 3) + "  " + std::string(plch.siel[is][j].view());
      for (int e = 1; e <= nend; ++e) line += " " + fw::f(plre.emxx[is][j][e], 16, 5);
      dbline(line);
    }
  }

  // 3. Combinations, odometer order with the last site fastest.
  long long ncomb = 1;
  for (int s = 1; s <= nsite; ++s) ncomb *= plin.nelps[is][s];
  if (ncomb > COMBMAX) limit_stop(is, "combinations", COMBMAX, static_cast<int>(std::min(ncomb, 99999LL)));
  const int K = static_cast<int>(ncomb);
  if (nend + K > ANCOLMAX) limit_stop(is, "columns", ANCOLMAX, nend + K);
  int first[SITMAX + 1];  // overall number of the first species of each site, minus 1
  first[1] = 0;
  for (int s = 2; s <= nsite; ++s) first[s] = first[s - 1] + plin.nelps[is][s - 1];
  int permu[SITMAX + 1];
  for (int s = 1; s <= nsite; ++s) permu[s] = 1;
  for (int k = 1; k <= K; ++k) {
    for (int j = 1; j <= nsiel; ++j) xxperm[k][j] = minso[j];
    // Name: the species of the sites joined by '-', each but the last
    // without its trailing blanks, cut to 32 characters.
    Fstr<32>& name = namperm[k];
    name = plch.elons[is][1][permu[1]].view();
    for (int s = 1; s <= nsite; ++s) {
      const int j = first[s] + permu[s];
      xxperm[k][j] = maxso[j];
      if (s == 1) continue;
      int n = static_cast<int>(name.trim().size());
      const std::string_view sp = plch.elons[is][s][permu[s]].view();
      if (n < 32) name.c[n++] = '-';
      for (size_t c = 0; c < sp.size() && n < 32; ++c) name.c[n++] = sp[c];
    }
    for (int s = nsite; s >= 1; --s) {
      if (++permu[s] <= plin.nelps[is][s]) break;
      if (s > 1) permu[s] = 1;
    }
  }

  // 4. Matrix: site species x (endmembers, combinations). Rows up to nend are
  // filled as well, since the coefficients are read from rows 1..nend.
  const int ncol = nend + K;
  const int nrow = std::max(nsiel, nend);
  for (int c = 1; c <= ncol; ++c) {
    for (int j = 1; j <= nrow; ++j) {
      if (j > nsiel)
        mat[j][c] = 0.0;
      else
        mat[j][c] = c <= nend ? plre.emxx[is][j][c] : xxperm[c - nend][j];
    }
    colnr[c] = c;
    colname[c] = c <= nend ? plch.name[plin.em[is][c]].view() : namperm[c - nend].view();
  }
  for (int j = 1; j <= nsiel; ++j) rownr[j] = j;

  // 5. Reduction with pivots among the endmember columns only.
  int rank = 0;
  depsites(nsiel, ncol, mat, rank, colnr, rownr, nend);

  // 6. The endmember columns in their order after the reduction.
  if (pllo.dbtrace) {
    dbline("");
    dbline(" structural space:");
    std::string line(27, ' ');
    for (int e = 1; e <= nend; ++e) line += " " + std::string(colname[colnr[e]].sub(1, 16));
    dbline(line);
  }

  // 7. Reachable combinations that are not endmembers.
  for (int c = nend + 1; c <= ncol; ++c) {
    const int k = c - nend;
    auto head = [&] { return " " + fw::i(k, 3) + "  " + std::string(namperm[k].sub(1, 16)); };
    bool reached = true;
    for (int r = nend + 1; r <= nsiel; ++r)
      if (mat[r][c] != 0.0) reached = false;
    if (!reached) {
      if (pllo.dbtrace) dbline(head() + " cannot be reached");
      continue;
    }
    if (pllo.dbtrace) {
      std::string line = head();
      for (int i = 1; i <= nend; ++i) line += " " + fw::f(mat[i][c], 16, 5);
      dbline(line);
    }
    if (pllo.solok[is]) continue;
    int zeros = 0, ones = 0;
    double sum = 0.0;
    for (int i = 1; i <= nend; ++i) {
      if (std::fabs(mat[i][c]) < TINY) ++zeros;
      if (std::fabs(mat[i][c] - 1.0) < TINY) ++ones;
      sum += mat[i][c];
    }
    if (ones == 1 && zeros == nend - 1) continue;
    // A combination whose coefficients sum to zero cannot be normalised.
    if (std::fabs(sum) < TINY) {
      if (pllo.dbtrace) dbline(head() + " coefficients sum to zero: left out");
      continue;
    }
    const int n = plin.nstrem[is] + 1;
    if (nend + n > STREMMAX)
      limit_stop(is, "structural endmembers (endmembers included)", STREMMAX, nend + n);
    plin.nstrem[is] = n;
    for (int e = 1; e <= EMAX; ++e) plre.strem[is][n][e] = 0.0;
    for (int i = 1; i <= nend; ++i) plre.strem[is][n][colnr[i]] = mat[i][c] / sum;
  }

  // 8. Range of each endmember fraction.
  for (int n = 1; n <= plin.nstrem[is]; ++n)
    for (int e = 1; e <= nend; ++e) {
      plre.minem[is][e] = std::min(plre.minem[is][e], plre.strem[is][n][e]);
      plre.xemmax[is][e] = std::max(plre.xemmax[is][e], plre.strem[is][n][e]);
    }

  // 9. Table of the structural endmembers.
  if ((pllo.prtsol || pllo.dbtrace) && plin.nstrem[is] > 0) {
    dbline("");
    dbline(" structural endmembers:");
    name_head(is);
    for (int n = 1; n <= plin.nstrem[is]; ++n) {
      std::string line = " " + fw::i(n, 3) + "  " + std::string(plch.solnam[is].view());
      for (int e = 1; e <= nend; ++e) line += " " + fw::e(plre.strem[is][n][e], 16, 8);
      dbline(line);
    }
  }

  // 10. Endmember list: the endmembers, then the structural endmembers.
  plin.nallem[is] = 0;
  for (int e = 1; e <= nend; ++e) {
    const int n = ++plin.nallem[is];
    for (int f = 1; f <= EMAX; ++f) plre.allem[is][n][f] = f == e ? 1.0 : 0.0;
  }
  for (int m = 1; m <= plin.nstrem[is]; ++m) {
    const int n = ++plin.nallem[is];
    for (int f = 1; f <= EMAX; ++f) plre.allem[is][n][f] = plre.strem[is][m][f];
  }
}
