// Run line of the general input file and the header of the database.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "database/dbread.h"
#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/fstr.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// Streams of the general input file and of the database.
constexpr int DATUNIT = 7;
constexpr int DBSUNIT = 8;
/// Header layout: names and numbers per line, width of one field, implied
/// decimals of a number written without a point.
constexpr int PERLINE = 7;
constexpr int FIELD = 10;
constexpr int HEADDEC = 2;
/// Gas constant (J/(mol K)) taken when the header gives 0.
constexpr double RGAS = 8.3143;
/// Reference state: 298.15 K and 1 bar.
constexpr double TREF = 298.15;
constexpr double PREF = 1.0;
/// The mode of the composition search is at most this.
constexpr int MINMODE_CAP = 4;
/// Largest magnitude of an oxygen number: oxygens per cation, beyond the
/// valence of any element (at most 8, so at most 4 oxygens).
constexpr double OXMAX = 20.0;

/// A value for a fixed-width integer field, held within the range of its type.
long long shown(double v) { return static_cast<long long>(std::clamp(std::trunc(v), -1e18, 1e18)); }

[[noreturn]] void datend(std::string_view what) {
  fatal(Banner::Fatal, {"", "", " The general input file ends before " + std::string(what)});
}

[[noreturn]] void headend(int ncdb) {
  fatal(Banner::Database,
        {"", "", " The database ends inside its header",
         " The header needs 1 line of numbers, then lines of component names, molecular",
         " weights and oxygen numbers for " + fw::i(ncdb, 5) + " components, 7 to a line"});
}

[[noreturn]] void headformat() {
  fatal(Banner::Database, {"", "", " Troubles reading the header of the database",
                           " check FORMAT = (7F10.2) (MOLGEW(i)) or OXANZ(i))"});
}

/// Stops on the oxygen number of component j, quoting its line (in `rec`).
[[noreturn]] void oxrange(int j) {
  std::string name(inch.oxyde[j].trim());
  name.erase(0, name.find_first_not_of(' '));
  fatal(Banner::Database, {"", "", " Troubles reading the header of the database",
                           " The oxygen number of component " + name + " must lie between -20 and 20 in the line:",
                           " " + std::string(inch.rec.trim())});
}

/// Reads the next header line of the database into `rec`.
void headline(int ncdb) {
  if (io::read(DBSUNIT, inch.rec) != 0) headend(ncdb);
  notabs(inch.rec.view());
}

/// Reads one group of the header (names, or numbers into `v`): ncdb entries,
/// PERLINE to a line, in fields of FIELD characters. `oxygens`: the numbers
/// are oxygen numbers, refused beyond OXMAX in magnitude.
void headgroup(int ncdb, Fstr<10>* names, double* v, bool oxygens = false) {
  for (int k = 1; k <= ncdb; k += PERLINE) {
    headline(ncdb);
    for (int j = k; j <= std::min(k + PERLINE - 1, ncdb); ++j) {
      const int c = (j - k) * FIELD + 1;
      const std::string_view field = inch.rec.sub(c, c + FIELD - 1);
      if (names) {
        names[j] = field;
      } else if (!fw::readf(field, HEADDEC, v[j])) {
        headformat();
      } else if (oxygens && !(std::fabs(v[j]) <= OXMAX)) {
        oxrange(j);
      }
    }
  }
}

}  // namespace

void notabs(std::string_view line) {
  if (line.find('\t') == std::string_view::npos) return;
  fatal(Banner::Database, {"", "", " A line of the database holds a tab; its fields cannot be read with it.",
                           " Write blanks in place of the tab in the line:",
                           " " + std::string(line.substr(0, static_cast<size_t>(labla(line))))});
}

void proread(Fstr<500>& syrec) {
  // 1. Output switches.
  pllo.dbtrace = pllo.prtbulk = pllo.prtpha = pllo.prtsol = pllo.prtvol = false;
  pllo.prtcomp = pllo.prtact = pllo.tabout = pllo.mapout = pllo.tabout2 = false;
  pllo.prtres = true;
  pllo.solfiles = false;
  pllo.volchk = false;
  pllo.gcsw = true;
  plin.npick = 0;

  // 2. Run line: the first line not beginning with "!".
  Fstr<500> line;
  do {
    if (io::read(DATUNIT, line) != 0)
      datend("its run line (temperature in C, pressure in bar, fluid-pressure ratio)");
  } while (line.at(1) == '!');
  const Fstr<500> read(line);
  getcond(line, sure.TC, sure.P, "the run line of the general input file", read.view(), RESULTS);
  geli(line, sure.prat);
  if (sure.prat <= 0.0) sure.prat = 1.0;

  // 3. The line after it, unchanged.
  if (io::read(DATUNIT, syrec) != 0) datend("the line of picked phases that follows the run line (it may be blank)");

  // 4. First header line: components, gas constant, mode of the composition search.
  // A new database: nothing kept of an earlier one holds.
  dbforget();
  if (io::read(DBSUNIT, inch.rec) != 0) headend(0);
  notabs(inch.rec.view());
  double v = 0.0;
  geli(inch.rec, v);
  if (!(v >= 1.0 && v < COMAX + 1.0)) {
    fatal(Banner::Database,
          {"", "", " The maximum number of components is set to: " + fw::i(COMAX, 5),
           " The database defines: " + fw::i(shown(v), 5) + " components", " possible action:",
           "  a) Increase the value of COMAX in the parameter statements",
           "  b) Remove unused components from the database header",
           "  c) Make a smaller database with fewer components"});
  }
  inin.ncdb = static_cast<int>(v);
  geli(inch.rec, sure.R);
  if (sure.R == 0.0) sure.R = RGAS;
  geli(inch.rec, v);
  const double mode = 2.0 * std::trunc(v);
  plin.minmode = mode <= 0.0 ? 0 : static_cast<int>(std::min(mode, static_cast<double>(MINMODE_CAP)));

  // 5. Reference state.
  sure.T0 = TREF;
  sure.P0 = PREF;
  gcre.sqt0 = std::sqrt(TREF);
  gcre.t0sq = TREF * TREF;

  // 6. Names, molecular weights, oxygen numbers.
  const int ncdb = inin.ncdb;
  headgroup(ncdb, inch.oxyde, nullptr);
  headgroup(ncdb, nullptr, plre.molgew);
  headgroup(ncdb, nullptr, inre.oxanz, true);

  // 7. Names left-justified; a blank name could never be matched.
  for (int k = 1; k <= ncdb; ++k) {
    const int f = fibla(inch.oxyde[k]);
    if (f == 0)
      fatal(Banner::Database, {"", "", " Troubles reading the header of the database",
                               " Component " + fw::i(k, 2) + " has a blank name"});
    inch.oxyde[k] = std::string(inch.oxyde[k].sub(f, 10));
  }
}
