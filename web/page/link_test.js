// The teacher's link as the page reads it: the program it names, and the mode
// "Vorhersagen" on that program's first run only, where the link asks for it.
// Usage: node --test web/page/link_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { TeacherLink } from './link.js';

test('the program the link names, or none', () => {
  /** @type {[string, string | null][]} */
  const table = [['?programm=pickmin', 'pickmin'], ['?vorhersage=1&programm=swapwatch', 'swapwatch'],
    ['', null], ['?vorhersage=1', null], ['?programm=', '']];
  for (const [search, program] of table) {
    assert.equal(new TeacherLink(search).program, program, search);
  }
});

test('the mode on the first run of the link\'s program, where the link asks for it', () => {
  // Each case: the query, the runs as they start, and whether each is in the mode.
  /** @type {[string, string[], boolean[]][]} */
  const table = [
    ['?programm=pickmin&vorhersage=1', ['pickmin', 'pickmin'], [true, false]],
    ['?programm=pickmin&vorhersage=1', ['swapwatch', 'pickmin', 'swapwatch', 'pickmin'], [false, true, false, false]],
    ['?vorhersage=1&programm=swapwatch', ['swapwatch'], [true]],
    ['?programm=pickmin', ['pickmin'], [false]],
    ['?programm=pickmin&vorhersage=0', ['pickmin'], [false]],
    ['?programm=pickmin&vorhersage=ja', ['pickmin'], [false]],
    ['?vorhersage=1', ['pickmin'], [false]],
    ['', ['pickmin'], [false]],
  ];
  for (const [search, runs, predicted] of table) {
    const link = new TeacherLink(search);
    assert.deepEqual(runs.map((program) => link.predicts(program)), predicted, `${search}: ${runs.join(' ')}`);
  }
});
