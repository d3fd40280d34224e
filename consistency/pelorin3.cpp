#include "consistency/pelorin3.h"

#include <cstring>
#include <string>

#include "consistency/konsi.h"
#include "consistency/runfolder.h"
#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/help.h"
#include "env/openfile.h"
#include "env/platform.h"
#include "env/startup.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/phase.h"
#include "state/prog.h"
#include "state/sure.h"

namespace {

/// Lines of the response memory.
constexpr int CHIN_DB = 1;
constexpr int CHIN_KEEP = 2;
constexpr int CHIN_DRV = 3;
constexpr int CHIN_SEL = 4;

/// Command-line arguments taken.
constexpr int NARGS = 5;
/// Longest rule of dashes on one line.
constexpr int DASHLINE = 130;

/// The remembered answer shown in a prompt: trimmed, a single blank when blank.
std::string shown(const Fstr<500>& c) { return c.isblank() ? std::string(" ") : c.str(); }

/// Writes a question's prompt, cut at 500 characters, to the screen.
void ask(const std::string& text) { pust(SCREEN, Fstr<500>(text)); }

/// Reads one dialogue answer from the keyboard or the answers file. The end
/// of that input stops the run: no question is left waiting forever.
void answer(TextRef line) {
  if (readwords(plin.kbdunit, line) == 0) return;
  if (plin.kbdunit == UNIT_ANSWERS)
    fatal(Banner::Fatal, {" End of the answers file while a question waits for its answer:",
                          std::string(" ") + plch.infile.str() + " has too few lines"});
  fatal(Banner::Fatal, {" End of the keyboard input while a question waits for its answer"});
}

/// Opens file kind k under `name` in the working directory; stops on failure
/// (openfile has written its message).
void open_kind(int k, std::string_view name, std::string_view status) {
  files3.line = name;
  files3.path = files3.wpath;
  files3.openstatus = status;
  files3.openaccess.blank();
  int ierr = 0;
  openfile(k, ierr);
  if (ierr != 0) stopprog();
}

/// Name of kind k as the file-kind table holds it: root and extension.
std::string kind_name(int k) {
  std::string s(files1.filename[k].sub(1, files2.fnl[k]));
  s += files1.ext[k].trim();
  return s;
}

/// A blank line and the title between two rules of its length.
void heading(std::string_view title, bool to_results) {
  const std::string rule = " " + std::string(title.size() - 1, '-');
  for (std::string_view l : {std::string_view(" "), std::string_view(rule), title, std::string_view(rule)}) {
    if (to_results)
      pust2(RESULTS, l);
    else
      pust(SCREEN, l);
  }
}

// Step 5: the database question.
void ask_database(Fstr<500> (&chin)[5]) {
  heading(" database definition", false);
  Fstr<500> line;
  for (;;) {
    ask(" Enter [ \"?\" | CR | \"files\" | database filename ] <" + shown(chin[CHIN_DB]) + ">?");
    answer(line);
    if (line.trim() == "?") {
      helpme("$PLR-START");
      continue;
    }
    if (vergl(line, "files")) {
      listfiles();
      continue;
    }
    if (!line.isblank()) chin[CHIN_DB] = line;
    break;
  }
  Fstr<500> work(chin[CHIN_DB]);
  taxi(work, plch.dbname);
  files1.filename[KIND_DBS] = plch.dbname;
  files2.fnl[KIND_DBS] = labla(plch.dbname);
}

// Step 7: the run line, the pick list and their echo.
void read_runline() {
  Fstr<500> syrec;
  proread(syrec);
  Fstr<500> work(syrec);
  plin.npick = 0;
  for (;;) {
    Fstr<16> word;
    taxi(work, word);
    if (word.isblank() || plin.npick == PICKMAX) break;
    plch.pick[++plin.npick] = word;
  }
  io::close(KIND_DAT);
  const std::string gname = kind_name(KIND_DAT);
  pust2(RESULTS, " ");
  pust2(RESULTS, " Input from file " + gname);
  for (int left = static_cast<int>(gname.size()) + 16; left > 0; left -= DASHLINE)
    pust2(RESULTS, " " + std::string(static_cast<size_t>(std::min(left, DASHLINE)), '-'));
  pust2(RESULTS, " T =" + fw::f(sure.TC, 8, 2) + " C     P =" + fw::f(sure.P, 9, 2) + " Bar");
  pust2(RESULTS, " " + syrec.str());
}

// Step 9: the directives question.
void ask_directives(Fstr<500> (&chin)[5]) {
  Fstr<500> line;
  for (;;) {
    heading(" check internal consistency", true);
    ask(" Enter [ \"?\" | CR | filename ] <" + shown(chin[CHIN_DRV]) + ">?");
    answer(line);
    if (line.trim() == "?") {
      helpme("$PLR-KONS");
      continue;
    }
    if (!line.isblank()) chin[CHIN_DRV] = line;
    break;
  }
  files1.filename[KIND_DRV] = chin[CHIN_DRV];
  files2.fnl[KIND_DRV] = labla(files1.filename[KIND_DRV]);
  plch.drivename = chin[CHIN_DRV];
  pust(SCREEN, " drivename: " + chin[CHIN_DRV].str());
  open_kind(KIND_DRV, chin[CHIN_DRV].trim(), "old");
}

// Step 10: the selection question; leaves the folder text in dirname.
void ask_selection(Fstr<500> (&chin)[5], Fstr<120>& dirname) {
  Fstr<500> line;
  for (;;) {
    heading(" choose experiments", true);
    ask(" Enter [ \"?\" | CR | all | sys | pha | exp ] <" + shown(chin[CHIN_SEL]) + ">?");
    answer(line);
    if (line.trim() == "?") {
      helpme("$PLR-KONS");
      continue;
    }
    if (line.isblank())
      line = chin[CHIN_SEL];
    else
      chin[CHIN_SEL] = line;
    if (selection(line, dirname)) return;
  }
}

// Steps 11 and 12: the run folder and its "00ini".
void make_run_folder(Fstr<120>& dirname) {
  collaps(dirname);
  int limit = 0;
  premakef(dirname, limit, conin.lnewdir);
  conch.newdir = dirname;
  const std::string folder = conch.newdir.str();
  if (makefolder(folder) != 0) fatal(Banner::Fatal, {" The run folder cannot be made: " + folder});

  const std::string ini = folder + "00ini";
  if (io::open(UNIT_AUX, ini, "replace") != 0)
    fatal(Banner::Fatal, {" The file cannot be opened: " + ini});
  pust(UNIT_AUX, "directory: " + folder);
  const std::string_view kind = conch.keyws[0].trim();
  if (kind == "sys") pust(UNIT_AUX, "System:");
  if (kind == "pha") pust(UNIT_AUX, "Phases:");
  if (kind == "exp") pust(UNIT_AUX, "Experiment:");
  for (int i = 1; i <= conin.nkeyws; ++i) pust(UNIT_AUX, fw::i(i, 3) + "  " + conch.keyws[i].str());
  io::close(UNIT_AUX);
}

}  // namespace

void pelorin3() {
  prog.task = "\"check internal consistency of databases\"";
  prog.vers = "11.03.2020";
  prog.progname = "PELORIN3";

  int ierr = 0;
  initialize("$PELORIN3-FILES", ierr, calcpar);
  if (ierr != 0) stopprog();

  Fstr<80> largum[NARGS + 1];
  int nargs = 0;
  for (int k = 1; k <= NARGS; ++k) {
    getlineargs(k, largum[k], ierr);
    if (largum[k].isblank()) break;
    nargs = k;
  }
  plin.kbdunit = KEYBOARD;
  if (nargs >= 1) {
    plch.infile = largum[1];
    plin.kbdunit = UNIT_ANSWERS;
    if (const int err = io::open(UNIT_ANSWERS, plch.infile.trim(), "unknown"); err != 0)
      fatal(Banner::Fatal, {" The answers file " + plch.infile.str() + " cannot be opened: " + std::strerror(err)});
  }
  if (nargs >= 2) {
    files1.filename[KIND_DAT] = largum[2];
    files2.fnl[KIND_DAT] = labla(files1.filename[KIND_DAT]);
  }

  // Response memory: missing lines keep their defaults.
  Fstr<500> chin[5];
  chin[CHIN_KEEP] = "tqv";
  const std::string logname = kind_name(KIND_LOG);
  open_kind(KIND_LOG, logname, " ");
  for (int i = 1; i <= 4; ++i) {
    Fstr<500> l;
    if (io::read(KIND_LOG, l) != 0) break;
    chin[i] = l;
  }

  ask_database(chin);

  open_kind(KIND_OUT, kind_name(KIND_OUT), " ");
  open_kind(KIND_DBS, plch.dbname.trim(), "old");
  open_kind(KIND_DAT, kind_name(KIND_DAT), "old");
  pust2(RESULTS, " ");
  pust2(RESULTS, " database for this run: " + plch.dbname.str());
  pust2(RESULTS, " ");

  read_runline();

  Fstr<500> pause;
  answer(pause);

  ask_directives(chin);
  Fstr<120> dirname;
  ask_selection(chin, dirname);
  make_run_folder(dirname);

  io::close(KIND_LOG);
  open_kind(KIND_LOG, logname, "old");
  for (int i = 1; i <= 4; ++i) pust(KIND_LOG, chin[i]);
  io::close(KIND_LOG);

  konsi();

  Fstr<500> zeit;
  cputime(zeit);
  pust2(RESULTS, " ");
  pust2(RESULTS, " exit PELORIN");
  pust2(RESULTS, " " + zeit.str());
}
