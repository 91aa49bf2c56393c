// The page's tty key by key: what each key echoes and what a reader then gets,
// as a Linux tty in canonical mode has it (against_linux.py compares the two at
// random; these are the cases by name). The echo has no width unless a case
// gives the terminal's columns.
// Usage: node --test web/tty/line_discipline_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { LineDiscipline } from './line_discipline.js';
import { OutputPath } from './output_path.js';

const SIGINT = 'signal SIGINT';
const SIGQUIT = 'signal SIGQUIT';
const text = (/** @type {Uint8Array} */ bytes) => Buffer.from(bytes).toString('utf8');
/** Bytes as a string of one character each, so that a case compares every byte. */
const byByte = (/** @type {Uint8Array} */ bytes) => Buffer.from(bytes).toString('latin1');
/** Bytes written as a string of one character each: what no UTF-8 text is. */
const raw = (/** @type {string} */ bytes) => new Uint8Array(Buffer.from(bytes, 'latin1'));
/** Text in UTF-8, bytes as they are. */
const encode = (/** @type {string | Uint8Array} */ data) => (typeof data === 'string' ? new TextEncoder().encode(data) : data);

/**
 * The keys typed at once and key by key (a byte a key, where they are bytes):
 * the echo, then the signals raised and what is left to read (an end of input
 * as ''), every byte a character.
 * @param {string | Uint8Array} typed
 * @param {{columns?: number, column?: number}} terminal where the line begins on how wide a screen
 */
function type(typed, { columns = 1 << 20, column = 0 } = {}) {
  const keys = typeof typed === 'string' ? [...typed].map(encode) : [...typed].map((byte) => Uint8Array.of(byte));
  return [[encode(typed)], keys].map((pieces) => {
    let echoed = '';
    const output = new OutputPath((bytes) => { echoed += byByte(bytes); }, columns);
    output.column = column;
    /** @type {string[]} */
    const delivered = [];
    const tty = new LineDiscipline({
      output,
      ready: () => {},
      typed: () => {},
      signal: (signal) => delivered.push(`signal ${signal}`),
    });
    for (const piece of pieces) {
      tty.input(piece);
    }
    for (let chunk = tty.take(); chunk; chunk = tty.take()) {
      delivered.push(byByte(chunk));
    }
    return { echoed, delivered };
  });
}

/**
 * @param {string | Uint8Array} typed the keys
 * @param {string | Uint8Array} echoed what the terminal is sent
 * @param {(string | Uint8Array)[]} delivered the reads, and the signals before them
 * @param {{columns?: number, column?: number}} [terminal]
 */
function check(typed, echoed, delivered, terminal) {
  const want = { echoed: byByte(encode(echoed)), delivered: delivered.map((read) => byByte(encode(read))) };
  for (const got of type(typed, terminal)) {
    assert.deepEqual(got, want, JSON.stringify(typeof typed === 'string' ? typed : byByte(typed)));
  }
}

const erased = (/** @type {number} */ n) => '\b \b'.repeat(n);
const back = (/** @type {number} */ n) => '\b'.repeat(n);

test('printable keys, umlauts and Enter (CR as NL) make a line', () => {
  check('Zahl 42!\r', 'Zahl 42!\r\n', ['Zahl 42!\n']);
  check('Grüße, Äöü\r', 'Grüße, Äöü\r\n', ['Grüße, Äöü\n']);
  check('a\n', 'a\r\n', ['a\n']);
  check('\r', '\r\n', ['\n']);
});

test('typed-ahead lines wait, one read each', () => {
  check('eins\rzwei\r\x04', 'eins\r\nzwei\r\n', ['eins\n', 'zwei\n', '']);
  // Editing keys never reach back into a finished line.
  check('a\r\x7f\x15\x17b\r', 'a\r\nb\r\n', ['a\n', 'b\n']);
});

test('Ctrl-D: the end of input at a line\'s start, the text so far after text', () => {
  check('\x04', '', ['']);
  check('ab\x04', 'ab', ['ab']);
  check('ab\x04\x04', 'ab', ['ab', '']);
  check('ab\x04cd\r', 'abcd\r\n', ['ab', 'cd\n']);
});

test('Backspace takes back one character, whatever its bytes and its echo', () => {
  check('ab\x7f\r', `ab${erased(1)}\r\n`, ['a\n']);
  check('aß\x7f\x7f\x7f\r', `aß${erased(2)}\r\n`, ['\n']);
  check('a\x01\x7f\r', `a^A${erased(2)}\r\n`, ['a\n']);
  check('\x1b[A\x7f\x7f\r', `^[[A${erased(1)}${erased(1)}\r\n`, ['\x1b\n']);
  // A continuation byte with no first byte before it is no character: Linux takes nothing back.
  check(raw('\x80\x7f\r'), raw('\x80\r\n'), [raw('\x80\n')]);
});

test('Ctrl-H is no erase: a control character in the line, as every other is', () => {
  check('a\bb\r', 'a^Hb\r\n', ['a\bb\n']);
  check('\x01\x02\x07\x0f\x19\x1b[C\r', '^A^B^G^O^Y^[[C\r\n', ['\x01\x02\x07\x0f\x19\x1b[C\n']);
});

test('Ctrl-U takes back the line', () => {
  check('ab\tcä\x15\r', `ab      cä${erased(2)}${back(6)}${erased(2)}\r\n`, ['\n']);
  check('\x15\r', '\r\n', ['\n']);
});

test('Ctrl-W takes back what is no letter, digit or _, then the letters, digits and _ before it', () => {
  check('x=3.14\x17\r', `x=3.14${erased(2)}\r\n`, ['x=3.\n']);
  check('foo bar  \x17\r', `foo bar  ${erased(5)}\r\n`, ['foo \n']);
  check('a Straße\x17\r', `a Straße${erased(6)}\r\n`, ['a \n']);
  check('a-b_c\x17\r', `a-b_c${erased(3)}\r\n`, ['a-\n']);
  check('ab\tc\x17\x17\r', `ab      c${erased(1)}${back(6)}${erased(2)}\r\n`, ['\n']);
  check('x. \x17\r', `x. ${erased(3)}\r\n`, ['\n']);
  // The first and the last of the digits and of each case are letters.
  check('x.09AZaz_\x17\r', `x.09AZaz_${erased(7)}\r\n`, ['x.\n']);
  // Beyond ASCII, Linux judges a character by its first byte: 0xe2 (€) is a letter, 0xd7 (א) none.
  check('x.€\x17\r', `x.€${erased(1)}\r\n`, ['x.\n']);
  check('x.א\x17\r', `x.א${erased(3)}\r\n`, ['\n']);
  // As in Latin-1, every byte from 0xc0 on is a letter but 0xd7 and 0xf7, one that begins no UTF-8 character too.
  check(raw(' \xc0\x17\r'), raw(` \xc0${erased(1)}\r\n`), [' \n']);
  check(raw(' \xf7\x17\r'), raw(` \xf7${erased(2)}\r\n`), ['\n']);
});

test('a TAB goes to the next multiple of 8 columns, and erasing it goes back as far', () => {
  check('a\tb\r', 'a       b\r\n', ['a\tb\n']);
  check('ab\t\x7f\r', `ab      ${back(6)}\r\n`, ['ab\n']);
  check('\t\x7f\r', `        ${back(8)}\r\n`, ['\n']);
  // From the TAB before it, or from where the line began.
  check('a\tbc\t\x7f\r', `a       bc      ${back(6)}\r\n`, ['a\tbc\n']);
  check('ä\x01\t\x7f\r', `ä^A     ${back(5)}\r\n`, ['ä\x01\n']);
  check('ab\x04cd\t\x7f\r', `abcd    ${back(4)}\r\n`, ['ab', 'cd\n']);
  check('12\t\x7f\r', `12${' '.repeat(8)}${back(8)}\r\n`, ['12\n'], { column: 6 });
});

test('a TAB at the wrap column fills a row of its own, and erasing it goes back all of it', () => {
  const row = 'abcdefghijklmnop';
  check(`${row}\t\x7f\r`, `${row}        ${back(8)}\r\n`, [`${row}\n`], { columns: 16 });
  check(`${row.slice(1)}\t\x7f\r`, `${row.slice(1)} ${back(1)}\r\n`, [`${row.slice(1)}\n`], { columns: 16 });
  // Erased, a TAB that ended at the wrap column leaves Linux's count where it began.
  check('aa\t\x1b[C\x04\t\x15\t\r', `aa        ^[[C    ${back(4)}    \r\n`, ['aa\t\x1b[C', '\t\n'], { columns: 80, column: 62 });
  // Erased back over the wrap, the line stands where Linux counts it: a TAB then fills one column.
  check(`${row}q\x7f\x7f\t\r`, `${row}q${erased(2)} \r\n`, [`${row.slice(0, 15)}\t\n`], { columns: 16 });
});

test('Ctrl-R shows the line again on a line of its own, from where the TAB widths count', () => {
  check('ab\x12c\r', 'ab^R\r\nabc\r\n', ['abc\n']);
  check('\x12\r', '^R\r\n\r\n', ['\n']);
  check('a\x01\tb\x12\r', 'a^A     b^R\r\na^A     b\r\n', ['a\x01\tb\n']);
  check('12\t\x12\x7f\r', `12        ^R\r\n12      ${back(6)}\r\n`, ['12\n'], { column: 6 });
});

test('Ctrl-V takes the next key as it is', () => {
  check('a\x16\x03b\r', 'a^\b^Cb\r\n', ['a\x03b\n']);
  check('a\x16\rb\r', 'a^\b^Mb\r\n', ['a\rb\n']);
  check('a\x16\nb\r', 'a^\b^Jb\r\n', ['a\nb\n']);
  check('\x16\x04\r', '^\b^D\r\n', ['\x04\n']);
  check('a\x16\x7f\x7f\r', `a^\b^?${erased(2)}\r\n`, ['a\n']);
  check('\x16\x16\x16\x13\r', '^\b^V^\b^S\r\n', ['\x16\x13\n']);
  check('\x16\t\x7f\r', `^\b        ${back(8)}\r\n`, ['\n']);
});

test('Ctrl-S and Ctrl-Q are flow control: not in the line, and nothing stops', () => {
  check('a\x13b\x11c\r', 'abc\r\n', ['abc\n']);
  check('\x13\x13\r', '\r\n', ['\n']);
});

test('Ctrl-C and Ctrl-\\ signal, and forget what was not read yet', () => {
  check('a\rb\x03', 'a\r\nb^C', [SIGINT]);
  check('x\x1c', 'x^\\', [SIGQUIT]);
  check('a\x03b\r', 'a^Cb\r\n', [SIGINT, 'b\n']);
  // The key after a signal is a key as any other.
  check('a\x03\x15b\r', 'a^Cb\r\n', [SIGINT, 'b\n']);
});

test('Ctrl-Z is a control character in the line: the page has no jobs to stop', () => {
  check('a\x1a\r', 'a^Z\r\n', ['a\x1a\n']);
});

test('what was typed reaches the page as the screen shows it', () => {
  /** @type {string[]} */
  const shown = [];
  const output = new OutputPath(() => {}, 80);
  const tty = new LineDiscipline({ output, ready: () => {}, typed: (bytes) => shown.push(text(bytes)), signal: () => {} });
  tty.input(new TextEncoder().encode('a\x01\tb\x7fc\rab\x04\x04\x16\nz\r'));
  assert.deepEqual(shown, ['a^A\tc\n', 'ab', '^Jz\n']);
});
