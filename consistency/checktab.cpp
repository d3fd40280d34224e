#include "consistency/checktab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "consistency/expinput.h"
#include "consistency/fluidpoint.h"
#include "consistency/valpt.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "report/results.h"
#include "state/experiment.h"
#include "state/files.h"

namespace {

/// The reference point of a "V/V0" table: 25 degrees Celsius, 1 bar.
constexpr double TREF = 25.0, PREF = 1.0;
/// Largest difference between the given and the guessed Z that passes.
constexpr double ZTOL = 0.25;
/// Columns of the bulk line.
constexpr int BULKCOL1 = 1, BULKCOL2 = 129;

/// Passes over the rows of a table that is not checked.
void skiprows(Konloc& k) {
  Fstr<250> row;
  while (drvread(k, row) && !row.isblank()) {
  }
}

/// Header, bulk and phases lines of the table.
void tablehead(std::string_view unit, double z) {
  conch.exper = "Table:  " + conch.chkph.str() + "  " + conch.chkelch.str() + " unit = " + std::string(unit) +
                "  Z = " + fw::fl(z, 5, 1);
  prtfirst();
  const Fstr<250> bulk(" bulk: " + conch.buformul.str());
  pustcol(SCREEN, bulk, BULKCOL1, BULKCOL2);
  pustcol(UNIT_CHECK, bulk, BULKCOL1, BULKCOL2);
  std::string ph = " phases: ";
  for (int i = 1; i <= std::min(conin.nchoose0, CHOMAX); ++i) ph += " " + conch.choose0[i].str();
  pust2(UNIT_CHECK, ph.substr(0, 250));
}

/// Why the table cannot be checked; empty when it can.
std::string refusal(std::string_view unit, double z) {
  const std::string_view key = conch.key1.trim();
  if (key != "TC" && key != "TK") return std::string(key);
  // Written as a negation so that a NaN is refused as well; z later divides ANGMOL.
  if (vergl(unit, "ANG") && !(z > 0.0)) return "Z must be above 0";
  return {};
}

/// One row into the record: the point, its uncertainties and the bracket.
/// A row that lacks one of them, gives a reversed range or a point below
/// 0 K or 0 bar is refused, quoting the row (k.asread) and its line number.
void readrow(Konloc& k, TextRef row) {
  k.asread = row;
  const auto need = [&](double& x, const char* name) {
    if (fibla(row) == 0)
      drvrefuse(k, "table row", std::string("The row lacks its ") + name +
                                    ": a row holds T, dT, P, dP, the value and its range");
    geli(row, x);
  };
  need(conre.texp, "temperature");
  need(conre.dtexp, "temperature uncertainty");
  need(conre.pexp, "pressure");
  need(conre.dpexp, "pressure uncertainty");
  double value = 0.0;
  bool upperend = false;
  if (const std::string why = readrange(row, "observed value", value, conre.vmin, conre.vmax, upperend); !why.empty())
    drvrefuse(k, "table row", why);
  const bool kelvin = conch.key1.trim() == "TK";
  if (kelvin ? conre.texp <= 0.0 : conre.texp <= ABSZERO_C)
    drvrefuse(k, "table row", "The temperature " + numshown(conre.texp) +
                                  (kelvin ? " K lies at or below 0 K" : " C lies at or below 0 K (-273.15 C)"));
  if (conre.pexp < 0.0) drvrefuse(k, "table row", "The pressure " + numshown(conre.pexp) + " bar lies below 0");
}

}  // namespace

double guessz(double vmea, double zdb) {
  int iph = 0, icode = 0;
  // A point not computed guesses nothing: the row's own check reports it.
  double vcal = 0.0;
  Novolume why;
  if (!fluidpt([&] { vcal = evalvalue(conre.texp, conre.pexp, conch.key1.trim() == "TK", iph, icode).v; }, why))
    return zdb;
  pust(SCREEN, "V(mea) = " + fw::f(vmea, 20, 10) + "V(cal) = " + fw::f(vcal, 20, 10));
  if (vcal == 0.0) return zdb;
  return std::round(vmea * zdb / vcal);
}

void checktab(Konloc& k) {
  TextRef line = k.ch001;
  if (conlo.trace) pust(SCREEN, " check table (CHECKTAB)");
  taxi(line, conch.tabid);
  taxi(line, conch.key1);
  taxi(line, conch.key2);
  taxi(line, conch.chkph);
  transl(conch.chkph);
  funtaxi(line, conch.chkel, conre.divis, conch.chkelch);
  if (conre.divis == 0.0) drvrefuse(k, "table", "The variable " + conch.chkelch.str() + " has the divisor 0");
  Fstr<32> unit;
  taxi(line, unit);
  double z = 0.0;
  geli(line, z);
  conre.appdir = 0.0;

  tablehead(unit.trim(), z);
  if (conch.buformul.isblank()) {
    bulkmissing();
    skiprows(k);
    return;
  }
  if (const std::string why = refusal(unit, z); !why.empty()) {
    pust2(UNIT_CHECK, "     table not checked: " + why);
    skiprows(k);
    return;
  }
  conch.tunit0 = conch.key1.trim() == "TK" ? "TK" : "TC";
  chosenread();

  double v0 = 1.0;
  if (conch.chkel == "V/V0") {
    eqpt(TREF, PREF);
    conch.chkel = "V";
    unit = "rat";
    int iph = 0, isol = 0, icode = 0;
    getval(conch.chkph, "V", conre.divis, iph, isol, icode, v0);
  }
  const bool ang = vergl(unit, "ANG"), rat = vergl(unit, "RAT");
  const double f = ang ? ANGMOL / z : 1.0;

  Fstr<250> row;
  int n = 0;
  while (drvread(k, row) && !row.isblank()) {
    if (row.at(1) == '!') continue;
    readrow(k, row);
    const double scale = rat ? v0 : (ang ? f : 1.0);
    conre.vmin *= scale;
    conre.vmax *= scale;
    conch.exper = conch.tabid.str() + "-" + std::to_string(++n);
    if (n == 1 && unit.trim() == "ANG" && conch.chkel == "V") {
      const double zg = guessz((conre.vmin + conre.vmax) / 2.0, z);
      if (!(std::fabs(zg - z) <= ZTOL)) {
        pust(SCREEN, conch.chkph.str() + "  database ZPFU = " + fw::f(z, 4, 1));
        pust(SCREEN, conch.chkph.str() + "  guessed  ZPFU = " + fw::f(zg, 4, 1));
        stopprog();
      }
    }
    conin.chkstat = 0;
    checkvalpt();
  }
}
