// The chart's feeder of the program's writes to the trace after a pause: in slices that
// leave the page's thread free between them, every write once and in order, and
// all at once when the chart needs them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Feeder } from './feeder.js';

// A clock and the page's timers, run by hand: each timer run is a task of the page.
let clock = 0;
/** @type {Array<(() => void) | null>} */
let timers = [];
performance.now = () => clock;
Object.assign(globalThis, {
  window: {
    setTimeout: (/** @type {() => void} */ work) => timers.push(work),
    clearTimeout: (/** @type {number} */ handle) => {
      if (handle > 0) {
        timers[handle - 1] = null;
      }
    },
  },
});

/** The next timer that is due, run as a task; false when none is left. */
function runTask() {
  const at = timers.findIndex((work) => work !== null);
  if (at < 0) {
    return false;
  }
  const work = /** @type {() => void} */ (timers[at]);
  timers[at] = null;
  clock = Math.max(clock, 1000 * (at + 1));
  work();
  return true;
}

/**
 * A feeder of writes to a trace whose every read takes ms, and what it read task by task:
 * the first byte of each read, or the read's length when it has more than one.
 * @param {number} ms
 */
function feeder(ms) {
  clock = 0;
  timers = [];
  /** @type {number[][]} */
  const tasks = [];
  const trace = {
    feed(/** @type {Uint8Array} */ bytes) {
      tasks[tasks.length - 1].push(bytes.length === 1 ? bytes[0] : bytes.length);
      clock += ms;
    },
  };
  let reads = 0;
  const subject = new Feeder(trace, () => {
    reads++;
    tasks[tasks.length - 1].push(-1);
  });
  const step = () => {
    tasks.push([]);
    return runTask();
  };
  return { subject, tasks, step, reads: () => reads };
}

test('after a pause the writes are read in slices of a few milliseconds, each a task, then the chart is told once', () => {
  const { subject, tasks, step, reads } = feeder(5);
  for (let i = 0; i < 10; i++) {
    subject.feed(Uint8Array.of(i));
  }
  while (step()) {
    // the page's thread is free between the tasks
  }
  const slices = tasks.filter((slice) => slice.length > 0);
  assert.deepEqual(slices, [[0, 1], [2, 3], [4, 5], [6, 7], [8, 9, -1]]);
  assert.equal(reads(), 1);
});

test('a write longer than a slice is read in a task of its own, never left unread', () => {
  const { subject, tasks, step } = feeder(30);
  for (let i = 0; i < 3; i++) {
    subject.feed(Uint8Array.of(i));
  }
  while (step()) {
    // as above
  }
  assert.deepEqual(tasks.filter((slice) => slice.length > 0), [[0], [1], [2, -1]]);
});

test('when the chart needs them in the middle of the slices, the rest is read at once and in order', () => {
  const { subject, tasks, step, reads } = feeder(5);
  for (let i = 0; i < 6; i++) {
    subject.feed(Uint8Array.of(i));
  }
  step();
  assert.deepEqual(tasks.filter((slice) => slice.length > 0), [[0, 1]]);
  subject.feed(Uint8Array.of(6));
  tasks.push([]);
  subject.flush();
  assert.deepEqual(tasks.at(-1), [2, 3, 4, 5, 6]);
  assert.equal(step(), false, 'no slice is left to run');
  assert.equal(reads(), 0, 'the chart asked; it is not told again');
});

test('a long write is read in pieces of 1 KiB, so that it too leaves the page\'s thread free', () => {
  const { subject, tasks, step } = feeder(5);
  subject.feed(new Uint8Array(5000));
  while (step()) {
    // as above
  }
  assert.deepEqual(tasks.filter((slice) => slice.length > 0), [[1024, 1024], [1024, 1024], [904, -1]]);
});
