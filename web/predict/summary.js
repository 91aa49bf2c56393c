// @ts-check
// The summary of the mode "Vorhersagen": how many answers were right of how
// many, the ones to look at again, and the short German text the learner
// saves. An answer "gleich groß" (pickmin: a bar with the minimum's value, but
// not the one the program took) counts as answered and not as right, and is
// listed with the wrong ones; a skipped question counts as neither.

/** @typedef {import('./verdicts.js').Verdict} Verdict */

/**
 * @typedef {Object} Missed
 * @property {number} shown the state to take the chart to: the one the step led to
 * @property {string} label where it was, in German ("Schritt 3 von 9")
 * @property {Verdict} verdict
 */

/**
 * @typedef {Object} Summary
 * @property {string} program
 * @property {number} right
 * @property {number} answered the answers given: right, equal and wrong ones
 * @property {number} equal
 * @property {number} wrong
 * @property {number} skipped
 * @property {Missed[]} missed the wrong and the equal answers, in the order asked
 */

/**
 * @param {string} program
 * @param {Verdict[]} verdicts judged ones, none only noted
 * @returns {Summary}
 */
export function summarize(program, verdicts) {
  const count = (/** @type {Verdict['result']} */ result) => verdicts.filter((v) => v.result === result).length;
  const right = count('right');
  const equal = count('equal');
  const wrong = count('wrong');
  return {
    program, right, equal, wrong, answered: right + equal + wrong, skipped: count('skipped'),
    missed: verdicts.filter((v) => v.result === 'wrong' || v.result === 'equal')
      .map((verdict) => ({ shown: verdict.question.answer, label: verdict.question.heading, verdict })),
  };
}

/**
 * The summary as the text file the learner saves.
 * @param {Summary} summary
 * @returns {string}
 */
export function summaryText(summary) {
  const lines = [
    `Vorhersagen zu ${summary.program}`,
    '',
    `Richtig: ${summary.right} von ${summary.answered} Antworten.`,
  ];
  if (summary.equal > 0) {
    lines.push(`Gleich groß, aber nicht das erste: ${summary.equal} (zählt nicht als richtig).`);
  }
  lines.push(`Übersprungen: ${summary.skipped}.`, '',
    'Die richtigen Antworten sind die Zeilen, die das Programm gedruckt hat.');
  if (summary.missed.length > 0) {
    lines.push('', 'Zum Nachsehen:');
  }
  for (const { label, verdict } of summary.missed) {
    lines.push('', `${label}: ${verdict.question.text}`, `${verdict.contrast}.`, verdict.text);
    for (const { line, text } of verdict.proof) {
      lines.push(`Zeile ${line}: ${text}`);
    }
  }
  return `${lines.join('\n')}\n`;
}
