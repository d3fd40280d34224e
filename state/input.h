// Input state of the database reader: the database line being read and its
// code, the database components, the bulk composition and selection handed to
// the reader, per-phase and per-solution flags, and the second Gibbs-energy
// array. Also the section state: the code of the section being read and two
// words the pure-phase reader leaves for the driver.
//
// Blocks grouped by value type, one instance each for the whole run; they start
// out as blanks, zeros and false. Arrays are 1-based: slot 0 is unused.
// Index letters: i phase (1..PHMAX), k component (1..COMAX), is solution (1..41).
#pragma once

#include "state/fstr.h"
#include "state/limits.h"
#include "state/phase.h"

struct Inch {
  Fstr<16> manam[EMAX + 1];   ///< endmember names of the current Margules block header; endmember names handed to the model binding of a closing solution
  Fstr<16> cursol;            ///< name of the solution being read, or the solution named by a fixed-phase line
  Fstr<10> curabk;            ///< abbreviation word of the phase entry being read
  Fstr<10> oxyde[COMAX + 1];  ///< names of the database components (1..ncdb), left-justified
  Fstr<3> cod;                ///< code of the current database line: its first three non-blank characters
  Fstr<500> rec;              ///< the current database line (its first 250 characters are read); the first line of the database during the header read
  Fstr<500> formul;           ///< formula of the entry being read; combination text of a COM line; endmember list of a fixed-phase line; the bulk text of the callers
  Fstr<60> modcod;            ///< model code of the solution being read
  Fstr<25> chword;            ///< scratch word of the readers
  Fstr<25> use;               ///< selection string of USE codes ("*" = all codes); significant length luse
};

struct Inin {
  int chmcod[COMAX + 1] = {};  ///< database component number of each run component (1..nc)
  int nman = 0;                ///< number of endmember names in the current Margules block header
  int luse = 0;                ///< significant length of use (0 selects no phase)
  int ncdb = 0;                ///< number of components of the database (1..COMAX)
  int nmalin = 0;              ///< index of the site-Margules term being built
  int smsol = 0;               ///< solution of the current site-Margules block; 0 = none
};

struct Inlo {
  bool entok = false;             ///< a database entry is open and accepted so far
  bool stseen = false;            ///< the open pure-phase entry has its standard-state data
  bool cpseen = false;            ///< the open pure-phase entry has its heat-capacity data
  bool marcod[SOLSLOT + 1] = {};  ///< the solution expects Margules terms (its model code contains "MARGULES")
  bool null[PHMAX + 2] = {};      ///< (1..PHMAX+1): phase i stays in the phase list and is evaluated but takes no part in the minimization
  bool exsol[SOLSLOT + 1] = {};   ///< solution excluded from the calculation
};

struct Inre {
  double che[COMAX + 1] = {};    ///< amounts of the database components in the formula parsed last
  double chem[COMAX + 1] = {};   ///< amounts of the database components in the bulk composition; 0 = absent
  double ggk[PHMAX + 1] = {};    ///< G of each phase at the current, possibly perturbed, state (J/mol); 0 for components; the start tableau is built from it
  double bulk[COMAX + 1] = {};   ///< bulk composition per run component (mol)
  double oxanz[COMAX + 1] = {};  ///< oxygen number of each database component
  double oxnum[COMAX + 1] = {};  ///< oxygen number of each run component
};

struct Secinfo {
  Fstr<3> seccod;   ///< code of the section being read: "BAH" (not read), "MIN", "FLU", "SOL", "MAR", "SMA", "FIX", "SED"
  Fstr<3> aqcod;    ///< aqueous type of the phase being read: "AQU", "AQP", "AQ2"; "XXX" at the start of a read
  Fstr<16> comnam;  ///< last word of the COM line of the phase being read: the part that becomes a null phase
};

extern Inch inch;
extern Inin inin;
extern Inlo inlo;
extern Inre inre;
extern Secinfo secinfo;
