// Phase store: field-by-field copies of the current phase record into and out
// of the slot of a phase. `darest` runs for every phase at every evaluation of
// all phases, so both are plain fixed-size copies.

#include <string>

#include "database/records.h"
#include "env/fatal.h"
#include "env/fw.h"
#include "state/gc.h"
#include "state/limits.h"
#include "state/store.h"

namespace {

/// The direction of one copy.
enum class Dir { Save, Restore };

// Both parameters are plain references because either side may be the target, and the single T
// turns a slot and a field of different types into a compile error.
template <Dir d, class T>
inline void move(T& slot, T& rec) {
  if constexpr (d == Dir::Save)
    slot = rec;
  else
    rec = slot;
}

// Slots count from 1, so 0 is refused just as PHMAX + 1 is.
void checkslot(int i) {
  if (i < 1 || i > PHMAX)
    fatal(Banner::Fatal, {"", "", " Phase store: slot " + fw::i(i, 6) + " is outside 1 to PHMAX =" + fw::i(PHMAX, 5)});
}

/// One routine for both directions keeps the layout in one place.
template <Dir d>
void copy(int i) {
  // Checked before the first move, so a bad number changes neither the record nor a slot. A field
  // without a move below does not travel with its phase; a new one needs an offset and a line
  // here.
  checkslot(i);
  move<d>(dach.chdata[i], gcch.fall);

  int* in = dain.indata[i];
  move<d>(in[DI_EOSCOD], gcin.eoscod);
  move<d>(in[DI_TRKIND], gcin.trkind);
  move<d>(in[DI_NTRANS], gcin.ntrans);
  move<d>(in[DI_NCOM], gcin.ncom);
  // Record arrays start at 1, slot blocks at their offset: n = 1 goes to DI_ICOM itself, n = 2 to
  // DI_ICOM + 1.
  for (int n = 1; n <= COMPMAX; ++n) move<d>(in[DI_ICOM + n - 1], gcin.icom[n]);

  bool* lo = dalo.lodata[i];
  move<d>(lo[DL_RKFLAG], gclo.rkflag);
  move<d>(lo[DL_VDWFLAG], gclo.vdwflag);
  move<d>(lo[DL_SPCFLAG], gclo.spcflag);
  move<d>(lo[DL_COMFLAG], gclo.comflag);
  move<d>(lo[DL_DISFLAG], gclo.disflag);
  move<d>(lo[DL_V1FLAG], gclo.v1flag);
  move<d>(lo[DL_V2FLAG], gclo.v2flag);
  move<d>(lo[DL_V3FLAG], gclo.v3flag);
  move<d>(lo[DL_AQFLAG], gclo.aqflag);
  move<d>(lo[DL_FIXFLAG], gclo.fixflag);
  move<d>(lo[DL_TL1FLAG], gclo.tl1flag);

  double* re = dare.redata[i];
  move<d>(re[DR_G0R], gcre.G0R);
  move<d>(re[DR_H0R], gcre.H0R);
  move<d>(re[DR_S0R], gcre.S0R);
  move<d>(re[DR_V0R], gcre.V0R);
  move<d>(re[DR_GASA0], gcre.gasa0);
  move<d>(re[DR_GASA1], gcre.gasa1);
  move<d>(re[DR_GASB0], gcre.gasb0);
  move<d>(re[DR_GASB1], gcre.gasb1);
  for (int n = 1; n <= CPKMAX; ++n) move<d>(re[DR_CPK + n - 1], gcre.cpk[n]);
  // Runs to NTRANSMAX whatever gcin.ntrans holds, so a restore also overwrites entries left by the
  // phase before.
  for (int t = 1; t <= NTRANSMAX; ++t) {
    // t = 1 starts at DR_TRANS and t = 2 one DR_TRSTEP later; the DT_ offsets count from there.
    double* tr = re + DR_TRANS + DR_TRSTEP * (t - 1);
    move<d>(tr[DT_ASPK], gcre.aspk[t]);
    move<d>(tr[DT_TRP2], gcre.trp2[t]);
    move<d>(tr[DT_TQ1B], gcre.tq1b[t]);
    move<d>(tr[DT_TEQ], gcre.teq[t]);
    move<d>(tr[DT_TRP5], gcre.trp5[t]);
    move<d>(tr[DT_TRP4], gcre.trp4[t]);
    move<d>(tr[DT_TRP1], gcre.trp1[t]);
    move<d>(tr[DT_TRP3], gcre.trp3[t]);
    move<d>(tr[DT_TRP6], gcre.trp6[t]);
  }
  move<d>(re[DR_DIST1], gcre.dist1);
  move<d>(re[DR_DIST2], gcre.dist2);
  move<d>(re[DR_DISVOL], gcre.disvol);
  for (int n = 1; n <= XPARMAX; ++n) move<d>(re[DR_XPAR + n - 1], gcre.xpar[n]);
  for (int n = 1; n <= COMPMAX; ++n) move<d>(re[DR_FFCOM + n - 1], gcre.ffcom[n]);
  for (int n = 1; n <= VPARMAX; ++n) move<d>(re[DR_VPAR + n - 1], gcre.vpar[n]);
  move<d>(re[DR_FORMSUM], gcre.formsum);
}

}  // namespace

void dasave(int i) { copy<Dir::Save>(i); }

// Overwrites the current record, so changes not yet stored with `dasave` are lost.
void darest(int i) { copy<Dir::Restore>(i); }
