// Pure-phase entries of the sections "MINERAL DATA" and "GAS DATA": the
// header line (selection and clearing of the current phase record), the coded
// data lines, and the completion that adds the phase to the phase list.

#include <cmath>
#include <string>
#include <string_view>

#include "database/records.h"
#include "env/chemie.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/fstr.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// Widths of the header words.
constexpr int NAMELEN = 16;
constexpr int ABKLEN = 8;
constexpr int USELEN = 15;
/// Working width of a header word before it is cut (the reader's line window).
constexpr int WORDLEN = 250;
/// Data fields: 15 characters each, the first starting in column 6.
constexpr int FIELDLEN = 15;
constexpr int FIELD1 = 6;
constexpr int MAXFIELDS = 7;
/// Implied decimals of a number without a point on the gas lines.
constexpr int GASDEC = 8;
/// Scaling of the V1 and VE coefficients: first three and fourth.
constexpr double VSCALE = 1e5;
constexpr double VSCALE4 = 1e8;
/// Largest difference of a combined phase's composition from its parts' sum.
constexpr double COMTOL = 1e-10;
/// Run-component columns of the composition check, per line.
constexpr int CHECKPERLINE = 20;

// --- writing -----------------------------------------------------------------

/// One line to the screen and then to the results file ("" is an empty line).
void line2(std::string_view text) {
  if (text.empty()) {
    io::write(SCREEN, "");
    io::write(RESULTS, "");
  } else {
    pust2(RESULTS, text);
  }
}

std::string name16() { return std::string(gcch.gcname.view()); }

/// Rejection line of the trace.
void reject(std::string_view reason) {
  if (pllo.dbtrace) line2(" --------->" + name16() + " : " + fw::a(reason, 60));
}

// --- data-line table -----------------------------------------------------------

/// Where a field goes: a scalar of the record, or element n of an array
/// (Cpk(n), Xpar(n), Vpar(n)), or a transition member of transition n.
enum class To {
  G0R, H0R, S0R, V0R, GASA0, GASA1, GASB0, GASB1, DIST1, DIST2, DISVOL,
  CPK, XPAR, VPAR, ASPK, TRP1, TRP2, TRP3, TRP4, TRP5, TRP6, TEQ, TQ1B
};

struct Slot {
  To to;
  int n;  ///< element of an array target; 0 for the others
};

/// What a line does besides storing its fields.
enum class Kind {
  ST, RK, VDW, CS1, CS2, CPSEEN, CP2, D1, D2, AQ1, AQ2, AQP, HQ1, TR1, TR2, CSK, TL1,
  V1, VE, V2, V3, HP98, HP11, TAIT, EXPTP
};

struct Code {
  std::string_view a, b;  ///< the code and its other form ("" when none)
  Kind kind;
  int nf;                 ///< fields read
  int dec;                ///< implied decimals without a point
  Slot to[MAXFIELDS];
};

constexpr Slot C(int n) { return {To::CPK, n}; }
constexpr Slot X(int n) { return {To::XPAR, n}; }
constexpr Slot V(int n) { return {To::VPAR, n}; }
constexpr Slot S(To t) { return {t, 0}; }

/// The numeric data-line codes in the order they are tested; a two-letter code
/// is the two letters followed by a blank. SPC, EXT and COM lines hold words
/// and are handled apart.
constexpr Code CODES[] = {
    {"ST ", "", Kind::ST, 4, 0, {S(To::G0R), S(To::H0R), S(To::S0R), S(To::V0R)}},
    {"R-K", "", Kind::RK, 4, GASDEC, {S(To::GASA0), S(To::GASA1), S(To::GASB0), S(To::GASB1)}},
    {"VDW", "", Kind::VDW, 4, GASDEC, {S(To::GASA0), S(To::GASA1), S(To::GASB0), S(To::GASB1)}},
    {"CS1", "", Kind::CS1, 2, GASDEC, {S(To::GASA0), S(To::GASB0)}},
    {"CS2", "", Kind::CS2, 2, GASDEC, {S(To::GASA0), S(To::GASB0)}},
    {"CP1", "C1 ", Kind::CPSEEN, 4, 0, {C(1), C(4), C(3), C(8)}},
    {"CP3", "C3 ", Kind::CPSEEN, 4, 0, {C(1), C(2), C(3), C(4)}},
    {"CP2", "C2 ", Kind::CP2, 5, 0, {C(6), C(2), C(5), C(7), C(9)}},
    {"D1 ", "", Kind::D1, 5, 0, {X(1), X(4), X(3), X(8), X(6)}},
    {"D2 ", "", Kind::D2, 5, 0, {X(2), X(5), S(To::DIST1), S(To::DIST2), S(To::DISVOL)}},
    {"AQ1", "", Kind::AQ1, 5, 0, {C(1), C(2), C(8), C(9), C(7)}},
    {"AQ2", "", Kind::AQ2, 4, 0, {X(1), X(2), X(3), X(4)}},
    {"AQP", "", Kind::AQP, 2, 0, {X(1), X(2)}},
    {"HQ1", "", Kind::HQ1, 1, 0, {X(1)}},
    {"TR1", "T1 ", Kind::TR1, 5, 0, {S(To::TQ1B), S(To::TRP1), S(To::ASPK), S(To::TRP2), S(To::TRP3)}},
    {"TR2", "T2 ", Kind::TR2, 4, 0, {S(To::TEQ), S(To::TRP6), S(To::TRP5), S(To::TRP4)}},
    {"CSK", "", Kind::CSK, 7, 0,
     {S(To::ASPK), S(To::TRP2), S(To::TRP4), S(To::TQ1B), S(To::TRP3), S(To::TRP6), S(To::TEQ)}},
    {"TL1", "", Kind::TL1, 2, 0, {V(12), V(13)}},
    {"V1 ", "", Kind::V1, 4, 0, {V(1), V(2), V(3), V(4)}},
    {"VE ", "", Kind::VE, 4, 0, {V(1), V(2), V(3), V(4)}},
    {"V2 ", "", Kind::V2, 3, 0, {V(5), V(6), V(7)}},
    {"V3 ", "", Kind::V3, 4, 0, {V(8), V(9), V(10), V(11)}},
    {"VHP", "", Kind::HP98, 5, 0, {V(1), V(2), V(12), V(13), V(3)}},
    {"VH2", "", Kind::HP98, 3, 0, {X(1), X(2), X(3)}},
    {"V11", "", Kind::HP11, 6, 0, {V(5), X(1), X(2), X(3), V(10), V(11)}},
    {"EX1", "", Kind::TAIT, 4, 0, {V(5), X(1), X(2), X(3)}},
    {"BW1", "", Kind::HP11, 6, 0, {X(4), X(5), X(6), X(7), X(8), X(9)}},
    {"VG ", "", Kind::EXPTP, 2, 0, {V(1), V(2)}},
    {"LA1", "", Kind::HP11, 3, 0, {V(12), V(13), V(3)}},
    {"DK1", "", Kind::HP11, 1, 0, {V(8)}},
};

/// The record member a field goes to; t is the transition of a transition line.
double& target(Slot s, int t) {
  switch (s.to) {
    case To::G0R: return gcre.G0R;
    case To::H0R: return gcre.H0R;
    case To::S0R: return gcre.S0R;
    case To::V0R: return gcre.V0R;
    case To::GASA0: return gcre.gasa0;
    case To::GASA1: return gcre.gasa1;
    case To::GASB0: return gcre.gasb0;
    case To::GASB1: return gcre.gasb1;
    case To::DIST1: return gcre.dist1;
    case To::DIST2: return gcre.dist2;
    case To::DISVOL: return gcre.disvol;
    case To::CPK: return gcre.cpk[s.n];
    case To::XPAR: return gcre.xpar[s.n];
    case To::VPAR: return gcre.vpar[s.n];
    case To::ASPK: return gcre.aspk[t];
    case To::TRP1: return gcre.trp1[t];
    case To::TRP2: return gcre.trp2[t];
    case To::TRP3: return gcre.trp3[t];
    case To::TRP4: return gcre.trp4[t];
    case To::TRP5: return gcre.trp5[t];
    case To::TRP6: return gcre.trp6[t];
    case To::TEQ: return gcre.teq[t];
    case To::TQ1B: return gcre.tq1b[t];
  }
  return gcre.G0R;  // not reached: every target is listed
}

void volflags(bool v1, bool v2, bool v3) {
  gclo.v1flag = v1;
  gclo.v2flag = v2;
  gclo.v3flag = v3;
}

/// Gas lines switch off the other gas form and every volume form.
void gasflags(bool rk, bool vdw) {
  gclo.rkflag = rk;
  gclo.vdwflag = vdw;
  volflags(false, false, false);
}

[[noreturn]] void badfield() {
  fatal(Banner::Database,
        {"", "", " Troubles reading line: " + std::string(inch.cod.view()) + " for phase: " + name16(), "",
         " check fieldwidths, multiple decimal points, O and 0,",
         " or similar errors. (all input formats are: (5X,nD15.0)"});
}

[[noreturn]] void toomanytrans() {
  fatal(Banner::None, {"", "", " more than 4 transitions for phase " + std::string(gcch.gcname.trim())}, SCREEN);
}

/// Sets the flags of a numeric line after its fields are stored.
void lineflags(Kind k) {
  switch (k) {
    case Kind::ST: inlo.stseen = true; break;
    case Kind::RK: gasflags(true, false); break;
    case Kind::VDW: gasflags(false, true); break;
    case Kind::CS1: gcin.eoscod = eos::CSGAS; gasflags(false, false); break;
    case Kind::CS2: gcin.eoscod = eos::CORK; gasflags(false, false); break;
    case Kind::CPSEEN: inlo.cpseen = true; break;
    case Kind::CP2: break;
    case Kind::D1: gclo.disflag = true; break;
    case Kind::D2: break;
    case Kind::AQ1: gclo.aqflag = true; secinfo.aqcod = "AQU"; inlo.cpseen = true; break;
    case Kind::AQ2: inlo.cpseen = true; break;
    case Kind::AQP: gclo.aqflag = true; secinfo.aqcod = "AQP"; inlo.cpseen = true; break;
    case Kind::HQ1: gclo.aqflag = true; secinfo.aqcod = "AQ2"; inlo.cpseen = true; break;
    case Kind::TR1: gcin.trkind = trk::LAMBDA; break;
    case Kind::TR2: break;
    case Kind::CSK: gcin.trkind = trk::SERIES; inlo.cpseen = true; volflags(false, false, false); break;
    case Kind::TL1: gclo.tl1flag = true; break;
    case Kind::V1:
      // The polynomial coefficients are stored as volumes: scaled by V0R as it
      // stands when the line is read.
      for (int n = 1; n <= 3; ++n) gcre.vpar[n] = gcre.vpar[n] / VSCALE * gcre.V0R;
      gcre.vpar[4] = gcre.vpar[4] / VSCALE4 * gcre.V0R;
      volflags(true, false, false);
      break;
    case Kind::VE:
      for (int n = 1; n <= 3; ++n) gcre.vpar[n] /= VSCALE;
      gcre.vpar[4] /= VSCALE4;
      gcin.eoscod = eos::TAITP;
      volflags(false, false, false);
      break;
    case Kind::V2: volflags(false, true, false); break;
    case Kind::V3: volflags(false, false, true); break;
    case Kind::HP98: gcin.eoscod = eos::HP98; volflags(false, false, false); break;
    case Kind::HP11: gcin.eoscod = eos::HP11; volflags(false, false, false); break;
    case Kind::TAIT: gcin.eoscod = eos::TAIT; volflags(false, false, false); break;
    case Kind::EXPTP: gcin.eoscod = eos::EXPTP; volflags(false, false, false); break;
  }
}

/// Reads the fields of a numeric line into the record.
void numeric(const Code& c) {
  int t = 0;
  if (c.kind == Kind::TR1 || c.kind == Kind::CSK) {
    t = ++gcin.ntrans;
    if (t > NTRANSMAX) toomanytrans();
  } else if (c.kind == Kind::TR2) {
    t = gcin.ntrans;
    if (t == 0) return;
  }
  for (int f = 0; f < c.nf; ++f) {
    const int col = FIELD1 + f * FIELDLEN;
    double v = 0.0;
    if (!fw::readf(inch.rec.sub(col, col + FIELDLEN - 1), c.dec, v)) badfield();
    target(c.to[f], t) = v;
  }
  lineflags(c.kind);
}

/// SPC or EXT line: the second word names the special-phase routine.
void special() {
  Fstr<500> rest(inch.rec);
  taxi(rest, inch.chword);
  taxi(rest, gcch.fall);
  gclo.spcflag = true;
  inlo.stseen = inlo.cpseen = true;
}

/// COM line: combination text, number f, and the part that becomes a null phase.
void combination() {
  Fstr<500> rest(inch.rec);
  taxi(rest, inch.chword);
  taxi(rest, inch.formul);
  double f = 0.0;
  geli(rest, f);
  taxi(rest, secinfo.comnam);
  if (f > 0.0) gcre.S0R = -sure.R * std::log(f);
  gclo.comflag = true;
  inlo.stseen = inlo.cpseen = true;
}

// --- completion ------------------------------------------------------------------

[[noreturn]] void partmissing(std::string_view part) {
  fatal(Banner::Database,
        {"", "", " Troubles reading the \"COM\" line of phase: " + name16(),
         " The phase: " + fw::a(part, NAMELEN) + " was not found in the database", " possible reasons:",
         "   a) The phase is not in the database",
         "   b) The phase is excluded by \"USE\"-variable or composition",
         "   c) The phase is located in the database after " + name16()});
}

/// Resolves the parts NAME[factor] of the combination text in `formul`.
void parts(int i) {
  gcin.ncom = 0;
  std::string_view rest = inch.formul.trim();
  while (fibla(rest) != 0) {
    rest.remove_prefix(static_cast<size_t>(fibla(rest) - 1));
    const size_t open = rest.find('[');
    const size_t close = open == std::string_view::npos ? open : rest.find(']', open);
    // A part without its bracketed factor cannot name a phase.
    if (close == std::string_view::npos) partmissing(rest);
    const Fstr<NAMELEN> part(rest.substr(0, open));
    Fstr<500> factor(rest.substr(open + 1, close - open - 1));
    int j = 1;
    while (j < i && !(plch.name[j] == part)) ++j;
    if (j == i) partmissing(rest.substr(0, open));
    if (part == secinfo.comnam) inlo.null[j] = true;
    if (gcin.ncom == COMPMAX)
      fatal(Banner::Fatal, {"", "", " The maximum number of parts of a combined phase is set to: " + fw::i(COMPMAX, 5),
                            " This limit was exceeded with the phase: " + name16(), " possible action:",
                            "   a) Increase the value of COMPMAX in the parameter statements"});
    double c = 0.0;
    geli(factor, c);
    ++gcin.ncom;
    gcin.icom[gcin.ncom] = j;
    gcre.ffcom[gcin.ncom] = c;
    rest.remove_prefix(close + 1);
  }
}

/// Values of the composition check, CHECKPERLINE to a line.
void checkrow(std::string head, const double* v) {
  for (int k = 1; k <= plin.nc; ++k) {
    head += fw::f(v[k], 5, 1);
    if (k % CHECKPERLINE == 0 && k < plin.nc) {
      line2(head);
      head = std::string(11, ' ');
    }
  }
  line2(head);
}

/// Trace check of a combined phase: its composition against the sum of its parts.
void comcheck(int i) {
  double sum[COMAX + 1] = {};
  bool differs = false;
  for (int k = 1; k <= plin.nc; ++k) {
    for (int j = 1; j <= gcin.ncom; ++j) sum[k] += gcre.ffcom[j] * plre.xx[gcin.icom[j]][k];
    if (std::fabs(plre.xx[i][k] - sum[k]) > COMTOL) differs = true;
  }
  if (!differs) return;
  line2(" " + name16() + " check composition");
  std::string head(13, ' ');
  for (int k = 1; k <= plin.nc; ++k) {
    head += std::string(plch.chname[k].sub(1, 3)) + "  ";
    if (k % CHECKPERLINE == 0 && k < plin.nc) {
      line2(head);
      head = std::string(13, ' ');
    }
  }
  line2(head);
  checkrow(" is        ", plre.xx[i]);
  checkrow(" should be ", sum);
}


/// The USE-code test of a phase with code `c` against the selection string.
bool usematch(std::string_view c) {
  const std::string_view u = inch.use.sub(1, inin.luse);
  bool ok = false;
  for (size_t k = 0; k < u.size() && !ok; ++k) {
    if (u[k] == ',') break;
    ok = c.find(u[k]) != std::string_view::npos || u[0] == '*';
  }
  // A named code "*NAME" is admitted only by ",NAME" in the selection string.
  if (c[0] == '*') {
    const std::string_view named = c.substr(1, c.find(' ', 1) - 1);
    ok = u.find("," + std::string(named)) != std::string_view::npos;
  }
  return ok;
}

bool picked() {
  if (plin.npickr <= 0) return true;
  const std::string minus = "-" + std::string(gcch.gcname.view());
  bool in = false;
  for (int j = 1; j <= plin.npickr; ++j) {
    if (vergl(plch.pickr[j], minus)) return false;
    if (vergl(plch.pickr[j], gcch.gcname)) in = true;
  }
  return in;
}

}  // namespace

void clearrecord() {
  gcre.G0R = gcre.H0R = gcre.S0R = gcre.V0R = 0.0;
  gcre.gasa0 = gcre.gasa1 = gcre.gasb0 = gcre.gasb1 = 0.0;
  for (int n = 1; n <= CPKMAX; ++n) gcre.cpk[n] = 0.0;
  for (int t = 1; t <= NTRANSMAX; ++t) {
    gcre.aspk[t] = gcre.trp1[t] = gcre.trp2[t] = gcre.trp3[t] = 0.0;
    gcre.trp4[t] = gcre.trp5[t] = gcre.trp6[t] = gcre.teq[t] = gcre.tq1b[t] = 0.0;
  }
  gcre.dist1 = gcre.dist2 = gcre.disvol = 0.0;
  for (int n = 1; n <= XPARMAX; ++n) gcre.xpar[n] = 0.0;
  for (int n = 1; n <= VPARMAX; ++n) gcre.vpar[n] = 0.0;
  for (int n = 1; n <= COMPMAX; ++n) gcre.ffcom[n] = 0.0;
  gcin.eoscod = eos::NONE;
  gcin.trkind = trk::LAMBDA;
  gcin.ntrans = gcin.ncom = 0;
  for (int n = 1; n <= COMPMAX; ++n) gcin.icom[n] = 0;
  gcch.fall.blank();
  gclo.disflag = gclo.rkflag = gclo.vdwflag = gclo.spcflag = gclo.comflag = false;
  gclo.v2flag = gclo.v3flag = gclo.aqflag = gclo.fixflag = gclo.tl1flag = false;
  gclo.v1flag = true;
}

void phmaxstop() {
  fatal(Banner::Fatal, {"", "", " The maximum number of phases is set to: " + fw::i(PHMAX, 5),
                        " This limit was exeeded with the phase: " + name16(), " possible actions:",
                        "   a) Increase the value of PHMAX in the parameter statements",
                        "   b) Check the stabilities in smaller subsystems and then",
                        "      exclude (or delete) the unstable phases."});
}

void minnew() {
  const int next = plin.npha + 1;
  Fstr<500> rest(inch.rec);
  Fstr<WORDLEN> name, abk;
  Fstr<USELEN> code;
  taxi(rest, name);
  taxi(rest, inch.formul);
  taxi(rest, abk);
  taxi(rest, code);
  if (code.isblank()) code = "N";
  inlo.entok = false;
  inlo.null[next] = false;

  // 1. Name and abbreviation, cut with a warning.
  if (labla(name) > NAMELEN) {
    io::write(SCREEN, "");
    pust(SCREEN, " WARNING: name too long: " + name.str() + " --> is truncated to: " + fw::a(name.view(), NAMELEN));
  }
  if (labla(abk) > ABKLEN) {
    io::write(SCREEN, "");
    pust(SCREEN, " WARNING: abbreviation too long: " + abk.str() + " --> is truncated to: " + fw::a(abk.view(), ABKLEN));
  }
  gcch.gcname = name.sub(1, NAMELEN);
  inch.curabk = abk.sub(1, ABKLEN);

  // 2. Pick list.
  if (!picked()) return reject("not picked");

  // 3. Formula; an unknown component stops the program here.
  Fstr<500> formula(inch.formul);
  chemie(COMAX, inin.ncdb, inch.oxyde, inre.oxanz, formula, inre.che);
  gcre.formsum = 0.0;
  for (int k = 1; k <= inin.ncdb; ++k) gcre.formsum += inre.che[k];

  // 4. USE code.
  if (!usematch(code.view())) return reject("Code not matching : \"" + std::string(code.view()) + "\"");

  // 5. Duplicate name.
  for (int j = 1; j <= plin.npha; ++j)
    if (plch.name[j] == gcch.gcname) return reject("Defined more than once in database");

  // 6. Composition: a component outside the system has che != 0 and chem = 0
  //    (the component E is always inside).
  if (code.at(1) == '-') {
    inlo.null[next] = true;
  } else {
    for (int k = 1; k <= inin.ncdb; ++k) {
      if (inre.che[k] == 0.0 || inre.chem[k] != 0.0 || inch.oxyde[k].trim() == "E") continue;
      if (code.at(1) != '+') return reject("Composition outside defined space");
      for (int m = 1; m <= inin.ncdb; ++m) inre.che[m] = 0.0;
      inlo.null[next] = true;
      break;
    }
  }

  // 8. Accepted.
  inlo.entok = true;
  clearrecord();
}

void mindat() {
  const std::string_view cod = inch.cod.view();
  if (cod == "SPC" || cod == "EXT") return special();
  if (cod == "COM") return combination();
  for (const Code& c : CODES)
    if (cod == c.a || cod == c.b) return numeric(c);
  // Any other code is ignored.
}

void minfin() {
  if (!inlo.stseen || !inlo.cpseen) {
    if (pllo.dbtrace) line2(" --------->" + name16() + " : not enough data");
    return;
  }
  const int i = plin.npha + 1;
  if (i > PHMAX) phmaxstop();
  plin.npha = i;
  if (gclo.comflag) parts(i);

  ++plin.nsugg;
  plch.name[i] = gcch.gcname;
  plch.abk[i] = inch.curabk.isblank() ? gcch.gcname.sub(1, ABKLEN) : inch.curabk.sub(1, ABKLEN);
  plin.isofix[i] = plin.emsol[i] = plin.fixsol[i] = 0;
  plch.phasid[i] = secinfo.seccod;
  if (gclo.aqflag) {
    plch.phasid[i] = secinfo.aqcod;
    inlo.null[i] = true;
  }
  if (gcch.gcname.at(1) == '$') {
    inlo.null[i] = true;
    ++plin.nexpha;
  }
  for (int k = 1; k <= plin.nc; ++k) plre.xx[i][k] = inre.che[inin.chmcod[k]];

  if (pllo.dbtrace) {
    if (gclo.comflag) comcheck(i);
    line2(" " + name16() + " O.K.");
  }
}
