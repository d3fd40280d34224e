#include "consistency/plotexp.h"

PlotDraw plotdraw = plotexp;

void plotexp(int /*i*/) {}
