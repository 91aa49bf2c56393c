// @ts-check
// The chart beside the terminal: made for each run of a sorting program from the
// page's events (page.js), fed the program's writes as it wrote them (the
// terminal gets them through the output path, TABs as blanks), and disposed
// when the next run starts. Programs without a chart (primehunt) leave
// #diagramm empty, and the terminal has the whole width again. The page's
// terminal (#terminal) is handed to each chart, whose mode covers it. A
// teacher's link's step (the start's step) is shown once the run has it; a step
// beyond the run's last gets its German note beside the link's (#link-hinweis).
// This is the one place of the chart's bundle that meets the page.
// Bundled into the site's chart.js, loaded after page.js.
import { byId, element } from '../shared/dom.js';
import { Trace } from '../trace/trace.js';
import * as AlgodemosChart from './chart.js';
import { ChartWarmUp } from './warm_up.js';

{
  const page = window;
  const place = byId('diagramm');
  const area = byId('arbeitsflaeche');
  const terminal = byId('terminal');
  /** @type {import('./chart.js').Chart | null} */
  let chart = null;
  /** @type {string | null} */
  let program = null;
  /** @type {string | null} the program whose chart is still to be made */
  let pending = null;
  /** whether that chart starts the mode (the page's event says so: a teacher's link) */
  let pendingPredict = false;
  /** @type {number | null} the step the chart opens at once the run has it (the page's event says so: a teacher's link) */
  let wantedStep = null;
  let timer = 0;
  let frame = 0;
  /** @type {HTMLElement | null} the chart's place, held from the start until it is made */
  let held = null;

  function dispose() {
    clearTimeout(timer);
    cancelAnimationFrame(frame);
    pending = null;
    held?.remove();
    held = null;
    chart?.dispose();
    chart = null;
    program = null;
    wantedStep = null;
    area.classList.remove('mit-diagramm');
  }

  // The chart is made in a task of its own after the start, or at the run's first
  // event if that comes sooner: made in the click's task, it and the page laid out
  // anew around it took longer than the start itself on a slow computer.
  function make() {
    clearTimeout(timer);
    const name = pending;
    if (name === null) {
      return;
    }
    pending = null;
    held?.remove();
    held = null;
    chart = AlgodemosChart.create(place, name, terminal, (mark) => {
      document.dispatchEvent(new CustomEvent('algodemos-markierung', { detail: { program: name, ...mark } }));
    });
    program = name;
    if (pendingPredict) {
      chart.predict();
    }
  }

  // The link's step once the run has it: looked for at each frame, as the chart
  // reads the run's writes in slices of frames, and at the end, where a step
  // beyond the run's last is ignored with a note.
  /** @param {boolean} ended */
  function openAtStep(ended) {
    cancelAnimationFrame(frame);
    if (chart === null || wantedStep === null) {
      return;
    }
    const count = chart.trace.states.length;
    if (count > wantedStep) {
      chart.goTo(wantedStep);
      wantedStep = null;
    } else if (!ended) {
      frame = requestAnimationFrame(() => openAtStep(false));
    } else {
      const last = Math.max(count - 1, 0);
      const note = byId('link-hinweis');
      note.append(element('p', 'link-hinweis-schritt',
        `Der Link nennt Schritt ${wantedStep}; dieser Lauf hat nur ${last} ${last === 1 ? 'Schritt' : 'Schritte'}.`));
      note.hidden = false;
      wantedStep = null;
    }
  }

  // Once the page is idle after its load, before any run: a chart made out of sight.
  const warmUp = new ChartWarmUp();
  const idle = () => warmUp.startWhenIdle();
  if (document.readyState === 'complete') {
    idle();
  } else {
    window.addEventListener('load', idle, { once: true });
  }

  document.addEventListener('algodemos-start', (event) => {
    const { program: name, predict, step } = event.detail;
    warmUp.dispose();
    dispose();
    if (AlgodemosChart.charted.includes(name)) {
      // The page laid out as with the chart at once: the terminal takes its
      // width from it before the program writes (page.js).
      area.classList.add('mit-diagramm');
      held = place.appendChild(document.createElement('div'));
      pending = name;
      pendingPredict = predict === true;
      wantedStep = typeof step === 'number' ? step : null;
      timer = window.setTimeout(make, 0);
    }
  });

  document.addEventListener('algodemos-ausgabe', (event) => {
    const detail = /** @type {CustomEvent<{program: string, bytes: Uint8Array}>} */ (event).detail;
    make();
    if (chart && detail.program === program) {
      chart.feed(detail.bytes);
      openAtStep(false);
    }
  });

  document.addEventListener('algodemos-ende', (event) => {
    const detail = /** @type {CustomEvent<{program: string}>} */ (event).detail;
    make();
    if (chart && detail.program === program) {
      chart.finish();
      openAtStep(true);
    }
  });

  // For the browser test and for whoever builds on the page: the chart of the current run.
  if (page.algodemos) {
    page.algodemos.chart = () => {
      make();
      return chart;
    };
    // The trace's class, for the test that times its reading.
    page.algodemos.Trace = Trace;
    page.algodemos.chartReady = false;
    void warmUp.over.then(() => {
      if (page.algodemos) {
        page.algodemos.chartReady = true;
      }
    });
  }
}
