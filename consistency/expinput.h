// Experiment-input routines: the small readers that the directives
// interpreter, its keyword handlers and the plot definitions use on the words
// of a directives line. Words are cut with `taxi` (a word ends at two blanks),
// numbers read with `geli`. They read the translation table, the database
// names and the chosen phases of the experiment record and keep no state.
#pragma once

#include <string>
#include <string_view>

#include "state/fstr.h"

/// Renames a phase name through the translation table, every matching pair in
/// table order (so a to b, b to c turns a into c). Reads trans, ntransl.
void transl(TextRef name);

/// Takes the next word of `line` as a variable token: "FE/2" gives name FE and
/// divisor 2, a word without "/" (or exactly "V/V0") divisor 1; `word` gets
/// the whole token (the printed label).
void funtaxi(TextRef line, TextRef name, double& divis, TextRef word);

/// Observed range of a value x from its second token: "+u" gives x-u..x+u,
/// "p%" gives x -/+ p percent of x, any other number u gives x..u. The token
/// is consumed.
void minmax(double x, TextRef second, double& vmin, double& vmax);

/// Reads an observed value and its range word from `line` as a check line or
/// table row writes them: x, then vmin and vmax by `minmax`. Returns why they
/// cannot be used (empty when they can): no value, no range word, a lone "+"
/// or "%" without its number, a range beyond a double or one whose minimum
/// lies above its maximum. `what` names the value in the text. `upperend`
/// tells whether the range word was the plain upper end.
std::string readrange(TextRef line, std::string_view what, double& x, double& vmin, double& vmax,
                      bool& upperend);

/// Reads a ratio definition line "key  phase  var1  var2": the phase is
/// translated, the line rebuilt as key, 3 blanks, phase, 3 blanks, rest.
void getratx(TextRef line, TextRef phase, TextRef name1, double& div1, TextRef word1,
             TextRef name2, double& div2, TextRef word2);
/// As `getratx`, then the three numbers a, b, c that follow.
void getrat(TextRef line, TextRef phase, TextRef name1, double& div1, TextRef word1,
            TextRef name2, double& div2, TextRef word2, double& a, double& b, double& c);

/// Every element of a bulk formula must be a database element (eledb, exact
/// case). The parenthesised amounts of `formula` are blanked. At the first
/// unknown element: "element not found: " to the screen, the check report and
/// the check summary, ierr = 1; else ierr = 0.
void eleindb(TextRef formula, int& ierr);

/// Every chosen phase (choose 1..nchoose) must be in phadb (any case). At the
/// first missing one: " phase not found: " to the screen, the check summary
/// (between rule lines) and the missing-phase report, ierr = 1; else ierr = 0.
void phaindb(int& ierr);

/// A name safe in file names and shell job lines: only the ASCII letters,
/// digits and "_" of the first 100 characters of name1 are kept, in order.
void checkname1(std::string_view name1, TextRef name2);
