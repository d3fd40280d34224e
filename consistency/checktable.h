// The check table: the block in which the value, exchange and reaction
// checks compare a calculated range with an observed bracket. A separator,
// the check's title line, a column header, the observed, calculated,
// smallest and largest rows, two bracket bars and the verdict text.
//
// `chktable` is a pure function of its inputs; `prttable` writes a built
// table to the screen and the check report.
#pragma once

#include <string>
#include <string_view>

/// The verdict layout of one check: where the "+" fill ends, where the
/// too-small and too-large words stand, and the length of the verdict text.
struct Tabkind {
  int fillend;         ///< last column of the "+" fill
  int verdcol;         ///< column of the too-small and too-large words
  const char* small;   ///< words for a value below the bracket
  const char* large;   ///< words for a value above the bracket
  int len;             ///< length of the verdict text
  /// Whenever the ranges miss each other: the "+" fill even with the centre
  /// inside the bracket, and the too-small words also for a centre equal to
  /// vmin (the reaction check's verdict).
  bool anyfill = false;
};

/// Value check at pressure and temperature.
inline constexpr Tabkind TAB_VALPT{43, 45, "(VALPT)value too small", "(VALPT)value too large", 150};
/// Reaction check.
inline constexpr Tabkind TAB_REA{45, 47, "(REA)value too small", "(REA)value too large", 150, true};
/// Exchange check.
inline constexpr Tabkind TAB_KD{53, 55, "KD too small", "KD too large", 250};

/// What a check hands to the table.
struct Tabin {
  double vmin = 0.0, vmax = 0.0;        ///< observed bracket
  double c = 0.0;                       ///< calculated value at the experiment point
  double smallest = 0.0, tsmall = 0.0, psmall = 0.0;  ///< smallest calculated value, its T and P
  double largest = 0.0, tlarge = 0.0, plarge = 0.0;   ///< largest calculated value, its T and P
  double texp = 0.0, pexp = 0.0;        ///< experiment temperature and pressure (bar)
  double appdir = 0.0;                  ///< 0 bracket, < 0 lower limit, > 0 upper limit
  std::string_view tlabel = "T[C]";     ///< temperature column title, 4 characters
  std::string_view vlabel;              ///< value column title, 8 characters
  bool expo = false;                    ///< values in exponent form instead of fixed point
  Tabkind kind = TAB_VALPT;             ///< the check's verdict layout
};

/// The built table: its lines after the title line, and the check status.
struct Tabres {
  std::string header, observed, calculated, smallest, largest;
  std::string verdict;  ///< the verdict text, trailing blanks cut
  int status = 0;  ///< 0 the ranges overlap or a limit is met, 1 otherwise (always 1 for a NaN centre)
};

/// "bracket", "lower limit" or "upper limit", by the sign of appdir.
std::string_view kindword(double appdir);

/// The observed bar: 80 characters, "|" in column 1, "x--|--x" in columns
/// 19-25, nine "-" after it for a lower limit, before it for an upper limit.
std::string obsbar(double appdir);

/// Column at which the calculated bar's "x--0--x" starts (10, 14, 17, 19, 21,
/// 24 or 28), from the centre value and the two ranges.
int calbarpos(const Tabin& in);

/// The calculated bar: "|" in column 1 and "x--0--x" from column p.
std::string calbar(int p);

/// "( d % )": the deviation of v from m in percent, 2 decimals, leading
/// blanks cut.
std::string devtext(double v, double m);

/// Builds the table and its status.
Tabres chktable(const Tabin& in);

/// Writes the separator, the line `before` when it is not empty, the title
/// line and the table, each line to the screen and then to the check report.
void prttable(const Tabres& t, std::string_view title, std::string_view before = {});
