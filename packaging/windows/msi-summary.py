#!/usr/bin/python3
"""Sets what wixl leaves to chance or to the clock in a Windows Installer package.

wixl draws the package code (the summary's revision number) at random, writes
the build's time as the dates "Created" and "Last saved", and names English
(1033) as the package's language and "Installation Database" as its title.
This rewrites these fields of the summary information stream in place, each in
the room it had: the package code as a name-based UUID of the version and of
every other stream's bytes, both dates as the source's date, the language as
German (1031) and the title in German.

Usage: msi-summary.py PACKAGE VERSION SOURCE_DATE_EPOCH
"""
import hashlib
import struct
import sys
import uuid

import olefile

NAMESPACE = uuid.UUID("0C7E5B2A-3D91-4F68-A1E4-92B6D8F03C57")
SUMMARY = "\x05SummaryInformation"
TITLE, TEMPLATE, REVISION, CREATED, SAVED = 2, 7, 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64


def properties(stream):
    """The offset of each property's value in the stream, by its id."""
    (count,) = struct.unpack_from("<I", stream, 24)
    if count != 1:
        raise SystemExit("the summary information holds %d sections, not 1" % count)
    (section,) = struct.unpack_from("<I", stream, 44)
    _, entries = struct.unpack_from("<II", stream, section)
    offsets = {}
    for i in range(entries):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        offsets[pid] = section + offset
    return offsets


def padded(length):
    return (length + 3) // 4 * 4


def set_string(stream, at, text):
    """A string property, its length counting the closing NUL, its room a multiple of 4 bytes."""
    kind, length = struct.unpack_from("<II", stream, at)
    value = text.encode("cp1252") + b"\0"
    if kind != VT_LPSTR or padded(length) != padded(len(value)):
        raise SystemExit("summary property at %d: %r does not fit the room of %d bytes" % (at, text, padded(length)))
    struct.pack_into("<I", stream, at + 4, len(value))
    stream[at + 8:at + 8 + padded(length)] = value.ljust(padded(length), b"\0")


def set_time(stream, at, seconds):
    (kind,) = struct.unpack_from("<I", stream, at)
    if kind != VT_FILETIME:
        raise SystemExit("summary property at %d is no time" % at)
    # FILETIME: 100 ns steps since 1601-01-01 UTC.
    struct.pack_into("<Q", stream, at + 4, (seconds + 11644473600) * 10000000)


def main():
    package, version, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with olefile.OleFileIO(package, write_mode=True) as ole:
        content = hashlib.sha256()
        for path in sorted(ole.listdir(streams=True, storages=False)):
            name = "/".join(path)
            if name != SUMMARY:
                data = ole.openstream(path).read()
                content.update(struct.pack("<II", len(name), len(data)) + name.encode("utf-8") + data)
        stream = bytearray(ole.openstream(SUMMARY).read())
        offsets = properties(stream)
        code = uuid.uuid5(NAMESPACE, "package %s %s" % (version, content.hexdigest()))
        set_string(stream, offsets[REVISION], "{%s}" % str(code).upper())
        set_string(stream, offsets[TEMPLATE], "x64;1031")
        set_string(stream, offsets[TITLE], "Installationsdatenbank")
        set_time(stream, offsets[CREATED], epoch)
        set_time(stream, offsets[SAVED], epoch)
        ole.write_stream(SUMMARY, bytes(stream))


if __name__ == "__main__":
    main()
