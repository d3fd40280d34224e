// Fixed capacities of the program, named as the messages that report them.
//
// All state arrays are indexed the way the program counts: 1-based where the
// quantities are numbered from 1. Such arrays are sized N+1 and slot 0 is
// unused (or scratch where an algorithm says so).
#pragma once

inline constexpr int COMAX = 45;    ///< components
inline constexpr int PHMAX = 500;   ///< phases, components included
inline constexpr int SOMAX = 40;    ///< solutions (per-solution arrays have SOMAX+1 slots)
inline constexpr int EMAX = 15;     ///< endmembers per solution
inline constexpr int SITMAX = 10;   ///< sites per solution
inline constexpr int MAMAX = 60;    ///< Margules terms per solution
inline constexpr int MPOMAX = 8;    ///< positions per Margules term
inline constexpr int CALMAX = 8000; ///< tableau columns
