// Plots of an experiment block: the ten definition keywords, the headers of
// the three plot files, the scripts and jobs for the sibling programs, the
// keep/delete options and the job runner that ends each block.
//
// Every file a plot writes, runs or deletes is named newdir + plot name + a
// fixed suffix; the plot name is built only from safe characters, so no name
// word reaches outside the run folder or into a job line as a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "consistency/konsi.h"

/// PLOT, PLOTXCO2, PLOTISO, PLOTPX, PLOTTX, PLOTVAL, PLOTKD, PLOTLNKR,
/// PLOTEXCH and PLOTEXC2 (the keyword in k.keyword, the rest in k.ch001).
/// Flow::End when the directives file ends inside a phase-diagram
/// definition's lines. A missing name word or axis number, an axis whose
/// minimum is not below its maximum or whose step is not positive, a keyword
/// line as the PLOTISO phase line, and a loop definition that meets FERTIG or
/// the end of the file before its blank line stop the run (`drvrefuse`). A
/// plot whose file names would be a report, "00ini", the directives file or
/// the database of the run is refused with one line: its lines are read, no
/// file is written and the plot is not added.
Flow kw_plotdef(Konloc& k);

/// The name word reduced to ASCII letters, digits and "_".
std::string safeword(std::string_view word);

/// newdir + the name of plot i + suffix.
std::string plotpath(int i, std::string_view suffix);

/// The "_0exp" header of plot nplot (its two titles, the window line and the
/// first records), left open on its stream.
void plothead0(const std::string& xtitle, const std::string& ytitle);
/// The "_exn" and "_exn2" headers of plot nplot, left open.
void plotheadn();
/// The plot and data labels to the three open files, which are then closed.
/// A blank reaction text becomes `noreac` for the rest of the block.
void plotlabels(std::string_view noreac);

/// Phase-diagram script and job of plot nplot.
void vanscript();

/// Loop-plot headers, loop script (ending with `copied`, the directives lines
/// after the definition up to its blank line) and job of plot nplot.
void prepplot(const std::vector<std::string>& copied);

/// The file-name suffixes of a plot, in the order of the delete flags 1..19.
std::string_view delsuffix(int k);

/// Reads the keep/delete options file "keepdelete" of the working directory
/// (created empty when missing) into the delete flags.
void readkeepdelete();

/// Ends a block with plots: closes the database, runs each plot's job, reopens
/// the database and deletes the files whose suffixes are marked.
void makeplot();
