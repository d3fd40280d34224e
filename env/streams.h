// Numbered streams: files are read and written by stream number, as the file
// kinds and the report files are numbered. Stream 5 is the keyboard and 6 the
// screen; tests redirect both with `set_keyboard` and `set_screen`.
//
// Files are sequential and line-oriented. Writing after reading (or after a
// rewind) ends the file at the current line, so reading a file and then
// writing it anew replaces its contents, as a sequential file does.
//
// A write, flush or close that fails (a full disk) stops the run under the
// FATAL ERROR banner with " The file <path> cannot be written: <reason>";
// nothing written is reported as success.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "state/fstr.h"

namespace io {

/// Highest stream number.
inline constexpr int MAXUNIT = 99;

/// End-of-file status of `read`.
inline constexpr int IOEOF = -1;

/// Most characters one `read` takes: a longer line is cut there and the rest
/// is read as the next line, so reading ends also on an input that never ends
/// a line (a device such as /dev/zero).
inline constexpr int LINEMAX = 1 << 20;

/// Opens `path` on stream `unit`. `status`: "old" (must exist), "new" (must not
/// exist), "replace" (created empty), "unknown" or blank (existing file or a new
/// one). `append` positions at the end. Returns 0 or the platform's error code.
int open(int unit, std::string_view path, std::string_view status = "unknown", bool append = false);
/// Closes stream `unit` (nothing when it is not open).
void close(int unit);
/// Closes every file stream and flushes the screen. The program calls it
/// before it ends, so that output that cannot be written is reported.
void close_all();
bool isopen(int unit);
/// Back to the first line.
void rewind(int unit);
/// Reads the next line into `line` (blank-padded, cut at its length; the rest
/// of the line is read and dropped). Returns 0 or `IOEOF` at the end of the input.
int read(int unit, TextRef line);
/// Reads the next line whole (at most LINEMAX characters). Returns 0 or `IOEOF`.
int read(int unit, std::string& line);
/// Writes `text` as one line. Writes to a stream that is not open are dropped.
void write(int unit, std::string_view text);
/// Writes `text` without ending the line (prompts).
void write_part(int unit, std::string_view text);
void flush(int unit);
/// Number of `write` and `write_part` calls so far (to any stream): a reader
/// can tell whether a step of its own wrote anything.
unsigned long writes();

/// Redirects the keyboard (stream 5); nullptr restores standard input.
void set_keyboard(std::istream* in);
/// Redirects the screen (stream 6); nullptr restores standard output.
void set_screen(std::ostream* out);

}  // namespace io
