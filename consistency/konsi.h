// Directives interpreter: prepares the run (whole-database read, database
// names, report files, translation table), then reads the directives file from
// "START" to "FERTIG", builds one experiment record after the other from the
// keyword lines and runs each check as its line is read.
#pragma once

#include <string>
#include <string_view>

#include "state/fstr.h"
#include "state/limits.h"

/// Locals of one interpreter call, shared with the keyword handlers.
struct Konloc {
  Fstr<250> ch001;    ///< current directives line; after the keyword, the rest of the line
  Fstr<250> asread;   ///< that line as read (tabs written as blanks), for messages
  int lineno = 0;     ///< its number in the directives file
  Fstr<16> keyword;   ///< first word of the line, trailing ":" removed
  int skipfl = 0;     ///< 1 while the current experiment block is skipped
  int asstat = -1;    ///< status of the last assemblage check; -1 none yet in this experiment
  int nexp = 0;       ///< EXP lines since the last TITLE or TITLE2
  int ncomp = 0;      ///< formulas of the current COMP0/COMPS mixture, at most 3
  int nprtc = 0;      ///< PRTCOM lines since the last EXP line
  Fstr<100> tabrea;   ///< reaction field of the reaction-table row
  Fstr<100> tabaut;   ///< reference field of the reaction-table row
};

/// How the keyword loop goes on after a handler.
enum class Flow {
  Next,         ///< read the next line
  End,          ///< the run ends ("FERTIG" or the end of the file inside a handler)
  Reinterpret,  ///< interpret ch001 (a TITLE line found after -TITLE) without echo or trace
};

/// Reads the next line of the directives file (kind 12) into k.ch001 and
/// k.asread, its tabs as `untab` writes them, and counts it in k.lineno. A line
/// longer than ch001 is cut there, with one warning naming the file and the
/// line on the screen and in the check report (stream 35). False at the end of
/// the file.
bool drvline(Konloc& k);
/// The same reader into `into` (k.ch001 and k.asread untouched).
bool drvread(Konloc& k, TextRef into);

/// "line N of the directives file NAME": where the line in k was read.
std::string drvwhere(const Konloc& k);

/// The stop for a directives line that cannot be used: " Troubles with the
/// `what` on line N of the directives file NAME:", the line as read and `why`,
/// on the screen and in the check report (stream 35); ends the program.
[[noreturn]] void drvrefuse(const Konloc& k, std::string_view what, const std::string& why);

/// The name of the report file on `unit` (UNIT_CHECK, UNIT_SUMMARY,
/// UNIT_MISSING or UNIT_REATABLE) in the run folder, without the folder; blank
/// for any other unit. Needs dbused and the directives file name set.
std::string reportname(int unit);

/// True when the line is a keyword line of the directives: its first word
/// (a trailing ":" removed) is a keyword, or the line starts with "FERTIG".
bool iskeyword(std::string_view line);

/// The keyword loop: skips the directives file (kind 12) to "START", then
/// echoes and interprets every line up to "FERTIG" or the end of the file.
/// The report streams 35, 36, 51 and 37 must be open; the experiment record,
/// database names, translation table and selection are as the set-up left them.
void dirloop();

/// The interpreter. Needs the database (kind 8), the directives file (kind
/// 12, at its first line), the results file and the file-kind table open and
/// dbname, drivename, newdir, keyws set. Closes the four report files.
void konsi();
