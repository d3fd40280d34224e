#include "consistency/keywords_check.h"

#include <string>

#include "consistency/checkass.h"
#include "consistency/checkkrea.h"
#include "consistency/checkexch.h"
#include "consistency/checkreport.h"
#include "consistency/checktab.h"
#include "consistency/checkval.h"
#include "consistency/expinput.h"
#include "consistency/plotexp.h"
#include "consistency/stability.h"
#include "consistency/valpt.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "state/experiment.h"

namespace {

/// Last column of the "-" fill of the gating lines.
constexpr int GATE_END = 129;

/// Five blanks, the phase under test (16 characters), the text and "-" up to GATE_END.
void gate_line(std::string_view text) {
  std::string l = fw::x(5) + std::string(conch.chkph.view()) + std::string(text);
  l.resize(GATE_END, '-');
  pust2(UNIT_CHECK, l);
}

/// The gate of the value and exchange checks on the experiment's assemblage
/// status: false when no assemblage check has run (header and message); after
/// an assemblage that was not confirmed the experiment is marked failed and
/// the check runs.
bool assemblage_gate(const Konloc& k) {
  if (k.asstat == -1) {
    prtfirst();
    gate_line(" check assemblage first <");
    return false;
  }
  if (k.asstat > 0) {
    gate_line(" assemblage not stable <");
    conin.ifail = 1;
  }
  return true;
}

/// The phase under test and its variable token: chkph, chkel, divis, chkelch.
void phase_and_variable(Konloc& k) {
  taxi(k.ch001, conch.chkph);
  transl(conch.chkph);
  funtaxi(k.ch001, conch.chkel, conre.divis, conch.chkelch);
}

/// A value and its second token: the observed range vmin, vmax.
void observed(Konloc& k, double& vmin, double& vmax) {
  double x = 0.0;
  geli(k.ch001, x);
  Fstr<32> second;
  taxi(k.ch001, second);
  minmax(x, second, vmin, vmax);
}

/// CHECKCOM and SHOWCOM.
Flow valpt(Konloc& k) {
  phase_and_variable(k);
  observed(k, conre.vmin, conre.vmax);
  geli(k.ch001, conre.appdir);
  if (assemblage_gate(k)) {
    conch.key1 = "TC";
    conch.tunit0 = "TC";
    conin.chkstat = 0;
    // After a property check the database in memory is the whole one: the
    // value is that of the experiment's chosen phases.
    if (conlo.dbfull && !conch.buformul.isblank()) chosenread();
    checkvalpt();
  }
  conlo.tosum = true;
  return Flow::Next;
}

}  // namespace

Flow kw_checkass(Konloc& k) {
  conch.expec = k.ch001;
  conch.tunit0 = "TC";
  conin.chkstat = 0;
  conin.npass = 0;
  conin.nmass = 0;
  for (;;) {
    Fstr<32> word;
    taxi(k.ch001, word);
    if (word.isblank()) break;
    const char sign = word.at(1);
    if (sign != '+' && sign != '-') continue;
    int& n = sign == '+' ? conin.npass : conin.nmass;
    if (n == CHOMAX)
      fatal(Banner::Fatal, {" More than 45 \"" + std::string(1, sign) + "\" phases on a CHECKASS line:",
                            " a check holds at most CHOMAX = 45 of each"});
    Fstr<32> name(word.sub(2, 32));
    transl(name);
    ++n;
    if (sign == '+') {
      conch.pass[n] = name;
      conin.passfl[n] = 1;
    } else {
      conch.mass[n] = name;
      conin.massfl[n] = 1;
    }
  }
  checkass(k.asstat);
  conin.ishow = conlo.showall ? 1 : 0;
  // The assemblage check draws its experiment into the block's pressure-
  // temperature and fluid-composition plots.
  for (int i = 1; i <= conin.nplot; ++i)
    if (conch.autotyp[i] == "PT " || conch.autotyp[i] == "TXC") plotdraw(i);
  return Flow::Next;
}

Flow kw_stability(Konloc& k) {
  Fstr<32> word;
  taxi(k.ch001, word);
  transl(word);
  Fstr<32> sign;
  taxi(k.ch001, sign);
  stability(word.sub(1, 16), sign.at(1));
  return Flow::Next;
}

Flow kw_checkcom(Konloc& k) { return valpt(k); }

Flow kw_showcom(Konloc& k) {
  conlo.tosum = false;
  return valpt(k);
}

Flow kw_exch(Konloc& k) {
  geli(k.ch001, conre.xcini);
  observed(k, conre.xcmin, conre.xcmax);
  geli(k.ch001, conre.ycini);
  observed(k, conre.ycmin, conre.ycmax);
  if (assemblage_gate(k)) checkexch();
  return Flow::Next;
}

Flow kw_checkval(Konloc& k) {
  phase_and_variable(k);
  observed(k, conre.vmin, conre.vmax);
  checkval();
  return Flow::Next;
}

Flow kw_lnk(Konloc& k) {
  observed(k, conre.vmin, conre.vmax);
  checkkrea();
  return Flow::Next;
}

Flow kw_checktab(Konloc& k) {
  checktab(k);
  k.ch001.blank();
  return Flow::Next;
}

Flow kw_prtcom(Konloc& k) {
  if (++k.nprtc == 1) pust2(UNIT_CHECK, fw::x(5) + std::string(19, '-'));
  phase_and_variable(k);
  prtcom();
  return Flow::Next;
}
