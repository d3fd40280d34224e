// Check-report blocks shared by the checks: the experiment header, the
// stable-phase summary, the single composition print and the missing-value
// lines. Every line goes first to the screen, then to the check report
// (stream 35). The blocks leave the engine state as they find it.
#pragma once

#include <string>
#include <string_view>

/// Experiment header: rule lines, "not used for fitting", title and
/// description (in lines of at most 128 characters), the REAC, INFO1, COMM1
/// and COMM2 texts, the fixed activities, the fluid and the plots of the block.
/// Reads conch title, exper, nicreac, info1, comm1, comm2, actnam, autoplot,
/// autotyp; conin nact, nplot; conre aloga, xco2, dxco2; conlo tofit, trace.
void prtfirst();

/// One line per stable phase of the last equilibrium: "     n, phase :",
/// the amount and the name. Reads plin nstable, plre nn, getname.
void shortsum();

/// Prints one variable of one phase of the last equilibrium (chkph, chkel,
/// divis, label chkelch), then the missing-value line when the phase is not
/// found or the variable not recognised. Runs no minimization.
void prtcom();

/// A missing-value line of at most `len` characters: the base text, a blank,
/// the fill character up to column `fillend`, a blank, and the message from
/// column `msgcol`; trailing blanks cut.
std::string misline(std::string_view base, char fill, int fillend, std::string_view msg, int msgcol,
                    int len = 250);
