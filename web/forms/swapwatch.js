// @ts-check
// swapwatch: every comparison printed, pass by pass; a chart, the one the
// chart's warm-up draws, and the mode "Vorhersagen" pass by pass.
import { SwapwatchTrace } from '../trace/swapwatch.js';
import { frameSource } from './frame.js';

/** @type {import('./forms.js').Form} */
export const swapwatch = {
  name: 'swapwatch',
  shows: 'Im Terminal die 100 gezogenen Werte, dann jeden Vergleich zweier Nachbarn, etwa „(3 <=> 4):“ und '
    + '„14 <=> 81“ (die beiden Stellen und die Werte dort nach einem möglichen Tausch), nach jedem der 99 '
    + 'Durchläufe das ganze Feld („1. Durchlauf beendet:“) und am Ende den Zeitbericht. Die Grafik zeigt jeden '
    + 'Vergleich; „Vorhersagen“ fragt vor jedem Durchlauf, welcher Wert ganz rechts im unsortierten Teil landet, '
    + 'und bei jedem Vergleich, ob getauscht wird.',
  warmUp: null,
  chart: {
    Trace: SwapwatchTrace,
    runs: 1,
    longReport: true,
    tempo: 50,
    byPass: true,
    steps: {
      counted: 'Vergleiche',
      page: 'Durchlauf',
      legend: 'Verglichene Stellen: mauve ▲ darunter; die beiden Balken orange und „⇄ getauscht“, wenn getauscht '
        + '(▲ gefüllt); blauviolett und „= nicht getauscht“, wenn nicht (△ hohl). Endgültige Stellen: grün, mit der Klammer '
        + '„endgültig“ darunter.',
      marks: [
        { colour: 'compared', symbol: '▲ △', name: 'verglichene Stellen' },
        { colour: 'exchanged', symbol: '⇄ ▲', name: 'getauscht' },
        { colour: 'kept', symbol: '= △', name: 'nicht getauscht' },
        { colour: 'final', symbol: '⊔', name: 'endgültig (die Klammer darunter)' }],
    },
    runNames: [],
    eachRun: '',
    // Two passes over three values.
    warmUp: '3\t1\t2\t\n\n(0 <=> 1):\t3 <=> 1\n(1 <=> 2):\t2 <=> 1\n\n\n1. Durchlauf beendet:\t3\t2\t1\t\n\n'
      + '(0 <=> 1):\t3 <=> 2\n\n\n2. Durchlauf beendet:\t3\t2\t1\t\n\n',
  },
  questions: 'passes',
  source: {
    files: ['Sortieren/swapwatch.cpp', frameSource.file],
    frame: frameSource.functions,
    lines: {
      fuellen: frameSource.lines.fuellen,
      vergleich: { file: 'Sortieren/swapwatch.cpp', text: 'schreiben("(", j, " <=> "' },
      werte: { file: 'Sortieren/swapwatch.cpp', text: 'schreiben(feld[j], " <=> "' },
      durchlauf: { file: 'Sortieren/swapwatch.cpp', text: '". Durchlauf beendet:' },
      feld: { file: 'Sortieren/swapwatch.cpp', text: 'ausgeben(feld, MAX);', after: '". Durchlauf beendet:' },
    },
    // A comparison prints its line by two statements; the last of a pass is shown again by the pass's row.
    step: (step) => (step.kind === 'echo' ? { kinds: ['fuellen'], values: 'die gefüllten Werte' } : {
      kinds: ['vergleich', 'werte', ...(step.confirmed ? ['durchlauf', 'feld'] : [])],
      values: `Durchlauf ${step.group}, j = ${step.positions[0]}, danach ${step.values[0]} <=> ${step.values[1]}`
        + `${step.exchanged ? ' (getauscht)' : ''}`,
    }),
    follow: null,
  },
};
