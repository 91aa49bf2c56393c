// @ts-check
// The questions of the mode "Vorhersagen", each read off a trace (trace/)
// only once the program has printed the line that answers it: a question
// about a step still to come is never made, so the page can never answer it
// from anything but the program's own output.

/** @typedef {import('../trace/trace.js').Trace} Trace */

/**
 * A question put to the learner before a step.
 * @typedef {Object} Question
 * @property {'minimum' | 'rightmost' | 'exchange'} kind minimum: pickmin's step;
 *   rightmost: swapwatch's pass, asked before it; exchange: a comparison of swapwatch
 * @property {'bar' | 'yesno'} reply bar: the learner picks a position; yesno: Ja or Nein
 * @property {string} heading where the run is, in German ("Schritt 3 von 9")
 * @property {string} text the question, in German
 * @property {number} shown the state to draw while asking: the one before the step
 * @property {number} answer the state whose printed line answers the question; drawn
 *   after the answer (rightmost: the last state of the pass)
 * @property {number} group pickmin: the step; swapwatch: the pass
 * @property {number[]} positions the positions asked about (minimum: the first one
 *   searched; rightmost: the last unsorted one; exchange: the two compared)
 */

/**
 * The state of swapwatch's first comparison in a pass of size values.
 * @param {number} size
 * @param {number} pass from 1
 * @returns {number}
 */
export function passStart(size, pass) {
  return 1 + (pass - 1) * size - ((pass - 1) * pass) / 2;
}

/**
 * Step s of pickmin, or null while its row is not printed.
 * @param {Trace} trace
 * @param {number} s from 1
 * @returns {Question | null}
 */
export function minimumQuestion(trace, s) {
  if (trace.steps.length <= s) {
    return null;
  }
  const at = s - 1;
  return {
    kind: 'minimum', reply: 'bar', heading: `Schritt ${s} von ${trace.size - 1}`,
    text: `Wo steht das kleinste Element ab Stelle ${at}?`, shown: s - 1, answer: s, group: s, positions: [at],
  };
}

/**
 * The question before a pass of swapwatch, or null while the pass's closing
 * row is not printed.
 * @param {Trace} trace
 * @param {number} pass from 1
 * @returns {Question | null}
 */
export function rightmostQuestion(trace, pass) {
  const start = passStart(trace.size, pass);
  const last = start + trace.size - pass - 1;
  if (trace.steps.length <= last || trace.steps[last].confirmed === null) {
    return null;
  }
  return {
    kind: 'rightmost', reply: 'bar', heading: `Durchlauf ${pass} von ${trace.size - 1}, vor dem ersten Vergleich`,
    text: 'Welcher Wert steht nach diesem Durchlauf ganz rechts im unsortierten Teil?',
    shown: start - 1, answer: last, group: pass, positions: [trace.size - pass],
  };
}

/**
 * Comparison j (from 0) of a pass of swapwatch, or null while its line is not
 * printed.
 * @param {Trace} trace
 * @param {number} pass from 1
 * @param {number} j
 * @returns {Question | null}
 */
export function exchangeQuestion(trace, pass, j) {
  const k = passStart(trace.size, pass) + j;
  if (trace.steps.length <= k) {
    return null;
  }
  const before = trace.states[k - 1];
  return {
    kind: 'exchange', reply: 'yesno',
    heading: `Durchlauf ${pass}, Vergleich ${j + 1} von ${trace.size - pass}: Stellen ${j} und ${j + 1} ` +
      `mit ${before[j]} und ${before[j + 1]}`,
    text: 'Werden die beiden getauscht?', shown: k - 1, answer: k, group: pass, positions: [j, j + 1],
  };
}
