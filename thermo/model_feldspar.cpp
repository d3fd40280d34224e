// Feldspar models: FSP and FSPc (albite, K-feldspar, anorthite), G-FSP
// (albite, anorthite, sanidine; after Ghiorso 1984) and FSP-HP1..3 (K-feldspar,
// albite, anorthite; asymmetric mixing after Holland and Powell 2003).
#include <cmath>

#include "thermo/models.h"

namespace {

// Reference: M. S. Ghiorso (1984), Contrib. Mineral. Petrol. 86, 360-374:
// the G-FSP interaction polynomials (J).
constexpr double GFSP_AB0 = 28211.0974;
constexpr double GFSP_AB1 = -39485.4998;
constexpr double GFSP_AN0 = 8468.3475;
constexpr double GFSP_AN1 = 39485.4998;

// Reference: T. Holland and R. Powell (2003), Contrib. Mineral. Petrol. 145,
// 492-501: the FSP-HP size factors and interaction energies. The size factor
// of albite and the W12 coefficients enter in single precision; these are the
// values single precision gives for 0.643, 1.643, 10.8 and 0.343.
constexpr double ALB = 0.6430000066757202;    // size factor of albite
constexpr double SUM2 = 1.6430000066757202;  // size factors of a K-feldspar-albite pair
constexpr double W12S = 10.800000190734863;   // J/K
constexpr double W12V = 0.34299999475479126;  // J/bar
constexpr double W12H = 25100.0;              // J
constexpr double W13 = 40000.0;               // J, K-feldspar-anorthite
constexpr double W23 = 3100.0;                // J, albite-anorthite

void fsp(const double* x, double* a) {
  const double x3 = x[3];
  a[1] = x[1] * (1.0 - x3 * x3);
  a[2] = x[2] * (1.0 - x3 * x3);
  a[3] = x3 * (1.0 + x3) * (1.0 + x3) / 4.0;
}

// The anorthite term is x2 (1 + x2)^2 / 4, the form of FSP, so that pure
// anorthite has activity 1.
void gfsp(double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double x1 = x[1];
  const double x2 = x[2];
  a[1] = x1 * (2.0 - x1) * std::exp((GFSP_AB0 + GFSP_AB1 * x1) * x2 * x2 / rt);
  a[2] = x2 * (1.0 + x2) * (1.0 + x2) / 4.0 *
         std::exp((GFSP_AN1 * x2 + GFSP_AN0) * x1 * x1 / rt);
  a[3] = x[3];
}

// Asymmetric formalism with size factors 1 (K-feldspar), ALB (albite) and 1
// (anorthite): f are the size-weighted fractions.
void fsphp(double P, double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double s = x[1] + ALB * x[2] + x[3];
  const double f1 = x[1] / s;
  const double f2 = ALB * x[2] / s;
  const double f3 = x[3] / s;
  const double w12 = W12H - W12S * T + W12V * P;
  const double k1 = 2.0 / SUM2;        // 2 / (1 + 0.643)
  const double k2 = 2.0 * ALB / SUM2;  // 2 * 0.643 / (1 + 0.643)
  a[1] = x[1] * std::exp((f2 * (1.0 - f1) * k1 * w12 + (1.0 - f1) * f3 * W13 -
                          f2 * f3 * k1 * W23) / rt);
  a[2] = x[2] * std::exp((f1 * (1.0 - f2) * k2 * w12 + (1.0 - f2) * f3 * k2 * W23 -
                          f3 * f1 * ALB * W13) / rt);
  a[3] = x[3] * std::exp((f1 * (1.0 - f3) * W13 + (1.0 - f3) * f2 * k1 * W23 -
                          f1 * f2 * k1 * w12) / rt);
}

}  // namespace

void feldspar_act(Model m, double P, double T, const double* x, double* a) {
  switch (m) {
    case Model::FSP:
    case Model::FSPc: fsp(x, a); break;
    case Model::GFSP: gfsp(T, x, a); break;
    case Model::FSPHP1:
    case Model::FSPHP2:
    case Model::FSPHP3: fsphp(P, T, x, a); break;
    default: break;
  }
}
