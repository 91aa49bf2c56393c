// @ts-check
// twinrun: two runs, a bubble sort and a selection sort, each its filled values
// and its sorted row; a chart of the four rows, no mode "Vorhersagen".
import { RunsTrace } from '../trace/runs.js';
import { frameSource, runsMarked } from './frame.js';

/** @type {import('./forms.js').Form} */
export const twinrun = {
  name: 'twinrun',
  shows: 'Im Terminal die 1000 gezogenen Werte, dieselben mit Bubblesort sortiert und den Zeitbericht, dann '
    + '1000 neue Werte, mit Selectionsort sortiert, und ihren Zeitbericht. Die Grafik zeigt für jeden der beiden '
    + 'Läufe die gefüllten Werte und die sortierte Zeile.',
  warmUp: null,
  chart: {
    Trace: RunsTrace,
    runs: 2,
    longReport: true,
    tempo: 1,
    byPass: false,
    steps: null,
    runNames: ['Bubblesort', 'Selectionsort'],
    eachRun: 'für jeden der beiden Läufe ',
    warmUp: null,
  },
  questions: null,
  series: 'sorts',
  source: {
    files: ['Sortieren/twinrun.cpp', frameSource.file],
    frame: frameSource.functions,
    lines: frameSource.lines,
    step: runsMarked(['Bubblesort', 'Selectionsort']),
    follow: null,
  },
};
