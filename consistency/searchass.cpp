/*
 * Finds conditions near an experiment at which its expected assemblage is stable, and reports
 * them. `searchass` hands an engine-backed probe to `searchgrid`, which knows nothing of the
 * engine and returns a grid from which the report is written. `searchptx` calls the engine
 * directly and rebuilds the bulk through `fluidbulk` for each composition it evaluates.
 * Evaluations overwrite the run state's TC and P, so both searches copy the centre first. When
 * nothing is found, both set status 10 and ifail and open their summary entry with `sumblock`.
 */
#include "consistency/searchass.h"

#include <algorithm>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "consistency/fluidpoint.h"
#include "consistency/keywords_comp.h"
#include "env/chemie.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/experiment.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/nurvonpt.h"

namespace {

/// Offsets of a grid in the order of evaluation.
constexpr int OFFSETS[3] = {+1, 0, -1};
/// A mean offset beyond this counts as a direction.
constexpr double MEANZERO = 1e-8;
const std::string RULE49 = "     " + std::string(49, '-');

/// The engine as the grid search sees it: evaluation at a point with the
/// activity terms, then the failure count; a point not computed gets its line.
class Engine final : public Probe {
 public:
  // `failcount` takes no arguments and judges the state the last evaluation left, so it must
  // directly follow `evalpt`.
  int fails(double tc, double p) override {
    Novolume why;
    if (!fluidpt([&] { evalpt(tc, p); }, why)) {
      outside(why, tc, p);
      return NOTCOMPUTED;
    }
    return failcount();
  }
};

// n must be above 0; `searchgrid` calls this only after its nok test. With at most 8 points a
// non-zero mean is at least 1/8 in size, so the threshold separates just a zero sum: 1 over 3
// points gives +1, 0 over 2 points gives 0.
int sign_of_mean(int sum, int n) {
  const double m = static_cast<double>(sum) / n;
  return m < -MEANZERO ? -1 : (m > MEANZERO ? 1 : 0);
}

/// The new bulk of one fluid composition, without a database read: the run
/// components stay those of the second pass.
void fluidbulk(double x) {
  // The fluid formula must be made before it is appended. Appending to `buformul0`, which stays
  // unchanged here, keeps the fluid of a former call out of the new bulk.
  mkfluid(x, conch.fluformul);
  conch.buformul = std::string(conch.buformul0.trim()) + std::string(conch.fluformul.trim());
  inch.formul = conch.buformul;
  inch.use = conch.expuse;
  Fstr<CHEMIE_FORMLEN> f(inch.formul);
  chemie(COMAX, inin.ncdb, inch.oxyde, inre.oxanz, f, inre.chem);
  inin.luse = labla(inch.use);
  // `chmcod` maps run component k to its place in chem, so `chemie` has to fill chem first.
  for (int k = 1; k <= plin.nc; ++k) inre.bulk[k] = inre.chem[inin.chmcod[k]];
}

}  // namespace

void sumblock() {
  pust(UNIT_SUMMARY, "");
  const int f = fibla(conch.refer);
  pust(UNIT_SUMMARY, conch.refer.sub(f > 0 ? f : 1, 100));
  pust(UNIT_SUMMARY, "reaction:   " + std::string(conch.nicreac.view()));
  for (int p = 1; p <= conin.nplot; ++p) pust(UNIT_SUMMARY, "plotfile:   " + std::string(conch.autoplot[p].view()));
  const std::string_view ex = conch.exper.trim();
  // Without a double blank, find gives npos and substr keeps the whole text.
  pust(UNIT_SUMMARY, "experiment: " + std::string(ex.substr(0, ex.find("  "))));
}

// With t0 = 20, dt = 10, k = 3 and it = -1 the sum is -10, so the point lies at 0. Different
// multiples can therefore share a clamped temperature.
double gridtc(double t0, int it, int k, double dt) { return std::max(t0 + it * k * dt, 0.0); }

double gridp(double p0, int ip, int k, double dp) { return std::max(p0 + ip * k * dp, PCHECKMIN); }

Grid searchgrid(double t0, double p0, double dt, double dp, Probe& probe) {
  Grid g;
  for (int k = 1; k <= KMAX; ++k) {
    // Starts the multiple afresh, so that marks and sums of a smaller one do not leak into the
    // returned grid.
    g = Grid{};
    for (int it : OFFSETS)
      for (int ip : OFFSETS) {
        if (it == 0 && ip == 0) continue;
        const int f = probe.fails(gridtc(t0, it, k, dt), gridp(p0, ip, k, dp));
        if (f == NOTCOMPUTED) g.nc[it + 1][ip + 1] = true;
        // NOTCOMPUTED is not 0 either, so such a point is marked above and then passed over like a
        // failed one.
        if (f != 0) continue;
        g.ok[it + 1][ip + 1] = true;
        g.sumit += it;
        g.sumip += ip;
        ++g.nok;
        g.lastit = it;
        g.lastip = ip;
      }
    if (g.nok == 0) continue;
    g.k = k;
    // OK cells (+1,+1), (+1,0) and (0,+1) sum to 2 and 2, giving the representative (+1,+1). With
    // OK cells (+1,0) and (-1,0) the means are 0, which names the centre, so the last OK point
    // (-1,0) is taken instead.
    g.repit = sign_of_mean(g.sumit, g.nok);
    g.repip = sign_of_mean(g.sumip, g.nok);
    if (!g.ok[g.repit + 1][g.repip + 1]) {
      g.repit = g.lastit;
      g.repip = g.lastip;
    }
    return g;
  }
  // k is still 0 here, which is how the caller recognises a failed search.
  return g;
}

void searchass(int& nfehl) {
  if (conlo.trace) pust(SCREEN, "-> SEARCHASS");
  const double t0 = sure.TC, p0 = sure.P, dt = conre.dtexp, dp = conre.dpexp;
  Engine engine;
  const Grid g = searchgrid(t0, p0, dt, dp, engine);

  if (g.k == 0) {
    const std::string base = "     T+/- =" + fw::f(KMAX * dt, 8, 2) + "   P+/- =" + fw::f(KMAX * dp, 9, 2);
    pust2(UNIT_CHECK, misline(base, '+', 108, "assemblage not found", 110));
    conin.chkstat = 10;
    conin.ifail = 1;
    sumblock();
    pust(UNIT_SUMMARY, "+/- " + fw::f(KMAX * dt, 8, 2) + " TC  " + fw::f(KMAX * dp, 9, 2) + " Bar  = " +
                           fw::i(KMAX, 2) + " * uncertainty  " + std::string(27, '+') + " assemblage not found");
    return;
  }

  const int k = g.k;
  pust2(UNIT_CHECK, RULE49);
  std::string head = "     T(+) =" + fw::x(12) + "|";
  for (double v : {-k * dt, 0.0, k * dt}) head += fw::x(2) + fw::f(v, 8, 2);
  head += fw::x(9) + "= " + fw::i(k, 2);
  // At k = 1 the check status is left as it was. A larger multiple sets status 5 and adds a
  // summary entry, yet still counts as found, so nfehl becomes 0 below.
  if (k == 1) {
    head += " * uncertainty";
  } else {
    head += " * uncertainty  +" + std::string(23, '+') + " reaction too far away";
    conin.chkstat = 5;
    sumblock();
    pust(UNIT_SUMMARY, "+/- " + fw::f(k * dt, 7, 2) + " TC  " + fw::f(k * dp, 8, 3) + " Bar  = " + fw::i(k, 2) +
                           " * uncertainty  " + std::string(17, '+') + " reaction too far away");
  }
  pust2(UNIT_CHECK, head);
  pust2(UNIT_CHECK, RULE49);
  for (int ip : OFFSETS) {
    std::string row = "     P(+) = " + fw::f(ip * k * dp, 9, 2) + "  |";
    // Columns run from low to high temperature to match the head line, not in the order of
    // evaluation.
    for (int it : {-1, 0, 1})
      row += fw::x(6) + (g.ok[it + 1][ip + 1] ? "(OK)" : g.nc[it + 1][ip + 1] ? "n.c." : " -- ");
    pust2(UNIT_CHECK, row);
  }

  // The engine still holds the last point of the grid, so the representative point is computed
  // again before its assemblage is read. Its cell is OK, so this point has already been computed
  // once with a volume.
  evalpt(gridtc(t0, g.repit, k, dt), gridp(p0, g.repip, k, dp));
  Fstr<250> asstext;
  asstxt(asstext);
  pust2(UNIT_CHECK, " ");
  pust2(UNIT_CHECK, "     TC =" + fw::f(sure.TC, 8, 2) + "  P =" + fw::f(sure.P, 9, 2));
  pust2(UNIT_CHECK, "     assemblage: " + std::string(asstext.trim()));
  nfehl = 0;
  // TC and P go back only after the report lines above have printed them for the representative
  // point.
  sure.TC = t0;
  sure.P = p0;
}

void searchptx(int& nfehl) {
  if (conlo.trace) pust(SCREEN, "-> SEARCHPTX");
  const double t0 = sure.TC, p0 = sure.P, x0 = conre.xco2;
  const double dt = conre.dtexp, dp = conre.dpexp, dx = conre.dxco2;
  pust2(UNIT_CHECK, RULE49);
  pust2(UNIT_CHECK, "     check P-T-XCO2");
  int nok = 0;
  for (int ix : OFFSETS) {
    conre.xco2 = x0 + ix * dx;
    // A composition outside 0 to 1 has negative amounts of H2O or CO2: no
    // bulk an equilibrium could be computed for.
    if (conre.xco2 < 0.0 || conre.xco2 > 1.0) {
      pust2(UNIT_CHECK, "     XCO2 = " + fw::f(conre.xco2, 7, 4) + "  outside 0 to 1: not evaluated");
      continue;
    }
    // The bulk depends on XCO2 alone, so one rebuild serves the temperatures and pressures of this
    // composition.
    fluidbulk(conre.xco2);
    for (int it : OFFSETS)
      for (int ip : OFFSETS) {
        // Skips just the experiment point itself; at the unchanged composition its eight
        // neighbours are still tried.
        if (ix == 0 && it == 0 && ip == 0) continue;
        Novolume why;
        const double tc = gridtc(t0, it, 1, dt), p = gridp(p0, ip, 1, dp);
        if (!fluidpt([&] { eqpt(tc, p); }, why)) {
          outside(why, tc, p, "  XCO2 =" + fw::f(conre.xco2, 7, 4));
          continue;
        }
        if (failcount() != 0) continue;
        // The column heads are written once, ahead of the first hit.
        if (nok++ == 0) pust(UNIT_CHECK, fw::x(8) + "T +/-" + fw::x(6) + "P +/-" + fw::x(5) + "XCO2 +/-");
        pust2(UNIT_CHECK, "     " + fw::f(it * dt, 7, 2) + "    " + fw::f(ip * dp, 8, 3) + "    " +
                              fw::f(ix * dx, 7, 4) + "      assemblage stable (OK)");
      }
  }
  // Unlike the grid search, the loops do not stop at a hit, so the report lists each stable
  // neighbour.
  if (nok > 0) {
    conin.chkstat = 0;
    nfehl = 0;
  } else {
    const std::string base = "     T+/- =" + fw::f(dt, 8, 2) + "   P+/- =" + fw::f(dp, 9, 2) + "   XCO2+/- =" +
                             fw::f(dx, 7, 4);
    pust2(UNIT_CHECK, misline(base, '+', 96, " assemblage not within PTX-bracket", 97));
    conin.chkstat = 10;
    conin.ifail = 1;
    sumblock();
    pust(UNIT_SUMMARY, "TC = " + fw::f(t0, 7, 2) + "  P= " + fw::f(p0, 8, 3) + "  XCO2 = " + fw::f(x0, 7, 4) +
                           "   " + std::string(27, '+') + " assemblage not within PTX-bracket");
  }
  sure.TC = t0;
  sure.P = p0;
  conre.xco2 = x0;
  // The experiment's own fluid back in the bulk, for the checks that follow.
  fluidbulk(x0);
}
