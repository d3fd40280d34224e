#include "consistency/keywords_check.h"

#include <string>

#include "consistency/checkass.h"
#include "consistency/checkkrea.h"
#include "consistency/checkexch.h"
#include "consistency/checkreport.h"
#include "consistency/checktab.h"
#include "consistency/checkval.h"
#include "consistency/expinput.h"
#include "consistency/keywords_comp.h"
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
/// A divisor of 0 ("V/0", "V/") is refused: the value would be infinite.
void phase_and_variable(Konloc& k, std::string_view what) {
  taxi(k.ch001, conch.chkph);
  transl(conch.chkph);
  funtaxi(k.ch001, conch.chkel, conre.divis, conch.chkelch);
  if (conre.divis == 0.0) drvrefuse(k, what, "The variable " + conch.chkelch.str() + " has the divisor 0");
}

/// A value and its second token: the observed range vmin, vmax; a line that
/// lacks them or gives a reversed range is refused. Returns the value.
double observed(Konloc& k, std::string_view value, double& vmin, double& vmax, bool& upperend) {
  double x = 0.0;
  if (const std::string why = readrange(k.ch001, value, x, vmin, vmax, upperend); !why.empty())
    drvrefuse(k, "check", why);
  return x;
}
double observed(Konloc& k, std::string_view value, double& vmin, double& vmax) {
  bool upperend = false;
  return observed(k, value, vmin, vmax, upperend);
}

/// An exchange fraction as written on the EXCH line must lie in 0..1.
void fraction(const Konloc& k, std::string_view name, double x) {
  if (!(x >= 0.0 && x <= 1.0)) drvrefuse(k, "check", "The " + std::string(name) + " = " + numshown(x) + " lies outside 0 to 1");
}

/// The initial fraction of an exchange phase: present and in 0..1.
double initial(Konloc& k, std::string_view name) {
  if (fibla(k.ch001) == 0) drvrefuse(k, "check", "The " + std::string(name) + " is missing");
  double x = 0.0;
  geli(k.ch001, x);
  fraction(k, name, x);
  return x;
}

/// The observed fraction of an exchange phase and its range: the fraction and
/// a range end written as a number lie in 0..1 (a "+u" or "p%" range may
/// reach past them: the KD bounds are taken at 1e-6 and 0.999999).
void observedfraction(Konloc& k, std::string_view name, double& vmin, double& vmax) {
  bool upperend = false;
  fraction(k, name, observed(k, name, vmin, vmax, upperend));
  if (upperend) fraction(k, "upper end of " + std::string(name), vmax);
}

/// CHECKCOM and SHOWCOM.
Flow valpt(Konloc& k) {
  phase_and_variable(k, "check");
  observed(k, "observed value", conre.vmin, conre.vmax);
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
  // The first character of the sign word is the expected sign.
  if (sign.isblank())
    drvrefuse(k, "check", "A sign is needed after the phase: \"+\" (stable) or \"-\" (unstable)");
  if (sign.at(1) != '+' && sign.at(1) != '-')
    drvrefuse(k, "check", "The sign " + sign.str() + " is neither \"+\" (stable) nor \"-\" (unstable)");
  stability(word.sub(1, 16), sign.at(1));
  return Flow::Next;
}

Flow kw_checkcom(Konloc& k) { return valpt(k); }

Flow kw_showcom(Konloc& k) {
  conlo.tosum = false;
  return valpt(k);
}

Flow kw_exch(Konloc& k) {
  conre.xcini = initial(k, "initial X1");
  observedfraction(k, "X1", conre.xcmin, conre.xcmax);
  conre.ycini = initial(k, "initial X2");
  observedfraction(k, "X2", conre.ycmin, conre.ycmax);
  if (assemblage_gate(k)) checkexch();
  return Flow::Next;
}

Flow kw_checkval(Konloc& k) {
  phase_and_variable(k, "check");
  // The property check evaluates these three alone.
  const std::string_view prop = conch.chkel.trim();
  if (prop.empty()) drvrefuse(k, "check", "A property is needed after the phase: S, V or CP");
  if (prop != "S" && prop != "V" && prop != "CP")
    drvrefuse(k, "check", "The property " + conch.chkel.str() + " is none of S, V and CP");
  observed(k, "observed value", conre.vmin, conre.vmax);
  checkval();
  return Flow::Next;
}

Flow kw_lnk(Konloc& k) {
  observed(k, "observed ln K", conre.vmin, conre.vmax);
  rcoeffbalance();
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
  phase_and_variable(k, "composition print");
  prtcom();
  return Flow::Next;
}
