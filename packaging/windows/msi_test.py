#!/usr/bin/python3
"""The Windows Installer package as a school's IT uses it, under wine.

In a fresh wine prefix: a silent install (msiexec /i /qn) puts the files and
the Start menu shortcuts where they belong and one entry under "Apps &
Features"; the tests of the programs run against the installed .exe files;
installing the same package again, and installing it over an older version
(built here from the same source), leave one installed copy; an older version
refuses to install over it; a silent removal (msiexec /x /qn) leaves nothing
of the package in the prefix's files or registry.

Usage: msi_test.py SOURCE_DIR WINDOWS_BUILD_DIR
"""
import calendar
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
INSTALL_DIR = "Program Files/algodemos"
UNINSTALL = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PUBLISHER = "The algodemos developers"
DOWNGRADE_MESSAGE = "Eine neuere Version von algodemos ist bereits installiert."
# The tests of the test builds over chosen values (bin/chosen), which no package holds.
CHOSEN_TESTS = "SortsChosenArrays|EachReportTimesItsOwnStretch"

# What wine itself may keep of a package it has removed, with the reason.
KEPT_FOLDERS = {
    # msiexec's cache of installed packages: the folder stays once made, empty.
    "windows/Installer": "wine's cache of installed packages",
}
# wine's own records of installed products: it removes each product's entries
# but keeps the keys that held them, empty.
EMPTY_KEYS_KEPT = [
    r"HKEY_LOCAL_MACHINE\Software\Classes\Installer",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer",
]
# Made anew by each start of the wine server (volatile keys, never saved): the
# display and device state of the session, not the package's.
SESSION_KEYS = [
    r"HKEY_LOCAL_MACHINE\Hardware",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Video",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Class",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\ServiceCurrent",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\DeviceClasses",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Enum",
    r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles",
    r"HKEY_USERS\S-1-5-21-0-0-0-1000\Software\Wine\Temporary System Parameters",
    r"HKEY_CURRENT_USER\Software\Wine\Temporary System Parameters",
]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Prefix:
    def __init__(self, folder):
        self.folder = folder
        self.root = folder / "prefix"
        self.env = dict(os.environ, WINEPREFIX=str(self.root), WINEDEBUG="-all", WINESERVER=WINESERVER,
                        # No menu entries on the machine that runs the test; no .NET or Gecko.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.logs = 0

    def run(self, *words, **options):
        return subprocess.run([WINE, *words], env=self.env, stdin=subprocess.DEVNULL, **options)

    def start(self):
        shutil.rmtree(self.root, ignore_errors=True)
        self.root.mkdir(parents=True)
        self.boot("--init")

    def boot(self, *options):
        # The server and wine's services outlive wineboot: its output goes to a
        # file, since a pipe would stay open for as long as they run.
        with open(self.folder / "wineboot.log", "ab") as log:
            subprocess.run([WINESERVER, "-p"], env=self.env, check=True, stdout=log, stderr=log)
            self.run("wineboot", *options, check=True, stdout=log, stderr=log)

    def stop(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False, stderr=subprocess.DEVNULL)

    def msiexec(self, action, package):
        """msiexec ACTION PACKAGE /qn with a full log: its status and the log's text."""
        self.logs += 1
        log = self.folder / ("msiexec-%d.log" % self.logs)
        status = self.run("msiexec", action, str(package), "/qn", "/l*v", str(log)).returncode
        text = log.read_bytes().decode("cp1252", errors="replace") if log.exists() else "(no log)"
        return status, text

    def msiexec_ok(self, action, package):
        status, log = self.msiexec(action, package)
        check(status == 0, "msiexec %s %s: status %d; its log:\n%s" % (action, package.name, status, log))

    def registry(self, key=None):
        """The registry (or one key of it) as wine's regedit exports it: {key: [value lines]}."""
        export = self.folder / "export.reg"
        export.unlink(missing_ok=True)
        self.run("regedit", "/E", str(export), *([key] if key else []), check=True)
        text = export.read_bytes().decode("utf-16")
        keys = {}
        current = None
        for line in text.replace("\\\r\n  ", "").splitlines():
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                keys[current] = []
            elif current is not None and line:
                keys[current].append(line)
        return keys

    def files(self):
        drive = self.root / "drive_c"
        return sorted(str(p.relative_to(drive)) + ("/" if p.is_dir() and not p.is_symlink() else "")
                      for p in drive.rglob("*"))

    def start_menu(self):
        # wine puts the shortcuts of a per-machine package into the user's Start
        # menu; Windows into the one of all users. Whichever holds the folder.
        for menu in ("ProgramData/Microsoft/Windows/Start Menu/Programs",
                     "users/%s/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" % os.environ.get("USER", "root")):
            folder = self.root / "drive_c" / menu / "algodemos"
            if folder.exists():
                return folder
        return None


def shortcut(path):
    """The target, working folder and comment of a Windows shortcut (.lnk)."""
    data = path.read_bytes()
    check(data[:4] == b"L\0\0\0", "%s is no shortcut" % path.name)
    (flags,) = struct.unpack_from("<I", data, 0x14)
    at = 0x4C
    if flags & 0x01:  # the target as a list of shell items
        (size,) = struct.unpack_from("<H", data, at)
        at += 2 + size
    target = None
    if flags & 0x02:  # the target's path
        size, _, _, _, base = struct.unpack_from("<IIIII", data, at)
        target = data[at + base:data.index(b"\0", at + base)].decode("cp1252")
        at += size
    strings = {}
    for flag, name in ((0x04, "comment"), (0x08, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & flag:
            (count,) = struct.unpack_from("<H", data, at)
            width = 2 if flags & 0x80 else 1
            raw = data[at + 2:at + 2 + count * width]
            strings[name] = raw.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            at += 2 + count * width
    return target, strings.get("folder"), strings.get("comment")


def descriptions(source, programs):
    """Each program's one line, from the NAME section of its manual page."""
    lines = {}
    for program in programs:
        page = (source / "man" / (program + ".1")).read_text(encoding="utf-8")
        match = re.search(r"^\.SH \"?(?:BEZEICHNUNG|NAME)\"?\n%s \\- (.*)$" % re.escape(program), page, re.M)
        check(match, "no NAME line in man/%s.1" % program)
        lines[program] = match.group(1)
    return lines


def installed_entries(prefix):
    keys = prefix.registry(UNINSTALL)
    entries = []
    for key, values in keys.items():
        fields = dict(re.match(r'^"([^"]*)"=(.*)$', v).groups() for v in values if v.startswith('"'))
        if fields.get("DisplayName") == '"algodemos"':
            entries.append((key, fields))
    return entries


def check_installed(prefix, version, expected, programs, lines):
    folder = prefix.root / "drive_c" / INSTALL_DIR
    check(folder.is_dir(), "no folder C:\\%s" % INSTALL_DIR.replace("/", "\\"))
    names = sorted(p.name for p in folder.iterdir())
    check(names == sorted(expected), "C:\\%s holds %s, not %s" % (INSTALL_DIR.replace("/", "\\"), names, sorted(expected)))
    for name, path in expected.items():
        check((folder / name).read_bytes() == path.read_bytes(), "%s is not the file of the package" % name)

    menu = prefix.start_menu()
    check(menu is not None, "no Start menu folder algodemos")
    links = sorted(p.name for p in menu.iterdir())
    wanted = sorted([p + ".lnk" for p in programs] + ["LIESMICH.lnk"])
    check(links == wanted, "the Start menu folder holds %s, not %s" % (links, wanted))
    base = "C:\\" + INSTALL_DIR.replace("/", "\\")
    for program in programs:
        target, working, comment = shortcut(menu / (program + ".lnk"))
        check(target == base + "\\" + program + ".exe", "%s.lnk points at %s" % (program, target))
        check(working is not None and working.rstrip("\\") == base, "%s.lnk starts in %s" % (program, working))
        check(comment == lines[program], "%s.lnk has the comment %r, not %r" % (program, comment, lines[program]))
    target, _, _ = shortcut(menu / "LIESMICH.lnk")
    check(target == base + "\\LIESMICH.txt", "LIESMICH.lnk points at %s" % target)

    entries = installed_entries(prefix)
    check(len(entries) == 1, "%d entries of algodemos under Apps & Features: %s"
          % (len(entries), ", ".join("%s (%s)" % (key.rsplit("\\", 1)[1], fields.get("DisplayVersion"))
                                     for key, fields in entries)))
    _, fields = entries[0]
    check(fields.get("DisplayVersion") == '"%s"' % version, "Apps & Features shows version %s" % fields.get("DisplayVersion"))
    check(fields.get("Publisher") == '"%s"' % PUBLISHER, "Apps & Features shows publisher %s" % fields.get("Publisher"))
    check("Lizenz: MIT" in fields.get("Comments", ""), "no licence in the comment: %s" % fields.get("Comments"))
    check(fields.get("Language") == "dword:00000407", "the language is %s, not German" % fields.get("Language"))


def under(key, roots):
    return any(key == root or key.startswith(root + "\\") for root in roots)


def compare_with(before_files, before_registry, prefix):
    after_files = prefix.files()
    added = [f for f in after_files if f not in set(before_files) and f.rstrip("/") not in KEPT_FOLDERS]
    removed = [f for f in before_files if f not in set(after_files)]
    check(not added and not removed, "after the removal the prefix has these files more: %s, these less: %s"
          % (added, removed))
    after_registry = prefix.registry()
    differences = []
    for key in sorted(set(before_registry) | set(after_registry)):
        old, new = before_registry.get(key), after_registry.get(key)
        if under(key, SESSION_KEYS) or old is None and new == [] and under(key, EMPTY_KEYS_KEPT):
            continue
        if old != new:
            differences.append("[%s]" % key)
            differences += ["- " + line for line in old or [] if line not in (new or [])]
            differences += ["+ " + line for line in new or [] if line not in (old or [])]
            if new is None:
                differences.append("  (key removed)")
            elif old is None:
                differences.append("  (key added)")
    check(not differences, "after the removal the registry differs:\n" + "\n".join(differences))


def older(version):
    parts = [int(p) for p in version.split(".")]
    check(parts > [0, 1, 0], "version %s: no older version to upgrade from" % version)
    return "0.1.0"


def main():
    source, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    version = re.search(r"^project\(algodemos VERSION ([0-9.]+)", (source / "CMakeLists.txt").read_text(), re.M).group(1)
    package = build / ("algodemos-%s-x64.msi" % version)
    check(package.exists(), "%s is not built: cmake --workflow --preset windows" % package)
    programs = (build / "programs.txt").read_text().split()
    lines = descriptions(source, programs)
    work = build / "msi-test"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir()

    # The files of the zip: what the package must install, byte for byte.
    files = work / "files"
    with zipfile.ZipFile(build / ("algodemos-%s-Windows.zip" % version)) as archive:
        archive.extractall(files)
        # The zip's times are the source's date, in UTC.
        source_date = calendar.timegm(archive.infolist()[0].date_time + (0, 0, 0))
    files = files / ("algodemos-%s" % version)
    expected = {p.name: p for p in files.iterdir()}
    wanted = sorted([p + ".exe" for p in programs] + [p + ".txt" for p in programs] + ["LIESMICH.txt", "LICENSE.txt"])
    check(sorted(expected) == wanted, "the zip holds %s, not %s" % (sorted(expected), wanted))

    # An older version of the same source, to upgrade from.
    old_version = older(version)
    old_package = work / ("algodemos-%s-x64.msi" % old_version)
    subprocess.run(["cmake", "-DWXS=%s" % (build / "packaging" / "algodemos.wxs"), "-DFILES=%s" % files,
                    "-DVERSION=%s" % old_version, "-DSOURCE_DATE=%d" % source_date, "-DOUTPUT=%s" % old_package,
                    "-P", str(source / "packaging" / "windows" / "msi.cmake")], check=True)

    prefix = Prefix(work)
    prefix.start()
    try:
        # wine completes the prefix at its second start (network cards, a Run
        # key): that start comes before the snapshot, as the tests below make one.
        prefix.stop()
        prefix.boot()
        before_files, before_registry = prefix.files(), prefix.registry()

        prefix.msiexec_ok("/i", package)
        check_installed(prefix, version, expected, programs, lines)
        print("installed: %d files in C:\\%s, %d shortcuts, one entry of version %s"
              % (len(expected), INSTALL_DIR.replace("/", "\\"), len(programs) + 1, version))

        # The tests of the programs against the installed files (wine64's known
        # crash at a program's end is retried by ctest, as in the preset windows-tests).
        installed = prefix.root / "drive_c" / INSTALL_DIR
        tests = build.parent / "build-windows-msi-tests"
        subprocess.run(["cmake", "--preset", "windows-tests", "-B", str(tests),
                        "-DALGODEMOS_TEST_PROGRAM_DIR=%s" % installed], cwd=source, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(tests), "--target", "algodemos_program_tests"], check=True,
                       stdout=subprocess.DEVNULL)
        # Their fixture starts a wine server of its own and stops it at the end.
        prefix.stop()
        subprocess.run(["ctest", "--test-dir", str(tests), "--label-regex", "programs", "--exclude-regex",
                        CHOSEN_TESTS, "--output-on-failure", "--no-tests=error", "--parallel", "4",
                        "--repeat", "until-pass:3"], env=prefix.env, check=True)
        prefix.boot()

        prefix.msiexec_ok("/i", package)
        check_installed(prefix, version, expected, programs, lines)
        print("installed again: one copy")

        prefix.msiexec_ok("/x", package)
        prefix.msiexec_ok("/i", old_package)
        check_installed(prefix, old_version, expected, programs, lines)
        prefix.msiexec_ok("/i", package)
        check_installed(prefix, version, expected, programs, lines)
        print("upgraded from %s: one copy, of version %s" % (old_version, version))

        # Windows writes the launch condition's message into the log; wine only
        # that the launch conditions failed. The message is the package's.
        status, log = prefix.msiexec("/i", old_package)
        # 1603, a fatal error, seen through an 8-bit exit status.
        check(status == 1603 % 256, "version %s over %s: status %d, not 1603 %% 256" % (old_version, version, status))
        check(re.search(r"Action ended [0-9:]+: LaunchConditions\. Return value 0\.", log) or DOWNGRADE_MESSAGE in log,
              "version %s over %s: its launch condition did not refuse it:\n%s" % (old_version, version, log))
        conditions = subprocess.run(["msiinfo", "export", str(old_package), "LaunchCondition"], check=True,
                                    capture_output=True, encoding="utf-8").stdout
        check("NOT WIX_DOWNGRADE_DETECTED\t" + DOWNGRADE_MESSAGE in conditions,
              "the package has no German message for a downgrade:\n" + conditions)
        check_installed(prefix, version, expected, programs, lines)
        print("version %s refused over %s (status %d): %s" % (old_version, version, status, DOWNGRADE_MESSAGE))

        prefix.msiexec_ok("/x", package)
        compare_with(before_files, before_registry, prefix)
        print("removed: nothing of the package left in the prefix")
    finally:
        prefix.stop()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("msi_test: %s" % failure, file=sys.stderr)
        sys.exit(1)
