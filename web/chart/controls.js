// @ts-check
// The chart's controls: the buttons, the keys on the stand, the Tempo slider
// with its unit, and the announcement of the state a moment after it changed.
// While the learner predicts, lock() disables the buttons that step and
// silences the announcement.
import { formOf } from '../forms/forms.js';
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';
import { rateOf, sliderOf } from './replay.js';
import { speak, tempo } from './words.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

/**
 * What the controls ask the chart to do.
 * @typedef {Object} ChartActions
 * @property {(k: number) => void} goTo shows state k, or the nearest one there is
 * @property {() => void} toggle starts or stops playing
 * @property {(format: 'png' | 'svg') => void} save saves the picture
 */

export class Controls {
  /**
   * @param {{bar: HTMLElement, announcement: HTMLElement, stand: HTMLElement}} parts the chart's elements that
   *   it works on: the bar it fills with the controls, the live region it says the state in, and the stand,
   *   whose keys step
   * @param {import('./replay.js').Replay} replay
   * @param {Trace} trace
   * @param {string} program
   * @param {ChartActions} actions
   */
  constructor({ bar, announcement, stand }, replay, trace, program, actions) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.replay = replay;
    this.trace = trace;
    this.program = program;
    const steps = trace.form === 'steps';
    const chart = formOf(program)?.chart;
    if (!chart) {
      throw new Error(`no chart for ${program}`);
    }
    bar.setAttribute('role', 'group');
    bar.setAttribute('aria-label', 'Abspielen');
    this.first = element('button', 'diagramm-anfang', '« Anfang');
    this.back = element('button', 'diagramm-zurueck', '◀ Zurück');
    this.play = element('button', 'diagramm-abspielen', '▶ Abspielen');
    this.play.setAttribute('aria-pressed', 'false');
    this.forward = element('button', 'diagramm-weiter', 'Weiter ▶');
    this.last = element('button', 'diagramm-ende', 'Ende »');
    for (const button of [this.first, this.back, this.play, this.forward, this.last]) {
      button.type = 'button';
    }
    const speedLabel = element('label', '', 'Tempo');
    this.speed = element('input', 'diagramm-tempo');
    this.speed.type = 'range';
    this.speed.min = '0';
    this.speed.max = '100';
    this.speed.value = String(sliderOf(chart.tempo));
    this.speedValue = element('output', 'diagramm-tempo-wert');
    speedLabel.append(this.speed, this.speedValue);
    const unitLabel = element('label', '', 'in');
    this.unit = element('select', 'diagramm-einheit');
    const unitSteps = element('option', '', 'Schritten');
    unitSteps.value = 'schritte';
    const unitPasses = element('option', '', 'ganzen Durchläufen');
    unitPasses.value = 'durchlaeufe';
    this.unit.append(unitSteps, unitPasses);
    unitLabel.append(this.unit);
    const save = element('button', 'diagramm-speichern', 'Bild speichern');
    const saveSvg = element('button', 'diagramm-speichern-svg', 'Als SVG speichern');
    save.type = 'button';
    saveSvg.type = 'button';
    bar.append(this.first, this.back, this.play, this.forward, this.last, speedLabel, unitLabel, save, saveSvg);
    teardown.add(() => bar.replaceChildren());
    if (!steps) {
      speedLabel.hidden = true;
      unitLabel.hidden = true;
    }
    if (!chart.byPass || !steps) {
      unitLabel.hidden = true; // no passes, or each step its own (the form's byPass)
    }
    this.announcement = announcement;
    this.announcement.setAttribute('aria-live', 'polite');
    this.announceTimer = 0;
    teardown.add(() => clearTimeout(this.announceTimer));

    teardown.listen(this.first, 'click', () => actions.goTo(0));
    teardown.listen(this.back, 'click', () => actions.goTo(replay.current - 1));
    teardown.listen(this.forward, 'click', () => actions.goTo(replay.current + 1));
    teardown.listen(this.last, 'click', () => actions.goTo(replay.last()));
    teardown.listen(this.play, 'click', () => actions.toggle());
    teardown.listen(this.speed, 'input', () => this.showTempo());
    teardown.listen(this.unit, 'change', () => this.showTempo());
    teardown.listen(save, 'click', () => actions.save('png'));
    teardown.listen(saveSvg, 'click', () => actions.save('svg'));
    teardown.listen(stand, 'keydown', (/** @type {KeyboardEvent} */ event) => {
      const target = replay.target(event.key);
      if ((target !== null || event.key === ' ') && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        if (target === null) {
          actions.toggle();
        } else {
          actions.goTo(target);
        }
      }
    });
    this.showTempo();
  }

  /** The Tempo as set, to the replay and in words. */
  showTempo() {
    const rate = rateOf(Number(this.speed.value));
    const byPass = this.unit.value === 'durchlaeufe';
    this.replay.setTempo(rate, byPass);
    this.speedValue.textContent = tempo(rate, byPass);
    this.speed.setAttribute('aria-valuetext', this.speedValue.textContent);
  }

  /** The buttons for the state shown. */
  update() {
    for (const button of [this.first, this.back]) {
      button.disabled = this.replay.current === 0;
    }
    for (const button of [this.forward, this.last]) {
      button.disabled = this.replay.current >= this.replay.lastRead();
    }
    this.play.disabled = this.trace.states.length < 2;
  }

  /** Disables the buttons that step and silences the announcement, which would say the state. */
  lock() {
    for (const button of [this.first, this.back, this.play, this.forward, this.last]) {
      button.disabled = true;
    }
    this.announcement.hidden = true;
    this.announcement.textContent = '';
  }

  /** The controls as they are without the mode. */
  unlock() {
    this.announcement.hidden = false;
    this.update();
  }

  /** @param {boolean} playing */
  showPlaying(playing) {
    this.play.textContent = playing ? '⏸ Anhalten' : '▶ Abspielen';
    this.play.setAttribute('aria-pressed', String(playing));
  }

  /** Says the state shown, a moment after the last change (not while playing). */
  announceSoon() {
    clearTimeout(this.announceTimer);
    this.announceTimer = window.setTimeout(() => {
      if (!this.replay.playing && this.trace.states.length > 0) {
        this.announcement.textContent = speak(this.trace, this.program, this.replay.current);
      }
    }, 250);
  }

  dispose() {
    this.teardown.dispose();
  }
}
