// Start-up: directories, the initialization file "pelorin.ini", the
// file-kind table for kinds 7 to 25, the general input file's search, the
// title block and the run date.
#pragma once

#include <string_view>

#include "state/fstr.h"

/// Status value a caller passes to `initialize` to leave out the
/// working-directory message and the title, paths and run-date blocks.
inline constexpr int INIT_QUIET = 9;

/// Runs once after the program identity is set. Gives the calculation
/// parameters their defaults (`calcdefaults`), finds the program's and the
/// working directory, opens "pelorin.ini" (working directory first, then the
/// program's directory), reads its switches ("$Clear=", "$GHELP=",
/// "$BATCH="), hands every "$CALC-PARAMS" block to `calcblock`, fills kinds 7
/// to 25 from the section whose line equals `tag` (asking at the keyboard for
/// names left blank), makes sure the general input file exists (switching the
/// working directory to the program's directory when it is only there), and
/// writes the title block, the paths and the run date to the screen.
/// `status` in: 0, or INIT_QUIET; out: 0 when ready, non-zero when the
/// initialization file or the general input file was not found (the message
/// has been written). `calcblock` is the database reader's `calcpar`, which
/// reads the block from stream 1; the caller names it because the reader sits
/// above the start-up.
/// Writes: files1 filename, ext; files2 fnl; files3 (tpath, wpath, dirsep,
/// request members); files4; prog os, rundate; various; the calculation
/// parameters (through calcblock).
void initialize(std::string_view tag, int& status, void (*calcblock)());

/// Writes the title block (program, version, platform, task, credits) to the
/// stream; on the screen it also shows "$GENERAL" when "$GHELP=1" was set.
/// Reads prog, various.
void writetit(int unit);

/// The local date and time as "dd.mm.yyyy - hh:mm:ss".
void getdate(TextRef date);
