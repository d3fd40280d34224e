// Program identity, shown by the title block and the start-up messages.
#pragma once

#include "state/fstr.h"

struct Prog {
  Fstr<80> task;      ///< one-line description of the program's job (main program)
  Fstr<21> rundate;   ///< date and time of the run, "dd.mm.yyyy - hh:mm:ss" (start-up)
  Fstr<20> vers;      ///< version (main program)
  Fstr<15> progname;  ///< the program's name (main program)
  Fstr<20> os;        ///< platform description (start-up)
};

extern Prog prog;
