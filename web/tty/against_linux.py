#!/usr/bin/env python3
"""The page's tty against the Linux tty it is modelled on: seeded random key
sequences typed into a real pseudo-terminal (canonical mode as a fresh pty has
it, with the options the page claims) and into the tty's modules in node, at
once and key by key; what a reader gets (its reads, ends of input) and what is
echoed must be the same bytes. Each sequence is typed after a prompt that the
program wrote, up to a row long, and the page's terminal is 80 columns wide, so
that lines wrap there, and are erased back over the wrap, as Linux counts them
(it knows no width). Each sequence ends with a sentinel line, and the pty is
read until it arrives.

Left out, as the page differs on purpose or Linux's bytes depend on timing: a
line of 4095 bytes or more (the page has no limit), a Ctrl-S with no Ctrl-Q
after it (the page stops no output), Ctrl-Z (the page has no jobs), Ctrl-C and
Ctrl-\ (Linux throws away echo not yet sent when it signals; the table in
line_discipline_test.js has them), and output of a program between the keys.

Usage: against_linux.py [NODE]; ALGODEMOS_TTY_SEED and ALGODEMOS_TTY_RUNS
choose other sequences."""

import json
import os
import random
import select
import subprocess
import sys
import termios
import time

IUTF8 = 0x4000  # not named by Python's termios
SENTINEL = '§ende§\r'.encode()
SENTINEL_READ = '§ende§\n'.encode()
SENTINEL_ECHO = '§ende§\r\n'.encode()

PRINTABLE = [bytes([b]) for b in range(0x20, 0x7f)]
UMLAUTS = [c.encode() for c in 'äöüÄÖÜß']
# Ctrl-W judges these by their first byte: a letter (0xe2), none (0xd7).
BEYOND_ASCII = UMLAUTS + [c.encode() for c in '€א']
ARROWS = [b'\x1b[A', b'\x1b[B', b'\x1b[C', b'\x1b[D']
# Control keys that edit nothing: echoed as ^X, kept in the line.
OTHER_CONTROLS = [b'\x00', b'\x01', b'\x02', b'\x07', b'\x0b', b'\x0c', b'\x0e', b'\x0f', b'\x18', b'\x19', b'\x1b', b'\x1d', b'\x1e', b'\x1f']
WORDS = [b' ', b' ', b'.', b'-', b'_', b'=', b'x', b'1']
# The page's terminal at its first width.
COLUMNS = 80
ENTER, BACKSPACE, CTRL_H, CTRL_U, CTRL_W, CTRL_D = b'\r', b'\x7f', b'\x08', b'\x15', b'\x17', b'\x04'
CTRL_V, CTRL_R, TAB, CTRL_S, CTRL_Q = b'\x16', b'\x12', b'\t', b'\x13', b'\x11'
# What Ctrl-V may take literally: any key here (Ctrl-C, Ctrl-Z and Ctrl-\ too,
# which typed alone signal and flush, and so take no part here).
LITERAL = [ENTER, b'\n', BACKSPACE, CTRL_H, CTRL_U, CTRL_W, CTRL_D, CTRL_V, CTRL_R, TAB,
           CTRL_S, CTRL_Q, b'\x03', b'\x1a', b'\x1c', b'\x1b', b'a', b' '] + UMLAUTS


def sequence(rng):
    """Up to 60 keys. Lines stay far below Linux's 4095 bytes (the page has no limit);
    a Ctrl-S is followed by a Ctrl-Q, as Linux would hold the echo back for good."""
    keys = []
    stopped = False
    for _ in range(rng.randint(1, 60)):
        r = rng.random()
        if r < 0.30:
            keys.append(rng.choice(PRINTABLE))
        elif r < 0.40:
            keys.append(rng.choice(WORDS))
        elif r < 0.48:
            keys.append(rng.choice(BEYOND_ASCII))
        elif r < 0.54:
            keys.append(rng.choice([ENTER, ENTER, ENTER, b'\n']))
        elif r < 0.62:
            keys.append(BACKSPACE)
        elif r < 0.64:
            keys.append(CTRL_H)
        elif r < 0.67:
            keys.append(CTRL_U)
        elif r < 0.73:
            keys.append(CTRL_W)
        elif r < 0.77:
            keys.append(CTRL_D)
        elif r < 0.80:
            keys += [CTRL_V, rng.choice(LITERAL)]
        elif r < 0.83:
            keys.append(CTRL_R)
        elif r < 0.91:
            keys.append(TAB)
        elif r < 0.94:
            keys.append(rng.choice(ARROWS))
        elif r < 0.97:
            keys.append(rng.choice(OTHER_CONTROLS))
        elif r < 0.985:
            keys.append(CTRL_Q)
            stopped = False
        elif not stopped:
            keys.append(CTRL_S)
            stopped = True
    if stopped:
        keys.append(CTRL_Q)
    return keys + [SENTINEL]


def open_pty():
    master, slave = os.openpty()
    attrs = termios.tcgetattr(slave)
    iflag, oflag, cflag, lflag = attrs[:4]
    # The defaults of a fresh pty that the page follows.
    for name, flags, flag in [('ICRNL', iflag, termios.ICRNL), ('IXON', iflag, termios.IXON),
                              ('ICANON', lflag, termios.ICANON), ('ISIG', lflag, termios.ISIG),
                              ('IEXTEN', lflag, termios.IEXTEN)]:
        if not flags & flag:
            sys.exit(f'a fresh pty here lacks {name}')
    attrs[0] = iflag | termios.ICRNL | IUTF8
    attrs[1] = (oflag & ~termios.TABDLY) | termios.OPOST | termios.ONLCR | termios.TAB3
    attrs[3] = lflag | termios.ECHO | termios.ECHOE | termios.ECHOK | termios.ECHOCTL | termios.ECHOKE
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    return master, slave


def prompt(rng):
    """What a program writes before it reads: up to a row of the page's terminal."""
    return b''.join(rng.choice(PRINTABLE + UMLAUTS) for _ in range(rng.randint(0, COLUMNS - 1)))


def linux(written, keys, at_once):
    """The echo and the reads of the keys in a fresh pty after what the program
    wrote, until the sentinel."""
    master, slave = open_pty()
    os.write(slave, written)
    before = b''
    while len(before) < len(written):
        before += os.read(master, 65536)
    pending = [b''.join(keys)] if at_once else list(keys)
    echo, reads = b'', []
    deadline = time.monotonic() + 20
    try:
        while not (reads and reads[-1].endswith(SENTINEL_READ) and echo.endswith(SENTINEL_ECHO)):
            if time.monotonic() > deadline:
                raise RuntimeError(f'no sentinel from the pty: echo {echo!r}, reads {reads!r}')
            if pending:
                written = os.write(master, pending[0])
                pending[0] = pending[0][written:]
                if not pending[0]:
                    pending.pop(0)
            ready, _, _ = select.select([master, slave], [], [], 0 if pending else 1)
            if slave in ready:
                reads.append(os.read(slave, 65536))
            if master in ready:
                echo += os.read(master, 65536)
    finally:
        os.close(slave)
        os.close(master)
    return {'echo': echo.hex(), 'reads': [r.hex() for r in reads]}


def shown(keys):
    return repr(b''.join(keys))


def main():
    node = sys.argv[1] if len(sys.argv) > 1 else 'node'
    seed = int(os.environ.get('ALGODEMOS_TTY_SEED', '20261225'))
    runs = int(os.environ.get('ALGODEMOS_TTY_RUNS', '500'))
    print(f'seed {seed} (ALGODEMOS_TTY_SEED), {runs} sequences (ALGODEMOS_TTY_RUNS)')
    rng = random.Random(seed)
    cases = [(written, keys, at_once) for written, keys in ((prompt(rng), sequence(rng)) for _ in range(runs))
             for at_once in (True, False)]
    began = time.monotonic()
    expected = [linux(written, keys, at_once) for written, keys, at_once in cases]
    here = os.path.dirname(os.path.abspath(__file__))
    driver = subprocess.run([node, os.path.join(here, 'against_linux.mjs')], check=True, capture_output=True,
                            input=json.dumps({'columns': COLUMNS, 'runs': [
                                {'written': written.hex(), 'keys': [k.hex() for k in keys], 'atOnce': at_once}
                                for written, keys, at_once in cases]}).encode())
    got = json.loads(driver.stdout)
    failures = 0
    for (written, keys, at_once), want, have in zip(cases, expected, got):
        if want != have:
            failures += 1
            if failures <= 5:
                how = 'at once' if at_once else 'key by key'
                print(f'not as Linux ({how}): after {written!r}, keys {shown(keys)}')
                for what in ('echo', 'reads'):
                    if want[what] != have[what]:
                        decode = (lambda x: bytes.fromhex(x)) if what == 'echo' else \
                            (lambda x: [bytes.fromhex(r) for r in x])
                        print(f'  {what} Linux:   {decode(want[what])!r}')
                        print(f'  {what} the tty: {decode(have[what])!r}')
    print(f'{len(cases)} runs of {runs} sequences in {time.monotonic() - began:.1f} s, {failures} not as Linux')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
