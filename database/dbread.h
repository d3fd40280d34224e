// Database reading driver and the section readers of solutions, Margules and
// site-Margules blocks, fixed phases and seeds; structural analysis of
// site-mixing models.
//
// `dbread` is the constructor of the phase-model state: it takes the run's
// components (`chem`), selection string (`use`, `luse`) and pick list (`pick`,
// `npick`) and rebuilds the phase list, the solutions, the seeds and the phase
// store from the database on stream 8 (whose header `proread` has read). The
// section readers are called by `dbread` for the lines of their sections, with
// the line in `rec`; they take no arguments and work on the state blocks.
//
// Messages: trace lines (only while `dbtrace` is on) go to the screen and then
// to the results file (stream 10); record errors stop the program through
// `fatal` with the DATABASE ERROR or FATAL ERROR banner.
#pragma once

#include <string_view>

/// Endmember names of one Margules block header that one solution can take
/// (the length of the translation list from header positions to endmembers).
inline constexpr int MANMAX = 8;
/// Species in one site-Margules term.
inline constexpr int SMPOMAX = 8;
/// Length of the working texts of a site list and of an occupancy.
inline constexpr int SOLWORK = 250;
/// Combinations of one species per site that the structural analysis builds.
inline constexpr int COMBMAX = 500;
/// Columns of the structural analysis (endmembers and combinations).
inline constexpr int ANCOLMAX = 500;

// --- driver (dbread.cpp) -----------------------------------------------------

/// Reads the database for the run's components, selection and pick list.
/// Reads: inre chem; inch use, oxyde; inin luse, ncdb; inre molgew (plre),
/// oxanz; plch pick; plin npick; pllo dbtrace; stream 8.
/// Writes: the phase list (plch name, abk, phasid; plre xx; inlo null; plin
/// isofix, emsol, fixsol, npha, nc, nsugg), the component map (inin chmcod,
/// plch chname, inre bulk, oxnum, plre molwt), the solutions, Margules and
/// site-Margules terms, fixed phases, seeds (plin nsed, sis; plre sxx), the
/// counts nexsol and nexpha, plch solinfo, the phase store; clears soltested.
/// Every call starts from cleared reader state, so nothing of an earlier read
/// survives.
void dbread();

/// Drops the kept lines of the database and the kept results of reads, so
/// that the next read takes the database from stream 8 anew. `proread` calls
/// it as it begins a database's header: a database is opened on stream 8 and
/// its header read before the first `dbread`.
void dbforget();

/// Reads with the key of a kept result restore it (on in every run; a test
/// switches it off to compare the outcome).
extern bool dbcache;

/// One line of the reader's messages to the screen and then to the results
/// file, trailing blanks cut ("" is an empty line, " " a line of one blank).
void dbline(std::string_view text);

// --- solution records (solutions.cpp) ---------------------------------------

/// Solution header line: name, model code and site list into slot nsol+1.
/// Writes plin nend, nsite, nelps; plch chsite, elons, solinfo; plre sitmul;
/// inlo exsol, entok; pllo laar; inch cursol, modcod; plin nexsol.
void solnew();
/// One line of a solution entry: a REF line (solinfo) or an endmember line
/// (occupancy elsi, van Laar numbers vlaa0/vlaat/vlaap, endmember em, nend).
void soldat();
/// Closes the solution of slot nsol+1: drops it below two endmembers, or
/// commits it (nsol), sets model letter, alpha, solok, prunes unused species
/// and sites, builds siel, emxx, nemqq, emqq, binds a built-in model (nembas,
/// embcod), sets emsol, fixsol of its endmember phases, marcod and clears its
/// Margules counters.
void solfin();

// --- Margules records (margules.cpp) ----------------------------------------

/// Margules block header 'A - B - C': inch manam, inin nman, inlo entok.
void marnew();
/// Margules data line: adds the term to every solution expecting Margules
/// terms that has all endmembers of the block header (plin nmarg, range,
/// sjind, poly, indx, qq; plre dsjdx, wh, ws, wv, wcp, wk).
void mardat();
/// Listing of Margules term im of solution is, to the screen only.
void marginfo(int is, int im);

// --- site-Margules records (sitemarg.cpp) -----------------------------------

/// Site-Margules block header '* NAME': inin smsol, inlo entok.
void smarnew();
/// Site-Margules data line 'SITE - SP1,SP2  SWH  SWS  SWV': adds one term to
/// solution smsol (plin nsmarg, smsit, smpoly, smei, sindx; plre swh, sws, swv)
/// or ignores the line.
void smardat();
/// Listing of site-Margules term im of solution is, to the screen only.
void smarginfo(int is, int im);

// --- fixed phases and seeds (fixed.cpp) --------------------------------------

/// Fixed-phase line 'FLAG  NAME  SOLUTION  EM1(x1)EM2(x2)': adds a phase of
/// fixed solution composition (phase list, plre xemfix, plin isofix, fixpha of
/// the solution, fixflag in the store slot) and sets inlo entok.
void fixnew();
/// Seed line 'SOLUTION  EM1  x1  EM2  x2 ...': adds a normalised seed (plin
/// nsed, sis; plre sxx) or ignores the line.
void sednew();

// --- structural analysis (analsol.cpp) ---------------------------------------

/// Structural endmembers of site-mixing solution is (nsite(is) > 0; minem = 0,
/// xemmax = 1 and nstrem = 0 on entry): combinations of one species per site
/// that the endmembers reach, stored (plin nstrem; plre strem) only when
/// solok(is) is clear; widens minem and xemmax; fills nallem and allem.
/// Reads plin nend, em, nsite, nelps, nsiel; plre emxx; plch elons, siel,
/// name, solnam; pllo solok, dbtrace, prtsol.
void analsol(int is);
