#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "env/streams.h"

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

}  // namespace
