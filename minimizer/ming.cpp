// Ideal-mixing estimate. For a solution that mixes its endmembers ideally
// without excess terms, G(x) = sum x(e) g(e) + s sum x(e) ln x(e) with
// s = alpha RT, whose minimum over the fractions summing to 1 lies at
// x(e) = exp(-g(e)/s) / W, W = sum over e of exp(-g(e)/s), with the energy
// -s ln W. Energies are taken relative to the lowest endmember energy Gmin and
// each exponent is capped at 150, so no weight is exactly 0.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"

namespace {

constexpr double EXPCAP = 150.0;
constexpr double STEPNONE = 0.5;  // start step when the solution has no stored minimum
constexpr double STEPFAR = 1e20;

const Fstr<16> LAB_IDMN("idmn");

}  // namespace

// Reads plin nend, em; plre alpha, gg, stepsize, TEST; pllo zeroa; toin locmin;
// tore mincom; sure RT. Writes tore xxem, gmin, colre0, DISTA; plre stepsize;
// plch sugcod(0); then inserts through newph.
void ming(int is) {
  const bool trace = plre.TEST < 0.0;
  const int n = plin.nend[is];
  if (trace) {
    const std::string head = " MING  " + fw::a(plch.solnam[is].view(), 16);
    pust(SCREEN, head);
    pust(SCREEN, " ----");
    pust(RESULTS, head);
    pust(RESULTS, " ----");
  }

  double gmin = plre.gg[plin.em[is][1]];
  for (int e = 2; e <= n; ++e) gmin = std::min(gmin, plre.gg[plin.em[is][e]]);
  const double s = plre.alpha[is] * sure.RT;

  double w[EMAX + 1] = {};
  double W = 0.0;
  for (int e = 1; e <= n; ++e) {
    if (pllo.zeroa[is][e]) continue;
    w[e] = std::exp(-std::min((plre.gg[plin.em[is][e]] - gmin) / s, EXPCAP));
    W += w[e];
  }
  const double slnw = s * std::log(W);
  double g = 0.0;
  for (int e = 1; e <= n; ++e) {
    if (pllo.zeroa[is][e]) {
      tore.xxem[e] = 0.0;
      continue;
    }
    tore.xxem[e] = w[e] / W;
    const double gge = plre.gg[plin.em[is][e]];
    const double r = -(gge - gmin) - slnw;
    g += (gge + r) * tore.xxem[e];
  }
  tore.gmin = g;

  // Start step: the distance to the nearest stored minimum.
  if (toin.locmin[is] == 0) {
    tore.colre0 = STEPNONE;
  } else {
    tore.colre0 = STEPFAR;
    for (int k = 1; k <= toin.locmin[is]; ++k) {
      distan(is, tore.xxem, tore.mincom[is][k]);
      if (tore.DISTA > plre.stepsize && tore.gmin < 0.0) plre.stepsize = tore.DISTA;
      tore.colre0 = std::min(tore.colre0, tore.DISTA);
    }
  }
  if (trace) pust2(RESULTS, " add minimum");
  plch.sugcod[0] = LAB_IDMN;
  newph(is);
}
