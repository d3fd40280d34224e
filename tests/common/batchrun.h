// A generated batch run on the bundled example database: a directives file of
// many assemblage checks on the three Al2SiO5 reactions, laid out with the
// example's files in a working directory. Shared by the end-to-end benchmark
// and the test that the database read cache changes no report.
//
// The experiments lie at 800 to 2500 bar from straight-line approximations of
// the Berman (1988) boundaries through the triple point near 505 C and 3800
// bar; about one claim in ten is stated on the wrong side on purpose, so that
// its check fails and runs its bracket search. The lines are rough: a few
// more checks fail where a point falls on the far side of the true boundary.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace batchrun {

namespace fs = std::filesystem;

/// Name of the generated directives file and of the answers file.
inline constexpr const char* DIRECTIVES = "batch.txt";
inline constexpr const char* ANSWERS = "batch_answers.txt";

/// Small deterministic generator (a 64-bit linear congruential sequence).
struct Lcg {
  std::uint64_t s;
  /// A whole number in lo..hi.
  int next(int lo, int hi) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + static_cast<int>((s >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
  }
};

/// Directives of `blocks` blocks of `per_block` experiments each.
inline std::string directives(int blocks, int per_block) {
  struct Reaction {
    const char* title;
    const char* reac;
    const char* low;   // stable below the line (lower P)
    const char* high;  // stable above it
    int tmin, tmax;
    double slope;  // bar/K of the line through (505 C, 3800 bar)
  };
  const Reaction reactions[] = {
      {"kyanite = sillimanite", "KY = SILL", "sill", "ky", 560, 900, 21.0},
      {"andalusite = sillimanite", "AND = SILL", "and", "sill", 520, 760, -14.0},
      {"kyanite = andalusite", "KY = AND", "and", "ky", 350, 495, 11.0},
  };
  Lcg rng{20261226};
  std::string d = "Generated directives: assemblage checks on the Al2SiO5 reactions.\n\nSTART\n";
  for (int b = 1; b <= blocks; ++b) {
    const Reaction& r = reactions[(b - 1) % 3];
    const std::string id = "G" + std::to_string(b);
    d += "TITLE  Block " + std::to_string(b) + "  " + r.title + "\n";
    d += "REAC  " + std::string(r.reac) + "\nREAID  " + id + "\n";
    d += "PHASES  " + std::string(r.low) + "  " + r.high + "\n";
    d += "BULK  AL(2)SI(1)O(5)  A\n";
    for (int e = 1; e <= per_block; ++e) {
      const int T = rng.next(r.tmin, r.tmax);
      const double line = 3800.0 + r.slope * (T - 505);
      const bool above = rng.next(0, 1) == 1;
      int P = static_cast<int>(line) + (above ? 1 : -1) * rng.next(800, 2500);
      if (P < 100) P = rng.next(100, 600);
      const bool wrong = rng.next(1, 10) == 1;
      const bool claim_high = (P > line) != wrong;
      const char* plus = claim_high ? r.high : r.low;
      const char* minus = claim_high ? r.low : r.high;
      d += "EXP  " + id + "-" + std::to_string(e) + "   generated\n";
      d += "TP  " + std::to_string(T) + "  " + std::to_string(P) + "  10  200\n";
      d += "CHECKASS  +" + std::string(plus) + "  -" + minus + "\n";
    }
  }
  return d + "FERTIG\n";
}

/// Lays the bundled example's files and a generated directives file into
/// `wd`, with the answers file that runs every experiment of it.
inline void lay_out(const fs::path& wd, const fs::path& examples, int blocks, int per_block) {
  fs::create_directories(wd);
  fs::copy(examples, wd, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(wd / DIRECTIVES) << directives(blocks, per_block);
  std::ofstream(wd / ANSWERS) << "petrodb.txt\n(the pause after the run line)\n" << DIRECTIVES << "\nall\n";
}

/// In the child process of a run: enters wd, which becomes the program's
/// directory too (PELVANT), with standard input empty and the screen going to
/// screen.out. False when wd cannot be entered.
inline bool enter(const fs::path& wd) {
  if (chdir(wd.c_str()) != 0) return false;
  setenv("PELVANT", wd.c_str(), 1);
  const int in = open("/dev/null", O_RDONLY);
  const int out = open("screen.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(in, 0);
  dup2(out, 1);
  return true;
}

}  // namespace batchrun
