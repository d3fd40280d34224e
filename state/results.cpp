/*
 * Gives the minimizer's counters and working reals their single shared storage.
 */
#include "state/results.h"

Toin toin;
Tore tore;
