// Site-Margules records: blocks of the "SITEMARG" section. A block header
// '* GARNET' names one solution; each data line 'X - MG,FE  500  1.5  0.1'
// gives one term: a site, the species of the term on that site, and SWH, SWS,
// SWV. A term is taken only when its site and all its species are still part of
// the solution after its close; other terms are left out without a message.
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

/// Length of the first word of a data line (site, separator and species).
constexpr int SMWORD = 50;

std::string_view strip(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string solname() { return std::string(plch.solnam[inin.smsol].view()); }

[[noreturn]] void line_stop(std::string_view what, std::string_view word) {
  fatal(Banner::Database,
        {"", "", " site Margules parameters", " " + solname() + std::string(what) + std::string(word)});
}

// A species that is no species of the site and holds a blank followed by a
// number: the numbers were written after the word with single blanks.
bool swallowed(std::string_view sp) {
  const size_t b = sp.rfind(' ');
  if (b == std::string_view::npos) return false;
  double v = 0.0;
  return fw::readf(sp.substr(b + 1), 0, v);
}

}  // namespace

void smarnew() {
  Fstr<250> rest(inch.rec.sub(3, 250));
  Fstr<16> name;
  taxi(rest, name);
  inin.smsol = 0;
  for (int is = 1; is <= plin.nsol; ++is)
    if (plch.solnam[is] == name && inlo.marcod[is]) inin.smsol = is;
  inlo.entok = inin.smsol > 0;
  if (!inlo.entok && pllo.dbtrace) dbline(" --------->" + std::string(name.view()) + " : phase not found");
}

void smardat() {
  Fstr<SMWORD> word;
  taxi(inch.rec, word);
  const std::string_view w = word.view();
  const size_t sep = w.find(" - ");
  if (sep == std::string_view::npos) line_stop(" missing \" - \": ", w);
  const std::string_view site = strip(w.substr(0, sep));
  const std::string_view species = w.substr(sep + 3);
  if (strip(species).empty()) line_stop(" no species after \" - \": ", w);

  const int is = inin.smsol;
  int s = 0;
  if (site.size() <= 8)
    for (int t = 1; t <= plin.nsite[is]; ++t)
      if (plch.chsite[is][t] == Fstr<8>(site)) s = t;
  if (s == 0) return;

  const int im = plin.nsmarg[is] + 1;
  if (im > MAMAX)
    fatal(Banner::Fatal,
          {"", "", " site Margules parameters",
           " The maximum number of Margules parameters for each solution phase is set to " +
               fw::i(MAMAX, 5),
           " The solution " + solname() + " needs more Margules parameters"});
  plin.smsit[is][im] = s;
  plin.smpoly[is][im] = 0;
  int offset = 0;  // species of the sites before s
  for (int t = 1; t < s; ++t) offset += plin.nelps[is][t];

  std::string_view rest = species;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view sp = strip(rest.substr(0, comma));
    int e = 0;
    if (sp.size() <= 8)
      for (int k = 1; k <= plin.nelps[is][s]; ++k)
        if (plch.elons[is][s][k] == Fstr<8>(sp)) e = k;
    if (e == 0) {
      if (swallowed(sp))
        line_stop(" numbers must follow the species after two or more blanks: ", w);
      return;
    }
    const int i = plin.smpoly[is][im] + 1;
    if (i > SMPOMAX)
      fatal(Banner::Fatal,
            {"", "", " site Margules parameters",
             " The maximum number of species in a site-Margules term is set to " + fw::i(SMPOMAX, 5),
             " The solution " + solname() + " has a longer term: " + std::string(w)});
    plin.smpoly[is][im] = i;
    plin.smei[is][im][i] = e;
    plin.sindx[is][im][i] = e + offset;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }

  double swh = 0.0, sws = 0.0, swv = 0.0;
  geli(inch.rec, swh);
  geli(inch.rec, sws);
  geli(inch.rec, swv);
  plin.nsmarg[is] = im;
  plre.swh[is][im] = swh;
  plre.sws[is][im] = sws;
  plre.swv[is][im] = swv;
  if (pllo.dbtrace) {
    dbline(" " + solname() + ": site Margules-parameter " + std::string(w));
    smarginfo(is, im);
  }
}

void smarginfo(int is, int im) {
  auto out = [](const std::string& s) { io::write(SCREEN, s); };
  auto i3 = [](int v) { return fw::i(v, 3); };
  const std::string ij = i3(is) + "," + i3(im);
  out("");
  out("IS = solution number =" + i3(is));
  out("IM = margules parameter of solution IS");
  out("II = indices (1-POLY");
  out(" NSMARG(IS)");
  out(" NSMARG(" + i3(is) + ") =" + i3(plin.nsmarg[is]));
  out("   SMSIT(IS,IM)");
  out("   SMSIT(" + ij + ") =" + i3(plin.smsit[is][im]));
  out("   SMPOLY(IS,IM)");
  out("   SMPOLY(" + ij + ") =" + i3(plin.smpoly[is][im]));
  const struct {
    const char* title;
    const char* value;
    double v;
  } coef[] = {{"    SWH(IS,IM)", "    SWH(", plre.swh[is][im]},
              {"    SWS(IS,IM)", "    SWS(", plre.sws[is][im]},
              {"    SWV(IS,IM)", "    SWV(", plre.swv[is][im]}};
  for (const auto& c : coef) {
    out(c.title);
    out(c.value + ij + ") =" + fw::f(c.v, 20, 10));
  }
  for (int ii = 1; ii <= plin.smpoly[is][im]; ++ii) {
    const std::string iji = ij + "," + i3(ii) + ") =";
    out("     SMEI(IS,IM,II)");
    out("     SMEI(" + iji + i3(plin.smei[is][im][ii]));
    out("     SINDX(IS,IM,II)");
    out("     SINDX(" + iji + i3(plin.sindx[is][im][ii]));
  }
}
