// Small systems for the tableau tests, built directly in the state blocks (no
// database): components, pure phases with their compositions and Gibbs
// energies, ideal solutions of those phases, and a bulk composition.
//
//   fx::reset(1000.0);                       // T in K
//   fx::components({"A", "B"});              // phases 1..2, unit compositions
//   int p = fx::phase("AB", "ab", {1, 1}, -500.0);
//   int s = fx::solution("Sol", {p, q});     // model "I"
//   fx::bulk({1.0, 2.0});
//   fx::start();                             // calstr, NMAX = npha
//   int c = fx::insert(s, {0.3, 0.7});       // newph; the new column or 0
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"

namespace fx {

inline constexpr double RGAS = 8.3143;

/// Clears every block the tableau reads and sets T, RT and the default
/// calculation parameters.
inline void reset(double T) {
  std::memset(static_cast<void*>(&plch), ' ', sizeof plch);
  std::memset(static_cast<void*>(&plin), 0, sizeof plin);
  std::memset(static_cast<void*>(&pllo), 0, sizeof pllo);
  std::memset(static_cast<void*>(&plre), 0, sizeof plre);
  std::memset(static_cast<void*>(&toin), 0, sizeof toin);
  std::memset(static_cast<void*>(&tore), 0, sizeof tore);
  std::memset(static_cast<void*>(&inlo), 0, sizeof inlo);
  std::memset(static_cast<void*>(&inre), 0, sizeof inre);
  sure.T = T;
  sure.TC = T - 273.15;
  sure.R = RGAS;
  sure.RT = RGAS * T;
  calcdefaults();
  for (int is = 1; is <= SOMAX; ++is) tore.minig[is] = 1e20;
}

/// The run components: phases 1..n named in double quotes, unit compositions.
inline void components(std::initializer_list<std::string_view> names) {
  int k = 0;
  for (std::string_view nm : names) {
    ++k;
    char q[16];
    const size_t len = std::min<size_t>(nm.size(), 14);
    q[0] = '"';
    std::memcpy(q + 1, nm.data(), len);
    q[len + 1] = '"';
    plch.name[k] = std::string_view(q, len + 2);
    plch.abk[k] = nm;
  }
  plin.nc = k;
  plin.npha = k;
  for (int i = 1; i <= k; ++i)
    for (int r = 1; r <= k; ++r) plre.xx[i][r] = i == r ? 1.0 : 0.0;
}

/// n run components named C1, C2, ...
inline void components(int n) {
  static const char* const names[] = {"C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",
                                      "C9",  "C10", "C11", "C12", "C13", "C14", "C15", "C16",
                                      "C17", "C18", "C19", "C20"};
  components({});
  for (int k = 1; k <= n; ++k) {
    plch.name[k] = names[k - 1];
    plch.abk[k] = names[k - 1];
    for (int r = 1; r <= n; ++r) plre.xx[k][r] = k == r ? 1.0 : 0.0;
  }
  plin.nc = n;
  plin.npha = n;
}

/// Appends a phase of composition comp (per run component) and energy G.
inline int phase(std::string_view name, std::string_view abk, std::initializer_list<double> comp,
                 double G) {
  const int p = ++plin.npha;
  plch.name[p] = name;
  plch.abk[p] = abk;
  int r = 0;
  for (double v : comp) plre.xx[p][++r] = v;
  plre.gg[p] = G;
  inre.ggk[p] = G;
  return p;
}

/// Appends an ideal solution ("I", alpha 1) of the given endmember phases.
inline int solution(std::string_view name, std::initializer_list<int> ems) {
  const int is = ++plin.nsol;
  plch.solnam[is] = name;
  plch.modell[is] = "I";
  plre.alpha[is] = 1.0;
  int e = 0;
  for (int p : ems) {
    plin.em[is][++e] = p;
    plin.emsol[p] = is;
    plin.fixsol[p] = e;
  }
  plin.nend[is] = e;
  return is;
}

inline void bulk(std::initializer_list<double> b) {
  int k = 0;
  for (double v : b) inre.bulk[++k] = v;
}

/// The start tableau with all phases as columns, as the driver starts it.
inline void start() {
  calstr();
  plin.NMAX = plin.npha;
}

/// Inserts a composition of solution is through newph; the new column, or 0
/// when newph refused it.
inline int insert(int is, std::initializer_list<double> xem) {
  int e = 0;
  for (double v : xem) tore.xxem[++e] = v;
  const int before = plin.NMAX;
  newph(is);
  return plin.NMAX > before ? plin.NMAX : 0;
}

/// Composition of column c in component r, rebuilt from the phase data.
inline double comp(int c, int r) {
  const int is = plin.emcode[c];
  if (is == 0) return plre.xx[plin.nummer[c]][r];
  double s = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) s += plre.xem[c][e] * plre.xx[plin.em[is][e]][r];
  return s;
}

}  // namespace fx
