// Shared set-up of the pure-phase tests: the run state of a database read, an
// empty current phase record for one test phase, and one evaluation at (P, T).
#pragma once

#include <cmath>

#include "state/gc.h"
#include "state/limits.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/gcalc.h"

namespace pft {

/// Phase slot of the test phase: the last one, clear of the phase lists that
/// some tests build from slot 2 on.
inline constexpr int IPH = PHMAX;

/// The run state that the run-line reader sets: P0, T0, R, prat = 1, the
/// reference powers of T0, and the finite-difference volume of the order terms.
inline void runstate() {
  sure.P0 = 1.0;
  sure.T0 = 298.15;
  sure.R = 8.3143;
  sure.prat = 1.0;
  gcre.sqt0 = std::sqrt(298.15);
  gcre.t0sq = 298.15 * 298.15;
  pllo.gcsw = true;
}

/// An empty record as the reader starts a new phase (all zero, v1flag on), for
/// a mineral named `name` in slot IPH.
inline void newphase(const char* name = "TESTPHASE", const char* type = "MIN") {
  runstate();
  const double sqt0 = gcre.sqt0, t0sq = gcre.t0sq;
  gcch = Gcch{};
  gcin = Gcin{};
  gclo = Gclo{};
  gcre = Gcre{};
  gcre.sqt0 = sqt0;
  gcre.t0sq = t0sq;
  gclo.v1flag = true;
  plch.name[IPH] = name;
  plch.phasid[IPH] = type;
}

/// Sets P (bar) and T (K) as the evaluation of all phases does.
inline void setpt(double P, double T) {
  sure.P = P;
  sure.pgas = P * sure.prat;
  sure.T = T;
  sure.TC = T - 273.15;
  sure.RT = sure.R * T;
  gcre.sqt = std::sqrt(T);
  gcre.tsq = T * T;
}

struct Props {
  double G, V, H, S, Cp;
};

/// G, V, H, S and Cp of the test phase at (P, T).
inline Props eval(double P, double T) {
  setpt(P, T);
  gcalc(IPH);
  return {gcre.gres, gcre.vres, liare.lia[W_H], liare.lia[W_S], liare.lia[W_CP]};
}

/// Berman 1988 andalusite (J. Petrol. 29, 445-522), as in the public data
/// files of that dataset: H0R = G0 + 298.15 S0, Cp in the
/// k1, k4, k3, k8 slots, V1 polynomial coefficients times V0.
inline void andalusite() {
  newphase("ANDALUSITE");
  constexpr double G0 = -2441806.0, S0 = 91.4337, V0 = 5.147;
  gcre.H0R = G0 + 298.15 * S0;
  gcre.S0R = S0;
  gcre.V0R = V0;
  gcre.cpk[1] = 236.478;
  gcre.cpk[4] = -1102.94;
  gcre.cpk[3] = -7526810.0;
  gcre.cpk[8] = 936442400.0;
  gcre.vpar[1] = 23.4426e-6 * V0;
  gcre.vpar[2] = 0.7189e-9 * V0;
  gcre.vpar[3] = -0.7700e-6 * V0;
  gcre.vpar[4] = 1.9235e-12 * V0;
}

/// The lambda term of Berman 1988 quartz on the current record: T-lambda
/// 848 K, dT/dP 0.023743 K/bar, l1 = -0.0918696, l2 = 0.24607e-3 (lower limit
/// 373.3 K at 1 bar), with made-up volume coefficients of the transition.
inline void quartz_lambda() {
  gcin.trkind = trk::LAMBDA;
  gcin.ntrans = 1;
  gcre.tq1b[1] = 848.0;
  gcre.aspk[1] = -0.0918696;
  gcre.trp2[1] = 0.24607e-3;
  gcre.teq[1] = 0.023743;
  gcre.trp4[1] = -1.0e-6;
  gcre.trp5[1] = 1.0e-5;
}

}  // namespace pft
