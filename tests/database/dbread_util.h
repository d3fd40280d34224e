// Helpers of the database-reader tests: small databases written to temporary
// files, opened on stream 8 with their header read, and read with `dbread`.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/fatal.h"
#include "env/streams.h"
#include "state/input.h"
#include "state/phase.h"
#include "tests/common/dbtext.h"

namespace dbfx {

using testdb::tmpfile;

using testdb::header;

/// A mineral entry with standard-state and heat-capacity lines (values of no
/// interest to the reader).
inline std::string mineral(const std::string& name, const std::string& formula) {
  return name + "  " + formula + "\n" +
         "ST       -1000000.0     -1100000.0          100.0            4.0\n" +
         "C1          200.0        -1000.0     -1000000.0            0.0\n";
}

/// The database of the element components used by most small cases.
inline std::string elements() { return header({"SI", "MG", "FE", "CA", "AL", "O", "NA"}); }

/// Opens the database file on stream 8, reads its header and prepares a read
/// of every component with the selection "*" and no pick list.
inline void opendb(const std::string& path) {
  io::close(7);
  io::close(8);
  const std::string run = tmpfile("run.txt", "25  1000  1\n\n");
  ASSERT_EQ(io::open(7, run, "old"), 0);
  ASSERT_EQ(io::open(8, path, "old"), 0);
  Fstr<500> syrec;
  proread(syrec);
  io::close(7);
  for (int d = 1; d <= COMAX; ++d) inre.chem[d] = d <= inin.ncdb ? 1.0 : 0.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
}

/// Writes `text` as a database, opens it and reads it; returns the screen output.
inline std::string readdb(const std::string& text, bool trace = false) {
  opendb(tmpfile("db.dat", text));
  pllo.dbtrace = trace;
  std::ostringstream screen;
  io::set_screen(&screen);
  dbread();
  io::set_screen(nullptr);
  pllo.dbtrace = false;
  return screen.str();
}

/// For death tests: the same read with the screen on stderr, where the test
/// framework looks for the message.
inline void dies_reading(const std::string& text) {
  opendb(tmpfile("death.dat", text));
  io::set_screen(&std::cerr);
  dbread();
}

/// Phase number of a phase name, 0 when it is not in the phase list.
inline int phase(const std::string& name) {
  for (int i = 1; i <= plin.npha; ++i)
    if (plch.name[i] == Fstr<16>(name)) return i;
  return 0;
}

/// Solution number of a solution name, 0 when it is not read.
inline int solution(const std::string& name) {
  for (int is = 1; is <= plin.nsol; ++is)
    if (plch.solnam[is] == Fstr<16>(name)) return is;
  return 0;
}

}  // namespace dbfx
