#include "env/numbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"

namespace {

/// Width of the field shown in the conversion-failure message.
constexpr int FIELDLEN = 16;

bool isdigit(char c) { return c >= '0' && c <= '9'; }
bool issign(char c) { return c == '+' || c == '-'; }

// Converts one field (blanks ignored): an optional sign, digits with an
// optional point (at least one digit), and an optional exponent made of E or D
// (either case) with an optional sign and digits, or of a sign and digits
// alone. No point means a whole number. An all-blank field is 0. A value too
// large for a double is a failure. No heap use: the field is rebuilt in a
// local buffer for strtod.
bool convert(std::string_view field, double& v) {
  char buf[GELI_WINDOW + 4];
  int k = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if (k >= GELI_WINDOW) return false;
    buf[k++] = c;
  }
  if (k == 0) {
    v = 0.0;
    return true;
  }
  // Mantissa.
  int p = 0;
  if (issign(buf[p])) ++p;
  int digits = 0;
  while (p < k && isdigit(buf[p])) ++p, ++digits;
  if (p < k && buf[p] == '.') {
    ++p;
    while (p < k && isdigit(buf[p])) ++p, ++digits;
  }
  if (digits == 0) return false;
  const int mend = p;
  // Exponent: E/D with optional sign, or a sign alone; digits follow.
  char out[GELI_WINDOW + 8];
  std::memcpy(out, buf, static_cast<size_t>(mend));
  int o = mend;
  if (p < k) {
    const char c = buf[p];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++p;
      if (p < k && issign(buf[p])) out[o++] = 'e', out[o++] = buf[p++];
      else out[o++] = 'e';
    } else if (issign(c)) {
      out[o++] = 'e';
      out[o++] = buf[p++];
    } else {
      return false;
    }
    int edig = 0;
    while (p < k && isdigit(buf[p])) out[o++] = buf[p++], ++edig;
    if (edig == 0 || p != k) return false;
  }
  out[o] = '\0';
  char* end = nullptr;
  const double r = std::strtod(out, &end);
  if (end != out + o || !std::isfinite(r)) return false;
  v = r;
  return true;
}

// The conversion-failure stop: `window` is the reading window (token and the
// rest of the line), `field` the text that failed.
[[noreturn]] void reading_failure(std::string_view window, std::string_view field) {
  std::string f(field);
  if (static_cast<int>(f.size()) < FIELDLEN) f.resize(FIELDLEN, ' ');
  const std::string rest(window.substr(0, static_cast<size_t>(labla(window))));
  fatal(Banner::Fatal,
        {"", "", " Troubles with format-free reading", "", " Remaining record: " + rest,
         " The following string cannot be converted to a real number: " + f,
         " PRTCOD = -2 may be useful to trace error"});
}

// Drops trailing zero digits, then a trailing point.
void drop_zeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

std::string without_blanks(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r.push_back(c);
  return r;
}

}  // namespace

void geli(TextRef ch, double& x) {
  const int i = fibla(ch);
  if (i == 0) {
    x = 0.0;
    return;
  }
  char w[GELI_WINDOW];
  const int avail = std::min(ch.n - i + 1, GELI_WINDOW);
  std::memcpy(w, ch.p + i - 1, static_cast<size_t>(avail));
  std::memset(w + avail, ' ', static_cast<size_t>(GELI_WINDOW - avail));
  const std::string_view window(w, GELI_WINDOW);

  const size_t blank = window.find(' ');
  if (blank == std::string_view::npos) {
    fatal(Banner::Fatal,
          {"", "", " Troubles with format-free reading", "",
           " Remaining record: " + std::string(window),
           " A number must end within " + std::to_string(GELI_WINDOW) +
               " characters of its start (limit GELI_WINDOW)"});
  }
  const int k = static_cast<int>(blank) + 1;  // position of the ending blank
  const std::string_view token = window.substr(0, blank);

  const size_t s = token.find('/');
  if (s == std::string_view::npos) {
    if (!convert(token, x)) reading_failure(window, token);
  } else {
    double num = 0.0, den = 0.0;
    const std::string_view a = token.substr(0, s), b = token.substr(s + 1);
    if (!convert(a, num)) reading_failure(window, a);
    if (!convert(b, den)) reading_failure(window, b);
    // A zero denominator is an input error, not an infinite value.
    if (den == 0.0) reading_failure(window, token);
    // A quotient beyond the range of a double is refused like such a number.
    x = num / den;
    if (!std::isfinite(x)) reading_failure(window, token);
  }
  ch.set(window.substr(static_cast<size_t>(k - 1)));
}

void getcond(TextRef ch, double& tc, double& p, std::string_view where, std::string_view line, int unit) {
  const auto refuse = [&](const std::string& why) {
    fatal(Banner::Fatal, {"", "", " Troubles with the conditions on " + std::string(where) + ":",
                          " " + std::string(line.substr(0, static_cast<size_t>(labla(line)))), " " + why},
          unit);
  };
  if (fibla(ch) == 0) refuse("A temperature (C) and a pressure (bar) are needed");
  geli(ch, tc);
  if (fibla(ch) == 0) refuse("A pressure (bar) is needed after the temperature");
  geli(ch, p);
  if (tc <= ABSZERO_C) refuse("The temperature " + numshown(tc) + " C lies at or below 0 K (-273.15 C)");
  if (p < 0.0) refuse("The pressure " + numshown(p) + " bar lies below 0");
}

std::string numshown(double x) {
  Fstr<MAKEZAHL_MAXDIG + 8> t;
  int len = 0;
  makezahl(x, SHOWNDIG, t, len);
  return t.str();
}

void makezahl(double x, int n, TextRef text, int& len) {
  if (n < 1 || n > MAKEZAHL_MAXDIG)
    fatal(Banner::Fatal, {" makezahl: " + std::to_string(n) + " significant digits asked; from 1 to " +
                          std::to_string(MAKEZAHL_MAXDIG) + " are possible (limit MAKEZAHL_MAXDIG)"});
  // A value that is not finite has no digits to count: both forms are asterisks.
  const double e = !std::isfinite(x) ? 0.0 : x > 0.0 ? std::log10(x) : (x < 0.0 ? std::log10(-x) : 0.0);
  const int m = e > 0.0 ? static_cast<int>(e + 1.0) : static_cast<int>(e - 1.0);

  const std::string ef = without_blanks(fw::e(x, n + 6, n - 1));

  int d = m >= 1 ? n - m : n - m - 1;
  if (d < 1) d = 0;
  std::string ff = without_blanks(fw::f(x, 25, d));
  drop_zeros(ff);

  const std::string& r = ef.size() < ff.size() ? ef : ff;
  text.set(r);
  len = std::min(static_cast<int>(r.size()), text.n);
}

void zahl(std::string_view text20, int& first, int& last) {
  const int n = std::min(static_cast<int>(text20.size()), 20);
  last = 0;
  for (int p = n; p >= 1; --p) {
    const char c = text20[static_cast<size_t>(p - 1)];
    if (c != '0') {
      last = c == '.' ? p - 1 : p;
      break;
    }
  }
  first = fibla(text20.substr(0, static_cast<size_t>(n)));
}

void numtex(double x, TextRef text, int& len) {
  std::string s = without_blanks(fw::f(x, 22, 10));
  drop_zeros(s);
  text.set(s);
  len = std::min(static_cast<int>(s.size()), text.n);
}
