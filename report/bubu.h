// Bulk composition text: the current bulk of the run written back as a
// formula, element names each followed by the amount in parentheses.
#pragma once

#include "state/fstr.h"

/// Writes the bulk amounts bulk(1..nc) that are not zero, in run order, as
/// NAME(amount) with the whole component name oxyde(chmcod(k)) and the
/// shortest number text that reads back to the same double, so that `chemie`
/// parses the text into the same amounts. All amounts zero: a blank text.
/// A text longer than `ch` stops the program naming the field length.
/// Reads plin nc; inin chmcod; inch oxyde; inre bulk. Writes ch.
void bubu(TextRef ch);
