// Handlers of the record and description keywords of the directives file:
// TITLE, TITLE2, -TITLE, -TITLE2, INFO, REAC, REAID, PHASES, COMM1, COMM2,
// EXP and "not used". Each reads the rest of the line in k.ch001 and fills the
// experiment record; TITLE also resets the block.
#pragma once

#include "consistency/konsi.h"

Flow kw_title(Konloc& k);
Flow kw_title2(Konloc& k);
/// -TITLE and -TITLE2: passes over the block up to the next TITLE line.
Flow kw_mtitle(Konloc& k);
Flow kw_info(Konloc& k);
Flow kw_reac(Konloc& k);
Flow kw_reaid(Konloc& k);
Flow kw_phases(Konloc& k);
Flow kw_comm1(Konloc& k);
Flow kw_comm2(Konloc& k);
Flow kw_exp(Konloc& k);
Flow kw_notused(Konloc& k);
