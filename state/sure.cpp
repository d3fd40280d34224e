/*
 * Defines the run state; even T0 and P0 are zero until assigned.
 */
#include "state/sure.h"

Sure sure;
