// Experiment record: the experiment being built from the directives file, the
// database names it is tested against, the translation table, the selection,
// the run folder and the plot list of the current experiment block.
//
// Four blocks grouped by value type (texts, integers, booleans, reals), one
// instance each for the whole run. Arrays are 1-based: slot 0 unused, except
// `keyws`, whose slot 0 holds the selection kind.
#pragma once

#include "state/fstr.h"
#include "state/limits.h"

/// Translation pairs of the table read from "trans_" + database name.
inline constexpr int TRMAX = 200;
/// Element (component) names of the database.
inline constexpr int ELDBMAX = 100;
/// Phase and solution names of the database.
inline constexpr int PHDBMAX = 1000;
/// Selection words of the experiment selection.
inline constexpr int KEYWMAX = 20;
/// Chosen phases of a PHASES line; "+" and "-" phases of an assemblage check.
inline constexpr int CHOMAX = 45;
/// Phases reported as missing from the database, once each per run.
inline constexpr int PHNOTMAX = 100;
/// Fixed activities of one experiment.
inline constexpr int ACTMAX = 10;
/// Phases of one reaction.
inline constexpr int REAMAX = 10;
/// Plots of one experiment block.
inline constexpr int PLOTMAX = 20;
/// Delete flags, one per file suffix of a plot.
inline constexpr int DELFLMAX = 19;

/// Column of the old name and of the new name in the translation table.
inline constexpr int TR_OLD = 1;
inline constexpr int TR_NEW = 2;

/// Fixed streams of the run-folder reports and the files outside the file-kind table.
inline constexpr int UNIT_PLOT0 = 30;     ///< plot file "_0exp"
inline constexpr int UNIT_SCRIPT = 31;    ///< scripts and jobs
inline constexpr int UNIT_PLOTN = 32;     ///< plot file "_exn"
inline constexpr int UNIT_TRANS = 33;     ///< translation table
inline constexpr int UNIT_PLOTN2 = 34;    ///< plot file "_exn2"
inline constexpr int UNIT_CHECK = 35;     ///< check report
inline constexpr int UNIT_SUMMARY = 36;   ///< check summary
inline constexpr int UNIT_REATABLE = 37;  ///< reaction table
inline constexpr int UNIT_ANSWERS = 39;   ///< answers file (batch use)
inline constexpr int UNIT_MISSING = 51;   ///< missing-phase report
inline constexpr int UNIT_AUX = 72;       ///< "00ini" and the keep/delete options

struct Conch {
  // --- experiment block and experiment texts ---
  Fstr<200> title;       ///< title text of TITLE/TITLE2, with its leading blanks; "no TITLE" before the first
  Fstr<100> refer;       ///< reference: the title text up to its first double blank
  Fstr<200> info1;       ///< INFO text
  Fstr<200> comm1;       ///< COMM1 text
  Fstr<200> comm2;       ///< COMM2 text; blanked by every EXP line
  Fstr<200> nicreac;     ///< reaction text of REAC, left-adjusted, at most 100 characters
  Fstr<16> reaid;        ///< reaction or experiment identifier (REAID)
  Fstr<200> exper;       ///< experiment description: first word, five blanks, the rest (EXP)
  Fstr<250> expec;       ///< expected-assemblage words of CHECKASS
  Fstr<16> choose[CHOMAX + 1];   ///< chosen phases of PHASES (translated), 1..nchoose
  Fstr<16> choose0[CHOMAX + 1];  ///< second copy, reset only by the next PHASES line
  Fstr<500> pickstring;  ///< chosen phases joined, each name after two blanks
  Fstr<16> pass[CHOMAX + 1];     ///< phases that must be stable ("+name"), 1..npass
  Fstr<16> mass[CHOMAX + 1];     ///< phases that must not be stable ("-name"), 1..nmass
  Fstr<16> phnot[PHNOTMAX + 1];  ///< phases already reported missing from the database, 1..nphnot; kept for the whole run
  Fstr<16> actnam[ACTMAX + 1];   ///< phases with fixed activities, 1..nact
  Fstr<32> rpha[REAMAX + 1];     ///< reaction phases of RCOEFF, 1..nrea
  // --- composition ---
  Fstr<500> buformul0;   ///< bulk formula without fluid
  Fstr<500> buformul;    ///< bulk used by the checks: buformul0, then the fluid after XCO2
  Fstr<250> fluformul;   ///< fluid formula of XCO2
  Fstr<25> expuse;       ///< phase-selection code handed to the database reader with the bulk
  // --- variable under test ---
  Fstr<16> chkph;        ///< phase under test (translated)
  Fstr<16> chkel;        ///< variable name
  Fstr<16> chkelch;      ///< printed label of the variable
  Fstr<32> key1;         ///< temperature key of the value check; x key of a loop plot
  Fstr<32> key2;         ///< y key of a loop plot
  Fstr<2> tunit0;        ///< unit of texp: "TC", "TK"; "NN" after TITLE
  Fstr<16> tabid;        ///< identifier of the table being checked (CHECKTAB)
  // --- database names and run-wide texts ---
  Fstr<16> eledb[ELDBMAX + 1];   ///< database component names, 1..nele
  Fstr<16> phadb[PHDBMAX + 1];   ///< database phase names then solution names, 1..nphadb
  Fstr<100> dbused;      ///< file-name-safe database name
  Fstr<16> joname;       ///< job-file suffix: "_job" + executable-file extension
  Fstr<16> trans[TRMAX + 1][3];  ///< translation table: (i, TR_OLD) old name, (i, TR_NEW) new name
  Fstr<250> opfile;      ///< name of the file being opened
  Fstr<16> keyws[KEYWMAX + 1];   ///< 0: selection kind "all", "sys", "pha", "exp"; 1..nkeyws words
  Fstr<80> newdir;       ///< run folder, ending with the directory separator
  // --- plot list of the current block and the definition being read ---
  Fstr<500> autoplot[PLOTMAX + 1];  ///< plot names, 1..nplot
  Fstr<3> autotyp[PLOTMAX + 1];     ///< plot type codes ("PT ", "TXC", "VAL", ...)
  Fstr<32> xkey[PLOTMAX + 1];       ///< x-axis keys
  Fstr<32> ykey[PLOTMAX + 1];       ///< y-axis keys
  Fstr<2> tunit[PLOTMAX + 1];       ///< temperature unit of each plot
  Fstr<16> plfile;       ///< name word of the definition
  Fstr<120> plotnam;     ///< plot name being built
  Fstr<3> plotyp;        ///< type code being defined
  Fstr<80> xvari;        ///< x-axis title
  Fstr<80> yvari;        ///< y-axis title
  Fstr<250> binch[3];    ///< composition lines, 1..2
  Fstr<250> binv[4];     ///< loop-script lines, 1..3
  Fstr<500> chline[7];   ///< composition lines of the phase-diagram script, 1..6
  Fstr<250> vanlin[6];   ///< axis lines of the phase-diagram script, 1..5
  Fstr<16> xcph, xcel1, xcel1ch, xcel2, xcel2ch;  ///< ratio definition of phase 1
  Fstr<16> ycph, ycel1, ycel1ch, ycel2, ycel2ch;  ///< ratio definition of phase 2
  Fstr<16> xrph, xrel1, xrel1ch, xrel2, xrel2ch;  ///< ratio on the x axis of an EX2 plot
};

struct Conin {
  int nchoose = 0;           ///< chosen phases, 0..CHOMAX
  int nchoose0 = 0;          ///< entries of choose0
  int npass = 0;             ///< entries of pass
  int nmass = 0;             ///< entries of mass
  int passfl[CHOMAX + 1]{};  ///< 1 for every flagged "+name" entry
  int massfl[CHOMAX + 1]{};  ///< 1 for every flagged "-name" entry
  int ipass[CHOMAX + 1]{};   ///< per pass entry: the stable entry of its name, 0 none
  int nphnot = 0;            ///< entries of phnot
  int nact = 0;              ///< fixed activities, 0..ACTMAX
  int nrea = 0;              ///< reaction phases, 0..REAMAX
  int ifail = 0;             ///< 1: the experiment's assemblage was not confirmed
  int chkstat = 0;           ///< check status: 0 ok, 1 outside the range, 5 unknown/too far, 10 not found
  int ishow = 0;             ///< 1: the next assemblage or stability check prints its details
  int nele = 0;              ///< database components, 0..ELDBMAX
  int nphadb = 0;            ///< database phase and solution names, 0..PHDBMAX
  int ntransl = 0;           ///< translation pairs, 0..TRMAX
  int nkeyws = 0;            ///< selection words, 0..KEYWMAX
  int lnewdir = 0;           ///< significant length of newdir
  int nplot = 0;             ///< plots of the current block, 0..PLOTMAX
  int linsty1 = 0;           ///< 1: the exchange check's calculated X of phase 1 is inconsistent
  int linsty2 = 0;           ///< 1: likewise for phase 2
};

struct Conlo {
  bool tofit = true;         ///< the experiment is used for fitting ("not used" clears it)
  bool dbfull = false;       ///< the database in memory is the whole-database read
  bool trace = false;        ///< entry lines of checks and plots; on from the interpreter's start
  bool tosum = true;         ///< failures of the value check go to the check summary
  bool showall = false;      ///< SHOWALL: print every following check
  bool delfl[DELFLMAX + 1]{};  ///< delete flags per plot-file suffix, 1..DELFLMAX
};

struct Conre {
  double texp = 0.0, pexp = 0.0;    ///< experiment temperature (unit tunit0) and pressure (bar)
  double dtexp = 0.0, dpexp = 0.0;  ///< their uncertainties
  double xco2 = 0.0, dxco2 = 0.0;   ///< XCO2 of the fluid and its uncertainty; 0: no fluid
  double aloga[ACTMAX + 1]{};       ///< log10 of the fixed activities, 1..nact
  double coeff[REAMAX + 1]{};       ///< reaction coefficients, 1..nrea
  double divis = 0.0;               ///< divisor of the variable under test
  double vmin = 0.0, vmax = 0.0;    ///< observed range
  double appdir = 0.0;              ///< limit kind: 0 range, < 0 lower limit, > 0 upper limit
  double xcini = 0.0, xcmin = 0.0, xcmax = 0.0;  ///< exchange phase 1: initial X and observed range
  double ycini = 0.0, ycmin = 0.0, ycmax = 0.0;  ///< exchange phase 2
  double plxmin = 0.0, plxmax = 0.0, plxsc = 0.0;  ///< x axis of the definition being read
  double plymin = 0.0, plymax = 0.0, plysc = 0.0;  ///< y axis
  double vannum[3]{};               ///< numbers of the phase-diagram script, 1..2
  double xunten[PLOTMAX + 1]{}, xoben[PLOTMAX + 1]{};  ///< x window of each loop plot
  double yunten[PLOTMAX + 1]{}, yoben[PLOTMAX + 1]{};  ///< y window of each loop plot
  double xcdiv1 = 0.0, xcdiv2 = 0.0;  ///< divisors of the phase-1 variables
  double ycdiv1 = 0.0, ycdiv2 = 0.0;  ///< divisors of the phase-2 variables
  double xrdiv1 = 0.0, xrdiv2 = 0.0;  ///< divisors of the x-axis ratio of an EX2 plot
  double yccalc = 0.0;              ///< value check: the centre value; exchange check: X2 at the point
  double xccalc = 0.0, kdcalc = 0.0;  ///< exchange check: X1 and KD at the experiment point
  double kdmin = 0.0, kdmax = 0.0;  ///< exchange check: observed KD range
  double kdini = 0.0;               ///< exchange check: KD of the initial compositions
};

extern Conch conch;
extern Conin conin;
extern Conlo conlo;
extern Conre conre;
