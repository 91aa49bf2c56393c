// The byte buffer and the joining of pieces against plain arrays: whatever the
// sizes of the pieces, the bytes come out as they went in, in order, and the
// buffer is empty after each take; its store grows only as far as the bytes
// need, and a take gives a large one back.
// Usage: node --test web/shared/bytes_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { ByteBuffer, joinBytes } from './bytes.js';

/** n bytes that differ from their neighbours, from a seed. */
const bytesOf = (/** @type {number} */ n, /** @type {number} */ seed) => Uint8Array.from({ length: n }, (_, i) => (seed * 31 + i * 7) % 251);

// Each case: what is put in before each take (a number is a push of that
// many single bytes, an array an append of pieces of those lengths), and the
// size of the store before each take: 256 bytes, doubled as often as the bytes
// need and no more often.
/** @type {[string, (number | number[])[][], number[]][]} */
const cases = [
  ['nothing', [[]], [256]],
  ['one byte', [[1]], [256]],
  ['single bytes to the first size and one more', [[256], [257]], [256, 512]],
  ['single bytes over several doublings', [[1500]], [2048]],
  ['a piece of the first size', [[[256]]], [256]],
  ['a piece one longer than the first size', [[[257]]], [512]],
  ['pieces that fill it exactly, then one byte', [[[200, 56], 1]], [512]],
  ['a piece far longer than twice the size', [[[3000]]], [4096]],
  ['bytes, then a piece across the end', [[10, [250]]], [512]],
  ['bytes, then a piece to twice the size exactly', [[10, [502]]], [512]],
  ['empty pieces between bytes', [[[0], 3, [0, 0], 2]], [256]],
  ['more than 64 KiB, then a little, then much again', [[[70000]], [5, [7]], [[300, 70000]]], [131072, 256, 131072]],
  ['64 KiB exactly', [[[65536]]], [65536]],
  ['takes in a row', [[3], [], [[4]], [2, [2]]], [256, 256, 256, 256]],
];

test.describe('ByteBuffer', () => {
  for (const [name, rounds, stores] of cases) {
    test(name, () => {
      const buffer = new ByteBuffer();
      let seed = 0;
      rounds.forEach((round, r) => {
        /** @type {number[]} */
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
        assert.equal(buffer.data.length, stores[r], `store before take ${r + 1}`);
        assert.deepEqual(buffer.take(), Uint8Array.from(expected), `take ${r + 1}`);
        assert.equal(buffer.length, 0, `length after take ${r + 1}`);
        // A store of more than 64 KiB is given back, so that one long output does not keep it.
        assert.equal(buffer.data.length, stores[r] > 65536 ? 256 : stores[r], `store after take ${r + 1}`);
      });
    });
  }

  test('a piece that fits goes into the store there is: what is in it is not copied again', () => {
    const buffer = new ByteBuffer();
    const store = buffer.data;
    buffer.append(bytesOf(200, 1));
    buffer.append(bytesOf(56, 2));
    assert.equal(buffer.data, store);
  });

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
  /** @type {[string, number[]][]} */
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
