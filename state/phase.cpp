#include "state/phase.h"

Plch plch;
Plin plin;
Pllo pllo;
Plre plre;
