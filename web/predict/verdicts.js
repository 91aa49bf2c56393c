// @ts-check
// The verdicts on the learner's answers, in plain German. The right answer is
// always the trace's reading of the line the program printed (which positions
// pickmin's step exchanged, whether swapwatch's comparison exchanged, the row
// that closed the pass); the values on the page are only named, never compared
// to find it.

/** @typedef {import('../trace/trace.js').Trace} Trace */
/** @typedef {import('./questions.js').Question} Question */
/** @typedef {{line: number, text: string}} PrintedLine */

/**
 * @typedef {Object} Verdict
 * @property {Question} question
 * @property {'right' | 'wrong' | 'equal' | 'skipped' | 'noted'} result equal: pickmin, a
 *   bar with the same value as the minimum the program took, but not its position;
 *   noted: the guess before a pass, judged when the learner leaves the pass
 * @property {number | boolean | null} choice the position picked, or Ja (true) and
 *   Nein (false); null when skipped
 * @property {string} text the verdict and what the program did, in German
 * @property {string} contrast the learner's choice beside the program's, in German ("Ihre Wahl
 *   Stelle 9 (44); das Programm nimmt Stelle 4 (24)"); empty while only noted and when skipped
 * @property {PrintedLine[]} proof the printed lines that answer the question
 *   (none while a guess is only noted, nor for a skipped guess)
 * @property {number} shown the state to draw now
 */

/**
 * What the program did at the question's step, and the lines that show it.
 * @param {Trace} trace
 * @param {Question} question
 * @returns {{did: string, proof: PrintedLine[]}}
 */
function printed(trace, question) {
  const step = trace.steps[question.answer];
  const before = trace.states[question.shown];
  const [at] = question.positions;
  const lines = [{ line: step.line, text: step.text }];
  if (question.kind === 'minimum') {
    const [, where] = step.positions;
    const moved = step.exchanged
      ? `Das Programm tauscht es mit dem Wert ${before[at]} an Stelle ${at}.`
      : `Es steht schon an Stelle ${at}; das Programm tauscht nichts.`;
    // The row after the search, two lines on. After the last step the sorted
    // row printed once more confirms it instead; a row has one spelling, so its
    // text is that row's too.
    const row = /** @type {PrintedLine} */ (step.confirmed);
    return {
      did: `Das kleinste Element ab Stelle ${at} ist ${step.values[1]} an Stelle ${where}. ${moved}`,
      proof: [...lines, { line: step.line + 2, text: row.text }],
    };
  }
  if (question.kind === 'rightmost') {
    return {
      did: `Nach Durchlauf ${question.group} steht ganz rechts im unsortierten Teil, an Stelle ${at}, ` +
        `der Wert ${trace.states[question.answer][at]}.`,
      proof: step.confirmed === null ? [] : [step.confirmed],
    };
  }
  return {
    did: step.exchanged
      ? `Das Programm tauscht ${before[at]} und ${before[at + 1]}: An den Stellen ${at} und ${at + 1} stehen jetzt ` +
        `${step.values[0]} und ${step.values[1]}.`
      : `Das Programm lässt ${before[at]} und ${before[at + 1]} an den Stellen ${at} und ${at + 1} stehen.`,
    proof: lines,
  };
}

/**
 * @param {Trace} trace
 * @param {Question} question
 * @param {number | boolean} choice
 */
function check(trace, question, choice) {
  if (question.reply === 'yesno' ? typeof choice !== 'boolean'
    : !Number.isInteger(choice) || Number(choice) < 0 || Number(choice) >= trace.size) {
    throw new RangeError(`no answer to a ${question.kind} question: ${choice}`);
  }
}

/**
 * The verdict on an answer.
 * @param {Trace} trace
 * @param {Question} question
 * @param {number | boolean} choice a position (reply 'bar') or Ja/Nein (reply 'yesno')
 * @returns {Verdict}
 */
export function judge(trace, question, choice) {
  check(trace, question, choice);
  const { did, proof } = printed(trace, question);
  const step = trace.steps[question.answer];
  const before = trace.states[question.shown];
  /**
   * @param {Verdict['result']} result
   * @param {string} text
   * @param {string} contrast
   * @returns {Verdict}
   */
  const verdict = (result, text, contrast) =>
    ({ question, result, choice, text, contrast, proof, shown: question.answer });
  if (question.kind === 'exchange') {
    const said = choice ? 'Ja' : 'Nein';
    const contrast = `Ihre Wahl ${said}; das Programm ${step.exchanged ? 'tauscht' : 'tauscht nicht'}`;
    return choice === step.exchanged ? verdict('right', `Richtig: ${did}`, contrast)
      : verdict('wrong', `Falsch. Ihre Wahl: ${said}. ${did}`, contrast);
  }
  const pick = Number(choice);
  // What the learner chose, as the page names a bar: its position and its value.
  const mine = `Stelle ${pick} (${before[pick]})`;
  if (question.kind === 'rightmost') {
    const value = trace.states[question.answer][question.positions[0]];
    const contrast = `Ihre Wahl ${mine}; ganz rechts steht danach ${value}`;
    return before[pick] === value ? verdict('right', `Richtig: ${did}`, contrast)
      : verdict('wrong', `Falsch. Ihre Wahl: ${mine}. ${did}`, contrast);
  }
  const [at] = question.positions;
  const [, where] = step.positions;
  const contrast = `Ihre Wahl ${mine}; das Programm nimmt Stelle ${where} (${step.values[1]})`;
  if (pick === where) {
    return verdict('right', `Richtig: ${did}`, contrast);
  }
  if (pick >= at && before[pick] === step.values[1]) {
    const taken = pick > where ? 'das erste' : `das an Stelle ${where}`;
    return verdict('equal', `Gleich groß, aber das Programm nimmt ${taken}. Ihre Wahl: ${mine}. ${did}`, contrast);
  }
  return verdict('wrong', pick < at
    ? `Falsch. Ihre Wahl: ${mine}; diese Stelle gehört nicht mehr dazu, gesucht wird ab Stelle ${at}. ${did}`
    : `Falsch. Ihre Wahl: ${mine}. ${did}`, contrast);
}

/**
 * The guess before a pass, kept until the learner leaves the pass: judged at
 * once, the closing row would give the comparisons away.
 * @param {Trace} trace
 * @param {Question} question
 * @param {number} choice
 * @returns {Verdict}
 */
export function note(trace, question, choice) {
  check(trace, question, choice);
  return {
    question, result: 'noted', choice, proof: [], shown: question.shown, contrast: '',
    text: `Gemerkt: ${trace.states[question.shown][choice]} (Stelle ${choice}). Ob es stimmt, zeigt die Zeile ` +
      `„${question.group}. Durchlauf beendet:“ am Ende des Durchlaufs.`,
  };
}

/**
 * A question the learner skips: what the program did, except before a pass,
 * where that would give the pass away.
 * @param {Trace} trace
 * @param {Question} question
 * @returns {Verdict}
 */
export function skip(trace, question) {
  if (question.kind === 'rightmost') {
    return {
      question, result: 'skipped', choice: null, text: 'Übersprungen.', contrast: '', proof: [], shown: question.shown,
    };
  }
  const { did, proof } = printed(trace, question);
  return {
    question, result: 'skipped', choice: null, text: `Übersprungen. ${did}`, contrast: '', proof, shown: question.answer,
  };
}
