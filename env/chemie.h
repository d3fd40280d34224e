// Chemical formula parser.
//
// A formula is a sequence of component symbols, each followed by its amount in
// parentheses: 'SI(1)O(2)', 'CA(1)MG(1/2)FE(1/2)SI(2)O(6)'. Amounts are read
// as `geli` reads numbers (fractions allowed). The amount "?" after oxygen
// ("O(?)") asks for the oxygen that balances the other components by their
// oxygen numbers.
#pragma once

#include "state/fstr.h"

/// Length of a component name in a formula.
inline constexpr int CHEMIE_NAMELEN = 10;
/// Length of the formula text that is parsed; a longer formula is cut.
inline constexpr int CHEMIE_FORMLEN = 500;

/// Parses `formula` into `amounts` (1..comax, slot 0 unused): amounts(k) is the
/// sum of the amounts given for component k of the list `oxyde`(1..nc) with
/// oxygen numbers `oxanz`(1..nc) (both slot 0 unused). Names compare exactly,
/// letter case included. The formula is consumed: it is all blank on return.
/// A name that is not in the list, an amount that is not a number, or amounts
/// of one component that sum beyond the range of a double stop the program
/// (banner and message on stream 6 and the results file, stream 10).
/// Needs comax >= nc.
void chemie(int comax, int nc, const Fstr<CHEMIE_NAMELEN> oxyde[], const double oxanz[],
            TextRef formula, double amounts[]);
