/*
 * Prints the loop count, ending and stable phases of an ideal binary for three bulks, without
 * checking the results itself.
 */
#include "tests/minimizer/driver_fixture.h"
TEST(Dbg, Read) {
  // Each row holds the energies of EA and EB, then the FEO fraction of the bulk.
  double cs[3][3] = {{-600000.0, -600000.0, 0.7}, {-600000.0, -610000.0, 0.3}, {-600000.0, -590000.0, 0.05}};
  for (auto& c : cs) {
  std::string db = dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" + dfx::mineral("EA", "MGO(1)", c[0], 0.0) +
         dfx::mineral("EB", "FEO(1)", c[1], 0.0) + dfx::mineral("PAB", "MGO(1/2)FEO(1/2)", -100000, 0.0) +
         "*** SOLUTION DATA\nBIN  IDEAL  ()\nEA\nEB\n";
  // Amounts follow the header order, so 0.7 gives 0.3 MGO and 0.7 FEO.
  dfx::readdb(db, {1-c[2], c[2]});
  dfx::equilibrium(1000-273.15, 1);
  std::cout << "loops " << drivres.loops << " ending " << int(drivres.ending) << "\n";
  for (auto& s : dfx::stable()) std::cout << s.name << " " << s.n << " " << s.x[1] << " " << s.x[2] << " " << s.x[2]-c[2] << "\n";
  }
}
