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
  },
};
