/*
 * Writes the text blocks of the check report: an experiment header from the experiment record, and
 * a phase list and a single-value print from the equilibrium last left in the shared state. The
 * last two compute no equilibrium, so the caller must have evaluated its point beforehand. The
 * line builder for missing values only returns a string, which the caller writes out.
 */
#include "consistency/checkreport.h"

#include <algorithm>

#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/phase.h"

namespace {

/// Width of the "=" rules of the header, and of the rule that marks an
/// experiment not used for fitting.
constexpr int HEADRULE = 130;
// 109 signs plus the 21 characters of " not used for fitting" make 130, so the line ends flush
// with the full rule.
constexpr int NOFITRULE = 109;
/// Columns of the title and description lines.
constexpr int TEXTCOL1 = 2, TEXTCOL2 = 129;
/// Significant digits of the composition print.
constexpr int PRTDIGITS = 8;

void both_pustcol(std::string_view text) {
  pustcol(SCREEN, text, TEXTCOL1, TEXTCOL2);
  pustcol(UNIT_CHECK, text, TEXTCOL1, TEXTCOL2);
}

/// A labelled text line (" REAC: " and the like) when the text is not blank.
void labelled(std::string_view label, std::string_view text) {
  if (labla(text) == 0) return;
  pust2(UNIT_CHECK, std::string(label) + std::string(text.substr(0, static_cast<size_t>(labla(text)))));
}

}  // namespace

// Columns count from 1, so column c is index c - 1. A base of 10 characters with fillend 112 and
// msgcol 114 leaves column 11 blank, fills 12 to 112 and starts the message at 114. A base
// reaching past msgcol is overwritten there by the message, and whatever passes len is cut.
std::string misline(std::string_view base, char fill, int fillend, std::string_view msg, int msgcol, int len) {
  std::string s(static_cast<size_t>(len), ' ');
  const int l = std::min(static_cast<int>(base.size()), len);
  s.replace(0, static_cast<size_t>(l), base.substr(0, static_cast<size_t>(l)));
  for (int c = l + 2; c <= std::min(fillend, len); ++c) s[static_cast<size_t>(c - 1)] = fill;
  for (size_t i = 0; i < msg.size() && msgcol - 1 + static_cast<int>(i) < len; ++i)
    s[static_cast<size_t>(msgcol - 1) + i] = msg[i];
  s.resize(static_cast<size_t>(labla(s)));
  return s;
}

void prtfirst() {
  if (conlo.trace) pust(SCREEN, "-> PRTFIRST");
  pust2(UNIT_CHECK, "");
  pust2(UNIT_CHECK, std::string(HEADRULE, '='));
  if (!conlo.tofit) pust2(UNIT_CHECK, std::string(NOFITRULE, '=') + " not used for fitting");
  // Leading blanks of the title are dropped: a first character in column 3 gives offset 2. The
  // test keeps a result of 0 from becoming a negative offset.
  const int f = fibla(conch.title);
  both_pustcol(conch.title.view().substr(static_cast<size_t>(f > 0 ? f - 1 : 0)));
  both_pustcol(conch.exper.trim());
  labelled(" REAC: ", conch.nicreac);
  labelled(" INFO1: ", conch.info1);
  labelled(" COMM1: ", conch.comm1);
  labelled(" COMM2: ", conch.comm2);
  for (int k = 1; k <= conin.nact; ++k)
    pust2(UNIT_CHECK, "log a(" + conch.actnam[k].str() + ") = " + fw::f(conre.aloga[k], 10, 4));
  if (conre.xco2 > 0.0)
    pust2(UNIT_CHECK, "X(CO2) = " + fw::x(2) + fw::f(conre.xco2, 7, 4) + fw::x(2) + fw::f(conre.dxco2, 7, 4));
  for (int i = 1; i <= conin.nplot; ++i)
    pust2(UNIT_CHECK, " plotfile: " + conch.autoplot[i].str() + "  typ: " + std::string(conch.autotyp[i].view()));
}

void shortsum() {
  for (int i = 1; i <= plin.nstable; ++i) {
    Fstr<20> nam;
    int isol = 0;
    getname(i, isol, nam);
    pust2(UNIT_CHECK, "     n, phase :" + fw::f(plre.nn[i], 10, 4) + "  " + nam.str());
  }
}

void prtcom() {
  if (conlo.trace) pust2(UNIT_CHECK, "printing compositions");
  int iph = 0, isol = 0, icode = 0;
  double value = 0.0;
  getval(conch.chkph, conch.chkel, conre.divis, iph, isol, icode, value);
  Fstr<40> num;
  int len = 0;
  makezahl(value, PRTDIGITS, num, len);
  const std::string ph = "     " + conch.chkph.str();
  // Written before the lookup result is tested, so the number counts only if no missing-value line
  // follows.
  pust2(UNIT_CHECK, ph + "  " + conch.chkelch.str() + "   " + std::string(num.sub(1, len)));
  if (iph == 0)
    pust2(UNIT_CHECK, misline(ph, '.', 112, "phase not stable 2", 114));
  else if (icode == 0)
    pust2(UNIT_CHECK, misline(ph + " : " + conch.chkel.str(), '-', 113, "unknown element", 115));
}
