// @ts-check
// Playing: a frame after frame as long as the state plays, each taking the
// steps that are due (state.js), until the end of a run that is complete.

export class Player {
  /**
   * @param {import('../shared/teardown.js').Teardown} teardown
   * @param {import('./state.js').ChartState} state
   * @param {() => void} moved called when a frame showed another state
   * @param {() => void} ended called when the last state is shown and no more will come
   */
  constructor(teardown, state, moved, ended) {
    this.teardown = teardown;
    this.state = state;
    this.moved = moved;
    this.ended = ended;
    this.frame = 0;
    this.tick = (/** @type {number} */ time) => this.step(time);
    teardown.add(() => window.cancelAnimationFrame(this.frame));
  }

  /** Plays from the next frame on, unless it plays already. */
  start() {
    if (!this.frame) {
      this.frame = window.requestAnimationFrame(this.tick);
    }
  }

  /**
   * @private
   * @param {number} time
   */
  step(time) {
    this.frame = 0;
    if (!this.state.playing || this.teardown.disposed) {
      return;
    }
    if (this.state.advance(time)) {
      this.moved();
    }
    if (this.state.atEnd()) {
      this.ended();
      return;
    }
    this.frame = window.requestAnimationFrame(this.tick);
  }
}
