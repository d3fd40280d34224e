/*
 * Defines the one Prog instance that all includers of the header share.
 */
#include "state/prog.h"

Prog prog;
