/*
 * Fills the experiment record from the descriptive lines of the directives file. The state is
 * layered: a title line clears what belongs to a block, the lines after it add reaction,
 * identifier and phases, and each EXP line resets only what belongs to one experiment. Handlers
 * take their text from k.ch001 and return a Flow that tells the caller how to go on. Blocks that
 * do not match the selection in keyws, or that name an unknown phase, are marked through skipfl.
 */
#include "consistency/describe.h"

#include <string>

#include "consistency/expinput.h"
#include "consistency/plotdef.h"
#include "env/fatal.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/phase.h"

namespace {

/// Length of the "=" rule that opens a block in the check report.
constexpr int BLOCKRULE = 130;
/// Longest reaction text and reference.
constexpr int REACLEN = 100;

/// The text of `s` from its first to its last non-blank character.
std::string_view inner(std::string_view s) {
  const int f = fibla(s);
  if (f == 0) return {};
  // Columns count from 1: for "  ab " fibla gives 3 and labla 4, so the view starts at offset 2
  // and is 2 long.
  return s.substr(static_cast<size_t>(f - 1), static_cast<size_t>(labla(s) - f + 1));
}

/// What TITLE and TITLE2 both reset.
void reset_experiment(Konloc& k) {
  conch.buformul.blank();
  conch.buformul0.blank();
  conch.fluformul.blank();
  conch.pickstring.blank();
  conch.info1.blank();
  conch.comm1.blank();
  conch.nicreac.blank();
  conin.nchoose = 0;
  plin.npick = 0;
  // The value checks read the database again when they find this false, so data picked for the old
  // block are not reused.
  conlo.dbfull = false;
  k.tabrea = "no reaction";
  k.tabaut = "no author";
  conch.refer = "no author";
  k.nexp = 0;
}

/// title := the rest of the line; the reference is its text up to the first
/// double blank.
void set_title(Konloc& k) {
  conch.title = k.ch001;
  const std::string_view rest = inner(k.ch001);
  const size_t pair = rest.find("  ");
  // "ABC 1990  quartz" gives "ABC 1990". Without a double blank, pair is npos and the minimum
  // keeps up to REACLEN characters of the whole text.
  const std::string_view ref = rest.substr(0, std::min<size_t>(pair, REACLEN));
  conch.refer = ref;
  k.tabaut = ref;
}

}  // namespace

// The plots must be made first, because the resets below set nplot to 0 and blank the keys and
// plot type of the old block.
Flow kw_title(Konloc& k) {
  // The block that ends here runs its plots' jobs.
  if (conin.nplot > 0) makeplot();
  k.skipfl = 0;
  conch.reaid.blank();
  conch.comm2.blank();
  conch.key1.blank();
  conch.key2.blank();
  conch.plotyp.blank();
  conch.tunit0 = "NN";
  conin.nrea = 0;
  conin.nplot = 0;
  k.ncomp = 0;
  reset_experiment(k);
  pust2(UNIT_CHECK, " ");
  pust2(UNIT_CHECK, " ");
  pust2(UNIT_CHECK, std::string(BLOCKRULE, '='));
  set_title(k);
  return Flow::Next;
}

// Keeps what only TITLE clears: reaid, key1, key2, the plot settings, nrea, ncomp and skipfl.
Flow kw_title2(Konloc& k) {
  pust(SCREEN, " enter TITLE2");
  reset_experiment(k);
  set_title(k);
  return Flow::Next;
}

Flow kw_mtitle(Konloc& k) {
  pust(SCREEN, " -TIT found");
  for (;;) {
    if (!drvline(k)) return Flow::End;
    if (k.ch001.at(1) == '!' || k.ch001.isblank()) continue;
    if (k.ch001.sub(1, 6) == "FERTIG") return Flow::End;
    Fstr<250> work(k.ch001);
    Fstr<16> word;
    taxi(work, word);
    if (const int l = labla(word); l > 0 && word.at(l) == ':') word.at(l) = ' ';
    // Words were cut from the copy, so k.ch001 still holds the whole line for its own handler.
    // Comparing five characters lets TITLE2 end the block too, while "-TITLE" does not match.
    if (vergl(word.sub(1, 5), "TITLE")) return Flow::Reinterpret;
  }
}

Flow kw_info(Konloc& k) {
  conch.info1 = k.ch001;
  return Flow::Next;
}

Flow kw_comm1(Konloc& k) {
  conch.comm1 = k.ch001;
  return Flow::Next;
}

Flow kw_comm2(Konloc& k) {
  conch.comm2 = k.ch001;
  return Flow::Next;
}

Flow kw_reac(Konloc& k) {
  const Fstr<200> rest(k.ch001);
  const std::string_view text = inner(rest);
  conch.nicreac = text.substr(0, std::min<size_t>(text.size(), REACLEN));
  k.tabrea = conch.nicreac;
  return Flow::Next;
}

Flow kw_reaid(Konloc& k) {
  taxi(k.ch001, conch.reaid);
  if (conch.keyws[0].trim() == "exp" && conin.nkeyws >= 1) {
    pust(SCREEN, "REAID   :" + conch.reaid.str());
    pust(SCREEN, "KEYWS(1):" + conch.keyws[1].str());
    if (!vergl(conch.reaid, conch.keyws[1])) k.skipfl = 1;
  }
  return Flow::Next;
}

Flow kw_phases(Konloc& k) {
  conin.nchoose = 0;
  conin.nchoose0 = 0;
  std::string joined;
  for (;;) {
    Fstr<32> word;
    taxi(k.ch001, word);
    if (word.isblank()) break;
    // Tested before the count is raised, since the lists are filled from index 1 up to CHOMAX.
    if (conin.nchoose == CHOMAX)
      fatal(Banner::Fatal, {" More than 45 phases on a PHASES line: the list holds at most CHOMAX = 45"});
    transl(word);
    ++conin.nchoose;
    conin.nchoose0 = conin.nchoose;
    conch.choose[conin.nchoose] = word;
    conch.choose0[conin.nchoose] = word;
    joined += "  ";
    joined += conch.choose[conin.nchoose].trim();
  }
  conch.pickstring = joined;
  int ierr = 0;
  phaindb(ierr);
  if (ierr != 0) {
    k.skipfl = 1;
    return Flow::Next;
  }
  pust2(UNIT_CHECK, " new phases: (all OK)" + conch.pickstring.str());
  if (conch.keyws[0].trim() == "pha") {
    int pairs = 0;
    for (int i = 1; i <= conin.nkeyws; ++i)
      for (int j = 1; j <= conin.nchoose; ++j)
        if (vergl(conch.keyws[i], conch.choose[j])) ++pairs;
    // With two keywords, each matching one listed phase, pairs is 2 and the block stays; if only
    // one matches, pairs is 1 and it is marked.
    if (pairs != conin.nkeyws) k.skipfl = 1;
  }
  return Flow::Next;
}

Flow kw_exp(Konloc& k) {
  Fstr<200> word;
  taxi(k.ch001, word);
  std::string text(word.trim());
  text += "     ";
  text += inner(k.ch001);
  conch.exper = text;
  k.asstat = -1;
  conin.ifail = 0;
  conch.comm2.blank();
  conin.nact = 0;
  conin.chkstat = 0;
  conch.fluformul.blank();
  conre.xco2 = 0.0;
  conre.dxco2 = 0.0;
  conlo.tofit = true;
  // Goes back to the block's bulk formula, so a change to buformul in one experiment does not
  // reach the next.
  conch.buformul = conch.buformul0;
  k.nprtc = 0;
  // The reaction table gets one row per title, at its first experiment; reaid and tabrea must be
  // set by then.
  if (++k.nexp == 1) {
    std::string row(conch.reaid.trim());
    row += '\t';
    row += k.tabrea.trim();
    row += '\t';
    row += k.tabaut.trim();
    pust(UNIT_REATABLE, row);
  }
  return Flow::Next;
}

// Has to follow the EXP line it applies to, because kw_exp sets tofit back to true.
Flow kw_notused(Konloc&) {
  conlo.tofit = false;
  return Flow::Next;
}
