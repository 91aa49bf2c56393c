// @ts-check
// The replay of a run: where the chart stands among the run's states, and how
// it plays them; the logic behind the chart's keys and buttons, without the
// page, so that node drives it (replay_test.js).

/**
 * What the stepping needs of the trace: how many states it has read, where
 * passes end, and whether more may come.
 * @typedef {Object} StatesRead
 * @property {ArrayLike<unknown>} states
 * @property {readonly number[]} boundaries
 * @property {boolean} done
 * @property {boolean} ended
 * @property {unknown} error
 */

const MIN_RATE = 1;
const MAX_RATE = 200;

/**
 * Steps (or passes) a second for the Tempo slider's position.
 * @param {number} slider 0 to 100
 */
export function rateOf(slider) {
  return Math.round(MIN_RATE * Math.pow(MAX_RATE / MIN_RATE, slider / 100));
}

/** @param {number} rate */
export function sliderOf(rate) {
  return Math.round((100 * Math.log(rate / MIN_RATE)) / Math.log(MAX_RATE / MIN_RATE));
}

/** @type {Record<string, (replay: Replay) => number>} */
const KEYS = {
  ArrowRight: (replay) => replay.current + 1,
  ArrowUp: (replay) => replay.current + 1,
  ArrowLeft: (replay) => replay.current - 1,
  ArrowDown: (replay) => replay.current - 1,
  PageUp: (replay) => replay.pass(replay.current, 1),
  PageDown: (replay) => replay.pass(replay.current, -1),
  Home: () => 0,
  End: (replay) => replay.last(),
};

export class Replay {
  /**
   * @param {StatesRead} trace
   * @param {() => void} [read] reads what was fed and is not read yet
   */
  constructor(trace, read = () => {}) {
    this.trace = trace;
    this.read = read;
    /** The state shown. */
    this.current = 0;
    this.playing = false;
    /** Steps (or passes, with byPass) a second while playing: the Tempo (setTempo()). */
    this.rate = 1;
    this.byPass = false;
    /** @private the steps due and not taken yet */
    this.credit = 0;
    /** @private */
    this.lastTime = 0;
  }

  /**
   * The Tempo: rate steps a second while playing, or rate passes with byPass.
   * @param {number} rate
   * @param {boolean} byPass
   */
  setTempo(rate, byPass) {
    this.rate = rate;
    this.byPass = byPass;
  }

  /** The last state that can be shown. */
  last() {
    this.read();
    return this.lastRead();
  }

  /**
   * The last state read so far, what waits not read: for the texts and buttons
   * that a frame brings up to date, while the reading goes on in slices.
   */
  lastRead() {
    return Math.max(0, this.trace.states.length - 1);
  }

  /** Whether the last state is shown and no more will come. */
  atEnd() {
    return this.current >= this.last() && Boolean(this.trace.done || this.trace.ended || this.trace.error);
  }

  /**
   * The next pass boundary after (direction 1) or before (-1) state k.
   * @param {number} k
   * @param {number} direction after k if positive, before it otherwise
   */
  pass(k, direction) {
    const bounds = this.trace.boundaries;
    if (direction > 0) {
      const next = bounds.find((bound) => bound > k);
      return next ?? this.last();
    }
    for (let i = bounds.length - 1; i >= 0; i--) {
      if (bounds[i] < k) {
        return bounds[i];
      }
    }
    return 0;
  }

  /**
   * The state a key leads to (not limited to those there are), or null for a
   * key that does not step.
   * @param {string} key as KeyboardEvent.key names it
   */
  target(key) {
    return Object.hasOwn(KEYS, key) ? KEYS[key](this) : null;
  }

  /**
   * Shows state k, or the nearest one there is; true if that is another one.
   * @param {number} k
   */
  goTo(k) {
    const target = Math.max(0, Math.min(this.last(), Math.round(k)));
    const moved = target !== this.current;
    this.current = target;
    return moved;
  }

  /**
   * Starts or stops playing; true if it plays. Played to the end before, it
   * starts again from the first state.
   * @param {boolean} on
   */
  setPlaying(on) {
    this.read();
    if (on && this.atEnd()) {
      this.current = 0;
    }
    this.playing = on && this.trace.states.length > 1;
    if (this.playing) {
      this.credit = 0;
      this.lastTime = 0;
    }
    return this.playing;
  }

  /**
   * A frame while playing, at time (ms, as requestAnimationFrame has it): the
   * steps due since the last frame, the first one at once, none beyond the last
   * state. True if the state shown changed.
   * @param {number} time
   */
  advance(time) {
    if (this.lastTime) {
      this.credit += (Math.min(time - this.lastTime, 250) / 1000) * this.rate;
    } else {
      this.credit = 1;
    }
    this.lastTime = time;
    let target = this.current;
    while (this.credit >= 1 && target < this.last()) {
      target = this.byPass ? this.pass(target, 1) : target + 1;
      this.credit -= 1;
    }
    if (target === this.last()) {
      this.credit = Math.min(this.credit, 1);
    }
    const moved = target !== this.current;
    this.current = target;
    return moved;
  }
}
