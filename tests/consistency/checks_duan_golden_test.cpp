// A golden run of an assemblage check on the Duan 2006 H2O-CO2 fluid
// (HC-DU06): calcite, quartz and wollastonite at 300 C and 4000 bar, a
// failing check whose bracket search runs its whole P-T-XCO2 grid. The
// expected files (golden_checks/duanfluid/expected) are regression values:
// the program's output, the same before and after the root scan of the Duan
// equation ended its search early and the mixtures kept their last values.
#include "tests/consistency/golden_run.h"

namespace {

namespace fs = std::filesystem;

class DuanRun : public golden::Run {
 protected:
  DuanRun() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_checks") {}
};

TEST_F(DuanRun, FluidBracketSearch) {
  lay_common();
  lay_case("duanfluid");
  EXPECT_EQ(run({"answers.txt"}), 0);
  compare("duanfluid");
}

}  // namespace
