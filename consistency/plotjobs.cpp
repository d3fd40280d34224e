// Scripts and jobs of the plots, the keep/delete options and the job runner.
#include <string>
#include <vector>

#include "consistency/plotdef.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/openfile.h"
#include "env/platform.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// Longest script line the sibling programs read.
constexpr int SCRIPTLEN = 250;
/// Entries of the keep/delete options file after its first line.
constexpr int KEEPMAX = 100;

constexpr const char* SUFFIXES[DELFLMAX + 1] = {
    "",         "_exn",     "_exn2", "_0exp", "_0exp.ps",  "_0exp.svg", "_com",      "_com.ps",
    "_com.svg", "_com2",    "_com2.ps", "_com2.svg", "_job", ".txt", ".cln", ".plt", ".rxn",
    "_fun_loop", "_bin_loop", "_rea_loop"};

/// Writer of one script: lines are cut at SCRIPTLEN, and a cut is reported
/// once per line so that no phase list or bulk is lost silently.
class Script {
 public:
  explicit Script(std::string name) : name_(std::move(name)) {
    if (io::open(UNIT_SCRIPT, name_, "unknown") != 0)
      fatal(Banner::Fatal, {" The script file cannot be opened: " + name_});
  }
  ~Script() { io::close(UNIT_SCRIPT); }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  void line(const std::string& text) {
    ++n_;
    const Fstr<SCRIPTLEN> cut(text);
    if (static_cast<int>(text.find_last_not_of(' ') + 1) > SCRIPTLEN)
      pust2(UNIT_CHECK, " script line cut at 250 characters: " + name_ + " line " + std::to_string(n_));
    pust(UNIT_SCRIPT, cut);
  }

 private:
  std::string name_;
  int n_ = 0;
};

/// A job file: its lines are written whole, then it is made executable.
void writejob(const std::string* lines, int n) {
  const std::string job = plotpath(conin.nplot, conch.joname.trim());
  if (io::open(UNIT_SCRIPT, job, "unknown") != 0) fatal(Banner::Fatal, {" The script file cannot be opened: " + job});
  for (int i = 0; i < n; ++i) pust(UNIT_SCRIPT, lines[i]);
  io::close(UNIT_SCRIPT);
  makeexec(job);
}

/// The database file name and the chosen phases: the first line of a loop
/// script and the third of a phase-diagram script.
std::string dbline() { return files1.filename[KIND_DBS].str() + "   " + conch.pickstring.str(); }

/// The numerical-parameter line of the phase-diagram script.
std::string paramline() {
  return fw::f(sure.prat, 10, 4) + "  " + fw::i(plin.LO1MAX, 5) + "  " + fw::f(plre.EQUALX, 10, 6) + "  " +
         fw::e0(plre.TEST, 14, 7) + "  " + fw::e0(plre.DELXMIN, 14, 7) + "  " + fw::e0(plre.DELXSCAN, 14, 7) +
         fw::e0(plre.DELXSTAR, 14, 7) + "  " + fw::i(plin.STEPSTAR, 5) + "  " + fw::i(plin.STEPMAX, 6) + "  " +
         fw::i(plin.GCMAX, 6);
}

}  // namespace

std::string_view delsuffix(int k) { return SUFFIXES[k]; }

void vanscript() {
  if (conlo.trace) pust(SCREEN, "-> VANSCRIPT");
  const int n = conin.nplot;
  const std::string ap = conch.autoplot[n].str();
  const std::string nd = conch.newdir.str();
  const auto p = [n](std::string_view s) { return plotpath(n, s); };
  {
    Script s(p(".txt"));
    s.line("script." + ap + ".txt");
    s.line(p(".plt"));
    s.line(dbline());
    s.line(paramline());
    for (int i = 1; i <= 6; ++i)
      s.line(conch.chline[i].isblank() ? std::string(" ") : "1   " + conch.chline[i].str() + "   *");
    for (int i = 1; i <= 4; ++i) s.line(conch.vanlin[i].str());
    s.line(fw::e(conre.vannum[1], 14, 7) + "  " + fw::e(conre.vannum[2], 14, 7));
    s.line(nd + "_" + ap + "_pix");
  }
  const std::string job[] = {
      "vantor  " + p(".txt"),
      "fennick  " + p(".plt") + "  " + p(".cln") + "  " + p(".rxn"),
      "rudvas  " + p("_0exp") + "  " + p("_0exp.ps"),
      "lyq2  " + p(".cln") + "  " + p("_exn") + "   " + p("_com"),
      "rudvas  " + p("_com") + "  " + p("_com.ps"),
      "lyq2  " + p(".cln") + "  " + p("_exn2") + "   " + p("_com2"),
      "rudvas  " + p("_com2") + "  " + p("_com2.ps"),
  };
  writejob(job, 7);
}

void prepplot(const std::vector<std::string>& copied) {
  if (conlo.trace) pust(SCREEN, "-> PREPPLOT");
  const int n = conin.nplot;
  conre.xunten[n] = conre.plxmin;
  conre.xoben[n] = conre.plxmax;
  conre.yunten[n] = conre.plymin;
  conre.yoben[n] = conre.plymax;
  plothead0(conch.xvari.str(), conch.yvari.str());

  const std::string_view typ = conch.autotyp[n].view();
  const bool bin = typ == "EXC" || typ == "EX2";
  const std::string kind = bin ? "bin" : typ == "LKR" ? "rea" : "fun";
  const auto p = [n](std::string_view s) { return plotpath(n, s); };
  {
    Script s(p(".txt"));
    s.line(dbline());
    s.line(kind + "++    50");
    for (int i = 1; i <= (bin ? 2 : 1); ++i) s.line("0  " + conch.binch[i].str() + "   *");
    for (int i = 1; i <= (typ == "LKR" ? 3 : 2); ++i) s.line(conch.binv[i].str());
    // The lines after the definition, up to the next blank line, belong to
    // the loop run and are not interpreted.
    for (const std::string& l : copied) s.line(l);
  }
  const std::string loopout = p("_" + kind + "_loop");
  const std::string job[] = {
      "pelorin " + p(".txt"),
      "rudvas  " + p("_0exp") + "  " + p("_0exp.ps"),
      "lyq2  " + loopout + " " + p("_exn") + "  " + p("_com"),
      "rudvas  " + p("_com") + "  " + p("_com.ps"),
      "lyq2  " + loopout + " " + p("_exn2") + "  " + p("_com2"),
      "rudvas  " + p("_com2") + "  " + p("_com2.ps"),
  };
  writejob(job, 6);
  plotheadn();
  plotlabels("XXX");
}

void readkeepdelete() {
  const std::string name = files3.wpath.str() + "keepdelete";
  if (io::open(UNIT_AUX, name, "unknown") != 0) {
    pust2(RESULTS, " The options file cannot be opened: " + name);
    return;
  }
  Fstr<250> line;
  if (io::read(UNIT_AUX, line) == 0) {
    for (int e = 1; e <= KEEPMAX && io::read(UNIT_AUX, line) == 0; ++e) {
      Fstr<32> word;
      double v = 0.0;
      taxi(line, word);
      geli(line, v);
      for (int k = 1; k <= DELFLMAX; ++k)
        if (word.trim() == SUFFIXES[k] && v == 0.0) conlo.delfl[k] = true;
    }
  }
  io::close(UNIT_AUX);
}

void makeplot() {
  if (conlo.trace) pust(SCREEN, "-> MAKEPLOT");
  io::close(KIND_DBS);
  for (int i = 1; i <= conin.nplot; ++i) runjob(plotpath(i, conch.joname.trim()));
  files3.line = plch.dbname;
  files3.path = files3.wpath;
  files3.openstatus = "old";
  files3.openaccess.blank();
  int ierr = 0;
  openfile(KIND_DBS, ierr);
  if (ierr != 0) stopprog();
  for (int i = 1; i <= conin.nplot; ++i) pust(SCREEN, " files to be deleted: " + conch.autoplot[i].str() + "_xxx");
  for (int i = 1; i <= conin.nplot; ++i)
    for (int k = 1; k <= DELFLMAX; ++k)
      if (conlo.delfl[k]) removefile(plotpath(i, SUFFIXES[k]));
}
