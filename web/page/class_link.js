// @ts-check
// The teacher's link to the page, one for the whole class: the program it
// starts (programm=NAME), the mode "Vorhersagen" on (vorhersage=1), the clock
// reading every run's program gets (sekunde=N: the same values for everyone),
// and the step of the chart to open at (schritt=N). readLink takes a link's
// parameters apart, each wrong one ignored with a German note saying why;
// buildLink makes a link of them. What a program has, the mode or a chart, its
// form says. No DOM: the page's link.js reads the address with it.

import { formOf } from '../forms/forms.js';

/**
 * What a teacher's link says. clock: whole seconds since 1970-01-01 UTC, what
 * time() returns (worker/protocol.d.ts); step: the chart's step, 0 the filled
 * values.
 * @typedef {{program: string | null, predict: boolean, clock: number | null, step: number | null}} ClassLink
 */

/**
 * The last second the programs' time() can return: time_t is 32 bits in their
 * wasm, so 2^31-1, 2038-01-19 03:14:07 UTC. The first is 0, 1970-01-01: the
 * real clock never reads earlier, and a link's second before it would be one
 * no run without the link can have.
 */
export const LAST_SECOND = 2 ** 31 - 1;

// A whole number: its digits, and nothing else.
const WHOLE = /^[0-9]+$/;

/**
 * The parameters of a link's query (location.search, its "?" or not); a
 * parameter given more than once counts once, with its first value, as
 * URLSearchParams.get takes it, and a parameter the page does not know is left
 * to whoever else reads the address.
 * @param {string} search
 * @param {readonly string[]} programs the names of the page's programs
 * @returns {ClassLink & {notes: string[]}} notes: one a wrong parameter, in the order programm, vorhersage, sekunde, schritt
 */
export function readLink(search, programs) {
  const params = new URLSearchParams(search);
  /** @type {string[]} */
  const notes = [];
  /** @param {string} name */
  const value = (name) => {
    const values = params.getAll(name);
    if (values.length > 1) {
      notes.push(`${name}= steht ${values.length}-mal im Link; es gilt der erste Wert, „${values[0]}“.`);
    }
    return values.length > 0 ? values[0] : null;
  };

  const named = value('programm');
  /** @type {string | null} */
  let program = null;
  if (named !== null) {
    if (named === '') {
      notes.push('programm= nennt kein Programm; die Seite startet keins.');
    } else if (!programs.includes(named)) {
      notes.push(`Ein Programm „${named}“ gibt es hier nicht; die Seite startet keins.`);
    } else {
      program = named;
    }
  }
  const form = formOf(program);

  const mode = value('vorhersage');
  let predict = false;
  if (mode !== null) {
    if (mode !== '1') {
      notes.push(`vorhersage= kennt nur den Wert 1, den Modus „Vorhersagen“ an; „${mode}“ gilt nicht.`);
    } else if (program === null) {
      notes.push('vorhersage=1 gilt nur mit einem Programm (programm=…); der Modus „Vorhersagen“ bleibt aus.');
    } else if (!form?.questions) {
      notes.push(`${program} hat keinen Modus „Vorhersagen“; vorhersage=1 gilt nicht.`);
    } else {
      predict = true;
    }
  }

  const second = value('sekunde');
  /** @type {number | null} */
  let clock = null;
  if (second !== null) {
    if (!WHOLE.test(second)) {
      notes.push('sekunde= braucht eine ganze Zahl von Sekunden seit dem 1. Januar 1970 (UTC), etwa sekunde=1700000000; '
        + `„${second}“ gilt nicht, die Programme lesen die echte Uhrzeit.`);
    } else if (Number(second) > LAST_SECOND) {
      notes.push(`sekunde= reicht von 0 bis ${LAST_SECOND} (19. Januar 2038, 03:14:07 UTC); `
        + `„${second}“ gilt nicht, die Programme lesen die echte Uhrzeit.`);
    } else {
      clock = Number(second);
    }
  }

  const at = value('schritt');
  /** @type {number | null} */
  let step = null;
  if (at !== null) {
    if (!(WHOLE.test(at) && Number.isSafeInteger(Number(at)))) {
      notes.push(`schritt= braucht die Nummer eines Schritts im Diagramm, eine ganze Zahl ab 0; „${at}“ gilt nicht.`);
    } else if (program === null) {
      notes.push('schritt= gilt nur mit einem Programm (programm=…), das ein Diagramm hat; das Diagramm beginnt am Anfang.');
    } else if (!form?.chart) {
      notes.push(`${program} hat kein Diagramm; schritt= gilt nicht.`);
    } else {
      step = Number(at);
    }
  }

  return { program, predict, clock, step, notes };
}

/**
 * The link to the page at base (its query and fragment replaced) that says
 * what is given, the parameters in a fixed order and only those set:
 * vorhersage=1 only for a program with the mode, schritt= only for one with a
 * chart. The values are ones readLink takes: a program of the page, a second
 * from 0 to LAST_SECOND, a step from 0.
 * @param {string} base the page's address
 * @param {Partial<ClassLink>} link
 */
export function buildLink(base, { program = null, predict = false, clock = null, step = null }) {
  const url = new URL(base);
  const form = formOf(program);
  const params = new URLSearchParams();
  if (program !== null) {
    params.set('programm', program);
  }
  if (predict && form?.questions) {
    params.set('vorhersage', '1');
  }
  if (clock !== null) {
    params.set('sekunde', String(clock));
  }
  if (step !== null && form?.chart) {
    params.set('schritt', String(step));
  }
  url.search = params.toString();
  url.hash = '';
  return url.href;
}
