// The pure pieces of the value, property and stability checks: the value
// check's range from its corners and centre, the property-check line and the
// stability verdict line, laid out by hand from their column rules; and the
// plots each check draws into, on the test database read in this process.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "consistency/checkkrea.h"
#include "consistency/checkval.h"
#include "consistency/keywords_check.h"
#include "consistency/plotexp.h"
#include "consistency/stability.h"
#include "consistency/valpt.h"
#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "state/experiment.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

const double NaN = std::nan("");

Valpoint at(double v, double t, double p, bool found = true) { return {v, t, p, found}; }

/// A property-check line at 25 C and 1 bar of QUARTZ S up to its values.
const std::string HEAD = "     TC =   25.00  P =     1.00      QUARTZ  S:  ";

/// `text`, a blank, "+" up to column 108, a blank and the words from column 110.
std::string filled(const std::string& text, const std::string& words) {
  return text + " " + std::string(108 - text.size() - 1, '+') + " " + words;
}

}  // namespace

TEST(Valrange, CornersAndCentre) {
  struct Case {
    const char* name;
    Valpoint corners[4];
    Valpoint centre;
    double smallest, tsmall, largest, tlarge;
  };
  const Case cases[] = {
      {"corners span the centre", {at(1, 10, 1), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(2.5, 25, 0), 1, 10, 4, 40},
      {"a corner without the phase is skipped",
       {at(9, 10, 1, false), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(2.5, 25, 0), 2, 20, 4, 40},
      {"a NaN corner is skipped", {at(NaN, 10, 1), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(2.5, 25, 0), 2, 20, 4, 40},
      {"a centre above the corners resets the range",
       {at(1, 10, 1), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(5, 25, 0), 5, 25, 5, 25},
      {"a centre below the corners resets the range",
       {at(1, 10, 1), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(0.5, 25, 0), 0.5, 25, 0.5, 25},
      {"every corner skipped",
       {at(1, 10, 1, false), at(2, 20, 2, false), at(3, 30, 3, false), at(4, 40, 4, false)}, at(7, 25, 0), 7, 25, 7, 25},
      {"a NaN centre leaves the corner range",
       {at(1, 10, 1), at(2, 20, 2), at(3, 30, 3), at(4, 40, 4)}, at(NaN, 25, 0), 1, 10, 4, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Valrange r = valrange(c.corners, c.centre);
    EXPECT_EQ(r.smallest, c.smallest);
    EXPECT_EQ(r.tsmall, c.tsmall);
    EXPECT_EQ(r.largest, c.largest);
    EXPECT_EQ(r.tlarge, c.tlarge);
  }
}

TEST(Valline, BracketDeviationAndVerdict) {
  struct Case {
    const char* name;
    double vmin, v, vmax;
    std::string line;
  };
  const Case cases[] = {
      {"inside", 41.26, 41.46, 41.66, HEAD + "41.2600 < 41.4600 < 41.6600 ( 0.00 % )"},
      {"at vmin", 41.46, 41.46, 41.86, HEAD + "41.4600 < 41.4600 < 41.8600 ( -0.48 % )"},
      {"at vmax", 41.06, 41.46, 41.46, HEAD + "41.0600 < 41.4600 < 41.4600 ( 0.48 % )"},
      {"above", 40.0, 41.46, 41.0, filled(HEAD + "40.0000 < 41.4600 < 41.0000 ( 2.37 % )", "(VAL)value too large")},
      {"below", 42.0, 41.46, 43.0, filled(HEAD + "42.0000 < 41.4600 < 43.0000 ( -2.45 % )", "(VAL)value too small")},
      {"vmin above vmax", 2.0, 1.5, 1.0, filled(HEAD + "2.0000 < 1.5000 < 1.0000 ( 0.00 % )", "(VAL)value too small")},
      {"a number of 9 characters", 1.0, 123456.0, 2.0,
       filled(HEAD + "1.0000 < ******** < 2.0000 ( ******* % )", "(VAL)value too large")},
      {"a bracket centred on 0", -1.0, 0.5, 1.0, HEAD + "-1.0000 < 0.5000 < 1.0000 ( ******* % )"},
      {"NaN is outside", 1.0, NaN, 2.0, filled(HEAD + "1.0000 < ******** < 2.0000 ( ******* % )", "(VAL)value too small")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(valline(25.0, 1.0, "QUARTZ", "S", c.vmin, c.v, c.vmax), c.line);
  }
}

TEST(Stabline, SignAgainstTheExpectedOne) {
  const std::string dots = " " + std::string(83, '.') + " ";
  struct Case {
    double v, factor;
    std::string line;
  };
  const Case cases[] = {
      {0.0, -1.0, "      G =          0.0000  (OK)"},
      {0.0, 1.0, "      G =          0.0000  (OK)"},
      {-12.5, -1.0, "      G =        -12.5000  (OK)"},
      {12.5, -1.0, "      G =         12.5000" + dots + "should be negative"},
      {-12.5, 1.0, "      G =        -12.5000" + dots + "should be positive"},
      {NaN, 1.0, "      G = ***************" + dots + "should be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(stabline(c.v, c.factor), c.line);
  }
}

namespace {

std::vector<std::pair<int, double>> drawn;  // plot number, yccalc at the call

void recorder(int i) { drawn.emplace_back(i, conre.yccalc); }

/// The test database read for the aluminosilicates, as a BULK line reads it.
void aluminosilicates() {
  const std::string dir = std::string(PEL_SOURCE_DIR) + "/tests/consistency/golden_checks/common/";
  io::close(7);
  io::close(8);
  ASSERT_EQ(io::open(7, dir + "run.txt", "old"), 0);
  ASSERT_EQ(io::open(8, dir + "cdb.txt", "old"), 0);
  Fstr<500> syrec;
  proread(syrec);
  io::close(7);
  for (double& c : inre.chem) c = 0.0;
  inre.chem[1] = 1.0;  // SI
  inre.chem[2] = 2.0;  // AL
  inre.chem[3] = 5.0;  // O
  inch.use = "A";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
}

}  // namespace

// With a plot of every type in the block, the value check draws into VAL
// (with yccalc already its centre value, V(sillimanite) = 50.1237 cm3/mol at
// 800 C and 6000 bar, independent Berman 1988 calculation) and ISO, the
// reaction check into LKR, and CHECKASS into "PT " and TXC only.
TEST(PlotHook, EachCheckDrawsIntoItsOwnPlotTypes) {
  aluminosilicates();
  conin.nplot = 6;
  const char* types[] = {"", "VAL", "ISO", "LKR", "PT ", "TXC", "TX "};
  for (int i = 1; i <= 6; ++i) conch.autotyp[i] = types[i];
  conlo.trace = false;
  conlo.tosum = false;
  plotdraw = recorder;

  conch.key1 = "TC";
  conre.texp = 800.0, conre.pexp = 6000.0, conre.dtexp = 10.0, conre.dpexp = 200.0;
  conch.chkph = "SILLIMANITE";
  conch.chkel = "V";
  conch.chkelch = "V";
  conre.divis = 1.0;
  conre.vmin = 49.9, conre.vmax = 50.3, conre.appdir = 0.0;
  conre.yccalc = -1.0;
  drawn.clear();
  checkvalpt();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, 1);
  EXPECT_NEAR(drawn[0].second, 50.1237, 1e-4);
  EXPECT_EQ(drawn[1].first, 2);
  EXPECT_EQ(conin.chkstat, 0);

  conin.nrea = 2;
  conch.rpha[1] = "KYANITE", conre.coeff[1] = -1.0;
  conch.rpha[2] = "SILLIMANITE", conre.coeff[2] = 1.0;
  drawn.clear();
  checkkrea();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, 3);

  conch.buformul = "AL(2)SI(1)O(5)";
  conch.expuse = "A";
  conin.nchoose = 0;
  Konloc k;
  k.ch001 = "  +SILLIMANITE  -KYANITE";
  drawn.clear();
  kw_checkass(k);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, 4);
  EXPECT_EQ(drawn[1].first, 5);
  plotdraw = plotexp;
  conin.nplot = 0;
}
