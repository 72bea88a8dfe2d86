#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Moves a 64-bit Windows program to another image base by its own
relocations, as Windows' loader does when ASLR puts it elsewhere.

    rebase.py PROGRAM MOVED BASE

Adds the distance to every address its relocations name and writes the
result, whose header names BASE, to MOVED; data behind the image (an NSIS
installer's) is kept as it is. Wine loads a program at the base its header
names, so the moved file runs at BASE only if the relocations name every
address in it: one they miss still points at the old base, where nothing
is mapped. Exits 1 if the file has no relocations or one of another kind
than a 64-bit address.
"""
import struct
import sys

import pefile  # Debian's python3-pefile

# Where the image base lies in a PE32+ optional header.
IMAGE_BASE_AT = 24
ADDRESS = pefile.RELOCATION_TYPE["IMAGE_REL_BASED_DIR64"]
PADDING = pefile.RELOCATION_TYPE["IMAGE_REL_BASED_ABSOLUTE"]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    program, moved, base = sys.argv[1], sys.argv[2], int(sys.argv[3], 0)
    image = pefile.PE(program)
    blocks = getattr(image, "DIRECTORY_ENTRY_BASERELOC", [])
    if not blocks:
        sys.exit("%s has no relocations: it cannot be moved" % program)
    distance = base - image.OPTIONAL_HEADER.ImageBase
    data = bytearray(image.__data__)
    count = 0
    for block in blocks:
        for entry in block.entries:
            if entry.type == PADDING:
                continue
            if entry.type != ADDRESS:
                sys.exit("%s: a relocation of kind %d at 0x%x, not a 64-bit address" % (program, entry.type, entry.rva))
            at = image.get_offset_from_rva(entry.rva)
            struct.pack_into("<Q", data, at, (struct.unpack_from("<Q", data, at)[0] + distance) % (1 << 64))
            count += 1
    struct.pack_into("<Q", data, image.OPTIONAL_HEADER.get_file_offset() + IMAGE_BASE_AT, base)
    with open(moved, "wb") as file:
        file.write(data)
    print("%s: %d addresses moved from 0x%x to 0x%x" % (moved, count, image.OPTIONAL_HEADER.ImageBase, base))


if __name__ == "__main__":
    main()
