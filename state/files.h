// File-kind table: 25 kinds of files opened by name, each with a code, a
// description, a file-name root, an extension and a stream number equal to its
// kind number. Kinds 1 to 6 have built-in names (5 and 6 are the keyboard and
// the screen); start-up names kinds 7 to 25 from the initialization file, the
// dialogue names the database (8) and the directives file (12).
#pragma once

#include "state/fstr.h"

/// Number of file kinds.
inline constexpr int FILEKINDS = 25;

/// The file kinds the program opens by kind (kind = stream number).
inline constexpr int KIND_INI = 1;   ///< initialization file
inline constexpr int KIND_HLP = 2;   ///< help file
inline constexpr int KIND_SPT = 3;   ///< default script file name root of the phase-diagram program
inline constexpr int KIND_JOB = 4;   ///< default batch job of the phase-diagram program
inline constexpr int KIND_KBD = 5;   ///< keyboard
inline constexpr int KIND_SCR = 6;   ///< screen
inline constexpr int KIND_DAT = 7;   ///< general input file
inline constexpr int KIND_DBS = 8;   ///< thermodynamic database
inline constexpr int KIND_LOG = 9;   ///< response file
inline constexpr int KIND_OUT = 10;  ///< results file
inline constexpr int KIND_DRV = 12;  ///< directives file

/// Texts of the file-kind table. Written by start-up and the dialogue.
struct Files1 {
  /// Description of each kind (1..FILEKINDS).
  Fstr<70> descr[FILEKINDS + 1];
  /// File-name root of each kind, without extension (1..FILEKINDS).
  Fstr<80> filename[FILEKINDS + 1];
  /// Three-letter code of each kind (1..FILEKINDS).
  Fstr<3> filetype[FILEKINDS + 1];
  /// Part of the file name after the root, normally the extension with its
  /// leading "."; blank when the name has none (1..FILEKINDS).
  Fstr<10> ext[FILEKINDS + 1];
};

/// Lengths of the file-name roots.
struct Files2 {
  /// Significant length of each `filename` entry (1..FILEKINDS).
  int fnl[FILEKINDS + 1];
};

/// The opening request of `openfile` and the directories of the run.
struct Files3 {
  /// Name (root and extension) of the file to open next; also the line buffer
  /// of the initialization-file reader.
  Fstr<500> line;
  /// The program's directory, ending in the separator.
  Fstr<500> tpath;
  /// The working directory, ending in the separator.
  Fstr<500> wpath;
  /// Directory given to `openfile`; afterwards the full name it opened.
  Fstr<500> path;
  /// Access of the next open; blank means sequential.
  Fstr<10> openaccess;
  /// Status of the next open ("old": must exist); blank means "unknown".
  Fstr<7> openstatus;
  /// Directory separator.
  Fstr<1> dirsep{"/"};
};

/// Lengths of the directories.
struct Files4 {
  int lwpath = 0;  ///< significant length of `wpath`
  int ltpath = 0;  ///< significant length of `tpath`
};

/// Stream number of each kind: entry k holds k, never changed.
struct Unittype {
  int unit[FILEKINDS + 1];
};

extern Files1 files1;
extern Files2 files2;
extern Files3 files3;
extern Files4 files4;
extern const Unittype unittype;
