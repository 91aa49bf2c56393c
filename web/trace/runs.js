// @ts-check
// The trace of twinrun and swapclock: per run the filled values and the
// sorted row, each a state of its own, then the timing report. How often the
// program sorts and which report it prints are its form's (forms/): twinrun
// sorts twice (the second run after three line feeds); swapclock once, and its
// report is the short one.

import { Trace } from './base.js';

export class RunsTrace extends Trace {
  /**
   * @param {string} program twinrun or swapclock
   * @param {{runs: number, longReport: boolean}} chart the program's chart (forms/)
   */
  constructor(program, chart) {
    super(program, 'runs');
    /** @private the run being read: 1, then for twinrun 2 */
    this.run = 1;
    /** @private how often the program sorts */
    this.runs = chart.runs;
    /** @private whether its report is the long one */
    this.longReport = chart.longReport;
  }

  /**
   * The two rows of each run.
   * @protected
   */
  statesFor() {
    return 2 * this.runs;
  }

  /** @protected */
  rowGroup() {
    return this.run;
  }

  /** @protected */
  filled() {
    this.blanks(this.run === 1 ? 0 : 1, this.sorted);
  }

  /**
   * The sorted row of a run.
   * @private
   * @param {string} text
   */
  sorted(text) {
    const values = this.row(text, 0, 'die sortierte Zeile');
    if (values === null) {
      return;
    }
    this.pushRow(values, 'sorted', text, values.length);
    this.boundaries.push(this.states.length - 1);
    const another = this.run < this.runs;
    if (!another) {
      this.done = true;
    }
    // The first report of twinrun ends with three line feeds before the second echo.
    this.blankThenReport(this.longReport, another ? ['', ''] : [], another ? () => {
      this.run++;
      this.expect = this.echo;
    } : null);
  }
}
