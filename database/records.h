// Database reader: the calculation parameters of the initialization file,
// the run line and the database header, the pure-phase entries (header
// line, data lines, completion) and the phase store.
//
// All routines work on the state blocks and the numbered streams; messages go
// to the screen and then to the results file (stream 10), and fatal conditions
// stop the program through `fatal`.
#pragma once

#include "state/fstr.h"

/// Reads the "$CALC-PARAMS" block of the initialization file (stream 1, which
/// stands after the "$CALC-PARAMS" line) up to "$END" or the end of the file,
/// as NAME=value words, and stores the nine calculation parameters. A value
/// outside its parameter's range stops the run naming the parameter, the line,
/// the value and the range.
/// Writes: plin LO1MAX, STEPSTAR, STEPMAX, GCMAX; plre EQUALX, TEST, DELXMIN,
/// DELXSCAN, DELXSTAR. A later block starts from the values an earlier one set.
void calcpar();

/// Puts the table of current values of `calcpar` and the nine parameters
/// themselves back to the defaults, as at program start (for runs that start
/// over within one process).
void calcpar_reset();

/// Resets the output switches, reads the run line of the general input file
/// (stream 7: TC, P, prat) and returns the line after it in `syrec`; reads the
/// database header (stream 8: ncdb, R, minmode, component names, molecular
/// weights, oxygen numbers, refused beyond 20 in magnitude) and sets the
/// reference state.
/// Writes: sure TC, P, prat, R, T0, P0; inin ncdb; inch rec, oxyde; plre
/// molgew; inre oxanz; plin minmode, npick; gcre sqt0, t0sq; pllo dbtrace,
/// prtbulk, prtpha, prtsol, prtvol, prtcomp, prtact, tabout, mapout, tabout2,
/// prtres, solfiles, volchk, gcsw.
void proread(Fstr<500>& syrec);

/// Stops with the DATABASE ERROR banner, quoting the line, when a database
/// line holds a tab: its fixed fields cannot be read with one.
void notabs(std::string_view line);

/// Header line of a pure-phase entry (in inch rec): decides whether the phase
/// belongs to this run and, when it does, clears the current phase record.
/// Reads: plch pickr, name; plin npickr, npha; inch use, oxyde; inin luse,
/// ncdb; inre chem, oxanz; pllo dbtrace.
/// Writes: inlo entok, null(npha+1); gcch gcname; inch curabk, formul; inre
/// che; gcre formsum; on acceptance the whole current phase record.
void minnew();

/// One data line of an accepted pure-phase entry (inch rec, code inch cod)
/// into the current phase record; sets inlo stseen, cpseen, secinfo aqcod and
/// the record's flags; COM lines also inch formul, chword, secinfo comnam.
void mindat();

/// Completes an accepted entry: when it has standard-state and heat-capacity
/// data, adds it as phase npha+1 (plch name, abk, phasid; plre xx; inlo null;
/// plin isofix, emsol, fixsol, npha, nsugg, nexpha) and resolves the parts of
/// a combined phase (gcin ncom, icom; gcre ffcom; inlo null of the part named
/// on the COM line). Reads plin nc; inin chmcod; secinfo seccod, aqcod.
void minfin();

/// Clears the current phase record for a new accepted entry (stored words to
/// their empty values, `v1flag` on); words the phase store does not hold keep
/// what they held.
void clearrecord();

/// The stop for a phase beyond PHMAX, naming the current phase.
[[noreturn]] void phmaxstop();

/// Copies the current phase record into slot i (1..PHMAX) of the phase store.
void dasave(int i);

/// Copies slot i (1..PHMAX) of the phase store back into the current phase
/// record; gcname, rootflag, icom(11), gres, vres, sqt, tsq, sqt0 and t0sq
/// keep what they held.
void darest(int i);
