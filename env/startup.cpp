#include "env/startup.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/help.h"
#include "env/openfile.h"
#include "env/platform.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/files.h"
#include "state/phase.h"
#include "state/prog.h"

namespace {

/// The kinds the initialization file names.
constexpr int KIND_FIRSTNAMED = 7;
/// Longest rule of "=" on one line of the title block.
constexpr int RULEMAX = 130;
/// Width of a file-name root and of an extension field.
constexpr int NAMELEN = 80;
constexpr int EXTLEN = 10;

void empty() { io::write(SCREEN, ""); }

/// The initialization file's root and extension field, as the messages show it.
std::string ininame() {
  return std::string(files1.filename[KIND_INI].sub(1, files2.fnl[KIND_INI])) + fw::a(files1.ext[KIND_INI].view(), EXTLEN);
}

std::string kindname(int k) {
  return std::string(files1.filename[k].sub(1, files2.fnl[k])) + std::string(files1.ext[k].view());
}

/// Opens kind k in directory `dir` with status "old".
int openold(int k, std::string_view dir) {
  files3.line = kindname(k);
  files3.path = dir;
  files3.openaccess.blank();
  files3.openstatus = "old";
  int status = 0;
  openfile(k, status);
  return status;
}

/// A switch line "$NAME=d": the digit in column 8, or -1 when the line is not
/// that switch or has no digit there.
int switchdigit(const Fstr<500>& line, std::string_view key) {
  if (line.sub(1, 7) != key) return -1;
  const char c = line.at(8);
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

/// Splits a file name at its first "." into root (filename, fnl) and
/// extension; a name without "." keeps `ext` unless `clearext`.
void splitname(int k, std::string_view name, bool clearext) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    files1.filename[k] = name;
    files2.fnl[k] = labla(files1.filename[k]);
    if (clearext) files1.ext[k].blank();
    return;
  }
  files1.filename[k] = name.substr(0, dot);
  files2.fnl[k] = static_cast<int>(dot);
  files1.ext[k] = name.substr(dot, EXTLEN);
}

/// The kind whose code stands in columns 1 to 3, among the kinds the
/// initialization file names; 0 when there is none.
int kindof(const Fstr<500>& line) {
  for (int k = KIND_FIRSTNAMED; k <= FILEKINDS; ++k)
    if (line.sub(1, 3) == files1.filetype[k].view()) return k;
  return 0;
}

/// Reads the file section of the initialization file. Returns whether the
/// general input file was named.
bool filesection() {
  bool datdefined = false;
  bool derive = false;
  Fstr<500>& line = files3.line;
  while (readwords(KIND_INI, line) == 0) {
    if (line.at(1) == '!' || line.isblank()) continue;
    if (line.trim() == "$END") break;
    const int k = kindof(line);
    if (k == 0) break;
    if (k == KIND_DAT) datdefined = true;
    // The name runs from column 5 to the first "#"; its leading blanks are the
    // column separator and are dropped.
    std::string_view text = line.sub(5, line.size());
    text = text.substr(0, text.find('#'));
    Fstr<NAMELEN> name(text.substr(std::min(text.size(), static_cast<size_t>(std::max(fibla(text) - 1, 0)))));
    if (name.isblank() || (k == KIND_DAT && name.at(1) == '?')) {
      empty();
      pust(SCREEN, " Filename for file type " + std::string(files1.filetype[k].view()) + " not defined in " + ininame());
      io::write_part(SCREEN, "Enter file name: ");
      Fstr<NAMELEN> typed;
      io::read(KEYBOARD, typed);
      if (typed.isblank()) fatal(Banner::None, {"  Not accepted!"}, SCREEN);
      splitname(k, typed.view(), false);
      derive = true;
    } else if (k == KIND_DBS || k == KIND_DRV) {
      files1.filename[k] = "Run-time defined";
      files2.fnl[k] = labla(files1.filename[k]);
    } else if (derive) {
      files1.filename[k] = std::string(files1.filename[KIND_DAT].sub(1, files2.fnl[KIND_DAT])) + "-";
      files2.fnl[k] = files2.fnl[KIND_DAT] + 1;
      files1.ext[k] = std::string(files1.filetype[k].view()) + ".txt";
    } else {
      splitname(k, name.trim(), true);
    }
  }
  return datdefined;
}

}  // namespace

void initialize(std::string_view tag, int& status, void (*calcblock)()) {
  const bool quiet = status == INIT_QUIET;
  calcdefaults();

  // 1. Platform identity and directories.
  int ignored = 0;
  getenvvar(files3.tpath, files4.ltpath, ignored, files3.dirsep, files1.ext[KIND_JOB], prog.os);
  getwork(files3.wpath, files4.lwpath, ignored, files3.dirsep.view());

  // 2. The initialization file, working directory first.
  // A directory too long to join with the name is refused, never cut: a cut
  // path would name another file.
  std::string toolong;
  // ENAMETOOLONG also comes from the system for a single overlong folder
  // name; only a join longer than the path text is this refusal.
  auto tried = [&](int status, const std::string& dir) {
    const std::string joined = dir + kindname(KIND_INI);
    if (status == ENAMETOOLONG && toolong.empty() && static_cast<int>(joined.size()) > files3.path.size())
      toolong = joined;
  };
  int st = openold(KIND_INI, files3.wpath.view());
  tried(st, files3.wpath.str());
  if (st != 0) {
    st = openold(KIND_INI, files3.tpath.view());
    tried(st, files3.tpath.str());
  }
  if (st != 0 && !toolong.empty())
    fatal(Banner::Fatal, {" The path of the initialization file is longer than " + std::to_string(files3.path.size()) +
                              " characters (the length of the path text):",
                          " " + toolong},
          SCREEN);
  if (st != 0) {
    empty();
    pust(SCREEN, " Initialization file (" + ininame() + ") not found.");
    status = st;
    return;
  }
  // 3. The full name opened.
  const Fstr<500> ininame_full(files3.path);

  // 4. Lines before the file section.
  const std::string_view want = tag.substr(0, static_cast<size_t>(labla(tag)));
  bool section = false;
  Fstr<500>& line = files3.line;
  while (!section && readwords(KIND_INI, line) == 0) {
    if (int d = switchdigit(line, "$Clear="); d >= 0) {
      if (various.clearflag == -1) various.clearflag = d;
    } else if (int g = switchdigit(line, "$GHELP="); g >= 0) {
      if (various.ghelpflag == -1) various.ghelpflag = g;
    } else if (int b = switchdigit(line, "$BATCH="); b >= 0) {
      various.batchflag = b;
    } else if (line.sub(1, 12) == "$CALC-PARAMS") {
      calcblock();
    } else if (line.trim() == want) {
      section = true;
    }
  }

  // 5. The file section; 7. the general input file.
  if (section && filesection()) {
    const std::string_view pn = prog.progname.view();
    if (pn.find("FENN") == std::string_view::npos && pn.find("RUDV") == std::string_view::npos) {
      if (openold(KIND_DAT, files3.wpath.view()) != 0) {
        if (!quiet) {
          empty();
          pust(SCREEN, " Working-directory is set to: " + std::string(files3.tpath.view()));
        }
        files3.wpath = files3.tpath;
        files4.lwpath = files4.ltpath;
        st = openold(KIND_DAT, files3.wpath.view());
        if (st != 0) {
          empty();
          pust(SCREEN, " Can't find " + std::string(files1.filename[KIND_DAT].view()));
          io::close(KIND_INI);
          status = st;
          return;
        }
      }
      io::close(KIND_DAT);
    }
  }

  if (!quiet) {
    // 8. Title block.
    writetit(SCREEN);
    // 9. Paths block.
    empty();
    pust(SCREEN, " " + std::string(15, '-'));
    pust(SCREEN, " initialization");
    pust(SCREEN, " " + std::string(15, '-'));
    pust(SCREEN, " Initialization-file:   " + std::string(ininame_full.trim()));
    pust(SCREEN, " Program's directory:   " + std::string(files3.tpath.sub(1, files4.ltpath)));
    pust(SCREEN, " Working directory:     " + std::string(files3.wpath.sub(1, files4.lwpath)));
    empty();
    // 10. Run date.
    getdate(prog.rundate);
    pust(SCREEN, " Run: " + std::string(prog.rundate.view()));
    empty();
  }

  // 11.
  io::close(KIND_INI);
  status = 0;
}

void writetit(int unit) {
  if (unit == SCREEN) clearscreen();
  const std::string_view pn = prog.progname.trim(), vs = prog.vers.trim(), os = prog.os.trim();
  io::write(unit, "");
  pust(unit, " Program " + std::string(pn) + ", Version (dd.mm.yy) " + std::string(vs) + " (" + std::string(os) + ")");
  for (int n = static_cast<int>(pn.size() + vs.size() + os.size()) + 32; n > 0; n -= RULEMAX)
    pust(unit, " " + std::string(static_cast<size_t>(std::min(n, RULEMAX)), '='));
  io::write(unit, "");
  pust(unit, " " + std::string(prog.task.trim()));
  pust(unit, " A consistency check of thermodynamic databases against phase-equilibrium");
  pust(unit, " experiments, by Gibbs free energy minimization.");
  pust(unit, " " + std::string(80, '='));
  if (unit == SCREEN && various.ghelpflag == 1) {
    const int keep = various.clearflag;
    if (various.clearflag == 1) various.clearflag = 0;
    helpme("$GENERAL");
    various.clearflag = keep;
  }
}

void getdate(TextRef date) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d.%m.%Y - %H:%M:%S", &t);
  date.set(buf);
}
