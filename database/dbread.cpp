// Database reading driver: chooses the run's components, builds the component
// pseudo-phases, reads the database sections from the start of stream 8 and
// hands every line to the record reader of its section, stores each accepted
// pure phase in the phase store and labels the solution models. With a pick
// list it reads twice: the first pass finds the solutions and combined phases
// the list names, whose endmembers and parts are then added to the list.
#include "database/dbread.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "database/reader.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/store.h"
#include "thermo/gspec.h"

namespace {

/// Stream of the database.
constexpr int DBUNIT = 8;
/// Characters of a database line that are read.
constexpr int RECLEN = 250;
/// Characters of a trace echo line.
constexpr int ECHOLEN = 132;

// Highest phase and solution slots that a read has written, so that the next
// read clears them (at the start every slot counts as written).
int hipha = PHMAX + 1;
int hisol = SOLSLOT;

bool has(std::string_view text, std::string_view key) { return text.find(key) != std::string_view::npos; }

// Sets rows 1..n of a 1-based array to the byte `fill` (0 for numbers and
// booleans, a blank for texts).
template <class Row, size_t N>
void wipe(Row (&a)[N], int n, int fill = 0) {
  n = std::min(n, static_cast<int>(N) - 1);
  if (n > 0) std::memset(static_cast<void*>(&a[1]), fill, static_cast<size_t>(n) * sizeof(Row));
}

// Clears every member a read builds, up to the slots the last read wrote, so
// that each read starts as the first one of the run does.
void dbclear() {
  const int np = hipha, ns = hisol;
  wipe(plch.name, np, ' ');
  wipe(plch.abk, np, ' ');
  wipe(plch.phasid, np, ' ');
  wipe(plch.chname, COMAX, ' ');
  wipe(plch.solnam, ns, ' ');
  wipe(plch.siel, ns, ' ');
  wipe(plch.elons, ns, ' ');
  wipe(plch.chsite, ns, ' ');
  wipe(plch.modell, ns, ' ');
  wipe(plch.solinfo, ns, ' ');

  wipe(plin.fixsol, np);
  wipe(plin.emsol, np);
  wipe(plin.isofix, np);
  wipe(plin.em, ns);
  wipe(plin.embcod, ns);
  wipe(plin.nembas, ns);
  wipe(plin.nend, ns);
  wipe(plin.nsite, ns);
  wipe(plin.nelps, ns);
  wipe(plin.elsi, ns);
  wipe(plin.nsiel, ns);
  wipe(plin.nemqq, ns);
  wipe(plin.emqq, ns);
  wipe(plin.fixpha, ns);
  wipe(plin.nnegem, ns);
  wipe(plin.negem, ns);
  wipe(plin.nstrem, ns);
  wipe(plin.nallem, ns);
  wipe(plin.nmarg, ns);
  wipe(plin.poly, ns);
  wipe(plin.indx, ns);
  wipe(plin.qq, ns);
  wipe(plin.range, ns);
  wipe(plin.sjind, ns);
  wipe(plin.nsmarg, ns);
  wipe(plin.smsit, ns);
  wipe(plin.smpoly, ns);
  wipe(plin.smei, ns);
  wipe(plin.sindx, ns);
  wipe(plin.sis, SEEDMAX);
  plin.nsed = 0;

  wipe(pllo.solok, ns);
  wipe(pllo.laar, ns);

  wipe(plre.xx, np);
  wipe(plre.xemfix, np);
  wipe(plre.molwt, COMAX);
  wipe(plre.alpha, ns);
  wipe(plre.sitmul, ns);
  wipe(plre.emxx, ns);
  wipe(plre.vlaa0, ns);
  wipe(plre.vlaat, ns);
  wipe(plre.vlaap, ns);
  wipe(plre.strem, ns);
  wipe(plre.allem, ns);
  wipe(plre.minem, ns);
  wipe(plre.xemmax, ns);
  wipe(plre.wh, ns);
  wipe(plre.ws, ns);
  wipe(plre.wv, ns);
  wipe(plre.wcp, ns);
  wipe(plre.wk, ns);
  wipe(plre.dsjdx, ns);
  wipe(plre.swh, ns);
  wipe(plre.sws, ns);
  wipe(plre.swv, ns);
  wipe(plre.sxx, SEEDMAX);

  wipe(inin.chmcod, COMAX);
  inin.nman = 0;
  inin.smsol = 0;
  wipe(inlo.marcod, ns);
  wipe(inlo.null, np + 1);
  wipe(inlo.exsol, ns);
  wipe(inre.bulk, COMAX);
  wipe(inre.oxnum, COMAX);

  wipe(dach.chdata, np, ' ');
  wipe(dain.indata, np);
  wipe(dalo.lodata, np);
  wipe(dare.redata, np);
}

// The trace echo of a section line: an empty line, then a blank and the line,
// in pieces of 132 characters separated by empty lines.
void echo() {
  const std::string text = " " + std::string(inch.rec.sub(1, labla(inch.rec.sub(1, RECLEN))));
  dbline("");
  for (size_t k = 0; k < text.size(); k += ECHOLEN) {
    if (k > 0) dbline("");
    dbline(std::string_view(text).substr(k, ECHOLEN));
  }
}

// Finishes the open entry of the current section.
void finish() {
  const std::string_view sec = secinfo.seccod.view();
  if (sec == "MIN" || sec == "FLU") {
    if (gclo.spcflag && !spcknown(gcch.fall.view())) {
      // Its Gibbs energy would be zero: the phase is kept out of the run.
      dbline(" --------->" + std::string(gcch.gcname.view()) + " : special-phase code \"" +
             std::string(gcch.fall.trim()) + "\" not known, phase left out");
    } else {
      minfin();
      if (inlo.entok && inlo.stseen && inlo.cpseen) dasave(plin.npha);
    }
  } else if (sec == "SOL") {
    solfin();
  }
  inlo.entok = false;
  inlo.stseen = false;
  inlo.cpseen = false;
}

// Selects the section of a section line.
void section() {
  const std::string_view r = inch.rec.sub(1, RECLEN);
  secinfo.seccod = "BAH";
  if (has(r, "MINERAL DATA")) secinfo.seccod = "MIN";
  if (has(r, "GAS DATA")) secinfo.seccod = "FLU";
  if (has(r, "SOLUTION DATA")) secinfo.seccod = "SOL";
  if (has(r, "FIXED PHASES")) secinfo.seccod = "FIX";
  if (has(r, "SEEDS")) secinfo.seccod = "SED";
  if (has(r, "SITEMARG")) secinfo.seccod = "SMA";
  const bool margules = has(r, "MARGULES");
  if (margules) {
    bool expected = false;
    for (int is = 1; is <= plin.nsol; ++is) expected = expected || inlo.marcod[is];
    if (expected)
      secinfo.seccod = "MAR";
    else if (pllo.dbtrace)
      dbline(" no solution phase is expecting Margules-Parameters");
  }
  if (secinfo.seccod == Fstr<3>("BAH") && !margules && pllo.dbtrace)
    dbline(" Section not read: data not recognized by PELORIN");
}

// Does the line in rec start a new entry of the current section?
bool starts_entry() {
  const std::string_view r = inch.rec.sub(1, RECLEN);
  const std::string_view sec = secinfo.seccod.view();
  if (sec == "MIN" || sec == "FLU") return has(r, "(");
  if (sec == "SOL") return has(r, "  (");
  if (sec == "MAR") return has(r, " - ");
  if (sec == "SMA") return r.substr(0, 2) == "* ";
  return sec == "FIX" || sec == "SED";
}

void header_line() {
  const std::string_view sec = secinfo.seccod.view();
  if (sec == "MIN" || sec == "FLU") minnew();
  else if (sec == "SOL") solnew();
  else if (sec == "MAR") marnew();
  else if (sec == "SMA") smarnew();
  else if (sec == "FIX") fixnew();
  else if (sec == "SED") sednew();
}

void data_line() {
  const std::string_view sec = secinfo.seccod.view();
  if (sec == "MIN" || sec == "FLU") mindat();
  else if (sec == "SOL") soldat();
  else if (sec == "MAR") mardat();
  else if (sec == "SMA") smardat();
}

void one_pass() {
  dbclear();
  io::rewind(DBUNIT);

  // Components: those of the bulk, and E always.
  plin.nc = 0;
  for (int d = 1; d <= inin.ncdb; ++d)
    if (inre.chem[d] != 0.0 || inch.oxyde[d] == Fstr<10>("E")) {
      ++plin.nc;
      inin.chmcod[plin.nc] = d;
    }
  if (plin.nc == 0) fatal(Banner::Fatal, {"", "", " The number of components for this system is zero"});
  for (int k = 1; k <= plin.nc; ++k) {
    const int d = inin.chmcod[k];
    const std::string_view ox = inch.oxyde[d].view();
    const size_t blank = ox.find(' ');
    plch.name[k] = "\"" + std::string(ox.substr(0, blank)) + "\"";
    plch.abk[k] = ox.substr(0, 8);
    plch.chname[k] = ox.substr(0, 8);
    plch.phasid[k] = "ELE";
    inlo.null[k] = false;
    plin.isofix[k] = 0;
    plin.emsol[k] = 0;
    plin.fixsol[k] = 0;
    for (int r = 1; r <= plin.nc; ++r) plre.xx[k][r] = r == k ? 1.0 : 0.0;
    inre.bulk[k] = inre.chem[d];
    plre.molwt[k] = plre.molgew[d];
    inre.oxnum[k] = inre.oxanz[d];
  }
  plch.phasid[0] = "SOL";

  plin.nexsol = 0;
  plin.nexpha = 0;
  secinfo.aqcod = "XXX";
  secinfo.seccod = "BAH";
  plin.npha = plin.nc;
  plin.nsugg = plin.nc;
  plin.nsol = 0;
  pllo.soltested = false;
  inlo.entok = false;
  inlo.stseen = false;
  inlo.cpseen = false;
  inch.cod.blank();

  TextRef line{inch.rec.c, RECLEN};
  while (true) {
    const bool eof = io::read(DBUNIT, line) != 0;
    std::memset(inch.rec.c + RECLEN, ' ', sizeof inch.rec.c - RECLEN);
    if (eof) {
      inch.rec = "** ENDFILE **";
      inch.cod = "***";
    } else {
      // Blank and comment lines are skipped (a tab counts as blank there).
      const size_t first = std::string_view(inch.rec.c, RECLEN).find_first_not_of(" \t");
      if (first == std::string_view::npos || inch.rec.c[first] == '!') continue;
      notabs(inch.rec.sub(1, RECLEN));
      const int i = fibla(line);
      inch.cod = inch.rec.sub(i, i + 2);
    }
    if (inch.cod == Fstr<3>("***")) {
      if (inlo.entok) finish();
      if (pllo.dbtrace) echo();
      const std::string_view r = inch.rec.sub(1, RECLEN);
      if (eof || has(r, "END") || has(r, "FINISH")) break;
      section();
      continue;
    }
    if (starts_entry()) {
      if (inlo.entok) finish();
      header_line();
    } else if (inlo.entok) {
      data_line();
    }
  }

  // Descriptions of the solutions without a REF line.
  for (int is = 1; is <= plin.nsol; ++is) {
    if (!plch.solinfo[is].isblank()) continue;
    const char m = plch.modell[is].at(1);
    Fstr<128>& info = plch.solinfo[is];
    info = m == 'I' ? "ideal" : m == 'S' ? "site mixing" : m == 'F' ? "external" : "";
    if (plin.nmarg[is] > 0 || plin.nsmarg[is] > 0) {
      constexpr std::string_view MARG = "+margules";
      const size_t n = info.trim().size();
      std::memcpy(info.c + n, MARG.data(), MARG.size());
    }
  }
  hipha = plin.npha + 1;
  hisol = plin.nsol + 1;
}

// Appends `nm` to the working pick list unless it holds it already.
void addpick(int& n, const Fstr<16>& nm) {
  for (int j = 1; j <= n; ++j)
    if (vergl(plch.pickr[j].view(), nm.view())) return;
  if (n == PICKMAX)
    fatal(Banner::Fatal, {"", "", " The maximum number of names in the pick list is set to " + fw::i(PICKMAX, 5),
                          " This limit was exceeded with the phase: " + std::string(nm.view()),
                          " possible action:", "   a) Pick fewer phases, solutions or combined phases"});
  plch.pickr[++n] = nm;
}

// Expands the working pick list after the first pass: a picked solution is
// replaced by its endmembers, a picked combined phase brings its parts.
void expand_pick() {
  int n = plin.npick;
  for (int is = 1; is <= plin.nsol; ++is) {
    int last = 0;
    for (int j = 1; j <= n; ++j)
      if (vergl(plch.pickr[j].view(), plch.solnam[is].view())) last = j;
    if (last == 0) continue;
    for (int j = last; j < n; ++j) plch.pickr[j] = plch.pickr[j + 1];
    plch.pickr[n--].blank();
    for (int ie = 1; ie <= plin.nend[is]; ++ie) addpick(n, plch.name[plin.em[is][ie]]);
  }
  for (int i = plin.nc + 1; i <= plin.npha; ++i) {
    darest(i);
    if (!gclo.comflag) continue;
    bool picked = false;
    for (int j = 1; j <= n && !picked; ++j) picked = vergl(plch.pickr[j].view(), plch.name[i].view());
    if (!picked) continue;
    for (int j = 1; j <= gcin.ncom; ++j) addpick(n, plch.name[gcin.icom[j]]);
  }
  plin.npickr = n;
}

}  // namespace

void dbline(std::string_view text) {
  if (text.empty()) {
    io::write(SCREEN, "");
    io::write(RESULTS, "");
  } else {
    pust2(RESULTS, text);
  }
}

void dbread() {
  plin.npickr = 0;
  if (plin.npick > 0) {
    // First pass over the whole database, so that the solutions and combined
    // phases the pick list names become known.
    for (int j = 1; j <= plin.npick; ++j) plch.pickr[j] = plch.pick[j];
    one_pass();
    expand_pick();
  }
  one_pass();
  wipe(plch.pickr, PICKMAX, ' ');
  plin.npickr = 0;
}
