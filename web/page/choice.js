// @ts-check
// The choice of the programs (#auswahl): a button per program (#start-<name>),
// and a line that says what it does.

/**
 * @param {HTMLElement} choice
 * @param {ReadonlyArray<AlgodemosProgram>} programs
 * @param {(program: AlgodemosProgram) => void} start
 */
export function listPrograms(choice, programs, start) {
  for (const program of programs) {
    const button = document.createElement('button');
    button.textContent = program.name;
    button.id = `start-${program.name}`;
    button.addEventListener('click', () => start(program));
    const line = document.createElement('span');
    line.textContent = program.frame
      ? `${program.description}. Am Ende wartet es auf zwei Tasten, etwa zweimal Enter.`
      : `${program.description}.`;
    choice.append(button, line);
  }
}
