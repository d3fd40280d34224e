// Current phase record: the parameters of one pure phase, filled by the
// pure-phase readers and by `darest` from the phase store, and consumed by the
// pure-phase thermodynamics; plus the result words of its last evaluation.
//
// Blocks grouped by value type, one instance each for the whole run; they start
// out as blanks, zeros and false. Arrays are 1-based: slot 0 is unused.
// Transition arrays are indexed by transition t = 1..NTRANSMAX.
#pragma once

#include "state/fstr.h"

/// Transitions of one phase.
inline constexpr int NTRANSMAX = 4;
/// Parts of a combined (COM) phase.
inline constexpr int COMPMAX = 10;
/// Heat-capacity coefficients k1..k9.
inline constexpr int CPKMAX = 9;
/// Second parameter set.
inline constexpr int XPARMAX = 9;
/// Volume and equation-of-state parameters.
inline constexpr int VPARMAX = 13;
/// Result words of the last pure-phase evaluation, and their labels.
inline constexpr int LIAMAX = 36;
inline constexpr int LIALABMAX = 5;

/// Values of `eoscod`, the volume and equation-of-state code.
namespace eos {
inline constexpr int NONE = 0;
inline constexpr int HP98 = 4;    ///< VHP, VH2 lines
inline constexpr int HP11 = 5;    ///< V11, BW1, LA1, DK1 lines
inline constexpr int CSGAS = 6;   ///< CS1 line
inline constexpr int CORK = 7;    ///< CS2 line
inline constexpr int EXPTP = 8;   ///< VG line
inline constexpr int TAIT = 10;   ///< EX1 line
inline constexpr int TAITP = 11;  ///< VE line
}  // namespace eos

/// Values of `trkind`, the transition kind.
namespace trk {
inline constexpr int LAMBDA = 0;  ///< lambda terms (TR1, TR2 lines)
inline constexpr int SERIES = 1;  ///< transition series (CSK lines)
}  // namespace trk

struct Gcch {
  Fstr<16> fall;    ///< name of the special or external Gibbs-energy routine (SPC or EXT line); blank otherwise
  Fstr<16> gcname;  ///< name of the phase (header line); not saved in the phase store
};

struct Gcin {
  int eoscod = 0;              ///< volume and equation-of-state code (namespace eos)
  int trkind = 0;              ///< transition kind (namespace trk)
  int ntrans = 0;              ///< number of transitions, 0..NTRANSMAX
  int ncom = 0;                ///< number of parts of a combined phase, 0..COMPMAX
  int icom[COMPMAX + 2] = {};  ///< (1..11): phase number of each part; the store saves the first 10
};

struct Gclo {
  bool disflag = false;   ///< D1 line seen
  bool rkflag = false;    ///< Redlich-Kwong gas (R-K line)
  bool vdwflag = false;   ///< van der Waals gas (VDW line)
  bool rootflag = false;  ///< the gas routine took the other root of its cubic; not saved, not cleared by minnew
  bool spcflag = false;   ///< G from the special-phase routine (SPC or EXT line)
  bool comflag = false;   ///< combined phase (COM line)
  bool v1flag = false;    ///< polynomial volume of the V1 line (on for every new entry)
  bool v2flag = false;    ///< exponential volume of the V2 line
  bool v3flag = false;    ///< linear-in-T volume of the V3 line
  bool aqflag = false;    ///< aqueous species
  bool fixflag = false;   ///< phase of fixed solution composition
  bool tl1flag = false;   ///< Landau term below a critical temperature (TL1 line)
};

struct Gcre {
  double gasa1 = 0.0;                   ///< gas parameter (R-K, VDW: field 2)
  double gasa0 = 0.0;                   ///< gas parameter (R-K, VDW: field 1; CS1, CS2: field 1)
  double aspk[NTRANSMAX + 1] = {};      ///< per transition
  double gasb1 = 0.0;                   ///< gas parameter (R-K, VDW: field 4)
  double gasb0 = 0.0;                   ///< gas parameter (R-K, VDW: field 3; CS1, CS2: field 2)
  double trp2[NTRANSMAX + 1] = {};      ///< per transition
  double trp3[NTRANSMAX + 1] = {};      ///< per transition
  double trp4[NTRANSMAX + 1] = {};      ///< per transition
  double trp5[NTRANSMAX + 1] = {};      ///< per transition
  double trp6[NTRANSMAX + 1] = {};      ///< per transition
  double xpar[XPARMAX + 1] = {};        ///< second parameter set (D1, D2, AQ2, AQP, HQ1, VH2, V11, EX1, BW1 lines)
  double gres = 0.0;                    ///< G at the current state (J/mol); not saved
  double G0R = 0.0;                     ///< reference Gibbs energy of formation (J/mol)
  double H0R = 0.0;                     ///< reference enthalpy (J/mol)
  double cpk[CPKMAX + 1] = {};          ///< Cp = k1 + k2 T + k3/T^2 + k4/sqrt T + k5 T^2 + k6/T + k7 sqrt T + k8/T^3 + k9 T^3 (J/(mol K))
  double sqt = 0.0;                     ///< sqrt of the current T; set by the callers of the evaluation, not saved
  double sqt0 = 0.0;                    ///< sqrt of T0; set once by the run-line reader, not saved
  double S0R = 0.0;                     ///< reference entropy (J/(mol K))
  double dist2 = 0.0;                   ///< end temperature of the disorder interval (K)
  double dist1 = 0.0;                   ///< start temperature of the disorder interval (K)
  double teq[NTRANSMAX + 1] = {};       ///< per transition
  double tq1b[NTRANSMAX + 1] = {};      ///< per transition
  double trp1[NTRANSMAX + 1] = {};      ///< per transition
  double tsq = 0.0;                     ///< T^2 of the current T; not saved
  double t0sq = 0.0;                    ///< T0^2; set once by the run-line reader, not saved
  double disvol = 0.0;                  ///< volume share of the disorder term
  double V0R = 0.0;                     ///< reference volume (J/bar)
  double vres = 0.0;                    ///< volume at the current state (J/bar); not saved
  double ffcom[COMPMAX + 1] = {};       ///< coefficient of each part of a combined phase
  double vpar[VPARMAX + 1] = {};        ///< volume and equation-of-state parameters
  double formsum = 0.0;                 ///< sum of the component amounts of the formula (atoms when the components are elements)
};

/// Labels of the Tait intermediates in words 29-33 of `lia`; no routine reads them.
struct Liach {
  Fstr<16> lialab[LIALABMAX + 1];  ///< (1..5): "PTH", "A", "B", "C", "1+B(P-PTH))" or blanks
};

/// Result words of the last pure-phase evaluation (1..36; the evaluation
/// names their meanings).
struct Liare {
  double lia[LIAMAX + 1] = {};
};

extern Gcch gcch;
extern Gcin gcin;
extern Gclo gclo;
extern Gcre gcre;
extern Liach liach;
extern Liare liare;
