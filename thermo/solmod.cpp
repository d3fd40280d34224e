// One-line descriptions of the built-in solution models for the input print.
#include <array>

#include "thermo/models.h"

namespace {

// Picks the text that describes a model in the input print. solmod first stores this fallback,
// then overwrites it when it finds something better: a formula per endmember for FSP, FSPc and
// NEPH-KS, or one text per model from a table searched by Model value. Codes outside the
// catalogue, and the rows ORTHOPYROXENE and TRI, which have no table entry, keep the fallback.
constexpr std::string_view UNDEFINED = "NOT EXPLICITLY DEFINED";

// Entries are found by m and not by position, so their order is free. The array size must match
// the number of entries, since a surplus slot would hold Model::None with an empty text and
// replace the fallback for unknown codes.
struct Described {
  Model m;
  std::string_view text;
};

// The same text for every endmember of the model.
constexpr std::array<Described, 46> DESCRIPTIONS{{
    {Model::GFSP, "Feldspar: Ghiorso (1984)"},
    {Model::FSPHP1, "Feldspar: Holland and Powell (2003)"},
    {Model::FSPHP2, "Feldspar: Holland and Powell (2003)"},
    {Model::FSPHP3, "Feldspar: Holland and Powell (2003)"},
    {Model::CRDHP, "Cordierite: ideal reciprocal"},
    {Model::BIOHP, "Biotite: Holland and Powell"},
    {Model::OPXHP, "Orthopyroxene: Holland and Powell"},
    {Model::SOPX, "Orthopyroxene: Holland and Powell (2011)"},
    {Model::OPX6, "Orthopyroxene: White et al. (2014)"},
    {Model::OPXW14, "Orthopyroxene: White et al. (2014)"},
    {Model::H2OCO2, "H2O-CO2 fluid: Kerrick and Jacobs (1981)"},
    {Model::WCO2, "H2O-CO2 fluid: Kerrick and Jacobs (1981)"},
    {Model::HCDU92, "H2O-CO2 fluid: Duan et al. (1992)"},
    {Model::HCDU06, "H2O-CO2 fluid: Duan et al. (2006)"},
    {Model::GOLIV, "Olivine: Ghiorso (1984)"},
    {Model::MGSIL, "Oxide liquid: quasi-chemical model, Pelton"},
    {Model::MNTIL, "Oxide liquid: quasi-chemical model, Pelton"},
    {Model::MGTIL, "Oxide liquid: quasi-chemical model, Pelton"},
    {Model::FETIL, "Oxide liquid: quasi-chemical model, Pelton"},
    {Model::MICA4o, "White mica: Vidal"},
    {Model::MICA4, "White mica: Vidal"},
    {Model::CHLVIDAL, "CHLVIDAL"},
    {Model::CHLlwv, "CHLlwv"},
    {Model::CHLFe, "CHLFe"},
    {Model::P2n, "landau ordering"},
    {Model::LIQtc, "as usual"},
    {Model::LIQtc6, "as usual"},
    {Model::LIQtc6F, "as usual"},
    {Model::LIQtc62, "as usual"},
    {Model::SPINtc, "as usual"},
    {Model::SpPSI, "for 290 C only"},
    {Model::CHLHOPO, "Chlorite: as published by Holland"},
    {Model::SAPPk, "Sapphirine: Kelsey et al. (2004)"},
    {Model::OSUMk, "Osumilite: Kelsey et al. (2004)"},
    {Model::FOQZ, "Forsterite-quartz melt: H&P (2003)"},
    {Model::AmpDHP, "Amphibole: Dale et al. (2005)"},
    {Model::ClAMP, "Clinoamphibole: Diener et al. (2007)"},
    {Model::ClAMg, "Clinoamphibole: Green et al. (2016)"},
    {Model::CAMPG16, "Clinoamphibole: Green et al. (2016)"},
    {Model::OAMP, "Orthoamphibole: Diener et al. (2007, 2012)"},
    {Model::NALP, "Nal phase: Holland et al. (2013)"},
    {Model::CPXHO13, "Clinopyroxene: Holland et al. (2013)"},
    {Model::CPXg, "Clinopyroxene: Green et al. (2016)"},
    {Model::OPXHO13, "Orthopyroxene: Holland et al. (2013)"},
    {Model::HPX, "High-pressure clinopyroxene: Holland et al. (2013)"},
    {Model::CA_FER, "Ca-ferrite: Holland et al. (2013)"},
}};

// Activity formulas of the two simplest models, by endmember 1..3 (blank: none).
constexpr std::array<std::string_view, 4> FSP_TEXT{
    "", "X(Ab)*(1-X(An)**2)", "X(Or)*(1-X(An)**2)", "(X(An)*(1+X(An))**2)/4"};
// When the fractions sum to 1 the second bracket reduces to X(ks): for X(ks) = 0.4 and X(neph) =
// 0.6 it is (0.4 + 0.15 - 0.25)/0.75 = 0.4.
constexpr std::array<std::string_view, 3> NEPH_TEXT{
    "", "X(neph)**4", "[(X(ks)+.25X(neph)-.25)/.75]**4"};

}  // namespace

void solmod(std::string_view code, int iemb, TextRef text) {
  text.set(UNDEFINED);
  const Model m = modelof(code);
  if (m == Model::FSP || m == Model::FSPc) {
    // The range test guards the array index; with iemb = 0 or 4 the fallback stays. The texts
    // follow the catalogue order albite, K-feldspar, anorthite, so a change there must be made
    // here too.
    if (iemb >= 1 && iemb <= 3) text.set(FSP_TEXT[static_cast<size_t>(iemb)]);
    return;
  }
  if (m == Model::NEPHKS) {
    if (iemb >= 1 && iemb <= 2) text.set(NEPH_TEXT[static_cast<size_t>(iemb)]);
    return;
  }
  // iemb plays no part from here on, so even an endmember number beyond the model's count gets the
  // model's text.
  for (const Described& d : DESCRIPTIONS)
    if (d.m == m) {
      text.set(d.text);
      return;
    }
}
