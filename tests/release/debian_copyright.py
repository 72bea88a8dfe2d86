#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""debian/copyright against the repository's own licence data.

Debian wants the package's copyright file as a plain file, so it is written
by hand from the REUSE data; this keeps the two in step:

  - every licence text in it that LICENSES/ holds is that file's text (the
    words the same, whatever their line breaks and indentation);
  - the data's source, as CMakeLists.txt names it, is named in it and in
    debian/control's description.

  debian_copyright.py SOURCE_DIR DATA_SOURCE

Prints what differs and exits 1; exits 0 when all is in step.
"""

import pathlib
import sys

# The licences whose whole text the file carries, by the name it gives them,
# with the file of LICENSES/ that holds the same text. The GPL's is Debian's
# own (/usr/share/common-licenses), which the file points to instead.
FULL_TEXTS = {"CC-BY-NC-4.0": "CC-BY-NC-4.0.txt", "CC0-1.0": "CC0-1.0.txt"}


def paragraphs(text):
    """The file's paragraphs as lists of lines, continuation lines kept."""
    found, current = [], []
    for line in text.splitlines():
        if line.strip():
            current.append(line)
        elif current:
            found.append(current)
            current = []
    if current:
        found.append(current)
    return found


def license_texts(text):
    """Each stand-alone License paragraph's name and text, "." lines as
    blank lines."""
    texts = {}
    for paragraph in paragraphs(text):
        if not paragraph[0].startswith("License:"):
            continue
        name = paragraph[0][len("License:"):].strip()
        body = ["" if line.strip() == "." else line for line in paragraph[1:]]
        texts[name] = "\n".join(body)
    return texts


def words(text):
    return text.split()


def main():
    if len(sys.argv) != 3:
        print("usage: debian_copyright.py SOURCE_DIR DATA_SOURCE", file=sys.stderr)
        return 2
    source = pathlib.Path(sys.argv[1])
    data_source = sys.argv[2]
    copyright_text = (source / "debian/copyright").read_text(encoding="utf-8")
    texts = license_texts(copyright_text)
    faults = []
    for name, file_name in FULL_TEXTS.items():
        if name not in texts:
            faults.append(f"debian/copyright has no text of {name}")
            continue
        ours = words(texts[name])
        theirs = words((source / "LICENSES" / file_name).read_text(encoding="utf-8"))
        if ours != theirs:
            at = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b), min(len(ours), len(theirs)))
            faults.append(
                f"debian/copyright's {name} differs from LICENSES/{file_name} at word {at + 1}: "
                f"{' '.join(ours[at:at + 6])!r} against {' '.join(theirs[at:at + 6])!r}"
            )
    for name in ("debian/copyright", "debian/control"):
        # Folded lines keep the name's words apart by a line break.
        if " ".join(data_source.split()) not in " ".join((source / name).read_text(encoding="utf-8").split()):
            faults.append(f"{name} does not name the data's source, {data_source!r}")
    for fault in faults:
        print(f"debian_copyright: FAILED: {fault}")
    if not faults:
        print(f"debian_copyright: {', '.join(FULL_TEXTS)} as in LICENSES/, the data's source named")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
