// @ts-check
// What the page knows of each program, one form per program (forms/<name>.js),
// and the one list of them. A unit that treats one program otherwise than
// another asks its form; none compares a program's name. Every program of the
// registry has a form and every form a program (forms_test.js holds the two
// lists side by side).

import { pickmin } from './pickmin.js';
import { primehunt } from './primehunt.js';
import { swapclock } from './swapclock.js';
import { swapwatch } from './swapwatch.js';
import { twinrun } from './twinrun.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

/**
 * A mark of the legend: the colour it is drawn in, its symbol, its name.
 * @typedef {{colour: 'bar' | 'compared' | 'exchanged' | 'kept' | 'final', symbol: string, name: string}} Mark
 */

/**
 * The words of a chart whose program prints its steps.
 * @typedef {Object} StepWords
 * @property {string} counted what the steps are, in the plural ("Vergleiche")
 * @property {string} page what Page Up and Page Down step by ("Durchlauf")
 * @property {string} legend what the colours and marks mean
 * @property {Mark[]} marks the legend's marks after the bar's own, for a saved picture
 */

/**
 * The chart of a program.
 * @typedef {Object} ChartForm
 * @property {new (program: string, chart: ChartForm) => Trace} Trace the class of its trace, which reads its output
 * @property {number} runs how often it sorts
 * @property {boolean} longReport whether its timing report is the long one
 * @property {number} tempo the Tempo to begin with, in steps a second
 * @property {boolean} byPass whether the Tempo may count whole passes
 * @property {StepWords | null} steps its words, if it prints its steps
 * @property {string[]} runNames the sort of each run, if it prints no steps
 * @property {string} eachRun how the hint names its runs ('' for one run)
 * @property {string | null} warmUp output of it that the chart's warm-up draws, or null
 */

/**
 * @typedef {Object} Form
 * @property {string} name the program's name in the registry
 * @property {string} shows what the page shows of it, after its line of the
 *   registry in the help (help/help.js)
 * @property {string[] | null} warmUp the lines of the page's hidden run of it
 *   (the last one its closing pause), or null for none
 * @property {ChartForm | null} chart its chart, or null for none
 * @property {'minimum' | 'passes' | null} questions the questions of the mode
 *   "Vorhersagen": minimum, one per step; passes, a guess before each pass and
 *   one per comparison; null: the program has no such mode
 * @property {'searches' | 'sorts'} [series] the section "Messreihe" (series/panel.js): searches, the
 *   time and count of each search the count lines print; sorts, the times the timing reports print; none, no
 *   such section
 * @property {import('./source_lines.js').SourceForm} source the view "Quelltext":
 *   the files it shows, the frame's functions whose calls link to their
 *   definitions, the statements that print each kind of line, and its marks
 */

/** Every program's form. */
export const forms = [pickmin, swapwatch, twinrun, swapclock, primehunt];

/**
 * The form of a program, or null for a name that has none (and for none).
 * @param {string | null} name
 * @returns {Form | null}
 */
export function formOf(name) {
  return forms.find((form) => form.name === name) ?? null;
}

/** The names of the programs that have a chart. */
export const charted = forms.filter((form) => form.chart !== null).map((form) => form.name);

/**
 * The names of the programs without a form and of the forms without a program.
 * @param {readonly string[]} names the programs of the registry
 * @returns {{withoutForm: string[], withoutProgram: string[]}}
 */
export function unmatched(names) {
  return {
    withoutForm: names.filter((name) => formOf(name) === null),
    withoutProgram: forms.map((form) => form.name).filter((name) => !names.includes(name)),
  };
}
