// Experiment records in plot files: the one place where the checks hand the
// current experiment to a plot of its block.
#pragma once

/// Appends the current experiment to the three files of plot i (1..nplot) of
/// the block, in the record form of the plot's type. Reads the experiment
/// record (conch, conin, conre) and the plot list. Draws nothing yet.
void plotexp(int i);
