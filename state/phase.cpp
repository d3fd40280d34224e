/*
 * Defines the four shared phase-model blocks, whose parameters stay zero until calcdefaults runs.
 */
#include "state/phase.h"

Plch plch;
Plin plin;
Pllo pllo;
Plre plre;

// Leaves minmode untouched, so a repeat call keeps its value.
void calcdefaults() {
  plin.LO1MAX = calcdef::LO1MAX;
  plin.STEPSTAR = calcdef::STEPSTAR;
  plin.STEPMAX = calcdef::STEPMAX;
  plin.GCMAX = calcdef::GCMAX;
  plre.EQUALX = calcdef::EQUALX;
  plre.TEST = calcdef::TEST;
  plre.DELXMIN = calcdef::DELXMIN;
  plre.DELXSCAN = calcdef::DELXSCAN;
  plre.DELXSTAR = calcdef::DELXSTAR;
}
