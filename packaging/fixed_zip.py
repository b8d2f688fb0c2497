#!/usr/bin/python3
"""Rewrites a zip in a fixed form, so that its bytes depend on its files alone.

usage: packaging/fixed_zip.py ZIP   (SOURCE_DATE_EPOCH: the date every entry gets)

Entries sorted by name, each folder as an entry of its own; every date SOURCE_DATE_EPOCH (UTC);
permissions 0644 for files and 0755 for folders; no owner, no extra fields; deflated at level 9.
The zip is replaced whole (a temporary file beside it, renamed into place).
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--help":
        print(__doc__.strip().splitlines()[2])
        return 0
    if len(sys.argv) != 2:
        print("usage: fixed_zip.py ZIP", file=sys.stderr)
        return 2
    path = sys.argv[1]
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch.isdigit():
        print(f"fixed_zip.py: SOURCE_DATE_EPOCH is {epoch!r}, not a number of seconds",
              file=sys.stderr)
        return 2
    date = time.gmtime(int(epoch))[:6]
    try:
        with zipfile.ZipFile(path) as source:
            entries = {info.filename: source.read(info) for info in source.infolist()}
    except (OSError, zipfile.BadZipFile) as error:
        print(f"fixed_zip.py: {path}: {error}", file=sys.stderr)
        return 1
    # Every folder on the way to a file is an entry too.
    for name in list(entries):
        parts = name.rstrip("/").split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            entries.setdefault("/".join(parts[:depth]) + "/", b"")
    temporary = path + ".tmp"
    with zipfile.ZipFile(temporary, "w") as target:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=date)
            info.create_system = 3  # Unix, so that the permissions below are read
            if name.endswith("/"):
                info.external_attr = (0o40755 << 16) | 0x10  # a folder, for DOS too
                target.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                target.writestr(info, entries[name], compresslevel=9)
    os.replace(temporary, path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
