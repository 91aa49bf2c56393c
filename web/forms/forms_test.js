// The forms against the programs: one form per program of the registry (the
// build's list, which ctest names in ALGODEMOS_PROGRAM_LIST), found by its name.
import assert from 'node:assert/strict';
import test from 'node:test';
import { pathToFileURL } from 'node:url';
import { charted, formOf, forms, unmatched } from './forms.js';

const list = process.env.ALGODEMOS_PROGRAM_LIST;

test('every program of the registry has a form, and every form a program', { skip: !list && 'ALGODEMOS_PROGRAM_LIST names no list (ctest names it)' }, async () => {
  const { programs } = await import(pathToFileURL(String(list)).href);
  const names = programs.map((/** @type {{name: string}} */ program) => program.name);
  assert.ok(names.length > 0, `the registry's list is empty: ${list}`);
  assert.deepEqual(unmatched(names), { withoutForm: [], withoutProgram: [] });
});

test('a program without a form and a form without a program are each named', () => {
  const names = forms.map((form) => form.name);
  const cases = [
    ['all of them', names, [], []],
    ['one more program', [...names, 'neu'], ['neu'], []],
    ['two more, in their order', ['zwei', ...names, 'eins'], ['zwei', 'eins'], []],
    ['a program fewer', names.filter((name) => name !== 'primehunt'), [], ['primehunt']],
    ['none', [], [], names],
    ['one more and one fewer', ['neu', ...names.slice(1)], ['neu'], [names[0]]],
  ];
  for (const [what, given, withoutForm, withoutProgram] of cases) {
    assert.deepEqual(unmatched(/** @type {string[]} */ (given)), { withoutForm, withoutProgram }, String(what));
  }
});

test('each form by its name, none for another', () => {
  assert.deepEqual(forms.map((form) => form.name), ['pickmin', 'swapwatch', 'twinrun', 'swapclock', 'primehunt']);
  for (const form of forms) {
    assert.equal(formOf(form.name), form, form.name);
  }
  for (const name of ['', 'Pickmin', 'pickmin ', 'neu', 'constructor', 'toString']) {
    assert.equal(formOf(name), null, JSON.stringify(name));
  }
});

test('the programs with a chart, with the mode and with a hidden run', () => {
  assert.deepEqual(charted, ['pickmin', 'swapwatch', 'twinrun', 'swapclock']);
  assert.deepEqual(forms.filter((form) => form.questions !== null).map((form) => [form.name, form.questions]),
    [['pickmin', 'minimum'], ['swapwatch', 'passes']]);
  assert.deepEqual(forms.filter((form) => form.warmUp !== null).map((form) => form.name), ['primehunt']);
  assert.deepEqual(forms.filter((form) => form.chart?.warmUp).map((form) => form.name), ['swapwatch']);
});
