#include "consistency/plotexp.h"

void plotexp(int /*i*/) {}
