// The experiment selection and the name of the run folder made from it.
#pragma once

#include "state/fstr.h"

/// Cuts a folder name to 30 characters and replaces every character other
/// than a digit, an ASCII letter, "_" or "#" by "a". `limit` := 30.
void checkname(TextRef name, int& limit);

/// Turns a folder text into the run-folder name: the text between its first
/// and last non-blank characters without one leading "_" and one trailing
/// separator, "_" in front, made safe by `checkname`, the separator appended.
/// Writes the " proposed folder name: " line to the screen.
void premakef(TextRef folder, int& limit, int& length);

/// Judges a selection answer: lower-cases it, takes the kind and the words
/// into keyws/nkeyws and composes the folder text in `dirname`. Returns false
/// when the question must be asked again (unknown kind, or no words where the
/// kind needs them).
bool selection(TextRef answer, TextRef dirname);
