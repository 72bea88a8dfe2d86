#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the executables we ship carry the protections they were built with.

    security_check.py [--installer] [--stripped] FILE...

Compiler and linker flags are easy to lose in a toolchain update or a
changed option, and nothing else would notice: these are read back from the
files themselves.

Linux (ELF): position-independent (PIE), full RELRO (a GNU_RELRO segment
and BIND_NOW), a stack that is not executable, the stack protector
(__stack_chk_fail imported), and _FORTIFY_SOURCE: no function of the printf
family imported in its unchecked form, as FORTIFY turns every call of one
into its checked form. A program that imports none of them and no checked
function (__*_chk) either shows nothing of FORTIFY: it is not judged, and
its line says so. On arm64 besides, branch protection: BTI and PAC, as
the GNU property note marks them; the link marks them only where every
object carries them, the C library's start files too, so a program without
the note is not judged (Debian 12's start files carry none) and one with
the note must have both.

Windows (PE): ASLR (DYNAMIC_BASE) with its high-entropy form
(HIGH_ENTROPY_VA) and the relocations it needs (a .reloc section that the
relocations' directory entry points at, and not marked stripped: Windows
cannot move a file without them, whatever its flags say), an image base
above 4 GB, DEP (NX_COMPAT), and the stack protector (__stack_chk_fail in
the symbol table, so on the unstripped link; --stripped leaves it to that
file). --installer: an NSIS installer (or the uninstaller it writes), whose
stub is NSIS's C without a C library: the same ASLR with its relocations
and DEP, but neither the image base, which is NSIS's, nor the stack
protector, which needs the C library.

Prints one line per file, with what could not be judged in brackets, and
exits 1 if any protection is missing.
"""
import argparse
import re
import struct
import subprocess
import sys

# The printf family: with _FORTIFY_SOURCE=2 glibc's headers turn every call
# of these into its checked form (__NAME_chk), as the format itself is
# checked. Other functions (memcpy, read, ...) are checked only where the
# compiler knows the size of the buffer, so their plain import says nothing.
ALWAYS_CHECKED = {
    "printf", "fprintf", "dprintf", "sprintf", "snprintf", "vprintf", "vfprintf",
    "vdprintf", "vsprintf", "vsnprintf", "asprintf", "vasprintf", "wprintf",
    "fwprintf", "swprintf", "vwprintf", "vfwprintf", "vswprintf",
}

# The checked functions FORTIFY calls instead (__printf_chk, __memcpy_chk, ...).
CHECKED = re.compile(r"__\w+_chk")

IMAGE_BASE_ABOVE = 1 << 32

# arm64's branch protection, as readelf names it in the GNU property note:
# branch target identification and pointer authentication.
BRANCH_PROTECTION = ("BTI", "PAC")

# The PE header's DllCharacteristics flags the checks read.
PE_FLAGS = {"DYNAMIC_BASE": 0x0040, "NX_COMPAT": 0x0100, "HIGH_ENTROPY_VA": 0x0020}
# The file header's flag that the relocations were stripped.
RELOCS_STRIPPED = 0x0001


def elf_problems(path, unjudged):
    text = subprocess.run(
        ["readelf", "--wide", "--file-header", "--program-headers", "--dynamic", "--dyn-syms", "--notes", path],
        check=True, capture_output=True, text=True, env={"LC_ALL": "C"}).stdout
    problems = []
    if not re.search(r"^\s*Type:\s+DYN\b", text, re.M) or not re.search(r"\(FLAGS_1\).*\bPIE\b", text):
        problems.append("PIE")
    if not re.search(r"^\s*GNU_RELRO\b", text, re.M):
        problems.append("RELRO (no GNU_RELRO)")
    if not (re.search(r"\(FLAGS\).*\bBIND_NOW\b", text) or re.search(r"\(FLAGS_1\).*\bNOW\b", text)
            or re.search(r"\(BIND_NOW\)", text)):
        problems.append("RELRO (no BIND_NOW)")
    # Offset, addresses and sizes, then the flags (R, W, E) and the alignment.
    stack = re.search(r"^\s*GNU_STACK\s+(?:0x[0-9a-f]+\s+){5}([RWE ]+?)\s+0x", text, re.M)
    if not stack or "E" in stack.group(1):
        problems.append("non-executable stack")
    imported = set()
    for line in text.splitlines():
        fields = line.split()
        # Num: Value Size Type Bind Vis Ndx Name, with Ndx UND for imports.
        if len(fields) >= 8 and fields[0].endswith(":") and fields[6] == "UND":
            imported.add(fields[7].split("@")[0])
    if "__stack_chk_fail" not in imported:
        problems.append("stack protector")
    unchecked = sorted(imported & ALWAYS_CHECKED)
    if unchecked:
        problems.append("FORTIFY (calls %s unchecked)" % ", ".join(unchecked))
    elif not any(CHECKED.fullmatch(name) for name in imported):
        # Other calls (memcpy, read, ...) stay unchecked where the compiler
        # cannot see the buffer's size, with FORTIFY or without.
        unjudged.append("FORTIFY not judged: no printf-family call and no __*_chk imported")
    if re.search(r"^\s*Machine:\s+AArch64\b", text, re.M):
        marked = re.search(r"AArch64 feature: (.*)$", text, re.M)
        if not marked:
            unjudged.append("BTI/PAC not judged: no branch protection marked by the toolchain")
        else:
            lacking = [name for name in BRANCH_PROTECTION if name not in marked.group(1).replace(",", " ").split()]
            if lacking:
                problems.append("branch protection (%s not marked)" % ", ".join(lacking))
    return problems


def coff_symbols(image):
    """The names in a PE file's COFF symbol table, which a strip removes."""
    header = image.FILE_HEADER
    if not header.PointerToSymbolTable or not header.NumberOfSymbols:
        return set()
    data = image.__data__
    table = header.PointerToSymbolTable
    strings = table + 18 * header.NumberOfSymbols
    names = set()
    index = 0
    while index < header.NumberOfSymbols:
        entry = data[table + 18 * index:table + 18 * index + 18]
        if entry[:4] == b"\0\0\0\0":
            offset = struct.unpack_from("<I", entry, 4)[0]
            end = data.find(b"\0", strings + offset)
            names.add(data[strings + offset:end].decode("latin-1"))
        else:
            names.add(entry[:8].rstrip(b"\0").decode("latin-1"))
        index += 1 + entry[17]  # and its auxiliary records
    return names


def relocatable(image):
    """Whether the loader can move IMAGE: relocations in a .reloc section,
    found by their directory entry, and not marked stripped."""
    import pefile

    if image.FILE_HEADER.Characteristics & RELOCS_STRIPPED:
        return False
    entry = image.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
    return entry.Size > 0 and any(
        section.Name.rstrip(b"\0") == b".reloc" and section.SizeOfRawData and section.contains_rva(entry.VirtualAddress)
        for section in image.sections)


def pe_problems(path, installer, stripped):
    import pefile  # Debian's python3-pefile; Linux files need none

    image = pefile.PE(path, fast_load=True)
    flags = image.OPTIONAL_HEADER.DllCharacteristics
    problems = [name for name, bit in PE_FLAGS.items() if not flags & bit]
    if not relocatable(image):
        problems.append(".reloc section")
    if installer:
        return problems
    if image.OPTIONAL_HEADER.ImageBase < IMAGE_BASE_ABOVE:
        problems.append("image base above 4 GB (0x%x)" % image.OPTIONAL_HEADER.ImageBase)
    if not stripped and "__stack_chk_fail" not in coff_symbols(image):
        problems.append("stack protector (or no symbols: check the unstripped link)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--installer", action="store_true", help="the files are NSIS installers or uninstallers")
    parser.add_argument("--stripped", action="store_true",
                        help="Windows programs without symbols: leave the stack protector to their link")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = False
    for path in args.files:
        with open(path, "rb") as file:
            magic = file.read(4)
        unjudged = []
        if magic == b"\x7fELF":
            problems = elf_problems(path, unjudged)
        elif magic[:2] == b"MZ":
            problems = pe_problems(path, args.installer, args.stripped)
        else:
            problems = ["neither ELF nor PE"]
        aside = "".join(" (%s)" % text for text in unjudged)
        if problems:
            failed = True
            print("FAIL %s: missing %s%s" % (path, "; ".join(problems), aside))
        else:
            print("PASS %s%s" % (path, aside))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
