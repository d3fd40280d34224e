// The stable-phase queries of the checks and the plot writers: the name of a
// tableau column, and the value of a named variable of one phase or of the
// whole system. Names compare case-insensitively with trailing blanks
// ignored (`vergl`).
#include <string_view>

#include "env/text.h"
#include "report/results.h"
#include "state/fstr.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/report.h"
#include "state/results.h"
#include "state/store.h"

namespace {

constexpr std::string_view BULK = "bulk";
constexpr int BULKLEN = 4;  // the system query is recognised by its first 4 characters

double system_value(std::string_view var, bool& named) {
  named = true;
  double v = 0.0, H = 0.0, S = 0.0, Cp = 0.0;
  if (vergl(var, "G")) return plre.totwt;
  if (vergl(var, "VG")) {
    vtotofg(v);
    return v;
  }
  if (vergl(var, "HG")) {
    hsctotofg(H, S, Cp);
    return H;
  }
  if (vergl(var, "H-H0")) {
    hminh0tot(v);
    return v;
  }
  if (vergl(var, "SG")) {
    hsctotofg(H, S, Cp);
    return S;
  }
  if (vergl(var, "CPG")) {
    hsctotofg(H, S, Cp);
    return Cp;
  }
  if (vergl(var, "VSOL")) return vcre.volsol;
  if (vergl(var, "WTSOL")) return vcre.wtsol;
  // With no solid phase the density is 0, as the report shows it.
  if (vergl(var, "RHOSOL")) return vcre.volsol != 0.0 ? vcre.wtsol / vcre.volsol : 0.0;
  named = false;
  return 0.0;
}

// Last run component named `name` (any letter case), 0 when none.
int component(std::string_view name) {
  int found = 0;
  for (int k = 1; k <= plin.nc; ++k)
    if (vergl(plch.chname[k], name)) found = k;
  return found;
}

// Molar volume of column iph: from the volume calculation for a stable
// entry, else the column's own.
double volume(int iph) { return iph <= plin.nstable ? plre.volm[iph] : colvol(iph); }

// Fraction of component a in a + b of column iph; 0 when both are 0.
double ratio(int iph, int a, int b) {
  const double xa = a > 0 ? plre.x[a][iph] : 0.0;
  const double xb = b > 0 ? plre.x[b][iph] : 0.0;
  return xa + xb != 0.0 ? xa / (xa + xb) : 0.0;
}

enum class Known { Yes, No, NoValue };

// Named phase variables; NoValue: the name is known but has no value here.
Known phase_value(std::string_view var, int iph, int isol, double& value) {
  double H = 0.0, S = 0.0, Cp = 0.0;
  if (vergl(var, "V")) {
    value = volume(iph);
  } else if (vergl(var, "V/V0")) {
    if (isol != 0) return Known::No;
    const double v0 = dare.redata[plin.nummer[iph]][DR_V0R];
    if (v0 == 0.0) return Known::NoValue;
    value = volume(iph) / (10.0 * v0);
  } else if (vergl(var, "VG")) {
    volofg(iph, value);
  } else if (vergl(var, "V2")) {
    volofgg(iph, value);
  } else if (vergl(var, "HG")) {
    hscofg(iph, value, S, Cp);
  } else if (vergl(var, "H-H0")) {
    hminh0(iph, value);
  } else if (vergl(var, "SG")) {
    hscofg(iph, H, value, Cp);
  } else if (vergl(var, "CPG")) {
    hscofg(iph, H, S, value);
  } else if (vergl(var, "N")) {
    value = plre.nn[iph];
  } else if (vergl(var, "G")) {
    value = plre.g[iph];
  } else if (vergl(var, "FE#")) {
    value = ratio(iph, component("FE"), component("MG"));
  } else if (vergl(var, "MG#")) {
    value = ratio(iph, component("MG"), component("FE"));
  } else if (vergl(var, "BETA")) {
    beta(iph, value);
  } else {
    return Known::No;
  }
  return Known::Yes;
}

}  // namespace

void getname(int i, int& isol, TextRef name) {
  const int p = plin.nummer[i];
  if (p >= 1) {
    name.set(plch.name[p]);
    isol = 0;
  } else {
    isol = plin.emcode[i];
    name.set(plch.solnam[isol]);
  }
}

void getval(std::string_view ph, std::string_view var, double factor, int& iph, int& isol, int& icode,
            double& value) {
  iph = 0;
  isol = 0;
  icode = 0;
  value = 0.0;

  if (vergl(substr1(ph, 1, BULKLEN), BULK)) {
    iph = BULKCOL;
    bool named = false;
    const double v = system_value(var, named);
    if (named) {
      icode = NAMEDVAR;
      value = v / factor;
      return;
    }
    const int k = component(var);
    if (k > 0) {
      icode = k;
      value = inre.bulk[k];  // an amount of the bulk: not divided
    }
    return;
  }

  Fstr<32> colname;
  for (int i = 1; i <= plin.NMAX; ++i) {
    int is = 0;
    getname(i, is, colname);
    if (!vergl(colname, ph)) continue;
    if (is > 0 && plin.nstable < 1 && toin.minisug[is] != plin.sugg[i]) continue;
    iph = i;
    isol = is;
    break;
  }
  if (iph == 0) return;

  double v = 0.0;
  switch (phase_value(var, iph, isol, v)) {
    case Known::Yes:
      icode = NAMEDVAR;
      value = v / factor;
      return;
    case Known::NoValue:
      return;
    case Known::No:
      break;
  }

  icode = component(var);
  if (icode == 0 && isol > 0) {
    int j = 0;
    for (int s = 1; s <= plin.nsite[isol]; ++s)
      for (int e = 1; e <= plin.nelps[isol][s] && j < SIELMAX; ++e) {
        ++j;
        if (vergl(plch.siel[isol][j], var)) icode = -j;
      }
  }
  if (icode > 0) value = plre.x[icode][iph] / factor;
  if (icode < 0) value = vcre.xelsi[isol][-icode] / factor;
}
