// @ts-check
// The choice of the programs (#auswahl): a button per program and a line that
// says what it does. The build writes the rows into the page, so that it does
// not shift when they come; the script gives each button its id (#start-<name>)
// and its start, and shows them.

/**
 * @param {HTMLElement} choice
 * @param {ReadonlyArray<AlgodemosProgram>} programs
 * @param {(button: HTMLButtonElement, program: AlgodemosProgram) => void} bind
 */
export function bindPrograms(choice, programs, bind) {
  for (const program of programs) {
    const button = choice.querySelector(`button[data-programm="${program.name}"]`);
    if (button instanceof HTMLButtonElement) {
      button.id = `start-${program.name}`;
      bind(button, program);
    }
  }
  choice.classList.add('auswahl-bereit');
}
