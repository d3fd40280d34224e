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
/// without excess terms) or the series of composition minimizations. ADDCOD
/// is only printed. Reads the tableau, the search records and the solution
/// definitions; writes the columns that `newph` adds, plre gnewmin, stepsize,
/// toin newsug, MINCOUNT, MINCHECK, nideal, plin suguse of the marked columns.
void addph(int ADDCOD);

/// Ideal-mixing estimate of solution is, x(e) proportional to
/// exp(-gg(em(is,e)) / (alpha RT)), inserted through `newph` with label
/// "idmn" and as start step its distance to the nearest stored minimum (0.5
/// with none). Writes tore xxem, gmin, colre0, DISTA, plre stepsize.
void ming(int is);
