// Shared set-up of the equilibrium tests: a fresh run state, small databases
// written to temporary files and read the way the checks read them, one whole
// equilibrium (evaluation of all phases, start tableau, driver), and the
// stable phases it leaves in the normalised tableau.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"
#include "tests/common/dbtext.h"
#include "thermo/nurvonpt.h"

namespace dfx {

inline constexpr double RGAS = 8.3143;

/// Puts the state blocks the minimizer reads and writes back to their start
/// values (blanks, zeros, default calculation parameters).
inline void fresh() {
  static const Plch plch0;
  static const Plin plin0;
  static const Pllo pllo0;
  static const Plre plre0;
  static const Toin toin0;
  static const Tore tore0;
  static const Inre inre0;
  static const Inlo inlo0;
  plch = plch0;
  plin = plin0;
  pllo = pllo0;
  plre = plre0;
  toin = toin0;
  tore = tore0;
  inre = inre0;
  inlo = inlo0;
  calcdefaults();
  drivres = Drivres{};
  sure = Sure{};
  sure.P0 = 1.0;
  sure.T0 = 298.15;
  sure.R = RGAS;
  sure.prat = 1.0;
}

using testdb::tmpfile;

using testdb::header;

/// One coded data line: the code in columns 1-5, numbers in fields of 15.
inline std::string dataline(const char* code, std::initializer_list<double> v) {
  std::string line(code);
  line.resize(5, ' ');
  for (double d : v) {
    char f[32];
    std::snprintf(f, sizeof f, "%15.7E", d);
    line += f;
  }
  return line + "\n";
}

/// A mineral with G = H - T S and no heat capacity or volume.
inline std::string mineral(const std::string& name, const std::string& formula, double H, double S) {
  return name + "  " + formula + "\n" + dataline("ST", {H - 298.15 * S, H, S, 0.0}) +
         dataline("C1", {0.0, 0.0, 0.0, 0.0});
}

/// Reads the database file `path` for the bulk `chem` (amounts of the
/// database components in header order) and the selection `use`, no pick list.
inline void readdbfile(const std::string& path, const std::vector<double>& chem, const char* use = "*") {
  fresh();
  calcpar_reset();
  io::close(7);
  io::close(8);
  ASSERT_EQ(io::open(7, tmpfile("run.txt", "25  1000  1\n\n"), "old"), 0);
  ASSERT_EQ(io::open(8, path, "old"), 0);
  Fstr<500> syrec;
  proread(syrec);
  io::close(7);
  int d = 0;
  for (double c : chem) inre.chem[++d] = c;
  inch.use = use;
  inin.luse = static_cast<int>(std::string(use).size());
  plin.npick = 0;
  dbread();
}

/// Writes `text` as a database and reads it for the bulk `chem`, selection "*".
inline void readdb(const std::string& text, const std::vector<double>& chem) {
  readdbfile(tmpfile("db.dat", text), chem);
}

/// Evaluates all phases at (TC, P) and runs one equilibrium; returns what
/// the screen received.
inline std::string equilibrium(double TC, double P) {
  std::ostringstream screen;
  io::set_screen(&screen);
  sure.TC = TC;
  sure.P = P;
  nurvonpt();
  calstr();
  pelori();
  io::set_screen(nullptr);
  return screen.str();
}

/// Runs the driver on the start tableau already in place (energies in ggk).
inline std::string drive() {
  std::ostringstream screen;
  io::set_screen(&screen);
  calstr();
  pelori();
  io::set_screen(nullptr);
  return screen.str();
}

struct Stable {
  std::string name;          ///< phase or solution name
  int phase = 0;             ///< phase number, 0 for a solution column
  int is = 0;                ///< solution number, 0 for a pure phase
  double n = 0.0;            ///< amount (mol)
  double x[EMAX + 1] = {};   ///< endmember fractions of a solution column
};

/// The stable phases of the last equilibrium, columns 1..nstable.
inline std::vector<Stable> stable() {
  std::vector<Stable> out;
  for (int c = 1; c <= plin.nstable; ++c) {
    Stable s;
    s.phase = plin.nummer[c];
    s.is = plin.emcode[c];
    s.name = s.is > 0 ? plch.solnam[s.is].str() : plch.name[s.phase].str();
    s.n = plre.nn[c];
    for (int e = 1; e <= EMAX; ++e) s.x[e] = plre.xem[c][e];
    out.push_back(s);
  }
  return out;
}

/// The stable entry named `name`, or nullptr.
inline const Stable* find(const std::vector<Stable>& st, const std::string& name) {
  for (const Stable& s : st)
    if (s.name == name) return &s;
  return nullptr;
}

/// Phase number of a phase name, 0 when it is not in the phase list.
inline int phase(const std::string& name) {
  for (int i = 1; i <= plin.npha; ++i)
    if (plch.name[i].str() == name) return i;
  return 0;
}

/// A solution SOL of 2 to 4 endmembers E1..En (one component each, energies
/// g), ideal site mixing on one site or, with `site` false, a regular solution
/// with one Margules term W12 (W may be 0). Illustrative energies (J/mol).
inline std::string solution_db(const std::vector<double>& g, bool site, double W) {
  const char* comps[] = {"MGO", "FEO", "CAO", "MNO"};
  std::string db = g.size() == 2   ? header({"MGO", "FEO"})
                   : g.size() == 3 ? header({"MGO", "FEO", "CAO"})
                                   : header({"MGO", "FEO", "CAO", "MNO"});
  db += "*** MINERAL DATA\n";
  for (size_t e = 0; e < g.size(); ++e)
    db += mineral("E" + std::to_string(e + 1), std::string(comps[e]) + "(1)", g[e], 0.0);
  const char* species[] = {"MG", "FE", "CA", "MN"};
  db += "*** SOLUTION DATA\n";
  if (site) {
    db += "SOL  SITE  (M(1):";
    for (size_t e = 0; e < g.size(); ++e) db += std::string(e ? "," : "") + species[e];
    db += ")\n";
    for (size_t e = 0; e < g.size(); ++e) db += "E" + std::to_string(e + 1) + "  " + species[e] + "\n";
  } else {
    db += "SOL  MARGULES  ()\n";
    for (size_t e = 0; e < g.size(); ++e) db += "E" + std::to_string(e + 1) + "\n";
    db += "*** MARGULES\nE1 - E2\n12  " + std::to_string(W) + "\n";
  }
  return db;
}

/// Reads `solution_db` for one mole of every component, evaluates it at TK
/// and prepares the tableau state that a composition search finds in loop 2
/// of an equilibrium.
inline void prepare_search(const std::vector<double>& g, bool site = false, double W = 0.0, double TK = 1000.0) {
  std::vector<double> chem(g.size(), 1.0);
  readdb(solution_db(g, site, W), chem);
  sure.TC = TK - 273.15;
  sure.P = 1.0;
  nurvonpt();
  calstr();
  plin.NMAX = plin.npha;
  toin.TRY = 1;
  tore.GTOT = 100.0;
  tore.gtest = plre.TEST;
  tore.minig[1] = 1e20;
  for (int e = 1; e <= EMAX; ++e) plre.gtrac[1][e] = 1e30;
  plin.LOO1 = 2;
  plin.ncount = 0;
}

}  // namespace dfx
