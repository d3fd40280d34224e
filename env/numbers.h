// Free-format numbers and number texts.
//
// `geli` takes the next number off the front of a line: a run of characters
// ended by a single blank, in free format (sign, digits, optional point,
// optional exponent E/D or a signed exponent alone), or a fraction a/b. The
// opposite direction, `makezahl`, writes a value as the shortest readable
// text; `zahl` and `numtex` trim fixed-width number texts.
#pragma once

#include <string_view>

#include "env/fstr.h"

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

/// Writes `x` with `n` significant digits (1..MAKEZAHL_MAXDIG) as the shorter of
/// an exponent form (d.ddE+xx) and a fixed form, trailing zeros and a trailing
/// point removed; ties take the fixed form. `text` receives the result (cut or
/// padded), `len` its significant length.
void makezahl(double x, int n, TextRef text, int& len);

/// For a value written with 10 decimals in a field of 20 characters: `first`
/// is the position of its first non-blank character, `last` that of its last
/// significant digit (trailing zeros and a trailing point dropped; 0 when all
/// 20 characters are zero digits).
void zahl(std::string_view text20, int& first, int& last);

/// Writes `x` with 10 decimals in 22 characters, drops trailing zeros and a
/// trailing point, and returns the text from its first non-blank character in
/// `text` (at least 40 characters) with its length `len`.
void numtex(double x, TextRef text, int& len);
