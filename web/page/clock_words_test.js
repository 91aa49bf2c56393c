// The programs' clock reading in German words, in two time zones, at the ends
// of the readings a link may give, and at midnight (00, not 24).
// Usage: node --test web/page/clock_words_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { clockWords } from './clock_words.js';

test('a clock reading as a German date and time', () => {
  /** @type {[number, string, string][]} */
  const table = [
    [1767355200, 'UTC', '2. Januar 2026, 12:00:00'],
    [1767355200, 'Europe/Berlin', '2. Januar 2026, 13:00:00'],
    [1000000000, 'UTC', '9. September 2001, 01:46:40'],
    [0, 'UTC', '1. Januar 1970, 00:00:00'],
    [2 ** 31 - 1, 'UTC', '19. Januar 2038, 03:14:07'],
    [1782864000, 'Europe/Berlin', '1. Juli 2026, 02:00:00'],
    [1782863999, 'UTC', '30. Juni 2026, 23:59:59'],
  ];
  for (const [seconds, zone, words] of table) {
    assert.equal(clockWords(seconds, zone), words, `${seconds} in ${zone}`);
  }
});
