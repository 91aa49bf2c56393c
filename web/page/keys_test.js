// The page's keys against the terminal's key handler: which keys the browser
// takes (copy, paste, moving the focus, also in a run), which leave the terminal, and which
// reach the program, as a table of key, page and outcome.
// Usage: node --test web/page/keys_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { pageKeys } from './keys.js';

/**
 * What the handler does with the key: whether the terminal gets it, whether the
 * focus left, whether the browser's default was stopped.
 * @param {string} key
 * @param {{ctrl?: boolean, shift?: boolean, alt?: boolean, meta?: boolean, type?: string, selection?: boolean, code?: string}} [options]
 */
function press(key, { ctrl = false, shift = false, alt = false, meta = false, type = 'keydown',
  selection = false, code = '' } = {}) {
  let left = false;
  let prevented = false;
  const handler = pageKeys({ selection: () => selection, leave: () => { left = true; } });
  const event = { key, code, ctrlKey: ctrl, shiftKey: shift, altKey: alt, metaKey: meta, type,
    preventDefault: () => { prevented = true; } };
  return { terminal: handler(/** @type {KeyboardEvent} */ (/** @type {unknown} */ (event))), left, prevented };
}

/** @typedef {{terminal: boolean, left: boolean, prevented: boolean}} Outcome */
/** @type {[string, [string, Parameters<typeof press>[1]?], Outcome][]} */
const cases = [
  ['a letter reaches the program', ['a'], { terminal: true, left: false, prevented: false }],
  ['Ctrl+C without a selection is the interrupt', ['c', { ctrl: true }], { terminal: true, left: false, prevented: false }],
  ['Ctrl+C with a selection copies', ['c', { ctrl: true, selection: true }], { terminal: false, left: false, prevented: false }],
  ['Ctrl+Shift+C (key C) with a selection copies', ['C', { ctrl: true, shift: true, selection: true }],
    { terminal: false, left: false, prevented: false }],
  ['Ctrl+Alt+C with a selection reaches the terminal', ['c', { ctrl: true, alt: true, selection: true }],
    { terminal: true, left: false, prevented: false }],
  ['Ctrl+A with a selection reaches the program', ['a', { ctrl: true, selection: true }],
    { terminal: true, left: false, prevented: false }],
  ['Ctrl+V pastes', ['v', { ctrl: true }], { terminal: false, left: false, prevented: false }],
  ['Ctrl+Meta+V reaches the terminal', ['v', { ctrl: true, meta: true }], { terminal: true, left: false, prevented: false }],
  ['Shift+Insert pastes', ['Insert', { shift: true }], { terminal: false, left: false, prevented: false }],
  ['Shift+A, a capital, reaches the program', ['A', { shift: true }], { terminal: true, left: false, prevented: false }],
  ['Insert reaches the terminal', ['Insert'], { terminal: true, left: false, prevented: false }],
  ['Escape leaves the terminal', ['Escape'], { terminal: false, left: true, prevented: true }],
  ['Escape released does not leave it twice', ['Escape', { type: 'keyup' }], { terminal: false, left: false, prevented: true }],
  ['Tab moves the focus', ['Tab'], { terminal: false, left: false, prevented: false }],
  ['Shift+Tab moves the focus', ['Tab', { shift: true }], { terminal: false, left: false, prevented: false }],
  ['Shift+Tab as WebKitGTK names it, key Unidentified and code Tab, moves the focus',
    ['Unidentified', { shift: true, code: 'Tab' }], { terminal: false, left: false, prevented: false }],
  ['an Unidentified key of another code reaches the terminal', ['Unidentified', { code: 'KeyA' }],
    { terminal: true, left: false, prevented: false }],
  ['Ctrl+Tab is the browser\'s', ['Tab', { ctrl: true }], { terminal: false, left: false, prevented: false }],
  ['Enter reaches the terminal', ['Enter'], { terminal: true, left: false, prevented: false }],
];

for (const [name, [key, options], expected] of cases) {
  test(name, () => {
    assert.deepEqual(press(key, options), expected);
  });
}
