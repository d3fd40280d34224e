// Table check: a list of measurements of one variable of one phase at many
// pressures and temperatures (a compression or thermal-expansion series of
// cell volumes, for example). The key line names the table, the rows follow
// it in the directives file up to the first blank line, and each row runs the
// value check as an experiment of its own.
#pragma once

#include "consistency/konsi.h"
#include "state/fstr.h"

/// Avogadro's number / 1e24 (CODATA 2010): cubic angstrom per cell to cubic
/// centimetres per mole of cells.
inline constexpr double ANGMOL = 0.602214129;

/// Z guessed from the measured molar volume vmea for the given Z zdb: the
/// whole number nearest to vmea zdb / vcal (halves away from zero), zdb when
/// vcal is 0. vcal is the calculated value of chkph, chkel at the row's point
/// (texp, pexp; key1 "TC" or "TK"). Writes the V(mea), V(cal) line (screen);
/// sure TC, P.
double guessz(double vmea, double zdb);

/// The table check of the key line `line` (the text after the keyword).
/// Reads the rows from the directives file up to a blank line or the end of
/// the file. Writes conch tabid, key1, key2, chkph, chkel, chkelch, exper,
/// tunit0; conre divis, appdir, texp, dtexp, pexp, dpexp, vmin, vmax; the
/// reader's pick list (dbfull := false); through the value check chkstat, the
/// reports and the plots. A first-row Z off by more than 0.25 stops the
/// program after two screen lines.
void checktab(Konloc& k);
