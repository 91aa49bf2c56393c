#!/usr/bin/env python3
"""Checks the manual pages as a reader sees them under man against the programs.

Each page is rendered with man (man-db) at 80 columns into a pipe, as a UTF-8
terminal gets it. Every example there (.EX) must be a block of lines that the
real program prints for the input named below, with the console's echo of that
input: tabs expanded, and every empty line written as a line holding only the
mark the pages explain (a pilcrow), since man squeezes runs of empty lines into
one. Only the clock readings and times are masked. No word may be hyphenated,
neither in a UTF-8 locale nor in the C locale (where man renders ASCII).

    check_examples.py --man /usr/bin/man --programs build/bin man/*.1
"""

import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

EMPTY_LINE = "\N{PILCROW SIGN}"

# Where a program waits for a line of input: the console echoes the line there.
PRIME_PROMPTS = re.compile(r"sollen:\t|\(N\)ein\?|Tschuess \.\.\.")

TIMES = [
    (re.compile(r"^-?[0-9]+$"), "#"),
    (re.compile(r"^-?[0-9]+:1000$"), "#:1000"),
    (re.compile(r"(Benoetigte Zeit: )-?[0-9.e+]+"), r"\1#"),
]


def timing_report(lines):
    """The last timing report: from the start reading to the last line with a time."""
    for start in range(len(lines) - 2, -1, -1):
        if re.fullmatch(r"-?[0-9]+", lines[start]) and re.fullmatch(r"-?[0-9]+:1000", lines[start + 1]):
            end = max(i for i, line in enumerate(lines) if line.startswith("Benoetigte Zeit: "))
            return lines[start:end + 1]
    raise AssertionError("no timing report in the output")


def whole_dialogue(lines):
    while lines and lines[-1] == "":
        lines = lines[:-1]
    return lines


# page: the program, its input, where it waits for a line, which lines the
# example shows, and whether the times are masked.
CASES = {
    "twinrun": ("twinrun", "\n\n", None, timing_report, True),
    "pickmin": ("pickmin", "\n\n", None, timing_report, True),
    "swapwatch": ("swapwatch", "\n\n", None, timing_report, True),
    "swapclock": ("swapclock", "\n\n", None, timing_report, True),
    "primehunt": ("primehunt", "0\n20\nj\n-5\n10\n30\nn\n\n", PRIME_PROMPTS, whole_dialogue, False),
}


def console(output, given, prompts):
    """What a console shows: the output with each input line echoed where it is read."""
    lines = given.splitlines(keepends=True)
    shown = ""
    rest = output
    while prompts is not None and lines:
        found = prompts.search(rest)
        if not found:
            break
        shown += rest[:found.end()] + lines.pop(0)
        rest = rest[found.end():]
    return shown + rest + "".join(lines)


def masked(line, mask):
    if mask:
        for pattern, replacement in TIMES:
            line = pattern.sub(replacement, line)
    return line


def as_rendered(lines):
    return [line.expandtabs(8).rstrip() or EMPTY_LINE for line in lines]


def find_block(rendered, block, mask):
    """The line of rendered where block stands as a whole example, or None."""
    for i, line in enumerate(rendered):
        indent = len(line) - len(line.lstrip(" "))
        if indent == 0 or i + len(block) > len(rendered):
            continue
        body = [masked(r[indent:], mask) if r.startswith(" " * indent) else None
                for r in rendered[i:i + len(block)]]
        flanked = (i == 0 or rendered[i - 1] == "") and \
                  (i + len(block) == len(rendered) or rendered[i + len(block)] == "")
        if body == block and flanked:
            return i
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--man", required=True)
    parser.add_argument("--programs", required=True, type=Path)
    parser.add_argument("pages", nargs="+", type=Path)
    args = parser.parse_args()

    failures = 0
    for page in args.pages:
        for locale in ("C", "C.UTF-8"):
            # man-db's seccomp filter kills a preloaded library's calls (faketime's, in
            # a build under reprotest); the pages are trusted.
            environment = dict(os.environ, LC_ALL=locale, LANG=locale, MANWIDTH="80", MANPAGER="cat",
                               PAGER="cat", MAN_DISABLE_SECCOMP="1")
            environment.pop("MAN_KEEP_FORMATTING", None)
            rendered_text = subprocess.run([args.man, "-l", str(page)], env=environment, check=True,
                                           capture_output=True).stdout.decode("utf-8", "replace")
            rendered = [line.rstrip() for line in rendered_text.splitlines()]
            hyphenated = [line for line in rendered if re.search(r"[^\W\d_]-$", line)]
            if hyphenated:
                print(f"{page}: hyphenated under man in the locale {locale}:", *hyphenated, sep="\n  ")
                failures += 1

        examples = page.read_text(encoding="utf-8").count("\n.EX\n")
        program, given, prompts, select, mask = CASES[page.stem]
        run = subprocess.run([str(args.programs / program)], input=given.encode(), capture_output=True,
                             check=True)
        shown = console(run.stdout.decode("ascii"), given, prompts)
        block = [masked(line, mask) for line in as_rendered(select(shown.split("\n")))]
        at = find_block(rendered, block, mask)
        if examples != 1 or at is None:
            print(f"{page}: {examples} examples; the example does not show what {program} prints. Expected:")
            print(*block, sep="\n")
            print("--- man shows:")
            print(*rendered, sep="\n")
            failures += 1
        else:
            print(f"{page}: the example matches {program}'s output, lines {at + 1} to {at + len(block)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
