// Fatal stops in tests: runs a statement in a death test with the screen and
// the results file redirected to files, checks the exit status, and hands back
// what the two streams received.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "env/fatal.h"
#include "env/streams.h"
#include "env/text.h"

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Stopped {
  std::string screen;   ///< bytes written to stream 6
  std::string results;  ///< bytes written to the results file (stream 10)
};

/// Runs `f`, which must end in a fatal stop, in a child process.
template <class F>
Stopped expect_stop(F&& f) {
  static int serial = 0;
  const std::string base = testing::TempDir() + "pel_stop_" + std::to_string(getpid()) + "_" +
                           std::to_string(++serial);
  std::remove((base + ".scr").c_str());
  std::remove((base + ".res").c_str());
  EXPECT_EXIT(
      {
        std::ofstream screen(base + ".scr", std::ios::binary);
        io::set_screen(&screen);
        io::open(RESULTS, base + ".res", "replace");
        f();
      },
      testing::ExitedWithCode(EXIT_FATAL), "");
  Stopped r{slurp(base + ".scr"), slurp(base + ".res")};
  std::remove((base + ".scr").c_str());
  std::remove((base + ".res").c_str());
  return r;
}

/// The FATAL ERROR banner as it reaches the screen.
inline const std::string FATAL_BANNER =
    "\n\n"
    " ######    ##     #####    ##    #\n"
    " #        #  #      #     #  #   #\n"
    " #####   #    #     #    #    #  #\n"
    " #       ######     #    ######  #\n"
    " #       #    #     #    #    #  #\n"
    " #       #    #     #    #    #  ######\n"
    "\n"
    " ######  #####   #####    ####   #####\n"
    " #       #    #  #    #  #    #  #    #\n"
    " #####   #    #  #    #  #    #  #    #\n"
    " #       #####   #####   #    #  #####\n"
    " #       #   #   #   #   #    #  #   #\n"
    " ######  #    #  #    #   ####   #    #\n";
