// @ts-check
// The teacher's link: the page's address, read here and nowhere else.
// ?programm=NAME starts that program once the page's scripts are there
// (main.js), and &vorhersage=1 with it has the chart start the mode
// "Vorhersagen" on that program's first run (the event algodemos-start says so
// in predict), not on a later one.

export class TeacherLink {
  #predict;

  /** @param {string} search the address's query, as location.search has it */
  constructor(search) {
    const parameters = new URLSearchParams(search);
    /** @type {string | null} the program that the link names */
    this.program = parameters.get('programm');
    this.#predict = parameters.get('vorhersage') === '1';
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
}
