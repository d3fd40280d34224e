// Margules records: blocks of the "MARGULES" section. A block header names a
// subsystem of endmembers ('DIOPSIDE - HEDENBERGITE - JADEITE'); each data line
// gives one term as a string of digits pointing into the header's list
// ('112  500  1.5  0.1  0  0': WH, WS, WV, WCP, WK). A term goes to every
// solution that expects Margules terms and has all endmembers of the header,
// translated into that solution's own endmember numbers.
#include <string>

#include "database/dbread.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

/// Length of the index-string word.
constexpr int IDXLEN = 25;

// The count must not be negative, since the cast to size_t would turn it into a huge length.
std::string head(int k) { return std::string(static_cast<size_t>(k), ' '); }

// The header names, one line each (10 blanks and the name), for the messages.
void header_names(std::string (&lines)[EMAX + 1]) {
  // Slot 0 stays empty because names are numbered from 1, matching the digits of an index string.
  for (int n = 1; n <= inin.nman; ++n) lines[n] = head(10) + std::string(inch.manam[n].view());
}

[[noreturn]] void mpomax_stop(int p) {
  shoutf();
  std::string names[EMAX + 1];
  header_names(names);
  dbline("");
  dbline("");
  dbline(" The maximum polynomial for the Margules parameters is set to " + fw::i(MPOMAX, 5));
  dbline(" A value of " + fw::i(p, 5) + " is needed for:");
  for (int n = 1; n <= inin.nman; ++n) dbline(names[n]);
  dbline(" possible action:");
  dbline("   a) Increase the value of MPOMAX in the parameter statements");
  stopprog();
}

// By the time this runs, the index word has been taken off the record, so the remaining record
// shows what follows it and the word itself is printed separately.
[[noreturn]] void digits_stop(std::string_view idx) {
  const std::string_view rest = inch.rec.sub(1, labla(inch.rec));
  fatal(Banner::Fatal, {"", "", " Troubles reading Margules parameters", "",
                        " Remaining record: " + std::string(rest),
                        " The following string cannot be converted to a real number: " +
                            std::string(idx)});
}

[[noreturn]] void bounds_stop(std::string_view idx) {
  shoutd();
  std::string names[EMAX + 1];
  header_names(names);
  dbline("");
  dbline("");
  dbline(" The index of a Margules Parameter is out of bounds: " + std::string(idx));
  dbline(" subsystem:");
  for (int n = 1; n <= inin.nman; ++n) dbline(names[n]);
  stopprog();
}

// The numbers were written after the index string with single blanks, so the
// word holds them all and the line would enter zeros.
[[noreturn]] void split_stop(std::string_view line) {
  fatal(Banner::Database,
        {"", "", " Troubles reading Margules parameters",
         " The index string and each number must be separated by two or more blanks:",
         " " + std::string(line)});
}

// Reached after all header names were found in solution `is`, so a large block that fits no
// solution does not stop the program.
[[noreturn]] void manmax_stop(int is) {
  shoutf();
  std::string names[EMAX + 1];
  header_names(names);
  dbline("");
  dbline("");
  dbline(" The maximum number of endmembers in the header of a Margules block" +
         std::string(" one solution can take is set to ") + fw::i(MANMAX, 5));
  dbline(" The solution " + std::string(plch.solnam[is].view()) + " has all " +
         fw::i(inin.nman, 5) + " endmembers of the block:");
  for (int n = 1; n <= inin.nman; ++n) dbline(names[n]);
  dbline(" possible action:");
  dbline("   a) Split the block into blocks of at most MANMAX endmembers");
  stopprog();
}

[[noreturn]] void mamax_stop(int is) {
  fatal(Banner::Fatal,
        {"", "",
         " The maximum number of Margules parameters for each solution phase is set to " +
             fw::i(MAMAX, 5),
         " The solution " + std::string(plch.solnam[is].view()) + " needs more Margules parameters",
         " possible action:", "   a) Increase the value of MAMAX in the parameter statements"});
}

}  // namespace

// Turns the header into inch.manam[1..nman], the list that the digits of the following data lines
// point into. It must therefore run before mardat.
void marnew() {
  // Every blank-minus-blank of the first 250 characters becomes three blanks,
  // so the names are separated by at least two blanks.
  char* r = inch.rec.c;
  // The bound keeps r[i + 2] within the 250 characters. A hyphen inside a name has no blanks
  // around it and survives. Only the middle character is overwritten, so a blank shared by two
  // separators still serves the second one.
  for (int i = 0; i + 2 < 250; ++i)
    if (r[i] == ' ' && r[i + 1] == '-' && r[i + 2] == ' ') r[i + 1] = ' ';
  inin.nman = 0;
  for (int n = 1; n <= EMAX; ++n) inch.manam[n].blank();
  for (int n = 1; n <= EMAX; ++n) {
    taxi(inch.rec, inch.manam[n]);
    if (inch.manam[n].isblank()) break;
    inin.nman = n;
  }
  // A mixing term needs at least two endmembers, so a header with one name or none is not
  // accepted.
  inlo.entok = inin.nman >= 2;
}

// Checks the whole index string before any solution is changed, then adds the term to each
// matching solution. The digits count header names, and ind turns them into the solution's own
// numbers.
void mardat() {
  // Copied before taxi takes words off the record, so that split_stop can still show the complete
  // line.
  const Fstr<250> line(inch.rec.sub(1, 250));
  Fstr<IDXLEN> word;
  taxi(inch.rec, word);
  inch.chword = word;
  // The polynomial degree is the number of characters before the first blank: '112' has its blank
  // at position 4, giving p = 3. A word without a blank keeps the full length.
  int p = IDXLEN;
  for (int i = 1; i <= IDXLEN; ++i)
    if (word.at(i) == ' ') {
      p = i - 1;
      break;
    }
  // Must come before the digits are stored, because d has room for MPOMAX of them.
  if (p > MPOMAX) mpomax_stop(p);
  const std::string_view idx = word.sub(1, p);

  int d[MPOMAX + 1] = {};
  for (int i = 1; i <= p; ++i) {
    const char c = word.at(i);
    if (c < '0' || c > '9') digits_stop(word.trim());
    d[i] = c - '0';
  }
  // A separate pass, so a non-digit anywhere is reported ahead of a bad index. Zero is a valid
  // digit but no header position, and it stops here.
  for (int i = 1; i <= p; ++i)
    if (d[i] < 1 || d[i] > inin.nman) bounds_stop(idx);
  // With '112 500 1.5' the word is 11 characters long while p is 3, which reveals the single
  // blanks.
  if (labla(word) > p) split_stop(line.trim());

  double w[6] = {};  // WH, WS, WV, WCP, WK
  for (int k = 1; k <= 5; ++k) geli(inch.rec, w[k]);

  for (int is = 1; is <= plin.nsol; ++is) {
    if (!inlo.marcod[is]) continue;
    // ind(n): the solution's endmember number of header name n.
    int ind[EMAX + 1] = {};
    // The search ends at the first header name the solution lacks. Its ind entry stays 0, which
    // marks it as not found because endmember numbers start at 1.
    bool all = true;
    for (int n = 1; n <= inin.nman && all; ++n) {
      for (int k = 1; k <= plin.nend[is]; ++k)
        if (plch.name[plin.em[is][k]] == inch.manam[n]) {
          ind[n] = k;
          break;
        }
      all = ind[n] > 0;
    }
    if (!all) continue;
    if (inin.nman > MANMAX) manmax_stop(is);
    // The new count is stored after the limit check, so nmarg never exceeds MAMAX.
    const int im = plin.nmarg[is] + 1;
    if (im > MAMAX) mamax_stop(is);
    plin.nmarg[is] = im;
    plin.range[is][im] = inin.nman;
    plin.poly[is][im] = p;
    // Entries for endmembers outside the block must read zero, so the full width is cleared before
    // the block's own entries are set.
    for (int e = 1; e <= EMAX; ++e) {
      plre.dsjdx[is][im][e] = 0.0;
      plin.qq[is][im][e] = 0;
      plin.sjind[is][im][e] = 0;
    }
    // Covers every header name, even one the digits do not use: '112' under a header of three
    // names also sets dsjdx for the third.
    for (int n = 1; n <= inin.nman; ++n) {
      plin.sjind[is][im][n] = ind[n];
      plre.dsjdx[is][im][ind[n]] = 1.0;
    }
    for (int i = 1; i <= MPOMAX; ++i) plin.indx[is][im][i] = 0;
    // If the three header names are endmembers 2, 3 and 1 of the solution, '112' gives indx 2, 2,
    // 3 with qq[2] = 2 and qq[3] = 1. The qq counts of a term add up to its poly.
    for (int i = 1; i <= p; ++i) {
      plin.indx[is][im][i] = ind[d[i]];
      ++plin.qq[is][im][ind[d[i]]];
    }
    plre.wh[is][im] = w[1];
    plre.ws[is][im] = w[2];
    plre.wv[is][im] = w[3];
    plre.wcp[is][im] = w[4];
    plre.wk[is][im] = w[5];
    // Comes last because marginfo prints from the stored arrays, not from the values just read.
    if (pllo.dbtrace) {
      dbline(" " + std::string(plch.solnam[is].view()) + ": MARGULES-PARAMETER " + std::string(idx));
      marginfo(is, im);
    }
  }
}

// Expects term im of solution is to be completely stored, and changes nothing.
void marginfo(int is, int im) {
  auto out = [](const std::string& s) { io::write(SCREEN, s); };
  auto i3 = [](int v) { return fw::i(v, 3); };
  const std::string ij = i3(is) + "," + i3(im);
  out("");
  out("IS = solution number =" + i3(is));
  out("IM = margules parameter of solution IS");
  out("IE = endmember of solution IS");
  out("II = indices (1-POLY");
  out(" NMARG(IS)");
  out(" NMARG(" + i3(is) + ") =" + i3(plin.nmarg[is]));
  out("   RANGE(IS,IM)");
  out("   RANGE(" + ij + ") =" + i3(plin.range[is][im]));
  out("   POLY(IS,IM)");
  out("   POLY(" + ij + ") =" + i3(plin.poly[is][im]));
  const struct {
    const char* title;
    const char* value;
    double v;
  } coef[] = {
      {"   WH(IS,IM)", "    WH(", plre.wh[is][im]},    {"   WS(IS,IM)", "    WS(", plre.ws[is][im]},
      {"   WV(IS,IM)", "    WV(", plre.wv[is][im]},    {"   WCP(IS,IM)", "   WCP(", plre.wcp[is][im]},
      {"   WK(IS,IM)", "    WK(", plre.wk[is][im]},
  };
  for (const auto& c : coef) {
    out(c.title);
    out(c.value + ij + ") =" + fw::f(c.v, 20, 10));
  }
  // Runs over the solution's endmembers. For sjind, however, the position counts header names, so
  // entries beyond RANGE print as 0.
  for (int ie = 1; ie <= plin.nend[is]; ++ie) {
    const std::string ije = ij + "," + i3(ie) + ") =";
    out("   DSJDX(IS,IM,IE)");
    out("   DSJDX(" + ije + fw::f(plre.dsjdx[is][im][ie], 4, 1));
    out("   QQ(IS,IM,IE)");
    out("   QQ(" + ije + i3(plin.qq[is][im][ie]));
    out("   SJIND(IS,IM,IE)");
    out("   SJIND(" + ije + i3(plin.sjind[is][im][ie]));
  }
  for (int ii = 1; ii <= plin.poly[is][im]; ++ii) {
    out("     INDX(IS,IM,II)");
    out("     INDX(" + ij + "," + i3(ii) + ") =" + i3(plin.indx[is][im][ii]));
  }
}
