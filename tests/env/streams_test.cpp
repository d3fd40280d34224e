#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "env/streams.h"
#include "stop_capture.h"

namespace {

constexpr int UNIT = 40;

std::string temp(const char* name) { return testing::TempDir() + "pel_streams_" + name; }

TEST(Streams, WriteReadRewindAndEndOfFile) {
  const std::string p = temp("a.txt");
  ASSERT_EQ(io::open(UNIT, p, "replace"), 0);
  io::write(UNIT, "first");
  io::write(UNIT, "second line");
  io::rewind(UNIT);
  Fstr<8> l;
  EXPECT_EQ(io::read(UNIT, l), 0);
  EXPECT_EQ(l.view(), "first   ");
  EXPECT_EQ(io::read(UNIT, l), 0);
  EXPECT_EQ(l.view(), "second l");  // cut at the text's length
  EXPECT_EQ(io::read(UNIT, l), io::IOEOF);
  // Writing after a rewind and a read ends the file there.
  io::rewind(UNIT);
  io::read(UNIT, l);
  io::write(UNIT, "new");
  io::close(UNIT);
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "first\nnew\n");
}

TEST(Streams, OpenStatuses) {
  EXPECT_EQ(io::open(UNIT, temp("missing.txt"), "old"), ENOENT);
  EXPECT_FALSE(io::isopen(UNIT));
  EXPECT_EQ(io::open(UNIT, testing::TempDir(), "unknown"), EISDIR);  // a folder is no file
  const std::string p = temp("b.txt");
  std::remove(p.c_str());
  EXPECT_EQ(io::open(UNIT, p, " "), 0);  // blank: created
  io::close(UNIT);
  EXPECT_EQ(io::open(UNIT, p, "new"), EEXIST);
}

TEST(Streams, CarriageReturnBeforeTheLineEndIsDropped) {
  const std::string p = temp("crlf.txt");
  std::ofstream(p) << "abc\r\nab\r\n";
  ASSERT_EQ(io::open(UNIT, p, "old"), 0);
  Fstr<4> l;
  io::read(UNIT, l);
  EXPECT_EQ(l.view(), "abc ");
  io::read(UNIT, l);
  EXPECT_EQ(l.view(), "ab  ");
  io::close(UNIT);
}

TEST(Streams, KeyboardAndScreenRedirect) {
  std::istringstream kbd("typed answer\n");
  std::ostringstream scr;
  io::set_keyboard(&kbd);
  io::set_screen(&scr);
  Fstr<20> l;
  EXPECT_EQ(io::read(5, l), 0);
  EXPECT_EQ(io::read(5, l), io::IOEOF);
  io::write_part(6, "prompt? ");
  io::write(6, "line");
  io::set_keyboard(nullptr);
  io::set_screen(nullptr);
  EXPECT_EQ(scr.str(), "prompt? line\n");
}

// A line longer than the text is cut and its rest dropped; a source that never
// ends a line still ends each read after LINEMAX characters.
TEST(Streams, LongLinesAndEndlessInputEndEveryRead) {
  const std::string p = temp("long.txt");
  std::ofstream(p) << std::string(5000, 'x') << "\nnext\n";
  ASSERT_EQ(io::open(UNIT, p, "old"), 0);
  Fstr<4> l;
  EXPECT_EQ(io::read(UNIT, l), 0);
  EXPECT_EQ(l.view(), "xxxx");
  EXPECT_EQ(io::read(UNIT, l), 0);
  EXPECT_EQ(l.view(), "next");
  io::close(UNIT);

  ASSERT_EQ(io::open(UNIT, "/dev/zero", "old"), 0);
  EXPECT_EQ(io::read(UNIT, l), 0);
  EXPECT_EQ(l.view(), std::string_view("\0\0\0\0", 4));
  std::string whole;
  EXPECT_EQ(io::read(UNIT, whole), 0);
  EXPECT_EQ(whole.size(), static_cast<size_t>(io::LINEMAX));
  io::close(UNIT);

  std::istringstream kbd(std::string(io::LINEMAX + 10, 'k'));
  io::set_keyboard(&kbd);
  EXPECT_EQ(io::read(5, whole), 0);
  EXPECT_EQ(whole.size(), static_cast<size_t>(io::LINEMAX));
  EXPECT_EQ(io::read(5, whole), 0);
  EXPECT_EQ(whole, std::string(10, 'k'));
  EXPECT_EQ(io::read(5, whole), io::IOEOF);
  io::set_keyboard(nullptr);
}

// Output that cannot be written stops the run naming the file and the
// system's reason, whether the write, a flush or the closing finds it.
TEST(Streams, FailedWritesStopNamingTheFile) {
  const std::string reason = " The file /dev/full cannot be written: No space left on device\n";
  const std::function<void()> cases[] = {
      [] {  // the closing at the end of a run
        io::open(UNIT, "/dev/full", "unknown");
        io::write(UNIT, "a short line");
        io::close_all();
      },
      [] {  // a write beyond the buffer
        io::open(UNIT, "/dev/full", "unknown");
        for (int i = 0; i < 100000; ++i) io::write(UNIT, "a line of the report");
      },
      [] {  // a flush
        io::open(UNIT, "/dev/full", "unknown");
        io::write_part(UNIT, "x");
        io::flush(UNIT);
      },
      [] {  // a close
        io::open(UNIT, "/dev/full", "unknown");
        io::write(UNIT, "x");
        io::close(UNIT);
      },
  };
  for (const auto& c : cases) {
    const Stopped s = expect_stop(c);
    EXPECT_EQ(s.screen, FATAL_BANNER + reason);
    EXPECT_EQ(s.results, reason);
  }
  // The results file itself full: the message reaches the screen.
  const Stopped r = expect_stop([] {
    io::open(RESULTS, "/dev/full", "unknown");
    io::write(RESULTS, "x");
    io::close_all();
  });
  EXPECT_EQ(r.screen, FATAL_BANNER + reason);
}

}  // namespace
