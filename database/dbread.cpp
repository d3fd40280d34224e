// Database reading driver: chooses the run's components, builds the component
// pseudo-phases, reads the database sections from the start of stream 8 and
// hands every line to the record reader of its section, stores each accepted
// pure phase in the phase store and labels the solution models. With a pick
// list it reads twice: the first pass finds the solutions and combined phases
// the list names, whose endmembers and parts are then added to the list.
//
// The database's lines are read whole from stream 8 once (after `proread`
// began the database) and kept; every read works on that copy. The result of
// a read is kept too, for the last KEEPMAX keys (the bulk, the selection and
// the pick list): a read with a kept key restores it instead of reading. Only
// reads that wrote nothing and accepted a phase are kept, and none while the
// reader's trace or the solution-model print is on, so a restore writes what
// the read would.
//
// State between calls (this file): the slots the last read wrote, the kept
// lines and the kept results.
#include "database/dbread.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "database/records.h"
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

/// Results of reads kept (the most recently used ones).
constexpr int KEEPMAX = 8;

// The lines of the database, without their line ends.
std::vector<std::string> dbtext;
bool dbtext_read = false;

bool has(std::string_view text, std::string_view key) { return text.find(key) != std::string_view::npos; }

// Sets rows 1..n of a 1-based array to the byte `fill` (0 for numbers and
// booleans, a blank for texts).
template <class Row, size_t N>
void wipe(Row (&a)[N], int n, int fill = 0) {
  n = std::min(n, static_cast<int>(N) - 1);
  if (n > 0) std::memset(static_cast<void*>(&a[1]), fill, static_cast<size_t>(n) * sizeof(Row));
}

// Every array member a read builds, with the rows 1..n it may write (np
// phase slots, ns solution slots) and the byte that clears a row (0 for
// numbers and booleans, a blank for texts): f(member, n, fill). One list for
// the clearing before a read and for the kept results of reads.
template <class F>
void members(F&& f, int np, int ns) {
  f(plch.name, np, ' ');
  f(plch.abk, np, ' ');
  f(plch.phasid, np, ' ');
  f(plch.chname, COMAX, ' ');
  f(plch.solnam, ns, ' ');
  f(plch.siel, ns, ' ');
  f(plch.elons, ns, ' ');
  f(plch.chsite, ns, ' ');
  f(plch.modell, ns, ' ');
  f(plch.solinfo, ns, ' ');
  f(plin.fixsol, np, 0);
  f(plin.emsol, np, 0);
  f(plin.isofix, np, 0);
  f(plin.em, ns, 0);
  f(plin.embcod, ns, 0);
  f(plin.nembas, ns, 0);
  f(plin.nend, ns, 0);
  f(plin.nsite, ns, 0);
  f(plin.nelps, ns, 0);
  f(plin.elsi, ns, 0);
  f(plin.nsiel, ns, 0);
  f(plin.nemqq, ns, 0);
  f(plin.emqq, ns, 0);
  f(plin.fixpha, ns, 0);
  f(plin.nnegem, ns, 0);
  f(plin.negem, ns, 0);
  f(plin.nstrem, ns, 0);
  f(plin.nallem, ns, 0);
  f(plin.nmarg, ns, 0);
  f(plin.poly, ns, 0);
  f(plin.indx, ns, 0);
  f(plin.qq, ns, 0);
  f(plin.range, ns, 0);
  f(plin.sjind, ns, 0);
  f(plin.nsmarg, ns, 0);
  f(plin.smsit, ns, 0);
  f(plin.smpoly, ns, 0);
  f(plin.smei, ns, 0);
  f(plin.sindx, ns, 0);
  f(plin.sis, SEEDMAX, 0);
  f(pllo.solok, ns, 0);
  f(pllo.laar, ns, 0);
  f(plre.xx, np, 0);
  f(plre.xemfix, np, 0);
  f(plre.molwt, COMAX, 0);
  f(plre.alpha, ns, 0);
  f(plre.sitmul, ns, 0);
  f(plre.emxx, ns, 0);
  f(plre.vlaa0, ns, 0);
  f(plre.vlaat, ns, 0);
  f(plre.vlaap, ns, 0);
  // The van Laar sizes at the current state: the records set them to 0, every
  // evaluation sets them anew before their first use.
  f(plre.vlaa, ns, 0);
  f(plre.strem, ns, 0);
  f(plre.allem, ns, 0);
  f(plre.minem, ns, 0);
  f(plre.xemmax, ns, 0);
  f(plre.wh, ns, 0);
  f(plre.ws, ns, 0);
  f(plre.wv, ns, 0);
  f(plre.wcp, ns, 0);
  f(plre.wk, ns, 0);
  f(plre.dsjdx, ns, 0);
  f(plre.swh, ns, 0);
  f(plre.sws, ns, 0);
  f(plre.swv, ns, 0);
  f(plre.sxx, SEEDMAX, 0);
  f(inin.chmcod, COMAX, 0);
  f(inlo.marcod, ns, 0);
  f(inlo.null, np + 1, 0);
  f(inlo.exsol, ns, 0);
  f(inre.bulk, COMAX, 0);
  f(inre.oxnum, COMAX, 0);
  f(dach.chdata, np, ' ');
  f(dain.indata, np, 0);
  f(dalo.lodata, np, 0);
  f(dare.redata, np, 0);
}

// Clears every member a read builds, up to the slots the last read wrote, so
// that each read starts as the first one of the run does.
void dbclear() {
  members([](auto& a, int n, int fill) { wipe(a, n, fill); }, hipha, hisol);
  plin.nsed = 0;
  inin.nman = 0;
  inin.smsol = 0;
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

// Keeps the lines of the database, read from the start of its stream.
void load_lines() {
  dbtext.clear();
  io::rewind(DBUNIT);
  std::string l;
  while (io::read(DBUNIT, l) == 0) dbtext.push_back(l);
  dbtext_read = true;
}

// Line k of the kept copy into `line`, blank-padded and cut at its length.
// False after the last line.
bool next_line(size_t k, TextRef line) {
  if (k >= dbtext.size()) return false;
  line.set(dbtext[k]);
  return true;
}

void one_pass() {
  dbclear();
  if (!dbtext_read) load_lines();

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
  for (size_t k = 0;; ++k) {
    const bool eof = !next_line(k, line);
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

// --- kept results ------------------------------------------------------------

// What a read depends on besides the database.
struct Key {
  std::array<double, COMAX + 1> chem{};
  Fstr<25> use;
  int luse = 0;
  int npick = 0;
  std::array<Fstr<16>, PICKMAX + 1> pick{};

  static Key now() {
    Key k;
    for (int d = 1; d <= inin.ncdb; ++d) k.chem[static_cast<size_t>(d)] = inre.chem[d];
    k.use = inch.use;
    k.luse = inin.luse;
    k.npick = plin.npick;
    for (int j = 1; j <= plin.npick; ++j) k.pick[static_cast<size_t>(j)] = plch.pick[j];
    return k;
  }
  bool operator==(const Key& o) const {
    // Bitwise, so that a NaN amount matches only itself and -0 only -0.
    return std::memcmp(chem.data(), o.chem.data(), sizeof chem) == 0 && use == o.use && luse == o.luse &&
           npick == o.npick && std::memcmp(pick.data(), o.pick.data(), sizeof pick) == 0;
  }
};

// The scalar members and small blocks a read leaves, besides the member rows.
struct Scalars {
  int npha, nc, nsugg, nsol, nexsol, nexpha, nsed, nman, smsol;
  bool entok, stseen, cpseen;
  Fstr<3> phasid0;
  Inch ch;
  double che[COMAX + 1];
  Secinfo sec;
  Gcch gch;
  Gcin gin;
  Gclo glo;
  Gcre gre;

  void take() {
    npha = plin.npha, nc = plin.nc, nsugg = plin.nsugg, nsol = plin.nsol, nexsol = plin.nexsol;
    nexpha = plin.nexpha, nsed = plin.nsed, nman = inin.nman, smsol = inin.smsol;
    entok = inlo.entok, stseen = inlo.stseen, cpseen = inlo.cpseen;
    phasid0 = plch.phasid[0];
    ch = inch;
    std::memcpy(che, inre.che, sizeof che);
    sec = secinfo;
    gch = gcch, gin = gcin, glo = gclo, gre = gcre;
  }
  // The words of the current record that no read sets keep their values.
  void put() const {
    plin.npha = npha, plin.nc = nc, plin.nsugg = nsugg, plin.nsol = nsol, plin.nexsol = nexsol;
    plin.nexpha = nexpha, plin.nsed = nsed, inin.nman = nman, inin.smsol = smsol;
    inlo.entok = entok, inlo.stseen = stseen, inlo.cpseen = cpseen;
    plch.phasid[0] = phasid0;
    inch = ch;
    std::memcpy(inre.che, che, sizeof che);
    secinfo = sec;
    const int icom11 = gcin.icom[COMPMAX + 1];
    const bool rootflag = gclo.rootflag;
    const Gcre now = gcre;
    gcch = gch, gcin = gin, gclo = glo, gcre = gre;
    gcin.icom[COMPMAX + 1] = icom11;
    gclo.rootflag = rootflag;
    gcre.gres = now.gres, gcre.vres = now.vres, gcre.sqt = now.sqt, gcre.tsq = now.tsq;
    gcre.sqt0 = now.sqt0, gcre.t0sq = now.t0sq;
  }
};

struct Kept {
  Key key;
  Scalars sc;
  int hipha = 0, hisol = 0;
  std::vector<unsigned char> rows;  // the members' rows in the order of `members`
  unsigned long used = 0;           // when last stored or restored
};

std::vector<std::unique_ptr<Kept>> kept;
unsigned long keepclock = 0;

Kept* find(const Key& k) {
  for (auto& e : kept)
    if (e->key == k) return e.get();
  return nullptr;
}

// Keeps the result of the read just made under key k.
void keep(const Key& k) {
  Kept* e = nullptr;
  if (static_cast<int>(kept.size()) < KEEPMAX) {
    kept.push_back(std::make_unique<Kept>());
    e = kept.back().get();
  } else {
    e = std::min_element(kept.begin(), kept.end(), [](auto& a, auto& b) { return a->used < b->used; })->get();
  }
  e->key = k;
  e->sc.take();
  e->hipha = hipha;
  e->hisol = hisol;
  e->rows.clear();
  members(
      [&](auto& a, int n, int) {
        n = std::min(n, static_cast<int>(std::size(a)) - 1);
        if (n <= 0) return;
        const auto* p = reinterpret_cast<const unsigned char*>(&a[1]);
        e->rows.insert(e->rows.end(), p, p + static_cast<size_t>(n) * sizeof a[1]);
      },
      hipha, hisol);
  e->used = ++keepclock;
}

// Restores a kept result: the members cleared as for a read, then its rows.
void restore(Kept& e) {
  dbclear();
  size_t at = 0;
  members(
      [&](auto& a, int n, int) {
        n = std::min(n, static_cast<int>(std::size(a)) - 1);
        if (n <= 0) return;
        const size_t bytes = static_cast<size_t>(n) * sizeof a[1];
        std::memcpy(static_cast<void*>(&a[1]), e.rows.data() + at, bytes);
        at += bytes;
      },
      e.hipha, e.hisol);
  e.sc.put();
  hipha = e.hipha;
  hisol = e.hisol;
  plin.npickr = 0;
  pllo.soltested = false;
  e.used = ++keepclock;
}

}  // namespace

bool dbcache = true;

void dbforget() {
  dbtext.clear();
  dbtext_read = false;
  kept.clear();
}

void dbline(std::string_view text) {
  if (text.empty()) {
    io::write(SCREEN, "");
    io::write(RESULTS, "");
  } else {
    pust2(RESULTS, text);
  }
}

void dbread() {
  const bool keepable = dbcache && !pllo.dbtrace && !pllo.prtsol;
  const Key key = keepable ? Key::now() : Key{};
  if (keepable) {
    if (Kept* e = find(key)) {
      restore(*e);
      return;
    }
  }
  const unsigned long writes = io::writes();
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
  // A read that accepted no phase entry leaves the current phase record as it
  // found it; its result depends on more than the key and is not kept.
  if (keepable && io::writes() == writes && plin.npha > plin.nc) keep(key);
}
