// @ts-check
// The form in the teacher notes ("Links für die Klasse", index.html) that
// builds a teacher's link: the program, the mode "Vorhersagen" where its form
// has it, the same values for everyone (the second the box was ticked, a new
// one by "Neue Werte"), the chart's step where it has a chart; the link in a
// read-only field, copied by a button, and, where the page is served over
// http(s), its QR code for the projector. From a file (file://) no QR code: a
// link to a file on this computer opens on no other device, and the form says so.
import { formOf } from '../forms/forms.js';
import { byId, element } from '../shared/dom.js';
import { Teardown } from '../shared/teardown.js';
import { buildLink } from './class_link.js';
import { clockWords } from './clock_words.js';
import { qrSvg } from './qr_code.js';

export class LinkForm {
  /**
   * @param {ReadonlyArray<AlgodemosProgram>} programs
   * @param {Location} address the page's address: the link's base, and whether it is served
   */
  constructor(programs, address) {
    this.teardown = new Teardown();
    /** the page's own address without its query and fragment (the one file's file URL, too) */
    this.base = address.href.replace(/[?#].*$/s, '');
    this.served = address.protocol === 'http:' || address.protocol === 'https:';
    this.program = /** @type {HTMLSelectElement} */ (byId('link-programm'));
    this.predict = /** @type {HTMLInputElement} */ (byId('link-vorhersage'));
    this.predictNote = byId('link-vorhersage-hinweis');
    this.same = /** @type {HTMLInputElement} */ (byId('link-gleich'));
    this.secondShown = byId('link-sekunde');
    this.newValues = /** @type {HTMLButtonElement} */ (byId('link-neue-werte'));
    this.step = /** @type {HTMLInputElement} */ (byId('link-schritt'));
    this.stepNote = byId('link-schritt-hinweis');
    this.field = /** @type {HTMLInputElement} */ (byId('link-adresse'));
    this.copied = byId('link-kopiert');
    this.code = byId('link-qr');
    byId('link-qr-datei').hidden = this.served;
    /** @type {number | null} the second of "Gleiche Werte für alle", while ticked */
    this.second = null;

    this.program.replaceChildren(...programs.map(({ name }) => Object.assign(element('option', '', name), { value: name })));
    const form = byId('link-formular');
    this.teardown.listen(form, 'submit', (/** @type {Event} */ event) => event.preventDefault());
    this.teardown.listen(form, 'input', () => this.update());
    this.teardown.listen(form, 'change', () => this.update());
    this.teardown.listen(this.same, 'change', () => {
      this.second = this.same.checked ? now() : null;
      this.update();
    });
    this.teardown.listen(this.newValues, 'click', () => {
      // A new second, never the one shown: a click within it would draw the same values.
      this.second = Math.max(now(), (this.second ?? 0) + 1);
      this.update();
    });
    this.teardown.listen(byId('link-kopieren'), 'click', () => void this.copy());
    this.update();
  }

  /** The link as the form says it now. */
  link() {
    const program = this.program.value;
    const form = formOf(program);
    const step = this.step.valueAsNumber;
    return buildLink(this.base, {
      program,
      predict: this.predict.checked && !this.predict.disabled,
      clock: this.second,
      step: !this.step.disabled && Number.isSafeInteger(step) && step >= 0 && form?.chart ? step : null,
    });
  }

  /** @private What the program allows, the second in words, the link, its QR code. */
  update() {
    const form = formOf(this.program.value);
    this.predict.disabled = !form?.questions;
    this.predictNote.textContent = this.predict.disabled ? `(${this.program.value} hat keinen Modus „Vorhersagen“)` : '';
    this.secondShown.textContent = this.second === null ? ''
      : `Die Programme lesen als Uhrzeit: ${clockWords(this.second)} (Ortszeit).`;
    this.newValues.hidden = this.second === null;
    const predicting = this.predict.checked && !this.predict.disabled;
    this.step.disabled = !form?.chart || predicting;
    this.stepNote.textContent = !form?.chart ? `(${this.program.value} hat kein Diagramm)`
      : predicting ? '(nicht mit „Vorhersagen“, das am Anfang beginnt)' : '';
    const link = this.link();
    if (this.field.value !== link) {
      this.field.value = link;
      this.copied.textContent = '';
      if (this.served) {
        this.code.innerHTML = qrSvg(link, 256) ?? '';
      }
    }
  }

  /** @private The link to the clipboard, or else selected for Ctrl+C. */
  async copy() {
    const link = this.field.value;
    try {
      await navigator.clipboard.writeText(link);
      this.copied.textContent = 'Link kopiert.';
    } catch {
      this.field.focus();
      this.field.select();
      this.copied.textContent = 'Bitte mit Strg+C kopieren.';
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}

/** The clock's second now, as a program's time() reads it. */
function now() {
  return Math.floor(Date.now() / 1000);
}
