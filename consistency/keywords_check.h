// Handlers of the check keywords of the directives file: each reads the
// observation of its line into the experiment record, decides from the state
// of the experiment whether its check may run, and runs it. CHECKASS and
// PRTCOM run their checks here; CHECKCOM, SHOWCOM, EXCH, CHECKVAL and LNK are
// read and gated, and answer with the not-yet-supported line where their
// check would run.
#pragma once

#include "consistency/konsi.h"

Flow kw_checkass(Konloc& k);
Flow kw_checkcom(Konloc& k);
Flow kw_showcom(Konloc& k);
Flow kw_exch(Konloc& k);
Flow kw_checkval(Konloc& k);
Flow kw_lnk(Konloc& k);
Flow kw_prtcom(Konloc& k);
