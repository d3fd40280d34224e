// Solution records of the "SOLUTION DATA" section and their close.
//
// An entry is a header line 'GARNET  SITE,MARGULES  (X(3):MG,FE,CA-Y(2):AL,FE3)'
// (name, model code, site list), one line per endmember 'ALMANDINE
// FE,FE,FE-AL,AL  [a  b  c]' (phase name, occupancy, optional van Laar size
// numbers) and optional 'REF text' lines. The solution being read occupies slot
// nsol+1; the close commits it, prunes the site species no endmember uses and
// builds the site-species tables.
#include <string>

#include "database/dbread.h"
#include "database/rank.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/input.h"
#include "state/phase.h"
#include "thermo/models.h"

namespace {

bool has(std::string_view text, std::string_view key) { return text.find(key) != std::string_view::npos; }

std::string cursol() { return std::string(inch.cursol.view()); }

/// Positions of site s of solution is: the integer part of its multiplicity.
int positions(int is, int s) { return static_cast<int>(plre.sitmul[is][s]); }

[[noreturn]] void work_stop(std::string_view what) {
  fatal(Banner::Database,
        {"", "",
         " The " + std::string(what) + " of solution: " + cursol() + " needs more than " +
             fw::i(SOLWORK, 5) + " characters",
         " when its separators are written as blanks"});
}

// Expands `text` into the working text `wt`: each character of `seps` becomes
// two blanks, a "-" (when `minus`) blank, blank, "-", blank, blank.
void expand(std::string_view text, std::string_view seps, bool minus, Fstr<SOLWORK>& wt,
            std::string_view what) {
  wt.blank();
  int k = 0;
  auto put = [&](std::string_view s) {
    if (k + static_cast<int>(s.size()) > SOLWORK) work_stop(what);
    for (char c : s) wt.c[k++] = c;
  };
  const int n = labla(text);
  for (int i = 0; i < n; ++i) {
    const char c = text[static_cast<size_t>(i)];
    if (minus && c == '-')
      put("  -  ");
    else if (seps.find(c) != std::string_view::npos)
      put("  ");
    else
      put(std::string_view(&c, 1));
  }
}

[[noreturn]] void sitmax_stop(int n) {
  fatal(Banner::Database,
        {"", "", " The maximum number of sites in a solution phase is set to " + fw::i(SITMAX, 5),
         " The solution: " + cursol() + " has " + fw::i(n, 5) + " sites", " possible actions:",
         "   a) Increase the value of SITMAX in the parameter statements",
         "   b) If not all endmembers are considered, the solution may",
         "      be re-defined with less mixing sites"});
}

[[noreturn]] void site_stop(int s, std::string_view what, int limit) {
  fatal(Banner::Database,
        {"", "", " The maximum number of " + std::string(what) + " is set to " + fw::i(limit, 5),
         " The solution: " + cursol() + " needs more on site " +
             std::string(plch.chsite[plin.nsol + 1][s].trim())});
}

// Removes species e of site s of slot is (names move down, occupancies above e
// decrease by one).
void drop_species(int is, int s, int e) {
  for (int k = e; k < plin.nelps[is][s]; ++k) plch.elons[is][s][k] = plch.elons[is][s][k + 1];
  plch.elons[is][s][plin.nelps[is][s]].blank();
  --plin.nelps[is][s];
  for (int k = 1; k <= plin.nend[is]; ++k)
    for (int c = 1; c <= positions(is, s); ++c)
      if (plin.elsi[is][k][s][c] > e) --plin.elsi[is][k][s][c];
}

// Removes site s of slot is: every later site moves down one place.
void drop_site(int is, int s) {
  for (int t = s; t < plin.nsite[is]; ++t) {
    plre.sitmul[is][t] = plre.sitmul[is][t + 1];
    plch.chsite[is][t] = plch.chsite[is][t + 1];
    plin.nelps[is][t] = plin.nelps[is][t + 1];
    for (int k = 1; k <= SPECMAX; ++k) plch.elons[is][t][k] = plch.elons[is][t + 1][k];
    for (int k = 1; k <= plin.nend[is]; ++k)
      for (int c = 1; c <= positions(is, t + 1); ++c)
        plin.elsi[is][k][t][c] = plin.elsi[is][k][t + 1][c];
  }
  --plin.nsite[is];
}

// The "negative fractions allowed" flag: a "-" of its own in the model code.
// After the first ")" a "-" that follows a digit or point, or an exponent
// letter after one, is the exponent sign of the ideal-mixing factor
// (")1e-3", ")1.5-3") and no flag; a leading sign (")-1") still is one.
bool negflag(std::string_view code) {
  const size_t close = code.find(')');
  auto numeric = [&](size_t k) { return (code[k] >= '0' && code[k] <= '9') || code[k] == '.'; };
  auto exponent = [&](size_t k) { return code[k] == 'E' || code[k] == 'e' || code[k] == 'D' || code[k] == 'd'; };
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] != '-') continue;
    if (close == std::string_view::npos || i < close) return true;
    if (i >= close + 2 && numeric(i - 1)) continue;
    if (i >= close + 3 && exponent(i - 1) && numeric(i - 2)) continue;
    return true;
  }
  return false;
}

// Rank of the site-species amounts emxx(is, 1..nsiel, 1..nend) of slot is:
// below nend, some change of the endmember fractions leaves every site
// fraction as it is.
Rankmat sitemat;
int siterank(int is) {
  const int n = plin.nend[is], m = plin.nsiel[is];
  if (m == 0) return 0;
  for (int j = 1; j <= m; ++j)
    for (int k = 1; k <= n; ++k) sitemat[j][k] = plre.emxx[is][j][k];
  int rank = 0;
  komplex(m, n, sitemat, rank);
  return rank;
}

bool used(int is, int s, int e) {
  for (int k = 1; k <= plin.nend[is]; ++k)
    for (int c = 1; c <= positions(is, s); ++c)
      if (plin.elsi[is][k][s][c] == e) return true;
  return false;
}

}  // namespace

void solnew() {
  const int is = plin.nsol + 1;
  plin.nend[is] = 0;
  plch.solinfo[is].blank();
  inlo.exsol[is] = false;
  pllo.laar[is] = false;

  Fstr<60> name;
  taxi(inch.rec, name);
  taxi(inch.rec, inch.modcod);
  if (labla(name) > 16) {
    io::write(SCREEN, "");
    io::write(SCREEN, " WARNING: solutionname too long: " + name.str() + " --> is truncated to: " +
                          std::string(name.sub(1, 16)));
  }
  inch.cursol = name.sub(1, 16);
  const std::string_view code = inch.modcod.view();
  if (has(code, "SKIP")) {
    if (pllo.dbtrace) dbline(" --------->" + cursol() + " : explicitly excluded");
    return;
  }
  if (has(code, "EXCL")) {
    ++plin.nexsol;
    inlo.exsol[is] = true;
  }
  inlo.entok = true;
  plin.nsite[is] = 0;
  if (fibla(inch.rec) == 0) return;

  Fstr<SOLWORK> wt;
  expand(inch.rec.view(), "():,", true, wt, "site list");
  Fstr<8> word;
  while (true) {
    taxi(wt, word);
    if (word.isblank()) return;
    const int s = plin.nsite[is] + 1;
    if (s > SITMAX) sitmax_stop(s);
    plin.nsite[is] = s;
    plch.chsite[is][s] = word;
    double m = 0.0;
    geli(wt, m);
    // The range is checked on the number, so its integer part always exists.
    if (m >= SPECMAX + 1.0) site_stop(s, "positions on a site", SPECMAX);
    plre.sitmul[is][s] = m > 0.0 ? m : 1.0;
    plin.nelps[is][s] = 0;
    while (true) {
      taxi(wt, word);
      if (word == Fstr<8>("-")) break;
      if (word.isblank()) return;
      const int k = plin.nelps[is][s] + 1;
      if (k > SPECMAX) site_stop(s, "species on a site", SPECMAX);
      plin.nelps[is][s] = k;
      plch.elons[is][s][k] = word;
    }
  }
}

void soldat() {
  const int is = plin.nsol + 1;
  const int k = plin.nend[is] + 1;
  plre.vlaa[is][k] = 0.0;
  plre.vlaa0[is][k] = 0.0;
  plre.vlaat[is][k] = 0.0;
  plre.vlaap[is][k] = 0.0;

  Fstr<16> emname;
  taxi(inch.rec, emname);
  if (emname == Fstr<16>("REF")) {
    const int i = fibla(inch.rec);
    if (i > 0)
      plch.solinfo[is] = inch.rec.sub(i, labla(inch.rec));
    else
      plch.solinfo[is].blank();
    return;
  }

  Fstr<SOLWORK> occ;
  taxi(inch.rec, occ);
  double a = 0.0;
  geli(inch.rec, a);
  if (a != 0.0) {
    plre.vlaa0[is][k] = a;
    geli(inch.rec, plre.vlaat[is][k]);
    geli(inch.rec, plre.vlaap[is][k]);
    pllo.laar[is] = true;
  }

  // Occupancy: int(sitmul) species words per site, sites in header order;
  // commas and minus signs only separate the words.
  Fstr<SOLWORK> wt;
  expand(occ.view(), ",-", false, wt, "occupancy");
  for (int s = 1; s <= plin.nsite[is]; ++s)
    for (int c = 1; c <= positions(is, s); ++c) {
      taxi(wt, inch.chword);
      const Fstr<8> sp(inch.chword.sub(1, 8));
      int j = 0;
      for (int t = 1; t <= plin.nelps[is][s] && j == 0; ++t)
        if (plch.elons[is][s][t] == sp) j = t;
      if (j == 0)
        fatal(Banner::Database, {"", "", " Solution: " + cursol() + " endmember: " + std::string(emname.view()),
                                 " the element \"" + std::string(sp.view()) +
                                     "\" was not defined for this solution."});
      plin.elsi[is][k][s][c] = j;
    }

  for (int p = 1; p <= plin.npha; ++p)
    if (plch.name[p] == emname && !inlo.null[p]) {
      if (k > EMAX)
        fatal(Banner::Database,
              {"", "",
               " The maximum number of endmembers in a solution phase is set to " + fw::i(EMAX, 5),
               " The solution: " + cursol() + " has " + fw::i(k, 5) + " endmembers",
               " possible actions:", "   a) Increase the value of EMAX in the parameter statements",
               "   b) Very unstable endmembers may be omitted. (carefully)"});
      plin.nend[is] = k;
      if (inlo.exsol[is]) inlo.null[p] = true;
      plin.em[is][k] = p;
      if (pllo.dbtrace) dbline(" " + cursol() + ": " + std::string(emname.view()) + " O.K.");
      return;
    }
  if (pllo.dbtrace)
    dbline(" " + cursol() + " --------->" + std::string(emname.view()) + " not a considered phase");
}

void solfin() {
  const int is = plin.nsol + 1;
  if (plin.nend[is] < 2) {
    if (pllo.dbtrace) {
      dbline(" --------->" + cursol() + " : less than two endmembers");
      dbline(" ");
    }
    return;
  }
  const bool site = has(inch.modcod.view(), "SITE");
  if (site && plin.nsite[is] == 0) inch.modcod.blank();
  const std::string_view code = inch.modcod.view();
  const bool ext = has(code, "EXT");

  // A catalogue model without activity formulas cannot take part in the run.
  if (ext && modelof(inch.cursol.view()) != Model::None && !solform(inch.cursol.view())) {
    dbline("");
    dbline(" " + cursol() + " : the built-in model gives no activities, the solution is left out");
    return;
  }

  plin.nsol = is;
  if (is > SOMAX)
    fatal(Banner::Database,
          {"", "", " The maximum number of solution phases is set to " + fw::i(SOMAX, 5),
           " This limit was exeeded with the phase: " + cursol(), " possible action:",
           "   a) Increase the value of SOMAX in the parameter statements"});
  plre.alpha[is] = 1.0;
  pllo.solok[is] = true;

  const size_t close = code.find(')');
  if (close != std::string_view::npos) {
    Fstr<50> rest(code.substr(close + 1));
    if (!rest.isblank()) {
      double a = 0.0;
      geli(rest, a);
      if (a > 0.0) plre.alpha[is] = a;
    }
  }
  if (negflag(code)) pllo.solok[is] = false;
  plch.modell[is] = (site && plin.nsite[is] > 0) ? "S" : "I";

  // Pruning: species that no endmember places anywhere, then sites left with
  // at most one species.
  for (int s = 1; s <= plin.nsite[is];) {
    for (int e = 1; e <= plin.nelps[is][s];)
      if (used(is, s, e))
        ++e;
      else
        drop_species(is, s, e);
    if (plin.nelps[is][s] <= 1)
      drop_site(is, s);
    else
      ++s;
  }

  // Site-species tables, site after site.
  plin.nsiel[is] = 0;
  for (int s = 1; s <= plin.nsite[is]; ++s)
    for (int e = 1; e <= plin.nelps[is][s]; ++e) {
      const int j = plin.nsiel[is] + 1;
      if (j > SIELMAX)
        fatal(Banner::Database,
              {"", "", " The maximum number of site species in a solution phase is set to " +
                           fw::i(SIELMAX, 5),
               " The solution: " + cursol() + " has more"});
      // Label 'SPECIES(SITE)', at most 8 + 8 + 2 characters.
      const std::string_view sp = plch.elons[is][s][e].trim(), st = plch.chsite[is][s].trim();
      char label[20];
      size_t n = 0;
      for (char c : sp) label[n++] = c;
      label[n++] = '(';
      for (char c : st) label[n++] = c;
      label[n++] = ')';
      const std::string_view lab(label, n);
      if (n > 16)
        fatal(Banner::Database,
              {"", "", " The label of a site species is limited to" + fw::i(16, 5) + " characters",
               " The solution: " + cursol() + " has the site species " + std::string(lab)});
      plin.nsiel[is] = j;
      plch.siel[is][j] = lab;
      plin.nemqq[is][j] = 0;
      for (int k = 1; k <= plin.nend[is]; ++k) {
        int n = 0;
        for (int c = 1; c <= positions(is, s); ++c)
          if (plin.elsi[is][k][s][c] == e) ++n;
        plre.emxx[is][j][k] = n / plre.sitmul[is][s];
        if (n > 0) plin.emqq[is][j][++plin.nemqq[is][j]] = k;
      }
    }

  // Negative fractions of site-mixing endmembers are bounded only by the site
  // fractions; with endmembers that depend on each other there, a composition
  // could run off along a line of equal site fractions.
  if (!pllo.solok[is] && plch.modell[is].at(1) == 'S' && !ext) {
    const int rank = siterank(is);
    if (rank < plin.nend[is])
      fatal(Banner::Database,
            {"", "",
             " The solution: " + cursol() + " allows negative endmember fractions (\"-\" in its model code),",
             " but its endmembers are not independent on its sites: rank" + fw::i(rank, 3) + " for" +
                 fw::i(plin.nend[is], 3) + " endmembers",
             " possible actions:", "   a) Remove the \"-\" from the model code",
             "   b) Remove the endmembers that are combinations of the others"});
  }

  if (ext) {
    plch.modell[is] = "F";
    for (int k = 1; k <= plin.nend[is]; ++k) inch.manam[k] = plch.name[plin.em[is][k]];
    int n = 0;
    int emnr[EMAX + 1] = {};
    solini(inch.cursol.view(), plin.nend[is], inch.manam, n, emnr);
    if (n < 0)
      fatal(Banner::Fatal, {" " + cursol() + " :there is no data for " +
                            std::string(plch.name[plin.em[is][-n]].view()) + " in external subroutine"});
    plin.nembas[is] = n;
    for (int m = 1; m <= n; ++m) plin.embcod[is][m] = emnr[m];
  }

  plch.solnam[is] = inch.cursol;
  plin.fixpha[is] = 0;
  for (int k = 1; k <= plin.nend[is]; ++k) {
    plin.fixsol[plin.em[is][k]] = k;
    plin.emsol[plin.em[is][k]] = is;
  }
  if (pllo.dbtrace) {
    std::string line = " " + cursol() + " O.K., endmembers: ";
    for (int k = 1; k <= plin.nend[is]; ++k) {
      if (k > 1 && (k - 1) % 5 == 0) {
        dbline(line);
        line = std::string(35, ' ');
      }
      line += "  " + std::string(plch.name[plin.em[is][k]].view());
    }
    dbline(line);
  }
  inlo.marcod[is] = has(inch.modcod.view(), "MARGULES");
  plin.nmarg[is] = 0;
  plin.nsmarg[is] = 0;
  plin.nstrem[is] = 0;
  if (pllo.dbtrace) dbline(" ");
}
