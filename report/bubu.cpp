#include "report/bubu.h"

#include <charconv>
#include <string>

#include "env/fatal.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

/// Longest fixed-point text used for an amount; beyond it (magnitudes far
/// from 1) the shortest exponent form is written.
constexpr int FIXEDMAX = 24;

/// The shortest text that reads back exactly: fixed point when it is short
/// enough, else the shortest of fixed and exponent form. Returns its length.
int amount_text(double v, char* buf, int cap) {
  auto r = std::to_chars(buf, buf + cap, v, std::chars_format::fixed);
  if (r.ec == std::errc() && r.ptr - buf <= FIXEDMAX) return static_cast<int>(r.ptr - buf);
  r = std::to_chars(buf, buf + cap, v);
  return static_cast<int>(r.ptr - buf);
}

}  // namespace

void bubu(TextRef ch) {
  ch.blank();
  int len = 0;
  for (int k = 1; k <= plin.nc; ++k) {
    if (inre.bulk[k] == 0.0) continue;
    const std::string_view nm = inch.oxyde[inin.chmcod[k]].trim();
    char num[400];
    const int nl = amount_text(inre.bulk[k], num, static_cast<int>(sizeof num));
    const int need = len + static_cast<int>(nm.size()) + nl + 2;
    if (need > ch.n)
      fatal(Banner::Fatal, {" The bulk composition as a formula needs more than the " + std::to_string(ch.n) +
                            " characters of its text: " + std::string(ch.p, static_cast<size_t>(len)) + "..."});
    for (char c : nm) ch.p[len++] = c;
    ch.p[len++] = '(';
    for (int i = 0; i < nl; ++i) ch.p[len++] = num[i];
    ch.p[len++] = ')';
  }
}
