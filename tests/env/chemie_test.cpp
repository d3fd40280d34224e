#include <gtest/gtest.h>

#include <map>
#include <string>

#include "env/chemie.h"
#include "state/limits.h"
#include "stop_capture.h"

namespace {

// A small component list: names and oxygen numbers (slot 0 unused).
struct Components {
  int nc = 5;
  Fstr<CHEMIE_NAMELEN> oxyde[6] = {"", "SI", "AL", "O", "MG", "FE"};
  double oxanz[6] = {0.0, 2.0, 1.5, 0.0, 1.0, 1.0};
};

std::map<std::string, double> parse(const char* formula) {
  Components c;
  Fstr<500> f(formula);
  double amounts[COMAX + 1];
  chemie(COMAX, c.nc, c.oxyde, c.oxanz, f, amounts);
  EXPECT_TRUE(f.isblank());
  std::map<std::string, double> r;
  for (int k = 1; k <= c.nc; ++k)
    if (amounts[k] != 0.0) r[c.oxyde[k].str()] = amounts[k];
  for (int k = c.nc + 1; k <= COMAX; ++k) EXPECT_EQ(amounts[k], 0.0);
  return r;
}

TEST(Chemie, FormulaToAmounts) {
  struct Case {
    const char* formula;
    std::map<std::string, double> want;
  };
  const Case cases[] = {
      {"SI(1)O(2)", {{"SI", 1}, {"O", 2}}},
      {" SI(1)  AL(2) ", {{"SI", 1}, {"AL", 2}}},
      {"MG(1/2)MG(1/2)", {{"MG", 1}}},
      {"MG(1)FE(1)SI(2)O(6)", {{"MG", 1}, {"FE", 1}, {"SI", 2}, {"O", 6}}},
      // Oxygen balancing the others: 1*2 + 2*1.5.
      {"SI(1)AL(2)O(?)", {{"SI", 1}, {"AL", 2}, {"O", 5}}},
      // O(?) with oxygen also given: the given amount joins the running sum.
      {"O(1)SI(1)O(?)", {{"SI", 1}, {"O", 3}}},
      // A one-character amount needs no closing parenthesis.
      {"SI(2", {{"SI", 2}}},
      {"SI(20", {{"SI", 2}}},
      {"SI(2 3)", {{"SI", 2}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(parse(c.formula), c.want);
  }
}

TEST(Chemie, UnknownComponentStops) {
  const Stopped s = expect_stop([] { parse("SI(1)Si(1)"); });
  const std::string msg =
      "\n\n Troubles with formula: Si(1)\n\n"
      " Si        : is not a known component\n";
  EXPECT_EQ(s.screen, FATAL_BANNER + msg);
  EXPECT_EQ(s.results, msg);
}

TEST(Chemie, EmptyAmountStopsWithTheReadingMessage) {
  const Stopped s = expect_stop([] { parse("SI()"); });
  EXPECT_NE(s.results.find(" to a real number: )"), std::string::npos) << s.results;
}

// Amounts that are numbers each but sum beyond the range of a double stop
// naming the component, also when the sum is the balancing oxygen.
TEST(Chemie, AmountsSummingBeyondTheRangeStop) {
  const Stopped s = expect_stop([] { parse("AL(2)SI(1)O(1e308)O(1e308)"); });
  const std::string msg =
      "\n\n Troubles with formula: O(1e308)\n\n"
      " O         : its amounts sum beyond the range of a real number\n";
  EXPECT_EQ(s.screen, FATAL_BANNER + msg);
  EXPECT_EQ(s.results, msg);
  const Stopped o = expect_stop([] { parse("SI(1e308)AL(1e308)O(?)"); });
  EXPECT_NE(o.results.find(" Troubles with formula: O(?)\n"), std::string::npos) << o.results;
}

TEST(Chemie, MoreComponentsThanAmountPlacesStops) {
  const Stopped s = expect_stop([] {
    Components c;
    Fstr<20> f("SI(1)");
    double amounts[4];
    chemie(3, c.nc, c.oxyde, c.oxanz, f, amounts);
  });
  EXPECT_NE(s.results.find("limit COMAX"), std::string::npos);
}

}  // namespace
