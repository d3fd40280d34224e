// Variable table and map files of loop runs: named quantities of every
// equilibrium, one table row or one map-file line per equilibrium.
#include <string>
#include <string_view>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/openfile.h"
#include "env/streams.h"
#include "env/text.h"
#include "report/results.h"
#include "state/files.h"
#include "state/fstr.h"
#include "state/phase.h"

namespace {

constexpr int KIND_CSV = 13;    // comma-separated table
constexpr int KIND_POINT = 14;  // point file of the plotting programs
constexpr int KIND_MAP = 20;    // map files: the root of their names
constexpr int POINTLINE = 200;  // a VARIABLES line ends once it passes this length

// Position of `name` in the variable list, 0 when it is not there.
int find(const Fstr<32>& name) {
  for (int v = 1; v <= plin.nvar; ++v)
    if (plch.vartbl[v] == name) return v;
  return 0;
}

void overflow() {
  shoutd();
  pust2(RESULTS, "");
  pust2(RESULTS, "");
  pust2(RESULTS, " The number of variables reached: " + fw::i(TABMAX + 1, 5));
  pust2(RESULTS, " possible action:");
  pust2(RESULTS, "   a) Increase the maximum value");
  pust2(RESULTS, "   b) dont store all variables");
}

void check_row() {
  if (plin.nrow < 0 || plin.nrow > TABMAX)
    fatal(Banner::Fatal, {"", "", " Table row" + fw::i(plin.nrow, 6) + " is outside the table (TABMAX =" +
                                      fw::i(TABMAX, 5) + " rows)"});
}

// Opens file kind `kind` in the working directory under `name` with the
// given status; a failed open stops the program after the opener's message.
void open_kind(int kind, std::string_view name, std::string_view status) {
  files3.line = name;
  files3.path = files3.wpath;
  files3.openstatus = status;
  int st = 0;
  openfile(kind, st);
  files3.openstatus.blank();
  if (st != 0) stopprog();
}

std::string kindname(int kind) {
  return std::string(files1.filename[kind].sub(1, files2.fnl[kind])) + std::string(files1.ext[kind].trim());
}

}  // namespace

void settbl(std::string_view name, double value) {
  check_row();
  const Fstr<32> nm(name);
  const int v = find(nm);
  if (v > 0) {
    plre.outtbl[plin.nrow][v] = value;
    return;
  }
  if (plin.nvar < TABMAX) {
    const int n = ++plin.nvar;
    plch.vartbl[n] = nm;
    for (int r = 1; r < plin.nrow; ++r) plre.outtbl[r][n] = 0.0;
    plre.outtbl[plin.nrow][n] = value;
    return;
  }
  overflow();
  pllo.tabout = false;
  pllo.tabout2 = false;
}

void setmap(std::string_view name, double value) {
  const Fstr<32> nm(name);
  const bool known = find(nm) > 0;
  if (!known) {
    if (plin.nvar >= TABMAX) {
      overflow();
      pllo.mapout = false;
      return;
    }
    plch.vartbl[++plin.nvar] = nm;
  }
  const std::string file = std::string(files1.filename[KIND_MAP].sub(1, files2.fnl[KIND_MAP])) +
                           std::string(nm.trim());
  open_kind(KIND_MAP, file, known ? "old" : "replace");
  if (known) {
    std::string line;
    while (io::read(KIND_MAP, line) == 0) {
    }
  }
  io::write(KIND_MAP, fw::i(plin.nrow, 6) + "  " + fw::e(value, 20, 12));
  io::close(KIND_MAP);
}

void prttbl() {
  check_row();
  const int nv = plin.nvar, nr = plin.nrow;

  open_kind(KIND_CSV, kindname(KIND_CSV), "");
  std::string line;
  for (int v = 1; v <= nv; ++v) {
    if (v > 1) line += ',';
    line += plch.vartbl[v].view();
  }
  pust(KIND_CSV, line);
  pust2(RESULTS, " columns =" + fw::i(nv, 5) + "  rows =" + fw::i(nr, 5));
  for (int r = 1; r <= nr; ++r) {
    line.clear();
    for (int v = 1; v <= nv; ++v) {
      if (v > 1) line += ',';
      line += fw::e(plre.outtbl[r][v], 14, 7);
    }
    pust(KIND_CSV, line);
  }
  io::close(KIND_CSV);

  open_kind(KIND_POINT, kindname(KIND_POINT), "");
  pust(KIND_POINT, "TITLE = \"PT LOOP\"");
  line = "VARIABLES = ";
  for (int v = 1; v <= nv; ++v) {
    line += '"';
    line += plch.vartbl[v].trim();
    line += "\",";
    if (static_cast<int>(line.size()) > POINTLINE) {
      pust(KIND_POINT, line);
      line.clear();
    }
  }
  if (!line.empty()) pust(KIND_POINT, line);
  pust(KIND_POINT, "ZONE I=" + std::to_string(nr) + ", F=POINT");
  for (int r = 1; r <= nr; ++r) {
    line.clear();
    for (int v = 1; v <= nv; ++v) line += fw::e(plre.outtbl[r][v], 16, 8);
    pust(KIND_POINT, line);
  }
  io::close(KIND_POINT);
}
