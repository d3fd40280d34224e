// Fatal stops. Every fatal condition of the program ends here: the banner on
// the screen, the message lines on the screen and on the stream of their
// context, every open file closed (so nothing written is lost), and the
// program ends with a non-zero exit status.
#pragma once

#include <initializer_list>
#include <string_view>

#include "env/text.h"

/// Exit status of a fatal stop.
inline constexpr int EXIT_FATAL = 1;

enum class Banner { Fatal, Database, None };

/// Closes all streams and ends the program with `EXIT_FATAL`.
[[noreturn]] void stopprog();

/// Writes the banner to the screen, then each line to the screen and to stream
/// `unit` (the results file by default; 0 for the screen only), and stops.
[[noreturn]] void fatal(Banner banner, std::initializer_list<std::string_view> lines,
                        int unit = RESULTS);
