#include "env/chemie.h"

#include <cmath>
#include <string>

#include "env/fatal.h"
#include "env/numbers.h"
#include "env/text.h"

namespace {

// Position (1-based) of the first c in s, 0 when there is none.
int index1(std::string_view s, char c) {
  const size_t k = s.find(c);
  return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

// The stop for a component whose amounts add up beyond the range of a double.
[[noreturn]] void oversum(std::string_view formula, std::string_view name) {
  fatal(Banner::Fatal, {"", "", " Troubles with formula: " + std::string(formula), "",
                        " " + std::string(name) + ": its amounts sum beyond the range of a real number"});
}

}  // namespace

void chemie(int comax, int nc, const Fstr<CHEMIE_NAMELEN> oxyde[], const double oxanz[],
            TextRef formula, double amounts[]) {
  if (nc > comax)
    fatal(Banner::Fatal, {" chemie: " + std::to_string(nc) + " components, but the amounts hold only " +
                          std::to_string(comax) + " (limit COMAX)"});
  for (int k = 1; k <= comax; ++k) amounts[k] = 0.0;
  int oidx = 0;

  Fstr<CHEMIE_FORMLEN> work(formula);
  while (const int i = fibla(work)) {
    int p = index1(work, '(');
    int q = index1(work, ')');
    // The name runs up to the "("; without one (or with "(" at the name's
    // start) it is the single character at i.
    Fstr<CHEMIE_NAMELEN> name;
    if (p > i) {
      name = work.sub(i, p - 1);
    } else {
      name = work.sub(i, i);
      p = i + 1;
    }
    // A one-character amount needs no ")"; "()" makes the amount ")".
    if (q <= p + 1) q = p + 2;
    Fstr<CHEMIE_FORMLEN> amount(work.sub(p + 1, q - 1));

    int k = 0;
    for (int j = 1; j <= nc; ++j)
      if (oxyde[j] == name) {
        k = j;
        break;
      }
    if (k == 0)
      fatal(Banner::Fatal, {"", "", " Troubles with formula: " + std::string(work.trim()), "",
                            " " + std::string(name.view()) + ": is not a known component"});

    if (name.trim() == "O" && amount.trim() == "?") {
      oidx = k;
    } else {
      double v = 0.0;
      geli(amount, v);
      amounts[k] += v;
      if (!std::isfinite(amounts[k])) oversum(work.trim(), name.view());
    }
    work = work.sub(q + 1, CHEMIE_FORMLEN);
  }
  formula.blank();

  if (oidx > 0) {
    for (int j = 1; j <= nc; ++j) amounts[oidx] += oxanz[j] * amounts[j];
    if (!std::isfinite(amounts[oidx])) oversum("O(?)", oxyde[oidx].view());
  }
}
