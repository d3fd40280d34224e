// Reaction check: ln K of the reaction of the last RCOEFF line from the
// Gibbs energies of its pure phases on the start tableau (no minimization),
// at the experiment point and the four corners of its uncertainty box,
// judged against the observed ln K bracket in the check table.
#pragma once

/// The reaction check. Reads the experiment record (rpha, coeff, nrea, texp,
/// pexp, dtexp, dpexp, vmin, vmax, exper, the plots, trace). Writes conch
/// key1, tunit0 ("TC"), chkel ("G"), chkph ("reaction"), chkelch ("LN(K)");
/// conre divis (1), appdir (0); conin chkstat (0, 1; 10 for a reaction phase
/// the phase list lacks; unchanged without a reaction); sure TC, P (left at
/// the experiment point) and the start tableau with NMAX = npha. Writes the
/// check report, the check summary only for an experiment point at which a
/// fluid equation finds no volume (status 10; such a corner is left out with
/// its line); draws into the "LKR" plots.
void checkkrea();
