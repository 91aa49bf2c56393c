// The teacher's link as a table: each parameter right, wrong, out of range,
// repeated and empty, among others of the page and of no one, what readLink
// takes from it and which notes it gives; the links buildLink makes, and each
// read back to what it was built of.
import assert from 'node:assert/strict';
import test from 'node:test';
import { forms } from '../forms/forms.js';
import { buildLink, LAST_SECOND, readLink } from './class_link.js';

const programs = forms.map((form) => form.name);
const none = { program: null, predict: false, clock: null, step: null };

/**
 * @typedef {object} Case
 * @property {string} search the link's query
 * @property {Partial<import('./class_link.js').ClassLink>} [link] what it says, the rest as in none
 * @property {RegExp[]} [notes] the notes, one a pattern, in their order
 */

/** @type {Array<[string, Case]>} */
const reading = [
  ['no query', { search: '' }],
  ['a bare "?"', { search: '?' }],
  ['a query without its "?"', { search: 'programm=pickmin', link: { program: 'pickmin' } }],

  ['each program', { search: '?programm=primehunt', link: { program: 'primehunt' } }],
  ['a program the page has not', { search: '?programm=xyz', notes: [/^Ein Programm „xyz“ gibt es hier nicht; die Seite startet keins\.$/] }],
  ['a program named in capitals', { search: '?programm=Pickmin', notes: [/„Pickmin“ gibt es hier nicht/] }],
  ['a program with a blank', { search: '?programm=pickmin%20', notes: [/„pickmin “ gibt es hier nicht/] }],
  ['programm= empty', { search: '?programm=', notes: [/^programm= nennt kein Programm; die Seite startet keins\.$/] }],
  ['programm alone, no "="', { search: '?programm', notes: [/^programm= nennt kein Programm/] }],
  ['programm twice, the first one counts', {
    search: '?programm=twinrun&programm=pickmin', link: { program: 'twinrun' },
    notes: [/^programm= steht 2-mal im Link; es gilt der erste Wert, „twinrun“\.$/] }],
  ['programm three times, the first one unknown', {
    search: '?programm=xyz&programm=pickmin&programm=pickmin',
    notes: [/^programm= steht 3-mal im Link; es gilt der erste Wert, „xyz“/, /„xyz“ gibt es hier nicht/] }],

  ['the mode on', { search: '?programm=pickmin&vorhersage=1', link: { program: 'pickmin', predict: true } }],
  ['the mode on, the parameters the other way round', { search: '?vorhersage=1&programm=swapwatch', link: { program: 'swapwatch', predict: true } }],
  ['the mode for a program without it', {
    search: '?programm=twinrun&vorhersage=1', link: { program: 'twinrun' },
    notes: [/^twinrun hat keinen Modus „Vorhersagen“; vorhersage=1 gilt nicht\.$/] }],
  ['the mode without a program', { search: '?vorhersage=1', notes: [/^vorhersage=1 gilt nur mit einem Programm/] }],
  ['the mode for a program the page has not', {
    search: '?programm=xyz&vorhersage=1', notes: [/„xyz“ gibt es hier nicht/, /^vorhersage=1 gilt nur mit einem Programm/] }],
  ['vorhersage=0', {
    search: '?programm=pickmin&vorhersage=0', link: { program: 'pickmin' },
    notes: [/^vorhersage= kennt nur den Wert 1, den Modus „Vorhersagen“ an; „0“ gilt nicht\.$/] }],
  ['vorhersage=ja', { search: '?programm=pickmin&vorhersage=ja', link: { program: 'pickmin' }, notes: [/„ja“ gilt nicht/] }],
  ['vorhersage=11', { search: '?programm=pickmin&vorhersage=11', link: { program: 'pickmin' }, notes: [/„11“ gilt nicht/] }],
  ['vorhersage= empty', { search: '?programm=pickmin&vorhersage=', link: { program: 'pickmin' }, notes: [/^vorhersage= kennt nur den Wert 1.*„“ gilt nicht/] }],
  ['vorhersage twice, the first one counts', {
    search: '?programm=pickmin&vorhersage=1&vorhersage=0', link: { program: 'pickmin', predict: true },
    notes: [/^vorhersage= steht 2-mal im Link; es gilt der erste Wert, „1“/] }],

  ['a second', { search: '?sekunde=1700000000', link: { clock: 1700000000 } }],
  ['the first second, 1970', { search: '?sekunde=0', link: { clock: 0 } }],
  ['the last second, 2038', { search: `?sekunde=${LAST_SECOND}`, link: { clock: 2147483647 } }],
  ['a second with leading zeros', { search: '?sekunde=007', link: { clock: 7 } }],
  ['a second with a program', { search: '?programm=twinrun&sekunde=5', link: { program: 'twinrun', clock: 5 } }],
  ['one past the last second', {
    search: '?sekunde=2147483648',
    notes: [/^sekunde= reicht von 0 bis 2147483647 \(19\. Januar 2038, 03:14:07 UTC\); „2147483648“ gilt nicht, die Programme lesen die echte Uhrzeit\.$/] }],
  ['a second far past the last', { search: '?sekunde=99999999999999999999999', notes: [/^sekunde= reicht von 0 bis/] }],
  ...['12abc', 'abc12', '-1', '+5', '1.5', '1e9', ' 12', '12 ', '0x10', '١٢', ''].map((given) => /** @type {[string, Case]} */ ([
    `sekunde=${given}`, {
      search: `?sekunde=${encodeURIComponent(given)}`,
      notes: [new RegExp(`^sekunde= braucht eine ganze Zahl von Sekunden seit dem 1\\. Januar 1970 \\(UTC\\), etwa sekunde=1700000000; „${given.replace(/[.+]/g, '\\$&')}“ gilt nicht, die Programme lesen die echte Uhrzeit\\.$`)] }])),
  ['sekunde twice, the first one wrong', {
    search: '?sekunde=x&sekunde=5',
    notes: [/^sekunde= steht 2-mal im Link; es gilt der erste Wert, „x“/, /^sekunde= braucht eine ganze Zahl/] }],

  ['a step', { search: '?programm=pickmin&schritt=5', link: { program: 'pickmin', step: 5 } }],
  ['step 0, the filled values', { search: '?programm=swapclock&schritt=0', link: { program: 'swapclock', step: 0 } }],
  ['a step far on, for the run to judge', { search: '?programm=twinrun&schritt=123456789', link: { program: 'twinrun', step: 123456789 } }],
  ['the largest step there is', { search: `?programm=pickmin&schritt=${Number.MAX_SAFE_INTEGER}`, link: { program: 'pickmin', step: Number.MAX_SAFE_INTEGER } }],
  ['a step past any number', {
    search: `?programm=pickmin&schritt=${Number.MAX_SAFE_INTEGER + 1}`, link: { program: 'pickmin' },
    notes: [/^schritt= braucht die Nummer eines Schritts im Diagramm, eine ganze Zahl ab 0; „9007199254740992“ gilt nicht\.$/] }],
  ...['-1', '2.5', '5abc', 'x5', '', 'drei'].map((given) => /** @type {[string, Case]} */ ([
    `schritt=${given}`, {
      search: `?programm=pickmin&schritt=${encodeURIComponent(given)}`, link: { program: 'pickmin' },
      notes: [new RegExp(`^schritt= braucht die Nummer eines Schritts im Diagramm, eine ganze Zahl ab 0; „${given.replace(/[.]/g, '\\.')}“ gilt nicht\\.$`)] }])),
  ['a step of a program without a chart', {
    search: '?programm=primehunt&schritt=3', link: { program: 'primehunt' },
    notes: [/^primehunt hat kein Diagramm; schritt= gilt nicht\.$/] }],
  ['a step without a program', { search: '?schritt=3', notes: [/^schritt= gilt nur mit einem Programm \(programm=…\), das ein Diagramm hat/] }],
  ['a wrong step without a program', { search: '?schritt=x', notes: [/^schritt= braucht die Nummer/] }],
  ['schritt twice', {
    search: '?programm=pickmin&schritt=2&schritt=9', link: { program: 'pickmin', step: 2 },
    notes: [/^schritt= steht 2-mal im Link; es gilt der erste Wert, „2“/] }],

  ['all four', {
    search: '?programm=swapwatch&vorhersage=1&sekunde=1000000000&schritt=12',
    link: { program: 'swapwatch', predict: true, clock: 1000000000, step: 12 } }],
  ['all four wrong, a note each in the order of the parameters', {
    search: '?schritt=-3&sekunde=gestern&vorhersage=ja&programm=xyz',
    notes: [/„xyz“ gibt es hier nicht/, /^vorhersage= kennt nur/, /^sekunde= braucht/, /^schritt= braucht/] }],
  ['parameters of no one beside them, left alone', {
    search: '?utm_source=lernplattform&programm=pickmin&Programm=twinrun&sekunde=42&x=&sekunde%20=1',
    link: { program: 'pickmin', clock: 42 } }],
  ['values written with escapes', { search: '?programm=pick%6Din&sekunde=%31%32', link: { program: 'pickmin', clock: 12 } }],
];

test('readLink: what a link says, and a note for each parameter it ignores', () => {
  for (const [what, { search, link = {}, notes = [] }] of reading) {
    const read = readLink(search, programs);
    assert.deepEqual({ ...read, notes: [] }, { ...none, ...link, notes: [] }, what);
    assert.equal(read.notes.length, notes.length, `${what}: ${read.notes.join(' | ')}`);
    notes.forEach((pattern, i) => assert.match(read.notes[i], pattern, what));
  }
});

test('readLink knows only the programs it is given', () => {
  assert.deepEqual(readLink('?programm=pickmin', ['twinrun']).program, null);
  assert.deepEqual(readLink('?programm=twinrun', ['twinrun']).program, 'twinrun');
  // A program without a form has neither the mode nor a chart.
  assert.deepEqual(readLink('?programm=neu&vorhersage=1&schritt=1', ['neu']),
    { ...none, program: 'neu', notes: ['neu hat keinen Modus „Vorhersagen“; vorhersage=1 gilt nicht.', 'neu hat kein Diagramm; schritt= gilt nicht.'] });
});

const base = 'https://schule.example/algodemos/index.html';

/** @type {Array<[string, string, Partial<import('./class_link.js').ClassLink>, string]>} */
const building = [
  ['nothing set', base, {}, base],
  ['nothing set, the base\'s query and fragment gone', `${base}?programm=twinrun&x=1#oben`, {}, base],
  ['a program', base, { program: 'primehunt' }, `${base}?programm=primehunt`],
  ['a program and the mode', base, { program: 'pickmin', predict: true }, `${base}?programm=pickmin&vorhersage=1`],
  ['the mode off', base, { program: 'pickmin', predict: false }, `${base}?programm=pickmin`],
  ['the mode for a program without it', base, { program: 'twinrun', predict: true }, `${base}?programm=twinrun`],
  ['the mode without a program', base, { predict: true }, base],
  ['a second alone', base, { clock: 1700000000 }, `${base}?sekunde=1700000000`],
  ['the first second', base, { clock: 0 }, `${base}?sekunde=0`],
  ['a step', base, { program: 'swapclock', step: 7 }, `${base}?programm=swapclock&schritt=7`],
  ['step 0', base, { program: 'swapclock', step: 0 }, `${base}?programm=swapclock&schritt=0`],
  ['a step of a program without a chart', base, { program: 'primehunt', step: 7 }, `${base}?programm=primehunt`],
  ['a step without a program', base, { step: 7 }, base],
  ['all four, in their order', `${base}#x`, { step: 3, clock: 1000000000, predict: true, program: 'swapwatch' },
    `${base}?programm=swapwatch&vorhersage=1&sekunde=1000000000&schritt=3`],
  ['from file://', 'file:///home/lehrerin/algodemos/algodemos.html', { program: 'pickmin', clock: 5 },
    'file:///home/lehrerin/algodemos/algodemos.html?programm=pickmin&sekunde=5'],
  ['a folder as the base', 'http://localhost:8000/', { program: 'pickmin' }, 'http://localhost:8000/?programm=pickmin'],
];

test('buildLink: the parameters set, in a fixed order, only those the program has', () => {
  for (const [what, from, link, expected] of building) {
    assert.equal(buildLink(from, link), expected, what);
  }
});

test('every link built reads back as what it was built of, without a note', () => {
  for (const program of [null, ...programs]) {
    for (const predict of [false, true]) {
      for (const clock of [null, 0, 1000000000, LAST_SECOND]) {
        for (const step of [null, 0, 41]) {
          const link = { program, predict, clock, step };
          const form = forms.find((f) => f.name === program);
          const said = { program, predict: predict && Boolean(form?.questions), clock, step: form?.chart ? step : null };
          assert.deepEqual(readLink(new URL(buildLink(base, link)).search, programs), { ...said, notes: [] },
            JSON.stringify(link));
        }
      }
    }
  }
});
