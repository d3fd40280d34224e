// White-mica models after Vidal: MICA4o (CELADONITE, MUSCOVITE, PYROPHYLLITE)
// and MICA4 (MG-CEL, MUSCOVITE, PRL, FE-CEL, PG), ideal mixing on sites with
// built-in interaction energies that depend on P and T (J, T in K, P in bar).
#include <cmath>

#include "thermo/models.h"

namespace {

// The interaction energies of the white-mica models after Vidal, as the
// models give them (the model descriptions name no paper): W = H - S T + V P
// in J, with S in J/K, V in J/bar, T in K and P in bar.
struct Wterm {
  double H, S, V;
  double at(double P, double T) const { return H - S * T + V * P; }
};
// MICA4o; S has the opposite sign of W1 of MICA4.
constexpr Wterm W_4O{-30500.0, -15.0, 0.78};
// MICA4.
constexpr Wterm W1{-30500.0, 15.0, 0.78};
constexpr Wterm W2{-5500.0, 15.0, 0.65};
constexpr Wterm WA{45000.0, 10.0, -0.85};
constexpr Wterm WB{35000.0, 25.0, -0.85};
constexpr Wterm WE{12230.0, -5.0, 0.67};
constexpr Wterm WH{19621.0, 2.0, -0.46};
constexpr Wterm WC{40000.0, 5.0, 0.0};

}  // namespace

void mica4o(double P, double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double w = W_4O.at(P, T);
  const double e = (x[1] + 2.0 * x[2] + 2.0 * x[3]) / 2.0;
  const double l = (2.0 * x[1] + x[2] + 2.0 * x[3]) / 2.0;
  const double r = x[1] / 2.0;
  const double ex23 = std::exp(w * r * (1.0 - e) / rt);
  a[1] = 4.0 * l * l * e * r * (x[1] + x[2]) * std::exp((e - 0.5) * w * (0.5 - r) / rt);
  a[2] = 4.0 * l * (x[2] / 2.0) * e * e * (x[1] + x[2]) * ex23;
  a[3] = x[3] * l * l * e * e * ex23;
}

void mica4(double P, double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double x1 = x[1], x2 = x[2], x3 = x[3], x4 = x[4], x5 = x[5];
  const double w1 = W1.at(P, T);
  const double w2 = W2.at(P, T);
  const double wa = WA.at(P, T);
  const double wb = WB.at(P, T);
  const double we = WE.at(P, T);
  const double wh = WH.at(P, T);
  const double wc = WC.at(P, T);
  const double b = x1 + x2 + x4;
  const double o = (x1 + 2.0 * x2 + 2.0 * x3 + x4 + 2.0 * x5) / 2.0;
  const double r = x1 / 2.0;
  const double z = (2.0 * x1 + x2 + 2.0 * x3 + 2.0 * x4 + x5) / 2.0;
  const double k = (we + wh + wb + wa + 2.0 * wc) / 2.0;
  const double l = wa * (x3 * x3 - 2.0 * b * x3 * x3) + wb * (2.0 * b * x3 - 2.0 * b * b * x3) +
                   we * (2.0 * b * x5 - 2.0 * b * b * x5) + wh * (x5 * x5 - 2.0 * b * x5 * x5) -
                   2.0 * x5 * x5 * x3 * wc - 2.0 * x3 * x3 * x5 * wc +
                   (x3 * x5 - 2.0 * x5 * b * x3) * k;
  const double u = (0.5 - x4 / 2.0) * w2 * o;
  const double v = r * w1 * (0.5 - o) + (x4 / 2.0) * w2 * (0.5 - o);
  const double q = r * w1 * (1.0 - o) + w2 * o * (1.0 - o);
  a[1] = 4.0 * r * z * z * o * b *
         std::exp((w1 * o * (0.5 - r) + u - w2 * o / 2.0 + v + l) / rt);
  a[2] = 2.0 * b * (x2 + x5) * z * o * o * std::exp((l + q) / rt);
  a[3] = x3 * o * o * z * z *
         std::exp((wb * (b * b - 2.0 * b * b * x3) + wa * (2.0 * b * x3 - 2.0 * b * x3 * x3) +
                   wc * (2.0 * x3 * x5 - 2.0 * x3 * x3 * x5) + wc * (x5 * x5 - 2.0 * x5 * x5 * x3) -
                   2.0 * x5 * b * b * we - 2.0 * b * x5 * x5 * wh + (x5 * b - 2.0 * x5 * b * x3) * k +
                   q) / rt);
  a[4] = 2.0 * x4 * z * z * o * b *
         std::exp((u + r * w1 * (0.5 - o) - w1 * r / 2.0 + v + l) / rt);
  a[5] = 2.0 * x5 * (x2 + x5) * z * o * o *
         std::exp(((x3 * b - 2.0 * x5 * b * x3) * k + wc * (x3 * x3 - 2.0 * x3 * x3 * x5) +
                   wc * (2.0 * x3 * x5 - 2.0 * x5 * x5 * x3) + wh * (2.0 * b * x5 - 2.0 * b * x5 * x5) +
                   we * (b * b - 2.0 * x5 * b * b) - 2.0 * b * x3 * x3 * wa - 2.0 * x3 * b * b * wb +
                   q) / rt);
}
