// Solution-model self-test: checks the activity models and chemical
// potentials of the solutions against themselves at the current pressure and
// temperature, and settles from the checks which endmember fractions may
// become negative.
#pragma once

/// Tests solutions is1..is2 in ascending order (1 <= is <= 41), in this order
/// per solution: zero-concentration and pure-endmember tests of the activities
/// and a compositional rank test (model letter not 'I'), the Gibbs-Duhem test
/// of `muecal` against central differences of `gnonid` (every letter), and the
/// structural analysis of site-mixing solutions. Failed tests are reported to
/// the screen and the results file (stream 10); the run goes on.
/// Precondition: `nurvonpt` has evaluated all phases and the Margules terms at
/// the current P and T.
/// Reads: plin nend, em, nsite, nc; plch modell, solnam, name, abk; pllo solok,
/// dbtrace, prtbulk, prtsol, prtres; plre gg, xx; sure TC, P, RT.
/// Writes: plin nnegem, negem, nstrem; plre minem, xemmax; pllo soltested
/// (set once a solution has gone through the zero-concentration test); and,
/// through the structural analysis, nstrem, strem, nallem, allem.
/// With `prtres` clear, the first solution with an endmember of positive
/// activity at zero concentration ends the call: that solution gets the
/// nnegem, negem and range of a full test (without its messages: negative
/// fractions only with the "-" of its model code), and every later solution of
/// the range the fresh range [0, 1] and nnegem = 0, so no values of an earlier
/// database read survive.
void gibbstest(int is1, int is2);
