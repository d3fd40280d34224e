// Fixed phases and seeds: the "FIXED PHASES" and "SEEDS" sections, which refer
// to solutions read before them. A fixed phase is a new phase of the phase list
// with a fixed mixture of a solution's endmembers, whose Gibbs energy comes
// from the solution's model; a seed is a start composition of a solution for
// the minimizer.
#include <climits>
#include <cmath>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/text.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

std::string reject_line(std::string_view reason) {
  return " --------->" + std::string(gcch.gcname.view()) + " : " + fw::a(reason, 60);
}

[[noreturn]] void not_endmember(std::string_view part) {
  fatal(Banner::Database,
        {"", "",
         " Troubles reading the \"fixed\" phase: " + std::string(gcch.gcname.view()),
         " The phase: " + fw::a(part, 16) + " is not an endmember of the solution " +
             std::string(inch.cursol.view()),
         " possible reasons:", "   a) The phase is not in the database",
         "   b) The phase is excluded by \"USE\"-variable or composition",
         "   c) The phase is located in the database after " + std::string(inch.cursol.view())});
}

// Endmember fractions of solution is must lie in 0..1 unless its model code
// allows negative ones (solok clear; an ideal solution never takes them).
bool bounded(int is) { return pllo.solok[is] || plch.modell[is].at(1) == 'I'; }

[[noreturn]] void fraction_stop(std::string_view kind, int is, int e, std::string_view line) {
  fatal(Banner::Database,
        {"", "",
         " Troubles reading the " + std::string(kind) + ": the endmember fractions of the solution " +
             std::string(plch.solnam[is].trim()) + " lie between 0 and 1",
         " The endmember " + std::string(plch.name[plin.em[is][e]].trim()) +
             " has a fraction outside that range in the line:",
         " " + std::string(line.substr(0, static_cast<size_t>(labla(line))))});
}

// Position of the endmember of solution is whose phase name is `part`, 0 when none.
int endmember(int is, std::string_view part) {
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  if (part.size() > 16) return 0;
  const Fstr<16> name(part);
  for (int e = 1; e <= plin.nend[is]; ++e)
    if (plch.name[plin.em[is][e]] == name) return e;
  return 0;
}

}  // namespace

void fixnew() {
  const Fstr<500> line = inch.rec;
  double flag = 0.0;
  geli(inch.rec, flag);
  taxi(inch.rec, gcch.gcname);
  // The flag is held as an integer: a number beyond that range is refused.
  if (!(std::fabs(flag) < -static_cast<double>(INT_MIN)))
    fatal(Banner::Database,
          {"", "", " Troubles reading the \"fixed\" phase: " + std::string(gcch.gcname.view()),
           " Its flag must lie between " + std::to_string(-INT_MAX) + " and " + std::to_string(INT_MAX) +
               " in the line:",
           " " + std::string(line.sub(1, labla(line)))});
  const int iflag = static_cast<int>(flag);
  taxi(inch.rec, inch.cursol);
  taxi(inch.rec, inch.formul);
  inlo.entok = true;
  inlo.null[plin.npha + 1] = iflag == 0;

  for (int i = 1; i <= plin.npha; ++i)
    if (plch.name[i] == gcch.gcname) {
      inlo.entok = false;
      if (pllo.dbtrace) dbline(reject_line("Defined more than once in database"));
      return;
    }
  int is = 0;
  for (int k = 1; k <= plin.nsol && is == 0; ++k)
    if (plch.solnam[k] == inch.cursol) is = k;
  if (is == 0) {
    inlo.entok = false;
    if (pllo.dbtrace)
      dbline(reject_line("Solution phase not found : " + std::string(inch.cursol.view())));
    return;
  }

  clearrecord();
  gcre.formsum = 0.0;

  // Endmember list: parts NAME(x); a repeated endmember keeps its last amount.
  double x[EMAX + 1] = {};
  std::string_view rest = inch.formul.trim();
  while (fibla(rest) > 0) {
    rest.remove_prefix(static_cast<size_t>(fibla(rest) - 1));
    const size_t open = rest.find('(');
    const size_t close = open == std::string_view::npos ? open : rest.find(')', open);
    // A part without its parentheses names no endmember either.
    if (close == std::string_view::npos) not_endmember(rest.substr(0, open));
    const std::string_view part = rest.substr(0, open);
    const int e = endmember(is, part);
    if (e == 0) not_endmember(part);
    Fstr<250> amount(rest.substr(open + 1, close - open - 1));
    geli(amount, x[e]);
    rest.remove_prefix(close + 1);
  }
  // Amounts are not normalised: they give fractions in 0..1 when none is negative.
  if (bounded(is))
    for (int e = 1; e <= plin.nend[is]; ++e)
      if (!(x[e] >= 0.0)) fraction_stop("\"fixed\" phase " + std::string(gcch.gcname.trim()), is, e, line.view());

  const int i = plin.npha + 1;
  if (i > PHMAX) phmaxstop();
  plin.npha = i;
  ++plin.nsugg;
  plch.name[i] = gcch.gcname;
  plch.abk[i] = gcch.gcname.sub(1, 8);
  plch.phasid[i] = "MIN";
  for (int k = 1; k <= plin.nc; ++k) {
    double s = 0.0;
    for (int e = 1; e <= plin.nend[is]; ++e) s += x[e] * plre.xx[plin.em[is][e]][k];
    plre.xx[i][k] = s;
  }
  plin.emsol[i] = 0;
  plin.fixsol[i] = 0;
  gclo.fixflag = true;
  plin.isofix[i] = is;
  for (int e = 1; e <= EMAX; ++e) plre.xemfix[i][e] = e <= plin.nend[is] ? x[e] : 0.0;
  plin.fixpha[is] = iflag;
  if (pllo.dbtrace) dbline(" " + std::string(gcch.gcname.view()) + " O.K.");
  dasave(i);
}

void sednew() {
  const Fstr<500> line = inch.rec;
  Fstr<250> word;
  taxi(inch.rec, word);
  int is = 0;
  if (labla(word) <= 16) {
    const Fstr<16> name(word.view());
    for (int k = 1; k <= plin.nsol && is == 0; ++k)
      if (plch.solnam[k] == name) is = k;
  }
  if (is == 0) return;

  const int n = plin.nsed + 1;
  if (n > SEEDMAX)
    fatal(Banner::Fatal, {"", "", " The maximum number of seeds is set to: " + fw::i(SEEDMAX, 5),
                          " This limit was exceeded with a seed of the solution: " +
                              std::string(plch.solnam[is].view()),
                          " possible action:",
                          "   a) Increase the value of SEEDMAX in the parameter statements"});
  plin.nsed = n;
  plin.sis[n] = is;
  for (int e = 1; e <= EMAX; ++e) plre.sxx[n][e] = 0.0;
  if (pllo.dbtrace)
    dbline(" seedling in database: NSED =" + fw::i(n, 4) + "  , solution " + fw::i(is, 3) + "  " +
           std::string(plch.solnam[is].view()));

  while (true) {
    double v = 0.0;
    taxi(inch.rec, word);
    geli(inch.rec, v);
    if (word.isblank()) break;
    const int e = endmember(is, word.trim());
    if (e > 0) plre.sxx[n][e] = v;
  }
  double s = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) s += plre.sxx[n][e];
  if (s == 0.0) {
    plin.nsed = n - 1;
    return;
  }
  for (int e = 1; e <= plin.nend[is]; ++e) plre.sxx[n][e] /= s;
  if (bounded(is))
    for (int e = 1; e <= plin.nend[is]; ++e)
      if (!(plre.sxx[n][e] >= 0.0 && plre.sxx[n][e] <= 1.0)) fraction_stop("seed", is, e, line.view());
}
