// Property check of one phase: the entropy, volume or heat capacity of a pure
// phase evaluated directly from its parameter record at the experiment's
// temperature and pressure, without an equilibrium, against an observed
// bracket. One line per phase of that name; no status, no summary entry,
// except at a point where a fluid equation finds no volume (its line, status
// 10 and a summary entry: `notcomputed`).
#pragma once

#include <string>
#include <string_view>

/// The line of one property check: the point, the phase and label, vmin, v
/// and vmax (each 4 decimals in 8 characters, blanks removed) joined by
/// " < ", the deviation, and for a v outside [vmin, vmax] (or NaN) the "+"
/// fill to column 108 and the verdict from column 110. At most 250 characters,
/// trailing blanks cut.
std::string valline(double tc, double p, std::string_view phase, std::string_view label, double vmin, double v,
                    double vmax);

/// The property check. Reads the experiment record (chkph, chkel "S", "V"
/// (J/bar) or "CP", chkelch, divis, vmin, vmax, texp in degrees Celsius, pexp,
/// dbfull, trace). When dbfull is false it first reads the whole database
/// (one mole of every component, selection "*", no pick list), sets dbfull
/// and writes the experiment header. Writes sure TC, P; the check report.
void checkval();
