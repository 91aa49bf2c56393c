// @ts-check
// The chart's canvas in its stand (the slider the keys work on), drawn at the
// next frame or at once, at the stand's size in device pixels, in the colours of
// the page's scheme, its labels as large as the page's text.
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';
import { paintBars } from './bars.js';
import { DARK_SCHEME, PALETTES } from './palette.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */

export class Drawing {
  /**
   * @param {HTMLElement} stand the chart's element that holds the canvas, a slider of its states
   * @param {string} id the chart's id, the prefix of its elements' ids
   * @param {(framed: boolean) => void} draw what a frame does: the texts brought up to date, then paint()
   */
  constructor(stand, id, draw) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.stand = stand;
    this.stand.tabIndex = 0;
    this.stand.setAttribute('role', 'slider');
    this.stand.setAttribute('aria-label', 'Stand der Werte');
    this.stand.setAttribute('aria-describedby', `${id}-position`);
    this.stand.setAttribute('aria-valuemin', '0');
    // A slider has a value from the start, also before the first state is read.
    this.stand.setAttribute('aria-valuenow', '0');
    this.stand.setAttribute('aria-valuetext', 'Noch keine Werte');
    this.canvas = element('canvas', 'diagramm-bild');
    this.canvas.setAttribute('aria-hidden', 'true');
    this.stand.append(this.canvas);
    teardown.add(() => this.canvas.remove());
    /** @type {{width: number, height: number} | null} the stand's size in CSS pixels */
    this.size = null;
    /** The frame a drawing waits for, or 0. */
    this.pending = 0;
    this.frame = () => draw(true);
    teardown.add(() => this.cancel());
    // The size as the observer reports it: asking the element for it would lay out
    // the page anew in every frame, after the texts beside the bars changed.
    const resize = new ResizeObserver((entries) => {
      const box = entries[entries.length - 1].contentRect;
      this.size = { width: box.width, height: box.height };
      this.labelSize = labelSize(); // the browser's text size changes the stand's
      this.schedule();
    });
    resize.observe(this.stand);
    teardown.add(() => resize.disconnect());
    this.dark = window.matchMedia(DARK_SCHEME);
    teardown.listen(this.dark, 'change', () => this.schedule());
    /** The labels' size in CSS pixels. */
    this.labelSize = labelSize();
    teardown.listen(document, 'algodemos-textgroesse', () => {
      this.labelSize = labelSize();
      this.schedule();
    });
  }

  /** Draws at the next frame. */
  schedule() {
    if (!this.pending && !this.teardown.disposed) {
      this.pending = window.requestAnimationFrame(this.frame);
    }
  }

  /** No drawing at the next frame (one is made now). */
  cancel() {
    if (this.pending) {
      window.cancelAnimationFrame(this.pending);
      this.pending = 0;
    }
  }

  /**
   * Paints state k, the canvas sized to the stand first. A frame before the
   * observer's first report paints nothing: asking the new stand for its size
   * would lay the page out at once, and the report brings a frame of its own.
   * @param {Trace} trace
   * @param {number} k
   * @param {boolean} [framed] in a frame, not at once
   */
  paint(trace, k, framed = false) {
    const ratio = window.devicePixelRatio || 1;
    if (this.size === null) {
      if (framed) {
        return;
      }
      this.size = { width: this.stand.clientWidth, height: this.stand.clientHeight };
    }
    const width = Math.max(1, Math.round(this.size.width * ratio));
    const height = Math.max(1, Math.round(this.size.height * ratio));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    paintBars(/** @type {CanvasRenderingContext2D} */ (this.canvas.getContext('2d')), trace, k, width, height, ratio,
      this.dark.matches ? PALETTES.dark : PALETTES.light, this.labelSize);
  }

  dispose() {
    this.teardown.dispose();
  }
}

/**
 * The labels' size in CSS pixels: 12 at the browser's usual text size (16 px).
 * The root's font size follows both the browser's text size and the page's own
 * factor (--textgroesse), so it alone says how large the labels are.
 */
export function labelSize() {
  return 12 * ((parseFloat(window.getComputedStyle(document.documentElement).fontSize) || 16) / 16);
}
