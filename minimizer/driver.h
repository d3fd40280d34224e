// Gibbs free energy minimizer: the equilibrium driver and the composition
// search of the solution phases.
//
// The driver `pelori` alternates, in outer loops, the composition search
// (`addph`: midpoints, ideal-mixing estimates `ming`, composition
// minimizations `marmin`) that inserts trial compositions as tableau columns,
// and the exchange scan that lets every column below the tangent plane of the
// assemblage enter it; the cleaning then rebases all energies on the new
// plane. It always ends by handing the tableau to `prtcal`.
//
// The composition routines work on endmember fractions x(1..nend(is)) of one
// solution, arrays of at least EMAX+1 doubles with slot 0 unused. Their energies
// are those of `gnonid`, their chemical potentials those of `muecal`, at the
// pressure and temperature of the last `nurvonpt`.
//
// Trace lines are written only while TEST is negative, each line first to the
// screen and then to the results file unless a routine says otherwise.
#pragma once

/// The driver's activity test: every endmember activity within this of its
/// target (the first of its stop criteria).
inline constexpr double DAMAXOK = 1e-4;

/// How the last call of `pelori` ended.
enum class PelEnd {
  NotRun = 0,      ///< no equilibrium has been computed in this run
  NoLoops,         ///< LO1MAX was 0 or less: the start tableau went to the report
  Converged,       ///< the stop test held a second time on the activity test
                   ///< together with the chemical-potential or the energy criterion
  SameAssemblage,  ///< the stop test held a second time only because an
                   ///< assemblage had repeated
  LoopsExhausted,  ///< LO1MAX outer loops ran out first
};

/// Outcome of the last equilibrium, beside the tableau and the result blocks.
struct Drivres {
  PelEnd ending = PelEnd::NotRun;  ///< how the call ended
  int loops = 0;                   ///< outer loops whose body ran (0..LO1MAX)
};

extern Drivres drivres;

/// Start kinds of `marmin` (the code argument); endmember j starts as -j.
namespace start {
inline constexpr int SCAN = 0;     ///< grid scan "scan" or combination scan "scaw"
inline constexpr int SEED = 111;   ///< a seed of the database ("see2")
inline constexpr int IDEAL = 222;  ///< the ideal-mixing composition ("idea")
inline constexpr int PREV = 666;   ///< a previous basis composition ("prev")
inline constexpr int TRACE = 888;  ///< a traced minimum ("last")
}  // namespace start

// --- equilibrium driver (pelori.cpp) ---

/// Finds the stable assemblage of the bulk at the current P and T from the
/// start tableau of `calstr`, then calls `prtcal`. Self-tests the solution
/// models first while soltested is clear. A negative LO1MAX is made positive
/// for the rest of the run and disables the energy criterion of this call.
/// Reads the phase list, solutions, seeds, plin LO1MAX, plre TEST, pllo
/// soltested, prtres, sure RT. Writes the tableau, toin, tore, plin LOO1,
/// nloop, ncount, nmaxhi, labstat, the search records, plre gg (rebased on the
/// final plane), plin LO1MAX (made positive), drivres.
void pelori();

/// Bulk test: tore blkshift = sum over the components of |sum over the basis
/// of x(c, k) nn(c) - bulk(k)|, on the unreduced tableau.
void rebulk();

/// Activity test of the basis solution columns against the tangent plane:
/// AOK is false when some endmember's activity exp(-gg/RT) differs from the
/// column's exp((mue - gg)/RT) by more than 1e-4, MOK false when some
/// |mue/RT| exceeds 0.005; DAMAX, DMMAX are the largest of the two measures.
void amtest(bool& AOK, bool& MOK, double& DAMAX, double& DMMAX);

/// The same test with its listing, to the screen only.
void amtestpr(bool& AOK, bool& MOK, double& DAMAX, double& DMMAX);

// --- composition search (addph.cpp, ming.cpp) ---

/// One pass of the composition search: midpoints of pairs of basis columns of
/// one solution, then per solution the ideal-mixing estimate (ideal solutions
/// without excess terms) or composition minimizations from its starts (traced
/// minima, endmembers, scans, seeds, previous minima, the ideal-mixing
/// composition). ADDCOD is only printed. Reads the tableau, the search records and the solution
/// definitions; writes the columns that `newph` adds, plre gnewmin, stepsize,
/// toin newsug, MINCOUNT, MINCHECK, nideal, plin suguse of the marked columns.
void addph(int ADDCOD);

/// Ideal-mixing estimate of solution is, x(e) proportional to
/// exp(-gg(em(is,e)) / (alpha RT)), inserted through `newph` with label
/// "idmn" and as start step its distance to the nearest stored minimum (0.5
/// with none). Writes tore xxem, gmin, colre0, DISTA, plre stepsize.
void ming(int is);

// --- composition minimization (marmin.cpp, minn.cpp, linesearch.cpp) ---

/// Minimizes G of solution is from the start kind `code` (a `start` constant,
/// or -j for pure endmember j), k the trace slot (code TRACE), x(1..nend) the
/// start composition of the codes TRACE, SEED, PREV and IDEAL and otherwise
/// work space; inserts the minima it finds through `newph`, refines them with
/// `minn` and keeps the lowest in the traced minimum of its dominant
/// endmember. Code SCAN without an applicable scan returns at once. A grid
/// scan of more than 1e6 points or a scan depth minmode above 10 stops the
/// program. Writes tore xxem, gmin, DELTAX, vektor, DISTA, colre0; plch
/// sugcod(0); plre stepsize, gtrac, trac; plin sefl, suguse; toin zend, nnonid.
void marmin(int is, int code, int k, double* x);

/// Newton-type refinement of x(1..nend) towards equal chemical potentials.
/// G: molar energy at the returned point. flag 1 when the point needed no
/// refinement (mean |mue - G| below 0.01 J/mol). val: the sum of the energy
/// changes of the accepted steps (also after a break-off), 0 when none.
/// x is a whole row of EMAX + 1 entries. Writes toin MINCOUNT, MINCHECK, nnewton.
void minn(int is, double* x, double& G, int& flag, double& val);

/// x2 = x1 + step vektor (step at least DELXMIN in magnitude), the step cut by
/// tenths until the point lies inside the allowed space, then normalised;
/// x1 itself when no step fits (the step below DELXMIN, or cut to 0), the
/// barycentre when x1 lies outside. A step or a fraction of x1 that is not
/// finite stops the program through `nonfinite`.
void vecadd(int is, const double* x1, double step, double* x2);

/// True when x(1..nend(is)) are all finite.
bool finitex(int is, const double* x);

/// Stops the program (FATAL ERROR) naming solution is, T and P: its
/// composition search met a fraction or a step that is not finite.
[[noreturn]] void nonfinite(int is);

/// Line search along vektor from x0 (energy g0) with the base step DELTAX:
/// the step grows while G falls and is halved while G stays at or above g0
/// (at most GCMAX evaluations each). xnew, gnew: the result, never above g0.
/// x0 and xnew are whole rows of EMAX + 1 entries.
void etc(int is, const double* x0, double g0, double* xnew, double& gnew);

/// vektor = the unit steepest-descent direction at x from the chemical
/// potentials mue (those of endmembers below 1e-9 set to 0 in mue), without
/// components that would push an absent endmember negative.
void steep(int is, const double* x, double* mue);
