#include "thermo/fluid_kj.h"

#include <cmath>
#include <string_view>

#include "thermo/fluid_base.h"

// Reference: S. M. Kerrick and G. K. Jacobs (1981), Am. J. Sci. 281, 735-767:
// the equation, the species constants and the fugacity coefficients of the
// pure fluids and of the binary mixture.

namespace {

constexpr double R = 83.14;            // cm3 bar/(mol K)
constexpr double RG = 8.314299583435059;  // J/(mol K), the factor of RT ln(P phi)
constexpr double SCAN = 1.1;           // ratio of the volume steps of the root scan
constexpr int MAXREFINE = 200;         // steps of the refinement of one root
constexpr int MAXWIDEN = 60;           // doublings of the upper end of the scan
constexpr int MAXSCAN = 16000;         // steps of the scan: 1.1^16000 spans every double
constexpr double LNPHIMAX = 50.0;      // cap of ln phi of a pure fluid
constexpr double TCLO = 325.0, TCHI = 1050.0;  // range of the mixing terms (degrees C)

/// Constants b, c, d, e of one species or of the mixture (cm3 and bar units).
struct Kjc {
  double b, c, d, e;
};

Kjc constco2(double T) {
  return {58.0, (28.31 + 0.10721 * T - 8.81e-06 * T * T) * 1e6, (9380.0 - 8.53 * T + 0.001189 * T * T) * 1e6,
          (715.9 * T - 368654.0 + 0.1534 * T * T) * 1e6};
}

Kjc consth2o(double T) {
  return {29.0, (290.78 - 0.30276 * T + 0.00014774 * T * T) * 1e6,
          (19.437 * T - 8374.0 - 0.008148 * T * T) * 1e6, (76600.0 - 133.9 * T + 0.1071 * T * T) * 1e6};
}

/// Pressure (bar) and dP/dV of the equation at V (cm3/mol).
void kjp(const Kjc& k, double T, double V, double& P, double& dP) {
  const double y = k.b / (4.0 * V), om = 1.0 - y;
  const double num = 1.0 + y + y * y - y * y * y;
  const double f = num / (om * om * om);
  const double df = (1.0 + 2.0 * y - 3.0 * y * y) / (om * om * om) + 3.0 * num / (om * om * om * om);
  const double sqt = std::sqrt(T), vb = V * (V + k.b);
  const double a = k.c + k.d / V + k.e / (V * V), da = -k.d / (V * V) - 2.0 * k.e / (V * V * V);
  P = R * T * f / V - a / (sqt * vb);
  dP = -R * T / (V * V) * (y * df + f) - (da * vb - a * (2.0 * V + k.b)) / (sqt * vb * vb);
}

/// ln phi of a pure fluid (or of a mixture of fixed composition) at its volume V and Z.
double fpure(const Kjc& k, double T, double Z, double V) {
  const double Q = R * std::pow(T, 1.5), b = k.b, c = k.c, d = k.d, e = k.e;
  const double y = b / (4.0 * V), om = 1.0 - y;
  const double lv = std::log((V + b) / V);
  return (8.0 * y - 9.0 * y * y + 3.0 * y * y * y) / (om * om * om) - std::log(Z) - c / (Q * (V + b)) -
         d / (Q * V * (V + b)) - e / (Q * V * V * (V + b)) - c / (Q * b) * lv - d / (Q * b * V) +
         d / (Q * b * b) * lv - e / (2.0 * Q * b * V * V) + e / (Q * b * b * V) - e / (Q * b * b * b) * lv;
}

/// Root of P(V) = P on a falling branch inside the bracket [va, vb] (P(va) > P >
/// P(vb)): Newton steps, replaced by halving where they leave the bracket.
double kjroot(const Kjc& k, double P, double T, double va, double vb) {
  double v = 0.5 * (va + vb);
  for (int step = 1; step <= MAXREFINE; ++step) {
    double p, dp;
    kjp(k, T, v, p, dp);
    (p > P ? va : vb) = v;
    double vn = v - (p - P) / dp;
    if (!(vn > va && vn < vb)) vn = 0.5 * (va + vb);
    if (std::fabs(vn - v) <= 1e-12 * v) return vn;
    v = vn;
  }
  return v;  // the bracket is then below the resolution of a double
}

/// Volume (cm3/mol) of lowest G at P (bar) and T (K) for the constants k, and
/// Z = P V/(R T). Every root on a falling branch of P(V) between the hard-core
/// limit b/4 and beyond the ideal-gas volume is found (scan in steps of 10 %,
/// then `kjroot`); of several, the one of lowest ln phi is taken. A covolume b
/// that is not above 0 (a mixture of negative fractions) leaves the scan no
/// start: no volume is found.
double kjvol(std::string_view fluid, const Kjc& k, double P, double T, double& Z) {
  if (!(k.b > 0.0)) fluidfail(fluid, P, T);
  double vend = 2.0 * R * T / P + 10.0 * k.b, pend, dp;
  kjp(k, T, vend, pend, dp);
  for (int i = 1; i <= MAXWIDEN && pend >= P; ++i) {
    vend *= 2.0;
    kjp(k, T, vend, pend, dp);
  }
  if (pend >= P) fluidfail(fluid, P, T);
  double best = 0.0, lbest = 0.0;
  double va = k.b / 4.0 * (1.0 + 1e-06), pa;
  kjp(k, T, va, pa, dp);
  for (int step = 1; va < vend; ++step) {
    if (step > MAXSCAN) fluidfail(fluid, P, T);
    const double vb = std::fmin(va * SCAN, vend);
    double pb;
    kjp(k, T, vb, pb, dp);
    if (pa > P && pb <= P) {
      const double v = kjroot(k, P, T, va, vb);
      const double l = fpure(k, T, P * v / (R * T), v);
      if (best == 0.0 || l < lbest) {
        best = v;
        lbest = l;
      }
    }
    va = vb;
    pa = pb;
  }
  if (best == 0.0) fluidfail(fluid, P, T);
  Z = P * best / (R * T);
  return best;
}

std::string_view fluidname(Kjsp sp) {
  return sp == Kjsp::CO2 ? "CK&J (Kerrick-Jacobs CO2)" : "WK&J (Kerrick-Jacobs H2O)";
}

double phicap(double lnphi) { return std::exp(std::fmin(lnphi, LNPHIMAX)); }

/// ln phi of species i (own fraction xi, constants ki) in the mixture of volume V,
/// Z and constants m; cij, dij, eij the cross terms.
double fmix(const Kjc& ki, double xi, double xj, double cij, double dij, double eij, const Kjc& m, double T,
            double Z, double V) {
  const double Q = R * std::pow(T, 1.5), bm = m.b, bi = ki.b, cm = m.c, dm = m.d, em = m.e;
  const double L = std::log((V + bm) / V), y = bm / (4.0 * V), om = 1.0 - y;
  const double D = 2.0 * ki.d * xi + 2.0 * dij * xj + dm;
  const double E = 2.0 * ki.e * xi + 2.0 * eij * xj + 2.0 * em;
  const double vb = V + bm;
  return bi / bm * (4.0 * y - 2.0 * y * y) / (om * om * om) + (4.0 * y - 3.0 * y * y) / (om * om) -
         (2.0 * cij * xj + 2.0 * ki.c * xi) * L / (Q * bm) - cm * bi / (Q * bm * vb) + cm * bi * L / (Q * bm * bm) -
         D / (Q * bm * V) + D * L / (Q * bm * bm) + dm * bi / (Q * V * bm * vb) + 2.0 * bi * dm / (vb * Q * bm * bm) -
         2.0 * bi * dm * L / (Q * bm * bm * bm) - E / (2.0 * Q * bm * V * V) + E / (Q * bm * bm * V) -
         E * L / (Q * bm * bm * bm) + bi * em / (2.0 * Q * bm * V * V * vb) - 3.0 * em * bi / (2.0 * Q * bm * bm * V * vb) +
         3.0 * em * bi * L / (Q * bm * bm * bm * bm) - 3.0 * em * bi / (vb * Q * bm * bm * bm) - std::log(Z);
}

}  // namespace

void wckj(double T, double P, Kjsp species, double& phi, double& V) {
  const Kjc k = species == Kjsp::CO2 ? constco2(T) : consth2o(T);
  pfluid(fluidname(species), P, T);
  double Z;
  V = kjvol(fluidname(species), k, P, T, Z);
  phi = phicap(fpure(k, T, Z, V));
}

void kundj(Kjsp species, double P, double T, double& G, double& V) {
  double phi, vcm;
  wckj(T, P, species, phi, vcm);
  G = gcp(species == Kjsp::CO2 ? KD_CO2 : KD_H2O, T) + RG * T * std::log(P * phi);
  V = vcm / 10.0;
}

void mixkj(double T, double P, double x, double& phi1, double& phi2, double& a1, double& a2) {
  constexpr std::string_view fluid = "H2O-CO2 (Kerrick-Jacobs mixture)";
  pfluid(fluid, P, T);
  a1 = x;
  a2 = 1.0 - x;
  const double TC = T - 273.15;
  const Kjc k1 = constco2(T), k2 = consth2o(T);
  double z1, z2;
  const double v1 = kjvol(fluid, k1, P, T, z1), v2 = kjvol(fluid, k2, P, T, z2);
  phi1 = phicap(fpure(k1, T, z1, v1));
  phi2 = phicap(fpure(k2, T, z2, v2));
  if (TC < TCLO || TC > TCHI) return;

  const double xw = 1.0 - x;
  const double cij = std::sqrt(k1.c * k2.c), dij = std::sqrt(k1.d * k2.d), eij = std::sqrt(k1.e * k2.e);
  const Kjc m{58.0 * x + 29.0 * xw, k1.c * x * x + k2.c * xw * xw + 2.0 * x * xw * cij,
              k1.d * x * x + k2.d * xw * xw + 2.0 * x * xw * dij, k1.e * x * x + k2.e * xw * xw + 2.0 * x * xw * eij};
  double zm;
  const double vm = kjvol(fluid, m, P, T, zm);
  a1 = std::exp(fmix(k1, x, xw, cij, dij, eij, m, T, zm, vm)) * x / phi1;
  a2 = std::exp(fmix(k2, xw, x, cij, dij, eij, m, T, zm, vm)) * xw / phi2;
}
