// The evaluation of all phases is the innermost work of every check and must
// not use the heap. Heap allocations are counted for every test executable.
#include <gtest/gtest.h>

#include "tests/common/alloc_count.h"

#include "database/records.h"
#include "tests/thermo/purephase_fixture.h"
#include "thermo/nurvonpt.h"


using namespace pft;

TEST(NoHeap, EvaluationOfAllPhases) {
  // One phase of each kind that the hot path meets: polynomial volume, Tait
  // with thermal pressure and Landau term, lambda transition, transition
  // series, disorder, Redlich-Kwong and CORK gases, water, an aqueous species.
  plin.nc = 1;
  plin.nsol = 0;
  int i = 1;
  auto add = [&](const char* name, const char* type) {
    plch.name[++i] = name;
    plch.phasid[i] = type;
    dasave(i);
  };
  andalusite();
  add("ANDALUSITE", "MIN");
  andalusite();
  gclo.v1flag = false;
  gcin.eoscod = 5;
  gcre.formsum = 8.0;
  gcre.vpar[10] = 1.0;
  gcre.vpar[5] = 2.5e-5;
  gcre.xpar[1] = 1440.0;
  gcre.xpar[2] = 4.05;
  gcre.xpar[3] = -0.0028;
  gcre.vpar[12] = 847.0;
  gcre.vpar[13] = 4.95;
  gcre.vpar[3] = 0.1188;
  add("TAITLANDAU", "MIN");
  andalusite();
  gcin.ntrans = 1;
  gcre.tq1b[1] = 848.0;
  gcre.aspk[1] = -0.0918696;
  gcre.trp2[1] = 0.24607e-3;
  gcre.teq[1] = 0.023743;
  add("LAMBDA", "MIN");
  andalusite();
  gcin.trkind = 1;
  gcin.ntrans = 1;
  gcre.aspk[1] = 100.0;
  gcre.tq1b[1] = 848.0;
  add("QUARTZ", "MIN");
  andalusite();
  gclo.disflag = true;
  gcre.xpar[1] = 10.0;
  gcre.dist1 = 500.0;
  gcre.dist2 = 1500.0;
  add("DISORDER", "MIN");
  newphase("H2O", "FLU");
  gclo.v1flag = false;
  gclo.rkflag = true;
  gcre.gasa0 = 127918600.0;
  gcre.gasb0 = 14.28062;
  add("H2O", "FLU");
  newphase("CO2", "FLU");
  gclo.v1flag = false;
  gcin.eoscod = 7;
  gcre.gasa0 = 0.0738;
  gcre.gasb0 = 304.2;
  add("CO2", "FLU");
  newphase("STEAM", "FLU");
  gclo.spcflag = true;
  gcch.fall = "HAAR";
  add("STEAM", "FLU");
  newphase("NA+", "AQU");
  gcre.cpk[8] = 1.0;
  gcre.cpk[9] = 1.91;
  add("NA+", "AQU");
  plin.npha = i;

  sure.P = 5000.0;
  sure.TC = 600.0;
  const long before = heap_allocations();
  nurvonpt();
  EXPECT_EQ(heap_allocations() - before, 0);
  for (int k = 2; k <= plin.npha; ++k) EXPECT_TRUE(std::isfinite(plre.gg[k])) << k;
}
