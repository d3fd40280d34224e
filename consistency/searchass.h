// Bracket searches after a failed assemblage check: conditions close to the
// experiment at which its expected assemblage is stable. Without a fluid,
// `searchass` widens a 3 x 3 grid in temperature and pressure from one to ten
// times the uncertainty; with a fluid, `searchptx` tries the 26 neighbours at
// one uncertainty in XCO2, temperature and pressure. Both work on the
// database as the check's second pass left it and write the check report,
// the check status and, for failures, the check summary.
#pragma once

/// Largest multiple of the uncertainty the grid search tries.
inline constexpr int KMAX = 10;

/// What `Probe::fails` returns for a point that was not computed (a fluid
/// equation found no volume there): it does not reproduce the assemblage.
inline constexpr int NOTCOMPUTED = -1;

/// Engine of the grid search: the failure count of the assemblage at one
/// point (0: the assemblage is stable there), or NOTCOMPUTED.
class Probe {
 public:
  virtual int fails(double tc, double p) = 0;

 protected:
  ~Probe() = default;
};

/// Outcome of the grid search. Offsets it (temperature) and ip (pressure)
/// run over -1, 0, +1; the cells are indexed [it + 1][ip + 1].
struct Grid {
  int k = 0;              ///< multiple at which the assemblage was found; 0 not found
  bool ok[3][3]{};        ///< cells of the multiple k that reproduce the assemblage
  bool nc[3][3]{};        ///< cells of the multiple k that were not computed
  int nok = 0;            ///< OK points of that multiple
  int sumit = 0, sumip = 0;     ///< sums of their offsets
  int lastit = 0, lastip = 0;   ///< the last OK point in evaluation order
  int repit = 0, repip = 0;     ///< the representative point of the report
};

/// Temperature of a grid point: t0 + it k dt, 0 when that is negative.
double gridtc(double t0, int it, int k, double dt);
/// Pressure of a grid point: p0 + ip k dp, at least 1 bar.
double gridp(double p0, int ip, int k, double dp);

/// The grid search: for k = 1 to KMAX the 8 points around (t0, p0), it and ip
/// each in the order +1, 0, -1, until a multiple has an OK point. The
/// representative point is the sign of the mean OK offset in each direction,
/// or the last OK point when that cell is not OK (the centre never is).
Grid searchgrid(double t0, double p0, double dt, double dp, Probe& probe);

/// Grid search on the engine, with the activity terms, from the run state's
/// TC and P. A point at which a fluid equation finds no volume gets its line
/// and is marked "n.c." (not computed) in its cell. nfehl := 0 when found (TC and P then back at the centre, the
/// engine results those of the representative point); unchanged when not
/// found (TC and P at the last grid point). Writes chkstat (5 beyond one
/// uncertainty, 10 not found), ifail (not found), the check summary.
void searchass(int& nfehl);

/// Fluid-composition search: the 26 neighbours of (xco2, TC, P) at one
/// uncertainty, without the activity terms. nfehl := 0 and chkstat := 0 when
/// one reproduces the assemblage; else chkstat := 10, ifail := 1 and a
/// summary entry. A fluid composition outside 0 to 1 is not evaluated; a
/// point at which a fluid equation finds no volume gets its line and does
/// not reproduce the assemblage. TC,
/// P, xco2 and the fluid of xco2 in fluformul, buformul, formul, chem and
/// bulk are restored.
void searchptx(int& nfehl);

/// The lines every check-summary entry of a search or value check starts
/// with: an empty line, the reference, the reaction, the plots of the block
/// and the first word of the experiment description.
void sumblock();
