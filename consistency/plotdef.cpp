/*
 * Turns one plot keyword line, with the directive lines after it, into a numbered plot. kw_plotdef
 * finds the keyword's table row, raises nplot, builds the plot name and passes on to diagram or
 * loop, which parse axes, phases and compositions into the shared conch and conre. Both paths end
 * with the three plot files holding their headers and closed again, and with a script and job
 * written. Headers, scripts and names are all built from nplot and the parsed fields, so counting
 * comes first, parsing second and writing last. plothead0 and plotheadn open the files and
 * plotlabels must follow them, because it closes all three.
 */
#include "consistency/plotdef.h"

#include <string>

#include "consistency/checkexch.h"
#include "consistency/expinput.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/phase.h"

namespace {

/// Longest plot name.
constexpr int PLOTNAMLEN = 120;

/// The text from its first to its last non-blank character.
std::string inner(std::string_view s) {
  // Positions from fibla and labla count from 1, and 0 means a blank text. For "  ab " they are 3
  // and 4, so the result is substr(2, 2) = "ab".
  const int f = fibla(s);
  if (f == 0) return {};
  return std::string(s.substr(static_cast<size_t>(f - 1), static_cast<size_t>(labla(s) - f + 1)));
}

/// The next directives line as it stands; false at the end of the file.
bool nextline(Konloc& k, Fstr<250>& line) { return drvread(k, line); }

/// The same line, echoed to the screen and the check report.
bool echoline(Konloc& k, Fstr<250>& line) {
  if (!nextline(k, line)) return false;
  pust2(UNIT_CHECK, " input: " + line.str());
  return true;
}

/// An axis line of the phase-diagram script: the label, then minimum,
/// maximum, 0 and the third axis number.
std::string axisline(std::string_view label, double lo, double hi, double third) {
  std::string l(label);
  for (double v : {lo, hi, 0.0, third}) l += "  " + fw::e(v, 15, 8);
  return l;
}

/// Creates a plot file for its header; a file that cannot be created stops the run.
void open_plotfile(int unit, const std::string& name) {
  if (io::open(unit, name, "unknown") != 0) fatal(Banner::Fatal, {" The plot file cannot be opened: " + name});
}

// Prints the axis numbers held in conre, so the axes must be parsed before the header is written.
// The y limits get one decimal and the x limits two; finer limits are rounded here but stay exact
// in conre.
void window_line(int unit) {
  const Conre& r = conre;
  pust(unit, fw::f(r.plxmin, 10, 2) + fw::f(r.plxmax, 10, 2) + fw::f(r.plymin, 10, 1) +
                 fw::f(r.plymax, 10, 1) + fw::f(r.plxsc, 10, 4) + fw::f(r.plysc, 10, 4) + "   0  0");
}

}  // namespace

void plothead0(const std::string& xtitle, const std::string& ytitle) {
  open_plotfile(UNIT_PLOT0, plotpath(conin.nplot, "_0exp"));
  pust(UNIT_PLOT0, xtitle);
  pust(UNIT_PLOT0, ytitle);
  window_line(UNIT_PLOT0);
  pust(UNIT_PLOT0, " ");
  pust(UNIT_PLOT0, "FGRAY    0.5");
  pust(UNIT_PLOT0, "FAT    0.01");
}

void plotheadn() {
  open_plotfile(UNIT_PLOTN, plotpath(conin.nplot, "_exn"));
  open_plotfile(UNIT_PLOTN2, plotpath(conin.nplot, "_exn2"));
  for (int u : {UNIT_PLOTN, UNIT_PLOTN2}) {
    pust(u, " ");
    // The grey level is the only difference between the two headers. plotexp returns to these same
    // levels after drawing a calculated point, so a change here has to be made there too.
    pust(u, u == UNIT_PLOTN ? "FGRAY    0.5" : "FGRAY    0.0");
    pust(u, " ");
    pust(u, "FAT    0.01");
  }
}

void plotlabels(std::string_view noreac) {
  if (conch.nicreac.isblank()) conch.nicreac = noreac;
  const std::string plot = "PSYM   (plot: " + conch.reaid.str() + ") " + inner(conch.nicreac) + "  " +
                           fw::f(0.0, 8, 3) + "  " + fw::f(conre.plysc, 8, 3) + "   0.3    0   0   1   0";
  // The data label is placed from the third x number: plxsc = 15 gives 16.000. The plot label
  // above uses the third y number in the same way.
  const std::string data = "PSYM    data: " + plch.drivename.str() + "  " + fw::f(conre.plxsc + 1.0, 8, 3) +
                           "   1.5   0.3   0   0   -0.5   90";
  for (int u : {UNIT_PLOT0, UNIT_PLOTN, UNIT_PLOTN2}) pust(u, plot);
  for (int u : {UNIT_PLOT0, UNIT_PLOTN, UNIT_PLOTN2}) pust(u, data);
  for (int u : {UNIT_PLOT0, UNIT_PLOTN, UNIT_PLOTN2}) io::close(u);
}

namespace {

/// Three axis numbers: minimum, maximum and the third number.
void three(TextRef w, double& lo, double& hi, double& third) {
  geli(w, lo);
  geli(w, hi);
  geli(w, third);
}

/// Six axis numbers of a phase-diagram keyword line.
void axis_numbers(Konloc& k) {
  // Each geli takes the next number off the front of ch001. What is left after these six is read
  // later by diagram, so this has to run before any other read of the line.
  three(k.ch001, conre.plxmin, conre.plxmax, conre.plxsc);
  three(k.ch001, conre.plymin, conre.plymax, conre.plysc);
}

/// The x-title rule of the loop plots: the unit and title from key1.
void xtitle_rule() {
  conch.xvari = conch.key1;
  // Blanked first, so that a key outside the three below keeps its own text as title and has no
  // unit. plotexp then takes the experiment temperature unconverted.
  conch.tunit[conin.nplot].blank();
  if (conch.key1.trim() == "TC") {
    conch.xvari = "T[C]";
    conch.tunit[conin.nplot] = "TC";
  } else if (conch.key1.trim() == "TK") {
    conch.xvari = "T[K]";
    conch.tunit[conin.nplot] = "TK";
  } else if (conch.key1.trim() == "P") {
    conch.xvari = "P[Bar]";
    // "NN" is neither "TC" nor "TK", so plotexp applies no temperature conversion to such a plot.
    conch.tunit[conin.nplot] = "NN";
  }
}

/// An x-axis line of a loop plot: binv(1), key1 and the three x numbers.
void xaxis(const Fstr<250>& line) {
  conch.binv[1] = line;
  // Parsing eats the working copy, while binv(1) keeps the whole line for the loop script.
  Fstr<250> w(line);
  taxi(w, conch.key1);
  three(w, conre.plxmin, conre.plxmax, conre.plxsc);
}

/// A KD line: key2, phase 1 and its two variables, phase 2 and its two
/// variables, the three y numbers; binv(2) rebuilt with the translated phases.
void kdline(const Fstr<250>& line) {
  Fstr<250> w(line);
  taxi(w, conch.key2);
  taxi(w, conch.xcph);
  transl(conch.xcph);
  funtaxi(w, conch.xcel1, conre.xcdiv1, conch.xcel1ch);
  funtaxi(w, conch.xcel2, conre.xcdiv2, conch.xcel2ch);
  taxi(w, conch.ycph);
  transl(conch.ycph);
  funtaxi(w, conch.ycel1, conre.ycdiv1, conch.ycel1ch);
  funtaxi(w, conch.ycel2, conre.ycdiv2, conch.ycel2ch);
  three(w, conre.plymin, conre.plymax, conre.plysc);
  // The line is put together again instead of copied because the phase names may have changed in
  // transl. The y numbers are rewritten with two decimals.
  std::string b = conch.key2.str();
  for (const auto* s : {&conch.xcph, &conch.xcel1ch, &conch.xcel2ch, &conch.ycph, &conch.ycel1ch, &conch.ycel2ch})
    b += "   " + s->str();
  for (double v : {conre.plymin, conre.plymax, conre.plysc}) b += "   " + fw::f(v, 7, 2);
  conch.binv[2] = b;
}


/// The reaction line of an ln K plot: each coefficient and phase, two blanks apart.
std::string reaction_line() {
  std::string l;
  for (int i = 1; i <= conin.nrea; ++i) {
    l += "  " + fw::fl(conre.coeff[i], 7, 2) + "  " + conch.rpha[i].str();
  }
  // The detour through Fstr<250> cuts a long reaction to the width of a directives line.
  return Fstr<250>(l).str();
}

/// Phase-diagram definitions after the common start.
Flow diagram(Konloc& k) {
  const int n = conin.nplot;
  const std::string_view typ = conch.plotyp.view();
  // Phase diagrams are drawn in degrees Celsius; plotexp converts experiments given in kelvin.
  conch.tunit[n] = "TC";
  axis_numbers(k);
  double seventh = 0.0;
  Fstr<250> line;
  // These two types need four more lines: two compositions, then the ratio definition of each
  // phase. The seventh number still comes from the keyword line.
  if (typ == "PX " || typ == "TX ") {
    if (!echoline(k, line)) return Flow::End;
    conch.binch[1] = line;
    if (!echoline(k, line)) return Flow::End;
    conch.binch[2] = line;
    geli(k.ch001, seventh);
    if (!echoline(k, line)) return Flow::End;
    getratx(line, conch.xcph, conch.xcel1, conre.xcdiv1, conch.xcel1ch, conch.xcel2, conre.xcdiv2, conch.xcel2ch);
    if (!echoline(k, line)) return Flow::End;
    getratx(line, conch.ycph, conch.ycel1, conre.ycdiv1, conch.ycel1ch, conch.ycel2, conre.ycdiv2, conch.ycel2ch);
  }
  // The headers print the axis numbers, so they are written only after axis_numbers has filled
  // conre.
  plothead0("X-variable", "Y-variable");
  plotheadn();
  plotlabels("X");
  // conch outlives a single plot, so compositions of an earlier diagram would otherwise reach this
  // script. vanscript writes a blank line for each entry left empty.
  for (auto& c : conch.chline) c.blank();
  conch.vanlin[1].blank();
  conch.vanlin[2].blank();
  const Conre& r = conre;
  // Composition is the x axis of PX, TX and TXC, temperature that of PT and ISO. The y axis is
  // temperature for TX and TXC and pressure for the other three.
  const bool bin = typ != "PT " && typ != "ISO";
  const bool ty = typ == "TX " || typ == "TXC";
  conch.vanlin[1] = axisline(bin ? "BIN  " : "TC  ", r.plxmin, r.plxmax, r.plxsc);
  conch.vanlin[2] = axisline(ty ? "TC  " : "P  ", r.plymin, r.plymax, r.plysc);
  conch.vanlin[3] = ".";
  conre.vannum[1] = conre.vannum[2] = 0.0;
  conch.chline[1] = conch.buformul;
  conch.xkey[n] = bin ? "BIN" : "TC";
  conch.ykey[n] = ty ? "TC" : "P";
  if (typ == "PX " || typ == "TX ") {
    conch.chline[2] = conch.binch[1];
    conch.chline[3] = conch.binch[2];
    // The slot depends on the type: a seventh number of 600 gives the pair 600, 0 for PX and 0,
    // 600 for TX.
    conre.vannum[typ == "PX " ? 1 : 2] = seventh;
  } else if (typ == "TXC") {
    const std::string b = conch.buformul0.str();
    // Replaces the composition set above. The first line adds one H2O and one CO2 to the base
    // formula; the next two add ten million units of H2O or of CO2, which makes the two ends of
    // the fluid axis.
    conch.chline[1] = b + "H(2)O(1)C(1)O(2)";
    conch.chline[2] = b + "H(20000000)O(10000000)";
    conch.chline[3] = b + "C(10000000)O(20000000)";
    geli(k.ch001, conre.vannum[2]);
  } else if (typ == "ISO") {
    if (!nextline(k, line)) return Flow::End;
    Fstr<32> phase;
    // Only the phase name is translated. The rest of the line goes into the script as written, in
    // place of the "." that the other types keep.
    taxi(line, phase);
    transl(phase);
    conch.vanlin[3] = phase.str() + "   " + inner(line);
  }
  conch.vanlin[4] = "1";
  // Comes last because it writes out chline, vanlin and vannum as they stand now.
  vanscript();
  return Flow::Next;
}

/// Loop definitions after the common start.
Flow loop(Konloc& k) {
  const int n = conin.nplot;
  const std::string_view typ = conch.plotyp.view();
  Fstr<250> line;
  if (typ == "EXC" || typ == "EX2") {
    conch.tunit[n] = "NN";
    if (!nextline(k, line)) return Flow::End;
    conch.binch[1] = line;
    if (!nextline(k, line)) return Flow::End;
    conch.binch[2] = line;
    if (!nextline(k, line)) return Flow::End;
    if (typ == "EXC") {
      getrat(line, conch.xcph, conch.xcel1, conre.xcdiv1, conch.xcel1ch, conch.xcel2, conre.xcdiv2, conch.xcel2ch,
             conre.plxmin, conre.plxmax, conre.plxsc);
      conch.binv[1] = line;
      if (!nextline(k, line)) return Flow::End;
      getrat(line, conch.ycph, conch.ycel1, conre.ycdiv1, conch.ycel1ch, conch.ycel2, conre.ycdiv2, conch.ycel2ch,
             conre.plymin, conre.plymax, conre.plysc);
      conch.binv[2] = line;
      conch.xvari = ratiotitle(conch.xcel1ch, conch.xcel2ch, conch.xcph);
      conch.yvari = ratiotitle(conch.ycel1ch, conch.ycel2ch, conch.ycph);
      conch.ykey[n] = "RAT";
    } else {
      // The x ratio goes into the xr fields because kdline below fills the xc and yc fields with
      // the KD definition. plotexp evaluates the xr fields again for each experiment.
      getrat(line, conch.xrph, conch.xrel1, conre.xrdiv1, conch.xrel1ch, conch.xrel2, conre.xrdiv2, conch.xrel2ch,
             conre.plxmin, conre.plxmax, conre.plxsc);
      conch.binv[1] = line;
      if (!nextline(k, line)) return Flow::End;
      kdline(line);
      conch.xvari = ratiotitle(conch.xrel1ch, conch.xrel2ch, conch.xrph);
      conch.yvari = "LNKD";
      conch.ykey[n] = "LNKD";
    }
    conch.xkey[n] = "RAT";
    // prepplot goes on reading directives up to the next blank line, so every line of the
    // definition must have been consumed by now. It also takes titles and axis limits from conch
    // and conre.
    prepplot(k);
    return Flow::Next;
  }
  if (!nextline(k, line)) return Flow::End;
  conch.binch[1] = line;
  if (!nextline(k, line)) return Flow::End;
  xaxis(line);
  if (!nextline(k, line)) return Flow::End;
  if (typ == "VAL") {
    // The value plot's phase and variable serve only its script line and
    // title; the exchange check's ratio definitions stay as they are.
    Fstr<250> w(line);
    taxi(w, conch.key2);
    Fstr<16> phase, var, label;
    taxi(w, phase);
    transl(phase);
    // Taken before funtaxi removes the variable, so the script line carries the variable and the y
    // numbers as typed.
    const std::string rest = inner(w);
    double div = 1.0;
    funtaxi(w, var, div, label);
    three(w, conre.plymin, conre.plymax, conre.plysc);
    conch.binv[2] = conch.key2.str() + "   " + phase.str() + "   " + rest;
    conch.yvari = label.str() + " (" + phase.str() + ")";
  } else if (typ == "LKD") {
    kdline(line);
    conch.yvari = "LNKD";
  } else {
    conch.binv[2] = line;
    Fstr<250> w(line);
    taxi(w, conch.key2);
    three(w, conre.plymin, conre.plymax, conre.plysc);
    // Only this type has a third binv line; prepplot writes three lines for LKR and two for the
    // others.
    conch.binv[3] = reaction_line();
    conch.yvari = "LNKD";
  }
  xtitle_rule();
  // key1 and key2 are overwritten by the next definition. The copies per plot let plotexp choose
  // the right x form later.
  conch.xkey[n] = conch.key1;
  conch.ykey[n] = conch.key2;
  prepplot(k);
  return Flow::Next;
}

// One keyword with its type code. The code is always three characters, padded with a blank,
// because it is compared with untrimmed views: "PX " matches where "PX" would not.
struct PlotKind {
  const char* keyword;
  const char* typ;
  bool diagram;
};

constexpr PlotKind KINDS[] = {
    {"PLOT", "PT ", true},     {"PLOTISO", "ISO", true},  {"PLOTPX", "PX ", true},   {"PLOTTX", "TX ", true},
    {"PLOTXCO2", "TXC", true}, {"PLOTVAL", "VAL", false}, {"PLOTKD", "LKD", false},  {"PLOTLNKR", "LKR", false},
    {"PLOTEXCH", "EXC", false}, {"PLOTEXC2", "EX2", false},
};

}  // namespace

std::string safeword(std::string_view word) {
  Fstr<100> safe;
  checkname1(word, safe);
  return safe.str();
}

std::string plotpath(int i, std::string_view suffix) {
  return conch.newdir.str() + conch.autoplot[i].str() + std::string(suffix);
}

Flow kw_plotdef(Konloc& k) {
  const PlotKind* kind = nullptr;
  for (const PlotKind& p : KINDS)
    if (vergl(k.keyword, p.keyword)) kind = &p;
  if (kind == nullptr) return Flow::Next;

  taxi(k.ch001, conch.plfile);
  if (conch.reaid.isblank()) conch.reaid = conch.plfile;
  // Tested before the counter is raised, so a refused ln K plot leaves no entry in the plot list.
  // Its following lines are not read here.
  if (std::string_view(kind->typ) == "LKR" && conin.nrea == 0) {
    pust2(UNIT_CHECK, " ");
    pust2(UNIT_CHECK, " ");
    pust2(UNIT_CHECK, "reaction coefficients not defined");
    return Flow::Next;
  }
  // Must stand before the increment: with 20 plots present the next index would be 21, past the
  // end of the plot list.
  if (conin.nplot == PLOTMAX)
    fatal(Banner::Fatal, {" More than 20 plots in one experiment block: the plot list holds at most PLOTMAX = 20"});
  conch.plotyp = kind->typ;
  const int n = ++conin.nplot;
  // The name word enters file names and job lines: only safe characters.
  const std::string word = conch.plfile.str();
  const std::string safe = safeword(word);
  if (safe != word) pust2(UNIT_CHECK, " plot name: " + word + " is taken as " + safe);
  // The running number keeps names distinct within a block even when the name word repeats. Word
  // "run1", database "base", second plot and type EXC give "run1_base_02_EXC".
  conch.plotnam = safe + "_" + conch.dbused.str() + "_" + fw::im(n, 2, 2) + "_" + std::string(kind->typ);
  // plotyp holds only the latest definition, while autotyp keeps the type of each plot for the
  // drawing done later.
  conch.autotyp[n] = conch.plotyp;
  conch.autoplot[n] = Fstr<PLOTNAMLEN>(conch.plotnam);
  return kind->diagram ? diagram(k) : loop(k);
}
