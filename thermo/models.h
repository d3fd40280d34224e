// Built-in solution models: the catalogue of model codes with their endmembers
// in model order (`solini`), the activity-formula dispatch (`solcal`) and the
// one-line model descriptions (`solmod`).
//
// A database solution uses a built-in model when its model code contains "EXT"
// (model letter 'F'); its name is then the model code. Codes and endmember
// names are 16-character blank-padded texts compared exactly (letter case
// counts, leading blanks never match).
//
// Formula conventions (every model): x(1..n) fractions and a(1..n) activities in
// model order, arrays of at least EMAX+1 doubles with slot 0 unused; T in K, P
// in bar; RT = 8.3143 T whatever gas constant the database gives; only the
// model's own n activities are written. Formulas take fractions as they come
// (no clamping): fractions outside 0..1 may give values that are not numbers.
#pragma once

#include <string_view>

#include "state/fstr.h"

/// Built-in models, in catalogue order (the value is the catalogue row).
enum class Model : int {
  None = 0,
  FSP, FSPc, GFSP, FSPHP1, FSPHP2, FSPHP3,
  CRDHP, BIOHP, OPXHP, SOPX, OPX6, OPXW14,
  NEPHKS, H2OCO2, WCO2, HCDU92, HCDU06, GOLIV,
  MGSIL, MNTIL, MGTIL, FETIL,
  MICA4o, MICA4, CHLVIDAL, CHLlwv, CHLFe, P2n,
  LIQtc, LIQtc6, LIQtc6F, LIQtc62, SPINtc, SpPSI,
  CHLHOPO, SAPPk, OSUMk, ORTHOPYROXENE, FOQZ,
  AmpDHP, ClAMP, ClAMg, CAMPG16, OAMP, NALP,
  CPXHO13, CPXg, OPXHO13, HPX, CA_FER, TRI,
};

/// Number of catalogue rows.
inline constexpr int NMODELS = static_cast<int>(Model::TRI);

/// Gas constant of every built-in activity formula (J/(mol K)).
inline constexpr double RMODEL = 8.3143;

/// Catalogue row of a model code, Model::None when the code is not in it.
Model modelof(std::string_view code);

/// Code of a catalogue row, without padding ("" for Model::None).
std::string_view modelcode(Model m);

/// Number of model endmembers of a catalogue row (0 for Model::None).
int modelnend(Model m);

/// Name of endmember j (1..modelnend) of a catalogue row, without padding.
std::string_view modelem(Model m, int j);

/// Catalogue look-up and endmember binding of a solution named `code` with the
/// database endmembers emstr[1..nemb]. Results: n = the model's endmember count
/// when every database endmember is a model endmember; -k when database
/// endmember k is the first the model does not name (-1 for a code not in the
/// catalogue); 0 for an unknown code with nemb = 0. emnr[1..EMAX]: emnr[j] = the
/// database position of model endmember j, 0 when the database solution lacks
/// it and for every j beyond n. Reads and writes no shared state.
void solini(std::string_view code, int nemb, const Fstr<16>* emstr, int& n, int* emnr);

/// True when the code is a catalogue model that has activity formulas. A
/// catalogue code without them (ORTHOPYROXENE) yields no activities: the
/// solution reader reports such a solution and leaves it out of the run.
bool solform(std::string_view code);

/// Activities a(1..n) in model order of the built-in model `code` at the
/// fractions x(1..n) in model order, P (bar) and T (K). n is handed along and
/// not read. work(1..15): the caller's work area (only HC-DU06 uses it, caching
/// its pure-fluid fugacity coefficients for one T and P). A code without
/// formulas writes no activity.
void solcal(std::string_view code, double P, double T, int n, const double* x, double* a,
            double* work);

/// The same by catalogue row (the hot path of `activi`: no text comparison).
void solcalm(Model m, double P, double T, const double* x, double* a, double* work);

/// One-line description of the built-in model `code` for its endmember iemb,
/// blank-padded into `text` (500 characters): the activity formula for FSP,
/// FSPc and NEPH-KS, the published model for the others, "NOT EXPLICITLY
/// DEFINED" for any other code or endmember.
void solmod(std::string_view code, int iemb, TextRef text);

// ---------------------------------------------------------------------------
// Formula routines of the model families, in model order (see the conventions
// above). Each handles the catalogue rows of its family and writes nothing for
// any other row.

/// FSP, FSPc, G-FSP, FSP-HP1, FSP-HP2, FSP-HP3.
void feldspar_act(Model m, double P, double T, const double* x, double* a);
/// G-OLIV.
void olivine_act(Model m, double T, const double* x, double* a);
/// NEPH-KS.
void nepheline_act(const double* x, double* a);
/// H2O-CO2, WCO2, HC-DU92, HC-DU06 (the fluid equations of state).
void fluid_act(Model m, double P, double T, const double* x, double* a, double* work);
/// P2/n: one ordering interval below 1138 K.
void landau1(double T, const double* x, double* a);
/// SOPX, OPX6, OPXW14, OPX-HP, CPXHO13, CPXg, OPXHO13, HPX.
void pyroxene_act(Model m, double T, const double* x, double* a);
/// AmpDHP, ClAMP, ClAMg, CAMPG16, OAMP.
void amphibole_act(Model m, const double* x, double* a);
/// NALP.
void nalphase_act(const double* x, double* a);
/// CA_FER.
void caferrite_act(const double* x, double* a);
/// MICA4o: the three-endmember white mica.
void mica4o(double P, double T, const double* x, double* a);
/// MICA4: the five-endmember white mica.
void mica4(double P, double T, const double* x, double* a);
/// BIO-HP.
void biotite_act(double T, const double* x, double* a);
/// CHLVIDAL, CHLFe, CHLlwv, CHLHOPO.
void chlorite_act(Model m, const double* x, double* a);
/// CRD-HP.
void cordierite_act(const double* x, double* a);
/// SAPPk.
void sapphirine_act(const double* x, double* a);
/// OSUMk.
void osumilite_act(const double* x, double* a);
/// LIQtc, LIQtc6, LIQtc6F, LIQtc62, FOQZ, MGSI.L, MNTI.L, MGTI.L, FETI.L.
void liquid_act(Model m, double T, const double* x, double* a);
/// SPINtc.
void spinel_act(const double* x, double* a);
/// SpPSI: the magnetite-chromite-trevorite-nichromite spinel.
void psispin(const double* x, double* a);
