// The byte buffer and the joining of pieces against plain arrays: whatever the
// sizes of the pieces, the bytes come out as they went in, in order, and the
// buffer is empty after each take.
// Usage: node --test web/shared/bytes_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { ByteBuffer, joinBytes } from './bytes.js';

/** n bytes that differ from their neighbours, from a seed. */
const bytesOf = (n, seed) => Uint8Array.from({ length: n }, (_, i) => (seed * 31 + i * 7) % 251);

// Each case: what is put in before each take (a number is a push of that
// many single bytes, an array an append of pieces of those lengths).
const cases = [
  ['nothing', [[]]],
  ['one byte', [[1]]],
  ['single bytes to the first size and one more', [[256], [257]]],
  ['single bytes over several doublings', [[1500]]],
  ['a piece of the first size', [[[256]]]],
  ['a piece one longer than the first size', [[[257]]]],
  ['pieces that fill it exactly, then one byte', [[[200, 56], 1]]],
  ['a piece far longer than twice the size', [[[3000]]]],
  ['bytes, then a piece across the end', [[10, [250]]]],
  ['empty pieces between bytes', [[[0], 3, [0, 0], 2]]],
  ['more than 64 KiB, then a little, then much again', [[[70000]], [5, [7]], [[300, 70000]]]],
  ['takes in a row', [[3], [], [[4]], [2, [2]]]],
];

test.describe('ByteBuffer', () => {
  for (const [name, rounds] of cases) {
    test(name, () => {
      const buffer = new ByteBuffer();
      let seed = 0;
      rounds.forEach((round, r) => {
        const expected = [];
        for (const step of round) {
          if (typeof step === 'number') {
            for (const byte of bytesOf(step, ++seed)) {
              buffer.push(byte);
              expected.push(byte);
            }
          } else {
            for (const length of step) {
              const piece = bytesOf(length, ++seed);
              buffer.append(piece);
              expected.push(...piece);
            }
          }
        }
        assert.equal(buffer.length, expected.length, `length before take ${r + 1}`);
        assert.deepEqual(buffer.take(), Uint8Array.from(expected), `take ${r + 1}`);
        assert.equal(buffer.length, 0, `length after take ${r + 1}`);
      });
    });
  }

  test('what a take gave stays as it was when the buffer goes on', () => {
    const buffer = new ByteBuffer();
    buffer.append(bytesOf(100, 1));
    const taken = buffer.take();
    buffer.append(bytesOf(100, 2));
    buffer.push(9);
    assert.deepEqual(taken, bytesOf(100, 1));
  });
});

test.describe('joinBytes', () => {
  const joins = [
    ['no pieces', []],
    ['one empty piece', [0]],
    ['one piece', [5]],
    ['pieces of many lengths, empty ones among them', [3, 0, 1, 300, 0, 2]],
  ];
  for (const [name, lengths] of joins) {
    test(name, () => {
      const pieces = lengths.map((length, i) => bytesOf(length, i + 1));
      assert.deepEqual(joinBytes(pieces), Uint8Array.from(pieces.flatMap((piece) => [...piece])));
    });
  }
});
