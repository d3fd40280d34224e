// The bulk composition text: what `bubu` writes, and that `chemie` reads it
// back into exactly the amounts it was written from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/chemie.h"
#include "report/bubu.h"
#include "state/input.h"
#include "state/phase.h"
#include "tests/env/stop_capture.h"

namespace {

/// A database of the given component names and a run whose components are
/// database components `run` (in run order) with the given bulk amounts.
void setrun(const std::vector<const char*>& db, const std::vector<int>& run, const std::vector<double>& bulk) {
  inin.ncdb = static_cast<int>(db.size());
  for (int k = 1; k <= inin.ncdb; ++k) {
    inch.oxyde[k] = db[static_cast<size_t>(k - 1)];
    inre.oxanz[k] = 1.0;
  }
  plin.nc = static_cast<int>(run.size());
  for (int k = 1; k <= plin.nc; ++k) {
    inin.chmcod[k] = run[static_cast<size_t>(k - 1)];
    inre.bulk[k] = bulk[static_cast<size_t>(k - 1)];
  }
}

std::string text() {
  Fstr<500> ch("old text");
  bubu(ch);
  return ch.str();
}

}  // namespace

TEST(Bubu, WritesTheNonZeroAmountsInRunOrder) {
  setrun({"AL", "SI", "O", "H"}, {2, 1, 3, 4}, {1.0, 0.0, 2.0, 0.5});
  EXPECT_EQ(text(), "SI(1)O(2)H(0.5)");
  setrun({"SI", "O"}, {1, 2}, {0.0, 0.0});
  EXPECT_EQ(text(), "");
  setrun({"SI", "O"}, {1, 2}, {-1.5, 3.0});
  EXPECT_EQ(text(), "SI(-1.5)O(3)");
}

// Whole component names and exact numbers: names longer than two characters
// that share their first two, amounts with more than 10 decimals, and
// magnitudes far from 1 all come back unchanged.
TEST(Bubu, ChemieReadsTheTextBackExactly) {
  struct Case {
    const char* name;
    std::vector<const char*> db;
    std::vector<double> bulk;
  };
  const Case cases[] = {
      {"shared first letters", {"FE", "FE2O3", "FEO", "O"}, {0.5, 1.25, 3.0, 2.0}},
      {"one-letter names", {"C", "O", "H", "E"}, {1.0, 2.0, 4.0, -1.0}},
      {"thirds", {"SI", "AL", "O"}, {1.0 / 3.0, 2.0 / 3.0, 5.0 / 3.0}},
      {"many decimals", {"SI", "O"}, {0.12345678901234, 2.000000000001}},
      {"small and large", {"SI", "AL", "O"}, {1e-12, 1.5e9, 4.25e-7}},
      {"mixture sums", {"SI", "AL", "O"}, {1.0 + 0.1 + 0.2, 0.7 * 3.0, 2.0 * 1.1 + 0.3 * 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> run;
    for (int k = 1; k <= static_cast<int>(c.db.size()); ++k) run.push_back(k);
    setrun(c.db, run, c.bulk);
    Fstr<500> t;
    bubu(t);
    SCOPED_TRACE(t.str());
    double amounts[COMAX + 1];
    chemie(COMAX, inin.ncdb, inch.oxyde, inre.oxanz, t, amounts);
    for (int k = 1; k <= plin.nc; ++k) EXPECT_EQ(amounts[k], c.bulk[static_cast<size_t>(k - 1)]) << k;
  }
}

// A text that does not fit its field stops the program naming the length;
// nothing is written past the field.
TEST(Bubu, TextLongerThanItsFieldStops) {
  std::vector<const char*> db;
  std::vector<int> run;
  std::vector<double> bulk;
  const char* names[] = {"COMPONENTA", "COMPONENTB", "COMPONENTC", "COMPONENTD", "COMPONENTE"};
  for (int k = 1; k <= 5; ++k) {
    db.push_back(names[k - 1]);
    run.push_back(k);
    bulk.push_back(1.0 / 7.0);
  }
  setrun(db, run, bulk);
  const Stopped s = expect_stop([] {
    Fstr<100> ch;
    bubu(ch);
  });
  EXPECT_NE(s.screen.find(" The bulk composition as a formula needs more than the 100 characters of its text"),
            std::string::npos);
}
