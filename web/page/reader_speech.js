// @ts-check
// What a screen reader hears of the terminal in its screen-reader mode. The
// terminal's own live region is silenced: it reads what is written up to its
// word that the output is too much to read and then gathers on unheard. A live
// region of the page's says instead, once the output stops for a moment, the
// lines written since the last key; where they are too many, the terminal's
// word alone as soon as it comes, nothing more while the output goes on, and
// once it stops, in a short sentence, how many lines the program wrote and its
// last one. The rows of the terminal's accessibility tree that hold no text
// are hidden from it, so that a screen reader lists only rows with text. Only
// xterm.js's public API and the elements it makes are used.
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';

// How long no write comes before the output counts as stopped.
export const QUIET_MS = 400;
// The most lines said as they are; more are too much (as the terminal's own region counts).
const MOST_LINES = 20;
// The longest last line said; a longer one is cut.
const LAST_LINE = 120;

export class ReaderSpeech {
  /**
   * @param {Terminal} terminal the page's, opened
   * @param {string} tooMuch the terminal's word that there is too much output to read
   * @param {() => string} program the name of the program that runs
   */
  constructor(terminal, tooMuch, program) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.terminal = terminal;
    this.tooMuch = tooMuch;
    this.program = program;
    const place = /** @type {HTMLElement} */ (terminal.element);
    this.region = element('div', 'vorlesen-ansage');
    this.region.setAttribute('aria-live', 'assertive');
    place.append(this.region);
    teardown.add(() => this.region.remove());
    /** @private whether the output was too much to read: nothing more until it stops */
    this.flooded = false;
    /** @private the lines written since the last key */
    this.lines = 0;
    /** @private the buffer's line of the cursor at the last key; what follows it is new */
    this.mark = -1;
    /** @private */
    this.timer = 0;
    teardown.add(() => clearTimeout(this.timer));
    /** @private @type {Map<HTMLElement, boolean>} the terminal's live regions, silenced, and whether each holds its word on too much output */
    this.silenced = new Map();
    teardown.add(() => {
      for (const silenced of this.silenced.keys()) {
        silenced.setAttribute('aria-live', 'assertive');
      }
    });
    /** @private @type {Set<HTMLElement>} the rows hidden for holding no text */
    this.hiddenRows = new Set();
    teardown.add(() => {
      for (const row of this.hiddenRows) {
        row.removeAttribute('aria-hidden');
      }
    });
    const observer = new MutationObserver(() => this.observe());
    observer.observe(place, { subtree: true, childList: true, characterData: true });
    teardown.add(() => observer.disconnect());
    teardown.register(terminal.onLineFeed(() => {
      this.lines++;
      if (this.lines > MOST_LINES) {
        this.flood();
      }
    }));
    teardown.register(terminal.onKey(() => this.started()));
    /** @private where the cursor stood after the last write; a write that moves nothing (the page's empty ones) is no output */
    this.cursor = '';
    teardown.register(terminal.onWriteParsed(() => {
      const buffer = terminal.buffer.active;
      const cursor = `${buffer.baseY} ${buffer.cursorY} ${buffer.cursorX}`;
      if (this.silenced.size > 0 && cursor !== this.cursor) {
        this.cursor = cursor;
        clearTimeout(this.timer);
        this.timer = setTimeout(() => this.stopped(), QUIET_MS);
      }
    }));
    this.observe();
  }

  /** A run starts, or a key was typed: what is written from here is new. */
  started() {
    const buffer = this.terminal.buffer.active;
    this.mark = buffer.baseY + buffer.cursorY;
    this.lines = 0;
    this.flooded = false;
  }

  /** @private the terminal's live regions and rows as they are now */
  observe() {
    const place = /** @type {HTMLElement} */ (this.terminal.element);
    for (const live of /** @type {NodeListOf<HTMLElement>} */ (place.querySelectorAll('.xterm-accessibility [aria-live]'))) {
      if (!this.silenced.has(live)) {
        live.setAttribute('aria-live', 'off');
      }
      // The word stays there until the next key: only its coming counts.
      const word = (live.textContent ?? '').includes(this.tooMuch);
      if (word && this.silenced.get(live) !== true) {
        this.flood();
      }
      this.silenced.set(live, word);
    }
    for (const row of /** @type {NodeListOf<HTMLElement>} */ (place.querySelectorAll('.xterm-accessibility-tree > *'))) {
      const blank = (row.textContent ?? '').trim() === '';
      if (blank !== this.hiddenRows.has(row)) {
        if (blank) {
          this.hiddenRows.add(row);
          row.setAttribute('aria-hidden', 'true');
        } else {
          this.hiddenRows.delete(row);
          row.removeAttribute('aria-hidden');
        }
      }
    }
  }

  /** @private too much to read: the terminal's word, once */
  flood() {
    if (!this.flooded) {
      this.flooded = true;
      this.say(this.tooMuch);
    }
  }

  /** @private the output stopped: what is new, or after too much of it, what the program wrote in short */
  stopped() {
    const buffer = this.terminal.buffer.active;
    const cursor = buffer.baseY + buffer.cursorY;
    const text = (/** @type {number} */ y) => (buffer.getLine(y)?.translateToString(true) ?? '').replace(/\s+/g, ' ').trim();
    if (this.flooded) {
      let last = '';
      for (let y = cursor; y >= 0 && last === ''; y--) {
        last = text(y);
      }
      if (last.length > LAST_LINE) {
        last = `${last.slice(0, LAST_LINE - 1)}…`;
      }
      const lines = this.lines === 1 ? 'eine Zeile' : `${this.lines} Zeilen`;
      this.say(`${this.program()} hat ${lines} ausgegeben; die letzte: „${last}“.`);
    } else {
      const said = [];
      for (let y = Math.max(this.mark + 1, 0); y <= cursor; y++) {
        said.push(text(y));
      }
      const news = said.filter((line) => line !== '').join(' ');
      if (news !== '') {
        this.say(news);
      }
    }
    this.mark = cursor;
    this.lines = 0;
    this.flooded = false;
  }

  /**
   * @private
   * @param {string} text
   */
  say(text) {
    this.region.textContent = text;
  }

  dispose() {
    this.teardown.dispose();
  }
}
