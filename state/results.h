// Minimization results: per-solution minima, counters and the driver's
// scalars of one equilibrium. Members are kept in the order the reports name
// them. Arrays are 1-based: slot 0 is unused, except `colre`, whose slot 0 is
// the scratch column of the tableau. Per-solution arrays of SOMAX+1 slots serve
// solutions 1..41 like those of the phase-model state; those of SOMAX slots
// serve the closed solutions 1..40 only.
#pragma once

#include "state/limits.h"
#include "state/phase.h"

struct Toin {
  int locmin[SOLSLOT + 1] = {};  ///< basis columns of solution is found by the last cleaning (its stored minima in mincom)
  int lomin1[SOLSLOT + 1] = {};  ///< locmin of the cleaning before
  int stem[SOLSLOT + 1] = {};    ///< basis columns that are endmember phases of solution is
  int TRY = 0;                   ///< restart counter of the driver: 1 at start; the driver ends when it exceeds 2
  int sojump[SOLSLOT + 1] = {};  ///< 1 when no composition of solution is is searched in this equilibrium; else 0
  int newsug = 0;                ///< first identifier of the columns inserted in the current outer loop
  int minisug[SOMAX + 1] = {};   ///< identifier of the column holding the solution's current minimum; 0 = none
  int zend[SOMAX + 1][EMAX + 1] = {};  ///< (is, e): consecutive minimization steps with endmember e at zero
  int MINCOUNT = 0;              ///< refinements made for the current solution in the current pass
  int MINCHECK = 0;              ///< those of them that needed no Newton step
  int nridic = 0;                ///< compositions refused by the chemical-potential spread test of the insertion
  int nnonid = 0;                ///< minimizations by steps of non-ideal solutions
  int nideal = 0;                ///< ideal-mixing estimates of ideal solutions
  int nnewton = 0;               ///< refinements that went on to Newton steps
};

struct Tore {
  double DELTAX = 0.0;              ///< current step length of the composition minimizer
  double colre[CALMAX + 1] = {};    ///< (c = 0..CALMAX): step length carried by a solution column
  double DISTA = 0.0;               ///< distance of two compositions (result of distan)
  double gmin = 0.0;                ///< working value of the composition search; G of each composition newph inserts
  double gtest = 0.0;               ///< convergence tolerance of the driver: |TEST|, or -100 when LO1MAX was given negative
  double GTOT = 0.0;                ///< convergence measure of the driver ("G(-) =")
  double mincom[SOLSLOT + 1][EMAX + 1][EMAX + 1] = {};  ///< (is, k, e): endmember fractions of stored local minimum k
  double vektor[EMAX + 1] = {};     ///< search direction in endmember space
  double xxem[EMAX + 1] = {};       ///< endmember fractions handed to newph for insertion
  double colre0 = 0.0;              ///< start step that newph gives to the new column's colre
  double dxlast[SOLSLOT + 1][EMAX + 1] = {};  ///< (is, k): step length belonging to stored minimum k
  double blkshift = 0.0;            ///< bulk discrepancy found by rebulk ("blkshift =")
  double totbulk = 0.0;             ///< total amount of the bulk, the sum of bulk(1..nc)
  double minig[SOMAX + 1] = {};     ///< lowest G of a composition of the solution inserted in the current loop; 1e20 at each loop start
  double minix[SOMAX + 1][EMAX + 1] = {};   ///< endmember fractions of that composition
  double minix1[SOMAX + 1][EMAX + 1] = {};  ///< minix of the previous loop
};

extern Toin toin;
extern Tore tore;
