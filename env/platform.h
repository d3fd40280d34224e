// Platform services: the program's and the working directory, command-line
// arguments, CPU time, folders, run bits, file deletion and running generated
// job files. No shell command line is ever built from a name: folders, run
// bits and deletions go through std::filesystem, a job runs as `/bin/sh` with
// the job's path as its own argument. Names are used whole, never cut.
#pragma once

#include <string_view>

#include "state/fstr.h"

/// Stores the command line once; the main program calls it first.
void setlineargs(int argc, char* argv[]);

/// The program's directory, ending in the separator: the directory of the
/// started program when it was started by an absolute path, else the value of
/// PELVANT, else the working directory. Also the separator "/", the job-file
/// extension (blank) and the platform text. `status` is 0. A directory longer
/// than `dir` holds stops the program.
void getenvvar(TextRef dir, int& len, int& status, TextRef sep, TextRef jobext, TextRef os);

/// The working directory, ending in `sep`, and its significant length;
/// status 0. When it cannot be determined: `dir` blank, `len` 0 and `status`
/// the platform's error code. A directory longer than `dir` holds stops the
/// program.
void getwork(TextRef dir, int& len, int& status, std::string_view sep);

/// Command-line argument i (0: the program's path), blank when there is none;
/// status 0. An argument longer than `arg` holds stops the program.
void getlineargs(int i, TextRef arg, int& status);

/// "CPU time: " with hours (4 characters), minutes and seconds used so far.
void cputime(TextRef text);
/// The text of `cputime` for t seconds: "CPU time:    0h 02m 05.23s".
void cputext(float t, TextRef text);

/// Makes the folder `name` (its first to last non-blank character; no parent
/// folders). A blank name does nothing. Returns 0 when the folder exists
/// afterwards; otherwise writes a message to the screen and the results file
/// and returns the platform's error code.
int makefolder(std::string_view name);

/// Adds the run bits (owner, group, others) to the file `name`. A blank name
/// does nothing. Returns 0, or writes a message and returns the error code.
int makeexec(std::string_view name);

/// Removes the folder `name` with all it holds. A blank name does nothing.
/// Returns 0, or writes a message and returns the error code.
int remofolder(std::string_view name);

/// Deletes the file `name`. A blank name does nothing. Returns 0; ENOENT
/// without a message when there is no such file; otherwise writes a message
/// and returns the error code.
int removefile(std::string_view name);

/// Runs the job file `name` by `/bin/sh` and waits for its end. Returns its
/// exit status (0: success); a job that could not be started, ended with a
/// non-zero status or by a signal is reported on the screen and the results
/// file, and gives a non-zero result.
int runjob(std::string_view name);

/// The delete command of the platform, "rm".
void rmcommand(TextRef text);
/// The extension of executable files: blank on this platform.
void exext(TextRef text);
