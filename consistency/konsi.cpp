/*
 * Runs a whole consistency check from a directives file. The set-up reads the full database,
 * resets the shared experiment record, opens the report files and loads the name translations. The
 * loop then takes one line at a time, cuts off its first word, looks that up in a table and calls
 * the handler found there. Handlers receive the rest of the line in a Konloc and keep their
 * results in global records, so later lines build on earlier ones. The value a handler returns
 * decides whether the loop reads on, stops or interprets the line it was left with.
 */
#include "consistency/konsi.h"

#include <string>

#include "consistency/checkass.h"
#include "consistency/describe.h"
#include "consistency/expinput.h"
#include "consistency/keywords_check.h"
#include "consistency/keywords_comp.h"
#include "consistency/plotdef.h"
#include "database/dbread.h"
#include "env/fatal.h"
#include "env/platform.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

using Handler = Flow (*)(Konloc&);

// A row pairs a keyword with its handler. Several names may share one handler, which can tell them
// apart only by k.keyword.
struct Keyword {
  const char* name;
  Handler run;
};

/// Every keyword in the order of the tests.
constexpr Keyword KEYWORDS[] = {
    {"TITLE", kw_title},   {"TITLE2", kw_title2}, {"-TITLE", kw_mtitle}, {"-TITLE2", kw_mtitle},
    {"INFO", kw_info},     {"REAC", kw_reac},     {"REAID", kw_reaid},   {"PHASES", kw_phases},
    {"COMM1", kw_comm1},   {"COMM2", kw_comm2},   {"RCOEFF", kw_rcoeff}, {"PLOTEXCH", kw_plotdef},
    {"PLOTEXC2", kw_plotdef}, {"PLOTVAL", kw_plotdef},  {"PLOTKD", kw_plotdef},   {"PLOTLNKR", kw_plotdef},
    {"PLOT", kw_plotdef},     {"PLOTXCO2", kw_plotdef}, {"PLOTISO", kw_plotdef},  {"PLOTPX", kw_plotdef},
    {"PLOTTX", kw_plotdef},   {"EXP", kw_exp},       {"not used", kw_notused}, {"LOGA", kw_loga},
    {"XCO2", kw_xco2},     {"SHOW", kw_show},     {"SHOWALL", kw_showall}, {"BUBU", kw_bubu},
    {"BULK", kw_bulk},     {"COMPS", kw_comps},   {"COMP0", kw_comp0},   {"CHECKVAL", kw_checkval},
    {"LNK", kw_lnk},       {"STABILITY", kw_stability}, {"CHECKASS", kw_checkass}, {"CHECKCOM", kw_checkcom},
    {"SHOWCOM", kw_showcom}, {"EXCH", kw_exch},   {"CHECKTAB", kw_checktab}, {"PRTCOM", kw_prtcom},
    {"TP", kw_tp},         {"PT", kw_tp},
};

/// The part of a file name after its last "/": report and translation names
/// built from an answer such as "data/tc.txt" stay inside their folder.
std::string_view basename(std::string_view name) {
  // Trailing blanks go first, then everything up to the last "/": "data/tc.txt" gives "tc.txt", a
  // name without "/" comes back whole. The result points into the argument, which must outlive it.
  const std::string_view t = name.substr(0, static_cast<size_t>(labla(name)));
  const size_t slash = t.rfind('/');
  return slash == std::string_view::npos ? t : t.substr(slash + 1);
}

/// Takes the first word off the front of a line as its keyword, a trailing
/// ":" removed.
void cut_keyword(TextRef rest, Fstr<16>& word) {
  taxi(rest, word);
  // "BULK:" and "BULK" thus reach the table as the same word; one colon is removed, not a run of
  // them.
  if (const int l = labla(word); l > 0 && word.at(l) == ':') word.at(l) = ' ';
}

/// Opens a report file of the run folder and writes its first lines.
void open_report(int unit, const std::string& name, std::string_view first) {
  const std::string full = conch.newdir.str() + name;
  if (io::open(unit, full, "unknown") != 0)
    fatal(Banner::Fatal, {" The report file cannot be opened: " + full});
  pust(unit, first);
  pust(unit, " ");
}

// Set-up steps 1 and 2: the whole database, all phases allowed, and its names.
void read_whole_database() {
  conin.nele = inin.ncdb;
  for (int k = 1; k <= inin.ncdb && k <= COMAX; ++k) conch.eledb[k] = inch.oxyde[k];
  wholeread();
  conin.nphadb = 0;
  // Phases and solutions share one running index from 1: with 40 phases, the first solution lands
  // in slot 41. The names are copied because BULK, COMP0 and COMPS read the database again for
  // their own bulk.
  for (int i = 1; i <= plin.npha; ++i) conch.phadb[++conin.nphadb] = plch.name[i];
  for (int s = 1; s <= plin.nsol; ++s) conch.phadb[++conin.nphadb] = plch.solnam[s];
}

// Set-up step 4: record defaults and all output switches off.
void record_defaults() {
  for (auto& c : conch.chline) c.blank();
  for (auto& v : conch.vanlin) v.blank();
  conre.vannum[1] = conre.vannum[2] = 0.0;
  conch.plotyp.blank();
  conin.chkstat = 0;
  conin.ifail = 0;
  conin.nplot = 0;
  conch.pickstring.blank();
  conlo.dbfull = false;
  conlo.tofit = true;
  pllo.dbtrace = pllo.prtbulk = pllo.prtpha = pllo.prtsol = false;
  pllo.prtvol = pllo.prtcomp = pllo.prtact = false;
  pllo.tabout = pllo.mapout = pllo.tabout2 = false;
  pllo.prtres = false;
  for (int i = 1; i <= CHOMAX; ++i) {
    conch.pass[i].blank();
    conch.mass[i].blank();
    conin.passfl[i] = 0;
    conin.massfl[i] = 0;
  }
  conin.ntransl = 0;
  conin.ishow = 0;
  conlo.showall = false;
  conch.title = "no TITLE";
}

// Set-up step 7: the translation table "trans_" + database name.
void read_translations() {
  const std::string name = "trans_" + std::string(basename(plch.dbname));
  // A missing table is no error: the run goes on without translations and the check report says
  // so.
  if (io::open(UNIT_TRANS, files3.wpath.str() + name, "old") != 0) {
    pust2(UNIT_CHECK, " no translation file: " + name);
    return;
  }
  Fstr<250> line;
  for (int lineno = 1; readwords(UNIT_TRANS, line) == 0; ++lineno) {
    if (conin.ntransl == TRMAX)
      fatal(Banner::Fatal, {" The translation file " + name + " has more than 200 lines:",
                            " the translation table holds at most TRMAX = 200 pairs"});
    // taxi takes the words off the line, so the message below needs this copy to quote it whole.
    const Fstr<250> read(line);
    ++conin.ntransl;
    taxi(line, conch.trans[conin.ntransl][TR_OLD]);
    taxi(line, conch.trans[conin.ntransl][TR_NEW]);
    // One word alone would translate a name into a blank one.
    if (!conch.trans[conin.ntransl][TR_OLD].isblank() && conch.trans[conin.ntransl][TR_NEW].isblank())
      fatal(Banner::Fatal, {" Line " + std::to_string(lineno) + " of the translation file " + name +
                                " has a single word; a translation needs the name and its translation:",
                            " " + read.str()},
            UNIT_CHECK);
  }
  io::close(UNIT_TRANS);
  for (int i = 1; i <= conin.ntransl; ++i) {
    std::string l = " translate: ";
    l += conch.trans[i][TR_OLD].view();
    l += conch.trans[i][TR_NEW].view();
    pust2(UNIT_CHECK, l);
  }
}

// The order matters: record_defaults sets ntransl to 0 and so must come before read_translations,
// which in turn writes to the check report and needs it open.
void setup() {
  read_whole_database();
  conlo.trace = true;
  for (bool& f : conlo.delfl) f = false;
  readkeepdelete();
  record_defaults();

  Fstr<100> safe;
  checkname1(basename(plch.dbname), safe);
  // reportname builds on dbused, so this must be set before the first report is opened.
  conch.dbused = safe;
  Fstr<10> ext;
  exext(ext);
  conch.joname = "_job" + ext.str();

  open_report(UNIT_REATABLE, reportname(UNIT_REATABLE), "reatable");
  open_report(UNIT_CHECK, reportname(UNIT_CHECK), reportname(UNIT_CHECK));
  open_report(UNIT_SUMMARY, reportname(UNIT_SUMMARY), reportname(UNIT_SUMMARY));
  open_report(UNIT_MISSING, reportname(UNIT_MISSING), reportname(UNIT_MISSING));
  pust(UNIT_CHECK, " drivename: " + plch.drivename.str());

  read_translations();
  // The words of a "pha" selection were judged before the table existed;
  // translated now, they compare with the translated chosen phases.
  if (conch.keyws[0].trim() == "pha")
    for (int i = 1; i <= conin.nkeyws; ++i) transl(conch.keyws[i]);

  conch.info1.blank();
  conch.comm1.blank();
  conch.comm2.blank();
  conch.nicreac.blank();
  // SHOWCOM switches this off for its own check, and valpt switches it on again afterwards.
  conlo.tosum = true;
}

}  // namespace

std::string reportname(int unit) {
  // With dbused "tc" and the directives file "data/run1", the check report is "check_tc_run1".
  const std::string tail = conch.dbused.str() + "_" + std::string(basename(files1.filename[KIND_DRV]));
  switch (unit) {
    case UNIT_REATABLE: return "reatable_" + std::string(basename(plch.dbname));
    case UNIT_CHECK: return "check_" + tail;
    case UNIT_SUMMARY: return "checksummary_" + tail;
    case UNIT_MISSING: return "checkphases_" + tail;
    default: return {};
  }
}

bool iskeyword(std::string_view line) {
  // FERTIG has no row in the table because the loop itself ends on it. Only the first six
  // characters count, so a FERTIG after a leading blank is not recognised.
  if (line.substr(0, 6) == "FERTIG") return true;
  Fstr<250> rest(line);
  Fstr<16> word;
  cut_keyword(rest, word);
  for (const Keyword& kw : KEYWORDS)
    if (vergl(word, kw.name)) return true;
  return false;
}

bool drvread(Konloc& k, TextRef into) {
  std::string line;
  if (io::read(KIND_DRV, line) != 0) return false;
  // Counted before the warning below, since drvwhere quotes this number.
  ++k.lineno;
  untab(line);
  if (labla(line) > into.n)
    pust2(UNIT_CHECK, " WARNING: " + drvwhere(k) + " is longer than " + std::to_string(into.n) +
                          " characters; only its first " + std::to_string(into.n) + " are read");
  into.set(line);
  return true;
}

bool drvline(Konloc& k) {
  if (!drvread(k, k.ch001)) return false;
  // Handlers use up ch001 word by word; this copy keeps the full line for drvrefuse.
  k.asread = k.ch001;
  return true;
}

std::string drvwhere(const Konloc& k) {
  return "line " + std::to_string(k.lineno) + " of the directives file " + plch.drivename.str();
}

// Line and number come from k, not from the reader's position: rcoeffbalance passes its saved
// copy, so the stop quotes the RCOEFF line although a later line is being run.
void drvrefuse(const Konloc& k, std::string_view what, const std::string& why) {
  fatal(Banner::Fatal, {"", "", " Troubles with the " + std::string(what) + " on " + drvwhere(k) + ":",
                        " " + k.asread.str(), " " + why},
        UNIT_CHECK);
}

namespace {

/// Reads silently up to the line "START"; false at the end of the file.
bool skip_to_start(Konloc& k) {
  // Lines passed over here are counted too, so line numbers in messages are positions in the file.
  while (drvline(k))
    if (k.ch001.sub(1, 5) == "START") return true;
  pust(SCREEN, " ");
  pust(SCREEN, " START not found");
  return false;
}

/// Takes the keyword off the front of the line.
void take_keyword(Konloc& k) { cut_keyword(k.ch001, k.keyword); }

Flow dispatch(Konloc& k) {
  for (const Keyword& kw : KEYWORDS)
    if (vergl(k.keyword, kw.name)) return kw.run(k);
  // An unknown word is passed over without a message.
  return Flow::Next;
}

}  // namespace

void dirloop() {
  // One Konloc serves the whole run, so skipfl, asstat and the counters carry over from line to
  // line until a handler changes them.
  Konloc k;
  if (!skip_to_start(k)) return;
  bool quiet = false;  // the TITLE line found after -TITLE: no echo, no trace
  for (;;) {
    // After Reinterpret ch001 already holds the next line; reading here would lose it.
    if (!quiet) {
      if (!drvline(k)) return;
      // Echoed before the tests, so comment lines, blank lines and FERTIG also appear in the check
      // report.
      pust2(UNIT_CHECK, " input: " + k.ch001.str());
      if (k.ch001.at(1) == '!' || k.ch001.isblank()) continue;
      if (k.ch001.sub(1, 6) == "FERTIG") return;
    }
    take_keyword(k);
    // A BULK line that eleindb rejects sets skipfl. From then on only words beginning with TITLE
    // get through; even "-TITLE" is skipped.
    if (k.skipfl == 1 && !vergl(k.keyword.sub(1, 5), "TITLE")) continue;
    if (!quiet) pust(SCREEN, " keyword = " + std::string(k.keyword.view()));
    // Cleared before the handler runs, so the silence covers a single line.
    quiet = false;
    const Flow f = dispatch(k);
    if (f == Flow::End) return;
    quiet = f == Flow::Reinterpret;
  }
}

void konsi() {
  setup();
  dirloop();
  // dirloop returns here even when START is missing, so the reports are closed and makeplot still
  // runs. A drvrefuse stop ends the program before this point.
  for (int u : {UNIT_CHECK, UNIT_SUMMARY, UNIT_MISSING, UNIT_REATABLE}) io::close(u);
  makeplot();
}

