// Set-up of the results tests: a small database read the way the checks read
// it, all phases evaluated at P and T, and a final tableau put together by
// hand (chosen columns with chosen amounts and compositions), which `prtcal`
// then normalises (and `volcalc` measures) as after a minimization. The
// equilibrium is therefore known exactly and the expected values can be
// worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "report/prtcal.h"
#include "report/results.h"
#include "state/report.h"
#include "tests/minimizer/driver_fixture.h"
#include "thermo/activity.h"

namespace rfx {

struct Comp {
  const char* name;
  double molwt;   ///< g/mol
  double oxygen;  ///< oxygen number
};

/// Database header with the components' molecular weights and oxygen numbers
/// (at most 7 components, one line each).
inline std::string header(std::initializer_list<Comp> comps) {
  std::string names, wts, oxs;
  char f[32];
  for (const Comp& c : comps) {
    std::snprintf(f, sizeof f, "%-10s", c.name);
    names += f;
    std::snprintf(f, sizeof f, "%10.5f", c.molwt);
    wts += f;
    std::snprintf(f, sizeof f, "%10.5f", c.oxygen);
    oxs += f;
  }
  return "   " + std::to_string(comps.size()) + "   8.3143   1\n" + names + "\n" + wts + "\n" + oxs + "\n";
}

/// One coded data line: the code in columns 1-5, then the numbers in fields
/// of 15 characters, each with as many digits as fit and a decimal point.
inline std::string dataline(const char* code, std::initializer_list<double> v) {
  std::string line(code);
  line.resize(5, ' ');
  for (double d : v) {
    char f[64];
    for (int digits = 14; digits > 0; --digits)
      if (std::snprintf(f, sizeof f, "%#15.*G", digits, d) <= 15) break;
    line += f;
  }
  return line + "\n";
}

/// A phase entry: G(Tr, Pr) = H - 298.15 S, heat capacity k0..k3 of the C1
/// line, reference volume V0 (J/bar) and, when given, the four V1 fields.
struct Entry {
  const char* name;
  const char* formula;
  const char* abk;
  double H, S, V0;
  double cp[4];
  double v1[4];
  bool hasv1;
};

inline std::string entry(const Entry& e) {
  std::string s = std::string(e.name) + "  " + e.formula + "  " + e.abk + "\n" +
                  dataline("ST", {e.H - 298.15 * e.S, e.H, e.S, e.V0}) +
                  dataline("C1", {e.cp[0], e.cp[1], e.cp[2], e.cp[3]});
  if (e.hasv1) s += dataline("V1", {e.v1[0], e.v1[1], e.v1[2], e.v1[3]});
  return s;
}

/// Reads the database for the bulk chem (database components in header
/// order) and clears the volume results.
inline void read(const std::string& db, const std::vector<double>& chem) {
  dfx::readdb(db, chem);
  vclo = Vclo{};
  vcre = Vcre{};
}

/// All phases at (TC, P), and the start tableau with every phase a column.
inline void at(double TC, double P) {
  sure.TC = TC;
  sure.P = P;
  nurvonpt();
  calstr();
  plin.NMAX = plin.npha;
  for (int is = 1; is <= SOMAX; ++is) tore.minig[is] = 1e20;
}

/// Appends a column of solution is at the fractions x; returns its identifier.
inline int solcol(int is, std::initializer_list<double> x) {
  const int j = ++plin.NMAX;
  plin.nummer[j] = 0;
  plin.emcode[j] = is;
  plre.nn[j] = 0.0;
  int e = 0;
  for (double v : x) plre.xem[j][++e] = v;
  plin.sugg[j] = ++plin.nsugg;
  xsol(j);
  gnonid(is, plre.xem[j], plre.g[j]);
  return plin.sugg[j];
}

inline int column(int sugg) {
  for (int c = 1; c <= plin.NMAX; ++c)
    if (plin.sugg[c] == sugg) return c;
  ADD_FAILURE() << "no column " << sugg;
  return 0;
}

/// The final assemblage: the columns of the given identifiers (a phase's
/// identifier is its number) with the given amounts in the first places, the
/// rest of the basis without amount; then `prtcal`.
inline void stable(std::initializer_list<std::pair<int, double>> cols) {
  int k = 0;
  for (const auto& [id, amount] : cols) {
    ++k;
    colchg(k, column(id));
    plre.nn[k] = amount;
  }
  for (int r = k + 1; r <= plin.nc; ++r) plre.nn[r] = 0.0;
  prtcal();
}

// --- the rock of the query and volume tests ---------------------------------
//
// Components MG, FE, SI, O, H (IUPAC standard atomic weights); forsterite and
// fayalite as endmembers of a site-mixing olivine with a Margules excess
// volume, brucite (a volume falling with P), quartz (standard state of Berman
// 1988 from its enthalpy of formation, without its heat capacity), a fluid of
// constant volume and a fixed-composition olivine. All numbers other than
// quartz's are illustrative, not published data; no phase has a heat capacity.

inline constexpr double MG = 24.305, FE = 55.845, SI = 28.0855, O = 15.9994, H = 1.0079;  // g/mol
inline constexpr double VFO = 4.366, VFA = 4.631, VBR = 2.463, VQ = 2.269, VW = 2.0;       // J/bar
inline constexpr double SFO = 95.0, SFA = 151.0, SBR = 63.0;                              // J/(mol K)
inline constexpr double HBR = -925000.0;                                                  // J/mol
inline constexpr double WVOL = 0.05;    ///< Margules W_V of forsterite-fayalite (J/bar)
inline constexpr double VBR1 = -1e-5;   ///< brucite: V = VBR (1 + VBR1 (P - 1)), 1/bar

/// Bulk of the rock: 2 mol olivine (0.7 Fo), 0.5 brucite, 0.25 fluid.
inline const std::vector<double> ROCKCHEM = {3.3, 1.2, 2.0, 9.25, 1.5};

inline std::string rockdb() {
  return header({{"MG", MG, 1.0}, {"FE", FE, 1.0}, {"SI", SI, 2.0}, {"O", O, 0.0}, {"H", H, 0.5}}) +
         "*** MINERAL DATA\n" +
         entry({"FORSTERITE", "MG(2)SI(1)O(4)", "fo", -2170000.0, SFO, VFO, {}, {}, false}) +
         entry({"FAYALITE", "FE(2)SI(1)O(4)", "fa", -1480000.0, SFA, VFA, {}, {}, false}) +
         entry({"BRUCITE", "MG(1)O(2)H(2)", "br", HBR, SBR, VBR, {}, {0.0, 0.0, VBR1 * 1e5, 0.0}, true}) +
         entry({"QUARTZ", "SI(1)O(2)", "q", -910700.0, 41.46, VQ, {}, {}, false}) +
         "*** GAS DATA\n" + entry({"STEAM", "H(2)O(1)", "w", -241800.0, 188.8, VW, {}, {}, false}) +
         "*** SOLUTION DATA\n"
         "OLIVINE  SITE,MARGULES  (M(2):MG,FE)\n"
         "FORSTERITE  MG,MG\n"
         "FAYALITE  FE,FE\n"
         "*** MARGULES\n"
         "FORSTERITE - FAYALITE\n"
         "12  8000.0  0.0  " + std::to_string(WVOL) + "\n"
         "*** FIXED PHASES\n"
         "1  OLFIX  OLIVINE  FORSTERITE(0.9)FAYALITE(0.1)\n"
         "*** END\n";
}

/// Position of the table variable `name` (0 when it is not defined).
inline int tabvar(const std::string& name) {
  for (int v = 1; v <= plin.nvar; ++v)
    if (plch.vartbl[v].str() == name) return v;
  return 0;
}

inline int solution(const std::string& name) {
  for (int is = 1; is <= plin.nsol; ++is)
    if (plch.solnam[is].str() == name) return is;
  ADD_FAILURE() << "no solution " << name;
  return 0;
}

}  // namespace rfx
