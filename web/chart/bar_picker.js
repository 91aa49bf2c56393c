// @ts-check
// Picking a bar on the chart's stand: a frame around the bar chosen, moved by
// the arrow keys (the mode handles them) or set by a click on a bar. The bars'
// places follow bars.js: a margin of 6 CSS pixels on each side, the rest shared
// out equally.
import { Teardown } from '../shared/teardown.js';
import { element } from '../shared/dom.js';

const MARGIN = 6;

export class BarPicker {
  /**
   * @param {HTMLElement} stand the element that holds the canvas
   * @param {(position: number) => void} clicked a click on a bar, with its position
   */
  constructor(stand, clicked) {
    const teardown = new Teardown();
    this.teardown = teardown;
    this.stand = stand;
    /** @private how many bars there are; 0 while none may be picked */
    this.bars = 0;
    /** @private the bar chosen */
    this.at = 0;
    this.frame = element('div', 'diagramm-wahl');
    this.frame.setAttribute('aria-hidden', 'true');
    this.frame.hidden = true;
    stand.append(this.frame);
    teardown.add(() => this.frame.remove());
    teardown.listen(stand, 'click', (/** @type {MouseEvent} */ event) => {
      if (this.bars > 0) {
        const box = stand.getBoundingClientRect();
        const width = (box.width - 2 * MARGIN) / this.bars;
        clicked(Math.max(0, Math.min(this.bars - 1, Math.floor((event.clientX - box.left - MARGIN) / width))));
      }
    });
  }

  /**
   * Bars to pick from, the frame at position; count 0 takes the frame away.
   * @param {number} count
   * @param {number} position
   */
  offer(count, position) {
    this.bars = count;
    this.frame.hidden = count === 0;
    this.moveTo(position);
  }

  /** How many bars there are to pick from; 0 while none may be picked. */
  count() {
    return this.bars;
  }

  /** The bar chosen. */
  position() {
    return this.at;
  }

  /** @param {number} position */
  moveTo(position) {
    if (this.bars === 0) {
      return;
    }
    this.at = Math.max(0, Math.min(this.bars - 1, position));
    const share = `(100% - ${2 * MARGIN}px) / ${this.bars}`;
    this.frame.style.left = `calc(${MARGIN}px + ${this.at} * ${share})`;
    this.frame.style.width = `calc(${share})`;
  }

  dispose() {
    this.teardown.dispose();
  }
}
