/*
 * Defines the run's single phase record, one phase at a time.
 */
#include "state/gc.h"

Gcch gcch;
Gcin gcin;
Gclo gclo;
Gcre gcre;
Liach liach;
Liare liare;
