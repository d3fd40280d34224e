// Pyroxene models. All but OPX-HP are ideal mixing on sites written in the
// endmember fractions; the tetrahedral site enters through the powers 0.5,
// 0.25 and 0.125 of sums of fractions.
//   SOPX (Holland and Powell 2011 orthopyroxene), OPX6 and OPXW14 (White and
//   others 2014), OPX-HP (Holland and Powell orthopyroxene with an order
//   parameter and interaction energies), CPXHO13, OPXHO13 and HPX (Holland and
//   others 2013), CPXg (Green and others 2016).
#include <cmath>

#include "thermo/models.h"

namespace {

constexpr double R2 = 1.4142135623730951;  // sqrt(2)

// Reference: R. Powell and T. J. B. Holland (1999), Am. Mineral. 84, 1-14:
// the symmetric interaction energies (J) of the OPX-HP orthopyroxene between
// enstatite (EN), ferrosilite (FS), ordered fm pyroxene (FM) and Mg-Tschermak
// pyroxene (TS); W(EN,TS) is 0. Below, h, g, r and e are the proportions of
// EN, FS, FM and TS; the exponents of a1 to a4 are RT ln(gamma) = -sum over
// the pairs of W(ij) q(i) q(j), with q(i) = 1 - p(i) for the endmember itself
// and -p(i) for the others.
constexpr double W_EN_FS = 6800.0;
constexpr double W_EN_FM = 4500.0;
constexpr double W_FS_FM = 4500.0;
constexpr double W_FS_TS = -1000.0;
constexpr double W_FM_TS = 1200.0;

// Enstatite, Ferrosilite, Mg-tscher_pyrox, FM.pyx.
void sopx(const double* x, double* a) {
  const double s = x[1] + x[2] + x[3] / 2.0 + x[4];
  const double s5 = std::pow(s, 0.5);
  a[1] = (x[1] + x[4]) * (x[1] + x[3]) * s5;
  a[2] = x[2] * (x[4] + x[2]) * s5;
  a[3] = R2 * (x[1] + x[3]) * x[3] * std::pow(s, 0.25) * std::pow(x[3] / 2.0, 0.25);
  a[4] = (x[1] + x[4]) * (x[4] + x[2]) * s5;
}

// en, fs, fm, mgts, fopx, Mn-opx, orthodiopside.
void opx6(const double* x, double* a) {
  const double s = x[1] + x[2] + x[3] + x[4] / 2.0 + x[5] / 2.0 + x[6] + x[7];
  const double m = x[1] + x[3] + x[7];
  const double n = x[1] + x[4] + x[5];
  const double q = std::pow((x[5] + x[4]) / 2.0, 0.25);
  const double s5 = std::pow(s, 0.5);
  const double s25 = std::pow(s, 0.25);
  a[1] = n * m * s5;
  a[2] = x[2] * (x[3] + x[2]) * s5;
  a[3] = (x[3] + x[2]) * m * s5;
  a[4] = R2 * x[4] * n * q * s25;
  a[5] = R2 * x[5] * n * q * s25;
  a[6] = x[6] * x[6] * s5;
  a[7] = x[7] * m * s5;
}

// enstatite, ferrosilite, fm.pyx, Mg-Tscher.pyx, Fe-Tscher.pyx: q is the Fe
// fraction on M1 from the bulk, p the order parameter, energies in J.
void opxhp(double T, const double* x, double* a) {
  const double rt = RMODEL * T;
  const double e = x[4] + x[5];
  const double q = (2.0 * x[2] + x[3] + x[5]) / (2.0 - x[4] - x[5]);
  const double p = x[2] + x[3] + x[5] - q;
  const double g = (1.0 - e) * q - p;
  const double h = 1.0 - q - e - p;
  const double r = q * e + 2.0 * p;
  const double d = 1.0 - r;
  const double c = p + (1.0 - e) - (1.0 - e) * q;
  a[1] = (1.0 - q - p) * c *
         std::exp((W_EN_FS * g * (1.0 - h) + W_EN_FM * (1.0 - h) * r - W_FS_TS * g * e -
                   W_FS_FM * g * r - W_FM_TS * e * r) / rt);
  a[2] = (p + q) * g *
         std::exp((W_EN_FS * (1.0 - g) * h - W_EN_FM * h * r + W_FS_TS * (1.0 - g) * e +
                   W_FS_FM * (1.0 - g) * r - W_FM_TS * e * r) / rt);
  a[3] = c * (p + q) *
         std::exp((W_EN_FM * h * d - W_EN_FS * g * h - W_FS_TS * g * e + W_FS_FM * g * d +
                   W_FM_TS * d * e) / rt);
  a[4] = (1.0 - q - p) * e *
         std::exp((W_FM_TS * r * (1.0 - e) - W_EN_FS * g * h - W_EN_FM * h * r +
                   W_FS_TS * (1.0 - e) * g - W_FS_FM * g * r) / rt);
  a[5] = e * (p + q) *
         std::exp((W_EN_FM * d * (1.0 + h) - W_EN_FS * g * (1.0 + h) + W_FS_TS * (1.0 - e) * g +
                   W_FS_FM * g * d - W_FM_TS * (1.0 - e) * d) / rt);
}

// Diopside, fsfud, Ca-tscher-Pyrox, Jadeite, cenfud, fm-cpx.
void cpxho13(const double* x, double* a) {
  const double s = x[1] + x[2] + x[3] / 2.0 + x[4] + x[5] + x[6];
  const double l = x[1] + x[5] + x[6];
  const double s5 = std::pow(s, 0.5);
  a[1] = l * (x[1] + x[3]) * s5;
  a[2] = x[2] * (x[6] + x[2]) * s5;
  a[3] = R2 * (x[1] + x[3]) * (x[3] + x[4]) * std::pow(s, 0.25) * std::pow(x[3] / 2.0, 0.25);
  a[4] = x[4] * (x[3] + x[4]) * s5;
  a[5] = x[5] * l * s5;
  a[6] = l * (x[6] + x[2]) * s5;
}

// diopside, cenh, cfs, jadeite2, acmite2, ocats, dcats, fmc.
void cpxg(const double* x, double* a) {
  const double b = x[7] / 2.0;
  const double e = std::pow(1.0 - b, 0.25);
  const double o = std::pow(1.0 - x[6] - b, 0.25);
  const double u = x[1] + x[2] + x[8];
  const double n = x[1] + x[6] + x[7];
  const double k = x[4] + x[6] + x[7];
  a[1] = n * u * e * o;
  a[2] = x[2] * u * e * o;
  a[3] = (x[8] + x[3]) * x[3] * e * o;
  a[4] = k * (x[4] + x[5]) * e * o;
  a[5] = x[5] * (x[4] + x[5]) * e * o;
  a[6] = k * n * e * std::pow(x[6] + b, 0.25);
  a[7] = R2 * n * k * std::pow(1.0 - b, 0.125) * std::pow(b, 0.125) *
         std::pow(1.0 - x[6] - b, 0.125) * std::pow(x[6] + b, 0.125);
  a[8] = u * (x[8] + x[3]) * e * o;
}

// Enstatite, Ferrosilite, fm-opx, or-dio, Mg-Tschermak.
void opxho13(const double* x, double* a) {
  const double s = x[1] + x[2] + x[3] + x[4] + x[5] / 2.0;
  const double f = x[1] + x[3] + x[4];
  const double s5 = std::pow(s, 0.5);
  a[1] = (x[1] + x[5]) * f * s5;
  a[2] = x[2] * (x[3] + x[2]) * s5;
  a[3] = (x[3] + x[2]) * f * s5;
  a[4] = x[4] * f * s5;
  a[5] = R2 * (x[1] + x[5]) * x[5] * std::pow(s, 0.25) * std::pow(x[5] / 2.0, 0.25);
}

}  // namespace

void pyroxene_act(Model m, double T, const double* x, double* a) {
  switch (m) {
    case Model::SOPX: sopx(x, a); break;
    case Model::OPX6:
    case Model::OPXW14: opx6(x, a); break;
    case Model::OPXHP: opxhp(T, x, a); break;
    case Model::CPXHO13: cpxho13(x, a); break;
    case Model::CPXg: cpxg(x, a); break;
    case Model::OPXHO13:
    case Model::HPX: opxho13(x, a); break;
    default: break;
  }
}
