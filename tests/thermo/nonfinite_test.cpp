// Numbers no equation can use, reaching the fluids and the record gases: each
// stops with its message naming the fluid or the phase, P and T, instead of
// recursing without end, scanning without end or returning a value that is
// not a number.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/env/stop_capture.h"
#include "tests/thermo/purephase_fixture.h"
#include "thermo/fluid_kj.h"
#include "thermo/fluid_ps.h"

using namespace pft;

namespace {

// A corresponding-states gas (code 6 or 7) with the critical constants Pc
// (kbar) and Tc (K), evaluated at 1000 bar and 800 K.
void csgas(int code, double Pc, double Tc) {
  newphase("CO2", "FLU");
  gclo.v1flag = false;
  gcin.eoscod = code;
  gcre.gasa0 = Pc;
  gcre.gasb0 = Tc;
  eval(1000.0, 800.0);
}

}  // namespace

TEST(NonFiniteDeath, FluidsAndRecordGasesStopNamingTheCause) {
  struct Row {
    const char* what;
    std::function<void()> call;
    const char* message;  // a line of the screen after the FATAL ERROR banner
  };
  double G, V, p1, p2, a1, a2;
  const Row rows[] = {
      // P = 1e-300 bar, T = 1e8 K: the density underflows, the volume is infinite.
      {"Pitzer-Sterner CO2", [&] { ps94co2(1e-300, 1e8, G, V); },
       " Fluid PS94CO2 (Pitzer-Sterner CO2): the volume is not finite at P =  1.00000-300 bar, T =  1.00000E+08 K\n"},
      {"Pitzer-Sterner H2O", [&] { ps94h2o(1e-300, 1e8, G, V); },
       " Fluid PS94H2O (Pitzer-Sterner H2O): the volume is not finite at P =  1.00000-300 bar, T =  1.00000E+08 K\n"},
      // A CO2 fraction of -1: covolume 58 x + 29 (1 - x) = 0.
      {"Kerrick-Jacobs mixture of covolume 0", [&] { mixkj(873.15, 1000.0, -1.0, p1, p2, a1, a2); },
       " Fluid H2O-CO2 (Kerrick-Jacobs mixture): no volume found at P =     1000.00 bar, T =   873.15 K\n"},
      // 1/Pc^1.5 and 1/Pc^2 overflow.
      {"CS1 with a tiny Pc", [] { csgas(6, 4.9e-324, 304.2); },
       " the critical pressure Pc (kbar, field 1 of the CS line) = 4.94066-324\n"},
      {"CS2 with a negative Pc", [] { csgas(7, -0.0738, 304.2); },
       " the critical pressure Pc (kbar, field 1 of the CS line) = -7.38000E-02\n"},
      // b = 0.000918 Tc/Pc underflows to 0, a/b is not a number.
      {"CS1 with a tiny Tc", [] { csgas(6, 0.0738, 4.9e-324); },
       " the critical temperature Tc (K, field 2 of the CS line) = 4.94066-324\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Stopped s = expect_stop(r.call);
    EXPECT_EQ(s.screen.rfind(FATAL_BANNER, 0), 0u) << s.screen;
    EXPECT_NE(s.screen.find(r.message), std::string::npos) << s.screen;
  }
}
