/*
 * Turns a selection answer into the text a run folder is named after, and such a text into the
 * final folder name. selection leaves the kind in conch.keyws[0] and its words from index 1 on,
 * counted by conin.nkeyws, and joins them into a raw text. premakef strips and reassembles a
 * folder text and relies on checkname for length and character set.
 */
#include "consistency/runfolder.h"

#include <string>

#include "consistency/expinput.h"
#include "env/fatal.h"
#include "env/text.h"
#include "state/experiment.h"
#include "state/files.h"

void checkname(TextRef name, int& limit) {
  limit = 30;
  Fstr<30> cut(std::string_view(name).substr(0, static_cast<size_t>(std::min(name.n, limit))));
  // The loop ends at the last non-blank character, so a blank inside the name becomes "a" while
  // trailing blanks are left for the trim below.
  for (int i = 1; i <= labla(cut); ++i) {
    const char c = cut.at(i);
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '#';
    if (!ok) cut.at(i) = 'a';
  }
  name.set(cut.trim());
}

void premakef(TextRef folder, int& limit, int& length) {
  const char sep = files3.dirsep.at(1);
  std::string_view t = std::string_view(folder).substr(0, static_cast<size_t>(labla(folder)));
  if (const int f = fibla(folder); f > 1) t.remove_prefix(static_cast<size_t>(f - 1));
  // Dropping one "_" and one trailing separator lets a finished name pass unchanged: with "/" as
  // separator, "_run1/" is reduced to "run1" and rebuilt as "_run1/".
  if (!t.empty() && t.front() == '_') t.remove_prefix(1);
  if (!t.empty() && t.back() == sep) t.remove_suffix(1);
  Fstr<120> name("_" + std::string(t));
  checkname(name, limit);
  // The separator comes after checkname, which would turn a "/" into "a"; the result can therefore
  // reach 31 characters, one above limit.
  const std::string full = name.str() + sep;
  pust(SCREEN, " ");
  pust(SCREEN, " proposed folder name: " + full);
  folder.set(full);
  length = labla(folder);
}

bool selection(TextRef answer, TextRef dirname) {
  Fstr<500> work(answer);
  uplow2(work);
  Fstr<16> kind;
  taxi(work, kind);
  if (kind.isblank()) kind = "all";
  conch.keyws[0] = kind;
  conin.nkeyws = 0;
  const std::string_view k = kind.trim();
  if (k == "all") {
    dirname.set("all");
    return true;
  }
  if (k != "sys" && k != "pha" && k != "exp") return false;
  std::string text(k);
  text += "_";
  for (;;) {
    Fstr<16> word;
    taxi(work, word);
    if (word.isblank()) break;
    if (conin.nkeyws == KEYWMAX)
      fatal(Banner::Fatal, {" More than 20 selection words: the selection holds at most KEYWMAX = 20"});
    if (k == "pha") transl(word);
    conch.keyws[++conin.nkeyws] = word;
    // An "exp" word enters whole and ends the loop; "sys" and "pha" words add three characters
    // each, with nothing between them.
    text += k == "exp" ? word.view() : word.sub(1, 3);
    if (k == "exp") break;
  }
  if (conin.nkeyws == 0) return false;
  dirname.set(text);
  return true;
}

