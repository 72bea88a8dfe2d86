#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shows each check of tools/security_check.py failing where it should.

    security_check_test.py CHECKER elf|pe

Builds tiny C programs with every protection the checker reads and without
one of them at a time (gcc for ELF, MinGW-w64's gcc for PE), and runs the
checker on each: the program with all of them must pass, each of the others
must fail naming the one it lacks, and nothing else. Our own programs have
every protection, so only these show that a lost one would be seen.

Prints one line per case and exits 1 if any case went otherwise; 77 (a skip
for CTest) where MinGW-w64's gcc, or the checker's reader of PE headers, is
not installed.
"""
import importlib.util
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIPPED = 77

# The module the checker reads PE headers with, and Debian's package of it,
# which tools/dev test installs with the test packages.
PE_READER, PE_READER_PACKAGE = "pefile", "python3-pefile"

# The first of these found builds the programs of its format.
COMPILERS = {
    "elf": ["gcc"],
    "pe": ["x86_64-w64-mingw32-gcc-posix", "x86_64-w64-mingw32-gcc"],
}

# A printf with a format the compiler cannot turn into puts, which FORTIFY
# always replaces by __printf_chk; a stack buffer for the stack protector.
PRINTS = r"""
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    char name[64];
    strncpy(name, argv[0], sizeof name - 1);
    name[sizeof name - 1] = '\0';
    printf("%d %s\n", argc, name);
    return 0;
}
"""

# No function of the printf family: a copy into a buffer of known size,
# which FORTIFY checks (__strcpy_chk) and which without it says nothing.
COPIES = r"""
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    char name[64];
    strcpy(name, argv[argc - 1]);
    puts(name);
    return 0;
}
"""

# Every protection, each stated, whatever the toolchain's defaults; a case's
# own flags come after and undo one.
ELF_FLAGS = ["-O2", "-D_FORTIFY_SOURCE=2", "-fstack-protector-all", "-fPIE", "-pie",
             "-Wl,-z,relro", "-Wl,-z,now", "-Wl,-z,noexecstack"]
PE_FLAGS = ["-O2", "-fstack-protector-all", "-Wl,--dynamicbase", "-Wl,--high-entropy-va",
            "-Wl,--nxcompat", "-Wl,--image-base,0x140000000"]

PE_STACK = "stack protector (or no symbols: check the unstripped link)"
FORTIFY_UNJUDGED = "FORTIFY not judged: no printf-family call and no __*_chk imported"

# The DLL characteristics' ASLR bits, and where the field lies in a PE file.
DYNAMIC_BASE = 0x0040
HIGH_ENTROPY_VA = 0x0020
NX_COMPAT = 0x0100
PE_HEADER_OFFSET_AT = 0x3c
DLL_CHARACTERISTICS_AT = 4 + 20 + 70  # signature, file header, optional header's field
# The file header's flag that the relocations were stripped, and where its
# characteristics lie.
RELOCS_STRIPPED = 0x0001
CHARACTERISTICS_AT = 4 + 18  # signature, the file header's field
# Where a PE32+ file's directory entry of its relocations lies: the fifth of
# the optional header's data directories, each an address and a size.
RELOCATIONS_ENTRY_AT = 4 + 20 + 112 + 5 * 8


class Case:
    """A program, built with FLAGS added, that the checker run with OPTIONS
    must pass (MISSING empty) or fail, missing exactly MISSING. PATCH, if
    given, makes of the linked file what no linker flag makes."""

    def __init__(self, name, source, flags, missing=(), options=(), aside=None, patch=None):
        self.name = name
        self.source = source
        self.flags = list(flags)
        self.missing = list(missing)
        self.options = list(options)
        self.aside = aside
        self.patch = patch


def set_header_bits(path, field_at, bits):
    """Sets BITS in the 16-bit field at FIELD_AT past the PE signature of the
    file at PATH."""
    with open(path, "r+b") as file:
        image = bytearray(file.read())
        at = struct.unpack_from("<I", image, PE_HEADER_OFFSET_AT)[0] + field_at
        struct.pack_into("<H", image, at, struct.unpack_from("<H", image, at)[0] | bits)
        file.seek(0)
        file.write(image)


def set_dll_characteristics(path, bits):
    """Sets BITS in the optional header's DllCharacteristics."""
    set_header_bits(path, DLL_CHARACTERISTICS_AT, bits)


def set_characteristics(path, bits):
    """Sets BITS in the file header's Characteristics."""
    set_header_bits(path, CHARACTERISTICS_AT, bits)


def clear_relocations_entry(path):
    """Empties the directory entry of the relocations, which a .reloc
    section that makensis moved without it would have lost."""
    with open(path, "r+b") as file:
        image = bytearray(file.read())
        at = struct.unpack_from("<I", image, PE_HEADER_OFFSET_AT)[0] + RELOCATIONS_ENTRY_AT
        struct.pack_into("<II", image, at, 0, 0)
        file.seek(0)
        file.write(image)


ELF_CASES = [
    Case("every protection", PRINTS, []),
    Case("no PIE", PRINTS, ["-fno-PIE", "-no-pie"], ["PIE"]),
    Case("no GNU_RELRO", PRINTS, ["-Wl,-z,norelro"], ["RELRO (no GNU_RELRO)"]),
    Case("lazy binding", PRINTS, ["-Wl,-z,lazy"], ["RELRO (no BIND_NOW)"]),
    Case("executable stack", PRINTS, ["-Wl,-z,execstack"], ["non-executable stack"]),
    Case("no stack protector", PRINTS, ["-fno-stack-protector"], ["stack protector"]),
    Case("no FORTIFY, printf", PRINTS, ["-U_FORTIFY_SOURCE"], ["FORTIFY (calls printf unchecked)"]),
    Case("FORTIFY, a checked copy only", COPIES, []),
    Case("no FORTIFY, no printf", COPIES, ["-U_FORTIFY_SOURCE"], aside=FORTIFY_UNJUDGED),
]

PE_CASES = [
    Case("every protection", PRINTS, []),
    # The linker drops high-entropy ASLR with ASLR itself.
    Case("no ASLR", PRINTS, ["-Wl,--disable-dynamicbase"], ["DYNAMIC_BASE", "HIGH_ENTROPY_VA"]),
    Case("no high-entropy ASLR", PRINTS, ["-Wl,--disable-high-entropy-va"], ["HIGH_ENTROPY_VA"]),
    Case("no DEP", PRINTS, ["-Wl,--disable-nxcompat"], ["NX_COMPAT"]),
    # The linker drops the ASLR flags with the relocations; set back, they
    # claim an ASLR the loader cannot give, as Debian's NSIS stub does.
    Case("ASLR flags without relocations", PRINTS, ["-Wl,--disable-reloc-section"], [".reloc section"],
         patch=lambda path: set_dll_characteristics(path, DYNAMIC_BASE | HIGH_ENTROPY_VA)),
    Case("image base below 4 GB", PRINTS, ["-Wl,--image-base,0x400000"], ["image base above 4 GB (0x400000)"]),
    Case("no stack protector", PRINTS, ["-fno-stack-protector"], [PE_STACK]),
    Case("stripped", PRINTS, ["-s"], [PE_STACK]),
    Case("stripped, --stripped", PRINTS, ["-s"], options=["--stripped"]),
    # An installer (and the uninstaller it writes) needs the program's ASLR
    # with its relocations and DEP, but neither its image base nor the stack
    # protector, which NSIS's stub, C without a C library, cannot have.
    Case("installer: every protection", PRINTS, [], options=["--installer"]),
    Case("installer: every flag and its relocations, no stack protector", PRINTS, ["-fno-stack-protector"],
         options=["--installer"]),
    Case("installer: no ASLR flag", PRINTS, ["-Wl,--disable-dynamicbase"], ["DYNAMIC_BASE", "HIGH_ENTROPY_VA"],
         ["--installer"]),
    Case("installer: no high-entropy ASLR", PRINTS, ["-Wl,--disable-high-entropy-va"], ["HIGH_ENTROPY_VA"],
         ["--installer"]),
    Case("installer: no DEP", PRINTS, ["-Wl,--disable-nxcompat"], ["NX_COMPAT"], ["--installer"]),
    # As the release 1.1.0 shipped, from Debian 13's NSIS stub: every flag
    # set by makensis, no relocations.
    Case("installer: the flags only", PRINTS, ["-fno-stack-protector", "-Wl,--disable-reloc-section"],
         [".reloc section"], ["--installer"],
         patch=lambda path: set_dll_characteristics(path, DYNAMIC_BASE | HIGH_ENTROPY_VA | NX_COMPAT)),
    # As Debian 13's NSIS stubs are: DEP only, no relocations.
    Case("installer: DEP only", PRINTS, ["-Wl,--disable-reloc-section"],
         ["DYNAMIC_BASE", "HIGH_ENTROPY_VA", ".reloc section"], ["--installer"]),
    # Relocations that the file header says are stripped are not used.
    Case("installer: relocations marked stripped", PRINTS, [], [".reloc section"], ["--installer"],
         patch=lambda path: set_characteristics(path, RELOCS_STRIPPED)),
    Case("installer: relocations without their directory entry", PRINTS, [], [".reloc section"], ["--installer"],
         patch=clear_relocations_entry),
]

FORMATS = {"elf": (ELF_FLAGS, ELF_CASES, ""), "pe": (PE_FLAGS, PE_CASES, ".exe")}


def run_case(checker, compiler, base_flags, suffix, folder, number, case):
    """Returns what the checker said of CASE's program, and what went
    otherwise than CASE wants or None. The program is named relative to
    FOLDER, so that the checker's line is the same from run to run."""
    source = "case%d.c" % number
    program = "case%d%s" % (number, suffix)
    with open(os.path.join(folder, source), "w") as file:
        file.write(case.source)
    built = subprocess.run([compiler] + base_flags + case.flags + [source, "-o", program],
                           cwd=folder, capture_output=True, text=True)
    if built.returncode:
        return "", "does not build: %s" % built.stderr.strip()
    if case.patch:
        case.patch(os.path.join(folder, program))
    checked = subprocess.run([checker] + case.options + [program], cwd=folder, capture_output=True, text=True)
    aside = " (%s)" % case.aside if case.aside else ""
    if case.missing:
        wanted = "FAIL %s: missing %s%s" % (program, "; ".join(case.missing), aside)
    else:
        wanted = "PASS %s%s" % (program, aside)
    said = (checked.stdout + checked.stderr).strip()
    if said != wanted or checked.returncode != (1 if case.missing else 0):
        return said, "wanted %r (exit %d), got %r (exit %d)" % (
            wanted, 1 if case.missing else 0, said, checked.returncode)
    return said, None


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in FORMATS:
        sys.exit(__doc__.split("\n\n")[1])
    checker, form = os.path.abspath(sys.argv[1]), sys.argv[2]
    base_flags, cases, suffix = FORMATS[form]
    compiler = next(filter(None, map(shutil.which, COMPILERS[form])), None)
    if not compiler:
        # The ELF cases need only what builds the program itself.
        print("%s: none of %s installed" % ("SKIP" if form == "pe" else "FAIL", ", ".join(COMPILERS[form])))
        sys.exit(SKIPPED if form == "pe" else 1)
    if form == "pe" and importlib.util.find_spec(PE_READER) is None:
        print("SKIP: %s is not installed" % PE_READER_PACKAGE)
        sys.exit(SKIPPED)
    failed = False
    with tempfile.TemporaryDirectory(prefix="security_check_test.") as folder:
        for number, case in enumerate(cases):
            said, fault = run_case(checker, compiler, base_flags, suffix, folder, number, case)
            if fault:
                failed = True
                print("FAIL %s, %s: %s" % (form, case.name, fault))
            else:
                print("ok   %s, %s: %s" % (form, case.name, said))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
