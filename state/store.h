// Phase store: a copy of the current phase record for every pure phase of the
// phase list, slot number = phase number (1..PHMAX; slot 0 and the component
// slots 1..nc are never written). `dasave` fills a slot, `darest` restores it.
//
// Field indices are 1-based (slot 0 unused); the meaning of each index is given
// by the named constants below, which `dasave` and `darest` use.
#pragma once

#include "state/fstr.h"
#include "state/gc.h"
#include "state/limits.h"

/// Stored integers (`indata`).
inline constexpr int DI_EOSCOD = 1;
inline constexpr int DI_TRKIND = 2;
inline constexpr int DI_NTRANS = 3;
inline constexpr int DI_NCOM = 4;
inline constexpr int DI_ICOM = 5;  ///< icom(1..10) at 5..14
inline constexpr int DINMAX = DI_ICOM + COMPMAX - 1;

/// Stored booleans (`lodata`).
inline constexpr int DL_RKFLAG = 1;
inline constexpr int DL_VDWFLAG = 2;
inline constexpr int DL_SPCFLAG = 3;
inline constexpr int DL_COMFLAG = 4;
inline constexpr int DL_DISFLAG = 5;
inline constexpr int DL_V1FLAG = 6;
inline constexpr int DL_V2FLAG = 7;
inline constexpr int DL_V3FLAG = 8;
inline constexpr int DL_AQFLAG = 9;
inline constexpr int DL_FIXFLAG = 10;
inline constexpr int DL_TL1FLAG = 11;
inline constexpr int DLOMAX = 11;

/// Stored reals (`redata`).
inline constexpr int DR_G0R = 1;
inline constexpr int DR_H0R = 2;
inline constexpr int DR_S0R = 3;
inline constexpr int DR_V0R = 4;  ///< the reference volume, also read by the report's V/V0 query
inline constexpr int DR_GASA0 = 5;
inline constexpr int DR_GASA1 = 6;
inline constexpr int DR_GASB0 = 7;
inline constexpr int DR_GASB1 = 8;
inline constexpr int DR_CPK = 9;     ///< cpk(1..9) at 9..17
inline constexpr int DR_TRANS = 18;  ///< transition t at DR_TRANS + DR_TRSTEP (t-1) onwards, in the order of the DT_ offsets
inline constexpr int DR_TRSTEP = 9;
inline constexpr int DT_ASPK = 0;
inline constexpr int DT_TRP2 = 1;
inline constexpr int DT_TQ1B = 2;
inline constexpr int DT_TEQ = 3;
inline constexpr int DT_TRP5 = 4;
inline constexpr int DT_TRP4 = 5;
inline constexpr int DT_TRP1 = 6;
inline constexpr int DT_TRP3 = 7;
inline constexpr int DT_TRP6 = 8;
inline constexpr int DR_DIST1 = 54;
inline constexpr int DR_DIST2 = 55;
inline constexpr int DR_DISVOL = 56;
inline constexpr int DR_XPAR = 57;   ///< xpar(1..9) at 57..65
inline constexpr int DR_FFCOM = 66;  ///< ffcom(1..10) at 66..75
inline constexpr int DR_VPAR = 76;   ///< vpar(1..13) at 76..88
inline constexpr int DR_FORMSUM = 89;
inline constexpr int DREMAX = 89;

struct Dach {
  Fstr<16> chdata[PHMAX + 1];  ///< (i): fall
};

struct Dain {
  int indata[PHMAX + 1][DINMAX + 1] = {};  ///< [i][field]: indata(field, i), fields DI_*
};

struct Dalo {
  bool lodata[PHMAX + 1][DLOMAX + 1] = {};  ///< [i][field]: lodata(field, i), fields DL_*
};

struct Dare {
  double redata[PHMAX + 1][DREMAX + 1] = {};  ///< [i][field]: redata(field, i), fields DR_*; one slot's fields are contiguous
};

extern Dach dach;
extern Dain dain;
extern Dalo dalo;
extern Dare dare;
