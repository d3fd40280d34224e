#include "tests/minimizer/driver_fixture.h"
TEST(Dbg, Read) {
  std::string db = dfx::header({"AL2O3", "SIO2"}) + "*** MINERAL DATA\n" +
                           dfx::mineral("POLY-A", "AL2O3(1)SIO2(1)", -2600000.0, 90.0) +
                           dfx::mineral("QUARTZ", "SIO2(1)", -900000.0, 40.0);
  dfx::readdb(db, {1.0, 1.5});
  plre.TEST = -1e-8; plin.LO1MAX = 2;
  std::cout << dfx::equilibrium(500, 1) << "\n";
  for (auto& s : dfx::stable()) std::cout << s.name << " " << s.n << "\n";
  std::cout << plin.nstable << " bulk " << inre.bulk[1] << " " << inre.bulk[2] << " nc " << plin.nc << "\n";
}
