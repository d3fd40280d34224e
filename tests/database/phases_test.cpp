// Pure-phase entries: selection of a phase by its header line, the data-line
// codes, and the phase-list entry with combined phases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/records.h"
#include "env/streams.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/store.h"
#include "state/sure.h"
#include "tests/database/records_util.h"
#include "tests/env/stop_capture.h"

namespace {

using recfx::C1;
using recfx::dataline;
using recfx::entry;
using recfx::ST;

/// Database components SI, AL, CA, O, C, E; the bulk holds SI, AL and O, so
/// the run components are SI, AL, O and E (in this order).
void sialo() { recfx::comps({1, 1, 0, 1, 0, 0}); }

// --- selection -------------------------------------------------------------

TEST(Minnew, UseCodeSelection) {
  struct Case {
    const char* use;
    const char* code;  // "" for a header without code
    bool accepted;
  };
  // A plain code is accepted if it shares a letter with the part of the selection before the first
  // comma: 'BA' and 'XB' pass 'AB', but 'S' fails 'AB,SPX'. A header without code counts as 'N'. A
  // code starting with '*' is compared with the words after the comma and may be shortened, so
  // '*SP' finds SPX; the selection '*' alone does not accept it. With nothing before the comma, as
  // in ',A', plain codes fail.
  const Case cases[] = {
      {"AB", "A", true},        {"AB", "XB", true},       {"AB", "BA", true},
      {"AB", "N", false},       {"AB", "", false},        {"N", "", true},
      {"*", "", true},          {"*", "Q", true},         {"*", "*SPX", false},
      {"AB,SPX", "*SPX", true}, {"AB,SPX", "*SP", true},  {"AB,SPX", "*SPY", false},
      {"AB,FEX", "*FE", true},  {"AB,SPX", "S", false},   {",A", "A", false},
      {"", "A", false},         {"A B", "Q", true},       {"X,Y", "XYZ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("use '") + c.use + "' code '" + c.code + "'");
    sialo();
    recfx::select(c.use);
    const std::string head = std::string("QUARTZ  SI(1)O(2)  q  ") + c.code;
    // entry gives 0 for a phase that was not added. ST and C1 supply enough data, so a 0 can only
    // come from the header.
    EXPECT_EQ(entry(head, {ST, C1}) != 0, c.accepted);
  }
}

TEST(Minnew, PickList) {
  struct Case {
    std::vector<const char*> pick;
    const char* name;
    bool picked;
  };
  // Names are compared without regard to letter case. A leading '-' excludes a phase and wins over
  // the same name listed plainly. An empty list picks every phase, but a list holding only
  // exclusions picks none, so '-QUARTZ' rejects CRISTOBALITE too.
  const Case cases[] = {
      {{}, "QUARTZ", true},
      {{"quartz"}, "QUARTZ", true},
      {{"KYANITE"}, "QUARTZ", false},
      {{"QUARTZ", "-QUARTZ"}, "QUARTZ", false},
      {{"-QUARTZ"}, "QUARTZ", false},
      {{"-QUARTZ"}, "CRISTOBALITE", false},
      {{"-CRISTOBALITE", "Quartz"}, "QUARTZ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sialo();
    plin.npickr = 0;
    // The list is filled from index 1, so the counter is raised before the name is stored.
    for (const char* p : c.pick) plch.pickr[++plin.npickr] = p;
    EXPECT_EQ(entry(std::string(c.name) + "  SI(1)O(2)", {ST, C1}) != 0, c.picked);
  }
  // The pick list is global; names left in it would reject phases in later tests.
  plin.npickr = 0;
}

TEST(Minnew, CompositionOutsideTheSystem) {
  // Run components SI, AL, O, E; CA and C lie outside the system.
  struct Case {
    const char* header;
    bool added, null;
    std::vector<double> xx;  // SI, AL, O, E
  };
  // The codes '-' and '+' keep a phase that lies partly outside the system, but as a null phase.
  // With '-' it keeps the components inside, so wollastonite loses CA and is left with SI 1 and O
  // 3; with '+' its whole composition is zero. For a phase entirely inside, '+' changes nothing,
  // while '-' still makes it null.
  const Case cases[] = {
      {"WOLLASTONITE  CA(1)SI(1)O(3)  wo  A", false, false, {}},
      {"WOLLASTONITE  CA(1)SI(1)O(3)  wo  -", true, true, {1, 0, 3, 0}},
      {"WOLLASTONITE  CA(1)SI(1)O(3)  wo  +", true, true, {0, 0, 0, 0}},
      {"KYANITE  AL(2)SI(1)O(5)  ky  +", true, false, {1, 2, 5, 0}},
      {"KYANITE  AL(2)SI(1)O(5)  ky  -", true, true, {1, 2, 5, 0}},
      // The component E is always inside.
      {"SIO2,AQ  SI(1)O(2)E(-1)  sio2aq  A", true, false, {1, 0, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    sialo();
    const int i = entry(c.header, {ST, C1});
    ASSERT_EQ(i != 0, c.added);
    // A rejected phase has no number, so there is no entry to look at.
    if (!c.added) continue;
    EXPECT_EQ(inlo.null[i], c.null);
    // The tables count components from 1, the expected vector from 0.
    for (int k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(plre.xx[i][k], c.xx[k - 1]) << "component " << k;
  }
}

TEST(Minnew, HeaderWithNameAndFormulaOnly) {
  struct Case {
    const char* use;
    bool accepted;
  };
  // The missing code counts as 'N', which both '*' and 'N' accept and 'AB' does not.
  for (const Case& c : {Case{"*", true}, Case{"N", true}, Case{"AB", false}}) {
    SCOPED_TRACE(c.use);
    sialo();
    recfx::select(c.use);
    const int i = entry("ANDALUSITE  AL(2)SI(1)O(5)", {ST, C1});
    ASSERT_EQ(i != 0, c.accepted);
    if (i != 0) {
      // Without an abbreviation in the header the first eight characters of the name are used.
      EXPECT_EQ(plch.abk[i].view(), "ANDALUSI");
    }
  }
}

TEST(Minnew, LongNameAndAbbreviationAreCut) {
  sialo();
  int i = 0;
  const std::string screen =
      recfx::screen_of([&] { i = entry("SILLIMANITEFIBROLITE  AL(2)SI(1)O(5)  fibrolite", {ST, C1}); });
  // The name has 20 characters and keeps 16; the abbreviation has 9 and keeps 8. Cutting only
  // warns, and the phase is still added.
  EXPECT_EQ(screen,
            "\n WARNING: name too long: SILLIMANITEFIBROLITE --> is truncated to: SILLIMANITEFIBRO\n"
            "\n WARNING: abbreviation too long: fibrolite --> is truncated to: fibrolit\n");
  ASSERT_NE(i, 0);
  EXPECT_EQ(plch.name[i].view(), "SILLIMANITEFIBRO");
  EXPECT_EQ(plch.abk[i].view(), "fibrolit");
}

TEST(Minnew, RejectionLinesOfTheTrace) {
  struct Case {
    const char* header;
    const char* line;
  };
  // The tests run in a fixed order and the first failure ends them with a single line. The QUARTZ
  // header with code Z is also a duplicate, yet only the code is reported, so the code is tested
  // before the name is looked up in the phase list.
  const Case cases[] = {
      {"KYANITE  AL(2)SI(1)O(5)  ky  A", " --------->KYANITE          : not picked"},
      {"QUARTZ  SI(1)O(2)  q  Z", " --------->QUARTZ           : Code not matching : \"Z              \""},
      {"QUARTZ  SI(1)O(2)  q  A", " --------->QUARTZ           : Defined more than once in database"},
      {"CALCITE  CA(1)C(1)O(3)  cc  A", " --------->CALCITE          : Composition outside defined space"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    sialo();
    recfx::select("A");
    // Only the name is entered by hand, which is enough for the duplicate test to find it.
    plch.name[++plin.npha] = "QUARTZ";
    // The pick list is set for KYANITE alone. If it were set for CALCITE as well, that phase would
    // be reported as not picked before its composition was looked at.
    if (std::string(c.header).starts_with("KY")) {
      plin.npickr = 1;
      plch.pickr[1] = "QUARTZ";
    }
    pllo.dbtrace = true;
    const std::string screen = recfx::screen_of([&] { EXPECT_EQ(entry(c.header, {ST, C1}), 0); });
    pllo.dbtrace = false;
    plin.npickr = 0;
    EXPECT_EQ(screen, std::string(c.line) + "\n");
  }
}

TEST(Minnew, UnknownElementStopsBeforeTheCodeTest) {
  const Stopped s = expect_stop([] {
    sialo();
    recfx::select("A");
    // Code Z does not match the selection 'A', so a test of the code first would merely reject the
    // phase. The stop shows that the formula is read earlier; MG is none of the components of this
    // database.
    entry("PERICLASE  MG(1)O(1)  per  Z", {ST, C1});
  });
  EXPECT_NE(s.screen.find("MG"), std::string::npos);
  EXPECT_NE(s.screen.find("is not a known component"), std::string::npos);
}

// --- data lines --------------------------------------------------------------

/// Opens an accepted entry with a cleared record.
void open_entry() {
  // The components must be set up before minnew reads the formula.
  sialo();
  inch.rec = "QUARTZ  SI(1)O(2)";
  minnew();
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(inlo.entok);
}

void apply(const std::string& line) {
  // mindat takes the line from inch.rec and its code from inch.cod, so both have to be set before
  // the call.
  inch.rec = line;
  const int f = fibla(inch.rec);
  // The code is the three characters from the first nonblank one. Shorter codes such as ST or C1
  // therefore include the blank that follows them.
  inch.cod = inch.rec.sub(f, f + 2);
  mindat();
}

// V1 and VE are not in the table because they scale their fields; they have a test of their own.
TEST(Mindat, EveryCodeLandsInItsMembers) {
  // Field n holds n + 0.5, written with a point (no implied decimals).
  const char* F[] = {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5"};
  auto& r = gcre;
  struct Case {
    const char* code;
    // The members in the order of the fields: the first pointer receives field 1, the second field
    // 2, and so on.
    std::vector<double*> to;
    const char* before = "";  // a line read first
  };
  // Several codes are two spellings of one line, such as CP1 and C1 or TR1 and T1. TR2 and T2 fill
  // the transition opened last and are ignored without one, so they need a line read before them.
  const Case cases[] = {
      {"ST", {&r.G0R, &r.H0R, &r.S0R, &r.V0R}},
      {"R-K", {&r.gasa0, &r.gasa1, &r.gasb0, &r.gasb1}},
      {"VDW", {&r.gasa0, &r.gasa1, &r.gasb0, &r.gasb1}},
      {"CS1", {&r.gasa0, &r.gasb0}},
      {"CS2", {&r.gasa0, &r.gasb0}},
      {"CP1", {&r.cpk[1], &r.cpk[4], &r.cpk[3], &r.cpk[8]}},
      {"C1", {&r.cpk[1], &r.cpk[4], &r.cpk[3], &r.cpk[8]}},
      {"CP3", {&r.cpk[1], &r.cpk[2], &r.cpk[3], &r.cpk[4]}},
      {"C3", {&r.cpk[1], &r.cpk[2], &r.cpk[3], &r.cpk[4]}},
      {"CP2", {&r.cpk[6], &r.cpk[2], &r.cpk[5], &r.cpk[7], &r.cpk[9]}},
      {"C2", {&r.cpk[6], &r.cpk[2], &r.cpk[5], &r.cpk[7], &r.cpk[9]}},
      {"D1", {&r.xpar[1], &r.xpar[4], &r.xpar[3], &r.xpar[8], &r.xpar[6]}},
      {"D2", {&r.xpar[2], &r.xpar[5], &r.dist1, &r.dist2, &r.disvol}},
      {"AQ1", {&r.cpk[1], &r.cpk[2], &r.cpk[8], &r.cpk[9], &r.cpk[7]}},
      {"AQ2", {&r.xpar[1], &r.xpar[2], &r.xpar[3], &r.xpar[4]}},
      {"AQP", {&r.xpar[1], &r.xpar[2]}},
      {"HQ1", {&r.xpar[1]}},
      {"TR1", {&r.tq1b[1], &r.trp1[1], &r.aspk[1], &r.trp2[1], &r.trp3[1]}},
      {"T1", {&r.tq1b[1], &r.trp1[1], &r.aspk[1], &r.trp2[1], &r.trp3[1]}},
      {"TR2", {&r.teq[1], &r.trp6[1], &r.trp5[1], &r.trp4[1]}, "TR1"},
      {"T2", {&r.teq[1], &r.trp6[1], &r.trp5[1], &r.trp4[1]}, "T1"},
      {"CSK", {&r.aspk[1], &r.trp2[1], &r.trp4[1], &r.tq1b[1], &r.trp3[1], &r.trp6[1], &r.teq[1]}},
      {"TL1", {&r.vpar[12], &r.vpar[13]}},
      {"V2", {&r.vpar[5], &r.vpar[6], &r.vpar[7]}},
      {"V3", {&r.vpar[8], &r.vpar[9], &r.vpar[10], &r.vpar[11]}},
      {"VHP", {&r.vpar[1], &r.vpar[2], &r.vpar[12], &r.vpar[13], &r.vpar[3]}},
      {"VH2", {&r.xpar[1], &r.xpar[2], &r.xpar[3]}},
      {"V11", {&r.vpar[5], &r.xpar[1], &r.xpar[2], &r.xpar[3], &r.vpar[10], &r.vpar[11]}},
      {"EX1", {&r.vpar[5], &r.xpar[1], &r.xpar[2], &r.xpar[3]}},
      {"BW1", {&r.xpar[4], &r.xpar[5], &r.xpar[6], &r.xpar[7], &r.xpar[8], &r.xpar[9]}},
      {"VG", {&r.vpar[1], &r.vpar[2]}},
      {"LA1", {&r.vpar[12], &r.vpar[13], &r.vpar[3]}},
      {"DK1", {&r.vpar[8]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A new entry clears the record, so values from the previous case cannot count in the sum
    // below.
    open_entry();
    // The line has empty fields, which read as zero. It opens the transition without adding to the
    // sum.
    if (*c.before) apply(dataline(c.before, {}));
    // Every field of the line is filled; fields beyond the code's count are not read.
    apply(dataline(c.code, {F[0], F[1], F[2], F[3], F[4], F[5], F[6]}));
    // All fields are positive, so a value stored in a wrong or a second place raises the total of
    // the record above this sum. For ST the sum is 1.5 + 2.5 + 3.5 + 4.5 = 12.
    double sum = 0.0;
    for (size_t n = 0; n < c.to.size(); ++n) {
      EXPECT_DOUBLE_EQ(*c.to[n], n + 1.5) << "field " << n + 1;
      sum += n + 1.5;
    }
    // Nothing else of the record received a field.
    double all = r.G0R + r.H0R + r.S0R + r.V0R + r.gasa0 + r.gasa1 + r.gasb0 + r.gasb1 + r.dist1 + r.dist2 +
                 r.disvol;
    for (int n = 1; n <= CPKMAX; ++n) all += r.cpk[n];
    for (int n = 1; n <= XPARMAX; ++n) all += r.xpar[n];
    for (int n = 1; n <= VPARMAX; ++n) all += r.vpar[n];
    // All transition slots are added, not just the first, to catch a field stored under the wrong
    // transition.
    for (int t = 1; t <= NTRANSMAX; ++t)
      all += r.aspk[t] + r.trp1[t] + r.trp2[t] + r.trp3[t] + r.trp4[t] + r.trp5[t] + r.trp6[t] + r.teq[t] +
             r.tq1b[t];
    EXPECT_DOUBLE_EQ(all, sum);
  }
}

TEST(Mindat, FlagsOfTheLines) {
  struct Case {
    std::vector<const char*> codes;
    int eoscod;
    bool v1, v2, v3, rk, vdw, stseen, cpseen;
  };
  // An entry starts with v1 set, and the volume line read last decides: V1 then V2 leaves v2, V2
  // then V1 leaves v1. A line that selects an equation of state clears all three. CS1 and CS2 also
  // clear the rk or vdw flag set before them. C2 alone does not count as heat capacity, whereas
  // CSK and AQ2 do. Unknown codes change nothing.
  const Case cases[] = {
      {{}, eos::NONE, true, false, false, false, false, false, false},
      {{"ST"}, eos::NONE, true, false, false, false, false, true, false},
      {{"C1"}, eos::NONE, true, false, false, false, false, false, true},
      {{"CP3"}, eos::NONE, true, false, false, false, false, false, true},
      {{"C2"}, eos::NONE, true, false, false, false, false, false, false},
      {{"V1", "V2"}, eos::NONE, false, true, false, false, false, false, false},
      {{"V2", "V1"}, eos::NONE, true, false, false, false, false, false, false},
      {{"V3"}, eos::NONE, false, false, true, false, false, false, false},
      {{"V1", "VHP"}, eos::HP98, false, false, false, false, false, false, false},
      {{"VH2"}, eos::HP98, false, false, false, false, false, false, false},
      {{"V11"}, eos::HP11, false, false, false, false, false, false, false},
      {{"BW1"}, eos::HP11, false, false, false, false, false, false, false},
      {{"LA1"}, eos::HP11, false, false, false, false, false, false, false},
      {{"DK1"}, eos::HP11, false, false, false, false, false, false, false},
      {{"EX1"}, eos::TAIT, false, false, false, false, false, false, false},
      {{"VG"}, eos::EXPTP, false, false, false, false, false, false, false},
      {{"VE"}, eos::TAITP, false, false, false, false, false, false, false},
      {{"R-K"}, eos::NONE, false, false, false, true, false, false, false},
      {{"R-K", "VDW"}, eos::NONE, false, false, false, false, true, false, false},
      {{"R-K", "CS1"}, eos::CSGAS, false, false, false, false, false, false, false},
      {{"VDW", "CS2"}, eos::CORK, false, false, false, false, false, false, false},
      {{"CSK"}, eos::NONE, false, false, false, false, false, false, true},
      {{"AQ2"}, eos::NONE, true, false, false, false, false, false, true},
      {{"XYZ", "V4"}, eos::NONE, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char* code : c.codes) trace += std::string(code) + " ";
    SCOPED_TRACE(trace);
    open_entry();
    // The numbers are the same for every code, since only the code decides the flags.
    for (const char* code : c.codes) apply(dataline(code, {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}));
    EXPECT_EQ(gcin.eoscod, c.eoscod);
    EXPECT_EQ(gclo.v1flag, c.v1);
    EXPECT_EQ(gclo.v2flag, c.v2);
    EXPECT_EQ(gclo.v3flag, c.v3);
    EXPECT_EQ(gclo.rkflag, c.rk);
    EXPECT_EQ(gclo.vdwflag, c.vdw);
    EXPECT_EQ(inlo.stseen, c.stseen);
    EXPECT_EQ(inlo.cpseen, c.cpseen);
  }
}

TEST(Mindat, FlagsOfSingleLines) {
  struct Case {
    const char* code;
    bool* flag;
    const char* aqcod;  // aqueous type left for the phase list
  };
  const Case cases[] = {
      {"D1", &gclo.disflag, "XXX"}, {"TL1", &gclo.tl1flag, "XXX"}, {"AQ1", &gclo.aqflag, "AQU"},
      {"AQP", &gclo.aqflag, "AQP"}, {"HQ1", &gclo.aqflag, "AQ2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    open_entry();
    // The flag must be off first, otherwise the check after the line would prove nothing.
    EXPECT_FALSE(*c.flag);
    apply(dataline(c.code, {"1.0"}));
    EXPECT_TRUE(*c.flag);
    // 'XXX' is the value left by lines that are not aqueous. Each of the three aqueous lines sets
    // a type of its own, though they share one flag.
    EXPECT_EQ(secinfo.aqcod.view(), c.aqcod);
  }
  open_entry();
  apply(dataline("CSK", {}));
  // CSK and TR1 each open a transition, so the count reaches 2. The kind is held once for the
  // whole entry, and the later line replaces it.
  EXPECT_EQ(gcin.trkind, trk::SERIES);
  EXPECT_EQ(gcin.ntrans, 1);
  apply(dataline("TR1", {}));
  EXPECT_EQ(gcin.trkind, trk::LAMBDA);
  EXPECT_EQ(gcin.ntrans, 2);
}

TEST(Mindat, SpecialAndExternalLines) {
  for (const char* code : {"SPC", "EXT"}) {
    SCOPED_TRACE(code);
    open_entry();
    // The line starts with blanks, so the code has to be found at the first nonblank character.
    // Words after the name are ignored.
    apply(std::string("  ") + code + "  WATER-HGK  ignored words");
    EXPECT_EQ(gcch.fall.view(), Fstr<16>("WATER-HGK").view());
    EXPECT_TRUE(gclo.spcflag);
    // The line stands in for both the standard state and the heat capacity, so minfin does not
    // reject the phase for lack of data.
    EXPECT_TRUE(inlo.stseen);
    EXPECT_TRUE(inlo.cpseen);
  }
}

TEST(Mindat, ImpliedDecimalsOnlyOnTheGasLines) {
  struct Case {
    const char* code;
    const char* field;
    double* to;
    double want;
  };
  // On the gas lines a number without a point has eight implied decimals: 25 becomes 25 / 1e8 =
  // 2.5e-7, while 1.5 stays as written. ST and C1 take 5 and 25 at face value. On ST a D exponent
  // is read like E, blanks inside a number are skipped, and an empty field gives 0.
  const Case cases[] = {
      {"R-K", "5", &gcre.gasa0, 5e-8},        {"R-K", "25", &gcre.gasa0, 2.5e-7},
      {"VDW", "1.5", &gcre.gasa0, 1.5},       {"CS1", "3", &gcre.gasa0, 3e-8},
      {"CS2", "-12", &gcre.gasa0, -1.2e-7},   {"ST", "5", &gcre.G0R, 5.0},
      {"ST", "1.0D+3", &gcre.G0R, 1000.0},    {"ST", "-3.2E-5", &gcre.G0R, -3.2e-5},
      {"ST", "-1 234.5", &gcre.G0R, -1234.5}, {"ST", "", &gcre.G0R, 0.0},
      {"C1", "25", &gcre.cpk[1], 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " '" + c.field + "'");
    // The entry is opened before the member is preset, because opening clears the record. The
    // preset 99 shows that even an empty field is stored as 0.
    open_entry();
    *c.to = 99.0;
    apply(dataline(c.code, {c.field}));
    EXPECT_DOUBLE_EQ(*c.to, c.want);
  }
}

TEST(Mindat, V1IsScaledByTheReferenceVolume) {
  // Berman (1988) andalusite: V0 = 5.147 J/bar, v1 = -0.7700e-6 /bar,
  // v2 = 1.9235e-12 /bar2, v3 = 23.4426e-6 /K, v4 = 0.7189e-9 /K2, written as
  // the fields v3*1e5, v4*1e5, v1*1e5, v2*1e8; stored as V0 times v3, v4, v1, v2.
  const double V0 = 5.147;
  open_entry();
  // The fourth field is the reference volume, which the V1 line multiplies into its fields, so ST
  // has to come first.
  apply(dataline("ST", {"-2441806.0", "-2414545.042", "91.4337", "5.147"}));
  // The first field, for example, becomes 2.34426 * 1e-5 * 5.147, about 1.2066e-4.
  apply(dataline("V1", {"2.34426", "7.189E-05", "-0.077", "1.9235E-04"}));
  const double want[] = {0, 23.4426e-6 * V0, 0.7189e-9 * V0, -0.77e-6 * V0, 1.9235e-12 * V0};
  // The tolerance is relative, because the four values differ by many powers of ten.
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(gcre.vpar[n], want[n], 1e-14 * std::fabs(want[n])) << "vpar " << n;

  // Before the ST line the reference volume is still 0.
  open_entry();
  apply(dataline("V1", {"2.34426", "7.189E-05", "-0.077", "1.9235E-04"}));
  // The factor is exactly 0, so the products can be compared without a tolerance.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(gcre.vpar[n], 0.0) << "vpar " << n;

  // VE scales by the powers of ten alone.
  open_entry();
  // The volume is not 0 or 1 here, so a scaling by it would show in the results.
  apply(dataline("ST", {"0", "0", "0", "5.147"}));
  apply(dataline("VE", {"2.0", "3.0", "-4.0", "5.0"}));
  // The first three fields are multiplied by 1e-5 and the fourth by 1e-8, the same powers as on
  // the V1 line.
  const double ve[] = {0, 2e-5, 3e-5, -4e-5, 5e-8};
  for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(gcre.vpar[n], ve[n]) << "vpar " << n;
}

TEST(Mindat, Transitions) {
  open_entry();
  apply(dataline("TR2", {"9.0", "9.0", "9.0", "9.0"}));  // no transition yet: ignored
  EXPECT_EQ(gcin.ntrans, 0);
  EXPECT_EQ(gcre.teq[1], 0.0);
  // TR1 opens transition t and TR2 completes the same one, so both arrays must hold t at index t.
  for (int t = 1; t <= 4; ++t) {
    const std::string v = std::to_string(t) + ".0";
    apply(dataline("TR1", {v.c_str()}));
    apply(dataline("TR2", {v.c_str()}));
  }
  EXPECT_EQ(gcin.ntrans, 4);
  for (int t = 1; t <= 4; ++t) {
    EXPECT_DOUBLE_EQ(gcre.tq1b[t], t);
    EXPECT_DOUBLE_EQ(gcre.teq[t], t);
  }
  const Stopped s = expect_stop([] {
    // The entry is still open with four transitions, so the first T1 of this loop is already the
    // fifth and stops the read.
    for (int t = 1; t <= 5; ++t) apply(dataline("T1", {"1.0"}));
  });
  EXPECT_EQ(s.screen, "\n\n more than 4 transitions for phase QUARTZ\n");
  EXPECT_EQ(s.results, "");
}

TEST(Mindat, UnreadableFieldStops) {
  const Stopped s = expect_stop([] {
    open_entry();
    // The second decimal point makes the field unreadable.
    apply(dataline("ST", {"-1000.0.0"}));
  });
  // The message shows the code padded to three characters and the phase name padded to sixteen.
  EXPECT_EQ(s.screen, recfx::dbbanner() +
                          "\n\n Troubles reading line: ST  for phase: QUARTZ          \n\n"
                          " check fieldwidths, multiple decimal points, O and 0,\n"
                          " or similar errors. (all input formats are: (5X,nD15.0)\n");
}

// --- completion ----------------------------------------------------------------

TEST(Minfin, NeedsStandardStateAndHeatCapacity) {
  struct Case {
    std::vector<std::string> lines;
    bool added;
  };
  // Both halves are required: C1 alone has no standard state, and C2 without another heat-capacity
  // line is not enough. AQ2 takes the place of the heat capacity.
  const Case cases[] = {
      {{ST, C1}, true},
      {{ST, dataline("CP3", {"1.0"})}, true},
      {{ST, dataline("C2", {"1.0"})}, false},
      {{C1}, false},
      {{ST, dataline("AQ2", {"1.0"})}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.size());
    sialo();
    pllo.dbtrace = true;
    int i = 0;
    const std::string screen = recfx::screen_of([&] {
      // The steps are called one by one in their required order: minnew opens the entry, mindat
      // (through apply) takes each data line, and minfin checks and stores the phase.
      inch.rec = "QUARTZ  SI(1)O(2)";
      minnew();
      for (const std::string& l : c.lines) apply(l);
      minfin();
      // The first nc places of the phase list belong to the components, so a phase was added only
      // if npha is greater than nc.
      i = plin.npha > plin.nc ? plin.npha : 0;
    });
    pllo.dbtrace = false;
    EXPECT_EQ(i != 0, c.added);
    EXPECT_EQ(screen, c.added ? " QUARTZ           O.K.\n" : " --------->QUARTZ           : not enough data\n");
  }
}

TEST(Minfin, PhaseListEntry) {
  sialo();
  // The section code becomes the type of the phases read under it, so it must be set before the
  // entry.
  secinfo.seccod = "FLU";
  const int i = entry("KYANITE  AL(2)SI(1)O(5)  ky", {dataline("ST", {"0", "0", "0", "4.412"}), C1});
  ASSERT_EQ(i, plin.nc + 1);
  EXPECT_EQ(plin.nsugg, plin.nc + 1);
  EXPECT_EQ(plch.abk[i].view(), "ky      ");
  EXPECT_EQ(plch.phasid[i].view(), "FLU");
  EXPECT_FALSE(inlo.null[i]);
  EXPECT_EQ(plin.isofix[i] + plin.emsol[i] + plin.fixsol[i], 0);
  const double xx[] = {0, 1, 2, 5, 0};  // SI, AL, O, E
  for (int k = 1; k <= plin.nc; ++k) EXPECT_DOUBLE_EQ(plre.xx[i][k], xx[k]) << k;
  // SI 1 + AL 2 + O 5 = 8.
  EXPECT_DOUBLE_EQ(gcre.formsum, 8.0);
  // The data are also written to the store under the phase number, from where darest fetches them
  // later.
  EXPECT_DOUBLE_EQ(dare.redata[i][DR_V0R], 4.412);
}

TEST(Minfin, AqueousAndExcludedPhasesAreNull) {
  sialo();
  const int aq = entry("SIO2,AQ  SI(1)O(2)", {ST, dataline("AQ1", {"1.0"})});
  ASSERT_NE(aq, 0);
  // The type left by the AQ1 line replaces the section's type, and an aqueous species is entered
  // as a null phase.
  EXPECT_EQ(plch.phasid[aq].view(), "AQU");
  EXPECT_TRUE(inlo.null[aq]);
  // A name starting with '$' is kept in the list as a null phase. Its type is MIN again, so the
  // aqueous type does not carry over from the entry before.
  const int ex = entry("$OPX  SI(1)O(2)", {ST, C1});
  ASSERT_NE(ex, 0);
  EXPECT_EQ(plch.phasid[ex].view(), "MIN");
  EXPECT_TRUE(inlo.null[ex]);
  EXPECT_EQ(plin.nexpha, 1);
}

TEST(Minfin, CombinedPhases) {
  sialo();
  const int ky = entry("KYANITE  AL(2)SI(1)O(5)", {ST, C1});
  const int sill = entry("SILLIMANITE  AL(2)SI(1)O(5)", {ST, C1});
  // A COM line gives the parts with their amounts, a fraction f and the name of a phase to make
  // null. It needs no ST or C1 line beside it. A positive f sets S0R to -R ln f.
  const int dis = entry("SILL-DIS  AL(2)SI(1)O(5)", {"COM  SILLIMANITE[1]  0.5  SILLIMANITE"});
  ASSERT_NE(dis, 0);
  // darest brings the stored data of this phase back into the working record, which the checks
  // below read.
  darest(dis);
  EXPECT_TRUE(gclo.comflag);
  EXPECT_EQ(gcin.ncom, 1);
  EXPECT_EQ(gcin.icom[1], sill);
  EXPECT_DOUBLE_EQ(gcre.ffcom[1], 1.0);
  EXPECT_NEAR(gcre.S0R, 8.3143 * std::log(2.0), 1e-12);  // -R ln 0.5
  // SILLIMANITE is the name at the end of the COM line, so it becomes null while the combined
  // phase stays active.
  EXPECT_TRUE(inlo.null[sill]);
  EXPECT_FALSE(inlo.null[dis]);

  // Parts with and without a blank between them, fractions; f = 0 keeps S0R.
  const int mix = entry("KY-SILL  AL(4)SI(2)O(10)",
                        {dataline("ST", {"0", "0", "7.0", "0"}), "COM  KYANITE[1/2] SILLIMANITE[1.5]  0  NONE"});
  ASSERT_NE(mix, 0);
  // The parts add up to the formula: AL 0.5 * 2 + 1.5 * 2 = 4, SI 0.5 + 1.5 = 2 and O 2.5 + 7.5 =
  // 10.
  darest(mix);
  EXPECT_EQ(gcin.ncom, 2);
  EXPECT_EQ(gcin.icom[1], ky);
  EXPECT_EQ(gcin.icom[2], sill);
  EXPECT_DOUBLE_EQ(gcre.ffcom[1], 0.5);
  EXPECT_DOUBLE_EQ(gcre.ffcom[2], 1.5);
  EXPECT_DOUBLE_EQ(gcre.S0R, 7.0);
  // NONE is the name of no phase, so no part is made null.
  EXPECT_FALSE(inlo.null[ky]);

  // With the trace on, a combination that does not add up to the phase's
  // composition is shown against the sum of its parts.
  pllo.dbtrace = true;
  const std::string screen =
      recfx::screen_of([] { entry("BAD-COM  AL(2)SI(1)O(5)", {"COM  KYANITE[2]  -1  NONE"}); });
  pllo.dbtrace = false;
  // Two KYANITE give SI 2, AL 4 and O 10, twice the formula in the header. The mismatch is only
  // reported; the phase is still added, as the last line shows.
  EXPECT_EQ(screen,
            " BAD-COM          check composition\n"
            "             SI   AL   O    E\n"
            " is          1.0  2.0  5.0  0.0\n"
            " should be   2.0  4.0 10.0  0.0\n"
            " BAD-COM          O.K.\n");
}

TEST(Minfin, CombinationErrorsStop) {
  const std::string DB = recfx::dbbanner();
  // `part` must be given padded to 16 characters, as the message prints it.
  auto notfound = [](const char* part) {
    return std::string("\n\n Troubles reading the \"COM\" line of phase: LATE-COM        \n") + " The phase: " +
           part + " was not found in the database\n possible reasons:\n"
                  "   a) The phase is not in the database\n"
                  "   b) The phase is excluded by \"USE\"-variable or composition\n"
                  "   c) The phase is located in the database after LATE-COM        \n";
  };
  // Eleven parts, one more than the limit of 10 in the message, written without blanks between
  // them.
  std::string eleven;
  for (int n = 0; n < 11; ++n) eleven += "KYANITE[1]";
  struct Case {
    const char* what;
    std::string com, screen;
  };
  // A part has to be in the phase list before the COM line is completed, and ANDALUSITE never is.
  // KYANITE without brackets is reported as not found although it was read just before.
  const Case cases[] = {
      {"part defined later", "COM  ANDALUSITE[1]  0  X", DB + notfound("ANDALUSITE      ")},
      {"part without brackets", "COM  KYANITE  0  X", DB + notfound("KYANITE         ")},
      {"eleven parts", "COM  " + eleven + "  0  X",
       FATAL_BANNER + "\n\n The maximum number of parts of a combined phase is set to:    10\n"
                      " This limit was exceeded with the phase: LATE-COM        \n possible action:\n"
                      "   a) Increase the value of COMPMAX in the parameter statements\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Stopped s = expect_stop([&] {
      sialo();
      entry("KYANITE  AL(2)SI(1)O(5)", {ST, C1});
      entry("LATE-COM  AL(2)SI(1)O(5)", {c.com});
    });
    EXPECT_EQ(s.screen, c.screen);
  }
}

TEST(Minfin, PhaseLimit) {
  const Stopped s = expect_stop([] {
    sialo();
    // Setting the count is enough to make the list look full; the next phase would be number 501,
    // and the entry stops before it is stored.
    plin.npha = PHMAX;
    entry("QUARTZ  SI(1)O(2)", {ST, C1});
  });
  EXPECT_EQ(s.screen, FATAL_BANNER +
                          "\n\n The maximum number of phases is set to:   500\n"
                          " This limit was exeeded with the phase: QUARTZ          \n possible actions:\n"
                          "   a) Increase the value of PHMAX in the parameter statements\n"
                          "   b) Check the stabilities in smaller subsystems and then\n"
                          "      exclude (or delete) the unstable phases.\n");
}

}  // namespace
