// @ts-check
// The parts of the help (#hilfe) that the page knows elsewhere: what each
// program shows, its line of the registry and its form's words, and the tables
// of the keys (keys.js). Made when the help is first opened; the rest of it is
// the page's own text (index.html).
import { formOf, forms } from '../forms/forms.js';
import { caps, keyGroups } from './keys.js';

/**
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[K]}
 */
function made(tag, text) {
  const element = document.createElement(tag);
  if (text !== undefined) {
    element.textContent = text;
  }
  return element;
}

/**
 * A chord's caps as a keyboard shows them: Strg+U.
 * @param {import('./keys.js').Chord} chord
 */
function chordCaps(chord) {
  const cell = document.createDocumentFragment();
  caps(chord).forEach((cap, at) => {
    if (at > 0) {
      cell.append('+');
    }
    cell.append(made('kbd', cap));
  });
  return cell;
}

/**
 * A table of keys: a row for each, its keys and what they do.
 * @param {import('./keys.js').KeyGroup} group
 */
function keyTable(group) {
  const table = made('table');
  table.className = 'hilfe-tasten';
  const head = made('tr');
  for (const name of ['Tasten', 'Was sie tun']) {
    const cell = made('th', name);
    cell.scope = 'col';
    head.append(cell);
  }
  table.append(made('caption', group.name), made('thead'), made('tbody'));
  table.tHead?.append(head);
  for (const row of group.rows) {
    const line = made('tr');
    // The keys as the page's handlers take them, which the browser test presses.
    line.dataset.tasten = JSON.stringify(row.keys);
    const keys = made('th');
    keys.scope = 'row';
    row.keys.forEach((chord, at) => {
      if (at > 0) {
        keys.append(row.alike ? ' oder ' : ' und ');
      }
      keys.append(chordCaps(chord));
    });
    line.append(keys, made('td', row.does));
    table.tBodies[0].append(line);
  }
  return table;
}

/**
 * Fills the help's list of the programs and its tables of keys.
 * @param {HTMLElement} list the list of the programs (a dl)
 * @param {HTMLElement} keys the place of the tables
 * @param {ReadonlyArray<AlgodemosProgram>} programs
 */
export function fillHelp(list, keys, programs) {
  for (const program of programs) {
    const term = made('dt');
    term.append(made('code', program.name));
    list.append(term, made('dd', `${program.description}. ${formOf(program.name)?.shows ?? ''}`.trim()));
  }
  // What Page Up and Page Down go by in each chart that prints its steps.
  const page = forms.flatMap((form) => (form.chart?.steps ? [`ein ${form.chart.steps.page} in ${form.name}`] : []))
    .join(', ');
  keys.append(...keyGroups(page).map(keyTable));
}
