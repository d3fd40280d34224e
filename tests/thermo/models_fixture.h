// Test fixture: builds one solution directly in the phase-model state (no
// database file), the way the solution reader leaves it after closing the
// solution, with the Margules, site-Margules and van Laar terms evaluated at
// the current state (wg, swg, vlaa as given).
//
//   Solfix s(1, 'I', {gg1, gg2, gg3});   // slot 1, ideal, endmember energies
//   s.margules({1, 2}, 8000.0);          // W12, header = the term's endmembers
//   s.site(1.0, 2).occupy(1, 1, {1}).occupy(2, 1, {2}).close();
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/limits.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/models.h"

/// Sets T (K), P (bar) and RT with the gas constant R (J/(mol K)).
inline void setstate(double T, double P, double R = 8.3143) {
  sure.T = T;
  sure.TC = T - 273.15;
  sure.P = P;
  sure.R = R;
  sure.RT = R * T;
}

/// Sets every byte of one slot of a state array to 0.
template <class T>
void zeroslot(T& slot) {
  std::memset(&slot, 0, sizeof slot);
}

class Solfix {
 public:
  /// Solution `slot` with the endmember energies gg; letter 'I', 'S' or 'F'.
  /// Endmember e is phase base() + e.
  Solfix(int slot, char letter, std::initializer_list<double> gg) : is(slot) {
    clear();
    plch.modell[is] = std::string_view(&letter, 1);
    plch.solnam[is] = "TEST";
    plre.alpha[is] = 1.0;
    pllo.solok[is] = true;
    int e = 0;
    for (double g : gg) {
      ++e;
      const int p = base() + e;
      plin.em[is][e] = p;
      plre.gg[p] = g;
      plre.vv[p] = 0.0;
      plch.name[p] = "EM" + std::to_string(e);
      plch.abk[p] = "E" + std::to_string(e);
    }
    plin.nend[is] = e;
    if (plin.nsol < is) plin.nsol = is;
  }

  int base() const { return 20 + (is - 1) * EMAX; }
  int phase(int e) const { return plin.em[is][e]; }

  /// Margules term with the given endmember indices (repeats give powers),
  /// energy w (J) and exponent wk, from a block whose header names `header`
  /// (by default the distinct endmembers of the term).
  Solfix& margules(std::initializer_list<int> idx, double w, double wk = 0.0,
                   std::initializer_list<int> header = {}) {
    const int m = ++plin.nmarg[is];
    int p = 0;
    for (int i : idx) {
      plin.indx[is][m][++p] = i;
      ++plin.qq[is][m][i];
    }
    plin.poly[is][m] = p;
    int r = 0;
    if (header.size() == 0) {
      for (int e = 1; e <= EMAX; ++e)
        if (plin.qq[is][m][e] > 0) plin.sjind[is][m][++r] = e;
    } else {
      for (int e : header) plin.sjind[is][m][++r] = e;
    }
    plin.range[is][m] = r;
    for (int k = 1; k <= r; ++k) plre.dsjdx[is][m][plin.sjind[is][m][k]] = 1.0;
    plre.wg[is][m] = w;
    plre.wk[is][m] = wk;
    return *this;
  }

  /// A site of multiplicity `mult` with `nspec` species.
  Solfix& site(double mult, int nspec) {
    const int s = ++plin.nsite[is];
    plre.sitmul[is][s] = mult;
    plin.nelps[is][s] = nspec;
    return *this;
  }

  /// Species (numbered on the site) that endmember e places on the positions
  /// of site s.
  Solfix& occupy(int e, int s, std::initializer_list<int> species) {
    int c = 0;
    for (int sp : species) plin.elsi[is][e][s][++c] = sp;
    return *this;
  }

  /// Builds the site-species tables nsiel, emxx, nemqq, emqq.
  Solfix& close() {
    int j = 0;
    for (int s = 1; s <= plin.nsite[is]; ++s) {
      const int npos = static_cast<int>(plre.sitmul[is][s]);
      for (int sp = 1; sp <= plin.nelps[is][s]; ++sp) {
        ++j;
        plin.nemqq[is][j] = 0;
        for (int k = 1; k <= plin.nend[is]; ++k) {
          int nk = 0;
          for (int c = 1; c <= npos; ++c)
            if (plin.elsi[is][k][s][c] == sp) ++nk;
          plre.emxx[is][j][k] = nk / plre.sitmul[is][s];
          if (nk > 0) plin.emqq[is][j][++plin.nemqq[is][j]] = k;
        }
      }
    }
    plin.nsiel[is] = j;
    return *this;
  }

  /// Site-Margules term over the overall site species `species`, energy w (J).
  Solfix& sitemarg(std::initializer_list<int> species, double w) {
    const int m = ++plin.nsmarg[is];
    int p = 0;
    for (int j : species) plin.sindx[is][m][++p] = j;
    plin.smpoly[is][m] = p;
    plre.swg[is][m] = w;
    return *this;
  }

  /// Van Laar sizes: the constant parts vlaa0 (negative: the endmember volume
  /// is the size) and the endmember volumes vv; vlaa starts at vlaa0.
  Solfix& laar(std::initializer_list<double> vlaa0, std::initializer_list<double> vv) {
    pllo.laar[is] = true;
    int e = 0;
    for (double v : vlaa0) {
      ++e;
      plre.vlaa0[is][e] = v;
      plre.vlaa[is][e] = v;
    }
    e = 0;
    for (double v : vv) plre.vv[phase(++e)] = v;
    return *this;
  }

  /// Built-in model `code` with the database endmember names (letter 'F').
  Solfix& builtin(std::string_view code, std::initializer_list<const char*> names) {
    plch.modell[is] = "F";
    plch.solnam[is] = code;
    Fstr<16> em[EMAX + 2];
    int k = 0;
    for (const char* s : names) {
      em[++k] = s;
      plch.name[phase(k)] = s;
    }
    int emnr[EMAX + 1];
    solini(code, k, em, plin.nembas[is], emnr);
    for (int m = 1; m <= EMAX; ++m) plin.embcod[is][m] = emnr[m];
    return *this;
  }

  const int is;

 private:
  void clear() {
    zeroslot(plin.em[is]);
    zeroslot(plin.embcod[is]);
    zeroslot(plin.nembas[is]);
    zeroslot(plin.nend[is]);
    zeroslot(plin.nsite[is]);
    zeroslot(plin.nelps[is]);
    zeroslot(plin.elsi[is]);
    zeroslot(plin.nsiel[is]);
    zeroslot(plin.nemqq[is]);
    zeroslot(plin.emqq[is]);
    zeroslot(plin.nmarg[is]);
    zeroslot(plin.poly[is]);
    zeroslot(plin.indx[is]);
    zeroslot(plin.qq[is]);
    zeroslot(plin.range[is]);
    zeroslot(plin.sjind[is]);
    zeroslot(plin.nsmarg[is]);
    zeroslot(plin.smpoly[is]);
    zeroslot(plin.sindx[is]);
    zeroslot(plin.nnegem[is]);
    zeroslot(plin.negem[is]);
    zeroslot(plin.nstrem[is]);
    zeroslot(plre.sitmul[is]);
    zeroslot(plre.emxx[is]);
    zeroslot(plre.xelsi[is]);
    zeroslot(plre.wg[is]);
    zeroslot(plre.wk[is]);
    zeroslot(plre.dsjdx[is]);
    zeroslot(plre.swg[is]);
    zeroslot(plre.vlaa[is]);
    zeroslot(plre.vlaa0[is]);
    zeroslot(plre.minem[is]);
    zeroslot(plre.xemmax[is]);
    pllo.laar[is] = false;
  }
};
