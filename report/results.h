// Results of the last equilibrium beyond the stable-phase list: derived
// properties by finite differences of Gibbs energies, volumes, weights and
// densities of the stable phases, the named-variable queries of the checks,
// and the variable table and map files of loop runs.
//
// Column arguments i are tableau columns; the per-phase routines are meant for
// the stable entries 1..nstable. Their results are per mole of the phase: the
// Gibbs energy of the column for its amount nn(i) divided by nn(i). A column
// without amount (a phase that is not stable) is taken for one mole, so its
// results are its molar properties.
//
// Finite-difference steps: d = P/1e5 in pressure, never below PSTEPMIN; in
// temperature as each routine says (TC is moved, in degrees Celsius).
#pragma once

#include <string_view>

#include "state/fstr.h"

/// Smallest pressure step (bar) of the differences in pressure: the step at
/// the reference pressure of 1 bar, so that a run at P = 0 still has one.
inline constexpr double PSTEPMIN = 1e-5;

/// Pressure step (bar) of the differences at pressure P: P/1e5, at least PSTEPMIN.
double pstep(double P);

// --- derived properties (derived.cpp) ---------------------------------------
//
// Every routine below except `sortofnurvonpt`, `rechg2`, `rechg`, `gcolumn`
// and `peramount` moves P or TC, re-evaluates all phases at each moved state,
// and ends with P and TC as it found them and a re-evaluation there
// (`volofgg` by its last step), so
// afterwards ggk, vv, T, RT, pgas and the solution terms belong to the
// unmoved state; fixed-activity terms once added to ggk are gone. gg, the
// tableau, the minimization results and the solution-evaluation counter
// ncount are never changed. The equilibrium is never re-minimised.
// Reads: sure; the tableau (nummer, emcode, nn, xem); plin nstable, nc, npha,
// nsol, em, nend, isofix; plre gg; the phase store. Writes: inre ggk, plre vv,
// vlaa, wg, swg; sure T, RT, pgas; the current phase record.

/// All phases at the current P and TC into ggk and vv (gg untouched), with the
/// van Laar, Margules and site-Margules terms of every solution. No test of T
/// or P. A phase of fixed solution composition takes the endmember energies of
/// this pass (its model adds them from gg, which is not re-evaluated here).
void sortofnurvonpt();

/// Gibbs energy (J) of column i for its amount nn(i), from ggk: a pure phase
/// ggk(nummer) nn; a solution `gnonid` with the endmember energies of gg
/// replaced by those of ggk.
void rechg2(int i, double& G);
/// Gibbs energy (J) of the assemblage, columns 1..nstable.
void rechg(double& G);
/// Gibbs energy (J) of column i for `amount` moles (as `rechg2`).
double gcolumn(int i, double amount);
/// The amount the per-phase quantities of column i are divided by: nn(i), or 1
/// when it is 0.
double peramount(int i);

/// Molar volume (cm3/mol) of the phase of column i, central difference in P.
void volofg(int i, double& V);
/// The same volume from a quadratic fit of G at P and P +- d (`gaussel`);
/// writes its fit lines to the screen; 0 after " Matrix is (nearly) singular".
void volofgg(int i, double& V);
/// Compressibility (1/bar) -(dV/dP)/V, volumes from `volofg` at P, P - d and
/// P + d; writes "VP0 ", "VPM ", "VPP ", "VPP-VPM " lines to the screen. 0 for
/// a phase of zero volume.
void beta(int i, double& b);
/// Thermal expansion (1/K) (dV/dT)/V, step T/1e5, volumes from `volofg`. 0 for
/// a phase of zero volume.
void alp(int i, double& a);
/// Molar enthalpy (J/mol), entropy and heat capacity (J/(mol K)) of the phase
/// of column i, step T/1e4; the unmoved G from the current ggk.
void hscofg(int i, double& H, double& S, double& Cp);
/// Molar enthalpy at the current state minus that at 25 C and the same P (J/mol).
void hminh0(int i, double& dH);
/// Volume of the assemblage (cm3).
void vtotofg(double& V);
/// H (J), S and Cp (J/K) of the assemblage, step T/1e5; unmoved G from ggk.
void hsctotofg(double& H, double& S, double& Cp);
/// Enthalpy increment of the assemblage since 25 C at the same P (J).
void hminh0tot(double& dH);
/// Seven system quantities by forward differences (steps T/1e5 K, P/1e5 bar)
/// into the current row of the variable table, each while tabout is on:
/// "G_tot", "S_tot", "V_tot", "H_tot", "TS_tot", "PV-_tot", "U_tot".
void dsdv();
/// The same with the steps 1e-5 K and 1e-4 bar into the map files, each
/// while mapout is on.
void dsdv10();

// --- volumes, weights and densities (volcalc.cpp) ---------------------------

/// Per stable entry its volume, weight, water, Mg number, Si and Al per
/// formula unit and whether it is a solid, the solid totals and the stable
/// site fractions (state/report.h; the molar volume into plre volm). Hands the
/// solid totals to the table and the map files while tabout or mapout is on.
/// Called by `prtcal` after every equilibrium. A van Laar or external-model
/// solution leaves ggk and vv re-evaluated at the unmoved pressure.
/// Reads the stable-phase list and tableau, plch phasid, chname, modell,
/// chsite; plin nsol data; plre vv, xx, molwt, wv, wk; pllo laar, gcsw,
/// tabout, mapout; sure P. Writes plre volm, vclo, vcre.
void volcalc();

/// Molar volume (cm3/mol) of column i: ten times vv of a pure phase; for a
/// solution the endmember volumes at its fractions plus the Margules excess
/// volumes, or for a van Laar or external-model solution a one-sided
/// difference of G in P (which re-evaluates all phases).
double colvol(int i);

// --- stable-phase queries (getval.cpp) --------------------------------------

/// icode of `getval` for a variable of the named list.
inline constexpr int NAMEDVAR = 999;
/// iph of `getval` for the system query "bulk".
inline constexpr int BULKCOL = -1;

/// Name of tableau column i (0..CALMAX) into `name` (cut or blank-padded): the
/// phase name of a pure-phase column (isol 0), else the solution name (isol
/// its solution number).
void getname(int i, int& isol, TextRef name);

/// Value of variable `var` of phase `ph`, or of the system when ph begins with
/// "bulk" (any letter case), divided by `factor` (a bulk component amount is
/// not divided). iph: the column found (0 none, BULKCOL for the system); isol
/// its solution (0 for a pure phase and the system); icode: NAMEDVAR for a
/// named variable, k for run component k, -j for site species j of the
/// phase's solution, 0 when not recognised (value 0), also for "V/V0" of a
/// phase whose reference volume is 0. Derived properties re-evaluate all
/// phases (see above). Never stops the program.
/// Reads the tableau (NMAX, nummer, emcode, nn, g, x, sugg), plin nstable, nc,
/// nsite, nelps; plch name, solnam, chname, siel; toin minisug; plre volm,
/// totwt, vv; inre bulk; vcre; the reference volumes of the phase store.
void getval(std::string_view ph, std::string_view var, double factor, int& iph, int& isol, int& icode,
            double& value);

// --- variable table and map files (vartable.cpp) ----------------------------
//
// One list of at most TABMAX variable names (plch vartbl, plin nvar) serves
// the table (plre outtbl, row plin nrow) and the map files. Names are compared
// exactly over their 32 characters. A name beyond TABMAX writes the overflow
// message, switches the table (tabout, tabout2) or the map files (mapout) off
// and stores nothing; the run goes on.

/// value into row nrow of variable `name` (a new variable's earlier rows are 0).
void settbl(std::string_view name, double value);
/// Appends the line nrow, value to the map file of variable `name` (file kind
/// 20's root followed by the name, in the working directory; a new variable's
/// file is written afresh). A failed open stops the program.
void setmap(std::string_view name, double value);
/// Writes the table as a comma-separated file (file kind 13) and as a point
/// file (file kind 14), in the working directory. A failed open stops the
/// program.
void prttbl();
