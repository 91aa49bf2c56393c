// @ts-check
// The frame that the sorting programs share, as their forms' view "Quelltext"
// shows it: its file, the functions of it that the programs call, and the
// statements of it that print the filled values, a row and the timing report.

const file = 'common/rahmen.cpp';

export const frameSource = {
  file,
  functions: ['fuellen', 'ausgeben', 'zeitbericht', 'warten'],
  /** @type {Record<string, import('./source_lines.js').LineRule>} */
  lines: {
    fuellen: { file, text: 'dezimal(feld[i], Danach::tab);', after: 'void fuellen(' },
    zeile: { file, text: 'dezimal(feld[i], Danach::tab);', after: 'void ausgeben(' },
    bericht: { file, text: 'schreiben("\\n\\nBenoetigte Zeit: ", puffer);' },
  },
};

/**
 * What a state of twinrun's or swapclock's chart marks: the filled values, or
 * the sorted row and the report after it.
 * @param {string[]} runNames the sort of each run
 * @returns {(step: import('../trace/trace.js').TraceStep) => import('./source_lines.js').Marked}
 */
export function runsMarked(runNames) {
  return (step) => {
    const run = `Lauf ${step.group} (${runNames[step.group - 1]})`;
    return step.kind === 'echo'
      ? { kinds: ['fuellen'], values: `${run}, die gefüllten Werte` }
      : { kinds: ['zeile', 'bericht'], values: `${run}, die sortierte Zeile` };
  };
}
