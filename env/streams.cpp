#include "env/streams.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "env/fatal.h"

namespace io {
namespace {

struct Unit {
  std::FILE* f = nullptr;
  bool writing = false;  // last operation was a write
  std::string name;      // the path it was opened with, for the messages
};

std::array<Unit, MAXUNIT + 1> units;
// Set by the first failed write: the stop that follows closes the other
// files, and a failure among them adds its line without a second stop.
bool failing = false;
std::istream* keyboard = nullptr;
std::ostream* screen = nullptr;
unsigned long nwrites = 0;

std::istream& kbd() { return keyboard ? *keyboard : std::cin; }
std::ostream& scr() { return screen ? *screen : std::cout; }

bool valid(int unit) { return unit >= 0 && unit <= MAXUNIT; }

std::string trimmed(std::string_view s) {
  size_t j = s.size();
  while (j > 0 && s[j - 1] == ' ') --j;
  return std::string(s.substr(0, j));
}

// Drops the file of u unchecked (what it still buffers is lost): after a failure.
void release(Unit& u) {
  if (u.f) std::fclose(u.f);
  u.f = nullptr;
  u.writing = false;
}

// Writing u (already released) failed with err: the first failure stops the
// run naming the file and the system's reason; later ones add their line.
void failed(const Unit& u, int err) {
  const std::string line = " The file " + u.name + " cannot be written: " + std::strerror(err != 0 ? err : EIO);
  if (failing) {
    scr() << line << '\n';
    return;
  }
  failing = true;
  fatal(Banner::Fatal, {line});
}

// fflush with its result checked; false when u failed (and is released).
bool flushed(Unit& u) {
  errno = 0;
  if (std::fflush(u.f) == 0) return true;
  const int e = errno;
  release(u);
  failed(u, e);
  return false;
}

// Before writing after a read: end the file at the current position.
// False when the pending output could not be written.
bool begin_write(Unit& u) {
  if (u.writing) return true;
  if (!flushed(u)) return false;
  const long pos = std::ftell(u.f);
  std::fseek(u.f, pos, SEEK_SET);
  if (pos >= 0 && ftruncate(fileno(u.f), pos) != 0) {
    // The file stays as it is; the write itself goes on at the position.
  }
  u.writing = true;
  return true;
}

// Before reading after a write. False when the pending output could not be written.
bool begin_read(Unit& u) {
  if (!u.writing) return true;
  if (!flushed(u)) return false;
  std::fseek(u.f, 0, SEEK_CUR);
  u.writing = false;
  return true;
}

// Writes n characters and, when `eol`, the line end; a failure is reported.
void put(Unit& u, std::string_view text, bool eol) {
  if (!begin_write(u)) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), u.f) == text.size() && (!eol || std::fputc('\n', u.f) != EOF))
    return;
  const int e = errno;
  release(u);
  failed(u, e);
}

}  // namespace

int open(int unit, std::string_view path, std::string_view status, bool append) {
  if (!valid(unit) || unit == 5 || unit == 6) return 1;
  close(unit);
  const std::string name = trimmed(path);
  std::string st = trimmed(status);
  for (char& c : st) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.empty()) return ENOENT;
  // A directory is not a file: fopen would accept it for reading.
  struct stat sb;
  const bool exists = ::stat(name.c_str(), &sb) == 0;
  if (exists && S_ISDIR(sb.st_mode)) return EISDIR;
  std::FILE* f = nullptr;
  if (st == "old") {
    if (!exists) return ENOENT;
    f = std::fopen(name.c_str(), "r+");
    if (!f) f = std::fopen(name.c_str(), "r");
  } else if (st == "new") {
    if (exists) return EEXIST;
    f = std::fopen(name.c_str(), "w+");
  } else if (st == "replace") {
    f = std::fopen(name.c_str(), "w+");
  } else {
    f = exists ? std::fopen(name.c_str(), "r+") : std::fopen(name.c_str(), "w+");
    if (!f && exists) f = std::fopen(name.c_str(), "r");
  }
  if (!f) return errno != 0 ? errno : EIO;
  units[static_cast<size_t>(unit)].f = f;
  units[static_cast<size_t>(unit)].writing = false;
  units[static_cast<size_t>(unit)].name = name;
  if (append) {
    std::fseek(f, 0, SEEK_END);
    units[static_cast<size_t>(unit)].writing = true;
  }
  return 0;
}

void close(int unit) {
  if (!valid(unit)) return;
  Unit& u = units[static_cast<size_t>(unit)];
  if (!u.f) return;
  std::FILE* f = u.f;
  u.f = nullptr;
  u.writing = false;
  errno = 0;
  if (std::fclose(f) != 0) failed(u, errno);
}

void close_all() {
  // The results file last: a failure closing another file is written there too.
  for (int k = 0; k <= MAXUNIT; ++k)
    if (k != RESULTS) close(k);
  close(RESULTS);
  scr().flush();
}

bool isopen(int unit) {
  if (unit == 5 || unit == 6) return true;
  return valid(unit) && units[static_cast<size_t>(unit)].f != nullptr;
}

void rewind(int unit) {
  if (!valid(unit)) return;
  Unit& u = units[static_cast<size_t>(unit)];
  if (!u.f) return;
  if (u.writing && !flushed(u)) return;
  std::rewind(u.f);
  u.writing = false;
}

namespace {

// Reads one line through `next` (the next character, or EOF at the end):
// `store`(k, c) receives its characters k = 0, 1, ...; at most LINEMAX are
// taken, so a read ends also on an input that never ends a line. Returns the
// line's length without a CR before its end, or IOEOF at the end of the input.
template <class Next, class Store>
int takeline(Next next, Store store) {
  int len = 0;
  int last = 0;
  bool any = false;
  for (int c; len < LINEMAX && (c = next()) != EOF;) {
    any = true;
    if (c == '\n') break;
    store(len++, static_cast<char>(c));
    last = c;
  }
  if (!any) return IOEOF;
  return last == '\r' ? len - 1 : len;
}

// The character source of a stream: the keyboard or a file open for reading.
// Null when there is nothing to read (not open, or its pending output failed).
std::FILE* source(int unit) {
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return nullptr;
  Unit& u = units[static_cast<size_t>(unit)];
  return begin_read(u) ? u.f : nullptr;
}

template <class Store>
int takeline(int unit, Store store) {
  if (unit == KEYBOARD) {
    scr().flush();
    std::istream& in = kbd();
    return takeline([&in] { return in.get(); }, store);
  }
  std::FILE* f = source(unit);
  if (!f) return IOEOF;
  return takeline([f] { return std::fgetc(f); }, store);
}

}  // namespace

int read(int unit, std::string& line) {
  line.clear();
  const int len = takeline(unit, [&line](int, char c) { line.push_back(c); });
  if (len == IOEOF) return IOEOF;
  line.resize(static_cast<size_t>(len));
  return 0;
}

int read(int unit, TextRef line) {
  line.blank();
  const int len = takeline(unit, [line](int k, char c) {
    if (k < line.n) line.p[k] = c;
  });
  if (len == IOEOF) return IOEOF;
  // A line ended by CR LF: the CR is not part of it.
  if (len < line.n) line.p[len] = ' ';
  return 0;
}

void write_part(int unit, std::string_view text) {
  ++nwrites;
  if (unit == 6) {
    scr() << text;
    return;
  }
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return;
  put(units[static_cast<size_t>(unit)], text, false);
}

void write(int unit, std::string_view text) {
  ++nwrites;
  if (unit == 6) {
    scr() << text << '\n';
    return;
  }
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return;
  put(units[static_cast<size_t>(unit)], text, true);
}

void flush(int unit) {
  if (unit == 6) {
    scr().flush();
    return;
  }
  if (valid(unit) && units[static_cast<size_t>(unit)].f) flushed(units[static_cast<size_t>(unit)]);
}

unsigned long writes() { return nwrites; }

void set_keyboard(std::istream* in) { keyboard = in; }
void set_screen(std::ostream* out) { screen = out; }

}  // namespace io
