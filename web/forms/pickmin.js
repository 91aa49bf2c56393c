// @ts-check
// pickmin: a step per selection, each printed; a chart, and the mode
// "Vorhersagen" with a question per step.
import { PickminTrace } from '../trace/pickmin.js';
import { frameSource } from './frame.js';

/** @type {import('./forms.js').Form} */
export const pickmin = {
  name: 'pickmin',
  shows: 'Im Terminal die 10 gezogenen Werte, dann in jedem der neun Schritte eine Zeile wie „Minimum 2: 66“ '
    + 'und „Neues Minimum 2: 14“ (der Wert an der Stelle des Schritts und der kleinste von dort bis zum Ende) und '
    + 'das Feld nach dem Tausch, am Ende den Zeitbericht. Die Grafik geht die Schritte mit; „Vorhersagen“ fragt vor '
    + 'jedem Schritt, wo das kleinste Element steht.',
  warmUp: null,
  chart: {
    Trace: PickminTrace,
    runs: 1,
    longReport: true,
    tempo: 1,
    byPass: false, // each step is its own pass
    steps: {
      counted: 'Schritte',
      page: 'Schritt',
      legend: 'Stelle des Schritts: ▲; gefundenes Minimum: ●, beide mauve; getauscht: die Balken orange, mit ⇄; '
        + 'kein Tausch: blauviolett. Endgültige Stellen: grün, mit der Klammer „endgültig“ darunter.',
      marks: [
        { colour: 'compared', symbol: '▲ ●', name: 'Stelle des Schritts, gefundenes Minimum' },
        { colour: 'exchanged', symbol: '⇄', name: 'getauscht' },
        { colour: 'kept', symbol: '▲●', name: 'kein Tausch' },
        { colour: 'final', symbol: '⊔', name: 'endgültig (die Klammer darunter)' }],
    },
    runNames: [],
    eachRun: '',
    warmUp: null,
  },
  questions: 'minimum',
  source: {
    files: ['Sortieren/pickmin.cpp', frameSource.file],
    frame: frameSource.functions,
    lines: {
      fuellen: frameSource.lines.fuellen,
      minimum: { file: 'Sortieren/pickmin.cpp', text: 'schreiben("Minimum "' },
      'neues-minimum': { file: 'Sortieren/pickmin.cpp', text: 'schreiben("Neues Minimum "' },
      feld: { file: 'Sortieren/pickmin.cpp', text: 'ausgeben(feld, MAX);', after: 'schreiben("Neues Minimum "' },
    },
    // A step prints its search in one line, by two statements, and then its row.
    step: (step) => (step.kind === 'echo' ? { kinds: ['fuellen'], values: 'die gefüllten Werte' } : {
      kinds: ['minimum', 'neues-minimum', 'feld'],
      values: `Schritt ${step.count} (i = ${step.count - 1}), an Stelle ${step.positions[0]} der Wert ${step.values[0]}, `
        + `Minimum ${step.values[1]} an Stelle ${step.positions[1]}`,
    }),
    follow: null,
  },
};
