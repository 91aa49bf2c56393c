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

/** The recorded outputs made for this test; the others are the programs' own, shared with the parser's tests. */
const made = ['pickmin_abbruch', 'swapwatch_abbruch', 'swapwatch_falsch'];
const recorded = (name) =>
  new Uint8Array(readFileSync(new URL(`${made.includes(name) ? '' : '../'}testdata/${name}.out`, import.meta.url)));
const numbers = (row) => row.split('\t').filter((v) => v !== '').map(Number);

/** The trace of a whole output, ended as the program's end ends it. */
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
 */
function pickminOracle(data) {
  const lines = Buffer.from(data).toString('latin1').split('\n').slice(0, -1);
  let before = numbers(lines[0]);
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
 */
function swapwatchOracle(data, pass) {
  const lines = Buffer.from(data).toString('latin1').split('\n').slice(0, -1);
  let state = numbers(lines[0]);
  const size = state.length;
  let k = 0;
  let current = 1;
  let start = state;
  const comparisons = [];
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
          right: !(left === state[j] && right === state[j + 1]),
          byValues: state[j] > state[j + 1],
          proof: [{ line: i + 1, text: lines[i] }],
        });
      }
      state = [...state];
      [state[j], state[j + 1]] = [left, right];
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
      start = state;
    }
  }
  return { guess: footer, comparisons, size };
}

const keyOf = (q) => `${q.kind} ${q.group}${q.kind === 'exchange' ? ` ${q.positions[0]}` : ''}`;

/**
 * Puts the mode's questions to a learner who answers question n (from 0) as
 * plan(n, item) says: 'right', 'wrong', 'equal' or 'skip'; checks each
 * question and verdict against its oracle item.
 */
function play(prediction, oracleItems, plan) {
  const byKey = new Map(oracleItems.map((item) => [item.key, item]));
  const asked = [];
  const verdicts = [];
  let guess = null;
  while (prediction.state === 'question') {
    const question = prediction.question();
    const item = byKey.get(keyOf(question));
    assert.ok(item, `${keyOf(question)} is a question whose answer is printed`);
    assert.deepEqual([question.shown, question.answer, question.positions, question.text],
      [item.shown, item.answer, item.positions, item.text], keyOf(question));
    const how = plan(asked.length, item);
    asked.push(item.key);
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
      choice = how === 'right' ? item.right : how === 'equal' ? item.equal[0] : item.wrong;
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
      assert.deepEqual([given[1].result, given[1].proof, given[1].shown], [guess.how, guess.item.proof, item.answer]);
    }
  }
  return { asked, verdicts };
}

const oracleOf = (program, data, pass) => {
  if (program === 'pickmin') {
    return pickminOracle(data);
  }
  const { guess, comparisons } = swapwatchOracle(data, pass);
  return guess === null ? comparisons : [guess, ...comparisons];
};

test.describe('answers read off the printed lines', () => {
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
      plan: (n, item) => (item.equal.length > 0 ? 'equal' : 'right'), right: 8, of: 9, equal: 1, missed: [1],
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
      assert.equal(prediction.state, 'end');
      const summary = prediction.summary();
      assert.deepEqual([summary.right, summary.answered, summary.equal, summary.skipped],
        [right, of, equal, skipped]);
      assert.deepEqual(summary.missed.map((m) => m.state), missed);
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
  const prediction = new Prediction(traceOf('swapwatch', data));
  assert.equal(prediction.answer(guess.right)[0].result, 'noted');
  for (const c of comparisons.slice(0, 3)) {
    assert.equal(prediction.answer(c.right).length, 1);
  }
  const judged = prediction.nextPass();
  assert.deepEqual(judged.map((v) => [v.result, v.proof, v.shown]), [['right', guess.proof, guess.answer]]);
  assert.equal(keyOf(prediction.question()), 'rightmost 2', 'the rest of pass 1 is not asked');
  assert.deepEqual([prediction.summary().right, prediction.summary().answered], [4, 4]);
});

test('a sort that exchanges two values in order: an answer from the values is judged wrong', () => {
  const data = recorded('swapwatch_falsch');
  const { guess, comparisons } = swapwatchOracle(data, 1);
  const differs = comparisons.filter((c) => c.byValues !== c.right);
  assert.deepEqual(differs.map((c) => c.key), ['exchange 1 98'], 'the edited line');
  assert.notEqual(guess.byValues, guess.value, 'the closing row has the edited exchange');
  const prediction = new Prediction(traceOf('swapwatch', data));
  prediction.answer(guess.right);
  const byValues = [];
  for (const c of comparisons) {
    byValues.push(...prediction.answer(c.byValues));
  }
  const wrong = byValues.filter((v) => v.result === 'wrong');
  assert.deepEqual(wrong.map((v) => v.proof[0].text), [differs[0].proof[0].text]);
  assert.match(wrong[0].text, /^Falsch: Das Programm tauscht 97 und 100/);
  const fresh = new Prediction(traceOf('swapwatch', data));
  fresh.answer(fresh.trace.states[0].indexOf(guess.byValues));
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
    const asked = [];
    let waited = 0;
    for (let from = 0; from < data.length; from += 97) {
      trace.feed(data.subarray(from, from + 97));
      const printed = Buffer.from(data.subarray(0, from + 97)).toString('latin1').split('\n').length - 1;
      while (prediction.state === 'question') {
        const question = prediction.question();
        const item = items.find((i) => i.key === keyOf(question));
        assert.ok(item.proof.every((p) => p.line <= printed), `${item.key} asked after line ${printed}`);
        asked.push(item.key);
        prediction.answer(item.right);
      }
      if (prediction.state === 'waiting') {
        waited++;
      }
    }
    trace.end();
    assert.deepEqual(asked, items.map((item) => item.key), program);
    assert.ok(waited > 1, 'the mode waited for the program');
    assert.equal(prediction.state, 'end');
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
