// Capture of what is written to the screen (stream 6) while it lives.
#pragma once

#include <sstream>
#include <string>

#include "env/streams.h"

struct Screen {
  std::ostringstream out;
  Screen() { io::set_screen(&out); }
  ~Screen() { io::set_screen(nullptr); }
  std::string str() const { return out.str(); }
  /// The screen holds `line` as a whole line.
  bool has(const std::string& line) const { return ("\n" + out.str()).find("\n" + line + "\n") != std::string::npos; }
};
