/*
 * Builds the file-kind table before main starts. One constant row per kind is split by three
 * builder functions into texts, root lengths and stream numbers, all sharing the kind number as
 * index. Texts and lengths stay writable so that names can be replaced during the run, while the
 * stream numbers are const.
 */
#include "state/files.h"

namespace {

struct Kind {
  const char* code;
  const char* descr;
  const char* name;  // built-in name root (kinds 1 to 6)
  const char* ext;
  // Length of name, entered by hand: "pelorin" has 7, while an empty name has 1, not 0. Changing a
  // built-in name means changing this too.
  int fnl;
};

// The 25 kinds with their initial names; kinds 7 to 25 are named at start-up.
constexpr Kind KINDS[FILEKINDS + 1] = {
    {"", "", "", "", 0},
    {"ini", "Program initialization data file", "pelorin", ".ini", 7},
    {"hlp", "Program help file", "plhelp", ".txt", 6},
    {"spt", "Vantor default script file name root", "script", "", 6},
    {"job", "Vantor default batch job file", "vanjob", "", 6},
    {"kbd", "Keyboard (standard input)", "Keybord", "", 7},
    {"scr", "Screen (standard output)", "Screen", "", 6},
    {"dat", "User's general input file", "", "", 1},
    {"dbs", "Thermodynamic database file", "", "", 1},
    {"log", "User responses during  last program run", "", "", 1},
    {"out", "Program results to print or view on screen", "", "", 1},
    {"bin", "Graphic data for \"pseudo-binary system\" calculations", "", "", 1},
    {"drv", "\"Special calculations\" directives to run pelorin", "", "", 1},
    {"tab", "Table of variable values; input to spreadsheet programs", "", "", 1},
    {"tcp", "Table of variable values; input to program \"TecPlot\"", "", "", 1},
    {"plt", "Graphics data; input to FENNICK or RUDVAS", "", "", 1},
    {"cln", "Reaction labels in graphics files; input to RUDVAS", "", "", 1},
    {"rxn", "Reaction/assemblage list", "", "", 1},
    {"grd", "Grid information for FENNICK", "", "", 1},
    {"pst", "Graphics file in PostScript(R) format", "", "", 1},
    {"fig", "Directory name for pixelmaps (no filename extension!)", "", "", 1},
    {"lpl", "Graphics data; long format input to FENNICK or RUDVAS", "", "", 1},
    {"lbk", "Last bulk calculated by PELORIQ", "", "", 1},
    {"ibk", "Initial aqueous bulk for PELORIQ", "", "", 1},
    {"pgm", "Pixelmap file in pgm format (Portable Gray Map)", "", "", 1},
    {"inf", "info for tables of variable values", "", "", 1},
};

// Slot 0 is skipped and stays blank through the Fstr constructor; assignment pads each text or
// cuts it to its declared length.
Files1 initial_files1() {
  Files1 f;
  for (int k = 1; k <= FILEKINDS; ++k) {
    f.descr[k] = KINDS[k].descr;
    f.filename[k] = KINDS[k].name;
    f.filetype[k] = KINDS[k].code;
    f.ext[k] = KINDS[k].ext;
  }
  return f;
}

Files2 initial_files2() {
  // The braces zero slot 0, which the loop never writes.
  Files2 f{};
  for (int k = 1; k <= FILEKINDS; ++k) f.fnl[k] = KINDS[k].fnl;
  return f;
}

Unittype initial_unittype() {
  Unittype u{};
  // Kind 12, for example, gets stream 12.
  for (int k = 1; k <= FILEKINDS; ++k) u.unit[k] = k;
  return u;
}

}  // namespace

Files1 files1 = initial_files1();
Files2 files2 = initial_files2();
Files3 files3;
Files4 files4;
const Unittype unittype = initial_unittype();
