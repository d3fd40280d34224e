// Solution-model self-test on solutions built directly in the state.
#include "database/selftest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/dbread.h"
#include "dbread_util.h"
#include "env/streams.h"
#include "env/text.h"
#include "tests/thermo/models_fixture.h"
#include "thermo/nurvonpt.h"

namespace {

constexpr double T = 1000.0;
constexpr double P = 10000.0;
constexpr double RT = 8.3143 * T;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

int count(const std::vector<std::string>& v, const std::string& line) {
  int n = 0;
  for (const std::string& l : v) n += l == line;
  return n;
}

// Gives endmember e of solution is the unit composition of run component
// comp[e] (3 run components).
void compositions(const Solfix& s, std::initializer_list<int> comp) {
  plin.nc = 3;
  int e = 0;
  for (int c : comp) {
    ++e;
    for (int k = 1; k <= COMAX; ++k) plre.xx[s.phase(e)][k] = k == c ? 1.0 : 0.0;
  }
}

class Selftest : public ::testing::Test {
 protected:
  void SetUp() override {
    setstate(T, P);
    io::set_screen(&screen);
    pllo.prtbulk = pllo.prtsol = pllo.dbtrace = false;
    pllo.prtres = true;
    pllo.soltested = false;
    plin.nsol = 0;
  }
  void TearDown() override { io::set_screen(nullptr); }
  std::ostringstream screen;
};

// The reciprocal solution AX, BY, AY, BX on two one-position sites: every
// endmember keeps a positive activity when its own fraction is 0.
Solfix reciprocal(int is) {
  Solfix s(is, 'S', {-1000.0, -2000.0, -1500.0, -1700.0});
  s.site(1.0, 2).site(1.0, 2);
  s.occupy(1, 1, {1}).occupy(1, 2, {1});  // AX
  s.occupy(2, 1, {2}).occupy(2, 2, {2});  // BY
  s.occupy(3, 1, {1}).occupy(3, 2, {2});  // AY
  s.occupy(4, 1, {2}).occupy(4, 2, {1});  // BX
  s.close();
  compositions(s, {1, 2, 3});
  return s;
}

}  // namespace

// Consistent models pass every test silently, and each tested solution gets
// the range [0, 1] and no negative endmembers.
TEST_F(Selftest, ConsistentModelsPassSilently) {
  {
    Solfix s(1, 'I', {-1000.0, -2000.0});
    s.margules({1, 2}, 12000.0);
    compositions(s, {1, 2});
  }
  {
    Solfix s(2, 'S', {-2.0e5, -1.8e5});
    s.site(2.0, 2).occupy(1, 1, {1, 1}).occupy(2, 1, {2, 2}).close().sitemarg({1, 2}, 6000.0);
    compositions(s, {1, 2});
  }
  {
    Solfix s(3, 'F', {-3.0e6, -3.1e6, -4.0e6});
    s.builtin("FSP", {"ALBITE", "K-FELDSPAR", "ANORTHITE"});
    compositions(s, {1, 2, 3});
  }
  {
    Solfix s(4, 'F', {-2.0e6, -2.1e6});
    s.builtin("G-OLIV", {"FORSTERITE", "FAYALITE"});
    compositions(s, {1, 2});
  }
  for (int is = 1; is <= 4; ++is) {
    plre.minem[is][1] = -3.0;
    plre.xemmax[is][2] = 7.0;
  }
  gibbstest(1, 4);
  EXPECT_EQ(screen.str(), "");
  EXPECT_TRUE(pllo.soltested);
  for (int is = 1; is <= 4; ++is) {
    SCOPED_TRACE(is);
    EXPECT_EQ(plin.nnegem[is], 0);
    for (int e = 1; e <= plin.nend[is]; ++e) {
      EXPECT_EQ(plre.minem[is][e], 0.0);
      EXPECT_EQ(plre.xemmax[is][e], 1.0);
    }
  }
}

// The test model TRI (activities x1^7, x2^7, x3^2) has chemical potentials
// RT ln a that do not belong to its Gibbs energy: every base composition
// fails the Gibbs-Duhem test and is reported with all switches clear, to the
// screen and to the results file alike.
TEST_F(Selftest, ReportsWrongChemicalPotentials) {
  const std::string res = ::testing::TempDir() + "selftest_results.txt";
  ASSERT_EQ(io::open(RESULTS, res, "replace"), 0);
  {
    Solfix s(1, 'F', {0.0, 0.0, 0.0});
    s.builtin("TRI", {"aaa", "bbb", "ccc"});
    compositions(s, {1, 2, 3});
  }
  gibbstest(1, 1);
  io::close(RESULTS);
  std::ifstream in(res);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, screen.str());

  const std::vector<std::string> v = lines(screen.str());
  EXPECT_EQ(count(v, " TRI              : Gibbs-Duhem test failed: "), 3);
  EXPECT_EQ(count(v, " ----------------"), 1);
  ASSERT_GE(v.size(), 12u);
  EXPECT_EQ(v[0], "test TC,P      726.8500000000    10000.0000000000");
  EXPECT_EQ(v[1], "");
  EXPECT_EQ(v[2], " ----------------");
  EXPECT_EQ(v[3], "");
  EXPECT_EQ(v[4], " TRI              : Gibbs-Duhem test failed: ");
  EXPECT_EQ(v[5], std::string(17, ' ') + "aaa             bbb             ccc             ");
  EXPECT_EQ(v[6], " X               0.66666667      0.16666667      0.16666667");

  // Base composition 1: x = (2/3, 1/6, 1/6). By hand, mue(k) - gg(k) =
  // RT c(k) ln x(k) from the activities, and RT (c(k) ln x(k) + c(k) - sum
  // c(j) x(j)) from G = RT sum c(j) x(j) ln x(j), with c = (7, 7, 2) and
  // sum c(j) x(j) = 37/6.
  const double x[4] = {0.0, 2.0 / 3.0, 1.0 / 6.0, 1.0 / 6.0};
  const double c[4] = {0.0, 7.0, 7.0, 2.0};
  double calc[4], deriv[4];
  for (int k = 1; k <= 3; ++k) {
    calc[k] = RT * c[k] * std::log(x[k]);
    deriv[k] = RT * (c[k] * std::log(x[k]) + c[k] - 37.0 / 6.0);
  }
  auto values = [](const std::string& line) {
    std::vector<double> out;
    std::istringstream in(line.substr(11));
    for (double d; in >> d;) out.push_back(d);
    return out;
  };
  ASSERT_EQ(v[7].substr(0, 11), " MUE(calc) ");
  ASSERT_EQ(v[8].substr(0, 11), " MUE(deriv)");
  ASSERT_EQ(v[9].substr(0, 11), " A(calc)   ");
  ASSERT_EQ(v[10].substr(0, 11), " A(deriv)  ");
  const std::vector<double> mc = values(v[7]), md = values(v[8]), ac = values(v[9]),
                            ad = values(v[10]);
  ASSERT_EQ(mc.size(), 3u);
  ASSERT_EQ(md.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(mc[k - 1], calc[k], 1e-6 * std::abs(calc[k]));
    EXPECT_NEAR(md[k - 1], deriv[k], 1e-6 * std::abs(deriv[k]));
    EXPECT_NEAR(ac[k - 1], std::exp(calc[k] / RT), 1e-6 * std::exp(calc[k] / RT));
    EXPECT_NEAR(ad[k - 1], std::exp(deriv[k] / RT), 1e-6 * std::exp(deriv[k] / RT));
  }
  EXPECT_EQ(v[7].size(), 11u + 3 * 16);
  EXPECT_EQ(v[11], "test TC,P      726.8500000000    10000.0000000000");
}

// With prtbulk set the failing report carries no separator line.
TEST_F(Selftest, NoSeparatorWithPrtbulk) {
  Solfix s(1, 'F', {0.0, 0.0, 0.0});
  s.builtin("TRI", {"aaa", "bbb", "ccc"});
  compositions(s, {1, 2, 3});
  pllo.prtbulk = true;
  gibbstest(1, 1);
  const std::vector<std::string> v = lines(screen.str());
  EXPECT_EQ(count(v, " ----------------"), 0);
  EXPECT_EQ(count(v, " TRI              : Gibbs-Duhem test failed: "), 3);
}

// An endmember that keeps a positive activity at zero concentration may go
// negative only in a solution whose model code carries the '-' (solok clear).
TEST_F(Selftest, NegativeEndmembersOnlyWithoutSolok) {
  for (bool solok : {true, false}) {
    SCOPED_TRACE(solok);
    screen.str("");
    reciprocal(1);
    pllo.solok[1] = solok;
    gibbstest(1, 1);
    EXPECT_TRUE(pllo.soltested);
    if (solok) {
      EXPECT_EQ(plin.nnegem[1], 0);
    } else {
      ASSERT_EQ(plin.nnegem[1], 4);
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(plin.negem[1][k], k);
    }
    EXPECT_EQ(screen.str(), "");
  }
}

// With prtres clear the zero-concentration test ends the call at the first
// solution with such an endmember; that solution gets the negative endmembers
// and the range a full test gives it (none without the "-" of its model code;
// with it all four, and the structural endmember BX = AX + BY - AY takes AY
// down to -1), and no solution of the range keeps a range or negative
// endmembers from an earlier database read.
TEST_F(Selftest, EarlyEndLeavesNoOldRanges) {
  for (bool solok : {true, false}) {
    SCOPED_TRACE(solok);
    screen.str("");
    reciprocal(1);
    pllo.solok[1] = solok;
    {
      Solfix s(2, 'I', {-1000.0, -2000.0});
      compositions(s, {1, 2});
    }
    for (int is = 1; is <= 2; ++is)
      for (int e = 1; e <= 4; ++e) {
        plre.minem[is][e] = -1.0;
        plre.xemmax[is][e] = 5.0;
      }
    plin.nnegem[2] = 2;
    plin.negem[2][1] = 1;
    plin.negem[2][2] = 2;
    pllo.prtres = false;
    pllo.prtsol = false;
    gibbstest(1, 2);
    EXPECT_EQ(plin.nnegem[1], solok ? 0 : 4);
    EXPECT_EQ(plin.nnegem[2], 0);
    EXPECT_EQ(plin.negem[2][1], 0);
    for (int is = 1; is <= 2; ++is)
      for (int e = 1; e <= plin.nend[is]; ++e) {
        SCOPED_TRACE(::testing::Message() << is << " " << e);
        EXPECT_EQ(plre.minem[is][e], !solok && is == 1 && e == 3 ? -1.0 : 0.0);
        EXPECT_EQ(plre.xemmax[is][e], 1.0);
      }
    EXPECT_EQ(screen.str(), "");
    // The early end prints no message, so prtsol brings no separator either.
    pllo.prtsol = true;
    gibbstest(1, 1);
    EXPECT_EQ(screen.str(), "");
  }
}

// The messages that only prtsol shows: zero concentration, negative
// endmembers, activity not one at a pure endmember (P2/n gives 1.01),
// complex solution (two endmembers of one composition), forced positive.
TEST_F(Selftest, MessagesUnderPrtsol) {
  pllo.prtsol = true;
  {
    Solfix s(1, 'F', {0.0, 0.0});
    s.builtin("P2/n", {"AA", "BB"});
    compositions(s, {1, 1});
  }
  gibbstest(1, 1);
  std::vector<std::string> v = lines(screen.str());
  const std::vector<std::string> head = {
      "",
      " ----------------",
      "",
      " P2/n             : activity is not one for pure endmember",
      " ",
      std::string(29, ' ') + "  E1        E2      ",
      " AA               = 1 -> A:  1.010000  0.000000",
      " BB               = 1 -> A:  0.000000  1.010000",
      "",
      " P2/n             : solution is complex, do not use \"ideal\" site mixing.",
  };
  ASSERT_GE(v.size(), head.size());
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(v[i], head[i]) << "line " << i;
  // the range table goes to the screen only, at the end
  EXPECT_EQ(v[v.size() - 3], std::string(21, ' ') + "min.   max.");
  EXPECT_EQ(v[v.size() - 2], " AA                 0.000  1.000");

  screen.str("");
  reciprocal(1);
  gibbstest(1, 1);
  v = lines(screen.str());
  EXPECT_EQ(count(v, " TEST             : ideal part of solution model has non-zero activity for "
                     "zero concentration"),
            1);
  EXPECT_EQ(count(v, " the following endmembers may have negative concentrations:  EM1             "
                     " EM2              EM3              EM4             "),
            1);
  EXPECT_EQ(count(v, " TEST             : all concentrations will be forced to be positive"), 1);
}

// One endmember: no test at all; ideal solutions: only the Gibbs-Duhem test,
// so the self-test stays due (soltested clear).
TEST_F(Selftest, SmallAndIdealSolutions) {
  {
    Solfix s(1, 'S', {0.0});
    plre.minem[1][1] = -2.0;
    plin.nnegem[1] = 3;
  }
  {
    Solfix s(2, 'I', {0.0, 0.0, 0.0});
    compositions(s, {1, 1, 1});  // linearly dependent: not tested for ideal solutions
  }
  pllo.prtsol = true;
  gibbstest(1, 2);
  EXPECT_FALSE(pllo.soltested);
  EXPECT_EQ(plin.nnegem[1], 0);
  EXPECT_EQ(plre.minem[1][1], -2.0);
  const std::vector<std::string> v = lines(screen.str());
  for (const std::string& l : v) EXPECT_EQ(l.find("complex"), std::string::npos) << l;
  EXPECT_EQ(plre.xemmax[2][3], 1.0);
}

// With prtbulk set the zero-concentration test prints its table: each
// endmember's fraction 0 in turn, the others 1/3, all activities on one row.
TEST_F(Selftest, ZeroConcentrationTableUnderPrtbulk) {
  reciprocal(1);
  pllo.prtbulk = true;
  gibbstest(1, 1);
  const std::vector<std::string> v = lines(screen.str());
  ASSERT_GE(v.size(), 6u);
  EXPECT_EQ(v[0], " ");
  EXPECT_EQ(v[1], std::string(29, ' ') + "  E1        E2        E3        E4      ");
  // x = (0, 1/3, 1/3, 1/3): y(A) = y(X) = 1/3, y(B) = y(Y) = 2/3.
  EXPECT_EQ(v[2], " EM1              = 0 -> A:  0.111111  0.444444  0.222222  0.222222");
  EXPECT_EQ(v[5], " EM4              = 0 -> A:  0.222222  0.222222  0.444444  0.111111");
}

// From the database to the self-test: a plagioclase of the built-in model FSP
// (K-feldspar missing) and an ideal site-mixing olivine pass silently, and
// the test model TRI is reported for its wrong chemical potentials.
TEST_F(Selftest, DatabaseSolutionsAfterARead) {
  using dbfx::mineral;
  const std::string db =
      dbfx::elements() + "*** MINERAL DATA\n" + mineral("ALBITE", "NA(1)AL(1)SI(3)O(8)") +
      mineral("ANORTHITE", "CA(1)AL(2)SI(2)O(8)") + mineral("FO", "MG(2)SI(1)O(4)") +
      mineral("FA", "FE(2)SI(1)O(4)") + mineral("aaa", "MG(1)O(1)") + mineral("bbb", "FE(1)O(1)") +
      mineral("ccc", "CA(1)O(1)") + "*** SOLUTION DATA\n" + "FSP  EXT  ()\nANORTHITE\nALBITE\n" +
      "OL  SITE  (M(2):MG,FE)\nFO  MG,MG\nFA  FE,FE\n" + "TRI  EXT  ()\naaa\nbbb\nccc\n" +
      "*** END\n";
  io::set_screen(nullptr);
  dbfx::readdb(db);
  io::set_screen(&screen);
  ASSERT_EQ(plin.nsol, 3);
  sure.TC = 700.0;
  sure.P = 5000.0;
  nurvonpt();
  pllo.prtres = true;
  gibbstest(1, plin.nsol);
  const std::vector<std::string> v = lines(screen.str());
  EXPECT_EQ(count(v, " TRI              : Gibbs-Duhem test failed: "), 3);
  for (const std::string& l : v) {
    EXPECT_EQ(l.find("FSP"), std::string::npos) << l;
    EXPECT_EQ(l.find("OL "), std::string::npos) << l;
  }
  EXPECT_TRUE(pllo.soltested);
}

// The bundled example database passes the self-test silently.
TEST_F(Selftest, ExampleDatabasePasses) {
  io::set_screen(nullptr);
  dbfx::opendb(PEL_SOURCE_DIR "/examples/petrodb.txt");
  dbread();
  io::set_screen(&screen);
  sure.TC = 600.0;
  sure.P = 5000.0;
  nurvonpt();
  ASSERT_EQ(plin.nsol, 2);  // the built-in feldspar and the site-mixing plagioclase
  gibbstest(1, plin.nsol);
  EXPECT_EQ(screen.str(), "");
  for (int is = 1; is <= plin.nsol; ++is) EXPECT_EQ(plin.nnegem[is], 0) << is;
}

// Every built-in model with formulas, each as one solution of all its model
// endmembers (endmember e on run component e): the Gibbs-Duhem test passes
// for all but the six below, so that a transcription fault in any other
// model's formulas fails here.
TEST_F(Selftest, GibbsDuhemOverTheWholeCatalogue) {
  struct Known {
    const char* code;
    const char* reason;
  };
  // The formulas of the first five are transcribed as published; they are not
  // the derivatives of one Gibbs energy.
  const Known fails[] = {
      {"G-FSP", "Ghiorso's albite term beside an anorthite term of the form of FSP"},
      {"MICA4", "the published interaction sums L and q"},
      {"SPINtc", "the published site terms, divided by 1 + x4"},
      {"SpPSI", "one polynomial fitted for each endmember on its own (290 C only)"},
      {"CHLHOPO", "the activity formulas as published by Holland"},
      {"TRI", "test model: activities x1^7, x2^7, x3^2 made not to fit their Gibbs energy"},
  };
  int tested = 0;
  for (int row = 1; row <= NMODELS; ++row) {
    const Model m = static_cast<Model>(row);
    const std::string code(modelcode(m));
    if (!solform(code)) continue;
    SCOPED_TRACE(code);
    ++tested;
    const int n = modelnend(m);
    {
      Solfix s(1, 'F', {});
      plin.nend[1] = n;
      for (int e = 1; e <= n; ++e) {
        const int p = s.base() + e;
        plin.em[1][e] = p;
        plre.gg[p] = -1000.0 * e;
        plre.vv[p] = 0.0;
        for (int k = 1; k <= COMAX; ++k) plre.xx[p][k] = k == e ? 1.0 : 0.0;
      }
      plin.nc = n;
      Fstr<16> em[EMAX + 2];
      for (int e = 1; e <= n; ++e) {
        em[e] = modelem(m, e);
        plch.name[s.phase(e)] = em[e];
      }
      plch.modell[1] = "F";
      plch.solnam[1] = code;
      int emnr[EMAX + 1];
      solini(code, n, em, plin.nembas[1], emnr);
      ASSERT_EQ(plin.nembas[1], n);
      for (int k = 1; k <= EMAX; ++k) plin.embcod[1][k] = emnr[k];
    }
    screen.str("");
    gibbstest(1, 1);
    const bool failed = screen.str().find("Gibbs-Duhem test failed") != std::string::npos;
    const Known* known = nullptr;
    for (const Known& k : fails)
      if (code == k.code) known = &k;
    EXPECT_EQ(failed, known != nullptr) << (known ? known->reason : screen.str());
  }
  EXPECT_EQ(tested, 50);
}
