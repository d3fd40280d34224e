// Phase store: a saved record comes back whole; what the store does not hold
// keeps what the current record held before the restore.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "database/records.h"
#include "state/gc.h"
#include "state/store.h"
#include "tests/env/stop_capture.h"

namespace {

static_assert(std::is_trivially_copyable_v<Gcin> && std::is_trivially_copyable_v<Gclo> &&
              std::is_trivially_copyable_v<Gcre>);

/// Fills the record with values distinct in every member (from `base` on);
/// booleans follow a pattern selected by `base`.
void fill(double base) {
  double re[sizeof(Gcre) / sizeof(double)];
  for (size_t n = 0; n < std::size(re); ++n) re[n] = base + n;
  std::memcpy(&gcre, re, sizeof gcre);
  int in[sizeof(Gcin) / sizeof(int)];
  for (size_t n = 0; n < std::size(in); ++n) in[n] = static_cast<int>(base) + static_cast<int>(n);
  std::memcpy(&gcin, in, sizeof gcin);
  bool lo[sizeof(Gclo)];
  for (size_t n = 0; n < std::size(lo); ++n) lo[n] = (n + static_cast<size_t>(base)) % 3 == 0;
  std::memcpy(&gclo, lo, sizeof gclo);
  gcch.fall = "FALL" + std::to_string(static_cast<int>(base));
  gcch.gcname = "NAME" + std::to_string(static_cast<int>(base));
}

TEST(Store, RoundTripRestoresStoredMembersOnly) {
  fill(1000);  // includes 4 transitions and 10 combination parts: every slot filled
  const Gcch cch = gcch;
  const Gcin cin = gcin;
  const Gclo clo = gclo;
  const Gcre cre = gcre;
  dasave(7);
  fill(50000);
  dasave(8);  // a neighbour slot must not disturb slot 7
  fill(90000);
  const Gcch jch = gcch;
  const Gcin jin = gcin;
  const Gclo jlo = gclo;
  const Gcre jre = gcre;
  darest(7);

  // Expected: the saved record, with the members the store does not hold
  // (and the unused slot 0 of every array) taken from the record as it was
  // before the restore.
  Gcch ech = cch;
  ech.gcname = jch.gcname;
  Gcin ein = cin;
  ein.icom[0] = jin.icom[0];
  ein.icom[COMPMAX + 1] = jin.icom[COMPMAX + 1];
  Gclo elo = clo;
  elo.rootflag = jlo.rootflag;
  Gcre ere = cre;
  ere.gres = jre.gres;
  ere.vres = jre.vres;
  ere.sqt = jre.sqt;
  ere.tsq = jre.tsq;
  ere.sqt0 = jre.sqt0;
  ere.t0sq = jre.t0sq;
  ere.aspk[0] = jre.aspk[0], ere.trp1[0] = jre.trp1[0], ere.trp2[0] = jre.trp2[0], ere.trp3[0] = jre.trp3[0];
  ere.trp4[0] = jre.trp4[0], ere.trp5[0] = jre.trp5[0], ere.trp6[0] = jre.trp6[0], ere.teq[0] = jre.teq[0];
  ere.tq1b[0] = jre.tq1b[0], ere.xpar[0] = jre.xpar[0], ere.cpk[0] = jre.cpk[0], ere.ffcom[0] = jre.ffcom[0];
  ere.vpar[0] = jre.vpar[0];

  EXPECT_EQ(gcch.fall.view(), ech.fall.view());
  EXPECT_EQ(gcch.gcname.view(), ech.gcname.view());
  EXPECT_EQ(std::memcmp(&gcin, &ein, sizeof gcin), 0);
  EXPECT_EQ(std::memcmp(&gclo, &elo, sizeof gclo), 0);
  for (size_t n = 0; n < sizeof(Gcre) / sizeof(double); ++n)
    EXPECT_EQ(reinterpret_cast<const double*>(&gcre)[n], reinterpret_cast<const double*>(&ere)[n]) << n;

  // The reference volume sits where the report's V/V0 query reads it.
  EXPECT_EQ(dare.redata[7][DR_V0R], cre.V0R);
}

TEST(Store, SlotOutsideTheStoreStops) {
  for (int i : {0, PHMAX + 1}) {
    SCOPED_TRACE(i);
    const Stopped s = expect_stop([&] { darest(i); });
    EXPECT_NE(s.screen.find("is outside 1 to PHMAX"), std::string::npos);
  }
}

}  // namespace
