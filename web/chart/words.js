// @ts-check
// What the chart says in words: where it stands, what a state did, what it has
// read, and the texts that explain it.

import { formOf } from '../forms/forms.js';
import { chartKeyWords } from '../help/keys.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

/**
 * The chart of a program's form (forms/).
 * @param {string} program
 */
function chartOf(program) {
  const chart = formOf(program)?.chart;
  if (!chart) {
    throw new Error(`no chart for ${program}`);
  }
  return chart;
}

/**
 * The words of a program that prints its steps.
 * @param {string} program
 */
function stepsOf(program) {
  const steps = chartOf(program).steps;
  if (!steps) {
    throw new Error(`no steps of ${program}`);
  }
  return steps;
}

/**
 * @param {number} count
 * @param {string} one
 * @param {string} many
 */
function plural(count, one, many) {
  return `${count} ${count === 1 ? one : many}`;
}

/**
 * State k in a few words, as the chart shows it below the bars.
 * @param {Trace} trace
 * @param {string} program
 * @param {number} k
 */
export function describe(trace, program, k) {
  const step = trace.steps[k];
  const total = trace.expectedStates() - 1;
  if (step.kind === 'echo' && trace.form === 'steps') {
    return `Anfang: die gefüllten Werte, noch keiner der ${total} ${stepsOf(program).counted}`;
  }
  if (step.kind === 'compare') {
    return `Vergleich ${step.count} von ${total}, Durchlauf ${step.group}, `
      + `${plural(step.exchanges, 'Vertauschung', 'Vertauschungen')}`;
  }
  if (step.kind === 'select') {
    return `Schritt ${step.count} von ${total}, ${plural(step.exchanges, 'Vertauschung', 'Vertauschungen')}`;
  }
  const names = chartOf(program).runNames;
  const run = names.length > 1 ? `Lauf ${step.group} von ${names.length} (${names[step.group - 1]}): ` : '';
  const row = step.kind === 'echo' ? 'die gefüllten Werte' : 'die sortierte Zeile';
  return `${run}${row} (Zeile ${step.line})`;
}

/**
 * State k in words for a screen reader.
 * @param {Trace} trace
 * @param {string} program
 * @param {number} k
 */
export function speak(trace, program, k) {
  const step = trace.steps[k];
  let words = `${describe(trace, program, k)}.`;
  const p = step.positions;
  const v = step.values;
  if (step.kind === 'compare') {
    words += ` Stellen ${p[0]} und ${p[1]}, Werte ${v[0]} und ${v[1]}, ${step.exchanged ? 'vertauscht.' : 'nicht vertauscht.'}`;
  } else if (step.kind === 'select') {
    words += step.exchanged
      ? ` An Stelle ${p[0]} stand ${v[0]}, das Minimum ${v[1]} an Stelle ${p[1]}; beide vertauscht.`
      : ` Das Minimum ${v[1]} steht schon an Stelle ${p[0]}, kein Tausch.`;
  }
  if (step.finalTo > step.finalFrom && trace.form === 'steps') {
    const final = step.finalTo - step.finalFrom;
    words += final === trace.size ? ' Alle Stellen sind endgültig.'
      : final === 1 ? ` Endgültig: Stelle ${step.finalFrom}.`
        : ` Endgültig: Stellen ${step.finalFrom} bis ${step.finalTo - 1}.`;
  }
  if (step.confirmed) {
    words += ` Bestätigt durch die gedruckte Zeile ${step.confirmed.line}.`;
  }
  return words;
}

/**
 * How much of the run has been read.
 * @param {Trace} trace
 */
export function progress(trace) {
  const count = trace.states.length;
  const total = trace.expectedStates();
  if (count === 0) {
    return trace.ended ? 'Das Programm hat keine Werte gedruckt.' : '';
  }
  return (trace.form === 'steps'
    ? `Gelesen: ${plural(count - 1, 'Schritt', 'Schritte')} von ${total - 1}`
    : `Gelesen: ${plural(count, 'Zeile', 'Zeilen')} von ${total}`)
    + (trace.done ? '.' : trace.ended ? '; das Programm ist beendet.' : '; das Programm läuft.');
}

/**
 * The Tempo slider's value.
 * @param {number} rate
 * @param {boolean} byPass
 */
export function tempo(rate, byPass) {
  const unit = byPass ? (rate === 1 ? 'Durchlauf' : 'Durchläufe') : (rate === 1 ? 'Schritt' : 'Schritte');
  return `${rate} ${unit} je Sekunde`;
}

/**
 * What the chart shows and how its keys work.
 * @param {string} program
 * @param {boolean} steps whether the program prints its steps
 */
export function hint(program, steps) {
  return steps
    ? 'Die Balken zeigen die Werte so, wie das Programm sie druckt. Mit der Grafik im Fokus: '
      + `${chartKeyWords(`ein ${stepsOf(program).page}`)}.`
    : `${program} druckt keine einzelnen Schritte. Die Grafik zeigt `
      + `${chartOf(program).eachRun}`
      + 'die gefüllten Werte und die sortierte Zeile, so wie das Programm sie druckt.';
}

/**
 * What the colours and marks mean.
 * @param {string} program
 * @param {boolean} steps
 */
export function legend(program, steps) {
  if (!steps) {
    return 'Die sortierte Zeile ist grün, mit der Klammer „sortiert“ darunter.';
  }
  return stepsOf(program).legend;
}

/**
 * The marks of the legend in a saved picture: each with the colour it is
 * drawn in, its symbol and its name as the chart's words have them.
 * @param {string} program
 * @param {boolean} steps
 * @returns {import('../forms/forms.js').Mark[]}
 */
export function marks(program, steps) {
  const values = { colour: /** @type {const} */ ('bar'), symbol: '▮', name: 'Wert (die Höhe des Balkens)' };
  if (!steps) {
    return [values, { colour: 'final', symbol: '⊔', name: 'sortiert (die Klammer darunter)' }];
  }
  return [values, ...stepsOf(program).marks];
}
