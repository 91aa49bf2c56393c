// @ts-check
// The choice of the programs (#auswahl): a button per program and a line that
// says what it does. The build writes the rows into the page (choiceRows, from
// site_page.mjs), so that it does not shift when they come; the script gives
// each button its id (#start-<name>) and its start, and shows them.

/**
 * The rows as the page's HTML has them, a line each: the program's button and
 * its description, and for a program over the frame what its closing pause
 * waits for.
 * @param {ReadonlyArray<AlgodemosProgram>} programs
 */
export function choiceRows(programs) {
  return programs.map(({ name, description, frame }) => {
    const line = description.replaceAll('&', '&amp;').replaceAll('<', '&lt;')
      + (frame ? '. Am Ende wartet es auf zwei Tasten, etwa zweimal Enter.' : '.');
    return `<button type="button" data-programm="${name}">${name}</button><span>${line}</span>\n`;
  }).join('');
}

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
