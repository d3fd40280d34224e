// Phase-model state: the phase list, the solution definitions, the seeds, the
// calculation parameters, the output switches, the stable-phase and table
// members of the equilibrium report, and the minimizer's column tableau.
//
// Four blocks grouped by value type (texts, integers, booleans, reals), one
// instance each for the whole run; they start out as blanks, zeros and false,
// except the calculation parameters, which start at their defaults.
// All arrays are 1-based the way the program counts: an array of N entries is
// sized N+1 and slot 0 is unused, except where a member says otherwise
// (`phasid` slot 0, and the tableau columns, whose slot 0 is the scratch
// column). Per-solution arrays have SOMAX+1 = 41 usable slots (1..41): slot 41
// can be read into but never holds a closed solution.
//
// Index letters in the comments: i phase (1..PHMAX; 1..nc the component
// pseudo-phases), k or r run component (1..COMAX), is solution (1..41),
// e endmember (1..EMAX, or 1..16 where stated), s site (1..SITMAX),
// j site species of a solution (1..SIELMAX), im Margules term (1..MAMAX),
// c tableau column (0..CALMAX).
#pragma once

#include "state/fstr.h"
#include "state/limits.h"

/// Slots of the per-solution arrays (solutions 1..41; 41 is a reading slot).
inline constexpr int SOLSLOT = SOMAX + 1;
/// Endmember slots of the arrays that have a sixteenth reading slot.
inline constexpr int EMSLOT = EMAX + 1;
/// Species per site, and positions per site in `elsi`.
inline constexpr int SPECMAX = 10;
/// Distinct site species per solution.
inline constexpr int SIELMAX = 25;
/// Structural endmembers per solution.
inline constexpr int STREMMAX = 100;
/// Seeds.
inline constexpr int SEEDMAX = 100;
/// Names of a pick list.
inline constexpr int PICKMAX = 45;
/// Stable phases of one equilibrium.
inline constexpr int STABMAX = 45;
/// Table variables and table rows of the report's table output.
inline constexpr int TABMAX = 500;
/// Stored recent basis compositions per solution (`prev`).
inline constexpr int PREVMAX = 5;
/// Label-code counts of the basis columns (`labstat`): groups and codes.
inline constexpr int LABGRP = 3;
inline constexpr int LABCOD = 12;

/// Defaults of the calculation parameters: what `calcdefaults` gives the
/// members at start-up, and what a "$CALC-PARAMS" block leaves for every name
/// it does not give.
namespace calcdef {
inline constexpr int LO1MAX = 80;
inline constexpr double EQUALX = 1e-5;
inline constexpr double TEST = 1e-8;
inline constexpr double DELXMIN = 1e-7;
inline constexpr double DELXSCAN = 1.0;
inline constexpr double DELXSTAR = 0.02;
inline constexpr int STEPSTAR = 2;
inline constexpr int STEPMAX = 3;
inline constexpr int GCMAX = 100;
}  // namespace calcdef

struct Plch {
  // --- phase list (per read) ---
  Fstr<16> name[PHMAX + 1];     ///< phase names: 1..nc the component names in double quotes, then the database phases in reading order
  Fstr<8> abk[PHMAX + 1];       ///< phase abbreviations; components: the first 8 characters of the component name
  Fstr<3> phasid[PHMAX + 1];    ///< phase type (0..PHMAX): "ELE" component, "MIN" mineral or fixed-composition phase, "FLU" gas or fluid, "AQU", "AQP", "AQ2" aqueous; slot 0 "SOL" (set by the database read)
  Fstr<8> chname[COMAX + 1];    ///< names of the run components, in run order (1..nc)
  // --- solution definitions ---
  Fstr<16> solnam[SOLSLOT + 1];                         ///< solution names (is)
  Fstr<16> siel[SOLSLOT + 1][SIELMAX + 1];              ///< distinct site species of each solution (is, j = 1..nsiel(is))
  Fstr<8> elons[SOLSLOT + 1][SITMAX + 1][SPECMAX + 1];  ///< species names of each site (is, s, species 1..nelps(is,s))
  Fstr<8> chsite[SOLSLOT + 1][SITMAX + 1];              ///< site names (is, s)
  Fstr<1> modell[SOLSLOT + 1];                          ///< model letter (is): "I" ideal, "S" site mixing, "F" external model
  Fstr<128> solinfo[SOLSLOT + 1];                       ///< description of each solution: its reference text or the model words
  // --- equilibrium report ---
  Fstr<32> vartbl[TABMAX + 1];     ///< names of the table variables (1..nvar)
  Fstr<24> stphnam[STABMAX + 1];   ///< display names of the stable phases of the last equilibrium
  Fstr<24> shortnam[STABMAX + 1];  ///< short names of the stable phases
  // --- run-wide names ---
  Fstr<32> dbname;            ///< database file name as answered in the dialogue
  Fstr<80> infile;            ///< answers file named by the first command-line argument
  Fstr<16> pick[PICKMAX + 1];   ///< pick list handed to the database read (1..npick); "-NAME" excludes NAME
  Fstr<16> pickr[PICKMAX + 1];  ///< working pick list of the database read (1..npickr); emptied at the end of every read
  Fstr<80> drivename;         ///< directives file name
  // --- tableau ---
  Fstr<16> sugcod[CALMAX + 1];  ///< column label (c = 0..CALMAX): "elem", "phas", "null", or the start/method/refinement code of a solution column (positions 1-4, 6-9, 11-14)
};

struct Plin {
  // --- phase list (per read) ---
  int npha = 0;                ///< number of phases: nc components, then the database phases (<= PHMAX)
  int nc = 0;                  ///< number of run components (<= COMAX)
  int fixsol[PHMAX + 1] = {};  ///< for an endmember phase: its position e in the solution emsol(i); else 0
  int emsol[PHMAX + 1] = {};   ///< solution of which phase i is an endmember; 0 for none
  int isofix[PHMAX + 1] = {};  ///< for a phase of fixed solution composition: the solution whose model gives its G; else 0
  int nexpha = 0;              ///< number of excluded phases (names beginning "$")
  int nexsol = 0;              ///< number of excluded solutions
  // --- calculation parameters ---
  int LO1MAX = 0;                    ///< maximum outer loops of the equilibrium driver (default 80); negative switches on its debug tolerance
  int STEPSTAR = 0;                  ///< step budget of the composition search (default 2)
  int STEPMAX = 0;                   ///< step budget of the composition search (default 3)
  int GCMAX = 0;                     ///< iteration limit of the line search (default 100)
  int minmode = 0;                   ///< depth of the combination scan of the composition search: 2 x header number, capped at 4, 0 when not positive
  // --- solution definitions ---
  int nsol = 0;                                    ///< number of solutions read and closed (<= SOMAX)
  int em[SOLSLOT + 1][EMAX + 1] = {};              ///< phase number of endmember e of solution is
  int embcod[SOLSLOT + 1][EMAX + 1] = {};          ///< built-in model: position in the solution's endmember list of the model's k-th endmember
  int nembas[SOLSLOT + 1] = {};                    ///< number of basis endmembers of a built-in model
  int nend[SOLSLOT + 1] = {};                      ///< number of endmembers (<= EMAX)
  int nsite[SOLSLOT + 1] = {};                     ///< number of sites (<= SITMAX)
  int nelps[SOLSLOT + 1][SITMAX + 1] = {};         ///< number of species on site s
  int elsi[SOLSLOT + 1][EMSLOT + 1][SITMAX + 1][SPECMAX + 1] = {};  ///< (is, e = 1..16, s, c): species number that endmember e places on position c of site s
  int nsiel[SOLSLOT + 1] = {};                     ///< number of distinct site species (<= SIELMAX)
  int nemqq[SOLSLOT + 1][SIELMAX + 1] = {};        ///< number of endmembers contributing to site species j
  int emqq[SOLSLOT + 1][SIELMAX + 1][SIELMAX + 1] = {};  ///< the endmembers contributing to site species j
  int fixpha[SOLSLOT + 1] = {};                    ///< flag of the last fixed-phase line naming the solution (0 none); non-zero keeps the composition search away
  int nnegem[SOLSLOT + 1] = {};                    ///< non-zero when endmember fractions of the solution may become negative
  int negem[SOLSLOT + 1][EMAX + 1] = {};           ///< per endmember: its fraction may become negative
  int nstrem[SOLSLOT + 1] = {};                    ///< number of structural endmembers found (<= STREMMAX)
  int nallem[SOLSLOT + 1] = {};                    ///< number of all structural endmembers found (<= STREMMAX)
  // --- Margules terms ---
  int nmarg[SOLSLOT + 1] = {};                          ///< number of Margules terms (<= MAMAX)
  int poly[SOLSLOT + 1][MAMAX + 1] = {};                ///< order of term im (number of positions, <= MPOMAX)
  int indx[SOLSLOT + 1][MAMAX + 1][MPOMAX + 1] = {};    ///< endmember at each position 1..poly of term im
  int qq[SOLSLOT + 1][MAMAX + 1][EMAX + 1] = {};        ///< how often endmember e occurs in term im
  int range[SOLSLOT + 1][MAMAX + 1] = {};               ///< number of endmembers named in the header of the block that gave term im
  int sjind[SOLSLOT + 1][MAMAX + 1][EMAX + 1] = {};     ///< the solution's endmember numbers of the names in that block header (1..range)
  // --- site-Margules terms ---
  int nsmarg[SOLSLOT + 1] = {};                         ///< number of site-Margules terms (<= MAMAX)
  int smsit[SOLSLOT + 1][MAMAX + 1] = {};               ///< site of term im
  int smpoly[SOLSLOT + 1][MAMAX + 1] = {};              ///< order of term im
  int smei[SOLSLOT + 1][MAMAX + 1][MPOMAX + 1] = {};    ///< species number (on its site) at each position of term im
  int sindx[SOLSLOT + 1][MAMAX + 1][MPOMAX + 1] = {};   ///< site-species number (siel index) at each position of term im
  // --- seeds ---
  int nsed = 0;                  ///< number of seeds (<= SEEDMAX)
  int sis[SEEDMAX + 1] = {};     ///< solution of each seed
  // --- pick lists and dialogue ---
  int npick = 0;    ///< number of names in pick (0 = no pick list)
  int npickr = 0;   ///< number of names in pickr (0 = every phase passes the pick test)
  int kbdunit = 0;  ///< stream of the dialogue answers: 5, or 39 with an answers file
  // --- equilibrium report ---
  int nvar = 0;                    ///< number of table variables (<= TABMAX)
  int nrow = 0;                    ///< current table row, one per equilibrium
  int stphcod[STABMAX + 1] = {};   ///< per stable phase: its phase number or code
  int stsolcod[STABMAX + 1] = {};  ///< per stable phase: its solution number, 0 for a pure phase
  int nstable = 0;                 ///< number of stable phases of the last equilibrium; written only by the report's normalisation
  // --- tableau (columns c = 0..CALMAX, column 0 scratch) ---
  int NMAX = 0;                    ///< current number of columns (1..CALMAX)
  int nsugg = 0;                   ///< last column identifier handed out
  int nmaxhi = 0;                  ///< highest NMAX of the current equilibrium
  int ncount = 0;                  ///< number of solution Gibbs-energy evaluations
  int LOO1 = 0;                    ///< outer-loop counter of the driver, from 1
  int nloop = 0;                   ///< loops run after the first restart
  int emcode[CALMAX + 1] = {};     ///< solution number of a solution column; 0 otherwise
  int nummer[CALMAX + 1] = {};     ///< phase number of a pure-phase or component column; 0 for a solution column
  int sugg[CALMAX + 1] = {};       ///< signed column identifier: -k component, p phase, -p null phase, > npha solution column; negative keeps it out of the exchange
  int istab[CALMAX + 1] = {};      ///< outer loop at whose end the column was last in the basis; 0 never; 1 keeps it for ever
  int suguse[CALMAX + 1] = {};     ///< marker of the exchange trace: 10 start tableau, 1 inserted or best column, 2 ideal-mixing start
  // --- per-solution search records ---
  int sefl[SOLSLOT + 1][EMAX + 1] = {};    ///< (is, k): identifier of the column holding traced minimum k
  int solmark[SOLSLOT + 1] = {};           ///< number of filled prev slots (0..PREVMAX)
  int labstat[LABGRP + 1][LABCOD + 1] = {};  ///< counts of the label codes of the basis columns (only while TEST < 0)
};

struct Pllo {
  // --- output switches ---
  bool dbtrace = false;   ///< trace of the database reader and of the input print
  bool prtbulk = false;   ///< input print lists the bulk; the solution self-test prints its results
  bool prtpha = false;    ///< input print lists the selection and the considered phases
  bool prtsol = false;    ///< input print lists the solution models; structural analysis and self-test print
  bool prtvol = false;    ///< report section: volumes, densities and water contents
  bool prtcomp = false;   ///< report section: compositions and elements
  bool prtact = false;    ///< report section: activities and chemical potentials of components
  bool tabout = false;    ///< one table row per equilibrium
  bool mapout = false;    ///< one map line per equilibrium
  bool tabout2 = false;   ///< second table switch
  bool prtres = false;    ///< print the equilibrium report (header and stable-phase table)
  bool solfiles = false;  ///< write one composition file per solution
  bool volchk = false;    ///< volume-check columns of the report
  bool gcsw = false;      ///< the volume of order-disorder terms is a finite difference of G
  bool soltested = false; ///< the solution models have been self-tested since the last database read
  // --- solution definitions ---
  bool solok[SOLSLOT + 1] = {};  ///< solution may be used; false when its model code contains "-"
  bool laar[SOLSLOT + 1] = {};   ///< the solution has van Laar size terms
  // --- per-solution search records ---
  bool zeroa[SOLSLOT + 1][EMAX + 1] = {};  ///< per solution and endmember; cleared at the driver's start, read by the ideal-mixing estimate
};

struct Plre {
  // --- calculation parameters ---
  double EQUALX = 0.0;                  ///< distance below which two compositions count as equal (default 1e-5)
  double TEST = 0.0;                    ///< convergence tolerance of the driver (default 1e-8); negative switches on the minimizer's trace
  double DELXMIN = 0.0;                 ///< smallest step of the composition search (default 1e-7)
  double DELXSCAN = 0.0;                ///< grid step of the scanning start (default 1.0, held within 0.001..1.0)
  double DELXSTAR = 0.0;                ///< initial step of the composition search (default 0.02)
  // --- phase list ---
  double gg[PHMAX + 1] = {};             ///< Gibbs energy of each phase at the current state (J/mol)
  double vv[PHMAX + 1] = {};             ///< volume of each phase at the current state (J/bar)
  double xx[PHMAX + 1][COMAX + 1] = {};  ///< (i, k): composition in the run components (mol per formula unit); components: unit vectors
  double xemfix[PHMAX + 1][EMAX + 1] = {};  ///< endmember amounts of a phase of fixed solution composition
  double molgew[COMAX + 1] = {};         ///< molecular weights of the database components (g/mol)
  double molwt[COMAX + 1] = {};          ///< molecular weight of each run component (g/mol)
  // --- solution definitions ---
  double alpha[SOLSLOT + 1] = {};                    ///< ideal-mixing factor (default 1.0)
  double sitmul[SOLSLOT + 1][SITMAX + 1] = {};       ///< site multiplicities
  double xelsi[SOLSLOT + 1][SIELMAX + 1] = {};       ///< site fractions of the composition being evaluated
  double emxx[SOLSLOT + 1][SIELMAX + 1][EMAX + 1] = {};  ///< (is, j, e): amount of site species j contributed by endmember e
  double vlaa[SOLSLOT + 1][EMSLOT + 1] = {};         ///< van Laar size of each endmember (1..16) at the current state
  double vlaa0[SOLSLOT + 1][EMSLOT + 1] = {};        ///< van Laar size term a (size = a + b T + c P)
  double vlaat[SOLSLOT + 1][EMSLOT + 1] = {};        ///< van Laar size term b (per K)
  double vlaap[SOLSLOT + 1][EMSLOT + 1] = {};        ///< van Laar size term c (per bar)
  double strem[SOLSLOT + 1][STREMMAX + 1][EMAX + 1] = {};  ///< structural endmembers in the solution's endmembers
  double allem[SOLSLOT + 1][STREMMAX + 1][EMAX + 1] = {};  ///< all structural endmembers of each solution
  double minem[SOLSLOT + 1][EMAX + 1] = {};          ///< smallest fraction of endmember e among the structural endmembers
  double xemmax[SOLSLOT + 1][EMAX + 1] = {};         ///< largest fraction of endmember e among the structural endmembers
  // --- Margules terms (is, im) ---
  double wg[SOLSLOT + 1][MAMAX + 1] = {};    ///< W at the current state (J)
  double wh[SOLSLOT + 1][MAMAX + 1] = {};    ///< enthalpy part (J)
  double ws[SOLSLOT + 1][MAMAX + 1] = {};    ///< entropy part (J/K)
  double wv[SOLSLOT + 1][MAMAX + 1] = {};    ///< volume part (J/bar)
  double wcp[SOLSLOT + 1][MAMAX + 1] = {};   ///< heat-capacity part
  double wk[SOLSLOT + 1][MAMAX + 1] = {};    ///< fifth number (printed as "K=")
  double dsjdx[SOLSLOT + 1][MAMAX + 1][EMAX + 1] = {};  ///< 1.0 for each endmember named in the header of the block that gave term im, else 0
  // --- site-Margules terms (is, im) ---
  double swg[SOLSLOT + 1][MAMAX + 1] = {};   ///< W at the current state (J)
  double swh[SOLSLOT + 1][MAMAX + 1] = {};   ///< enthalpy part (J)
  double sws[SOLSLOT + 1][MAMAX + 1] = {};   ///< entropy part (J/K)
  double swv[SOLSLOT + 1][MAMAX + 1] = {};   ///< volume part (J/bar)
  // --- seeds ---
  double sxx[SEEDMAX + 1][EMAX + 1] = {};    ///< endmember fractions of each seed (summing to 1)
  // --- equilibrium report ---
  double volm[STABMAX + 1] = {};     ///< per stable phase: volume quantity
  double volm2x[STABMAX + 1] = {};   ///< per stable phase: second volume value
  double volph2[STABMAX + 1] = {};   ///< per stable phase: second volume value
  double totwt = 0.0;                ///< total formed from the stable amounts, read by the queries
  double outtbl[TABMAX + 1][TABMAX + 1] = {};  ///< table values (row, variable)
  // --- tableau (columns c = 0..CALMAX, column 0 scratch) ---
  /// Tableau composition stored row by row, the column index innermost:
  /// x[r][c] is x(c, r) of column c and run component r (1..COMAX), so the row
  /// operations of the reduction run over contiguous memory. Unreduced: the
  /// amount of component r in one mole of the column's phase; reduced: the
  /// coefficient of basis column r.
  double x[COMAX + 1][CALMAX + 1] = {};
  double g[CALMAX + 1] = {};              ///< Gibbs energy of the column's phase (J/mol); after cleaning, its height above the basis plane
  double nn[CALMAX + 1] = {};             ///< amount (mol) of the column; non-zero only for basis columns
  double xem[CALMAX + 1][EMAX + 1] = {};  ///< (c, e): endmember fractions of a solution column (0 otherwise)
  double stepsize = 0.0;                  ///< report value of the composition search ("stepsize =")
  double gnewmin = 0.0;                   ///< lowest G of the columns inserted in a search pass ("MaxG(-) =")
  // --- per-solution search records ---
  double trac[SOLSLOT + 1][EMAX + 1][EMAX + 1] = {};  ///< (is, k, e): endmember fractions of traced minimum k
  double gtrac[SOLSLOT + 1][EMAX + 1] = {};           ///< G of traced minimum k; 1e30 = empty slot
  double prev[SOLSLOT + 1][PREVMAX + 1][EMAX + 1] = {};  ///< (is, k, e): the last compositions in the basis, oldest first
};

extern Plch plch;
extern Plin plin;
extern Pllo pllo;
extern Plre plre;

/// Gives the nine calculation parameters their defaults (namespace calcdef).
/// The blocks themselves start zeroed, so that they take no room in the
/// program file; the start-up and every fresh run state call this first.
/// Writes: plin LO1MAX, STEPSTAR, STEPMAX, GCMAX; plre EQUALX, TEST, DELXMIN,
/// DELXSCAN, DELXSTAR.
void calcdefaults();
