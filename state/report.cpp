/*
 * Defines both volume-result blocks once, zeroed before main starts.
 */
#include "state/report.h"

Vclo vclo;
Vcre vcre;
