// @ts-check
// The statements of a program's source that print each kind of its lines,
// found by their text: the rules are its form's (`source.lines`), the finder
// is this, run by the build (sources_module.mjs), so that no line number is
// kept by hand and a source that loses a kind's statement fails the build by
// the kind's name.

/**
 * How a kind's statement is found: the one line of file that contains text,
 * or, with after, the first such line below the first line that contains after.
 * @typedef {{file: string, text: string, after?: string}} LineRule
 */

/**
 * A step of the chart as the view "Quelltext" marks it: the kinds of the
 * statements that printed it and the values the trace read, in words ('' for none).
 * @typedef {{kinds: string[], values: string}} Marked
 */

/**
 * The view "Quelltext" of a program's form.
 * @typedef {Object} SourceForm
 * @property {string[]} files the files it shows, by path in the tree (the program's own first)
 * @property {string[]} frame the frame's functions whose calls link to their definitions
 * @property {Record<string, LineRule>} lines each kind of line it prints, and how its statement is found
 * @property {((step: import('../trace/trace.js').TraceStep) => Marked) | null} step what a state of the
 *   chart marks, or null without a chart
 * @property {((line: string, answered: boolean) => string | null) | null} follow the kind of the last line
 *   printed (answered: input was read since), or null where the chart says it; null for a line of no kind
 */

/** @typedef {{file: string, line: number}} Found */

/**
 * The line (from 1) of each kind's statement, and a message for each kind
 * that matches no line or more than one.
 * @param {string} program
 * @param {Record<string, LineRule>} rules
 * @param {Readonly<Record<string, string>>} texts the program's files by path
 * @returns {{found: Record<string, Found>, errors: string[]}}
 */
export function findLines(program, rules, texts) {
  /** @type {Record<string, Found>} */
  const found = {};
  /** @type {string[]} */
  const errors = [];
  for (const [kind, rule] of Object.entries(rules)) {
    const where = `${program}, kind "${kind}"`;
    const text = texts[rule.file];
    if (text === undefined) {
      errors.push(`${where}: ${rule.file} is not among its files`);
      continue;
    }
    const lines = text.split('\n');
    let from = 0;
    if (rule.after !== undefined) {
      const after = rule.after;
      from = lines.findIndex((line) => line.includes(after)) + 1;
      if (from === 0) {
        errors.push(`${where}: no line of ${rule.file} contains ${JSON.stringify(after)}`);
        continue;
      }
    }
    /** @type {number[]} */
    const matches = [];
    lines.forEach((line, i) => {
      if (i >= from && line.includes(rule.text)) {
        matches.push(i + 1);
      }
    });
    if (matches.length === 0) {
      errors.push(`${where}: no line of ${rule.file} contains ${JSON.stringify(rule.text)}`
        + `${rule.after === undefined ? '' : ` below ${JSON.stringify(rule.after)}`}`);
    } else if (matches.length > 1 && rule.after === undefined) {
      errors.push(`${where}: ${matches.length} lines of ${rule.file} contain ${JSON.stringify(rule.text)} `
        + `(${matches.join(', ')}), one was expected`);
    } else {
      found[kind] = { file: rule.file, line: matches[0] };
    }
  }
  return { found, errors };
}
