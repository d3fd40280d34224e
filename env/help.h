// Help viewer, file listing and the start-up switches they read.
#pragma once

#include <string_view>

/// Start-up switches of the initialization file (block `various`), set by
/// `initialize`; initial values as at program start.
struct Various {
  int ghelpflag = -1;  ///< "$GHELP=": 1 shows the section "$GENERAL" after the title block
  int clearflag = -1;  ///< "$Clear=": 1 lets the help viewer clear the screen
  int batchflag = 0;   ///< "$BATCH=": accepted, read by no routine
};

extern Various various;

/// Clears the terminal; no effect on this platform.
void clearscreen();

/// Shows the section `tag` of the help file (kind 2, in the program's
/// directory) on the screen: each line after the tag line up to "$END", cut to
/// 90 characters, after the prefix " (i) " (one blank for a tag ending in "*").
/// A line whose first byte is 0xA7 is a pause: it waits for one line of the
/// keyboard. A missing section gives " Help for <tag> does not exist!"; a help
/// file that cannot be opened gives the open-failure message. Reads files1,
/// files2, files3 (tpath), various clearflag; writes files3 request members.
void helpme(std::string_view tag);

/// Lists the file-kind table on the screen: stream, code, file name with
/// extension and description of every named kind (kinds 3 and 4 only for the
/// phase-diagram program). Reads files1, files2, prog progname.
void listfiles();
