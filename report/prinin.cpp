// Input print of an equilibrium: the run conditions, the bulk, the pick list
// and the considered phases with their Gibbs energies and compositions, and
// the solution models with the activity expression of every endmember and
// their excess parameters. Each section prints only while its switch is on.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "database/selftest.h"
#include "env/fw.h"
#include "env/text.h"
#include "report/eqreport.h"
#include "report/repline.h"
#include "state/fstr.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/models.h"

namespace {

constexpr int PERGROUP = 15;   // components per line of the considered phases
constexpr int PICKCOL = 7;     // first pick name of the "use:" text
constexpr int EXPRPIECE = 85;  // characters of an activity expression per line
constexpr int SITEMIN = 25;    // first column of a site in the occupancy lines
constexpr int SITEMAX = 100;   // a site starting beyond this begins a new line
constexpr int MARGCOL = 30;    // column of the first Margules term of a line
// Terms of a line start at columns 30, 58 and 86. The K= line keeps the same step: 29 blanks put
// the first K at column 30, and each 7-character entry plus 21 blanks makes 28, so a change here
// must be made there too.
constexpr int MARGSTEP = 28;
constexpr int MARGPERLINE = 3;

void conditions() {
  repout("");
  repout(" P =" + fw::f(sure.P, 9, 2) + " bar    P(Gas) =" + fw::f(sure.pgas, 9, 2) + " bar    T =" +
         fw::f(sure.TC, 8, 2) + " C   = " + fw::f(sure.T, 8, 2) + " K");
}

// Takes tableau entry k as the amount of component k, which holds only while the first nc entries
// still carry the input. Percentages refer to the sum of absolute amounts, so amounts of 3 and -1
// give N = 4 and print as 75 and -25.
void composition() {
  repout("");
  repout(" ------------");
  repout(" composition:" + fw::x(8) + "N" + fw::x(11) + "N" + fw::x(13) + "mol%");
  repout(" ------------");
  repout("");
  double N = 0.0;
  for (int k = 1; k <= plin.nc; ++k) N += std::fabs(plre.nn[k]);
  // When every amount is 0 the sum is 0 too, and the percentage column shows 0 instead of dividing
  // by it.
  for (int k = 1; k <= plin.nc; ++k)
    repout(" " + fw::i(k, 3) + "  " + std::string(plch.chname[k].view()) + " " + fw::f(plre.nn[k], 11, 6) + "  " +
           fw::e(plre.nn[k], 12, 5) + "  " + fw::f(N != 0.0 ? 100.0 * plre.nn[k] / N : 0.0, 11, 6));
}

void phases() {
  if (plin.npick > 0) {
    Repline<250> use;
    use.put(1, "use:");
    for (int k = 1; k <= plin.npick; ++k) use.put(k == 1 ? PICKCOL : use.last() + 3, plch.pick[k].view());
    repout("");
    pustcol(SCREEN, use.view(), 2, 132);
    pustcol(RESULTS, use.view(), 2, 132);
  }
  repout("");
  repout(" ------------------");
  repout(" considered phases:");
  repout(" ------------------");
  for (int g = 0; g * PERGROUP < plin.nc; ++g) {
    std::string h = g == 0 ? fw::x(35) + "G" + fw::x(7) : fw::x(42);
    for (int k = g * PERGROUP + 1; k <= std::min(plin.nc, (g + 1) * PERGROUP); ++k)
      h += std::string(plch.chname[k].sub(1, 5)) + " ";
    repout(h);
  }
  repout("");
  Repline<250> l;
  // Number, name and G are put once per phase, before its first component. With 17 components a
  // phase takes two lines, the second holding components 16 and 17 at columns 42 and 48.
  for (int i = 1; i <= plin.npha; ++i) {
    l.put(1, " " + fw::i(i, 3) + "  " + std::string(plch.name[i].view()) + " :  " + fw::f(plre.gg[i], 13, 2));
    for (int k = 1; k <= plin.nc; ++k) {
      const int m = (k - 1) % PERGROUP;
      const double v = plre.xx[i][k];
      // The test is for exact zero, so a trace such as 0.001 still prints as 0.00 and stays
      // distinct from an absent component. The dash stands at column 45, where the decimal point
      // of a 6.2 field starting at 42 falls.
      if (v != 0.0)
        l.put(42 + 6 * m, fw::f(v, 6, 2));
      else
        l.put(45 + 6 * m, "-");
      if (m == PERGROUP - 1 || k == plin.nc) l.emit();
    }
    // Without components the inner loop never reaches an emit, so the head of the phase is written
    // here.
    if (plin.nc == 0) l.emit();
  }
}

// --- solution models -------------------------------------------------------------

void modelline(int is) {
  Repline<250> l;
  l.put(1, fw::i(is, 3) + "  " + std::string(plch.solnam[is].view()) + " :" + fw::x(12) + "solution model: ");
  const char m = plch.modell[is].at(1);
  if (m == 'I') l.put(53, "ideal one site mixing");
  if (m == 'S') l.put(53, "\"ideal\"" + fw::i(plin.nsite[is], 3) + " site mixing");
  if (m == 'F') l.put(53, "from external subroutine");
  if (plin.nmarg[is] != 0) l.put(l.last() + 2, "+ Margules type excess function");
  repout("");
  pust(SCREEN, " ---------------------");
  repout(" " + std::string(l.view().substr(0, 132)));
  repout(fw::x(36) + "info: " + std::string(plch.solinfo[is].sub(1, 80)));
}

// The leading blank plus 132 columns makes the 133 characters a report line can hold. The line is
// blanked afterwards so that the caller can go on filling the same object.
void emitshifted(Repline<250>& l) {
  repout(" " + std::string(l.view().substr(0, 132)));
  l.blank();
}

void occupancy(int is) {
  const int nsit = std::min(plin.nsite[is], SITMAX);
  for (int e = 1; e <= plin.nend[is]; ++e) {
    Repline<250> l;
    l.put(6, plch.name[plin.em[is][e]].view());
    for (int s = 1; s <= nsit; ++s) {
      // Rounds up to the first multiple of 5 that is at least 3 past the last used column: 27
      // gives 30, 28 gives 35. This keeps two blanks between sites and lines them up across
      // endmembers where the texts are of similar length.
      int col = std::max(SITEMIN, (l.last() + 3 + 4) / 5 * 5);
      if (col > SITEMAX) {
        emitshifted(l);
        col = SITEMIN;
      }
      std::string t = "[" + std::string(plch.chsite[is][s].trim()) + "]:";
      // The multiplicity is cut to a whole number of positions and capped so that p stays within
      // the species limit.
      const int npos = std::min(static_cast<int>(plre.sitmul[is][s]), SPECMAX);
      for (int p = 1; p <= npos; ++p) {
        const int sp = plin.elsi[is][e][s][p];
        if (sp >= 1 && sp <= SPECMAX) t += std::string(plch.elons[is][s][sp].trim());
        t += ",";
      }
      // Drops the comma after the last position. A site without positions ends in a colon and is
      // left as it is.
      if (t.back() == ',') t.back() = ' ';
      l.put(col, t);
    }
    emitshifted(l);
  }
}

// Activity expression of endmember e; multiplies flag by every 1/emxx of a
// site-mixing expression.
std::string expression(int is, int e, std::string_view ab, double& flag) {
  std::string x;
  const char m = plch.modell[is].at(1);
  if (m == 'I') x = "X(" + std::string(ab) + ")";
  if (m == 'S') {
    double c = 1.0;
    std::string factors;
    int before = 0;
    for (int s = 1; s <= std::min(plin.nsite[is], SITMAX); ++s) {
      const int npos = std::min(static_cast<int>(plre.sitmul[is][s]), SPECMAX);
      for (int p = 1; p <= npos; ++p) {
        // Species are numbered through all sites of a solution, so the species number within a
        // site is shifted by the species counts of the sites before it. If site 1 has 3 species,
        // species 2 of site 2 is j = 5.
        const int j = before + plin.elsi[is][e][s][p];
        if (j < 1 || j > SIELMAX) continue;
        if (!factors.empty()) factors += " *";
        factors += " X[" + std::string(plch.siel[is][j].trim()) + "]";
        // The factor normalises the product to 1 for the pure endmember: two positions with emxx
        // 0.5 each give c = 4. The flag collects the same factors over all endmembers of the
        // solution and stays 1 while every emxx used is 1.
        const double r = 1.0 / plre.emxx[is][j][e];
        c *= r;
        flag *= r;
      }
      before += plin.nelps[is][s];
    }
    x = fw::f(c, 8, 2) + " * " + factors;
  }
  if (m == 'F') {
    // The external routine is asked by position in embcod, not by endmember number, so e is looked
    // up there; without a match the last position is used.
    int k = plin.nembas[is];
    for (int q = 1; q <= plin.nembas[is]; ++q)
      if (plin.embcod[is][q] == e) {
        k = q;
        break;
      }
    Fstr<500> t;
    solmod(plch.solnam[is].view(), k, t);
    x = std::string(t.trim());
  }
  if (plre.alpha[is] != 1.0) {
    const std::string a = fw::f(plre.alpha[is], 15, 3);
    x = "( " + x + " ) ** " + a.substr(static_cast<size_t>(a.find_first_not_of(' ')));
  }
  return x;
}

void expressions(int is) {
  double flag = 1.0;
  for (int e = 1; e <= plin.nend[is]; ++e) {
    const int p = plin.em[is][e];
    const std::string_view abk = plch.abk[p].view();
    // The abbreviation ends at the first pair of blanks, so single blanks inside it survive; if
    // there is no pair, the whole text is taken.
    const size_t dbl = abk.find("  ");
    const std::string ab(abk.substr(0, dbl));
    const std::string label = "A(" + ab + ") =";
    const std::string x = expression(is, e, ab, flag);
    const int len = labla(x);
    // The pieces start one blank after the label's "=" in the head line.
    const int eqcol = 36 + std::min(static_cast<int>(label.size()), 15);
    // An expression of 200 characters prints as pieces of 85, 85 and 30. Only the first carries
    // the endmember's head, and the others start at the same column. For the label "A(ab) =" that
    // column is 45. An empty expression prints nothing.
    for (int at = 0; at < len; at += EXPRPIECE) {
      Repline<250> l;
      repout("");
      if (at == 0)
        l.put(1, fw::x(6) + fw::i(e, 3) + "  " + std::string(plch.name[p].view()) + " (" + fw::i(p, 3) + ")" +
                     fw::x(3) + fw::a(label, 15));
      l.put(eqcol + 2, std::string_view(x).substr(static_cast<size_t>(at), EXPRPIECE));
      l.emit();
    }
  }
  if (plch.modell[is].at(1) == 'S' && flag != 1.0) {
    repout("");
    repout(fw::x(6) + "site mixing model includes \"endmembers\" with inhomogeneous sites:" +
           " this may result in non-unique equilibria");
    repout("");
  }
}

void margules(int is) {
  Repline<250> l;
  l.put(1, fw::x(6) + "Margules parameters:");
  const int n = plin.nmarg[is];
  for (int m = 1; m <= n; ++m) {
    const int slot = (m - 1) % MARGPERLINE;
    std::string t = "W(";
    for (int q = 1; q <= plin.poly[is][m]; ++q) {
      const int k = plin.indx[is][m][q];
      // Each index takes one character so that the term keeps its width; an index outside 0 to 9
      // shows as an asterisk.
      t += k >= 0 && k < 10 ? static_cast<char>('0' + k) : '*';
    }
    l.put(MARGCOL + MARGSTEP * slot, t + ") =" + fw::f(plre.wg[is][m], 13, 2));
    // A line is written when its third slot is filled or the parameters run out, and the K values
    // of the same terms follow below. With n = 5 the second line holds terms 4 and 5, and q runs
    // from 4 to 5.
    if (slot == MARGPERLINE - 1 || m == n) {
      repout("");
      l.emit();
      std::string k = fw::x(29);
      for (int q = m - slot; q <= m; ++q) {
        if (q > m - slot) k += fw::x(21);
        k += "K=" + fw::f(plre.wk[is][q], 5, 2);
      }
      repout(k);
    }
  }
}

void sitemargules(int is) {
  repout("");
  repout(fw::x(6) + "SITE-Margules parameters:");
  for (int m = 1; m <= plin.nsmarg[is]; ++m) {
    const int s = plin.smsit[is][m];
    Repline<250> l;
    l.put(1, "           site: ");
    if (s >= 1 && s <= SITMAX) l.put(18, plch.chsite[is][s].sub(1, 7));
    l.put(25, "W(");
    std::string t;
    for (int k = 1; k <= plin.smpoly[is][m]; ++k) {
      const int sp = plin.smei[is][m][k];
      if (k > 1) t += " ";
      if (s >= 1 && s <= SITMAX && sp >= 1 && sp <= SPECMAX) t += std::string(plch.elons[is][s][sp].trim());
    }
    t += ")";
    l.put(27, t);
    // Column of the closing bracket. The value starts at column 43 for brackets up to column 38,
    // and 4 columns after the bracket beyond that: a bracket at 41 moves it to 45.
    const int close = 27 + static_cast<int>(t.size()) - 1;
    l.put(close <= 38 ? 43 : close + 4, "= " + fw::f(plre.swg[is][m], 13, 2));
    l.emitwhole();
  }
}

void solutions() {
  if (plin.nsol <= 0) return;
  repout("");
  repout(" ----------------");
  repout(" solution phases:");
  repout(" ----------------");
  for (int is = pllo.dbtrace ? plin.nsol : 1; is <= plin.nsol; ++is) {
    modelline(is);
    if (plin.nsite[is] > 0) occupancy(is);
    expressions(is);
    if (plin.nmarg[is] > 0) margules(is);
    if (plin.nsmarg[is] > 0) sitemargules(is);
    if (pllo.laar[is]) {
      repout("");
      repout(" asymmetry parameters:");
      for (int e = 1; e <= plin.nend[is]; ++e)
        repout(fw::x(5) + std::string(plch.name[plin.em[is][e]].view()) + "  " + fw::f(plre.vlaa[is][e], 8, 3));
    }
    gibbstest(is, is);
    repout("");
    repout("");
  }
}

}  // namespace

// The sections are independent of each other, and their order here is the order of the printout.
void prinin() {
  if (pllo.prtres) conditions();
  if (pllo.prtbulk) composition();
  if (pllo.prtpha) phases();
  if (pllo.prtsol) solutions();
}
