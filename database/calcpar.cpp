// Calculation parameters of the initialization file's "$CALC-PARAMS" block.
//
// The block is a set of lines holding NAME=value words; each parameter takes
// its value only from the "=" that follows its own name (blanks allowed
// between). The table of current values starts at the defaults and lives for
// the whole run, so a later block starts from what an earlier one left.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/fstr.h"
#include "state/phase.h"

namespace {

/// Stream of the initialization file.
constexpr int INIUNIT = 1;
/// Characters of a value word that are read.
constexpr int VALUELEN = 16;

/// The names of the block, in the order they are searched.
enum Par { LO1MAX_, EQUALX_, TEST_, DELXMIN_, DELXSCAN_, DELXSTAR_, STEPSTAR_, STEPMAX_, GCMAX_, LPP_, NPAR };

constexpr std::array<std::string_view, NPAR> NAMES = {
    "LO1MAX", "EQUALX", "TEST", "DELXMIN", "DELXSCAN", "DELXSTAR", "STEPSTAR", "STEPMAX", "GCMAX", "LPP"};

/// LPP is accepted and without effect.
constexpr double LPP_DEF = 60;
constexpr std::array<double, NPAR> DEFAULTS = {
    calcdef::LO1MAX,   calcdef::EQUALX,  calcdef::TEST,  calcdef::DELXMIN, calcdef::DELXSCAN,
    calcdef::DELXSTAR, calcdef::STEPSTAR, calcdef::STEPMAX, calcdef::GCMAX, LPP_DEF};

/// Bounds of DELXSCAN.
constexpr double DELXSCAN_LO = 0.001, DELXSCAN_HI = 1.0;

/// The table of current values.
std::array<double, NPAR> current = DEFAULTS;

[[noreturn]] void unreadable(Par p, std::string_view line, std::string_view word) {
  fatal(Banner::Fatal, {"", "", " Troubles with reading the calculation parameter " + fw::a(NAMES[p], 8), "",
                        " RECORD: " + std::string(line.substr(0, static_cast<size_t>(labla(line)))),
                        " The following string cannot be converted to a real number: " + std::string(word)});
}

[[noreturn]] void novalue(Par p, std::string_view line) {
  fatal(Banner::Fatal, {"", "", " Troubles with reading the calculation parameter " + fw::a(NAMES[p], 8), "",
                        " RECORD: " + std::string(line.substr(0, static_cast<size_t>(labla(line)))),
                        " No value follows the equals sign of this parameter"});
}

/// First word (up to the first blank) of `s` after its leading blanks.
std::string_view firstword(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  s.remove_prefix(b);
  return s.substr(0, s.find(' '));
}

/// Takes the value of parameter p from `line` when the line names it.
void takevalue(Par p, std::string_view line) {
  const size_t at = line.find(NAMES[p]);
  if (at == std::string_view::npos) return;
  std::string_view rest = line.substr(at);
  std::string_view after = rest.substr(NAMES[p].size());
  const size_t eq = after.find_first_not_of(' ');
  // Without its own "=" the name itself is the word that fails to read.
  if (eq == std::string_view::npos || after[eq] != '=') unreadable(p, line, firstword(rest));
  const std::string_view word = firstword(after.substr(eq + 1));
  if (word.empty()) novalue(p, line);
  double v = 0.0;
  if (!fw::readf(word.substr(0, std::min<size_t>(word.size(), VALUELEN)), 0, v)) unreadable(p, line, word);
  current[p] = v;
}

/// A value truncated toward zero, held within the range of an int (the reader
/// refuses values that are not finite).
int truncated(double v) {
  return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

void calcpar() {
  Fstr<500> line;
  while (readwords(INIUNIT, line) == 0) {
    if (line.sub(1, 4) == "$END") break;
    for (int p = 0; p < NPAR; ++p) takevalue(static_cast<Par>(p), line.view());
  }

  plin.LO1MAX = truncated(current[LO1MAX_]);
  plre.EQUALX = current[EQUALX_];
  plre.TEST = current[TEST_];
  plre.DELXMIN = current[DELXMIN_];
  plre.DELXSCAN = current[DELXSCAN_];
  plre.DELXSTAR = current[DELXSTAR_];
  plin.STEPSTAR = truncated(current[STEPSTAR_]);
  plin.STEPMAX = truncated(current[STEPMAX_]);
  plin.GCMAX = truncated(current[GCMAX_]);

  if (plre.DELXMIN <= 0.0) plre.DELXMIN = calcdef::DELXMIN;
  plre.DELXSCAN = std::clamp(plre.DELXSCAN, DELXSCAN_LO, DELXSCAN_HI);
  if (plre.DELXSTAR <= 0.0) plre.DELXSTAR = plre.DELXSCAN / 10.0;
}

void calcpar_reset() {
  current = DEFAULTS;
  calcdefaults();
}
