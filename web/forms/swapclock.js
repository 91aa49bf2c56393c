// @ts-check
// swapclock: one bubble sort, its filled values and its sorted row, and the
// short timing report; a chart of the two rows, no mode "Vorhersagen".
import { RunsTrace } from '../trace/runs.js';
import { frameSource, runsMarked } from './frame.js';

/** @type {import('./forms.js').Form} */
export const swapclock = {
  name: 'swapclock',
  shows: 'Im Terminal die 1000 gezogenen Werte von 1 bis 100, dieselben mit Bubblesort sortiert und den kurzen '
    + 'Zeitbericht, ohne Zwischenschritte. Die Grafik zeigt die gefüllten Werte und die sortierte Zeile.',
  warmUp: null,
  chart: {
    Trace: RunsTrace,
    runs: 1,
    longReport: false,
    tempo: 1,
    byPass: false,
    steps: null,
    runNames: ['Bubblesort'],
    eachRun: '',
    warmUp: null,
  },
  questions: null,
  series: 'sorts',
  source: {
    files: ['Sortieren/swapclock.cpp', frameSource.file],
    frame: frameSource.functions,
    lines: frameSource.lines,
    step: runsMarked(['Bubblesort']),
    follow: null,
  },
};
