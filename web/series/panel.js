// @ts-check
// The section "Messreihe" below the terminal, for the programs whose form names
// a series: primehunt's searches as a plot (time or count against the upper
// bound, linear or logarithmic), a table of the points, the growth read from
// them, and the prediction of the next search (typed, or a click or a tap on
// the plot), judged once it is measured; the sorting programs' times as their
// reports print them, run after run, with the ratio of the two sorts and the
// spread. Each series lasts as long as the page and saves as a CSV file; the
// plot as a PNG and an SVG.

import { PALETTES, DARK_SCHEME } from '../chart/palette.js';
import { formOf } from '../forms/forms.js';
import { element } from '../shared/dom.js';
import { saveFile, timeStamp } from '../shared/files.js';
import { Teardown } from '../shared/teardown.js';
import { create } from '../trace/trace.js';
import { csvBytes, decimal } from './csv.js';
import { fitGrowth, growthWords } from './growth.js';
import { plotScales, plotSvg } from './plot.js';
import { SearchReader, SearchSeries, SortSeries, deviation, msText, verdictWords } from './series.js';

/** @typedef {import('./plot.js').PlotColours} PlotColours */

/** @param {'light' | 'dark'} scheme */
function colours(scheme) {
  const p = PALETTES[scheme];
  return { background: p.background, text: p.text, axis: p.baseline, point: p.kept, predicted: p.exchanged, fit: p.final };
}

/**
 * @param {string} label
 * @param {string} name
 * @param {string} value
 * @param {boolean} checked
 */
function choice(label, name, value, checked) {
  const box = element('label', '');
  const input = element('input', '');
  input.type = 'radio';
  input.name = name;
  input.value = value;
  input.checked = checked;
  box.append(input, ` ${label}`);
  return { box, input };
}

/**
 * @param {string} caption
 * @param {string[]} headings
 * @param {HTMLTableSectionElement} body
 */
function table(caption, headings, body) {
  const made = element('table', 'messreihe-tabelle');
  made.createCaption().textContent = caption;
  const row = made.createTHead().insertRow();
  for (const heading of headings) {
    const cell = element('th', '', heading);
    cell.scope = 'col';
    row.append(cell);
  }
  // Scrolled sideways on a narrow screen, and by the keyboard too.
  const box = element('div', 'messreihe-rolle');
  box.tabIndex = 0;
  box.setAttribute('role', 'region');
  box.setAttribute('aria-label', caption);
  box.append(made);
  made.append(body);
  return box;
}

/**
 * @param {HTMLTableSectionElement} body
 * @param {string[]} cells
 */
function addRow(body, cells) {
  const row = body.insertRow();
  cells.forEach((text) => {
    row.insertCell().textContent = text;
  });
}

/**
 * @param {string} id
 * @param {string} text
 */
function button(id, text) {
  const made = element('button', '', text);
  made.type = 'button';
  made.id = id;
  return made;
}

export class SeriesPanel {
  /** @param {HTMLDetailsElement} box the section's <details>, its <summary> first, hidden */
  constructor(box) {
    this.box = box;
    this.teardown = new Teardown();
    this.searches = new SearchSeries();
    this.sorts = new SortSeries();
    this.reader = new SearchReader();
    /** @type {string | null} the program of the run, if it has a series */
    this.program = null;
    /** @type {import('../trace/trace.js').Trace | null} the sorting run's trace, which reads its reports' times */
    this.trace = null;
    this.counted = false;
    /** @type {'time' | 'count'} */
    this.quantity = 'time';
    /** @type {'linear' | 'log'} */
    this.scale = 'linear';
    this.dark = window.matchMedia(DARK_SCHEME);
    this.teardown.listen(this.dark, 'change', () => this.draw());

    this.picture = element('div', 'messreihe-bild');
    this.growth = element('div', 'messreihe-wachstum');
    this.upperField = element('input', '');
    this.msField = element('input', '');
    this.verdict = element('p', 'messreihe-urteil');
    this.announcement = element('p', 'messreihe-ansage');
    this.pointRows = element('tbody', '');
    this.runRows = element('tbody', '');
    this.spreadRows = element('tbody', '');
    this.searchPart = element('div', 'messreihe-suchen');
    this.sortPart = element('div', 'messreihe-sortierungen');
    this.buildSearches();
    this.buildSorts();
    box.append(this.searchPart, this.sortPart);
    this.teardown.add(() => {
      this.searchPart.remove();
      this.sortPart.remove();
    });
    const observer = new ResizeObserver(() => this.draw());
    observer.observe(this.picture);
    this.teardown.add(() => observer.disconnect());
    this.teardown.listen(document, 'algodemos-textgroesse', () => this.draw());
    this.teardown.listen(box, 'toggle', () => this.draw());
  }

  /** @private */
  buildSearches() {
    const part = this.searchPart;
    part.append(element('p', 'messreihe-hinweis', 'Jede Suche ist ein Punkt: die Grenzen und die Anzahl, wie das '
      + 'Programm sie druckt, und die Zeit der Suche, von der Seite gemessen (vom Lesen der Obergrenze bis zur '
      + 'Zeile mit der Anzahl; das Programm selbst druckt keine Zeit).'));
    const view = element('fieldset', 'messreihe-darstellung');
    view.append(element('legend', '', 'Darstellung'));
    const time = choice('Zeit', 'messreihe-groesse', 'zeit', true);
    const count = choice('Anzahl der Primzahlen', 'messreihe-groesse', 'anzahl', false);
    const linear = choice('linear', 'messreihe-skala', 'linear', true);
    const log = choice('logarithmisch', 'messreihe-skala', 'log', false);
    view.append(time.box, count.box, element('span', 'messreihe-trenner', ' · '), linear.box, log.box);
    for (const input of [time.input, count.input, linear.input, log.input]) {
      this.teardown.listen(input, 'change', () => {
        this.quantity = count.input.checked ? 'count' : 'time';
        this.scale = log.input.checked ? 'log' : 'linear';
        this.draw();
      });
    }
    this.picture.id = 'messreihe-bild';
    this.teardown.listen(this.picture, 'click', (/** @type {MouseEvent} */ event) => this.clicked(event));
    this.growth.id = 'messreihe-wachstum';

    const form = element('form', 'messreihe-vorhersage');
    form.id = 'messreihe-vorhersage';
    form.append(element('h2', 'messreihe-titel', 'Vorhersage der nächsten Suche'),
      element('p', '', 'Tippen Sie die Obergrenze und die erwartete Zeit ein, oder klicken oder tippen Sie in der '
        + 'Darstellung „Zeit“ auf die Stelle, an der Sie den Punkt erwarten.'));
    const field = (/** @type {HTMLInputElement} */ input, /** @type {string} */ id, /** @type {string} */ label) => {
      const box = element('label', 'messreihe-feld', `${label} `);
      input.id = id;
      input.type = 'text';
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      box.append(input);
      form.append(box);
    };
    field(this.upperField, 'messreihe-obergrenze', 'Obergrenze');
    field(this.msField, 'messreihe-zeit', 'erwartete Zeit in ms');
    const set = element('button', '', 'Vorhersage setzen');
    set.type = 'submit';
    form.append(set);
    this.teardown.listen(form, 'submit', (/** @type {SubmitEvent} */ event) => {
      event.preventDefault();
      const upper = Number(this.upperField.value.trim().replace(',', '.'));
      const ms = Number(this.msField.value.trim().replace(',', '.'));
      if (!Number.isInteger(upper) || !(ms > 0)) {
        this.say('Bitte eine ganze Zahl als Obergrenze und eine Zeit über 0 ms eintragen.');
        return;
      }
      this.predict(upper, ms);
    });
    this.verdict.id = 'messreihe-urteil';
    this.announcement.id = 'messreihe-ansage';
    this.announcement.setAttribute('role', 'status');
    this.announcement.setAttribute('aria-live', 'polite');

    const points = table('Die Punkte der Messreihe', ['Suche', 'Untergrenze', 'Obergrenze', 'Anzahl',
      'Zeit in ms (von der Seite gemessen)', 'Vorhersage in ms', 'Abweichung'], this.pointRows);
    const save = element('p', 'messreihe-sichern');
    const csv = button('messreihe-tabelle-speichern', 'Tabelle speichern');
    const png = button('messreihe-png', 'Bild als PNG speichern');
    const svg = button('messreihe-svg', 'Bild als SVG speichern');
    save.append(csv, ' ', png, ' ', svg);
    this.teardown.listen(csv, 'click', () => this.saveTable(this.searches.table(), 'primehunt_messreihe'));
    this.teardown.listen(svg, 'click', () => saveFile(new Blob([this.savedSvg()], { type: 'image/svg+xml' }),
      `primehunt_messreihe_${timeStamp(new Date())}.svg`));
    this.teardown.listen(png, 'click', () => void this.savePng());
    part.append(view, this.picture, this.growth, form, this.verdict, this.announcement, points, save);
  }

  /** @private */
  buildSorts() {
    const part = this.sortPart;
    part.append(element('p', 'messreihe-hinweis', 'Jeder Lauf ist eine Zeile: die Zeiten, die die Zeitberichte '
      + 'des Programms drucken. Wie sehr schwankt die Zeit von Lauf zu Lauf, und welche Sortierung ist schneller?'));
    const runs = table('Die Läufe', ['Lauf', 'Programm', 'Sortierung', 'Zeit in s', 'Sortierung', 'Zeit in s',
      'Verhältnis erste zu zweiter'], this.runRows);
    const spread = table('Die Streuung über die Läufe', ['Programm', 'Sortierung', 'Läufe', 'kleinste Zeit in s',
      'mittlere Zeit in s', 'größte Zeit in s', 'Spannweite in s'], this.spreadRows);
    const save = element('p', 'messreihe-sichern');
    const csv = button('messreihe-laeufe-speichern', 'Tabelle speichern');
    save.append(csv);
    this.teardown.listen(csv, 'click', () => this.saveTable(this.sorts.table(), 'sortierzeiten'));
    part.append(runs, spread, save);
  }

  /**
   * A run started: the section shows its program's series, or goes.
   * @param {string} program
   */
  started(program) {
    const series = formOf(program)?.series ?? null;
    this.program = series === null ? null : program;
    this.box.hidden = series === null;
    this.searchPart.hidden = series !== 'searches';
    this.sortPart.hidden = series !== 'sorts';
    this.reader = new SearchReader();
    this.trace = series === 'sorts' ? create(program) : null;
    this.counted = false;
    this.draw();
  }

  /**
   * A write of the run, with the worker's time since its last read.
   * @param {Uint8Array} bytes
   * @param {number | null} sinceRead
   */
  wrote(bytes, sinceRead) {
    const form = this.program === null ? null : formOf(this.program);
    if (form?.series === 'searches') {
      for (const search of this.reader.feed(bytes, sinceRead)) {
        this.added(this.searches.add(search));
      }
    } else if (form?.series === 'sorts' && this.trace !== null && !this.counted) {
      this.trace.feed(bytes);
      const run = this.sorts.add(form.name, form.chart?.runNames ?? [], this.trace.times);
      if (run !== null) {
        this.counted = true;
        this.sortsChanged(run);
      }
    }
  }

  /**
   * @private
   * @param {import('./series.js').SearchPoint} point
   */
  added(point) {
    const off = deviation(point);
    addRow(this.pointRows, [String(point.number), String(point.lower), String(point.upper), String(point.count),
      msText(point.ms), point.predicted === null ? '–' : msText(point.predicted.ms),
      off === null ? '–' : `${off > 0 ? '+' : ''}${decimal(off, 0)} %`]);
    if (point.predicted !== null) {
      const words = `Suche ${point.number}: ${verdictWords(point)}`;
      this.verdict.textContent = words;
      this.say(words);
    }
    this.draw();
  }

  /**
   * @private
   * @param {import('./series.js').SortRun} run
   */
  sortsChanged(run) {
    const ratio = SortSeries.ratio(run);
    addRow(this.runRows, [String(run.number), run.program, run.sorts[0], run.times[0].printed.replace('.', ','),
      run.sorts[1] ?? '–', run.times[1]?.printed.replace('.', ',') ?? '–',
      ratio === null ? '–' : decimal(ratio, 2)]);
    this.spreadRows.replaceChildren();
    for (const group of this.sorts.spread()) {
      addRow(this.spreadRows, [group.program, group.sort, String(group.runs), decimal(group.least),
        decimal(group.mean), decimal(group.greatest), decimal(group.greatest - group.least)]);
    }
  }

  /**
   * @param {number} upper
   * @param {number} ms
   */
  predict(upper, ms) {
    this.searches.prediction = { upper, ms };
    this.upperField.value = String(upper);
    this.msField.value = msText(ms);
    this.say(`Vorhersage gesetzt: Obergrenze ${upper}, ${msText(ms)} ms. Sie wird nach der nächsten Suche beurteilt.`);
    this.draw();
  }

  /**
   * @private
   * @param {string} text
   */
  say(text) {
    this.announcement.textContent = text;
  }

  /**
   * @private
   * @param {MouseEvent} event
   */
  clicked(event) {
    const svg = this.picture.querySelector('svg');
    if (this.quantity !== 'time' || svg === null) {
      return;
    }
    const rect = svg.getBoundingClientRect();
    const look = this.look();
    const at = plotScales(this.data(), look)
      .valuesAt((event.clientX - rect.left) * (look.width / rect.width), (event.clientY - rect.top) * (look.height / rect.height));
    if (at !== null && at.x >= 1) {
      // The time as the page says it, so that the marker stands where the field says.
      this.predict(Math.round(at.x), Math.max(0.01, Number(msText(at.y).replace(',', '.'))));
    }
  }

  /** @private */
  data() {
    const points = this.searches.points;
    if (this.quantity === 'count') {
      return { points: points.map((p) => ({ x: p.upper, y: p.count })), predicted: [], curve: null,
        xLabel: 'Obergrenze', yLabel: 'Anzahl der Primzahlen' };
    }
    const predicted = points.flatMap((p) => (p.predicted === null ? [] : [{ x: p.predicted.upper, y: p.predicted.ms }]));
    const next = this.searches.prediction;
    const growth = fitGrowth(points);
    return {
      points: points.map((p) => ({ x: p.upper, y: p.ms })),
      predicted: next === null ? predicted : [...predicted, { x: next.upper, y: next.ms }],
      curve: growth === null ? null : { exponent: growth.exponent, factor: this.factorOf(growth.exponent) },
      xLabel: 'Obergrenze', yLabel: 'Zeit in ms (von der Seite gemessen)',
    };
  }

  /**
   * a of t = a · o^b, by least squares of the logarithms for the fitted b.
   * @private
   * @param {number} exponent
   */
  factorOf(exponent) {
    const used = this.searches.points.filter((p) => p.upper > 0 && p.ms > 0);
    const mean = used.reduce((sum, p) => sum + Math.log(p.ms) - exponent * Math.log(p.upper), 0) / used.length;
    return Math.exp(mean);
  }

  /** @private */
  look() {
    const width = Math.max(280, Math.round(this.picture.clientWidth || 560));
    const font = parseFloat(getComputedStyle(this.picture).fontSize) || 16;
    return { scale: this.scale, width, height: Math.round(Math.min(width * 0.65, 30 * font)), font,
      colours: colours(this.dark.matches ? 'dark' : 'light') };
  }

  /** @private */
  title() {
    return this.quantity === 'time' ? 'primehunt: Zeit der Suche gegen die Obergrenze'
      : 'primehunt: Anzahl der Primzahlen gegen die Obergrenze';
  }

  /** @private */
  draw() {
    if (this.box.hidden || !this.box.open || this.searchPart.hidden) {
      return;
    }
    this.picture.innerHTML = plotSvg(this.data(), this.look(), this.title());
    this.picture.firstElementChild?.setAttribute('aria-hidden', 'true');
    this.growth.replaceChildren(...(this.quantity === 'time' ? growthWords(this.searches.points) : [])
      .map((text) => element('p', '', text)));
  }

  /** @private */
  savedSvg() {
    return plotSvg(this.data(), { scale: this.scale, width: 1600, height: 1000, font: 32, colours: colours('light') },
      this.title());
  }

  /** @private */
  async savePng() {
    const url = URL.createObjectURL(new Blob([this.savedSvg()], { type: 'image/svg+xml' }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = element('canvas', '');
      canvas.width = 1600;
      canvas.height = 1000;
      /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')).drawImage(image, 0, 0);
      const blob = await new Promise((resolve) => {
        canvas.toBlob(resolve, 'image/png');
      });
      if (blob) {
        saveFile(/** @type {Blob} */ (blob), `primehunt_messreihe_${timeStamp(new Date())}.png`);
      }
    } finally {
      URL.revokeObjectURL(url);
    }
  }

  /**
   * @private
   * @param {{headings: string[], rows: import('./csv.js').Cell[][]}} made
   * @param {string} name
   */
  saveTable(made, name) {
    saveFile(new Blob([/** @type {BlobPart} */ (csvBytes(made.headings, made.rows))], { type: 'text/csv;charset=utf-8' }),
      `${name}_${timeStamp(new Date())}.csv`);
  }

  dispose() {
    this.teardown.dispose();
  }
}
