/*
 * Shows help sections from the help file on the screen and prints a table of the program's file
 * names. `helpme` puts the file's name, path and status into the shared `files3` before it calls
 * `openfile`, looks for the line equal to the tag, and then prints lines up to $END, waiting for
 * the keyboard at pause lines. Both the help file's name and the names in the table come from
 * `kindname`.
 */
#include "env/help.h"

#include <string>

#include "env/fw.h"
#include "env/openfile.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/files.h"
#include "state/prog.h"

Various various;

namespace {

/// Characters of a help line that are shown.
constexpr int HELPWIDTH = 90;
/// First byte of a pause line (the section sign of Latin-1).
constexpr unsigned char PAUSE = 0xA7;
void empty() { io::write(SCREEN, ""); }

void missing(std::string_view tag) { pust(SCREEN, " Help for " + std::string(tag) + " does not exist!"); }

/// The name of kind k: its root up to fnl(k) followed by its extension field.
std::string kindname(int k) {
  return std::string(files1.filename[k].sub(1, files2.fnl[k])) + std::string(files1.ext[k].view());
}

}  // namespace

void clearscreen() {}

void helpme(std::string_view tag) {
  // labla(tag) is used as the 1-based position of the last character, hence the test above 0
  // before indexing.
  const bool star = labla(tag) > 0 && tag[static_cast<size_t>(labla(tag) - 1)] == '*';
  const bool mayclear = various.clearflag == 1 && !star;
  if (mayclear) clearscreen();

  files3.line = kindname(KIND_HLP);
  files3.path = files3.tpath;
  files3.openstatus = "old";
  int status = 0;
  openfile(KIND_HLP, status);
  // A help file that cannot be opened ends the call without a message from here.
  if (status != 0) return;

  // A closing star stays in the tag, so the heading in the file must carry it too.
  const std::string_view want = tag.substr(0, static_cast<size_t>(labla(tag)));
  Fstr<500> line;
  bool found = false;
  while (!found && io::read(KIND_HLP, line) == 0) found = line.trim() == want;
  if (!found) {
    missing(tag);
    io::close(KIND_HLP);
    return;
  }

  const std::string prefix = star ? " " : " (i) ";
  empty();
  for (;;) {
    // A section must close with $END; reaching the end of the file first brings the missing
    // message, even after lines were shown.
    if (io::read(KIND_HLP, line) != 0) {
      missing(tag);
      break;
    }
    // Where char is signed, 0xA7 reads as a negative number and would not equal PAUSE without the
    // cast.
    if (static_cast<unsigned char>(line.at(1)) == PAUSE) {
      empty();
      pust(SCREEN, " Press the RETURN-key to continue!");
      Fstr<80> answer;
      // The read only waits; neither the answer nor the status is looked at.
      io::read(KEYBOARD, answer);
      if (mayclear) clearscreen();
      continue;
    }
    if (line.sub(1, 4) == "$END") {
      empty();
      break;
    }
    pust(SCREEN, prefix + std::string(line.sub(1, HELPWIDTH)));
  }
  io::close(KIND_HLP);
}

void listfiles() {
  clearscreen();
  const std::string_view prog_name = prog.progname.trim();
  empty();
  pust(SCREEN, " " + std::string(prog_name) + " file names defined in \"pelorin.ini\"");
  // 36 is the length of the title after the program name, so the rule ends where the title does.
  pust(SCREEN, " " + std::string(prog_name.size() + 36, '-'));
  empty();
  pust(SCREEN, " I/O   Type  File name");
  pust(SCREEN, std::string(20, ' ') + "Description");
  pust(SCREEN, std::string(80, '-'));
  const bool vantor = prog_name.find("VANTOR") != std::string_view::npos;
  for (int k = 1; k <= FILEKINDS; ++k) {
    if (files1.filename[k].isblank()) continue;
    if ((k == KIND_SPT || k == KIND_JOB) && !vantor) continue;
    const bool builtin = k == 1 || k == KIND_HLP || k == KIND_KBD || k == KIND_SCR;
    // Kinds print with two digits, 7 as 07.
    pust(SCREEN, "  " + fw::im(k, 2, 2) + "  " + (builtin ? "*" : " ") + std::string(files1.filetype[k].view()) +
                     "   " + kindname(k));
    pust(SCREEN, std::string(20, ' ') + std::string(files1.descr[k].view()));
  }
  empty();
  pust(SCREEN, "  *: Hard-coded file names (cannot be changed)!");
  pust(SCREEN, " " + std::string(80, '-'));
  empty();
}
