// Chlorite models, ideal mixing on sites written in the endmember fractions:
// CHLVIDAL (CLINOCHLORE, DAPHNITE, Am-vid, SUDOITE) and CHLFe (CLINOCHLORE,
// DAPHNITE, Fe-Am, SUDOITE) after Vidal, CHLlwv (clinochlore, daphnite,
// amesite, sudLANARI), and CHLHOPO (Al-free-chlorite, clinochlore, daphnite,
// amesite) as published by Holland.
#include <cmath>

#include "thermo/models.h"

namespace {

void chlvidal(const double* x, double* a) {
  const double f = (x[1] + x[2] + x[4]) / 2.0;
  const double g = x[3] + f;
  const double h = x[4] / 2.0;
  const double y = x[1] + x[3] + h;
  const double y4 = y * y * y * y;
  a[1] = 4.0 * f * g * x[1] * y4;
  a[2] = 4.0 * f * g * std::pow(x[2], 5);
  a[3] = g * g * x[3] * y4;
  a[4] = 64.0 * f * g * x[4] * y * y * h * h;
}

void chlfe(const double* x, double* a) {
  const double f = (x[1] + x[2] + x[4]) / 2.0;
  const double g = x[3] + f;
  const double h = x[4] / 2.0;
  const double m = x[1] + h;     // Mg-type occupancy
  const double fe = x[2] + x[3];  // Fe occupancy
  a[1] = 4.0 * f * g * x[1] * std::pow(m, 4);
  a[2] = 4.0 * f * g * x[2] * std::pow(fe, 4);
  a[3] = g * g * x[3] * std::pow(fe, 4);
  a[4] = 64.0 * f * g * x[4] * m * m * h * h;
}

void chllwv(const double* x, double* a) {
  const double g = (1.0 - x[3]) / 2.0;
  const double l = 1.0 - g;
  const double e = 1.0 - x[4] / 2.0;
  const double y = 5.0 * x[2] / (5.0 * x[1] + 5.0 * x[2] + 4.0 * x[3] + 2.0 * x[4]);
  const double h = (e * (1.0 - y)) * (e * (1.0 - y));
  const double k = (e * y) * (e * y);
  const double q = x[4] / 2.0;
  a[1] = 4.0 * h * h * (1.0 - y) * (1.0 - x[3] - x[4]) * l * g;
  a[2] = 4.0 * k * k * y * (1.0 - x[3] - x[4]) * l * g;
  a[3] = x[3] * h * h * l * l;
  a[4] = 64.0 * q * q * h * x[4] * l * g;
}

void chlhopo(const double* x, double* a) {
  const double e = (x[2] + x[3]) / 2.0 + x[4];
  const double f = 1.0 - e;
  const double b = (x[2] + x[3]) / 2.0;
  const double h = 1.0 - x[3];
  const double l = (f + b) * h;
  const double m = h * h * h * h;
  a[1] = (f - b) * h * l * m * f * f;
  a[2] = 4.0 * m * l * (e + b) * e * f;
  a[3] = 4.0 * std::pow(x[3], 5) * (f + b) * (e + b) * e * f;
  a[4] = e * e * (e + b) * (e - b) * m;
}

}  // namespace

void chlorite_act(Model m, const double* x, double* a) {
  switch (m) {
    case Model::CHLVIDAL: chlvidal(x, a); break;
    case Model::CHLFe: chlfe(x, a); break;
    case Model::CHLlwv: chllwv(x, a); break;
    case Model::CHLHOPO: chlhopo(x, a); break;
    default: break;
  }
}
