// The chart's stepping and playing, without a page: each case starts at a
// state, presses keys or plays frames, and names the states shown after each.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Replay, rateOf, sliderOf } from './replay.js';

/**
 * What the stepping sees of a trace: its states, where passes end (0 first),
 * and whether more may come.
 * @param {number} count
 * @param {number[]} boundaries
 */
function traceOf(count, boundaries, { complete = true } = {}) {
  return { states: new Array(count).fill(null), boundaries, done: complete, ended: false, error: null };
}
// swapwatch's form: passes that end at states 4, 7 and 9.
const passes = () => traceOf(10, [0, 4, 7, 9]);
// pickmin's form: each step a pass of its own.
const steps = () => traceOf(4, [0, 1, 2, 3]);
// A run still going: six states read, the second pass not ended yet.
const running = () => traceOf(6, [0, 4], { complete: false });
const nothing = () => traceOf(0, [], { complete: false });

/** @typedef {() => ReturnType<typeof traceOf>} MadeTrace */
/** @type {[string, MadeTrace, number, string[], number[]][]} */
const keyCases = [
  ['Right and Up step forward, Left and Down back', passes, 3, ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowDown'], [4, 5, 4, 3, 2]],
  ['Left stops at the first state, Right at the last', passes, 1, ['ArrowLeft', 'ArrowLeft', 'End', 'ArrowRight', 'ArrowUp'], [0, 0, 9, 9, 9]],
  ['Page Up goes to the end of the pass, then of the next', passes, 0, ['PageUp', 'PageUp', 'ArrowRight', 'PageUp', 'PageUp'], [4, 7, 8, 9, 9]],
  ['Page Down goes to the end of the pass before', passes, 9, ['PageDown', 'ArrowLeft', 'PageDown', 'PageDown', 'PageDown'], [7, 6, 4, 0, 0]],
  ['Page Down reaches a first boundary after the first state, then the first state', () => traceOf(6, [2, 4]), 5, ['PageDown', 'PageDown', 'PageDown'], [4, 2, 0]],
  ['Page Up and Down by step where each step is a pass', steps, 0, ['PageUp', 'PageUp', 'PageDown', 'PageUp', 'PageUp', 'PageUp'], [1, 2, 1, 2, 3, 3]],
  ['Home and End: the first and the last state', passes, 5, ['Home', 'End', 'Home'], [0, 9, 0]],
  ['while the run goes on, Page Up and End reach the last state read', running, 4, ['PageUp', 'Home', 'End', 'PageDown'], [5, 0, 5, 4]],
  ['no state read: every key stays at 0', nothing, 0, ['ArrowRight', 'End', 'PageUp', 'ArrowLeft'], [0, 0, 0, 0]],
];

for (const [name, make, from, keys, want] of keyCases) {
  test(`keys: ${name}`, () => {
    const replay = new Replay(make());
    replay.goTo(from);
    assert.equal(replay.current, from);
    const shown = keys.map((key) => {
      const before = replay.current;
      const moved = replay.goTo(/** @type {number} */ (replay.target(key)));
      assert.equal(moved, replay.current !== before, `${key}: whether it moved`);
      return replay.current;
    });
    assert.deepEqual(shown, want);
  });
}

test('keys: other keys do not step (the space bar plays)', () => {
  const replay = new Replay(passes());
  for (const key of [' ', 'Enter', 'a', 'Tab', 'constructor']) {
    assert.equal(replay.target(key), null, key);
  }
});

test('the pass boundary after a state for a positive direction, before it for any other', () => {
  const replay = new Replay(passes());
  assert.deepEqual([[5, 1], [5, -1], [5, 0], [4, 0], [1, 0]].map(([k, direction]) => replay.pass(k, direction)), [7, 4, 4, 0, 0]);
});

test('keys: the states fed and not read yet are read before they are counted', () => {
  const trace = running();
  const replay = new Replay(trace, () => trace.states.push(null, null));
  replay.goTo(replay.target('End') ?? -1);
  assert.equal(replay.current, 7);
});

test('the last state read counts what was read and reads nothing more', () => {
  const trace = running();
  let reads = 0;
  const replay = new Replay(trace, () => {
    reads++;
    trace.states.push(null, null);
  });
  assert.equal(replay.lastRead(), 5);
  assert.equal(reads, 0);
  assert.equal(new Replay(nothing()).lastRead(), 0);
  assert.equal(replay.last(), 7);
  assert.equal(replay.lastRead(), 7);
});

// Frames at the times given (ms, as requestAnimationFrame has them), the first
// one when playing starts.
/** @type {[string, MadeTrace, {rate: number, byPass?: boolean, from?: number}, number[], number[], boolean][]} */
const playCases = [
  ['the first step at once, then rate steps a second', passes, { rate: 10 }, [1000, 1100, 1250, 1300], [1, 2, 3, 4], false],
  ['a frame late by more than 250 ms counts 250 ms', passes, { rate: 10 }, [1000, 3000, 3100], [1, 3, 4], false],
  ['by pass: a pass a step', passes, { rate: 4, byPass: true }, [1000, 1250, 1500], [4, 7, 9], true],
  ['it reaches the end of a complete run and no further', passes, { rate: 20, from: 6 }, [1000, 1050, 1100, 1150], [7, 8, 9, 9], true],
  ['at the last state read of a running run it waits for more', running, { rate: 100, from: 3 }, [1000, 1500, 2000], [4, 5, 5], false],
  ['played to the end before, it starts from the first state', passes, { rate: 1, from: 9 }, [1000], [1], false],
];

for (const [name, make, { rate, byPass = false, from = 0 }, frames, want, atEnd] of playCases) {
  test(`play: ${name}`, () => {
    const replay = new Replay(make());
    replay.goTo(from);
    replay.setTempo(rate, byPass);
    assert.equal(replay.setPlaying(true), true);
    const shown = frames.map((time) => {
      const before = replay.current;
      assert.equal(replay.advance(time), replay.current !== before, `${time} ms: whether it moved`);
      return replay.current;
    });
    assert.deepEqual(shown, want);
    assert.equal(replay.atEnd(), atEnd);
  });
}

test('play: the last state read had the steps due at most one ahead when more arrive', () => {
  const trace = running();
  const replay = new Replay(trace);
  replay.setTempo(100, false);
  replay.setPlaying(true);
  replay.advance(1000);
  replay.advance(1250); // 25 steps due, 4 states there
  assert.equal(replay.current, 5);
  trace.states.push(null, null, null, null);
  assert.equal(replay.advance(1251), true);
  assert.equal(replay.current, 6, 'one step of those due, and that of the last ms');
});

test('play: a frame reads what was fed, a step due or not', () => {
  const trace = running();
  /** @type {null[]} */
  const fed = [];
  const replay = new Replay(trace, () => trace.states.push(...fed.splice(0)));
  replay.setTempo(10, false);
  replay.setPlaying(true);
  replay.advance(1000);
  fed.push(null, null);
  assert.equal(replay.advance(1050), false, 'half a step due');
  assert.equal(replay.lastRead(), 7);
});

test('play: stopped and started again, the first step at once, none for the time stopped', () => {
  const replay = new Replay(passes());
  replay.setTempo(10, false);
  replay.setPlaying(true);
  replay.advance(1000);
  replay.advance(1150); // one step due and a half
  assert.equal(replay.current, 2);
  assert.equal(replay.setPlaying(false), false);
  // Stopping is no start: a frame after it takes no step at once.
  assert.equal(replay.advance(1160), false);
  assert.equal(replay.setPlaying(true), true);
  assert.equal(replay.advance(5000), true);
  assert.equal(replay.current, 3);
  replay.advance(5050); // half a step, and none left from before
  assert.equal(replay.current, 3);
});

test('play: before a Tempo is set, a step a second, each step on its own', () => {
  const replay = new Replay(passes());
  replay.setPlaying(true);
  assert.deepEqual([1000, 1250, 1500, 1750, 2000].map((time) => {
    replay.advance(time);
    return replay.current;
  }), [1, 1, 1, 1, 2]);
});

test('play: a run of one state or none does not play', () => {
  for (const count of [0, 1]) {
    const replay = new Replay(traceOf(count, [0]));
    assert.equal(replay.playing, false, 'not playing before it is started');
    assert.equal(replay.setPlaying(true), false);
    assert.equal(replay.playing, false);
  }
});

test('the Tempo slider: 1 to 200 steps a second, the defaults where they were set', () => {
  assert.deepEqual([0, 50, 100].map(rateOf), [1, 14, 200]);
  assert.deepEqual([1, 50].map((rate) => rateOf(sliderOf(rate))), [1, 50]);
});
