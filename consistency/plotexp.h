// Experiment records in plot files: the one place where the checks hand the
// current experiment to a plot of its block.
#pragma once

/// Appends the current experiment to the three files of plot i (1..nplot) of
/// the block, in the record form of the plot's type. Reads the experiment
/// record (conch, conin, conre) and the plot list.
void plotexp(int i);

/// What the checks call to draw into plot i: `plotexp`, or a recorder that a
/// test puts in its place to see which plots a check draws into.
using PlotDraw = void (*)(int i);
extern PlotDraw plotdraw;
