// Reads a benchmark's database for a fixed bulk: writes the run line and the
// database text into the process's scratch folder, reads them as a run does
// (calculation defaults, run line and header, whole database for every
// phase) and removes the two files again.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "state/fstr.h"
#include "state/input.h"
#include "state/phase.h"
#include "tests/bench/scratch.h"

namespace bench {

/// `name` names the scratch files; `bulk[1..nc]` are the mol of each
/// database component. Writes the blocks dbread fills.
inline void readdb(const std::string& name, const std::string& runline, const std::string& db, const double* bulk,
                   int nc) {
  const std::string run = scratch(name + "_run.txt"), dbf = scratch(name + ".dat");
  calcdefaults();
  std::ofstream(run) << runline << "\n\n";
  std::ofstream(dbf) << db;
  io::close(7);
  io::close(8);
  io::open(7, run, "old");
  io::open(8, dbf, "old");
  Fstr<500> syrec;
  proread(syrec);
  io::close(7);
  for (int k = 1; k <= nc; ++k) inre.chem[k] = bulk[k];
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
  io::close(8);
  std::filesystem::remove(run);
  std::filesystem::remove(dbf);
}

}  // namespace bench
