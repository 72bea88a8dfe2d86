# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a Windows file says of itself, read on Linux for the Windows tests.

    windows_files.py exe FILE.exe       the subsystem and the version strings
    windows_files.py shortcut FILE.lnk  where a shortcut points

Each prints NAME=VALUE lines. An executable's lines are Subsystem (2 a window
program, 3 a console program), Imports (the DLLs it loads at start),
Resources (the types and names of its resources, as TYPE/NAME) and the strings of its version information's first
block (ProductName, ProductVersion, OriginalFilename, ...). A shortcut's are
Target (the local path it starts), Arguments, WorkingDir and Icon (path and
index).
"""

import struct
import sys

RT_NAMES = {3: "ICON", 14: "GROUP_ICON", 16: "VERSION", 24: "MANIFEST"}


class PE:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.import_rva = struct.unpack_from("<I", data, directories + 1 * 8)[0]
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            entry = table + 40 * i
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, entry + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} is in no section")

    def imports(self):
        """The names of the DLLs the loader must find for the program."""
        names = []
        if not self.import_rva:
            return names
        at = self.offset(self.import_rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunks):
                return names
            start = self.offset(name)
            names.append(self.data[start:self.data.index(b"\0", start)].decode("ascii"))
            at += 20

    def resources(self):
        """(type, name, data) of every resource; names as int or str."""
        if not self.resource_rva:
            return []
        base = self.offset(self.resource_rva)
        found = []

        def entries(table):
            named, ids = struct.unpack_from("<HH", self.data, base + table + 12)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + table + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, at)[0]
                    key = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield key, target

        for type_, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    at = self.offset(rva)
                    found.append((type_, name, self.data[at:at + size]))
        return found


def version_strings(block):
    """The strings of the first StringTable of a VS_VERSIONINFO resource."""

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end_key = block.index(b"\0\0", at + 6)
        while (end_key - at) % 2:
            end_key = block.index(b"\0\0", end_key + 1)
        key = block[at + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        return key, length, value_length, kind, value_at

    def children(at, length, start):
        child = (start + 3) & ~3
        while child < at + length:
            key, child_length, _, _, _ = node(child)
            if child_length == 0:
                break
            yield child
            child = (child + child_length + 3) & ~3

    strings = {}
    key, length, value_length, _, value_at = node(0)
    for info in children(0, length, value_at + value_length):
        info_key, info_length, _, _, info_value = node(info)
        if info_key != "StringFileInfo":
            continue
        for table in children(info, info_length, info_value):
            _, table_length, _, _, table_value = node(table)
            for entry in children(table, table_length, table_value):
                name, _, chars, kind, value = node(entry)
                text = block[value:value + 2 * chars].decode("utf-16-le") if kind == 1 else ""
                strings[name] = text.rstrip("\0")
            return strings
    return strings


def exe(path):
    with open(path, "rb") as f:
        pe = PE(f.read())
    print(f"Subsystem={pe.subsystem}")
    print("Imports=" + " ".join(pe.imports()))
    resources = pe.resources()
    print("Resources=" + " ".join(f"{RT_NAMES.get(t, t)}/{n}" for t, n, _ in resources))
    for type_, _, data in resources:
        if type_ == 16:
            for name, value in version_strings(data).items():
                print(f"{name}={value}")
            break


def shortcut(path):
    with open(path, "rb") as f:
        data = f.read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & 0x2:  # HasLinkInfo
        size, header, info_flags, _, base_path = struct.unpack_from("<IIIII", data, at)
        if info_flags & 0x1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                unicode_at = at + struct.unpack_from("<I", data, at + 28)[0]
                end = unicode_at
                while data[end:end + 2] != b"\0\0":
                    end += 2
                target = data[unicode_at:end].decode("utf-16-le")
            else:
                end = data.index(b"\0", at + base_path)
                target = data[at + base_path:end].decode("mbcs" if sys.platform == "win32" else "latin-1")
        at += size
    unicode = flags & 0x80
    strings = {}
    for bit, name in ((0x4, "Name"), (0x8, "RelativePath"), (0x10, "WorkingDir"),
                      (0x20, "Arguments"), (0x40, "IconLocation")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if unicode else 1
            raw = data[at + 2:at + 2 + width * count]
            # Wine counts a closing null in the length; Windows does not.
            strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            at += 2 + width * count
    print(f"Target={target}")
    print(f"Arguments={strings.get('Arguments', '')}")
    print(f"WorkingDir={strings.get('WorkingDir', '')}")
    print(f"Icon={strings.get('IconLocation', '')},{icon_index}")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("exe", "shortcut"):
        sys.exit(__doc__)
    {"exe": exe, "shortcut": shortcut}[sys.argv[1]](sys.argv[2])
