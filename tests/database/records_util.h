// Helpers of the tests of the calculation parameters, the run line and header,
// the pure-phase records and the phase store: temporary files on numbered
// streams, a small system of database components, and one pure-phase entry
// handed to the record readers as the database driver hands it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "database/records.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/fstr.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"

namespace recfx {

/// Writes `text` to a temporary file and opens it on stream `unit`.
inline void openwith(int unit, const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "records_" + name;
  std::ofstream(path, std::ios::binary) << text;
  io::close(unit);
  ASSERT_EQ(io::open(unit, path, "old"), 0);
}

/// A data line: the code in columns 1-5, then the fields of 15 characters.
inline std::string dataline(const std::string& code, std::initializer_list<const char*> fields) {
  std::string s = code;
  s.resize(5, ' ');
  for (const char* f : fields) {
    std::string v(f);
    s += std::string(15 - std::min<size_t>(15, v.size()), ' ') + v;
  }
  return s;
}

/// Database components SI, AL, CA, O, C, E (oxygen numbers 2, 1.5, 1, 0, 2, 0)
/// with the bulk amounts given per component (0: absent); run components are
/// those present and E, as the database driver chooses them, with their
/// component pseudo-phases. Selection "*", no pick list, section "MIN", trace off.
inline void comps(std::initializer_list<double> chem) {
  const char* names[] = {"", "SI", "AL", "CA", "O", "C", "E"};
  const double ox[] = {0, 2, 1.5, 1, 0, 2, 0};
  inin.ncdb = 6;
  int d = 0;
  for (double c : chem) inre.chem[++d] = c;
  plin.nc = 0;
  for (d = 1; d <= inin.ncdb; ++d) {
    inch.oxyde[d] = names[d];
    inre.oxanz[d] = ox[d];
    if (inre.chem[d] == 0.0 && inch.oxyde[d].trim() != "E") continue;
    const int k = ++plin.nc;
    inin.chmcod[k] = d;
    plch.name[k] = "\"" + std::string(names[d]) + "\"";
    plch.chname[k] = names[d];
    plch.phasid[k] = "ELE";
  }
  plin.npha = plin.nsugg = plin.nc;
  plin.nexpha = 0;
  plin.npickr = 0;
  inch.use = "*";
  inin.luse = 1;
  secinfo.seccod = "MIN";
  secinfo.aqcod = "XXX";
  pllo.dbtrace = false;
  sure.R = 8.3143;
  inlo.entok = inlo.stseen = inlo.cpseen = false;
}

/// The selection string.
inline void select(const std::string& use) {
  inch.use = use;
  inin.luse = labla(inch.use);
}

/// Hands one entry to the readers as the driver does: the header line to
/// `minnew`, the data lines of an accepted entry to `mindat`, then `minfin`
/// and `dasave`. Returns the new phase number, 0 when the phase was not added.
inline int entry(const std::string& header, std::initializer_list<std::string> lines) {
  inch.rec = header;
  minnew();
  int added = 0;
  if (inlo.entok) {
    for (const std::string& l : lines) {
      inch.rec = l;
      const int f = fibla(inch.rec);
      inch.cod = inch.rec.sub(f, f + 2);
      mindat();
    }
    const int before = plin.npha;
    minfin();
    if (inlo.entok && inlo.stseen && inlo.cpseen) dasave(plin.npha);
    if (plin.npha > before) added = plin.npha;
  }
  inlo.entok = inlo.stseen = inlo.cpseen = false;
  return added;
}

/// Standard-state and heat-capacity lines that make any entry complete.
inline const std::string ST = dataline("ST", {"-1000000.0", "-1100000.0", "100.0", "4.0"});
inline const std::string C1 = dataline("C1", {"200.0", "-1000.0", "-1000000.0", "0.0"});

/// Captures the screen while `f` runs.
template <class F>
std::string screen_of(F&& f) {
  std::ostringstream s;
  io::set_screen(&s);
  f();
  io::set_screen(nullptr);
  return s.str();
}

/// The DATABASE ERROR banner as it reaches the screen.
inline std::string dbbanner() { return screen_of(shoutd); }

}  // namespace recfx
