/*
 * Opens a file on the stream that carries the number of its kind. The request travels through the
 * shared `files3` members instead of parameters, and the defaults and the joined full name are
 * written back there, so a caller must set the directory anew before the next call. The outcome
 * comes back in `status`.
 */
#include "env/openfile.h"

#include <cerrno>
#include <string>

#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/files.h"

namespace {

// Kind of the initialization file, which start-up looks for in two
// directories without a message.

void failure_message(int kind, std::string_view fullname, int status) {
  io::write(SCREEN, "");
  io::write(SCREEN, " Unable to open unit " + fw::i(kind, 2) + ", type " +
                        std::string(files1.filetype[kind].view()) + ", file " + std::string(fullname));
  io::write(SCREEN, " containing: " + std::string(files1.descr[kind].view()) + "  ");
  io::write(SCREEN, " iostat:" + fw::i(status, 6));
}

}  // namespace

void openfile(int kind, int& status) {
  status = 0;
  // Tested first because `kind` indexes the `files1` tables below; on this return `files3` is
  // still unchanged.
  if (kind < 1 || kind > FILEKINDS) {
    status = 1;
    io::write(SCREEN, "");
    io::write(SCREEN, " Unable to open unit " + fw::i(kind, 2) + ": not a file kind (1 to " +
                          std::to_string(FILEKINDS) + ")");
    return;
  }
  if (files3.openaccess.isblank()) files3.openaccess = "sequential";
  if (files3.line.isblank()) {
    io::write(SCREEN, " Enter filename of type " + std::string(files1.filetype[kind].view()) + " ?");
    io::read(KEYBOARD, files3.line);
  }
  if (!files3.path.isblank()) {
    const int lp = labla(files3.path);
    const int ll = labla(files3.line);
    if (lp + ll > files3.path.size()) {
      // A cut name would open another file.
      status = ENAMETOOLONG;
      if (kind != KIND_INI)
        failure_message(kind, std::string(files3.path.sub(1, lp)) + std::string(files3.line.sub(1, ll)),
                        status);
      return;
    }
    // No separator is put between the two parts, so the directory must already end in one:
    // "/data/" and "a.txt" give "/data/a.txt", but "/data" would give "/dataa.txt".
    files3.path = std::string(files3.path.sub(1, lp)) + std::string(files3.line.view());
  } else {
    files3.path = files3.line;
  }
  if (files3.openstatus.isblank()) files3.openstatus = "unknown";

  const std::string_view full = files3.path.trim();
  status = io::open(kind, full, files3.openstatus.trim());
  if (status != 0 && kind != KIND_INI) failure_message(kind, full, status);
}
