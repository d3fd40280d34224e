// Handlers of the composition and condition keywords of the directives file:
// BULK, COMP0, COMPS, XCO2, LOGA, TP, PT, RCOEFF, SHOW, SHOWALL and BUBU.
// Each reads the rest of the line in k.ch001 and fills the experiment record;
// BULK, COMP0 and COMPS re-read the database for the new bulk.
#pragma once

#include "consistency/konsi.h"
#include "state/fstr.h"

/// Formulas of one COMP0/COMPS mixture.
inline constexpr int NCOMPMAX = 3;

Flow kw_bulk(Konloc& k);
Flow kw_comp0(Konloc& k);
Flow kw_comps(Konloc& k);
Flow kw_xco2(Konloc& k);
Flow kw_loga(Konloc& k);
/// TP and PT: both read the temperature first.
Flow kw_tp(Konloc& k);
Flow kw_rcoeff(Konloc& k);
/// The reaction of the last RCOEFF line balances every run component in the
/// database as read now (sum of coefficient times the phase's amount within
/// 1e-5 of the largest term, and finite); else the stop quoting that line.
/// Does nothing without a reaction or when a reaction phase is not in the
/// phase list (the reaction check reports it).
void rcoeffbalance();
Flow kw_show(Konloc& k);
Flow kw_showall(Konloc& k);
Flow kw_bubu(Konloc& k);

/// The fluid of 1000 molecules, 1000 (1 - x) H2O and 1000 x CO2, as the
/// formula H(a)O(b)C(c)O(d), each amount with 1 decimal.
void mkfluid(double x, TextRef fluformul);
