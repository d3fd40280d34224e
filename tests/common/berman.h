// Independent evaluation of a mineral by Berman's (1988) equations (J.
// Petrol. 29, 445-522): Simpson quadrature of the heat capacity and Berman's
// volume polynomial, for tests that compare the program's phase energies,
// volumes, enthalpies, entropies and heat capacities with them.
#pragma once

#include <cmath>

namespace berman {

/// One mineral: Hf, the enthalpy of formation (J/mol; G at 298.15 K and 1 bar
/// is Berman's apparent Gibbs energy Hf - 298.15 S0), S0 (J/(mol K)), V0 (J/bar),
/// Cp = k0 + k1 T^-0.5 + k2 T^-2 + k3 T^-3, V/V0 = 1 + v1 dP + v2 dP^2 +
/// v3 dT + v4 dT^2 (v1..v4 without the factors of the published column heads).
struct Mineral {
  const char* name;
  double Hf, S0, V0, k0, k1, k2, k3, v1, v2, v3, v4;
};

struct Props {
  double G, H, S, V, Cp;  ///< J/mol, J/mol, J/(mol K), J/bar, J/(mol K)
};

/// The mineral at P (bar) and T (K).
inline Props at(const Mineral& m, double P, double T) {
  const double Tr = 298.15;
  auto cp = [&](double t) { return m.k0 + m.k1 / std::sqrt(t) + m.k2 / (t * t) + m.k3 / (t * t * t); };
  const int n = 4000;
  const double h = (T - Tr) / n;
  double sh = 0.0, ss = 0.0;
  for (int j = 0; j <= n; ++j) {
    const double t = Tr + j * h, w = (j == 0 || j == n) ? 1.0 : (j % 2 ? 4.0 : 2.0);
    sh += w * cp(t);
    ss += w * cp(t) / t;
  }
  sh *= h / 3.0;
  ss *= h / 3.0;
  const double dT = T - Tr, dP = P - 1.0;
  const double vdp = m.V0 * ((1 + m.v3 * dT + m.v4 * dT * dT) * dP + m.v1 * dP * dP / 2 + m.v2 * dP * dP * dP / 3);
  return {m.Hf - m.S0 * T + sh - T * ss + vdp, m.Hf + sh, m.S0 + ss,
          m.V0 * (1 + m.v1 * dP + m.v2 * dP * dP + m.v3 * dT + m.v4 * dT * dT), cp(T)};
}

}  // namespace berman
