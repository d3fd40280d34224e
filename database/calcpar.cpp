// Calculation parameters of the initialization file's "$CALC-PARAMS" block.
//
// The block is a set of lines holding NAME=value words; each parameter takes
// its value only from the "=" that follows its own name (blanks allowed
// between). The table of current values starts at the defaults and lives for
// the whole run, so a later block starts from what an earlier one left.
//
// Each value is checked against its range as it is read: a value outside it
// is refused, as a budget of 2e9 line-search steps ran for minutes on one
// experiment and an LO1MAX of -2^31 could not be negated. Values that the
// rules of the block replace (DELXMIN or DELXSTAR at or below 0, every
// DELXSCAN) are not refused.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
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

/// The range of a parameter's value; `whole` values are checked after their
/// truncation, `free0` lets a value of 0 or less through to its rule.
struct Range {
  double lo, hi;
  bool whole, free0;
  std::string_view text;
};
constexpr double ANY = std::numeric_limits<double>::infinity();
// The loop and step budgets reach 100 times their defaults: LO1MAX outer
// loops either way (a negative value keeps its meaning, and its magnitude
// can be taken), STEPSTAR searches per start (beyond the 1500 the search
// takes after a restart), GCMAX line-search steps (a search costs at most
// 2 GCMAX + 1 evaluations); 0 keeps the meaning its routines give it.
// EQUALX is a sum of fraction differences, |TEST| the driver's energy
// tolerance in J (its sign switches the traces). A step below 1e-15 moves no
// fraction near 1 in double precision; above 0.1 (DELXMIN) or 1 (DELXSTAR)
// the steps are coarser than the fraction space they search.
constexpr std::array<Range, NPAR> RANGES = {{
    {-8000, 8000, true, false, "-8000 to 8000"},                                // LO1MAX
    {0, 0.1, false, false, "0 to 0.1"},                                          // EQUALX
    {-1, 1, false, false, "-1 to 1"},                                            // TEST
    {1e-15, 0.1, false, true, "1e-15 to 0.1 (0 or less stands for 1e-7)"},       // DELXMIN
    {-ANY, ANY, false, false, ""},                                               // DELXSCAN (clamped)
    {1e-15, 1, false, true, "1e-15 to 1 (0 or less stands for DELXSCAN/10)"},    // DELXSTAR
    {0, 2000, true, false, "0 to 2000"},                                         // STEPSTAR
    {0, 2000, true, false, "0 to 2000"},                                         // STEPMAX
    {0, 10000, true, false, "0 to 10000"},                                       // GCMAX
    {-ANY, ANY, false, false, ""},                                               // LPP (no effect)
}};

/// The table of current values.
std::array<double, NPAR> current = DEFAULTS;

/// Stops naming parameter p and quoting the line, with `what` as last line.
[[noreturn]] void refuse(Par p, std::string_view line, const std::string& what) {
  fatal(Banner::Fatal, {"", "", " Troubles with reading the calculation parameter " + fw::a(NAMES[p], 8), "",
                        " RECORD: " + std::string(line.substr(0, static_cast<size_t>(labla(line)))), what});
}

[[noreturn]] void unreadable(Par p, std::string_view line, std::string_view word) {
  refuse(p, line, " The following string cannot be converted to a real number: " + std::string(word));
}

/// True when v lies in the range of parameter p.
bool inrange(Par p, double v) {
  const Range& r = RANGES[p];
  if (r.free0 && v <= 0.0) return true;
  const double t = r.whole ? std::trunc(v) : v;
  return t >= r.lo && t <= r.hi;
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
  if (word.empty()) refuse(p, line, " No value follows the equals sign of this parameter");
  double v = 0.0;
  if (!fw::readf(word.substr(0, std::min<size_t>(word.size(), VALUELEN)), 0, v)) unreadable(p, line, word);
  if (!inrange(p, v))
    refuse(p, line,
           " The value " + std::string(word) + " lies outside the range of this parameter: " + std::string(RANGES[p].text));
  current[p] = v;
}

/// A value truncated toward zero, held within the range of an int (the ranges
/// keep every value read far inside it).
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
