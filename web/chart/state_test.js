// The chart's stepping and playing, without a page: each case starts at a
// state, presses keys or plays frames, and names the states shown after each.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ChartState, rateOf, sliderOf } from './state.js';

/**
 * What the stepping sees of a reader: its states, where passes end (0 first),
 * and whether more may come.
 * @param {number} count
 * @param {number[]} boundaries
 */
function reader(count, boundaries, { complete = true } = {}) {
  return { states: new Array(count).fill(null), boundaries, done: complete, ended: false, error: null };
}
// swapwatch's form: passes that end at states 4, 7 and 9.
const passes = () => reader(10, [0, 4, 7, 9]);
// pickmin's form: each step a pass of its own.
const steps = () => reader(4, [0, 1, 2, 3]);
// A run still going: six states read, the second pass not ended yet.
const running = () => reader(6, [0, 4], { complete: false });
const nothing = () => reader(0, [], { complete: false });

/** @typedef {() => ReturnType<typeof reader>} Reader */
/** @type {[string, Reader, number, string[], number[]][]} */
const keyCases = [
  ['Right and Up step forward, Left and Down back', passes, 3, ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowDown'], [4, 5, 4, 3, 2]],
  ['Left stops at the first state, Right at the last', passes, 1, ['ArrowLeft', 'ArrowLeft', 'End', 'ArrowRight', 'ArrowUp'], [0, 0, 9, 9, 9]],
  ['Page Up goes to the end of the pass, then of the next', passes, 0, ['PageUp', 'PageUp', 'ArrowRight', 'PageUp', 'PageUp'], [4, 7, 8, 9, 9]],
  ['Page Down goes to the end of the pass before', passes, 9, ['PageDown', 'ArrowLeft', 'PageDown', 'PageDown', 'PageDown'], [7, 6, 4, 0, 0]],
  ['Page Down reaches a first boundary after the first state, then the first state', () => reader(6, [2, 4]), 5, ['PageDown', 'PageDown', 'PageDown'], [4, 2, 0]],
  ['Page Up and Down by step where each step is a pass', steps, 0, ['PageUp', 'PageUp', 'PageDown', 'PageUp', 'PageUp', 'PageUp'], [1, 2, 1, 2, 3, 3]],
  ['Home and End: the first and the last state', passes, 5, ['Home', 'End', 'Home'], [0, 9, 0]],
  ['while the run goes on, Page Up and End reach the last state read', running, 4, ['PageUp', 'Home', 'End', 'PageDown'], [5, 0, 5, 4]],
  ['no state read: every key stays at 0', nothing, 0, ['ArrowRight', 'End', 'PageUp', 'ArrowLeft'], [0, 0, 0, 0]],
];

for (const [name, make, from, keys, want] of keyCases) {
  test(`keys: ${name}`, () => {
    const state = new ChartState(make());
    state.goTo(from);
    assert.equal(state.current, from);
    const shown = keys.map((key) => {
      const before = state.current;
      const moved = state.goTo(/** @type {number} */ (state.target(key)));
      assert.equal(moved, state.current !== before, `${key}: whether it moved`);
      return state.current;
    });
    assert.deepEqual(shown, want);
  });
}

test('keys: other keys do not step (the space bar plays)', () => {
  const state = new ChartState(passes());
  for (const key of [' ', 'Enter', 'a', 'Tab', 'constructor']) {
    assert.equal(state.target(key), null, key);
  }
});

test('the pass boundary after a state for a positive direction, before it for any other', () => {
  const state = new ChartState(passes());
  assert.deepEqual([[5, 1], [5, -1], [5, 0], [4, 0], [1, 0]].map(([k, direction]) => state.pass(k, direction)), [7, 4, 4, 0, 0]);
});

test('keys: the states fed and not read yet are read before they are counted', () => {
  const trace = running();
  const state = new ChartState(trace, () => trace.states.push(null, null));
  state.goTo(state.target('End') ?? -1);
  assert.equal(state.current, 7);
});

test('the last state read counts what was read and reads nothing more', () => {
  const trace = running();
  let reads = 0;
  const state = new ChartState(trace, () => {
    reads++;
    trace.states.push(null, null);
  });
  assert.equal(state.lastRead(), 5);
  assert.equal(reads, 0);
  assert.equal(new ChartState(nothing()).lastRead(), 0);
  assert.equal(state.last(), 7);
  assert.equal(state.lastRead(), 7);
});

// Frames at the times given (ms, as requestAnimationFrame has them), the first
// one when playing starts.
/** @type {[string, Reader, {rate: number, byPass?: boolean, from?: number}, number[], number[], boolean][]} */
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
    const state = new ChartState(make());
    state.goTo(from);
    state.rate = rate;
    state.byPass = byPass;
    assert.equal(state.setPlaying(true), true);
    const shown = frames.map((time) => {
      const before = state.current;
      assert.equal(state.advance(time), state.current !== before, `${time} ms: whether it moved`);
      return state.current;
    });
    assert.deepEqual(shown, want);
    assert.equal(state.atEnd(), atEnd);
  });
}

test('play: the last state read had the steps due at most one ahead when more arrive', () => {
  const trace = running();
  const state = new ChartState(trace);
  state.rate = 100;
  state.setPlaying(true);
  state.advance(1000);
  state.advance(1250); // 25 steps due, 4 states there
  assert.equal(state.current, 5);
  trace.states.push(null, null, null, null);
  assert.equal(state.advance(1251), true);
  assert.equal(state.current, 6, 'one step of those due, and that of the last ms');
});

test('play: a frame reads what was fed, a step due or not', () => {
  const trace = running();
  /** @type {null[]} */
  const fed = [];
  const state = new ChartState(trace, () => trace.states.push(...fed.splice(0)));
  state.rate = 10;
  state.setPlaying(true);
  state.advance(1000);
  fed.push(null, null);
  assert.equal(state.advance(1050), false, 'half a step due');
  assert.equal(state.lastRead(), 7);
});

test('play: stopped and started again, the first step at once, none for the time stopped', () => {
  const state = new ChartState(passes());
  state.rate = 10;
  state.setPlaying(true);
  state.advance(1000);
  state.advance(1150); // one step due and a half
  assert.equal(state.current, 2);
  assert.equal(state.setPlaying(false), false);
  // Stopping is no start: a frame after it takes no step at once.
  assert.equal(state.advance(1160), false);
  assert.equal(state.setPlaying(true), true);
  assert.equal(state.advance(5000), true);
  assert.equal(state.current, 3);
  state.advance(5050); // half a step, and none left from before
  assert.equal(state.current, 3);
});

test('play: a run of one state or none does not play', () => {
  for (const count of [0, 1]) {
    const state = new ChartState(reader(count, [0]));
    assert.equal(state.playing, false, 'not playing before it is started');
    assert.equal(state.setPlaying(true), false);
    assert.equal(state.playing, false);
  }
});

test('the Tempo slider: 1 to 200 steps a second, the defaults where they were set', () => {
  assert.deepEqual([0, 50, 100].map(rateOf), [1, 14, 200]);
  assert.deepEqual([1, 50].map((rate) => rateOf(sliderOf(rate))), [1, 50]);
});
