/*
 * Defines the four shared experiment blocks, set to their in-class defaults before main.
 */
#include "state/experiment.h"

Conch conch;
Conin conin;
Conlo conlo;
Conre conre;
