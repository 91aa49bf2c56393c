// The teacher's link as the page reads it: the program it names, the mode
// "Vorhersagen" and the chart's step on that program's first run only, where
// the link asks for them, the clock reading of every run, and the notes of the
// parameters ignored.
// Usage: node --test web/page/link_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { TeacherLink } from './link.js';

const PROGRAMS = ['pickmin', 'swapwatch', 'twinrun', 'swapclock', 'primehunt'];

test('the program the link names, or none', () => {
  /** @type {[string, string | null][]} */
  const table = [['?programm=pickmin', 'pickmin'], ['?vorhersage=1&programm=swapwatch', 'swapwatch'],
    ['', null], ['?vorhersage=1', null], ['?programm=', null], ['?programm=xyz', null]];
  for (const [search, program] of table) {
    assert.equal(new TeacherLink(search, PROGRAMS).program, program, search);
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
    const link = new TeacherLink(search, PROGRAMS);
    assert.deepEqual(runs.map((program) => link.predicts(program)), predicted, `${search}: ${runs.join(' ')}`);
  }
});

test('the step on the first run of the link\'s program, not with the mode', () => {
  // Each case: the query, the runs as they start, and the step each opens at.
  /** @type {[string, string[], (number | null)[]][]} */
  const table = [
    ['?programm=swapwatch&schritt=5', ['swapwatch', 'swapwatch'], [5, null]],
    ['?programm=swapwatch&schritt=0', ['pickmin', 'swapwatch', 'swapwatch'], [null, 0, null]],
    ['?programm=pickmin&vorhersage=1&schritt=3', ['pickmin'], [null]],
    ['?programm=primehunt&schritt=3', ['primehunt'], [null]],
    ['?programm=swapwatch&schritt=-1', ['swapwatch'], [null]],
    ['?schritt=2', ['swapwatch'], [null]],
  ];
  for (const [search, runs, steps] of table) {
    const link = new TeacherLink(search, PROGRAMS);
    assert.deepEqual(runs.map((program) => link.stepOf(program)), steps, `${search}: ${runs.join(' ')}`);
  }
});

test('the mode asked for with a step: the mode on, the step ignored with its note', () => {
  const link = new TeacherLink('?programm=pickmin&vorhersage=1&schritt=3', PROGRAMS);
  assert.deepEqual(link.notes, ['schritt=3 gilt nicht mit vorhersage=1: „Vorhersagen“ spielt den Lauf vom Anfang an ab.']);
  assert.equal(link.stepOf('pickmin'), null);
  assert.equal(link.predicts('pickmin'), true);
});

test('the clock reading of every run, and the notes of what is ignored', () => {
  /** @type {[string, number | null, RegExp[]][]} */
  const table = [
    ['?programm=pickmin&sekunde=1767355200', 1767355200, []],
    ['?sekunde=0', 0, []],
    ['', null, []],
    ['?programm=pickmin&vorhersage=1', null, []],
    ['?sekunde=12abc', null, [/^sekunde= braucht eine ganze Zahl/]],
    ['?programm=xyz&sekunde=12abc&schritt=-1', null,
      [/^Ein Programm „xyz“ gibt es hier nicht/, /^sekunde= braucht/, /^schritt= braucht/]],
  ];
  for (const [search, clock, notes] of table) {
    const link = new TeacherLink(search, PROGRAMS);
    assert.equal(link.clock, clock, search);
    assert.equal(link.notes.length, notes.length, `${search}: ${link.notes.join(' | ')}`);
    notes.forEach((note, i) => assert.match(link.notes[i], note, search));
  }
});
