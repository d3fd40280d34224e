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

namespace io {
namespace {

struct Unit {
  std::FILE* f = nullptr;
  bool writing = false;  // last operation was a write
};

std::array<Unit, MAXUNIT + 1> units;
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

// Before writing after a read: end the file at the current position.
void begin_write(Unit& u) {
  if (u.writing) return;
  std::fflush(u.f);
  const long pos = std::ftell(u.f);
  std::fseek(u.f, pos, SEEK_SET);
  if (pos >= 0 && ftruncate(fileno(u.f), pos) != 0) {
    // The file stays as it is; the write itself goes on at the position.
  }
  u.writing = true;
}

void begin_read(Unit& u) {
  if (!u.writing) return;
  std::fflush(u.f);
  std::fseek(u.f, 0, SEEK_CUR);
  u.writing = false;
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
  if (append) {
    std::fseek(f, 0, SEEK_END);
    units[static_cast<size_t>(unit)].writing = true;
  }
  return 0;
}

void close(int unit) {
  if (!valid(unit)) return;
  Unit& u = units[static_cast<size_t>(unit)];
  if (u.f) std::fclose(u.f);
  u.f = nullptr;
  u.writing = false;
}

void close_all() {
  for (int k = 0; k <= MAXUNIT; ++k) close(k);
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
  std::fflush(u.f);
  std::rewind(u.f);
  u.writing = false;
}

int read(int unit, std::string& line) {
  line.clear();
  if (unit == 5) {
    scr().flush();
    if (!std::getline(kbd(), line)) return IOEOF;
  } else {
    if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return IOEOF;
    Unit& u = units[static_cast<size_t>(unit)];
    begin_read(u);
    int c;
    bool any = false;
    while ((c = std::fgetc(u.f)) != EOF) {
      any = true;
      if (c == '\n') break;
      line.push_back(static_cast<char>(c));
    }
    if (!any) return IOEOF;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

int read(int unit, TextRef line) {
  if (unit == 5) {
    std::string s;
    const int st = read(unit, s);
    if (st == 0) line.set(s); else line.blank();
    return st;
  }
  line.blank();
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return IOEOF;
  Unit& u = units[static_cast<size_t>(unit)];
  begin_read(u);
  int c;
  int k = 0;     // characters stored
  int len = 0;   // characters of the line
  int last = 0;  // its last character
  bool any = false;
  while ((c = std::fgetc(u.f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (k < line.n) line.p[k++] = static_cast<char>(c);
    ++len;
    last = c;
  }
  if (!any) return IOEOF;
  // A line ended by CR LF: the CR is not part of it.
  if (last == '\r' && len <= line.n) line.p[len - 1] = ' ';
  return 0;
}

void write_part(int unit, std::string_view text) {
  ++nwrites;
  if (unit == 6) {
    scr() << text;
    return;
  }
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return;
  Unit& u = units[static_cast<size_t>(unit)];
  begin_write(u);
  std::fwrite(text.data(), 1, text.size(), u.f);
}

void write(int unit, std::string_view text) {
  ++nwrites;
  if (unit == 6) {
    scr() << text << '\n';
    return;
  }
  if (!valid(unit) || !units[static_cast<size_t>(unit)].f) return;
  Unit& u = units[static_cast<size_t>(unit)];
  begin_write(u);
  std::fwrite(text.data(), 1, text.size(), u.f);
  std::fputc('\n', u.f);
}

void flush(int unit) {
  if (unit == 6) {
    scr().flush();
    return;
  }
  if (valid(unit) && units[static_cast<size_t>(unit)].f) std::fflush(units[static_cast<size_t>(unit)].f);
}

unsigned long writes() { return nwrites; }

void set_keyboard(std::istream* in) { keyboard = in; }
void set_screen(std::ostream* out) { screen = out; }

}  // namespace io
