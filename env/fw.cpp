/*
 * Turns numbers and texts into fixed-width strings and reads such fields back. The number writers
 * build their digits first and leave the width to `fit`, so a value that is too long becomes
 * asterisks and does not push later columns aside. The readers copy the field without its blanks
 * into a local buffer, convert that and report failure through their return value. Nothing is kept
 * between calls.
 */
#include "env/fw.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fw {
namespace {

std::string stars(int w) { return std::string(static_cast<size_t>(w > 0 ? w : 0), '*'); }

// i(42, 4) gives two blanks and 42, i(12345, 4) gives four asterisks; a number with w of 0 or less
// gives an empty string.
std::string fit(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

}  // namespace

std::string i(long long v, int w) { return fit(std::to_string(v), w); }

std::string im(long long v, int w, int m) {
  char buf[64];
  // The minus sign counts in printf's width, so a negative value asks for one more: im(-7, 4, 2)
  // gives a blank and -07.
  std::snprintf(buf, sizeof buf, "%0*lld", v < 0 ? m + 1 : m, v);
  return fit(buf, w);
}

std::string f(double v, int w, int d) {
  if (!std::isfinite(v)) return stars(w);
  // The largest double has 309 digits before the point, which with sign, point and terminator
  // leaves room for 88 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%#.*f", d, v);  // "#": w.0 keeps its point
  std::string s(buf);
  // The zero goes only when the field is too narrow: 0.50 in three characters becomes .50, and
  // -0.50 in four becomes -.50.
  if (static_cast<int>(s.size()) > w) {
    if (s.rfind("0.", 0) == 0)
      s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
      s.erase(1, 1);
  }
  return fit(s, w);
}

std::string fl(double v, int w, int d) {
  std::string s = f(v, w, d);
  const size_t at = s.find_first_not_of(' ');
  return at == std::string::npos ? std::string() : s.substr(at);
}

std::string e(double v, int w, int d) {
  if (!std::isfinite(v)) return stars(w);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%#.*E", d, v);  // "#": w.0 keeps its point
  std::string s(buf);
  // A three-digit exponent drops its "E", as fixed-format output writes it.
  const size_t pe = s.find('E');
  // The subtraction counts the exponent's digits without the E and its sign: 1.5E+100 has three
  // and becomes 1.5+100.
  if (pe != std::string::npos && s.size() - pe - 2 > 2) s.erase(pe, 1);
  return fit(s, w);
}

std::string e0(double v, int w, int d) {
  if (!std::isfinite(v)) return stars(w);
  int ex = 0;
  double m = 0.0;
  if (v != 0.0) {
    char buf[128];
    // Rounding comes before the exponent is taken, so that a carry moves into it. With d = 3,
    // 9.996 rounds to 1.00E+01, giving ex = 2 and 0.100E+02; scaling the unrounded value would
    // print 1.000E+01.
    std::snprintf(buf, sizeof buf, "%.*E", d - 1, v);  // rounded mantissa d.ddd
    m = std::strtod(buf, nullptr);
    ex = static_cast<int>(std::floor(std::log10(std::fabs(m)))) + 1;
    m = m / std::pow(10.0, ex);
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", d, m);
  std::string s(buf);
  char eb[16];
  // Both forms take four characters, such as E+04 and +100.
  if (std::abs(ex) > 99)
    std::snprintf(eb, sizeof eb, "%+04d", ex);
  else
    std::snprintf(eb, sizeof eb, "E%+03d", ex);
  s += eb;
  if (static_cast<int>(s.size()) > w) {
    if (s.rfind("0.", 0) == 0)
      s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
      s.erase(1, 1);
  }
  return fit(s, w);
}

std::string a(std::string_view s, int w) {
  std::string r(s.substr(0, std::min(s.size(), static_cast<size_t>(w))));
  r.resize(static_cast<size_t>(w), ' ');
  return r;
}

// A text that is too long keeps its first w characters; it does not turn into asterisks.
std::string ar(std::string_view s, int w) {
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<size_t>(w)));
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string l(bool v, int w) { return ar(v ? "T" : "F", w); }

std::string x(int w) { return std::string(static_cast<size_t>(w > 0 ? w : 0), ' '); }

bool readf(std::string_view field, int d, double& v) {
  char buf[128];
  size_t k = 0;
  bool point = false, exp = false;
  for (char c : field) {
    if (c == ' ') continue;
    if (k + 1 >= sizeof buf) return false;
    if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
      c = 'E';
      exp = true;
    } else if ((c == '+' || c == '-') && k > 0 && buf[k - 1] != 'E') {
      // Exponent written as a sign and digits alone, as in 1.5+3.
      if (exp) return false;
      // 1.5+3 is stored as 1.5E+3 and reads as 1500; a sign right after an E, or at the start, is
      // copied as it is.
      buf[k++] = 'E';
      exp = true;
    }
    if (c == '.') point = true;
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-')) return false;
    buf[k++] = c;
  }
  buf[k] = '\0';
  if (k == 0) {
    v = 0.0;
    return true;
  }
  char* end = nullptr;
  if (!point) {
    // Implied decimals: the mantissa's digits are scaled by 10^-d.
    const char* ep = nullptr;
    for (size_t j = 0; j < k; ++j)
      if (buf[j] == 'E') { ep = buf + j; break; }
    // With d = 2, 12345 reads as 123.45, and 125E1 as 125 times 10^(1-2), which is 12.5.
    std::string mant(buf, ep ? static_cast<size_t>(ep - buf) : k);
    for (char c : mant.substr(mant[0] == '+' || mant[0] == '-' ? 1 : 0))
      if (c < '0' || c > '9') return false;
    if (mant.empty() || mant == "+" || mant == "-") return false;
    double m = std::strtod(mant.c_str(), &end);
    long ex = 0;
    if (ep) {
      std::string es(ep + 1);
      if (es.empty()) return false;
      ex = std::strtol(es.c_str(), &end, 10);
      if (*end != '\0') return false;
    }
    v = m * std::pow(10.0, static_cast<double>(ex - d));
    // v is already assigned when this test fails, so callers must look at the result before using
    // it.
    return std::isfinite(v);
  }
  v = std::strtod(buf, &end);
  // The whole buffer must be consumed: 1.2.3 stops at the second point and is refused.
  return end == buf + k && std::isfinite(v);
}

bool readi(std::string_view field, long long& v) {
  char buf[64];
  size_t k = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if (k + 1 >= sizeof buf) return false;
    buf[k++] = c;
  }
  buf[k] = '\0';
  if (k == 0) {
    v = 0;
    return true;
  }
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it, so an older ERANGE would make a good
  // number fail.
  errno = 0;
  v = std::strtoll(buf, &end, 10);
  return end == buf + k && (buf[0] != '+' || k > 1) && errno != ERANGE;
}

}  // namespace fw
