/*
 * Ends the program after writing the message to the screen and, unless `unit` is non-positive or
 * the screen itself, to that stream too.
 */
#include "env/fatal.h"

#include <cstdlib>

#include "env/streams.h"

void stopprog() {
  io::close_all();
  std::exit(EXIT_FATAL);
}

void fatal(Banner banner, std::initializer_list<std::string_view> lines, int unit) {
  if (banner == Banner::Fatal) shoutf();
  if (banner == Banner::Database) shoutd();
  for (std::string_view l : lines) io::write(SCREEN, l);
  if (unit > 0 && unit != SCREEN)
    for (std::string_view l : lines) io::write(unit, l);
  stopprog();
}
