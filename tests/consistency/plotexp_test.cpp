// Experiment records appended to the three plot files. Each case is a
// hand-set experiment record and plot entry; the expected lines are worked
// out by hand from the record layouts (a number is two blanks and the value
// in exponent form, 15 characters with 8 decimals; styles in 2 characters).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "consistency/plotexp.h"
#include "env/streams.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "state/sure.h"
#include "tests/env/stop_capture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// A record number: two blanks and %15.8E.
std::string N(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "  %15.8E", v);
  return b;
}

std::string box(int s, double xlo, double ylo, double xhi, double yhi) {
  return "LINIEN    " + std::string(s == 2 ? " 2" : " 0") + "  1  0   0" + N(xlo) + N(ylo) + N(xhi) + N(ylo) +
         N(xhi) + N(yhi) + N(xlo) + N(yhi) + "   999  999  0";
}
std::string line(int s, double x1, double y1, double x2, double y2) {
  return "LINIEN    " + std::string(s == 2 ? " 2" : " 0") + "  0  0   0" + N(x1) + N(y1) + N(x2) + N(y2) +
         "   999  999  0";
}
Lines connector(int s, double x1, double y1, double x2, double y2) {
  return {"STYLE   0.05   0.05   0.05   0.05",
          "LINIEN   " + std::string(s == 2 ? " 2" : " 0") + "  0  0   0" + N(x1) + N(y1) + N(x2) + N(y2) +
              "  999  999  0",
          "STYLE   0.0   0.0   0.0   0.0"};
}
std::string calc(double x, double y) { return "PUNKTE      -1   0.1" + N(x) + N(y) + "   999  999  0"; }
std::string start(double x, double y) { return "PUNKTE      -2   0.1" + N(x) + N(y) + "   999  999  0"; }
std::string text(const std::string& t, double x, double y, const std::string& end = "  0.1  0.5  0  -0.5  0") {
  return "TEXT    " + t + N(x) + N(y) + end;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Lines operator+(Lines a, const std::string& b) {
  a.push_back(b);
  return a;
}

std::string lines(const Lines& l) {
  std::string s;
  for (const auto& x : l) s += x + "\n";
  return s;
}

class PlotRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / "plotexp";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    conch.newdir = (dir_.string() + "/");
    conin.lnewdir = static_cast<int>(dir_.string().size()) + 1;
    conin.nplot = 1;
    conch.autoplot[1] = "p_db_01";
    conch.tunit[1] = "TC";
    conlo.trace = false;
    conlo.tofit = true;
    conch.tunit0 = "TC";
    conre.texp = 650, conre.dtexp = 10, conre.pexp = 7000, conre.dpexp = 200;
    conch.exper = "KS1     kyanite grows";
    conch.expec = "  +sill  -ky";
    conin.chkstat = 0;
    conin.ifail = 0;
    conin.linsty1 = conin.linsty2 = 0;
    plin.nstable = 0;
    for (const char* s : {"_0exp", "_exn", "_exn2"}) std::ofstream(file(s)) << "HEAD\n";
  }
  std::string file(const char* suffix) const { return (dir_ / (std::string("p_db_01") + suffix)).string(); }
  /// The lines appended to each file after its header line.
  std::vector<std::string> drawn(const char* typ) {
    conch.autotyp[1] = typ;
    for (const char* s : {"_0exp", "_exn", "_exn2"}) std::ofstream(file(s)) << "HEAD\n";
    std::ostringstream screen;
    io::set_screen(&screen);
    plotexp(1);
    io::set_screen(nullptr);
    screen_ = screen.str();
    std::vector<std::string> out;
    for (const char* s : {"_0exp", "_exn", "_exn2"}) {
      std::ifstream in(file(s));
      std::stringstream ss;
      ss << in.rdbuf();
      std::string t = ss.str();
      EXPECT_EQ(t.substr(0, 5), "HEAD\n");
      out.push_back(t.substr(5));
    }
    return out;
  }
  fs::path dir_;
  std::string screen_;
};

}  // namespace

// Pressure-temperature, fluid-composition, ln K and isopleth plots: style A
// from the expectation ("+" first: 2), style B from the status, crosses when
// the experiment is not used for fitting, and each type's label.
TEST_F(PlotRecords, AssemblageAndReactionTypes) {
  struct Case {
    const char* typ;
    bool tofit;
    int chkstat;
    Lines f0, fn, fn2;
  };
  const Lines x6 = {line(0, 640, 6800, 660, 7200), line(0, 640, 7200, 660, 6800)};
  const std::string ptlabel = text("KS1 ", 660, 7000, "  0.1  0.5  0  -0.5       0.0");
  conre.xco2 = 0.2, conre.dxco2 = 0.05;
  conre.vmin = 1, conre.vmax = 3;
  sure.TC = 655;  // the isopleth plot takes the run state's temperature
  const Lines txc = {box(2, 0.15, 640, 0.25, 660)};
  const std::string txclabel = text("KS1 ", 0.25, 650, "  0.2  0.5  0  -0.5  0");
  const Lines lkr = Lines{box(2, 640, 1, 660, 3)} + Lines{line(0, 640, 1, 660, 3), line(0, 640, 3, 660, 1)};
  const Lines iso = {text("KS1 ", 665, 7000), text("3", 645, 7200, "  0.1  0.0  0   0.5  0"),
                     text("1", 645, 6800, "  0.1  0.0  0  -1.5  0")};
  const Case cases[] = {
      {"PT ", true, 0, {box(2, 640, 6800, 660, 7200), ptlabel}, {box(2, 640, 6800, 660, 7200), ptlabel},
       {box(0, 640, 6800, 660, 7200), ptlabel}},
      {"PT ", false, 1, Lines{box(2, 640, 6800, 660, 7200)} + x6 + ptlabel,
       Lines{box(2, 640, 6800, 660, 7200)} + x6 + ptlabel, Lines{box(2, 640, 6800, 660, 7200)} + x6 + ptlabel},
      {"TXC", true, 10, txc + txclabel, txc + txclabel, Lines{box(2, 0.15, 640, 0.25, 660)} + txclabel},
      {"LKR", false, 0, lkr + text("KS1 ", 660, 2), lkr + text("KS1 ", 660, 2),
       Lines{box(0, 640, 1, 660, 3)} + Lines{line(0, 640, 1, 660, 3), line(0, 640, 3, 660, 1)}},
      {"ISO", true, 0, Lines{box(2, 645, 6800, 665, 7200)} + iso, Lines{box(2, 645, 6800, 665, 7200)} + iso,
       Lines{box(0, 645, 6800, 665, 7200)} + iso},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typ) + (c.tofit ? "" : " not used"));
    conlo.tofit = c.tofit;
    conin.chkstat = c.chkstat;
    const auto got = drawn(c.typ);
    EXPECT_EQ(got[0], lines(c.f0));
    EXPECT_EQ(got[1], lines(c.fn));
    EXPECT_EQ(got[2], lines(c.fn2));
    SetUp();
    conre.xco2 = 0.2, conre.dxco2 = 0.05;
    conre.vmin = 1, conre.vmax = 3;
  }
}

// A kelvin experiment in a Celsius plot; a blank expectation (style 0); a
// description without a pair of blanks (empty label text); a description
// starting with two blanks (a label text of one blank); an unknown type.
TEST_F(PlotRecords, TemperatureUnitLabelTextAndUnknownType) {
  conch.tunit0 = "TK";
  conre.texp = 923.15;
  conch.expec.blank();
  conch.exper = std::string(200, 'x');
  auto got = drawn("PT ");
  const double lo = 923.15 - 273.15 - 10, hi = 923.15 - 273.15 + 10;
  const std::string b = box(0, lo, 6800, hi, 7200);
  EXPECT_EQ(got[0], lines({b, text("", hi, 7000, "  0.1  0.5  0  -0.5       0.0")}));

  SetUp();
  conch.exper = "  x";
  got = drawn("PT ");
  EXPECT_EQ(got[2], lines({box(0, 640, 6800, 660, 7200), text(" ", 660, 7000, "  0.1  0.5  0  -0.5       0.0")}));

  SetUp();
  got = drawn("ZZZ");
  EXPECT_EQ(got, (std::vector<std::string>{"", "", ""}));
}

// Value plots: boxes below and above the window moved to its edge with half
// the range's height, the calculated point held in the window, the
// reciprocal-temperature axis with a kelvin experiment, and an x key that
// gives no position.
TEST_F(PlotRecords, ValuePlotWindowAndAxes) {
  struct Case {
    const char* xkey;
    const char* tunit0;
    double texp, vmin, vmax, yccalc;
    double x, dx, ylo, yhi, yp;
  };
  const double x1 = 1.0, dx1 = 1.0 - 1000.0 / 1010.0;
  const Case cases[] = {
      {"TC", "TC", 650, 2, 6, 25, 650, 10, 8, 10, 20},     // below: top on the lower bound; point on the upper
      {"P", "TC", 650, 30, 34, 5, 7000, 200, 20, 22, 10},  // above: bottom on the upper bound
      {"1000/T", "TK", 1000, 12, 14, 15, x1, dx1, 12, 14, 15},
  };
  conre.yunten[1] = 10, conre.yoben[1] = 20;
  conlo.tofit = false;  // crosses
  conin.chkstat = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xkey);
    conch.xkey[1] = c.xkey;
    conch.tunit0 = c.tunit0;
    conre.texp = c.texp, conre.vmin = c.vmin, conre.vmax = c.vmax, conre.yccalc = c.yccalc;
    const auto got = drawn("VAL");
    const double xl = c.x - c.dx, xh = c.x + c.dx, ym = (c.ylo + c.yhi) / 2;
    const Lines cross = {line(0, xl, c.ylo, xh, c.yhi), line(0, xl, c.yhi, xh, c.ylo)};
    const std::string lab = text("KS1 ", xh, ym);
    EXPECT_EQ(got[0], lines(Lines{box(2, xl, c.ylo, xh, c.yhi)} + cross + lab));
    EXPECT_EQ(got[1], lines(Lines{box(2, xl, c.ylo, xh, c.yhi)} + cross + lab + connector(0, c.x, c.yp, c.x, ym) +
                            calc(c.x, c.yp)));
    EXPECT_EQ(got[2], lines(Lines{box(2, xl, c.ylo, xh, c.yhi)} + cross + lab + connector(0, c.x, c.yp, c.x, ym) +
                            calc(c.x, c.yp)));
  }
  conch.xkey[1] = "tc";
  EXPECT_EQ(drawn("VAL"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(screen_, " not drawn in p_db_01: x key tc is none of TC, TK, P and 1000/T\n");
}

// Exchange types: no crosses even when not used for fitting; the ln KD
// bounds of KD 0 and 1e12; the starting point held in the window; the
// exchange plot's style B from a failed assemblage; the pressure- and
// temperature-composition plots' marks, set by a failed assemblage for the
// rest of the check.
TEST_F(PlotRecords, ExchangeTypes) {
  conlo.tofit = false;
  conre.xcmin = 0.2, conre.xcmax = 0.3, conre.ycmin = 0.5, conre.ycmax = 0.7;
  conre.xcini = 0.1, conre.ycini = 0.9, conre.xccalc = 0.22, conre.yccalc = 0.55;
  conre.kdmin = 0.0, conre.kdmax = 1e12, conre.kdini = 1.0, conre.kdcalc = std::exp(1.0);
  conre.appdir = 1;
  conre.yunten[1] = 0.5, conre.yoben[1] = 5;
  const double L = 23.025850929940457;

  conch.xkey[1] = "TC";
  conin.chkstat = 1;
  auto got = drawn("LKD");
  const Lines kd0 = {box(0, 640, -L, 660, L), line(0, 650, 0.5, 650, 0)};
  const std::string kdlab = text("KS1 ", 660, 0);
  EXPECT_EQ(got[0], lines(kd0 + kdlab));
  EXPECT_EQ(got[1], lines(kd0 + connector(0, 650, 1, 650, 0) + calc(650, 1) + kdlab));
  EXPECT_EQ(got[2], lines(Lines{box(2, 640, -L, 660, L), line(2, 650, 0.5, 650, 0)} + connector(0, 650, 1, 650, 0) +
                          calc(650, 1) + kdlab));

  SetUp();
  conlo.tofit = false;
  conch.xkey[1] = "RAT";  // any other key: the exchange values on x
  got = drawn("LKD");
  EXPECT_EQ(got[0].substr(0, got[0].find('\n') + 1), lines({box(0, 0.2, -L, 0.3, L)}));

  conin.ifail = 1;
  got = drawn("EXC");
  const Lines exc = {box(0, 0.2, 0.5, 0.3, 0.7), line(0, 0.1, 0.9, 0.25, 0.6)};
  const std::string exclab = text("KS1 ", 0.3, 0.6);
  EXPECT_EQ(got[0], lines(exc + exclab));
  EXPECT_EQ(got[1], lines(exc + connector(0, 0.22, 0.55, 0.25, 0.6) + " " + "FGRAY    0" + calc(0.22, 0.55) + " " +
                          "FGRAY    0.5" + exclab));
  EXPECT_EQ(got[2], lines(Lines{box(2, 0.2, 0.5, 0.3, 0.7), line(2, 0.1, 0.9, 0.25, 0.6)} +
                          connector(0, 0.22, 0.55, 0.25, 0.6) + " " + "FGRAY    0" + calc(0.22, 0.55) + " " +
                          "FGRAY    0.0" + exclab));

  // "TX ": temperature on y; style A 0 (no upper limit); with ifail both
  // marks are set, so B1 = B2 = 2.
  conre.appdir = 0;
  EXPECT_EQ(conin.linsty1, 0);
  got = drawn("TX ");
  EXPECT_EQ(conin.linsty1, 1);
  EXPECT_EQ(conin.linsty2, 1);
  const auto head = [](int b) {
    return Lines{box(b, 0.2, 640, 0.3, 660), box(b, 0.5, 640, 0.7, 660), "FAT     0.02", start(0.1, 650),
                 start(0.9, 650), "FAT     0.01", line(b, 0.1, 650, 0.25, 650), line(b, 0.9, 650, 0.6, 650)};
  };
  const Lines labs = {text("KS1 ", 0.3, 650), text("KS1 ", 0.7, 650)};
  const Lines calcs = connector(0, 0.22, 650, 0.25, 650) + connector(0, 0.55, 650, 0.6, 650) + " " + "FGRAY    0" +
                      calc(0.22, 650) + calc(0.55, 650);
  EXPECT_EQ(got[0], lines(head(0) + labs));
  EXPECT_EQ(got[1], lines(head(0) + calcs + " " + "FGRAY    0.5" + labs));
  EXPECT_EQ(got[2], lines(head(2) + calcs + " " + "FGRAY    0.0" + labs));

  // Later drawings of the same check keep the marks: the exchange plot's
  // "_exn2" box in style 2 without ifail.
  conin.ifail = 0;
  got = drawn("EXC");
  EXPECT_EQ(got[2].substr(0, got[2].find('\n')), box(2, 0.2, 0.5, 0.3, 0.7));
}

// A ratio plot whose phase is not stable gets the screen record of its
// ratio definition and one line, no record.
TEST_F(PlotRecords, RatioPlotWithoutItsPhase) {
  conch.xrph = "GARNET";
  conch.xrel1 = "MG", conch.xrel2 = "FE", conch.xrel1ch = "MG", conch.xrel2ch = "FE/2";
  conre.xrdiv1 = conre.xrdiv2 = 1;
  EXPECT_EQ(drawn("EX2"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(screen_, "GARNET          MG              FE              MG              FE/2\n"
                     " not drawn in p_db_01: phase GARNET is not stable\n");
}

// A plot file missing at drawing time stops the run naming the file.
TEST_F(PlotRecords, MissingPlotFileStops) {
  fs::remove(file("_exn"));
  conch.autotyp[1] = "PT ";
  const Stopped s = expect_stop([] { plotexp(1); });
  EXPECT_NE(s.screen.find(" The plot file cannot be opened: " + file("_exn")), std::string::npos);
}
