// Chemical potentials of the components of the last equilibrium, named as
// their oxides: the zero-amount counts of the assemblage, the note on whether
// the oxides are buffered, and one line per component whose potential is not
// zero. Screen only.
//
// The potential of oxide MbOc is -(b g(M) + c g(O)) from the tableau energies
// of the component columns; oxygen left over beyond the oxides of the bulk is
// listed as "o2". Without an oxygen component of positive bulk every
// component is listed as itself (oxygen number 0).
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "report/eqreport.h"
#include "report/results.h"
#include "state/fstr.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

constexpr double ZERO = 1e-10;  // amounts and potentials below this count as 0

struct Entry {
  Fstr<10> elname;
  double nelinc;  // bulk amount
  double B;       // cations of the oxide
  double C;       // oxygens of the oxide
  double gel;     // tableau G of the component's column
  Fstr<50> compname;
  double ff;      // B gel + C gel(O); the printed potential is -ff
};

Entry list[COMAX + 1];

std::string count(int n) { return fw::i(n, 3); }

/// Largest count written into an oxide name; the reader keeps oxygen numbers
/// within 20, so counts stay far below it.
constexpr double NAMECOUNTMAX = 1e6;

/// A count of the oxide name as its whole number. Held within 0..NAMECOUNTMAX
/// (a value that is not a number as 0), so the conversion is defined for any
/// value.
std::string namecount(double v) {
  const double c = v > NAMECOUNTMAX ? NAMECOUNTMAX : v >= 0.0 ? v : 0.0;
  return std::to_string(static_cast<long long>(c));
}

}  // namespace

void compos() {
  const int nc = plin.nc;
  pust(SCREEN, " number of elements (without E) = " + count(nc - 1));
  pust(SCREEN, " mumber of stable phases        = " + count(plin.nstable));

  int nph = 0, nel = 0, nso = 0;
  for (int i = 1; i <= nc; ++i) {
    if (!(std::fabs(plre.nn[i]) < ZERO)) continue;
    const int k = plin.nummer[i];
    if (k <= 0)
      ++nso;
    else if (k <= nc) {
      if (plch.name[k].trim() != "\"E\"") ++nel;
    } else if (k <= plin.npha)
      ++nph;
  }
  pust(SCREEN, "");
  pust(SCREEN, " number of phases with n ~ 0    = " + count(nph));
  pust(SCREEN, " mumber of elememts with n ~ 0  = " + count(nel));
  pust(SCREEN, " mumber of solutions with n ~ 0 = " + count(nso));
  pust(SCREEN, "");
  pust(SCREEN, nph + nel <= 1 ? " oxydes probably buffered" : " oxydes probably not buffered");

  int ocol = 0;
  for (int j = 1; j <= plin.NMAX; ++j) {
    const int k = plin.nummer[j];
    if (k > 0 && plch.name[k].trim() == "\"O\"") ocol = j;
  }
  int n = 0;
  int oent = 0;
  for (int j = 1; j <= plin.NMAX && n < COMAX; ++j) {
    const int k = plin.nummer[j];
    if (k < 1 || k > nc || !(inre.bulk[k] > 0.0)) continue;
    Entry& en = list[++n];
    const int L = labla(plch.name[k]);
    en.elname = plch.name[k].sub(2, L - 1);
    en.nelinc = inre.bulk[k];
    en.B = 1.0;
    en.C = inre.oxnum[k];
    en.gel = plre.g[j];
    en.ff = 0.0;
    if (en.C > 0.0 && en.C != std::floor(en.C)) {
      en.B = 2.0;
      en.C = 2.0 * inre.oxnum[k];
    }
    if (j == ocol) oent = n;
  }
  const double gO = oent > 0 ? list[oent].gel : 0.0;
  double left = oent > 0 ? list[oent].nelinc : 0.0;
  for (int m = 1; m <= n; ++m) {
    if (m == oent) continue;
    Entry& en = list[m];
    if (oent == 0) {
      en.B = 1.0;
      en.C = 0.0;
    }
    std::string t = "\"" + std::string(en.elname.trim());
    if (en.B > 1.0) t += namecount(en.B);
    if (en.C != 0.0) {
      t += "O";
      if (en.C > 1.0) t += namecount(en.C);
    }
    t += "\"";
    en.compname = t;
    collaps(en.compname);
    uplow2(en.compname);
    en.ff = en.B * en.gel + en.C * gO;
    left -= en.nelinc * en.C / en.B;
  }
  if (oent > 0) {
    Entry& en = list[oent];
    en.compname = "\"o2\"";
    // Leftover oxygen within rounding of the bulk's oxygen counts as none.
    en.ff = std::fabs(left) > ZERO * en.nelinc ? 2.0 * gO : 0.0;
  }

  pust(SCREEN, "");
  pust(SCREEN, " component   chem.pot.");
  pust(SCREEN, " ---------   ---------");
  for (int m = 1; m <= n; ++m) {
    const Entry& en = list[m];
    if (!(std::fabs(en.ff) > ZERO)) continue;
    pust(SCREEN, " " + std::string(en.compname.sub(1, 8)) + fw::x(3) + fw::e(-en.ff, 12, 5));
    if (pllo.tabout) settbl("M(" + std::string(en.compname.trim()) + ")", -en.ff);
  }
}
