// Catalogue of the built-in models: look-up, endmember binding, the check for
// models without formulas, and the model descriptions.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "state/limits.h"
#include "thermo/models.h"

TEST(Catalogue, SoliniBindsDatabaseEndmembers) {
  struct Case {
    const char* what;
    const char* code;
    std::vector<const char*> names;
    // Expected count: the model's own number of endmembers on success, even if some are not
    // supplied, or minus the position of the first name that finds no match. With an unknown code
    // the first name already fails, giving -1, and with no names at all the result is 0.
    int n;
    std::vector<int> emnr;  // 1..EMAX; missing entries are 0
  };
  // Rows list database names in input order, while emnr is indexed by model endmember. For FSP,
  // ANORTHITE is name 1 and ALBITE name 2; the model order is albite, K-feldspar, anorthite, so
  // emnr is 2, 0, 1. In the TEPHROITE row the third name fails, so n is -3, yet the two bindings
  // made before it stay.
  const Case cases[] = {
      {"any order, one model endmember missing", "FSP", {"ANORTHITE", "ALBITE"}, 3, {2, 0, 1}},
      {"all endmembers in model order", "G-OLIV", {"FAYALITE", "FORSTERITE"}, 2, {1, 2}},
      {"a name the model does not know", "G-OLIV", {"FORSTERITE", "FAYALITE", "TEPHROITE"}, -3,
       {2, 1}},
      {"unknown code with endmembers", "NOSUCH", {"ALBITE", "ANORTHITE"}, -1, {}},
      {"unknown code, no endmembers", "NOSUCH", {}, 0, {}},
      {"known code, no endmembers", "MICA4", {}, 5, {}},
      {"codes compare with letter case", "fsp", {"ALBITE"}, -1, {}},
      {"leading blank never matches", " FSP", {"ALBITE"}, -1, {}},
      {"endmember names compare with letter case", "FSP", {"albite"}, -1, {}},
      {"FSPc is its own code", "FSPc", {"K-FELDSPAR"}, 3, {0, 1, 0}},
      {"the later of two equal names wins", "NEPH-KS", {"KALSILITE", "KALSILITE"}, 2, {0, 2}},
      {"16-character names", "CHLHOPO", {"amesite", "Al-free-chlorite"}, 4, {2, 0, 0, 1}},
      {"last row", "TRI", {"ccc", "aaa", "bbb"}, 3, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Names are handed over from slot 1, so k ends as both the last used index and the count.
    Fstr<16> em[EMAX + 2];
    int k = 0;
    for (const char* s : c.names) em[++k] = s;
    // Presets that no case expects in n or in slots 1 to EMAX, so an output solini leaves
    // untouched shows up, also when the look-up fails.
    int n = 99;
    int emnr[EMAX + 1];
    for (int& v : emnr) v = -99;
    solini(c.code, k, em, n, emnr);
    EXPECT_EQ(n, c.n);
    for (int j = 1; j <= EMAX; ++j) {
      const int want = j <= static_cast<int>(c.emnr.size()) ? c.emnr[static_cast<size_t>(j - 1)] : 0;
      EXPECT_EQ(emnr[j], want) << "emnr(" << j << ")";
    }
    EXPECT_EQ(emnr[0], -99) << "slot 0 is not written";
  }
}

// ORTHOPYROXENE is in the catalogue but has no formulas; the solution reader
// refuses such a solution instead of using activities that were never set.
TEST(Catalogue, SolformTellsModelsWithFormulas) {
  EXPECT_TRUE(solform("FSP"));
  EXPECT_TRUE(solform("TRI"));
  // A fixed-width string must find the same row as a plain literal.
  EXPECT_TRUE(solform(Fstr<16>("CA_FER")));
  EXPECT_FALSE(solform("ORTHOPYROXENE"));
  EXPECT_FALSE(solform("NOSUCH"));
  EXPECT_FALSE(solform("fsp"));
}

TEST(Catalogue, SolmodDescriptions) {
  struct Case {
    const char* code;
    int iemb;
    const char* text;
  };
  const Case cases[] = {
      {"FSP", 1, "X(Ab)*(1-X(An)**2)"},
      {"FSP", 2, "X(Or)*(1-X(An)**2)"},
      {"FSP", 3, "(X(An)*(1+X(An))**2)/4"},
      {"FSP", 4, "NOT EXPLICITLY DEFINED"},
      {"FSP", 0, "NOT EXPLICITLY DEFINED"},
      {"FSPc", 3, "(X(An)*(1+X(An))**2)/4"},
      {"NEPH-KS", 1, "X(neph)**4"},
      {"NEPH-KS", 2, "[(X(ks)+.25X(neph)-.25)/.75]**4"},
      {"NEPH-KS", 3, "NOT EXPLICITLY DEFINED"},
      {"CRD-HP", 2, "Cordierite: ideal reciprocal"},
      {"P2/n", 1, "landau ordering"},
      {"SPINtc", 4, "as usual"},
      {"LIQtc62", 9, "as usual"},
      {"SpPSI", 1, "for 290 C only"},
      {"CHLlwv", 3, "CHLlwv"},
      {"CHLVIDAL", 1, "CHLVIDAL"},
      {"G-FSP", 2, "Feldspar: Ghiorso (1984)"},
      {"TRI", 1, "NOT EXPLICITLY DEFINED"},
      {"ORTHOPYROXENE", 1, "NOT EXPLICITLY DEFINED"},
      {"crd-hp", 1, "NOT EXPLICITLY DEFINED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " " << c.iemb);
    // Old contents longer than some results: if solmod did not clear the rest, CHLlwv would read
    // back as "CHLlwver text".
    Fstr<500> text("leftover text");
    solmod(c.code, c.iemb, text);
    EXPECT_EQ(text.str(), c.text);
    EXPECT_EQ(text.view().size(), 500u);
  }
}

// Every catalogue model with formulas has a text of its own except TRI.
TEST(Catalogue, EveryModelWithFormulasIsDescribed) {
  // The cast relies on the Model values running from 1 to NMODELS, in step with the catalogue
  // rows.
  for (int r = 1; r <= NMODELS; ++r) {
    const Model m = static_cast<Model>(r);
    if (m == Model::TRI || m == Model::ORTHOPYROXENE) continue;
    SCOPED_TRACE(r);
    Fstr<500> text;
    // Endmember 1 exists in every model, whereas a higher index can pass the end and give the
    // fallback text, as FSP does at 4.
    solmod(modelcode(m), 1, text);
    EXPECT_NE(text.str(), "NOT EXPLICITLY DEFINED");
  }
}
