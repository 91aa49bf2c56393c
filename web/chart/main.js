// @ts-check
// The chart beside the terminal: made for each run of a sorting program from the
// page's events (page.js), fed the very bytes the terminal gets, and disposed
// when the next run starts. Programs without a chart (primehunt) leave
// #diagramm empty, and the terminal has the whole width again.
// Bundled into the site's chart.js, loaded after page.js.
import { Trace } from '../trace/trace.js';
import * as AlgodemosChart from './chart.js';

{
  const page = window;
  const place = /** @type {HTMLElement} */ (document.getElementById('diagramm'));
  const area = /** @type {HTMLElement} */ (document.getElementById('arbeitsflaeche'));
  /** @type {ReturnType<typeof AlgodemosChart.create> | null} */
  let chart = null;
  /** @type {string | null} */
  let program = null;
  // A teacher's link (index.html?programm=pickmin&vorhersage=1): the mode on
  // for the first run of that program.
  const link = new URLSearchParams(window.location.search);
  let predictFor = link.get('vorhersage') === '1' ? link.get('programm') : null;

  function dispose() {
    chart?.dispose();
    chart = null;
    program = null;
    area.classList.remove('mit-diagramm');
  }

  document.addEventListener('algodemos-start', (event) => {
    const name = /** @type {CustomEvent<{program: string}>} */ (event).detail.program;
    dispose();
    if (AlgodemosChart.programs.includes(name)) {
      area.classList.add('mit-diagramm');
      chart = AlgodemosChart.create(place, name);
      program = name;
      if (name === predictFor) {
        predictFor = null;
        chart.predict();
      }
    }
  });

  document.addEventListener('algodemos-ausgabe', (event) => {
    const detail = /** @type {CustomEvent<{program: string, bytes: Uint8Array}>} */ (event).detail;
    if (chart && detail.program === program) {
      chart.feed(detail.bytes);
    }
  });

  document.addEventListener('algodemos-ende', (event) => {
    const detail = /** @type {CustomEvent<{program: string}>} */ (event).detail;
    if (chart && detail.program === program) {
      chart.finish();
    }
  });

  // For the browser test and for whoever builds on the page: the chart of the current run.
  if (page.algodemos) {
    page.algodemos.chart = () => chart;
    // The reader's class, for the test that times it.
    page.algodemos.Trace = Trace;
  }
}
