// Free-format numbers and number texts.
//
// `geli` takes the next number off the front of a line: a run of characters
// ended by a single blank, in free format (sign, digits, optional point,
// optional exponent E/D or a signed exponent alone), or a fraction a/b. The
// opposite direction, `makezahl`, writes a value as the shortest readable
// text; `zahl` and `numtex` trim fixed-width number texts.
#pragma once

#include <string>
#include <string_view>

#include "state/fstr.h"

/// Width of the line window `geli` works in: a number token is shorter than
/// this, and only this many characters from the token's start survive a call.
inline constexpr int GELI_WINDOW = 250;
/// Largest count of significant digits `makezahl` writes.
inline constexpr int MAKEZAHL_MAXDIG = 93;

/// Reads the number at the front of `ch` into `x` and removes it from `ch`
/// (the blank that ended it stays at the front). An all-blank `ch` gives 0 and
/// stays unchanged. A token that is not a number, a value or fraction beyond
/// the range of a double, a fraction with a zero denominator, or a token of
/// GELI_WINDOW characters or more stops the program.
/// Writes stream 6 and the results file (stream 10) only when it stops.
void geli(TextRef ch, double& x);

/// The temperature of 0 K in degrees Celsius.
inline constexpr double ABSZERO_C = -273.15;
/// TC + KELVIN is the temperature in kelvin.
inline constexpr double KELVIN = -ABSZERO_C;

/// Reads the conditions at the front of `ch` with `geli`: `tc`, the
/// temperature in degrees Celsius, then `p`, the pressure in bar. Conditions
/// no equation of state can take stop the program (FATAL ERROR, the message on
/// the screen and stream `unit`), naming `where` (which line of which file)
/// and `line` (its text): a missing number, a temperature at or below 0 K, a
/// pressure below 0 (values that are not finite `geli` refuses itself).
void getcond(TextRef ch, double& tc, double& p, std::string_view where, std::string_view line, int unit);

/// Writes `x` with `n` significant digits (1..MAKEZAHL_MAXDIG) as the shorter of
/// an exponent form (d.ddE+xx) and a fixed form, trailing zeros and a trailing
/// point removed; ties take the fixed form. `text` receives the result (cut or
/// padded), `len` its significant length.
void makezahl(double x, int n, TextRef text, int& len);

/// Significant digits of `numshown`.
inline constexpr int SHOWNDIG = 6;
/// A value in messages: `makezahl` with SHOWNDIG digits.
std::string numshown(double x);

/// For a value written with 10 decimals in a field of 20 characters: `first`
/// is the position of its first non-blank character, `last` that of its last
/// significant digit (trailing zeros and a trailing point dropped; 0 when all
/// 20 characters are zero digits).
void zahl(std::string_view text20, int& first, int& last);

/// Writes `x` with 10 decimals in 22 characters, drops trailing zeros and a
/// trailing point, and returns the text from its first non-blank character in
/// `text` (at least 40 characters) with its length `len`.
void numtex(double x, TextRef text, int& len);
