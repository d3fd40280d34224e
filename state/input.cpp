/*
 * Defines the database reader's shared state, empty until a read fills it.
 */
#include "state/input.h"

Inch inch;
Inin inin;
Inlo inlo;
Inre inre;
Secinfo secinfo;
