// @ts-check
// Playing: a frame after frame as long as the replay plays, each taking the
// steps that are due (replay.js), until the end of a run that is complete. With
// reduced motion the picture jumps once a second to where playing has got.
import { Teardown } from '../shared/teardown.js';

export class Player {
  /**
   * @param {import('./replay.js').Replay} replay
   * @param {() => void} moved called when a frame showed another state
   * @param {() => void} ended called when the last state is shown and no more will come
   */
  constructor(replay, moved, ended) {
    this.teardown = new Teardown();
    this.replay = replay;
    this.moved = moved;
    this.ended = ended;
    this.frame = 0;
    this.tick = (/** @type {number} */ time) => this.step(time);
    this.still = window.matchMedia('(prefers-reduced-motion: reduce)');
    /** When a state was last shown, and whether a newer one waits. */
    this.shownAt = -Infinity;
    this.waiting = false;
    this.teardown.add(() => window.cancelAnimationFrame(this.frame));
  }

  /** Plays from the next frame on, unless it plays already. */
  start() {
    if (!this.frame) {
      this.shownAt = -Infinity;
      this.frame = window.requestAnimationFrame(this.tick);
    }
  }

  /**
   * @private
   * @param {number} time
   */
  step(time) {
    this.frame = 0;
    if (!this.replay.playing || this.teardown.disposed) {
      return;
    }
    this.waiting = this.replay.advance(time) || this.waiting;
    const atEnd = this.replay.atEnd();
    if (this.waiting && (atEnd || !this.still.matches || time - this.shownAt >= 1000)) {
      this.waiting = false;
      this.shownAt = time;
      this.moved();
    }
    if (atEnd) {
      this.ended();
      return;
    }
    this.frame = window.requestAnimationFrame(this.tick);
  }

  dispose() {
    this.teardown.dispose();
  }
}
