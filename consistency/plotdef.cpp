#include "consistency/plotdef.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

namespace fs = std::filesystem;

/// A line of a definition with its number in the directives file, for the
/// refusals that quote it.
struct Line {
  Fstr<250> text;
  int no = 0;
};

/// The definition being read: its keyword line and its keyword as listed.
struct Def {
  Konloc& k;
  const char* keyword;
  Line head;  ///< the keyword line as read
};

/// The stop for a definition line that cannot be used: the line quoted, with
/// its own number.
[[noreturn]] void refuse(const Def& d, const Line& at, const std::string& why) {
  Konloc where = d.k;
  where.asread = at.text;
  where.lineno = at.no;
  drvrefuse(where, std::string(d.keyword) + " definition", why);
}

/// One number of a line: refused when the line ends before it. `layout`
/// says what the line holds, `what` which number is missing.
void need(const Def& d, const Line& at, TextRef rest, double& x, const std::string& layout, const std::string& what) {
  if (fibla(rest) == 0) refuse(d, at, layout + "; " + what + " is missing");
  geli(rest, x);
}

/// Minimum, maximum and step of axis `ax` ("x" or "y"), each needed.
void axis3(const Def& d, const Line& at, TextRef rest, const std::string& ax, double& lo, double& hi, double& step,
           const std::string& layout, const std::string& before = "") {
  need(d, at, rest, lo, layout, before + "the " + ax + " minimum");
  need(d, at, rest, hi, layout, before + "the " + ax + " maximum");
  need(d, at, rest, step, layout, before + "the " + ax + " step");
}

/// An axis runs from below its maximum, in positive steps.
void judge(const Def& d, const Line& at, const std::string& ax, double lo, double hi, double step) {
  if (!(lo < hi))
    refuse(d, at, "The " + ax + " axis runs from " + numshown(lo) + " to " + numshown(hi) +
                      "; its minimum must lie below its maximum");
  if (!(step > 0.0)) refuse(d, at, "The " + ax + " step is " + numshown(step) + "; it must be positive");
}

/// One axis of a following line: its three numbers, needed and judged.
void axisline3(const Def& d, const Line& at, TextRef rest, const std::string& ax, double& lo, double& hi,
               double& step, const std::string& layout) {
  axis3(d, at, rest, ax, lo, hi, step, layout);
  judge(d, at, ax, lo, hi, step);
}

/// The next directives line of a phase-diagram definition, as it stands;
/// false at the end of the file.
bool nextline(Konloc& k, Line& line) {
  if (!drvread(k, line.text)) return false;
  line.no = k.lineno;
  return true;
}

/// The same line, echoed to the screen and the check report.
bool echoline(Konloc& k, Line& line) {
  if (!nextline(k, line)) return false;
  pust2(UNIT_CHECK, " input: " + line.text.str());
  return true;
}

/// The next line of a loop definition, which its blank line ends: the end
/// of the file or FERTIG before that blank line is refused.
Line loopline(const Def& d) {
  Line line;
  if (!nextline(d.k, line))
    refuse(d, d.head, "The definition reaches the end of the directives file before the blank line that ends it");
  if (line.text.sub(1, 6) == "FERTIG")
    refuse(d, line, "The " + std::string(d.keyword) + " definition of line " + std::to_string(d.head.no) +
                        " reaches FERTIG before the blank line that ends it");
  return line;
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
void xaxis(const Def& d, const Line& line) {
  conch.binv[1] = line.text;
  Fstr<250> w(line.text);
  taxi(w, conch.key1);
  axisline3(d, line, w, "x", conre.plxmin, conre.plxmax, conre.plxsc,
            "The x-axis line holds a key word, then the x minimum, maximum and step");
}

/// A KD line: key2, phase 1 and its two variables, phase 2 and its two
/// variables, the three y numbers; binv(2) rebuilt with the translated phases.
void kdline(const Def& d, const Line& line) {
  Fstr<250> w(line.text);
  taxi(w, conch.key2);
  taxi(w, conch.xcph);
  transl(conch.xcph);
  funtaxi(w, conch.xcel1, conre.xcdiv1, conch.xcel1ch);
  funtaxi(w, conch.xcel2, conre.xcdiv2, conch.xcel2ch);
  taxi(w, conch.ycph);
  transl(conch.ycph);
  funtaxi(w, conch.ycel1, conre.ycdiv1, conch.ycel1ch);
  funtaxi(w, conch.ycel2, conre.ycdiv2, conch.ycel2ch);
  axisline3(d, line, w, "y", conre.plymin, conre.plymax, conre.plysc,
            "The KD line holds a key word, a phase and two variables, a second phase and two variables, then the "
            "y minimum, maximum and step");
  std::string b = conch.key2.str();
  for (const auto* s : {&conch.xcph, &conch.xcel1ch, &conch.xcel2ch, &conch.ycph, &conch.ycel1ch, &conch.ycel2ch})
    b += "   " + s->str();
  for (double v : {conre.plymin, conre.plymax, conre.plysc}) b += "   " + fw::f(v, 7, 2);
  conch.binv[2] = b;
}

/// The axis numbers of a ratio line, judged before the ratio reader takes
/// the line: its key word, phase and two variable words come first.
void ratioaxis(const Def& d, const Line& line, const std::string& ax) {
  Fstr<250> w(line.text);
  Fstr<32> word;
  for (int i = 0; i < 4; ++i) taxi(w, word);
  double lo = 0.0, hi = 0.0, step = 0.0;
  axisline3(d, line, w, ax, lo, hi, step,
            "The ratio line holds a key word, a phase and two variables, then the " + ax + " minimum, maximum and step");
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

/// Phase-diagram definitions after the common start; a refused plot reads
/// its lines and writes no file.
Flow diagram(Def& d, bool refused) {
  Konloc& k = d.k;
  const int n = conin.nplot;
  const std::string_view typ = conch.plotyp.view();
  const bool seven = typ == "PX " || typ == "TX " || typ == "TXC";
  conch.tunit[n] = "TC";
  {
    const std::string layout = std::string(d.keyword) +
                               " takes a name word, then the x minimum, maximum and step and the y minimum, maximum "
                               "and step" +
                               (seven ? ", and a seventh number" : "");
    const std::string after = "after the name word " + conch.plfile.str() + ", ";
    axis3(d, d.head, k.ch001, "x", conre.plxmin, conre.plxmax, conre.plxsc, layout, after);
    axis3(d, d.head, k.ch001, "y", conre.plymin, conre.plymax, conre.plysc, layout, after);
  }
  double seventh = 0.0;
  if (seven)
    need(d, d.head, k.ch001, seventh,
         std::string(d.keyword) +
             " takes a name word, then the x minimum, maximum and step, the y minimum, maximum and step, and a "
             "seventh number",
         "after the name word " + conch.plfile.str() + ", the seventh number");
  judge(d, d.head, "x", conre.plxmin, conre.plxmax, conre.plxsc);
  judge(d, d.head, "y", conre.plymin, conre.plymax, conre.plysc);
  Line line;
  if (typ == "PX " || typ == "TX ") {
    if (!echoline(k, line)) return Flow::End;
    conch.binch[1] = line.text;
    if (!echoline(k, line)) return Flow::End;
    conch.binch[2] = line.text;
    if (!echoline(k, line)) return Flow::End;
    getratx(line.text, conch.xcph, conch.xcel1, conre.xcdiv1, conch.xcel1ch, conch.xcel2, conre.xcdiv2,
            conch.xcel2ch);
    if (!echoline(k, line)) return Flow::End;
    getratx(line.text, conch.ycph, conch.ycel1, conre.ycdiv1, conch.ycel1ch, conch.ycel2, conre.ycdiv2,
            conch.ycel2ch);
  }
  Fstr<250> isoline;
  if (typ == "ISO") {
    // The phase line is read as it stands; a keyword line in its place is a
    // missing phase line, and taking it would lose that keyword's line.
    if (!nextline(k, line)) return Flow::End;
    if (line.text.isblank() || iskeyword(line.text))
      refuse(d, line,
             "The line after PLOTISO is its phase line (a phase name and further words); " +
                 std::string(line.text.isblank() ? "a blank line" : "a keyword line") + " cannot be one");
    isoline = line.text;
  }
  if (refused) return Flow::Next;
  plothead0("X-variable", "Y-variable");
  plotheadn();
  plotlabels("X");
  for (auto& c : conch.chline) c.blank();
  conch.vanlin[1].blank();
  conch.vanlin[2].blank();
  const Conre& r = conre;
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
    conre.vannum[typ == "PX " ? 1 : 2] = seventh;
  } else if (typ == "TXC") {
    const std::string b = conch.buformul0.str();
    conch.chline[1] = b + "H(2)O(1)C(1)O(2)";
    conch.chline[2] = b + "H(20000000)O(10000000)";
    conch.chline[3] = b + "C(10000000)O(20000000)";
    conre.vannum[2] = seventh;
  } else if (typ == "ISO") {
    Fstr<32> phase;
    taxi(isoline, phase);
    transl(phase);
    conch.vanlin[3] = phase.str() + "   " + inner(isoline);
  }
  conch.vanlin[4] = "1";
  vanscript();
  return Flow::Next;
}

/// The lines after a loop definition up to the blank line that ends them,
/// which the loop run reads and the interpreter skips.
std::vector<std::string> copied_lines(const Def& d) {
  std::vector<std::string> lines;
  for (Line l = loopline(d); !l.text.isblank(); l = loopline(d)) lines.push_back(l.text.str());
  return lines;
}

/// Loop definitions after the common start; a refused plot reads its lines
/// and writes no file.
Flow loop(Def& d, bool refused) {
  const int n = conin.nplot;
  const std::string_view typ = conch.plotyp.view();
  if (typ == "EXC" || typ == "EX2") {
    conch.tunit[n] = "NN";
    conch.binch[1] = loopline(d).text;
    conch.binch[2] = loopline(d).text;
    Line line = loopline(d);
    ratioaxis(d, line, "x");
    if (typ == "EXC") {
      getrat(line.text, conch.xcph, conch.xcel1, conre.xcdiv1, conch.xcel1ch, conch.xcel2, conre.xcdiv2,
             conch.xcel2ch, conre.plxmin, conre.plxmax, conre.plxsc);
      conch.binv[1] = line.text;
      line = loopline(d);
      ratioaxis(d, line, "y");
      getrat(line.text, conch.ycph, conch.ycel1, conre.ycdiv1, conch.ycel1ch, conch.ycel2, conre.ycdiv2,
             conch.ycel2ch, conre.plymin, conre.plymax, conre.plysc);
      conch.binv[2] = line.text;
      conch.xvari = ratiotitle(conch.xcel1ch, conch.xcel2ch, conch.xcph);
      conch.yvari = ratiotitle(conch.ycel1ch, conch.ycel2ch, conch.ycph);
      conch.ykey[n] = "RAT";
    } else {
      getrat(line.text, conch.xrph, conch.xrel1, conre.xrdiv1, conch.xrel1ch, conch.xrel2, conre.xrdiv2,
             conch.xrel2ch, conre.plxmin, conre.plxmax, conre.plxsc);
      conch.binv[1] = line.text;
      kdline(d, loopline(d));
      conch.xvari = ratiotitle(conch.xrel1ch, conch.xrel2ch, conch.xrph);
      conch.yvari = "LNKD";
      conch.ykey[n] = "LNKD";
    }
    conch.xkey[n] = "RAT";
  } else {
    conch.binch[1] = loopline(d).text;
    xaxis(d, loopline(d));
    const Line line = loopline(d);
    if (typ == "VAL") {
      // The value plot's phase and variable serve only its script line and
      // title; the exchange check's ratio definitions stay as they are.
      Fstr<250> w(line.text);
      taxi(w, conch.key2);
      Fstr<16> phase, var, label;
      taxi(w, phase);
      transl(phase);
      const std::string rest = inner(w);
      double div = 1.0;
      funtaxi(w, var, div, label);
      axisline3(d, line, w, "y", conre.plymin, conre.plymax, conre.plysc,
                "The value line holds a key word, a phase and a variable, then the y minimum, maximum and step");
      conch.binv[2] = conch.key2.str() + "   " + phase.str() + "   " + rest;
      conch.yvari = label.str() + " (" + phase.str() + ")";
    } else if (typ == "LKD") {
      kdline(d, line);
      conch.yvari = "LNKD";
    } else {
      conch.binv[2] = line.text;
      Fstr<250> w(line.text);
      taxi(w, conch.key2);
      axisline3(d, line, w, "y", conre.plymin, conre.plymax, conre.plysc,
                "The y-axis line holds a key word, then the y minimum, maximum and step");
      conch.binv[3] = reaction_line();
      conch.yvari = "LNKD";
    }
    xtitle_rule();
    conch.xkey[n] = conch.key1;
    conch.ykey[n] = conch.key2;
  }
  const std::vector<std::string> copied = copied_lines(d);
  if (!refused) prepplot(copied);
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

/// The same file: the same name, or one existing file under two names.
bool samefile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ea, eb, eq;
  return fs::exists(a, ea) && fs::exists(b, eb) && fs::equivalent(a, b, eq);
}

/// Plot i must not write, hand to its job or delete a file of the run that
/// is not its own: each name its writers, its job and the keep/delete step
/// build from the plot name is compared with the reports and "00ini" of the
/// run folder, the directives file and the database. The first clash found
/// is written as one line; true when there is one.
bool clashes(int i) {
  const std::string nd = conch.newdir.str();
  const std::string wp = files3.wpath.str();
  const std::pair<std::string, const char*> theirs[] = {
      {nd + reportname(UNIT_CHECK), "the check report"},
      {nd + reportname(UNIT_SUMMARY), "the check summary"},
      {nd + reportname(UNIT_MISSING), "the missing-phase report"},
      {nd + reportname(UNIT_REATABLE), "the reaction table"},
      {nd + "00ini", "the run folder's 00ini"},  // written by the main program
      {wp + files1.filename[KIND_DRV].str(), "the directives file"},
      {wp + plch.dbname.str(), "the database"},
  };
  // The keep/delete suffixes (which hold every file of the writers and the
  // job lines), the job, and the two names a phase-diagram script hands to
  // its program for output.
  const std::string ap = conch.autoplot[i].str();
  std::string ours[DELFLMAX + 3];
  for (int s = 1; s <= DELFLMAX; ++s) ours[s - 1] = plotpath(i, delsuffix(s));
  ours[DELFLMAX] = plotpath(i, conch.joname.trim());
  ours[DELFLMAX + 1] = nd + "_" + ap + "_pix";
  ours[DELFLMAX + 2] = "script." + ap + ".txt";
  for (const std::string& mine : ours)
    for (const auto& [path, what] : theirs)
      if (samefile(mine, path)) {
        pust2(UNIT_CHECK, " plot " + ap + " refused: its file " + mine + " is " + what + " of this run");
        return true;
      }
  return false;
}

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
  Def d{k, kind->keyword, {k.asread, k.lineno}};

  // The name word as written, and as the 16 characters of plfile keep it.
  Fstr<250> word;
  taxi(k.ch001, word);
  if (word.isblank())
    refuse(d, d.head,
           std::string(kind->keyword) + " takes a name word" +
               (kind->diagram ? ", then its axis numbers" : "") + "; the name word is missing");
  conch.plfile = word;
  if (conch.reaid.isblank()) conch.reaid = conch.plfile;
  if (std::string_view(kind->typ) == "LKR" && conin.nrea == 0) {
    pust2(UNIT_CHECK, " ");
    pust2(UNIT_CHECK, " ");
    pust2(UNIT_CHECK, "reaction coefficients not defined");
    return Flow::Next;
  }
  if (conin.nplot == PLOTMAX)
    fatal(Banner::Fatal, {" More than 20 plots in one experiment block: the plot list holds at most PLOTMAX = 20"});
  conch.plotyp = kind->typ;
  const int n = ++conin.nplot;
  // The name word enters file names and job lines: only safe characters.
  const std::string safe = safeword(conch.plfile.str());
  if (safe != word.str()) pust2(UNIT_CHECK, " plot name: " + word.str() + " is taken as " + safe);
  conch.plotnam = safe + "_" + conch.dbused.str() + "_" + fw::im(n, 2, 2) + "_" + std::string(kind->typ);
  conch.autotyp[n] = conch.plotyp;
  conch.autoplot[n] = Fstr<PLOTNAMLEN>(conch.plotnam);
  // A plot that would overwrite or delete a report is left out; its lines are
  // still read, so that they are not taken as keyword lines.
  const bool refused = clashes(n);
  const Flow f = kind->diagram ? diagram(d, refused) : loop(d, refused);
  if (refused) {
    conch.autoplot[n].blank();
    conch.autotyp[n].blank();
    --conin.nplot;
  }
  return f;
}
