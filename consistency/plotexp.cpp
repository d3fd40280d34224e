/*
 * Appends the current experiment to the three files of one plot. plotexp opens the files, draw
 * converts the temperature to the plot's unit and picks the drawing routine by type code, and the
 * routines build boxes, lines, points and labels that put sends to the chosen files. Positions
 * come from the shared experiment record, and some types also use the axis limits stored when the
 * plot was defined. The files must already exist with their headers, since drawing relies on the
 * pen and grey settings made there.
 */
#include "consistency/plotexp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "consistency/plotdef.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"

PlotDraw plotdraw = plotexp;

namespace {

/// Distribution coefficients are drawn on a log scale held within these bounds.
constexpr double KDLO = 1e-10, KDHI = 1e10;
/// Half-width of the box of a ratio composition.
constexpr double RATIOHALF = 0.01;

/// The three plot files: "_0exp", "_exn", "_exn2".
constexpr int F0 = 1, FN = 2, FN2 = 4, ALL = F0 | FN | FN2, CALC = FN | FN2;

// The bits of files choose the streams: CALC is 2 | 4 = 6, so its records skip "_0exp", which
// shows the experiments without calculated results. All chosen streams must be open.
void put(int files, const std::string& rec) {
  if (files & F0) pust(UNIT_PLOT0, rec);
  if (files & FN) pust(UNIT_PLOTN, rec);
  if (files & FN2) pust(UNIT_PLOTN2, rec);
}

/// A number of a record: two blanks, then d.dddddddddE+xx in 15 characters.
std::string num(double v) { return "  " + fw::e(v, 15, 8); }

std::string nums(double x1, double y1, double x2, double y2) { return num(x1) + num(y1) + num(x2) + num(y2); }

std::string linerec(int style, double x1, double y1, double x2, double y2) {
  return "LINIEN    " + fw::i(style, 2) + "  0  0   0" + nums(x1, y1, x2, y2) + "   999  999  0";
}

/// A record with style A in "_0exp" and "_exn", style B in "_exn2".
template <class Rec>
void styled(int a, int b, Rec rec) {
  // The same geometry is written twice, so that "_exn" can show one property of the experiment by
  // line style and "_exn2" another.
  put(F0 | FN, rec(a));
  put(FN2, rec(b));
}

// The corners run around the box from lower left over lower right and upper right to upper left.
// Swapping the last two would make the outline cross itself.
void box(int a, int b, double xlo, double ylo, double xhi, double yhi) {
  styled(a, b, [&](int s) {
    return "LINIEN    " + fw::i(s, 2) + "  1  0   0" + nums(xlo, ylo, xhi, ylo) + nums(xhi, yhi, xlo, yhi) +
           "   999  999  0";
  });
}

void line(int a, int b, double x1, double y1, double x2, double y2) {
  styled(a, b, [&](int s) { return linerec(s, x1, y1, x2, y2); });
}

/// Two cross lines over the box of an experiment not used for fitting.
void crosses(double xlo, double ylo, double xhi, double yhi) {
  for (int f : {F0, FN, FN2}) {
    put(f, linerec(0, xlo, ylo, xhi, yhi));
    put(f, linerec(0, xlo, yhi, xhi, ylo));
  }
}

// Joins a calculated value to the box, hence only in the two files with calculated results. STYLE
// stays in force until changed, so it is set back to zeros for the lines that follow.
void connector(int style, double x1, double y1, double x2, double y2) {
  put(CALC, "STYLE   0.05   0.05   0.05   0.05");
  put(CALC, "LINIEN   " + fw::i(style, 2) + "  0  0   0" + nums(x1, y1, x2, y2) + "  999  999  0");
  put(CALC, "STYLE   0.0   0.0   0.0   0.0");
}

void point(int files, int kind, double x, double y) {
  put(files, "PUNKTE      " + std::to_string(kind) + "   0.1" + num(x) + num(y) + "   999  999  0");
}

// The level holds for all later records of the file. Whoever changes it must restore the header's
// level, 0.5 in "_exn" and 0.0 in "_exn2".
void grey(int files, const char* level) {
  put(files, " ");
  put(files, std::string("FGRAY    ") + level);
}

constexpr const char* LABELEND = "  0.1  0.5  0  -0.5  0";

/// The experiment's label text: its first word and one blank, empty when
/// the description holds no pair of blanks.
std::string labeltext() {
  // "AB12  text" has its first pair of blanks at j = 4, which gives "AB12 ".
  const size_t j = conch.exper.view().find("  ");
  return j == std::string_view::npos ? std::string() : std::string(conch.exper.view().substr(0, j + 1));
}

void label(int files, double x, double y, const std::string& end = LABELEND) {
  put(files, "TEXT    " + labeltext() + num(x) + num(y) + end);
}

/// Styles from the expectation (A) and the check status (B).
int expstyle() {
  // Only the first non-blank character counts; a blank expectation gives style 0.
  const int f = fibla(conch.expec);
  return f > 0 && conch.expec.at(f) == '+' ? 2 : 0;
}
int statstyle() { return conin.chkstat > 0 ? 2 : 0; }

// The bounds keep zero and huge coefficients finite: kd = 0 is drawn at ln(1e-10), about -23.03.
double logkd(double kd) { return std::log(std::clamp(kd, KDLO, KDHI)); }

/// " not drawn in " + plot name + ": " + reason, for an experiment without a position.
void notdrawn(int i, const std::string& why) {
  pust2(UNIT_CHECK, " not drawn in " + conch.autoplot[i].str() + ": " + why);
}

// t is the temperature in the plot's unit, and tk is the same temperature in kelvin, needed for
// 1000/T.
void drawval(int i, double t, double tk) {
  const std::string_view key = conch.xkey[i].trim();
  double x = 0.0, dx = 0.0;
  if (key == "TC" || key == "TK") {
    x = t;
    dx = conre.dtexp;
  } else if (key == "P") {
    x = conre.pexp;
    dx = conre.dpexp;
  } else if (key == "1000/T") {
    x = 1000.0 / tk;
    // The half-width is the distance to the hotter limit and is used on both sides. With tk = 1000
    // and dtexp = 10, x is 1 and dx is 1 - 1000/1010, about 0.0099.
    dx = x - 1000.0 / (tk + conre.dtexp);
  } else {
    notdrawn(i, "x key " + std::string(key) + " is none of TC, TK, P and 1000/T");
    return;
  }
  double ylo = conre.vmin, yhi = conre.vmax;
  const double h = (conre.vmax - conre.vmin) / 2.0;
  // A box wholly below the plot is moved up to hang from the lower limit at half its height. For
  // limits -8 to -4 and yunten = 0, h is 2 and the box runs from -2 to 0. The next test does the
  // same above the upper limit.
  if (conre.vmax < conre.yunten[i]) {
    ylo = conre.yunten[i] - h;
    yhi = conre.yunten[i];
  }
  if (conre.yoben[i] < ylo) {
    ylo = conre.yoben[i];
    yhi = conre.yoben[i] + h;
  }
  // The calculated value is held inside the axis range, so its point stays visible at the edge.
  // The midpoint below uses the moved box, which keeps the connector attached to it.
  double yp = conre.yccalc;
  if (yp < conre.yunten[i]) yp = conre.yunten[i];
  if (yp > conre.yoben[i]) yp = conre.yoben[i];
  const double ym = (ylo + yhi) / 2.0;
  box(expstyle(), statstyle(), x - dx, ylo, x + dx, yhi);
  if (!conlo.tofit) crosses(x - dx, ylo, x + dx, yhi);
  label(ALL, x + dx, ym);
  connector(0, x, yp, x, ym);
  point(CALC, -1, x, yp);
}

void drawexc() {
  const Conre& r = conre;
  // Trouble with either phase or with the assemblage as a whole marks the box in "_exn2".
  const int b = conin.linsty1 > 0 || conin.linsty2 > 0 || conin.ifail > 0 ? 2 : 0;
  const double mx = (r.xcmin + r.xcmax) / 2.0, my = (r.ycmin + r.ycmax) / 2.0;
  box(0, b, r.xcmin, r.ycmin, r.xcmax, r.ycmax);
  line(0, b, r.xcini, r.ycini, mx, my);
  connector(0, r.xccalc, r.yccalc, mx, my);
  // The point is written at grey level 0; the two calls after it bring back each file's own level.
  grey(CALC, "0");
  point(CALC, -1, r.xccalc, r.yccalc);
  grey(FN, "0.5");
  grey(FN2, "0.0");
  label(ALL, r.xcmax, my);
}

// Both phases lie on the composition axis: the xc fields give the first box and the yc fields the
// second, both as x positions. The y position is the pressure for PX and the temperature for TX.
void drawpxtx(bool px, double t) {
  const Conre& r = conre;
  const double y = px ? r.pexp : t, dy = px ? r.dpexp : r.dtexp;
  const int a = r.appdir > 0 ? 2 : 0;
  // A failed assemblage marks both phases for the rest of this check's drawings.
  if (conin.ifail > 0) conin.linsty1 = conin.linsty2 = 1;
  const int b1 = conin.linsty1 > 0 ? 2 : 0, b2 = conin.linsty2 > 0 ? 2 : 0;
  const double m1 = (r.xcmin + r.xcmax) / 2.0, m2 = (r.ycmin + r.ycmax) / 2.0;
  box(a, b1, r.xcmin, y - dy, r.xcmax, y + dy);
  box(a, b2, r.ycmin, y - dy, r.ycmax, y + dy);
  // The wider pen serves the two starting points only, and 0.01 is the width set in the headers.
  put(ALL, "FAT     0.02");
  point(ALL, -2, r.xcini, y);
  point(ALL, -2, r.ycini, y);
  put(ALL, "FAT     0.01");
  line(a, b2, r.xcini, y, m1, y);
  line(a, b2, r.ycini, y, m2, y);
  connector(a, r.xccalc, y, m1, y);
  connector(a, r.yccalc, y, m2, y);
  grey(CALC, "0");
  point(CALC, -1, r.xccalc, y);
  point(CALC, -1, r.yccalc, y);
  grey(FN, "0.5");
  grey(FN2, "0.0");
  label(ALL, r.xcmax, y);
  label(ALL, r.ycmax, y);
}

/// The box, starting line, connector, point and label of the two
/// distribution-coefficient types at x position xs in [xlo, xhi].
void drawkd(int i, int b, double xs, double xlo, double xhi) {
  // All y positions here are natural logarithms, matching the "LNKD" axis. The starting value is
  // also held within the plot's y range.
  const double ylo = logkd(conre.kdmin), yhi = logkd(conre.kdmax), yc = logkd(conre.kdcalc);
  double ys = logkd(conre.kdini);
  if (ys < conre.yunten[i]) ys = conre.yunten[i];
  if (ys > conre.yoben[i]) ys = conre.yoben[i];
  const double cx = (xlo + xhi) / 2.0, cy = (ylo + yhi) / 2.0;
  box(0, b, xlo, ylo, xhi, yhi);
  line(0, b, xs, ys, cx, cy);
  connector(0, xs, yc, cx, cy);
  point(CALC, -1, xs, yc);
  label(ALL, xhi, cy);
}

void drawex2(int i) {
  pust(SCREEN, std::string(conch.xrph.view()) + std::string(conch.xrel1.view()) + std::string(conch.xrel2.view()) +
                   std::string(conch.xrel1ch.view()) + std::string(conch.xrel2ch.view()));
  int iph1 = 0, iph2 = 0, isol = 0, c1 = 0, c2 = 0;
  double q1 = 0.0, q2 = 0.0;
  getval(conch.xrph, conch.xrel1, conre.xrdiv1, iph1, isol, c1, q1);
  getval(conch.xrph, conch.xrel2, conre.xrdiv2, iph2, isol, c2, q2);
  // The phase index must lie in 1..nstable; otherwise there is no composition to place the box at,
  // and the check report says so.
  if (iph1 <= 0 || iph1 > plin.nstable) {
    notdrawn(i, "phase " + conch.xrph.str() + " is not stable");
    return;
  }
  if (q1 + q2 == 0.0) {
    notdrawn(i, "the two values of " + conch.xrph.str() + " sum to 0");
    return;
  }
  // The share of the first value in the sum: q1 = 1 and q2 = 3 give x = 0.25 and a box from 0.24
  // to 0.26. The test above keeps the divisor from being 0.
  const double x = q1 / (q1 + q2);
  drawkd(i, conin.linsty1 > 0 || conin.linsty2 > 0 ? 2 : 0, x, x - RATIOHALF, x + RATIOHALF);
}

void drawlkd(int i, double t, double tk) {
  const std::string_view key = conch.xkey[i].trim();
  const double dt = conre.dtexp;
  const int b = statstyle();
  // The reciprocal reverses the order, so the hotter limit gives the lower x: tk = 1000 and dt =
  // 10 give about 0.990 to 1.010.
  if (key == "1000/T")
    drawkd(i, b, 1000.0 / tk, 1000.0 / (tk + dt), 1000.0 / (tk - dt));
  else if (key == "TC" || key == "TK")
    drawkd(i, b, t, t - dt, t + dt);
  else
    drawkd(i, b, conre.xcini, conre.xcmin, conre.xcmax);
}

/// The pressure-temperature, fluid-composition, ln K and isopleth types:
/// a box with the expectation and status styles, crosses when not fitted.
void expbox(double xlo, double ylo, double xhi, double yhi) {
  box(expstyle(), statstyle(), xlo, ylo, xhi, yhi);
  if (!conlo.tofit) crosses(xlo, ylo, xhi, yhi);
}

void draw(int i) {
  const Conre& r = conre;
  const std::string_view typ = conch.autotyp[i].view();
  const std::string_view u = conch.tunit[i].view(), u0 = conch.tunit0.view();
  // Converts only when plot and experiment use different temperature units. With the same unit, or
  // a plot unit that is blank or "NN", texp is used as it is.
  double t = r.texp;
  if (u == "TC" && u0 == "TK") t = r.texp - KELVIN;
  if (u == "TK" && u0 == "TC") t = r.texp + KELVIN;
  const double tk = u0 == "TC" ? r.texp + KELVIN : r.texp;
  if (typ == "VAL") {
    drawval(i, t, tk);
  } else if (typ == "EXC") {
    drawexc();
  } else if (typ == "PX " || typ == "TX ") {
    drawpxtx(typ == "PX ", t);
  } else if (typ == "EX2") {
    drawex2(i);
  } else if (typ == "LKD") {
    drawlkd(i, t, tk);
  } else if (typ == "LKR") {
    expbox(t - r.dtexp, r.vmin, t + r.dtexp, r.vmax);
    label(F0 | FN, t + r.dtexp, (r.vmin + r.vmax) / 2.0);
  } else if (typ == "PT ") {
    expbox(t - r.dtexp, r.pexp - r.dpexp, t + r.dtexp, r.pexp + r.dpexp);
    label(ALL, t + r.dtexp, r.pexp, "  0.1  0.5  0  -0.5  " + fw::f(0.0, 8, 1));
  } else if (typ == "TXC") {
    expbox(r.xco2 - r.dxco2, t - r.dtexp, r.xco2 + r.dxco2, t + r.dtexp);
    label(ALL, r.xco2 + r.dxco2, t, "  0.2  0.5  0  -0.5  0");
  } else if (typ == "ISO") {
    // The isopleth box is centred on the temperature in sure.TC, not on texp.
    const double tc = sure.TC;
    expbox(tc - r.dtexp, r.pexp - r.dpexp, tc + r.dtexp, r.pexp + r.dpexp);
    label(ALL, tc + r.dtexp, r.pexp);
    // Writes the two value limits at the left edge of the box, vmax at the upper corner and vmin
    // at the lower one. The differing end fields shift the texts to opposite sides.
    for (const auto& [v, y, end] : {std::tuple{r.vmax, r.pexp + r.dpexp, "  0.1  0.0  0   0.5  0"},
                                    std::tuple{r.vmin, r.pexp - r.dpexp, "  0.1  0.0  0  -1.5  0"}}) {
      Fstr<32> text;
      int len = 0;
      makezahl(v, 5, text, len);
      put(ALL, "TEXT    " + text.str() + num(tc - r.dtexp) + num(y) + end);
    }
  }
}

}  // namespace

void plotexp(int i) {
  if (conlo.trace) pust2(UNIT_CHECK, "-> PLOTEXP " + fw::i(i, 4) + "  " + fw::ar(conch.autotyp[i].view(), 4));
  // Suffixes and units are matched by index, so both lists must keep the same order.
  const char* suffix[] = {"_0exp", "_exn", "_exn2"};
  const int unit[] = {UNIT_PLOT0, UNIT_PLOTN, UNIT_PLOTN2};
  for (int f = 0; f < 3; ++f) {
    const std::string name = plotpath(i, suffix[f]);
    // "old" requires files made when the plot was defined; a missing one stops the run.
    if (io::open(unit[f], name, "old", true) != 0) fatal(Banner::Fatal, {" The plot file cannot be opened: " + name});
  }
  draw(i);
  // All plots share these three units, so they are released after each experiment.
  for (int u : unit) io::close(u);
}
