// Handlers of the check keywords of the directives file: each reads the
// observation of its line into the experiment record, decides from the state
// of the experiment whether its check may run, and runs it. EXCH is read and
// gated, and answers with the not-yet-supported line where its check would
// run.
#pragma once

#include "consistency/konsi.h"

Flow kw_checkass(Konloc& k);
Flow kw_stability(Konloc& k);
Flow kw_checkcom(Konloc& k);
Flow kw_showcom(Konloc& k);
Flow kw_exch(Konloc& k);
Flow kw_checkval(Konloc& k);
Flow kw_lnk(Konloc& k);
Flow kw_checktab(Konloc& k);
Flow kw_prtcom(Konloc& k);
