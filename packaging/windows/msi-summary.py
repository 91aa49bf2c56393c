#!/usr/bin/python3
"""Sets what wixl leaves to chance or to the clock in a Windows Installer package.

wixl draws the package code (the summary's revision number) at random, writes
the build's time as the dates "Created" and "Last saved", and names English
(1033) as the package's language. This rewrites these fields of the summary
information stream in place, at the same length: the package code as a
name-based UUID of the version and of every other stream's bytes, both dates
as the source's date, and the language as German (1031).

Usage: msi-summary.py PACKAGE VERSION SOURCE_DATE_EPOCH
"""
import hashlib
import struct
import sys
import uuid

import olefile

NAMESPACE = uuid.UUID("0C7E5B2A-3D91-4F68-A1E4-92B6D8F03C57")
SUMMARY = "\x05SummaryInformation"
TEMPLATE, REVISION, CREATED, SAVED = 7, 9, 12, 13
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


def set_string(stream, at, text):
    kind, length = struct.unpack_from("<II", stream, at)
    value = text.encode("ascii") + b"\0"
    if kind != VT_LPSTR or length != len(value):
        raise SystemExit("summary property at %d: %r is not a string of %d bytes" % (at, text, length))
    stream[at + 8:at + 8 + length] = value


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
        set_time(stream, offsets[CREATED], epoch)
        set_time(stream, offsets[SAVED], epoch)
        ole.write_stream(SUMMARY, bytes(stream))


if __name__ == "__main__":
    main()
