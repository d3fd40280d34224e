// Main program of the consistency checker: identity, start-up, command line,
// the three questions with the answers remembered from the last run (or read
// from an answers file), the run folder with "00ini", the directives
// interpreter and the exit line.
#pragma once


/// Runs the whole program once; returns after the exit line. Reads and writes
/// the file-kind table, the pick list, dbname, drivename, the selection words
/// keyws/nkeyws and the run folder newdir/lnewdir.
void pelorin3();
