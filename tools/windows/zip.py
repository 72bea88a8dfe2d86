#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs files into a zip that depends on nothing but their names and bytes.

    zip.py OUTPUT.zip MEMBER...      (run in the folder the members lie in)

`cmake -E tar --format=zip` and Info-ZIP's `zip` keep what differs between
two builders of the same files: access and change times, the owner's uid and
gid, the modes the umask left, and a DOS time in the local time zone. Here
every member has the same time (SOURCE_DATE_EPOCH, else 2000-01-01, in UTC),
the modes of a plain file (rw-r--r--) as Unix and Windows tools both read
them, no extra fields, and the order given.
"""
import os
import sys
import time
import zipfile

# The time without SOURCE_DATE_EPOCH, and the earliest a DOS time can say.
FALLBACK_EPOCH = 946684800  # 2000-01-01 00:00:00 UTC
DOS_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: zip.py OUTPUT.zip MEMBER...")
    output, members = argv[1], argv[2:]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", FALLBACK_EPOCH))
    date_time = time.gmtime(max(epoch, DOS_EPOCH))[:6]
    with zipfile.ZipFile(output, "w") as archive:
        for name in members:
            info = zipfile.ZipInfo(name, date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = 0o100644 << 16
            with open(name, "rb") as member:
                archive.writestr(info, member.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv)
