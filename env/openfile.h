// Opening a file of the file-kind table on the stream of its kind.
#pragma once

/// Opens a file of kind `kind` (1..FILEKINDS) on stream `kind`.
/// Reads the request members of `files3`: `line` (the name; blank: asked at
/// the keyboard), `path` (the directory, may be blank), `openstatus` (blank
/// becomes "unknown"; "old" requires an existing file) and `openaccess` (blank
/// becomes "sequential"); the defaults stay in `files3`. Writes `path` := the
/// full name opened. `status` is 0 on success, otherwise the platform's error
/// code (1 for a kind outside the table); except for kind 1 a failure writes
/// the four-line open-failure message to the screen. A directory and name
/// together longer than `path` holds are refused (ENAMETOOLONG), not cut.
void openfile(int kind, int& status);
