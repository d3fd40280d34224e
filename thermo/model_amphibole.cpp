// Amphibole models, ideal mixing on sites written in the endmember fractions:
// AmpDHP (Dale and others 2005), ClAMP (Diener and others 2007), ClAMg and
// CAMPG16 (Green and others 2016), OAMP (orthoamphibole, Diener and others
// 2007 and 2012). No pressure or temperature terms.
#include <cmath>

#include "thermo/models.h"

namespace {

// tremolite, tschermakite2, pargasite2, glaucophane2, ferroactinolite,
// ferritschermak.
void ampdhp(const double* x, double* a) {
  const double l = (1.0 - x[4]) * (1.0 - x[4]);
  const double m = (1.0 - x[5]) * (1.0 - x[5]) * (1.0 - x[5]);
  const double o = x[3] / 2.0;
  const double u = o + x[2] + x[4];
  const double t = (x[2] + x[3] + x[6]) / 2.0;
  const double v = x[1] + x[4] + x[5] + t;
  // When the fractions sum to 1, t + v = 1, so s peaks at 0.5, where t = v = 0.5.
  const double s = std::sqrt(t * v);
  const double w = l * (1.0 - x[3]) * m;
  a[1] = (x[1] + o) * (x[1] + o) * w * v;
  // The factor 2 scales the pure endmember to 1: x[2] = 1 gives w = u = 1 and s = 0.5.
  a[2] = 2.0 * w * u * u * s;
  // Written with l * m because w contains 1 - x[3], which is 0 in the pure endmember. At x[3] = 1,
  // x[1] + o, u and s are each 0.5, so 8 * 0.5 * 0.5 * 0.5 = 1.
  a[3] = 8.0 * x[3] * l * m * (x[1] + o) * u * s;
  // l is left out because it falls to 0 at x[4] = 1; a[5] leaves out m for the same reason.
  a[4] = x[4] * x[4] * (1.0 - x[3]) * m * u * u * v;
  a[5] = std::pow(x[5], 5) * l * (1.0 - x[3]) * v;
  a[6] = 2.0 * w * x[6] * x[6] * s;
}

// tremolite, tschermakite2, pargasite2, glaucophane2, cummingtonite2,
// grunerite2, acam, bcam, mgriebekite.
void clamp(const double* x, double* a) {
  const double g = x[1] + x[5] + x[8] + x[3] / 2.0;
  const double u = 1.0 - x[6] - x[8];
  const double v = (1.0 - x[3]) * u * u * u;
  const double bb = (x[1] + x[2] + x[3]) * (x[1] + x[2] + x[3]);
  const double w = (x[2] + x[3]) / 2.0;
  const double h = 1.0 - w;
  const double b = x[2] + x[4] + x[3] / 2.0;
  const double s = std::sqrt(w * h);
  const double l = (x[4] + x[9]) * (x[4] + x[9]);
  // Counterpart of v with x[6] + x[8] in place of u; a[6] and a[8] use it, so both vanish when
  // x[6] and x[8] are 0.
  const double f = (1.0 - x[3]) * std::pow(x[6] + x[8], 3);
  const double c = x[6] + x[7];
  const double k = (x[6] + x[7] + x[8]) * (x[6] + x[7] + x[8]);
  a[1] = g * g * v * bb * h;
  a[2] = 2.0 * b * b * v * bb * s;
  a[3] = 8.0 * x[3] * u * u * u * g * b * bb * s;
  a[4] = b * b * v * l * h;
  a[5] = x[5] * x[5] * g * g * v * h;
  a[6] = f * c * c * k * h;
  a[7] = c * c * v * k * h;
  a[8] = g * g * f * k * h;
  a[9] = x[9] * x[9] * v * l * h;
}

// tremolite, tschermakite2, pargasite2, glaucophane2, cummingtonite,
// grunerite2, acam, bcam, mgriebekite, kpargasite, ttschermakite (or tr ..
// tts).
void clamg(const double* x, double* a) {
  // x[3] and x[10] enter d and e only as a sum, so a[3] and a[10] differ just in their leading
  // fraction.
  const double d = (x[3] + x[10]) / 2.0;
  const double g = x[1] + x[5] + x[8] + d;
  const double e = 1.0 - x[3] - x[10];
  const double h = std::pow(1.0 - x[6] - x[8], 3);
  const double f = e * h;
  const double bb = std::pow(x[1] + x[2] + x[3] + x[10] + x[11], 2);
  const double l = (x[2] + x[3] + x[10] + x[11]) / 2.0;
  const double m = 1.0 - l;
  const double o = (1.0 - x[11]) * (1.0 - x[11]);
  const double b = x[2] + x[4] + d;
  const double s = std::sqrt(l * m);
  const double u = (x[4] + x[9]) * (x[4] + x[9]);
  const double hh = std::pow(x[6] + x[8], 3) * e;
  const double c = x[6] + x[7];
  const double k = (x[6] + x[7] + x[8]) * (x[6] + x[7] + x[8]);
  a[1] = g * g * f * bb * m * o;
  a[2] = 2.0 * b * b * f * bb * s * o;
  // Takes h, not f: f includes e, which is 0 at x[3] = 1.
  a[3] = 8.0 * x[3] * h * g * b * bb * s * o;
  a[4] = b * b * f * u * m * o;
  a[5] = x[5] * x[5] * g * g * f * m * o;
  a[6] = hh * c * c * k * m * o;
  a[7] = c * c * f * k * m * o;
  a[8] = g * g * hh * k * m * o;
  a[9] = x[9] * x[9] * f * u * m * o;
  a[10] = 8.0 * x[10] * h * g * b * bb * s * o;
  // o is 0 at x[11] = 1, so the fourth power of x[11] replaces it here. The pure endmember has l =
  // m = 0.5 and s = 0.5, giving 2 * 0.5 = 1.
  a[11] = 2.0 * s * bb * e * h * std::pow(x[11], 4);
}

// anthophyllite, gedrite2, O-Mgpargasite, O-glaucophane, O-tremolite,
// Fe-anthophyll2, amo1, amo2, O-Mgriebeckite.
void oamp(const double* x, double* a) {
  const double v = 1.0 - x[3];
  const double w = x[1] + x[2] + x[3];
  const double e = std::pow(1.0 - x[6] - x[8], 3);
  const double bb = v * w * w * e;
  const double b = x[1] + x[5] + x[8] + x[3] / 2.0;
  const double c0 = (x[2] + x[3]) / 2.0;
  const double f = 1.0 - c0;
  const double d = x[2] + x[4] + x[3] / 2.0;
  const double s = std::sqrt(c0 * f);
  const double q = (x[9] + x[4]) * (x[9] + x[4]) * v * e;
  const double c = x[6] + x[7];
  const double z = v * (x[6] + x[7] + x[8]) * (x[6] + x[7] + x[8]);
  // z already carries v, so the terms built on dd or z must not multiply by v again.
  const double dd = std::pow(x[6] + x[8], 3) * z;
  a[1] = bb * b * b * f;
  a[2] = 2.0 * bb * d * d * s;
  // Spells out w * w * e instead of using bb, whose factor v is 0 at x[3] = 1.
  a[3] = 8.0 * x[3] * w * w * e * b * d * s;
  a[4] = d * d * q * f;
  a[5] = x[5] * x[5] * v * e * b * b * f;
  a[6] = dd * c * c * f;
  a[7] = z * e * c * c * f;
  a[8] = b * b * dd * f;
  a[9] = x[9] * x[9] * q * f;
}

}  // namespace

// Fractions and activities are indexed from 1, and a needs room up to a[11] for the largest model.
// x and a must not overlap: `ampdhp`, for one, reads x[1] again after writing a[1]. A model
// without a case here leaves a unchanged.
void amphibole_act(Model m, const double* x, double* a) {
  switch (m) {
    case Model::AmpDHP: ampdhp(x, a); break;
    case Model::ClAMP: clamp(x, a); break;
    case Model::ClAMg:
    case Model::CAMPG16: clamg(x, a); break;
    case Model::OAMP: oamp(x, a); break;
    default: break;
  }
}
