// @ts-check
// Reads what a sorting program writes, in whatever pieces the writes arrive,
// back into the states of its array, line by line as printed. It takes every
// value from the printed lines and checks each line against the lines before
// it; it never sorts and never searches, so the picture drawn from it can only
// show what the program printed. Where a line does not fit, it stops with a
// message (German, like the page) and takes nothing more.
//
// One class of trace per form of output, each a Trace (base.js): swapwatch.js,
// pickmin.js, runs.js (twinrun and swapclock); a program's form (forms/) names
// the class of its trace.

import { formOf } from '../forms/forms.js';
import { Trace } from './base.js';
import { parseRow } from './text.js';

/**
 * One state of the array and what the program printed to reach it.
 * @typedef {Object} TraceStep
 * @property {'echo' | 'compare' | 'select' | 'sorted'} kind
 *   echo: the filled values; compare: a comparison line of swapwatch;
 *   select: a step of pickmin; sorted: the sorted row of twinrun or swapclock
 * @property {number} line the number (from 1) of the printed line that gave this state
 * @property {string} text that line as printed, without its line feed
 * @property {number[]} positions swapwatch: the two compared positions; pickmin:
 *   the step's position and the minimum's position (the same one when nothing moved);
 *   otherwise none
 * @property {number[]} values the two values the line prints (swapwatch: after the
 *   comparison; pickmin: the value at the step's position before it and the minimum)
 * @property {boolean} exchanged whether the line changed the array
 * @property {number} group swapwatch: the pass; pickmin: the step; twinrun, swapclock: the run (1 or 2)
 * @property {number} count swapwatch: the comparison's number; pickmin: the step's number;
 *   otherwise 0
 * @property {number} exchanges the exchanges up to and including this state
 * @property {number} finalFrom with finalTo: positions finalFrom to finalTo - 1
 *   hold their final values, as the layout of the trace printed so far proves
 * @property {number} finalTo see finalFrom
 * @property {{line: number, text: string} | null} confirmed the printed row
 *   that showed this very state again, if any
 */

/**
 * A timing report's time.
 * @typedef {Object} ReportTime
 * @property {string} printed the figure of the report's first line "Benoetigte Zeit:", as printed (seconds)
 * @property {number} seconds that figure as a number
 */

/**
 * @typedef {Object} TraceError
 * @property {number} line the line at which reading stopped
 * @property {string} message what did not fit, in German
 */

/**
 * The trace of one run's output, to be fed its bytes.
 * @param {string} program a program whose form has a chart
 * @returns {Trace}
 */
export function create(program) {
  const chart = formOf(program)?.chart;
  if (!chart) {
    throw new Error(`no trace for ${program}`);
  }
  return new chart.Trace(program, chart);
}

export { Trace, parseRow };
