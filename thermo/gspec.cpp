/*
 * Maps a special-phase code to its routine in two steps: a linear search of one fixed table gives
 * a routine tag, and a switch on the tag makes the call. Both public functions share that search,
 * so a code accepted by `spcknown` is one `gspec` finds too. A new code needs an enumerator, a
 * table row with the array length raised to match, and a case in the switch.
 */
#include "thermo/gspec.h"

#include <array>

#include "thermo/fluid_cork.h"
#include "thermo/fluid_duan.h"
#include "thermo/fluid_kj.h"
#include "thermo/fluid_ps.h"
#include "thermo/water_hgk.h"

namespace {

/// The routines behind the special-phase codes.
enum class Spc { HAAR, ABSAL, CKJ, WKJ, HHP98, CHP98, PS94H2O, PS94CO2, CORDI, DU92H2O, DU92CO2, DU06H2O, DU06CO2 };

struct Spcode {
  Fstr<16> code;
  Spc routine;
};

const std::array<Spcode, 13>& codes() {
  static const std::array<Spcode, 13> table{{
      {"HAAR", Spc::HAAR},       {"ABSAL", Spc::ABSAL},     {"CK&J", Spc::CKJ},
      {"WK&J", Spc::WKJ},        {"HHP98", Spc::HHP98},     {"CHP98", Spc::CHP98},
      {"PS94H2O", Spc::PS94H2O}, {"PS94CO2", Spc::PS94CO2}, {"CORDI", Spc::CORDI},
      {"DU92H2O", Spc::DU92H2O}, {"DU92CO2", Spc::DU92CO2}, {"DU06H2O", Spc::DU06H2O},
      {"DU06CO2", Spc::DU06CO2},
  }};
  return table;
}

/// The entry of `code` (first 16 characters, blank-padded), or nullptr.
const Spcode* findspc(std::string_view code) {
  const Fstr<16> c(code);
  for (const Spcode& e : codes())
    if (e.code == c) return &e;
  return nullptr;
}

}  // namespace

bool spcknown(std::string_view code) { return findspc(code) != nullptr; }

void gspec(TextRef name, double P, double pgas, double T, std::string_view code, double& G, double& V) {
  // Cleared before the lookup, so the early return for an unknown code leaves defined results.
  G = V = 0.0;
  const Spcode* e = findspc(code);
  if (e == nullptr) return;
  // Only fills the last argument of the two DU92 calls; its value is not passed on.
  double phi;
  switch (e->routine) {
    case Spc::HAAR: whaar2(name, pgas, T, G, V); break;
    case Spc::ABSAL: albsal(P, T, G, V); break;
    case Spc::CKJ: kundj(Kjsp::CO2, pgas, T, G, V); break;
    case Spc::WKJ: kundj(Kjsp::H2O, pgas, T, G, V); break;
    case Spc::HHP98: hhp91(pgas, T, G, V); break;
    case Spc::CHP98: chp91(pgas, T, G, V); break;
    case Spc::PS94H2O: ps94h2o(pgas, T, G, V); break;
    case Spc::PS94CO2: ps94co2(pgas, T, G, V); break;
    case Spc::CORDI: cord(P, T, G, V); break;
    // The Duan routines take T before the pressure, unlike the other calls. Both are doubles, so
    // swapped arguments would still compile.
    case Spc::DU92H2O: duan92h2o(T, pgas, G, V, phi); break;
    case Spc::DU92CO2: duan92co2(T, pgas, G, V, phi); break;
    case Spc::DU06H2O: duan06pure(Dcomp::H2O, T, pgas, G, V); break;
    case Spc::DU06CO2: duan06pure(Dcomp::CO2, T, pgas, G, V); break;
  }
}
