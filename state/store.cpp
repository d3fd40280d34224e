/*
 * Defines the store as four blocks, split by value type and indexed alike by phase number.
 */
#include "state/store.h"

Dach dach;
Dain dain;
Dalo dalo;
Dare dare;
