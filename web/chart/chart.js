// @ts-check
// The chart beside the terminal: a sorting program's array as bars, state by
// state as its own output describes it (trace.js reads the bytes), with the
// line it printed for each state and controls to replay it at any pace. It may
// run behind the program: it replays what has been read, while the program
// runs and after it ended.
//
//   const chart = create(container, 'swapwatch');
//   chart.feed(bytes);  // every write of the program, as the terminal gets it
//   chart.finish();     // the program ended
//   chart.dispose();

import * as AlgodemosTrace from '../trace/trace.js';

/** @typedef {import('../trace/trace.js').Trace} AlgodemosTraceReader */


var COLOURS = {
  background: '#ffffff',
  bar: '#5b6778',
  final: '#2e7d4f',
  exchanged: '#b03a00',
  kept: '#1f5fa8',
  text: '#1d1d1d',
  baseline: '#767676',
};
var RUN_NAMES = { twinrun: ['Bubblesort', 'Selectionsort'], swapclock: ['Bubblesort'] };
var MIN_RATE = 1;
var MAX_RATE = 200;
var QUIET = 50;
var LONGEST = 500;
var chartCount = 0;

/**
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} className
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[K]}
 */
function element(tag, className, text) {
  var made = document.createElement(tag);
  if (className) {
    made.className = className;
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  return made;
}

/**
 * @param {number} count
 * @param {string} one
 * @param {string} many
 */
function plural(count, one, many) {
  return count + ' ' + (count === 1 ? one : many);
}

/** @param {number} slider 0 to 100 */
function rateOf(slider) {
  return Math.round(MIN_RATE * Math.pow(MAX_RATE / MIN_RATE, slider / 100));
}

/** @param {number} rate */
function sliderOf(rate) {
  return Math.round((100 * Math.log(rate / MIN_RATE)) / Math.log(MAX_RATE / MIN_RATE));
}

/** @param {Date} date */
function stamp(date) {
  /** @param {number} n */
  var two = function (n) {
    return (n < 10 ? '0' : '') + n;
  };
  return date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate()) + '_' +
    two(date.getHours()) + '-' + two(date.getMinutes()) + '-' + two(date.getSeconds());
}

/**
 * The chart of one run of a program, built inside container.
 * @param {HTMLElement} container
 * @param {string} program twinrun, pickmin, swapwatch or swapclock
 */
function create(container, program) {
  var trace = AlgodemosTrace.create(program);
  var id = 'algodemos-chart-' + ++chartCount;
  var steps = trace.form === 'steps';

  var root = element('section', 'algodemos-chart');
  root.dataset.program = program;
  root.setAttribute('aria-labelledby', id + '-titel');
  var title = element('h2', 'chart-titel', 'Grafik: ' + program);
  title.id = id + '-titel';
  var hint = element('p', 'chart-hinweis', steps
    ? 'Die Balken zeigen die Werte so, wie das Programm sie druckt. Mit der Grafik im Fokus: ' +
      'Pfeil rechts und links ein Schritt, Bild auf und ab ein ' + (program === 'swapwatch' ? 'Durchlauf' : 'Schritt') +
      ', Pos1 und Ende der erste und letzte Stand, Leertaste Abspielen und Anhalten.'
    : program + ' druckt keine einzelnen Schritte. Die Grafik zeigt ' +
      (program === 'twinrun' ? 'für jeden der beiden Läufe ' : '') +
      'die gefüllten Werte und die sortierte Zeile, so wie das Programm sie druckt.');
  var stand = element('div', 'chart-stand');
  stand.tabIndex = 0;
  stand.setAttribute('role', 'slider');
  stand.setAttribute('aria-label', 'Stand der Werte');
  stand.setAttribute('aria-describedby', id + '-position');
  stand.setAttribute('aria-valuemin', '0');
  var canvas = element('canvas', 'chart-bild');
  canvas.setAttribute('aria-hidden', 'true');
  stand.append(canvas);
  var position = element('p', 'chart-position', 'Noch keine Ausgabe gelesen.');
  position.id = id + '-position';
  var printedLabel = element('p', 'chart-zeile-titel', 'Gedruckte Zeile:');
  var printed = element('pre', 'chart-zeile');
  var confirmedLabel = element('p', 'chart-bestaetigt');
  var confirmedRow = element('pre', 'chart-bestaetigt-zeile');
  confirmedLabel.hidden = true;
  confirmedRow.hidden = true;
  // A long row (1000 values) scrolls within its box, which the keyboard reaches too.
  [printed, confirmedRow].forEach(function (box) {
    box.tabIndex = 0;
  });
  printed.setAttribute('aria-label', 'Gedruckte Zeile');
  confirmedRow.setAttribute('aria-label', 'Bestätigende Zeile');
  var legend = element('p', 'chart-legende', steps
    ? (program === 'swapwatch'
      ? 'Verglichene Stellen: ▲ gefüllt, orange und „⇄ getauscht“, wenn getauscht; △ hohl, blau und ' +
        '„= nicht getauscht“, wenn nicht. Endgültige Stellen: grün, mit der Klammer „endgültig“ darunter.'
      : 'Stelle des Schritts: ▲; gefundenes Minimum: ●; getauscht: orange mit ⇄, kein Tausch: blau. ' +
        'Endgültige Stellen: grün, mit der Klammer „endgültig“ darunter.')
    : 'Die sortierte Zeile ist grün, mit der Klammer „sortiert“ darunter.');

  var controls = element('div', 'chart-steuerung');
  controls.setAttribute('role', 'group');
  controls.setAttribute('aria-label', 'Abspielen');
  var first = element('button', 'chart-anfang', '« Anfang');
  var back = element('button', 'chart-zurueck', '◀ Zurück');
  var play = element('button', 'chart-abspielen', '▶ Abspielen');
  play.setAttribute('aria-pressed', 'false');
  var forward = element('button', 'chart-weiter', 'Weiter ▶');
  var last = element('button', 'chart-ende', 'Ende »');
  [first, back, play, forward, last].forEach(function (button) {
    button.type = 'button';
  });
  var speedLabel = element('label', '', 'Tempo');
  var speed = element('input', 'chart-tempo');
  speed.type = 'range';
  speed.min = '0';
  speed.max = '100';
  speed.value = String(sliderOf(program === 'swapwatch' ? 50 : 1));
  var speedValue = element('output', 'chart-tempo-wert');
  speedLabel.append(speed, speedValue);
  var unitLabel = element('label', '', 'in');
  var unit = element('select', 'chart-einheit');
  var unitSteps = element('option', '', 'Schritten');
  unitSteps.value = 'schritte';
  var unitPasses = element('option', '', 'ganzen Durchläufen');
  unitPasses.value = 'durchlaeufe';
  unit.append(unitSteps, unitPasses);
  unitLabel.append(unit);
  var save = element('button', 'chart-speichern', 'Bild speichern');
  save.type = 'button';
  controls.append(first, back, play, forward, last, speedLabel, unitLabel, save);
  if (!steps) {
    speedLabel.hidden = true;
    unitLabel.hidden = true;
  }
  if (program === 'pickmin' || !steps) {
    unitLabel.hidden = true; // each step of pickmin is its own pass
  }

  var progress = element('p', 'chart-fortschritt', '');
  var failure = element('p', 'chart-fehler');
  failure.setAttribute('role', 'alert');
  failure.hidden = true;
  var announce = element('p', 'chart-unsichtbar');
  announce.setAttribute('aria-live', 'polite');
  announce.className = 'chart-ansage chart-unsichtbar';

  // The bars and their controls first: beside the terminal the chart may have to scroll.
  root.append(title, failure, stand, position, controls, printedLabel, printed, confirmedLabel, confirmedRow,
    legend, hint, progress, announce);
  container.append(root);

  var current = 0;
  var playing = false;
  var credit = 0;
  var lastTime = 0;
  var frame = 0;
  var drawPending = 0;
  var announceTimer = 0;
  var shownStep = -1;
  var shownStates = -1;
  var shownError = false;
  var disposed = false;
  /** @type {{width: number, height: number} | null} the stand's size in CSS pixels */
  var standSize = null;
  /** @type {Uint8Array[]} the writes not read yet */
  var queued = [];
  var readTimer = 0;
  var lastWrite = 0;
  var firstQueued = 0;

  // The writes are read all together once the program pauses (QUIET ms without
  // a write, at the latest LONGEST ms after the first one waiting), or at once
  // when the chart needs them: a read per write, between the terminal's work on
  // each, took the page several times as long, and while the program writes,
  // the terminal comes first.
  function flush() {
    if (readTimer) {
      window.clearTimeout(readTimer);
      readTimer = 0;
    }
    firstQueued = 0;
    if (queued.length === 0) {
      return;
    }
    var pieces = queued;
    queued = [];
    for (var i = 0; i < pieces.length; i++) {
      trace.feed(pieces[i]);
    }
  }

  function readWhenQuiet() {
    readTimer = 0;
    var now = performance.now();
    if (now - lastWrite < QUIET && now - firstQueued < LONGEST) {
      readTimer = window.setTimeout(readWhenQuiet, QUIET - (now - lastWrite));
      return;
    }
    flush();
    scheduleDraw();
  }

  function rate() {
    return rateOf(Number(speed.value));
  }

  function showRate() {
    var passes = unit.value === 'durchlaeufe';
    var r = rate();
    speedValue.textContent = r + ' ' + (passes ? (r === 1 ? 'Durchlauf' : 'Durchläufe') : (r === 1 ? 'Schritt' : 'Schritte')) +
      ' je Sekunde';
  }

  /** The last state that can be shown. */
  function lastState() {
    flush();
    return Math.max(0, trace.states.length - 1);
  }

  /**
   * The next pass boundary after (or before) state k.
   * @param {number} k
   * @param {number} direction 1 or -1
   */
  function pass(k, direction) {
    var bounds = trace.boundaries;
    if (direction > 0) {
      for (var i = 0; i < bounds.length; i++) {
        if (bounds[i] > k) {
          return bounds[i];
        }
      }
      return lastState();
    }
    for (var j = bounds.length - 1; j >= 0; j--) {
      if (bounds[j] < k) {
        return bounds[j];
      }
    }
    return 0;
  }

  /** @param {number} k */
  function describe(k) {
    var step = trace.steps[k];
    var total = trace.expectedStates() - 1;
    if (step.kind === 'echo' && steps) {
      return program === 'swapwatch'
        ? 'Anfang: die gefüllten Werte, noch keiner der ' + total + ' Vergleiche'
        : 'Anfang: die gefüllten Werte, noch keiner der ' + total + ' Schritte';
    }
    if (step.kind === 'compare') {
      return 'Vergleich ' + step.count + ' von ' + total + ', Durchlauf ' + step.group + ', ' +
        plural(step.exchanges, 'Vertauschung', 'Vertauschungen');
    }
    if (step.kind === 'select') {
      return 'Schritt ' + step.count + ' von ' + total + ', ' +
        plural(step.exchanges, 'Vertauschung', 'Vertauschungen');
    }
    var names = RUN_NAMES[/** @type {'twinrun' | 'swapclock'} */ (program)];
    var run = names.length > 1 ? 'Lauf ' + step.group + ' von ' + names.length + ' (' + names[step.group - 1] + '): ' : '';
    return run + (step.kind === 'echo' ? 'die gefüllten Werte' : 'die sortierte Zeile') + ' (Zeile ' + step.line + ')';
  }

  /**
   * The state in words for a screen reader.
   * @param {number} k
   */
  function speak(k) {
    var step = trace.steps[k];
    var words = describe(k) + '.';
    var p = step.positions;
    var v = step.values;
    if (step.kind === 'compare') {
      words += ' Stellen ' + p[0] + ' und ' + p[1] + ', Werte ' + v[0] + ' und ' + v[1] + ', ' +
        (step.exchanged ? 'vertauscht.' : 'nicht vertauscht.');
    } else if (step.kind === 'select') {
      words += step.exchanged
        ? ' An Stelle ' + p[0] + ' stand ' + v[0] + ', das Minimum ' + v[1] + ' an Stelle ' + p[1] +
          '; beide vertauscht.'
        : ' Das Minimum ' + v[1] + ' steht schon an Stelle ' + p[0] + ', kein Tausch.';
    }
    if (step.finalTo > step.finalFrom && steps) {
      words += step.finalTo - step.finalFrom === trace.size
        ? ' Alle Stellen sind endgültig.'
        : ' Endgültig: Stellen ' + step.finalFrom + ' bis ' + (step.finalTo - 1) + '.';
    }
    if (step.confirmed) {
      words += ' Bestätigt durch die gedruckte Zeile ' + step.confirmed.line + '.';
    }
    return words;
  }

  /** Text, attributes and controls for the current state. */
  function update() {
    var count = trace.states.length;
    var error = trace.error;
    if (count !== shownStates || current !== shownStep || (error !== null) !== shownError) {
      shownStates = count;
      shownError = error !== null;
      stand.setAttribute('aria-valuemax', String(lastState()));
      stand.dataset.steps = String(count);
      stand.dataset.done = String(trace.done);
      var total = trace.expectedStates();
      progress.textContent = count === 0 ? (trace.ended ? 'Das Programm hat keine Werte gedruckt.' : '')
        : (steps ? 'Gelesen: ' + plural(count - 1, 'Schritt', 'Schritte') + ' von ' + (total - 1)
          : 'Gelesen: ' + plural(count, 'Zeile', 'Zeilen') + ' von ' + total) +
          (trace.done ? '.' : trace.ended ? '; das Programm ist beendet.' : '; das Programm läuft.');
      if (error !== null) {
        failure.hidden = false;
        failure.textContent = 'Die Grafik hält an: ' + error.message;
        root.dataset.error = error.message;
      }
    }
    [first, back].forEach(function (button) {
      button.disabled = current === 0;
    });
    [forward, last].forEach(function (button) {
      button.disabled = current >= lastState();
    });
    play.disabled = count < 2;
    if (current === shownStep || count === 0) {
      return;
    }
    shownStep = current;
    var step = trace.steps[current];
    stand.setAttribute('aria-valuenow', String(current));
    stand.setAttribute('aria-valuetext', describe(current));
    stand.dataset.step = String(current);
    stand.dataset.values = Array.prototype.join.call(trace.states[current], ' ');
    stand.dataset.positions = step.positions.join(' ');
    stand.dataset.exchanged = String(step.exchanged);
    stand.dataset.final = step.finalFrom + ' ' + step.finalTo;
    stand.dataset.line = String(step.line);
    stand.dataset.confirmed = step.confirmed ? String(step.confirmed.line) : '';
    position.textContent = describe(current);
    printedLabel.textContent = 'Gedruckte Zeile ' + step.line + ':';
    printed.textContent = step.text;
    confirmedLabel.hidden = step.confirmed === null;
    confirmedRow.hidden = step.confirmed === null;
    if (step.confirmed) {
      confirmedLabel.textContent = '✓ Bestätigt durch die gedruckte Zeile ' + step.confirmed.line + ':';
      confirmedRow.textContent = step.confirmed.text;
    }
    root.dispatchEvent(new CustomEvent('chartstep', { detail: { step: current } }));
  }

  /** Says the current state, a moment after the last change (not while playing). */
  function announceSoon() {
    clearTimeout(announceTimer);
    announceTimer = window.setTimeout(function () {
      if (!playing && trace.states.length > 0) {
        announce.textContent = speak(current);
      }
    }, 250);
  }

  function draw() {
    if (drawPending) {
      window.cancelAnimationFrame(drawPending);
      drawPending = 0;
    }
    if (disposed) {
      return;
    }
    flush();
    update();
    var ratio = window.devicePixelRatio || 1;
    if (standSize === null) {
      standSize = { width: stand.clientWidth, height: stand.clientHeight };
    }
    var width = Math.max(1, Math.round(standSize.width * ratio));
    var height = Math.max(1, Math.round(standSize.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    paint(/** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')), width, height, ratio);
  }

  /**
   * The bars of the current state, with its marks.
   * @param {CanvasRenderingContext2D} g
   * @param {number} width
   * @param {number} height
   * @param {number} ratio device pixels per CSS pixel
   */
  function paint(g, width, height, ratio) {
    g.fillStyle = COLOURS.background;
    g.fillRect(0, 0, width, height);
    var font = Math.round(12 * ratio);
    g.font = font + 'px sans-serif';
    g.textBaseline = 'alphabetic';
    if (trace.states.length === 0) {
      g.fillStyle = COLOURS.text;
      g.textAlign = 'center';
      g.fillText(trace.error ? 'Keine Werte.' : 'Noch keine Werte gelesen.', width / 2, height / 2);
      return;
    }
    var state = trace.states[current];
    var step = trace.steps[current];
    var n = state.length;
    var pad = Math.round(6 * ratio);
    var wide = width / n >= 22 * ratio;
    var size = 6 * ratio;
    // Below the bars, one row each: the positions (where there is room), the
    // marks, their words, the bracket of the final positions and its word.
    var indexRow = wide ? font + 4 * ratio : 0;
    var markTop = indexRow + 3 * ratio;
    var wordLine = markTop + 1.6 * size + font + 2 * ratio;
    var bracketLine = wordLine + 6 * ratio;
    var labels = Math.round(bracketLine + font + ratio + pad);
    var top = pad + (wide ? font + 2 * ratio : 0);
    var bottom = height - labels;
    markTop += bottom;
    wordLine += bottom;
    bracketLine += bottom;
    var barArea = Math.max(1, bottom - top);
    var w = (width - 2 * pad) / n;
    var gap = w >= 4 * ratio ? Math.max(1, Math.round(w * 0.15)) : 0;
    var scale = barArea / Math.max(1, trace.maxValue);
    var marked = step.positions;
    var highlight = step.exchanged ? COLOURS.exchanged : COLOURS.kept;

    // fillRect, one colour after the other: the rasterizer's fast path (one path of
    // 1000 rectangles took a software canvas over 100 ms a frame).
    var colours = [COLOURS.bar, COLOURS.final, highlight];
    for (var c = 0; c < colours.length; c++) {
      g.fillStyle = colours[c];
      for (var i = 0; i < n; i++) {
        var kind = marked.indexOf(i) >= 0 ? 2 : i >= step.finalFrom && i < step.finalTo ? 1 : 0;
        if (kind === c) {
          var h = Math.max(state[i] > 0 ? ratio : 0, state[i] * scale);
          g.fillRect(pad + i * w, bottom - h, Math.max(w - gap, 0.5), h);
        }
      }
    }
    g.fillStyle = COLOURS.baseline;
    g.fillRect(pad, bottom, width - 2 * pad, Math.max(1, Math.round(ratio)));

    g.fillStyle = COLOURS.text;
    g.textAlign = 'center';
    if (wide) {
      for (var v = 0; v < n; v++) {
        var x = pad + (v + 0.5) * w;
        g.fillText(String(state[v]), x, bottom - Math.max(0, state[v] * scale) - 3 * ratio);
        g.fillText(String(v), x, bottom + font + 2 * ratio);
      }
    }
    /** @param {number} at */
    var centre = function (at) {
      return pad + (at + 0.5) * w;
    };
    if (marked.length === 2) {
      var a = centre(marked[0]);
      var b = centre(marked[1]);
      g.fillStyle = highlight;
      g.strokeStyle = highlight;
      g.lineWidth = Math.max(1, 1.5 * ratio);
      var tip = markTop;
      // ▲ filled (step, or an exchange) or △ hollow (compared, kept); ● the minimum.
      var triangle = function (/** @type {number} */ x, /** @type {boolean} */ filled) {
        g.beginPath();
        g.moveTo(x, tip);
        g.lineTo(x - size, tip + 1.6 * size);
        g.lineTo(x + size, tip + 1.6 * size);
        g.closePath();
        if (filled) {
          g.fill();
        } else {
          g.stroke();
        }
      };
      var label;
      if (step.kind === 'select') {
        triangle(a, true);
        if (marked[1] !== marked[0]) {
          g.beginPath();
          g.arc(b, tip + 0.8 * size, 0.8 * size, 0, 2 * Math.PI);
          g.fill();
        }
        label = step.exchanged ? '▲ Stelle ' + marked[0] + ' ⇄ ● Minimum an Stelle ' + marked[1]
          : '▲● Minimum schon an Stelle ' + marked[0] + ', kein Tausch';
      } else {
        triangle(a, step.exchanged);
        triangle(b, step.exchanged);
        label = step.exchanged ? '⇄ getauscht' : '= nicht getauscht';
      }
      g.textAlign = 'left';
      var text = g.measureText(label).width;
      var middle = (a + b) / 2;
      var left = Math.min(Math.max(pad, middle - text / 2), width - pad - text);
      g.fillText(label, left, wordLine);
    }
    if (step.finalTo > step.finalFrom) {
      var from = pad + step.finalFrom * w;
      var to = pad + step.finalTo * w - gap;
      var y = bracketLine;
      g.strokeStyle = COLOURS.final;
      g.fillStyle = COLOURS.final;
      g.lineWidth = Math.max(1, 2 * ratio);
      g.beginPath();
      g.moveTo(from, y - 4 * ratio);
      g.lineTo(from, y);
      g.lineTo(to, y);
      g.lineTo(to, y - 4 * ratio);
      g.stroke();
      var word = step.kind === 'sorted' ? 'sortiert' : 'endgültig';
      g.textAlign = 'left';
      var span = g.measureText(word).width;
      var at = Math.min(Math.max(pad, (from + to) / 2 - span / 2), width - pad - span);
      g.fillText(word, at, y + font + ratio);
    }
  }

  function scheduleDraw() {
    if (!drawPending && !disposed) {
      drawPending = window.requestAnimationFrame(draw);
    }
  }

  /**
   * @param {number} k
   * @param {boolean} [quiet] no announcement (while playing)
   */
  function goTo(k, quiet) {
    var target = Math.max(0, Math.min(lastState(), Math.round(k)));
    if (target !== current) {
      current = target;
      scheduleDraw();
    }
    if (!quiet) {
      announceSoon();
    }
  }

  /** @param {boolean} on */
  function setPlaying(on) {
    flush();
    if (on && current >= lastState() && (trace.done || trace.ended || trace.error)) {
      current = 0; // played to the end before: from the start again
    }
    playing = on && trace.states.length > 1;
    play.textContent = playing ? '⏸ Anhalten' : '▶ Abspielen';
    play.setAttribute('aria-pressed', String(playing));
    if (playing) {
      credit = 0;
      lastTime = 0;
      if (!frame) {
        frame = window.requestAnimationFrame(tick);
      }
    } else {
      announceSoon();
    }
    scheduleDraw();
  }

  /** @param {number} time */
  function tick(time) {
    frame = 0;
    if (!playing || disposed) {
      return;
    }
    if (lastTime) {
      credit += (Math.min(time - lastTime, 250) / 1000) * rate();
    } else {
      credit = 1; // the first step at once
    }
    lastTime = time;
    var byPass = unit.value === 'durchlaeufe';
    var target = current;
    while (credit >= 1 && target < lastState()) {
      target = byPass ? pass(target, 1) : target + 1;
      credit -= 1;
    }
    if (target === lastState()) {
      credit = Math.min(credit, 1);
    }
    if (target !== current) {
      current = target;
      draw();
    }
    if (current >= lastState() && (trace.done || trace.ended || trace.error)) {
      setPlaying(false);
      return;
    }
    frame = window.requestAnimationFrame(tick);
  }

  function saveImage() {
    draw(); // the picture of this very state, not of the last frame
    var name = program + '-schritt-' + current + '-' + stamp(new Date()) + '.png';
    var ratio = window.devicePixelRatio || 1;
    var picture = document.createElement('canvas');
    var caption = Math.round(44 * ratio);
    picture.width = canvas.width;
    picture.height = canvas.height + caption;
    var g = /** @type {CanvasRenderingContext2D} */ (picture.getContext('2d'));
    g.fillStyle = COLOURS.background;
    g.fillRect(0, 0, picture.width, picture.height);
    g.fillStyle = COLOURS.text;
    g.font = Math.round(14 * ratio) + 'px sans-serif';
    g.fillText(program + ': ' + (trace.states.length ? describe(current) : 'keine Werte'), 6 * ratio, 18 * ratio);
    g.font = Math.round(12 * ratio) + 'px monospace';
    var line = trace.states.length ? trace.steps[current].text.replace(/\t/g, '  ') : '';
    g.fillText(line.length > 160 ? line.slice(0, 157) + '…' : line, 6 * ratio, 36 * ratio);
    g.drawImage(canvas, 0, caption);
    return new Promise(function (resolve) {
      picture.toBlob(function (blob) {
        if (blob) {
          var link = document.createElement('a');
          link.href = URL.createObjectURL(blob);
          link.download = name;
          link.click();
          setTimeout(function () {
            URL.revokeObjectURL(link.href);
          }, 10000);
        }
        resolve(name);
      }, 'image/png');
    });
  }

  first.addEventListener('click', function () {
    goTo(0);
  });
  back.addEventListener('click', function () {
    goTo(current - 1);
  });
  forward.addEventListener('click', function () {
    goTo(current + 1);
  });
  last.addEventListener('click', function () {
    goTo(lastState());
  });
  play.addEventListener('click', function () {
    setPlaying(!playing);
  });
  speed.addEventListener('input', showRate);
  unit.addEventListener('change', showRate);
  save.addEventListener('click', function () {
    saveImage();
  });
  stand.addEventListener('keydown', function (event) {
    /** @type {Record<string, () => void>} */
    var keys = {
      ArrowRight: function () { goTo(current + 1); },
      ArrowUp: function () { goTo(current + 1); },
      ArrowLeft: function () { goTo(current - 1); },
      ArrowDown: function () { goTo(current - 1); },
      PageUp: function () { goTo(pass(current, 1)); },
      PageDown: function () { goTo(pass(current, -1)); },
      Home: function () { goTo(0); },
      End: function () { goTo(lastState()); },
      ' ': function () { setPlaying(!playing); },
    };
    var action = keys[event.key];
    if (action && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      action();
    }
  });
  // The size as the observer reports it: asking the element for it would lay out
  // the page anew in every frame, after the texts beside the bars changed.
  var resize = new ResizeObserver(function (entries) {
    var box = entries[entries.length - 1].contentRect;
    standSize = { width: box.width, height: box.height };
    scheduleDraw();
  });
  resize.observe(stand);
  showRate();
  scheduleDraw();

  return {
    /** The root element of the chart (class algodemos-chart). */
    element: root,
    /** The parser, for whoever builds on the chart, with all that was fed read. */
    get trace() {
      flush();
      return trace;
    },
    /**
     * The next bytes the program wrote.
     * @param {Uint8Array} bytes
     */
    feed: function (bytes) {
      if (disposed) {
        return;
      }
      queued.push(bytes);
      lastWrite = performance.now();
      if (!firstQueued) {
        firstQueued = lastWrite;
      }
      if (!readTimer) {
        readTimer = window.setTimeout(readWhenQuiet, QUIET);
      }
    },
    /** The program ended: its output is complete. */
    finish: function () {
      flush();
      trace.end();
      scheduleDraw();
    },
    /**
     * Shows state k (0 is the filled values).
     * @param {number} k
     */
    goTo: function (k) {
      goTo(k);
      update();
    },
    /** @returns {number} the state shown */
    step: function () {
      return current;
    },
    /** @param {boolean} on */
    play: function (on) {
      setPlaying(on);
    },
    /** Saves the picture as PNG; resolves to its file name. */
    save: saveImage,
    /** Draws now (not at the next frame); for measurements. */
    draw: draw,
    dispose: function () {
      disposed = true;
      playing = false;
      queued = [];
      window.clearTimeout(readTimer);
      if (frame) {
        window.cancelAnimationFrame(frame);
      }
      if (drawPending) {
        window.cancelAnimationFrame(drawPending);
      }
      clearTimeout(announceTimer);
      resize.disconnect();
      root.remove();
    },
  };
}

export { create };
export { programs } from '../trace/trace.js';
