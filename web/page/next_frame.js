// @ts-check
// Work for the page's next frame, done once however often it was asked for in
// between: the page's events of the program's writes go out once a frame, not
// once a write. A page not shown draws no frames; a timer stands in then.

import { Teardown } from '../shared/teardown.js';

export class NextFrame {
  /** @param {() => void} work */
  constructor(work) {
    this.work = work;
    this.teardown = new Teardown();
    this.frame = 0;
    this.timer = 0;
    this.teardown.add(() => this.cancel());
  }

  /** Does the work in the next frame, or within 100 ms without one. */
  soon() {
    if (this.frame === 0) {
      this.frame = requestAnimationFrame(() => this.now());
      this.timer = window.setTimeout(() => this.now(), 100);
    }
  }

  /** Does the work at once, and not again in the next frame. */
  now() {
    this.cancel();
    this.work();
  }

  cancel() {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.timer);
    this.frame = 0;
    this.timer = 0;
  }

  dispose() {
    this.teardown.dispose();
  }
}
