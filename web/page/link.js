// @ts-check
// The teacher's link: the page's address, read here and nowhere else, through
// class_link.js's readLink. ?programm=NAME starts that program once the page's
// scripts are there (main.js); &vorhersage=1 with it has the chart start the
// mode "Vorhersagen" on that program's first run, and &schritt=N has the chart
// of that run open at step N (the event algodemos-start says so in predict and
// step), not on a later one. &sekunde=N is the clock reading of every run of
// the page. A wrong parameter is ignored, with its German note in notes.

import { readLink } from './class_link.js';

export class TeacherLink {
  #predict;
  #step;

  /**
   * @param {string} search the address's query, as location.search has it
   * @param {readonly string[]} programs the names of the page's programs
   */
  constructor(search, programs) {
    const { program, predict, clock, step, notes } = readLink(search, programs);
    /** @type {string | null} the program that the link names */
    this.program = program;
    /** @type {number | null} the clock reading of every run (seconds since 1970), or null for the real clock */
    this.clock = clock;
    /** @type {string[]} a German note for each parameter ignored */
    this.notes = notes;
    this.#predict = predict;
    this.#step = step;
    // The mode plays the run from its first state, whatever step is shown.
    if (predict && step !== null) {
      this.#step = null;
      notes.push(`schritt=${step} gilt nicht mit vorhersage=1: „Vorhersagen“ spielt den Lauf vom Anfang an ab.`);
    }
  }

  /**
   * Whether the run of `program` that starts now is in the mode: the first run
   * of the link's program, where the link asks for it.
   * @param {string} program
   */
  predicts(program) {
    if (!this.#predict || program !== this.program) {
      return false;
    }
    this.#predict = false;
    return true;
  }

  /**
   * The step the chart of the run of `program` that starts now opens at: on
   * the first run of the link's program, where the link names one; else null.
   * @param {string} program
   */
  stepOf(program) {
    if (program !== this.program) {
      return null;
    }
    const step = this.#step;
    this.#step = null;
    return step;
  }
}
