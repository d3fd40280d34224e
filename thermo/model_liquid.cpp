// Liquid models: the silicate-melt models LIQtc, LIQtc6, LIQtc6F and LIQtc62
// (mixing of melt endmembers with a water term), the ideal forsterite-quartz
// melt FOQZ, and the two-component oxide liquids MGSI.L, MNTI.L, MGTI.L and
// FETI.L by the quasi-chemical model after Pelton (`quasi`).
#include <array>
#include <cmath>

#include "thermo/models.h"

namespace {

// Quasi-chemical parameters of one oxide liquid: equivalence factors b1, b2,
// coordination number z, interaction polynomial c(k) = w(k) - e(k) T (J),
// k = 1..NQ (slot 0 unused).
constexpr int NQ = 11;
struct Quasi {
  double b1, b2, z;
  std::array<double, NQ + 1> w, e;
};

// Oxide-liquid tables (Pelton quasi-chemical model).
constexpr Quasi MGSI{0.6887, 1.3774, 2.0,
                     {0, -86571.0, -57789.0, 0, 0, 0, 0, 0, 272353.0, 0, 0, 0},
                     {0, 0, -43.489, 0, 0, 0, 0, 0, 99.583, 0, 0, 0}};
constexpr Quasi MNTI{0.6887, 1.3774, 2.0,
                     {0, -33874.0, 0, -24987.0, 0, 0, 0, 0, 0, 0, 0, 0},
                     {}};
constexpr Quasi MGTI{0.6887, 1.3774, 2.0, {0, -51764.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}};
constexpr Quasi FETI{0.6887, 1.3774, 2.0,
                     {0, -12405.0, 0, -10227.0, 0, 0, 0, 0, 0, 0, 0, 0},
                     {}};

// Powers of Y2 below this end the interaction polynomial.
constexpr double YSMALL = 1e-20;

void quasi(const Quasi& q, double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double x1 = x[1];
  const double x2 = x[2];
  const double h = q.b1 * x1 + q.b2 * x2;
  const double y1 = q.b1 * x1 / h;
  const double y2 = q.b2 * x2 / h;
  double c[NQ + 1];
  for (int k = 1; k <= NQ; ++k) c[k] = q.w[k] - q.e[k] * T;
  // omega = sum c(k) Y2^(k-1) and its derivative omega' = sum (k-1) c(k) Y2^(k-2);
  // the term of omega' with the power Y2^(k-1) is k c(k+1) Y2^(k-1).
  double om = c[1];
  double omd = c[2];
  if (y2 >= YSMALL) {
    double pw = 1.0;
    for (int k = 2; k <= NQ; ++k) {
      pw *= y2;
      om += c[k] * pw;
      if (k < NQ) omd += k * c[k + 1] * pw;
      if (pw < YSMALL) break;
    }
  }
  const double u = std::exp(om / (rt * q.z / 2.0));
  const double xp = 2.0 * y1 * y2 / (1.0 + std::sqrt(1.0 + 4.0 * y1 * y2 * (u - 1.0)));
  a[1] = (y1 - xp > 0.0 && x1 > 0.0)
             ? x1 * std::pow((y1 - xp) / (y1 * y1), q.z * q.b1 / 2.0) *
                   std::exp(-q.b1 * xp * y2 * omd / rt)
             : 0.0;
  a[2] = (y2 - xp > 0.0 && x2 > 0.0)
             ? x2 * std::pow((y2 - xp) / (y2 * y2), q.z * q.b2 / 2.0) *
                   std::exp(q.b2 * xp * y1 * omd / rt)
             : 0.0;
}

// LIQtc, LIQtc6 (8 endmembers, water last) and LIQtc6F (a ninth, KF_liq).
void liqtc(const double* x, double* a, bool kf) {
  double s = x[6] + x[7];
  if (s == 0.0) s = 1.0;
  const double w = 1.0 - x[8];
  for (int i = 1; i <= 5; ++i) a[i] = x[i] * w;
  a[6] = std::pow(x[6] / s, 4) * x[6] * w;
  a[7] = std::pow(x[7] / s, 4) * x[7] * w;
  a[8] = x[8] * x[8];
  if (kf) a[9] = x[9] * w;
}

// LIQtc62: fayalite and forsterite on a five-fold site, anorthite ninth.
void liqtc62(const double* x, double* a) {
  const double g = x[6] + x[7];
  const double t = g == 0.0 ? 1.0 : g;
  const double w = 1.0 - x[8];
  for (int i = 1; i <= 5; ++i) a[i] = x[i] * w;
  a[9] = x[9] * w;
  a[6] = std::pow(x[6] / t, 5) * g * w;
  a[7] = std::pow(x[7] / t, 5) * g * w;
  a[8] = x[8] * x[8];
}

}  // namespace

void liquid_act(Model m, double T, const double* x, double* a) {
  switch (m) {
    case Model::LIQtc:
    case Model::LIQtc6: liqtc(x, a, false); break;
    case Model::LIQtc6F: liqtc(x, a, true); break;
    case Model::LIQtc62: liqtc62(x, a); break;
    case Model::FOQZ:
      for (int i = 1; i <= 3; ++i) a[i] = x[i];
      break;
    case Model::MGSIL: quasi(MGSI, T, x, a); break;
    case Model::MNTIL: quasi(MNTI, T, x, a); break;
    case Model::MGTIL: quasi(MGTI, T, x, a); break;
    case Model::FETIL: quasi(FETI, T, x, a); break;
    default: break;
  }
}
