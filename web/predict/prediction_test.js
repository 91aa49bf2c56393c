// The mode "Vorhersagen" on recorded output (../testdata/ and testdata/ here):
// the questions it puts, in order and only once their answers are printed,
// and its verdicts, checked against answers this test reads off the printed
// lines by plain splitting (the oracle), apart from the trace and the mode.
// Usage: node --test web/predict/prediction_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import * as AlgodemosTrace from '../trace/trace.js';
import { Prediction, summaryText } from './prediction.js';
import { minimumQuestion, rightmostQuestion } from './questions.js';
import { judge } from './verdicts.js';

/** @typedef {import('./questions.js').Question} Question */
/** @typedef {'right' | 'wrong' | 'equal' | 'skip'} Plan how the learner answers */

/**
 * A question whose answer is printed, as the oracle reads it off the lines:
 * its key, where it is put and answered, its text, the right answer and the
 * printed lines that prove it; pickmin's also a position of the same value
 * (equal) and one of another (wrong), swapwatch's what a comparison of the
 * values answers (byValues), its guess the value the closing row has there.
 * @typedef {Object} OracleItem
 * @property {string} key
 * @property {number} shown
 * @property {number} answer
 * @property {number[]} positions
 * @property {string} text
 * @property {number | boolean} right
 * @property {number[]} [equal]
 * @property {number} [wrong]
 * @property {number | boolean} [byValues]
 * @property {number} [value]
 * @property {{line: number, text: string}[]} proof
 */

/** The recorded outputs made for this test; the others are the programs' own, shared with the parser's tests. */
const made = ['pickmin_abbruch', 'swapwatch_abbruch', 'swapwatch_falsch'];
const recorded = (/** @type {string} */ name) =>
  new Uint8Array(readFileSync(new URL(`${made.includes(name) ? '' : '../'}testdata/${name}.out`, import.meta.url)));
const numbers = (/** @type {string} */ row) => row.split('\t').filter((v) => v !== '').map(Number);

/**
 * The trace of a whole output, ended as the program's end ends it.
 * @param {string} program
 * @param {Uint8Array} data
 */
function traceOf(program, data) {
  const trace = AlgodemosTrace.create(program);
  trace.feed(data);
  trace.end();
  return trace;
}

/**
 * The questions of pickmin whose answers are printed: per step s whose row
 * after it is a complete line, the position the row moved the minimum from,
 * the other positions from s - 1 on that held the same value, and the lines.
 * @param {Uint8Array} data
 */
function pickminOracle(data) {
  const lines = Buffer.from(data).toString('latin1').split('\n').slice(0, -1);
  let before = numbers(lines[0]);
  /** @type {OracleItem[]} */
  const items = [];
  for (let i = 0; i + 2 < lines.length; i++) {
    const search = /^Minimum (\d+): -?\d+\tNeues Minimum \d+: (-?\d+)$/.exec(lines[i]);
    if (search === null) {
      continue;
    }
    const [s, minimum] = [Number(search[1]), Number(search[2])];
    const after = numbers(lines[i + 2]);
    const moved = after.findIndex((v, p) => p !== s - 1 && v !== before[p]);
    const right = moved < 0 ? s - 1 : moved;
    const positions = before.map((_, p) => p).filter((p) => p >= s - 1);
    items.push({
      key: `minimum ${s}`, shown: s - 1, answer: s, right, positions: [s - 1],
      text: `Wo steht das kleinste Element ab Stelle ${s - 1}?`,
      equal: positions.filter((p) => p !== right && before[p] === minimum),
      wrong: positions.find((p) => before[p] !== minimum),
      proof: [{ line: i + 1, text: lines[i] }, { line: i + 3, text: lines[i + 2] }],
    });
    before = after;
  }
  return items;
}

/**
 * The questions of one pass of swapwatch whose answers are printed: the
 * guess, if the closing row is printed (right: a position that held the
 * value the row has at the last unsorted position), then every complete
 * comparison line, exchanged if its values are not the ones that were there.
 * Also, apart, what a comparison of the values would have answered.
 * @param {Uint8Array} data
 * @param {number} pass
 */
function swapwatchOracle(data, pass) {
  const lines = Buffer.from(data).toString('latin1').split('\n').slice(0, -1);
  let values = numbers(lines[0]);
  const size = values.length;
  let k = 0;
  let current = 1;
  let start = values;
  /** @type {OracleItem[]} */
  const comparisons = [];
  /** @type {OracleItem | null} */
  let footer = null;
  for (let i = 1; i < lines.length && current <= pass; i++) {
    const compare = /^\((\d+) <=> \d+\):\t(-?\d+) <=> (-?\d+)$/.exec(lines[i]);
    const closing = /^(\d+)\. Durchlauf beendet:\t(.*)$/.exec(lines[i]);
    if (compare !== null) {
      const [j, left, right] = compare.slice(1).map(Number);
      k++;
      if (current === pass) {
        comparisons.push({
          key: `exchange ${pass} ${j}`, shown: k - 1, answer: k, positions: [j, j + 1],
          text: 'Werden die beiden getauscht?',
          right: !(left === values[j] && right === values[j + 1]),
          byValues: values[j] > values[j + 1],
          proof: [{ line: i + 1, text: lines[i] }],
        });
      }
      values = [...values];
      [values[j], values[j + 1]] = [left, right];
    } else if (closing !== null) {
      if (current === pass) {
        const value = numbers(closing[2])[size - pass];
        const unsorted = start.slice(0, size - pass + 1);
        footer = {
          key: `rightmost ${pass}`, shown: comparisons[0].shown, answer: k, value, positions: [size - pass],
          text: 'Welcher Wert steht nach diesem Durchlauf ganz rechts im unsortierten Teil?',
          right: start.indexOf(value), wrong: start.findIndex((v) => v !== value),
          byValues: Math.max(...unsorted), proof: [{ line: i + 1, text: lines[i] }],
        };
      }
      current++;
      start = values;
    }
  }
  return { guess: footer, comparisons, size };
}

const keyOf = (/** @type {Question} */ q) => `${q.kind} ${q.group}${q.kind === 'exchange' ? ` ${q.positions[0]}` : ''}`;

/**
 * Puts the mode's questions to a learner who answers question n (from 0) as
 * plan(n, item) says: 'right', 'wrong', 'equal' or 'skip'; checks each
 * question and verdict against its oracle item.
 * @param {Prediction} prediction
 * @param {OracleItem[]} oracleItems
 * @param {(n: number, item: OracleItem) => Plan} plan
 */
function play(prediction, oracleItems, plan) {
  const byKey = new Map(oracleItems.map((item) => [item.key, item]));
  /** @type {string[]} */
  const asked = [];
  /** @type {import('./verdicts.js').Verdict[]} */
  const verdicts = [];
  /** @type {{how: Plan, item: OracleItem} | null} */
  let guess = null;
  while (prediction.phase === 'question') {
    const question = /** @type {Question} */ (prediction.question());
    const item = byKey.get(keyOf(question));
    assert.ok(item, `${keyOf(question)} is a question whose answer is printed`);
    assert.deepEqual([question.shown, question.answer, question.positions, question.text],
      [item.shown, item.answer, item.positions, item.text], keyOf(question));
    const how = plan(asked.length, item);
    asked.push(item.key);
    /** @type {number | boolean} */
    let choice;
    if (how === 'skip') {
      const given = prediction.skip();
      verdicts.push(...given);
      // Skipped, the guess before a pass shows nothing: the pass would give the comparisons away.
      const before = question.kind === 'rightmost';
      assert.deepEqual([given[0].result, given[0].proof, given[0].shown],
        ['skipped', before ? [] : item.proof, before ? item.shown : item.answer], item.key);
      continue;
    }
    if (question.reply === 'yesno') {
      choice = how === 'right' ? item.right : !item.right;
    } else {
      choice = how === 'right' ? item.right
        : /** @type {number} */ (how === 'equal' ? /** @type {number[]} */ (item.equal)[0] : item.wrong);
    }
    const given = prediction.answer(choice);
    verdicts.push(...given);
    if (question.kind === 'rightmost') {
      assert.equal(given[0].result, 'noted', 'the guess before a pass is judged when the pass ends');
      assert.deepEqual(given[0].proof, []);
      guess = { how, item };
      continue;
    }
    assert.equal(given[0].result, how, `${item.key}: ${given[0].text}`);
    assert.deepEqual(given[0].proof, item.proof, item.key);
    assert.equal(given[0].shown, item.answer);
    const last = item.answer === oracleItems[oracleItems.length - 1].answer;
    assert.equal(given.length, last && guess !== null ? 2 : 1, `${item.key}: the guess judged at the pass's end`);
    if (given.length === 2) {
      const noted = /** @type {{how: Plan, item: OracleItem}} */ (guess);
      assert.deepEqual([given[1].result, given[1].proof, given[1].shown], [noted.how, noted.item.proof, item.answer]);
    }
  }
  return { asked, verdicts };
}

/**
 * @param {string} program
 * @param {Uint8Array} data
 * @param {number} pass
 */
const oracleOf = (program, data, pass) => {
  if (program === 'pickmin') {
    return pickminOracle(data);
  }
  const { guess, comparisons } = swapwatchOracle(data, pass);
  return guess === null ? comparisons : [guess, ...comparisons];
};

test.describe('answers read off the printed lines', () => {
  /**
   * @type {{name: string, file: string, pass?: number, plan: (n: number, item: OracleItem) => Plan, right: number,
   *   of: number, equal?: number, skipped?: number, missed?: number[], then?: 'pass' | 'end'}[]}
   */
  const table = [
    { name: 'pickmin answered all right', file: 'pickmin', plan: () => 'right', right: 9, of: 9 },
    {
      name: 'pickmin with two wrong answers', file: 'pickmin',
      plan: (n) => (n === 1 || n === 4 ? 'wrong' : 'right'), right: 7, of: 9, missed: [2, 5],
    },
    {
      name: 'pickmin with a question skipped', file: 'pickmin',
      plan: (n) => (n === 2 ? 'skip' : 'right'), right: 8, of: 8, skipped: 1,
    },
    {
      name: 'pickmin, equal minima: the other bar of the same value', file: 'pickmin_gleiche',
      plan: (n, item) => (/** @type {number[]} */ (item.equal).length > 0 ? 'equal' : 'right'), right: 8, of: 9, equal: 1, missed: [1],
    },
    { name: 'swapwatch, its first pass all right', file: 'swapwatch', plan: () => 'right', right: 100, of: 100 },
    {
      name: 'swapwatch with Ja and Nein each answered wrong once, and the guess', file: 'swapwatch',
      // The guess, comparison 1 (no exchange) and comparison 2 (an exchange): see the check below.
      plan: (n) => (n <= 2 ? 'wrong' : 'right'), right: 97, of: 100, missed: [99, 1, 2],
    },
    {
      name: 'swapwatch with the guess and a comparison skipped', file: 'swapwatch',
      plan: (n) => (n === 0 || n === 5 ? 'skip' : 'right'), right: 98, of: 98, skipped: 2,
    },
    { name: 'swapwatch, the third pass', file: 'swapwatch', pass: 3, plan: () => 'right', right: 98, of: 98 },
    {
      name: 'swapwatch cut short in its second pass (Ctrl-C), the first pass', file: 'swapwatch_abbruch',
      plan: () => 'right', right: 100, of: 100, then: 'pass',
    },
    {
      name: 'swapwatch cut short in its second pass (Ctrl-C), the second: no guess, the 40 comparisons printed',
      file: 'swapwatch_abbruch', pass: 2, plan: () => 'right', right: 40, of: 40, then: 'end',
    },
    {
      name: 'pickmin cut short before the row of step 4 (Ctrl-C)', file: 'pickmin_abbruch',
      plan: () => 'right', right: 3, of: 3, then: 'end',
    },
    {
      name: 'a sort that exchanges two values in order: the printed answers', file: 'swapwatch_falsch',
      plan: () => 'right', right: 100, of: 100,
    },
  ];
  for (const { name, file, pass = 1, plan, right, of, equal = 0, skipped = 0, missed = [], then } of table) {
    test(name, () => {
      const data = recorded(file);
      const program = file.replace(/_.*/, '');
      const items = oracleOf(program, data, pass);
      const prediction = new Prediction(traceOf(program, data));
      for (let p = 1; p < pass; p++) {
        assert.deepEqual(prediction.nextPass(), []);
      }
      const { asked } = play(prediction, items, plan);
      assert.deepEqual(asked, items.map((item) => item.key), 'every printed question, in order, and no other');
      assert.equal(prediction.phase, 'end');
      const summary = prediction.summary();
      assert.deepEqual([summary.right, summary.answered, summary.equal, summary.skipped],
        [right, of, equal, skipped]);
      assert.deepEqual(summary.missed.map((m) => m.shown), missed);
      assert.deepEqual(summary.missed.map((m) => m.verdict.result), missed.map((_, i) =>
        (i < equal ? 'equal' : 'wrong')));
      if (then !== undefined) {
        assert.equal(prediction.canNextPass, then === 'pass');
      }
    });
  }
});

test('swapwatch: the wrong answers above are a Nein to an exchange and a Ja to none', () => {
  const { comparisons } = swapwatchOracle(recorded('swapwatch'), 1);
  assert.deepEqual(comparisons.slice(0, 2).map((c) => c.right), [false, true]);
  assert.ok(comparisons.some((c) => c.right) && comparisons.some((c) => !c.right));
});

test('the guess before a pass is judged by its closing row, when the pass ends or the learner moves on', () => {
  const data = recorded('swapwatch');
  const { guess, comparisons } = swapwatchOracle(data, 1);
  assert.ok(guess, 'the oracle read the closing row of pass 1');
  const prediction = new Prediction(traceOf('swapwatch', data));
  assert.equal(prediction.answer(guess.right)[0].result, 'noted');
  for (const c of comparisons.slice(0, 3)) {
    assert.equal(prediction.answer(c.right).length, 1);
  }
  const judged = prediction.nextPass();
  assert.deepEqual(judged.map((v) => [v.result, v.proof, v.shown]), [['right', guess.proof, guess.answer]]);
  assert.equal(keyOf(/** @type {Question} */ (prediction.question())), 'rightmost 2', 'the rest of pass 1 is not asked');
  assert.deepEqual([prediction.summary().right, prediction.summary().answered], [4, 4]);
});

test('a sort that exchanges two values in order: an answer from the values is judged wrong', () => {
  const data = recorded('swapwatch_falsch');
  const { guess, comparisons } = swapwatchOracle(data, 1);
  assert.ok(guess, 'the oracle read the closing row of pass 1');
  const differs = comparisons.filter((c) => c.byValues !== c.right);
  assert.deepEqual(differs.map((c) => c.key), ['exchange 1 98'], 'the edited line');
  assert.notEqual(guess.byValues, guess.value, 'the closing row has the edited exchange');
  const prediction = new Prediction(traceOf('swapwatch', data));
  prediction.answer(guess.right);
  const byValues = [];
  for (const c of comparisons) {
    byValues.push(...prediction.answer(/** @type {boolean} */ (c.byValues)));
  }
  const wrong = byValues.filter((v) => v.result === 'wrong');
  assert.deepEqual(wrong.map((v) => v.proof[0].text), [differs[0].proof[0].text]);
  assert.match(wrong[0].text, /^Falsch\. Ihre Wahl: Nein\. Das Programm tauscht 97 und 100/);
  const fresh = new Prediction(traceOf('swapwatch', data));
  fresh.answer(fresh.trace.states[0].indexOf(/** @type {number} */ (guess.byValues)));
  for (const c of comparisons) {
    fresh.answer(c.right);
  }
  assert.deepEqual(fresh.summary().missed.map((m) => [m.verdict.question.kind, m.verdict.result]),
    [['rightmost', 'wrong']], 'the largest value is not the one the row printed');
});

test('while the program prints, only the questions whose answers are printed are put', () => {
  for (const [program, file] of [['pickmin', 'pickmin'], ['swapwatch', 'swapwatch']]) {
    const data = recorded(file);
    const items = oracleOf(program, data, 1);
    const trace = AlgodemosTrace.create(program);
    const prediction = new Prediction(trace);
    /** @type {string[]} */
    const asked = [];
    let waited = 0;
    for (let from = 0; from < data.length; from += 97) {
      trace.feed(data.subarray(from, from + 97));
      const printed = Buffer.from(data.subarray(0, from + 97)).toString('latin1').split('\n').length - 1;
      while (prediction.phase === 'question') {
        const question = /** @type {Question} */ (prediction.question());
        const item = items.find((i) => i.key === keyOf(question));
        assert.ok(item, `${keyOf(question)} is a question whose answer is printed`);
        assert.ok(item.proof.every((p) => p.line <= printed), `${item.key} asked after line ${printed}`);
        asked.push(item.key);
        prediction.answer(item.right);
      }
      if (prediction.phase === 'waiting') {
        waited++;
      }
    }
    trace.end();
    assert.deepEqual(asked, items.map((item) => item.key), program);
    assert.ok(waited > 1, 'the mode waited for the program');
    assert.equal(prediction.phase, 'end');
    assert.equal(prediction.summary().right, items.length);
  }
});

test('the summary as the text to save', () => {
  const data = recorded('pickmin');
  const items = pickminOracle(data);
  const prediction = new Prediction(traceOf('pickmin', data));
  play(prediction, items, (n) => (n === 1 || n === 4 ? 'wrong' : n === 6 ? 'skip' : 'right'));
  const text = summaryText(prediction.summary());
  assert.ok(text.startsWith('Vorhersagen zu pickmin\n\nRichtig: 6 von 8 Antworten.\nÜbersprungen: 1.\n'), text);
  for (const item of [items[1], items[4]]) {
    for (const { line, text: printed } of item.proof) {
      assert.ok(text.includes(`\nZeile ${line}: ${printed}\n`), `${item.key}, line ${line}`);
    }
  }
  assert.ok(!text.includes(`Zeile ${items[0].proof[0].line}:`), 'a right answer is not listed');
});

/**
 * The output up to the end of the line that begins with text, or cut before it (cut: true).
 * @param {Uint8Array} data
 * @param {string} text
 */
function upTo(data, text, cut = false) {
  const bytes = Buffer.from(data);
  const at = bytes.indexOf(text);
  return data.subarray(0, cut ? at : bytes.indexOf('\n', at) + 1);
}

test.describe('the texts the learner reads', () => {
  // Each step: the heading of the question put, the answer given (a position,
  // Ja/Nein, 'skip', or 'next' for the next pass) and the verdicts it brings.
  /**
   * @type {{name: string, file: string, edit?: (text: string) => string, summary?: string,
   *   steps: [string, number | boolean | 'skip' | 'next' | 'largest', ...string[]][]}[]}
   */
  const table = [
    {
      name: 'pickmin: nothing exchanged, a position before the search, its first position and another of other values, a skip', file: 'pickmin',
      steps: [
        ['Schritt 1 von 9', 0, 'Richtig: Das kleinste Element ab Stelle 0 ist 8 an Stelle 0. ' +
          'Es steht schon an Stelle 0; das Programm tauscht nichts.'],
        ['Schritt 2 von 9', 0, 'Falsch. Ihre Wahl: Stelle 0 (8); diese Stelle gehört nicht mehr dazu, gesucht wird ' +
          'ab Stelle 1. Das kleinste Element ab Stelle 1 ist 10 an Stelle 2. Das Programm tauscht es mit dem Wert 49 an Stelle 1.'],
        ['Schritt 3 von 9', 'skip', 'Übersprungen. Das kleinste Element ab Stelle 2 ist 17 an Stelle 5. ' +
          'Das Programm tauscht es mit dem Wert 49 an Stelle 2.'],
        ['Schritt 4 von 9', 3, 'Falsch. Ihre Wahl: Stelle 3 (50). Das kleinste Element ab Stelle 3 ist 22 an Stelle 7. ' +
          'Das Programm tauscht es mit dem Wert 50 an Stelle 3.'],
        ['Schritt 5 von 9', 9, 'Falsch. Ihre Wahl: Stelle 9 (36). Das kleinste Element ab Stelle 4 ist 33 an Stelle 8. ' +
          'Das Programm tauscht es mit dem Wert 45 an Stelle 4.'],
      ],
    },
    {
      name: 'pickmin, equal minima: the later bar of the same value, then the earlier one already sorted',
      file: 'pickmin_gleiche',
      steps: [
        ['Schritt 1 von 9', 6, 'Gleich groß, aber das Programm nimmt das erste. Ihre Wahl: Stelle 6 (7). ' +
          'Das kleinste Element ab Stelle 0 ist 7 an Stelle 1. Das Programm tauscht es mit dem Wert 42 an Stelle 0.'],
        ['Schritt 2 von 9', 0, 'Falsch. Ihre Wahl: Stelle 0 (7); diese Stelle gehört nicht mehr dazu, gesucht wird ' +
          'ab Stelle 1. Das kleinste Element ab Stelle 1 ist 7 an Stelle 6. Das Programm tauscht es mit dem Wert 42 an Stelle 1.'],
        ['Schritt 3 von 9', 'skip', 'Übersprungen. Das kleinste Element ab Stelle 2 ist 15 an Stelle 3. ' +
          'Das Programm tauscht es mit dem Wert 93 an Stelle 2.'],
      ],
      summary: 'Vorhersagen zu pickmin\n\nRichtig: 0 von 2 Antworten.\n' +
        'Gleich groß, aber nicht das erste: 1 (zählt nicht als richtig).\nÜbersprungen: 1.\n\n' +
        'Die richtigen Antworten sind die Zeilen, die das Programm gedruckt hat.\n\nZum Nachsehen:\n\n' +
        'Schritt 1 von 9: Wo steht das kleinste Element ab Stelle 0?\n' +
        'Ihre Wahl Stelle 6 (7); das Programm nimmt Stelle 1 (7).\n' +
        'Gleich groß, aber das Programm nimmt das erste. Ihre Wahl: Stelle 6 (7). ' +
        'Das kleinste Element ab Stelle 0 ist 7 an Stelle 1. Das Programm tauscht es mit dem Wert 42 an Stelle 0.\n' +
        'Zeile 3: Minimum 1: 42\tNeues Minimum 1: 7\nZeile 5: 7\t42\t93\t15\t58\t100\t7\t64\t23\t81\t\n\n' +
        'Schritt 2 von 9: Wo steht das kleinste Element ab Stelle 1?\n' +
        'Ihre Wahl Stelle 0 (7); das Programm nimmt Stelle 6 (7).\n' +
        'Falsch. Ihre Wahl: Stelle 0 (7); diese Stelle gehört nicht mehr dazu, gesucht wird ab Stelle 1. ' +
        'Das kleinste Element ab Stelle 1 ist 7 an Stelle 6. Das Programm tauscht es mit dem Wert 42 an Stelle 1.\n' +
        'Zeile 8: Minimum 2: 42\tNeues Minimum 2: 7\nZeile 10: 7\t7\t93\t15\t58\t100\t42\t64\t23\t81\t\n',
    },
    {
      name: 'a pickmin that takes the later of two equal minima, cut short after its first step: the earlier one',
      file: 'pickmin_gleiche',
      edit: (text) => `${text.split('\n').slice(0, 4).join('\n')}\n7\t7\t93\t15\t58\t100\t42\t64\t23\t81\t\n`,
      steps: [
        ['Schritt 1 von 9', 1, 'Gleich groß, aber das Programm nimmt das an Stelle 6. Ihre Wahl: Stelle 1 (7). ' +
          'Das kleinste Element ab Stelle 0 ist 7 an Stelle 6. Das Programm tauscht es mit dem Wert 42 an Stelle 0.'],
      ],
    },
    {
      name: 'pickmin cut short: every printed question answered right', file: 'pickmin_abbruch',
      steps: [
        ['Schritt 1 von 9', 0, 'Richtig: Das kleinste Element ab Stelle 0 ist 8 an Stelle 0. ' +
          'Es steht schon an Stelle 0; das Programm tauscht nichts.'],
        ['Schritt 2 von 9', 2, 'Richtig: Das kleinste Element ab Stelle 1 ist 10 an Stelle 2. ' +
          'Das Programm tauscht es mit dem Wert 49 an Stelle 1.'],
        ['Schritt 3 von 9', 5, 'Richtig: Das kleinste Element ab Stelle 2 ist 17 an Stelle 5. ' +
          'Das Programm tauscht es mit dem Wert 49 an Stelle 2.'],
      ],
      summary: 'Vorhersagen zu pickmin\n\nRichtig: 3 von 3 Antworten.\nÜbersprungen: 0.\n\n' +
        'Die richtigen Antworten sind die Zeilen, die das Programm gedruckt hat.\n',
    },
    {
      name: 'swapwatch: a wrong guess, a wrong Ja and a wrong Nein, the next pass', file: 'swapwatch',
      steps: [
        ['Durchlauf 1 von 99, vor dem ersten Vergleich', 5, 'Gemerkt: 17 (Stelle 5). Ob es stimmt, zeigt die Zeile ' +
          '„1. Durchlauf beendet:“ am Ende des Durchlaufs.'],
        ['Durchlauf 1, Vergleich 1 von 99: Stellen 0 und 1 mit 8 und 49', true,
          'Falsch. Ihre Wahl: Ja. Das Programm lässt 8 und 49 an den Stellen 0 und 1 stehen.'],
        ['Durchlauf 1, Vergleich 2 von 99: Stellen 1 und 2 mit 49 und 10', false,
          'Falsch. Ihre Wahl: Nein. Das Programm tauscht 49 und 10: An den Stellen 1 und 2 stehen jetzt 10 und 49.'],
        ['Durchlauf 1, Vergleich 3 von 99: Stellen 2 und 3 mit 49 und 50', 'skip',
          'Übersprungen. Das Programm lässt 49 und 50 an den Stellen 2 und 3 stehen.'],
        ['Durchlauf 1, Vergleich 4 von 99: Stellen 3 und 4 mit 50 und 45', 'next', 'Falsch. Ihre Wahl: Stelle 5 (17). ' +
          'Nach Durchlauf 1 steht ganz rechts im unsortierten Teil, an Stelle 99, der Wert 99.'],
        ['Durchlauf 2 von 99, vor dem ersten Vergleich', 'skip', 'Übersprungen.'],
        ['Durchlauf 2, Vergleich 1 von 98: Stellen 0 und 1 mit 8 und 10', false,
          'Richtig: Das Programm lässt 8 und 10 an den Stellen 0 und 1 stehen.'],
      ],
      summary: 'Vorhersagen zu swapwatch\n\nRichtig: 1 von 4 Antworten.\nÜbersprungen: 2.\n\n' +
        'Die richtigen Antworten sind die Zeilen, die das Programm gedruckt hat.\n\nZum Nachsehen:\n\n' +
        'Durchlauf 1 von 99, vor dem ersten Vergleich: ' +
        'Welcher Wert steht nach diesem Durchlauf ganz rechts im unsortierten Teil?\n' +
        'Ihre Wahl Stelle 5 (17); ganz rechts steht danach 99.\n' +
        'Falsch. Ihre Wahl: Stelle 5 (17). ' +
        'Nach Durchlauf 1 steht ganz rechts im unsortierten Teil, an Stelle 99, der Wert 99.\n' +
        `Zeile 104: 1. Durchlauf beendet:\t${('8 10 49 45 17 50 22 33 36 37 57 58 48 19 15 19 20 39 34 22 69 9 61 14 67 ' +
          '47 60 58 1 67 66 50 28 67 46 44 76 19 76 11 56 20 20 3 38 34 73 9 24 6 31 92 67 43 58 85 41 17 93 42 35 59 ' +
          '43 62 78 88 5 53 6 33 63 61 4 83 15 41 68 88 1 92 45 31 84 11 25 41 94 66 57 89 7 92 95 49 5 76 88 62 80 99')
          .replaceAll(' ', '\t')}\t\n\n` +
        'Durchlauf 1, Vergleich 1 von 99: Stellen 0 und 1 mit 8 und 49: Werden die beiden getauscht?\n' +
        'Ihre Wahl Ja; das Programm tauscht nicht.\n' +
        'Falsch. Ihre Wahl: Ja. Das Programm lässt 8 und 49 an den Stellen 0 und 1 stehen.\n' +
        'Zeile 3: (0 <=> 1):\t8 <=> 49\n\n' +
        'Durchlauf 1, Vergleich 2 von 99: Stellen 1 und 2 mit 49 und 10: Werden die beiden getauscht?\n' +
        'Ihre Wahl Nein; das Programm tauscht.\n' +
        'Falsch. Ihre Wahl: Nein. Das Programm tauscht 49 und 10: An den Stellen 1 und 2 stehen jetzt 10 und 49.\n' +
        'Zeile 4: (1 <=> 2):\t10 <=> 49\n',
    },
    {
      name: 'swapwatch, the guess right and a Ja right', file: 'swapwatch',
      steps: [
        ['Durchlauf 1 von 99, vor dem ersten Vergleich', 'largest', 'Gemerkt: 99 (Stelle 93). Ob es stimmt, ' +
          'zeigt die Zeile „1. Durchlauf beendet:“ am Ende des Durchlaufs.'],
        ['Durchlauf 1, Vergleich 1 von 99: Stellen 0 und 1 mit 8 und 49', false,
          'Richtig: Das Programm lässt 8 und 49 an den Stellen 0 und 1 stehen.'],
        ['Durchlauf 1, Vergleich 2 von 99: Stellen 1 und 2 mit 49 und 10', true,
          'Richtig: Das Programm tauscht 49 und 10: An den Stellen 1 und 2 stehen jetzt 10 und 49.'],
        ['Durchlauf 1, Vergleich 3 von 99: Stellen 2 und 3 mit 49 und 50', 'next',
          'Richtig: Nach Durchlauf 1 steht ganz rechts im unsortierten Teil, an Stelle 99, der Wert 99.'],
      ],
    },
  ];
  for (const { name, file, edit, steps, summary } of table) {
    test(name, () => {
      const data = edit === undefined ? recorded(file)
        : new Uint8Array(Buffer.from(edit(Buffer.from(recorded(file)).toString('latin1')), 'latin1'));
      const prediction = new Prediction(traceOf(file.replace(/_.*/, ''), data));
      for (const [heading, give, ...texts] of steps) {
        const question = /** @type {Question} */ (prediction.question());
        assert.equal(question.heading, heading);
        if (typeof give === 'boolean' || typeof give === 'number') {
          assert.equal(question.reply, typeof give === 'boolean' ? 'yesno' : 'bar', heading);
        }
        const given = give === 'skip' ? prediction.skip() : give === 'next' ? prediction.nextPass()
          : prediction.answer(give === 'largest' ? prediction.trace.states[0].indexOf(99) : give);
        assert.deepEqual(given.map((v) => v.text), texts, heading);
        // Nothing to set beside a choice: a guess only noted has no verdict yet, a skip no choice.
        assert.deepEqual(given.filter((v) => v.result === 'noted' || v.result === 'skipped').map((v) => v.contrast),
          given.filter((v) => v.result === 'noted' || v.result === 'skipped').map(() => ''), heading);
      }
      if (summary !== undefined) {
        assert.equal(summaryText(prediction.summary()), summary);
      }
    });
  }
});

test.describe('the phase: a question, waiting for the program, or the end', () => {
  const swapwatch = recorded('swapwatch');
  const pickmin = recorded('pickmin');
  const table = [
    { name: 'nothing printed yet', program: 'swapwatch', data: new Uint8Array(0), phases: ['waiting'], next: false },
    { name: 'nothing printed, the program ended', program: 'swapwatch', data: new Uint8Array(0), ended: true,
      phases: ['end'] },
    { name: 'swapwatch in its first pass: its guess waits for the closing row', program: 'swapwatch',
      data: upTo(swapwatch, '(50 <=> 51)'), phases: ['waiting'], next: true },
    { name: 'pickmin printed to its end, the program not yet ended: no passes', program: 'pickmin',
      data: pickmin, phases: ['question'], next: false },
    { name: 'pickmin printed to its end, the program not yet ended: every step answered', program: 'pickmin',
      data: pickmin, phases: ['question', 'end'], answers: 9, next: false },
    { name: 'swapwatch printed to its end, the program not yet ended: the first pass answered', program: 'swapwatch',
      data: swapwatch, phases: ['question', 'end'], answers: 100, next: true },
    { name: 'swapwatch printed to its end, not ended: the last pass answered', program: 'swapwatch',
      data: swapwatch, passes: 98, phases: ['question', 'end'], answers: 2, next: false },
    { name: 'swapwatch cut short right after its first pass (Ctrl-C)', program: 'swapwatch',
      data: upTo(swapwatch, '1. Durchlauf beendet'), ended: true, phases: ['question', 'end'], answers: 100, next: false },
    { name: 'pickmin printing a line it does not know after step 1', program: 'pickmin',
      data: Buffer.concat([upTo(pickmin, 'Minimum 2', true), Buffer.from('Unsinn\n')]),
      phases: ['question', 'end'], answers: 1, next: false },
  ];
  for (const { name, program, data, ended = false, passes = 0, phases, answers = 0, next } of table) {
    test(name, () => {
      const trace = AlgodemosTrace.create(program);
      trace.feed(new Uint8Array(data));
      if (ended) {
        trace.end();
      }
      const prediction = new Prediction(trace);
      for (let p = 0; p < passes; p++) {
        prediction.nextPass();
      }
      const seen = [prediction.phase];
      for (const item of answers > 0 ? oracleOf(program, data, 1 + passes).slice(0, answers) : []) {
        prediction.answer(item.right);
      }
      if (answers > 0) {
        seen.push(prediction.phase);
      }
      assert.deepEqual(seen, phases);
      if (next !== undefined) {
        assert.equal(prediction.canNextPass, next);
      }
    });
  }
});

test('what the mode refuses: another program, an answer of the wrong kind or out of the row, a step beyond the run', () => {
  assert.throws(() => new Prediction(traceOf('twinrun', recorded('twinrun'))), /^Error: no questions for twinrun$/);
  for (const name of ['primehunt', 'neu', '']) {
    assert.throws(() => new Prediction(new AlgodemosTrace.Trace(name, 'steps')), new RegExp(`^Error: no questions for ${name}$`));
  }
  const pickmin = new Prediction(traceOf('pickmin', recorded('pickmin_abbruch')));
  assert.throws(() => pickmin.nextPass(), /^Error: no pass after pass 1 of pickmin$/);
  for (const choice of [-1, 10, 2.5, true]) {
    assert.throws(() => pickmin.answer(choice), new RegExp(`^RangeError: no answer to a minimum question: ${choice}$`));
  }
  for (const choice of [0, 1, 2]) {
    pickmin.answer([0, 2, 5][choice]);
  }
  assert.throws(() => pickmin.answer(0), /^Error: no question to answer \(end\)$/);
  const swapwatch = new Prediction(traceOf('swapwatch', recorded('swapwatch')));
  assert.throws(() => swapwatch.answer(100), /^RangeError: no answer to a rightmost question: 100$/);
  swapwatch.answer(0);
  assert.throws(() => swapwatch.answer(1), /^RangeError: no answer to a exchange question: 1$/);
  assert.equal(/** @type {Question} */ (swapwatch.question()).positions[0], 0, 'a refused answer does not move on');
});

test.describe('the verdicts on questions the mode does not put', () => {
  test('a guess judged on a trace without the pass\'s closing row names no printed line', () => {
    const data = recorded('swapwatch');
    const question = /** @type {Question} */ (rightmostQuestion(traceOf('swapwatch', data), 1));
    const cut = traceOf('swapwatch', upTo(data, '1. Durchlauf beendet', true));
    assert.equal(cut.steps[question.answer].confirmed, null);
    assert.deepEqual(judge(cut, question, 0).proof, []);
  });

  test('pickmin: searched from the question\'s own first position on, that one included', () => {
    // Step 1 of pickmin_gleiche takes the 7 at position 1; asked from position 6 on, where the other 7 stands.
    const trace = traceOf('pickmin', recorded('pickmin_gleiche'));
    const question = { .../** @type {Question} */ (minimumQuestion(trace, 1)), positions: [6] };
    assert.deepEqual([1, 5, 6, 7].map((pick) => judge(trace, question, pick).result), ['right', 'wrong', 'equal', 'wrong']);
  });
});
