// Catalogue of the built-in solution models, endmember binding and the
// activity-formula dispatch.
#include "thermo/models.h"

#include <array>

#include "state/limits.h"

namespace {

// Turns a solution's model code into a catalogue row, and the row into an activity calculation. A
// Model value is itself the row index, so the enum, the table and NMODELS must keep the same order
// and length. solini matches database endmember names against the row and records the position of
// each, which lets a caller put its fractions into model order. solcal finds the row by text and
// hands over to solcalm, whose switch picks the formula routine. The table is constant and nothing
// here keeps state between calls; the work area belongs to the caller.
constexpr int CODELEN = 16;

// n has to equal the number of names listed, because the endmember search stops at n; slots after
// it hold empty views. A name's position in em is also its position in x and a for the formula
// routines, so reordering names would pair fractions with the wrong endmembers.
struct Row {
  std::string_view code;
  int n;
  std::array<std::string_view, EMAX + 1> em;  // 1..n, slot 0 unused
};

// One row per Model value, in catalogue order (row 0 is Model::None).
constexpr std::array<Row, NMODELS + 1> CATALOGUE{{
    {"", 0, {}},
    {"FSP", 3, {"", "ALBITE", "K-FELDSPAR", "ANORTHITE"}},
    {"FSPc", 3, {"", "ALBITE", "K-FELDSPAR", "ANORTHITE"}},
    {"G-FSP", 3, {"", "albite", "anorthite", "sanidine"}},
    {"FSP-HP1", 3, {"", "microcline", "albite", "anorthite-C1"}},
    {"FSP-HP2", 3, {"", "sanidine", "albite", "anorthite-C1"}},
    {"FSP-HP3", 3, {"", "sanidine", "high-albite", "anorthite-C1"}},
    {"CRD-HP", 4, {"", "cordierite", "Fe-cordierite", "hydr.cordierite", "h.Fe-cordierite"}},
    {"BIO-HP", 5, {"", "phlogopite", "annite", "eastonite", "obiotite", "siderophyllite"}},
    {"OPX-HP", 5, {"", "enstatite", "ferrosilite", "fm.pyx", "Mg-Tscher.pyx", "Fe-Tscher.pyx"}},
    {"SOPX", 4, {"", "Enstatite", "Ferrosilite", "Mg-tscher_pyrox", "FM.pyx"}},
    {"OPX6", 7,
     {"", "enstatite", "ferrosilite", "FM_pyx", "Mg-tscher_pyrox", "fopx", "Mn-Opx",
      "Orthodiopside"}},
    {"OPXW14", 7, {"", "en", "fs", "fm", "mgts", "fopx", "mnopx", "odi"}},
    {"NEPH-KS", 2, {"", "NEPHELINE", "KALSILITE"}},
    {"H2O-CO2", 2, {"", "STEAM", "CARBON-DIOXIDE"}},
    {"WCO2", 2, {"", "STEAM", "CARBON-DIOXIDE"}},
    {"HC-DU92", 2, {"", "STEAM", "CARBON-DIOXIDE"}},
    {"HC-DU06", 2, {"", "STEAM", "CARBON-DIOXIDE"}},
    {"G-OLIV", 2, {"", "FAYALITE", "FORSTERITE"}},
    {"MGSI.L", 2, {"", "MGO.L", "SIO2.L"}},
    {"MNTI.L", 2, {"", "MNO.L", "TIO2.L"}},
    {"MGTI.L", 2, {"", "MGO.L", "TIO2.L"}},
    {"FETI.L", 2, {"", "FEO.L2", "TIO2.L"}},
    {"MICA4o", 3, {"", "CELADONITE", "MUSCOVITE", "PYROPHYLLITE"}},
    {"MICA4", 5, {"", "MG-CEL", "MUSCOVITE", "PRL", "FE-CEL", "PG"}},
    {"CHLVIDAL", 4, {"", "CLINOCHLORE", "DAPHNITE", "Am-vid", "SUDOITE"}},
    {"CHLlwv", 4, {"", "clinochlore", "daphnite", "amesite", "sudLANARI"}},
    {"CHLFe", 4, {"", "CLINOCHLORE", "DAPHNITE", "Fe-Am", "SUDOITE"}},
    {"P2/n", 2, {"", "AA", "BB"}},
    {"LIQtc", 8,
     {"", "Silica8.liq", "albite.liq", "K-feldspar.liq", "anorthite.liq", "sillimanite8.liq",
      "forsterite8.liq", "fayalite8.liq", "H2O.liq"}},
    {"LIQtc6", 8,
     {"", "Quartz8_liq", "Albite_liq", "K-feldspar_liq", "Anorthite_liq", "Sillimanite8_liq",
      "Forsterite8_liq", "Fayalite8_liq", "H2O_liq"}},
    {"LIQtc6F", 9,
     {"", "Quartz8_liq", "Albite_liq", "K-feldspar_liq", "Anorthite_liq", "Sillimanite8_liq",
      "Forsterite8_liq", "Fayalite8_liq", "H2O_liq", "KF_liq"}},
    {"LIQtc62", 9,
     {"", "Quartz2_liq", "Albite_liq", "K-feldspar_liq", "Wollast2_liq", "Sillimanite2_liq",
      "Fayalite2_liq", "Forsterite2_liq", "H2O_liq", "Anorthite2_liq"}},
    {"SPINtc", 4, {"", "hercynite", "spinel", "magnetite", "ulvospinel"}},
    {"SpPSI", 4, {"", "MAGNETITE", "CHROMITE", "TREVORITE", "NICHROMITE"}},
    {"CHLHOPO", 4, {"", "Al-free-chlorite", "clinochlore", "daphnite", "amesite"}},
    {"SAPPk", 3, {"", "sapphirine_221", "Fe-sapph_221", "sapphirine_351"}},
    {"OSUMk", 3, {"", "osumilitE_1", "Fe-osumilite", "osumilitE_2"}},
    {"ORTHOPYROXENE", 3, {"", "ORTHOENSTATITE", "FERROSILITE", "ALUMINOOPX"}},
    {"FOQZ", 3, {"", "forsterite8.liq", "enstatite8.liq", "Silica8.liq"}},
    {"AmpDHP", 6,
     {"", "tremolite", "tschermakite2", "pargasite2", "glaucophane2", "ferroactinolite",
      "ferritschermak"}},
    {"ClAMP", 9,
     {"", "tremolite", "tschermakite2", "pargasite2", "glaucophane2", "cummingtonite2",
      "grunerite2", "acam", "bcam", "mgriebekite"}},
    {"ClAMg", 11,
     {"", "tremolite", "tschermakite2", "pargasite2", "glaucophane2", "cummingtonite",
      "grunerite2", "acam", "bcam", "mgriebekite", "kpargasite", "ttschermakite"}},
    {"CAMPG16", 11,
     {"", "tr", "ts1", "parg1", "gl1", "cumm1", "grun1", "a", "b", "mrb", "kprg", "tts"}},
    {"OAMP", 9,
     {"", "anthophyllite", "gedrite2", "O-Mgpargasite", "O-glaucophane", "O-tremolite",
      "Fe-anthophyll2", "amo1", "amo2", "O-Mgriebeckite"}},
    {"NALP", 7,
     {"", "NaAlSi-Nal", "CaMgAl-Nal", "MgAl-Nal", "MgSi-Nal", "FeSi-Nal", "O1-Nal", "O2-Nal"}},
    {"CPXHO13", 6,
     {"", "Diopside", "fsfud", "Ca-tscher-Pyrox", "Jadeite", "cenfud", "fm-cpx"}},
    {"CPXg", 8,
     {"", "diopside", "cenh", "cfs", "jadeite2", "acmite2", "ocats", "dcats", "fmc"}},
    {"OPXHO13", 5, {"", "Enstatite", "Ferrosilite", "fm-opx", "or-dio", "Mg-tscher-Pyrox"}},
    {"HPX", 5, {"", "Enstatite_HP", "Ferrosilite_HP", "fm-opx", "or-dio", "Mg-tscher-hpx"}},
    {"CA_FER", 6,
     {"", "MgAl-ferrite", "CaAl-ferrite", "MgSi-ferrite", "FeSi-ferrite", "oMF-ferrite",
      "NaAlSi-ferrite2"}},
    {"TRI", 3, {"", "aaa", "bbb", "ccc"}},
}};

// Equal as texts of CODELEN characters, blank-padded (letter case counts).
bool eq16(std::string_view a, std::string_view b) {
  // Positions past the end of either text count as blanks: "FSP" equals "FSP" followed by 13
  // blanks, while "FSP" and "FSPc" part at i = 3, blank against c. Characters after the 16th are
  // not looked at, so catalogue codes must differ within the first 16.
  for (size_t i = 0; i < CODELEN; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

// Test model with 3 endmembers.
void tri(const double* x, double* a) {
  // A pure endmember gets activity 1, and no term depends on P or T. Fractions 0.5, 0 and 0.5 give
  // 0.5^7 = 0.0078125, 0 and 0.25.
  a[1] = x[1] * x[1] * x[1] * x[1] * x[1] * x[1] * x[1];
  a[2] = x[2] * x[2] * x[2] * x[2] * x[2] * x[2] * x[2];
  a[3] = x[3] * x[3];
}

}  // namespace

Model modelof(std::string_view code) {
  // The scan is linear and the first matching row wins, so each code may stand in the table only
  // once. A blank code matches none of these rows and comes back as None.
  for (int r = 1; r <= NMODELS; ++r)
    if (eq16(code, CATALOGUE[static_cast<size_t>(r)].code)) return static_cast<Model>(r);
  return Model::None;
}

std::string_view modelcode(Model m) { return CATALOGUE[static_cast<size_t>(m)].code; }

int modelnend(Model m) { return CATALOGUE[static_cast<size_t>(m)].n; }

// j has to lie in 0..EMAX; slot 0 and the slots past the row's n give an empty view. The view
// points into the constant table and stays valid for the whole run.
std::string_view modelem(Model m, int j) {
  return CATALOGUE[static_cast<size_t>(m)].em[static_cast<size_t>(j)];
}

// Looks up each database endmember among the model's names, so the database may list them in
// another order or leave some out. For NEPH-KS with KALSILITE first and NEPHELINE second, emnr[1]
// = 2, emnr[2] = 1 and n = 2; with KALSILITE alone, emnr[1] = 0, emnr[2] = 1 and n is still 2.
void solini(std::string_view code, int nemb, const Fstr<16>* emstr, int& n, int* emnr) {
  const Model m = modelof(code);
  n = modelnend(m);
  // Clearing up to EMAX rather than n keeps bindings of an earlier, larger solution from surviving
  // in the caller's array.
  for (int j = 1; j <= EMAX; ++j) emnr[j] = 0;
  for (int k = 1; k <= nemb; ++k) {
    bool found = false;
    for (int j = 1; j <= modelnend(m); ++j) {
      if (eq16(emstr[k].view(), modelem(m, j))) {
        // If the database list repeats a name, the later position overwrites the earlier one and
        // no error is signalled.
        emnr[j] = k;
        found = true;
        break;
      }
    }
    if (!found) {
      // With an unknown code the inner loop has no names to run over, so the first endmember
      // already ends here with -1. Bindings made before endmember k stay in emnr, so the sign of n
      // must be tested before emnr is used.
      n = -k;
      return;
    }
  }
}

bool solform(std::string_view code) {
  const Model m = modelof(code);
  // ORTHOPYROXENE has a row with three names, so solini can bind it like the others and its n does
  // not reveal the lack of formulas. This test must agree with the empty cases of the switch in
  // solcalm.
  return m != Model::None && m != Model::ORTHOPYROXENE;
}

void solcal(std::string_view code, double P, double T, int /*n*/, const double* x, double* a,
            double* work) {
  solcalm(modelof(code), P, T, x, a, work);
}

void solcalm(Model m, double P, double T, const double* x, double* a, double* work) {
  // There is no default label, so a compiler that checks enum switches can point out a Model value
  // without a case. Routines serving several rows receive m to tell them apart.
  switch (m) {
    case Model::TRI: tri(x, a); break;
    case Model::FSP:
    case Model::FSPc:
    case Model::GFSP:
    case Model::FSPHP1:
    case Model::FSPHP2:
    case Model::FSPHP3: feldspar_act(m, P, T, x, a); break;
    case Model::NEPHKS: nepheline_act(x, a); break;
    case Model::GOLIV: olivine_act(m, T, x, a); break;
    case Model::H2OCO2:
    case Model::WCO2:
    case Model::HCDU92:
    case Model::HCDU06: fluid_act(m, P, T, x, a, work); break;
    case Model::P2n: landau1(T, x, a); break;
    case Model::SOPX:
    case Model::OPX6:
    case Model::OPXW14:
    case Model::OPXHP:
    case Model::CPXHO13:
    case Model::CPXg:
    case Model::OPXHO13:
    case Model::HPX: pyroxene_act(m, T, x, a); break;
    case Model::AmpDHP:
    case Model::ClAMP:
    case Model::ClAMg:
    case Model::CAMPG16:
    case Model::OAMP: amphibole_act(m, x, a); break;
    case Model::NALP: nalphase_act(x, a); break;
    case Model::CA_FER: caferrite_act(x, a); break;
    case Model::MICA4o: mica4o(P, T, x, a); break;
    case Model::MICA4: mica4(P, T, x, a); break;
    case Model::BIOHP: biotite_act(T, x, a); break;
    case Model::CHLVIDAL:
    case Model::CHLFe:
    case Model::CHLlwv:
    case Model::CHLHOPO: chlorite_act(m, x, a); break;
    case Model::CRDHP: cordierite_act(x, a); break;
    case Model::SAPPk: sapphirine_act(x, a); break;
    case Model::OSUMk: osumilite_act(x, a); break;
    case Model::LIQtc:
    case Model::LIQtc6:
    case Model::LIQtc6F:
    case Model::LIQtc62:
    case Model::FOQZ:
    case Model::MGSIL:
    case Model::MNTIL:
    case Model::MGTIL:
    case Model::FETIL: liquid_act(m, T, x, a); break;
    case Model::SPINtc: spinel_act(x, a); break;
    case Model::SpPSI: psispin(x, a); break;
    // The array a keeps what the caller had in it, so values of a previous call would still be
    // there.
    case Model::ORTHOPYROXENE:
    case Model::None: break;  // no formulas: nothing is written
  }
}
