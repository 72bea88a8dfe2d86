# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the display tests: the window's layout as its layout file gives
# it, so that no script writes a size or a place again.

layout=$(dirname "${BASH_SOURCE[0]}")/../app/fnform.ui

# place NAME: the widget's place in the window's client area, "x y width
# height", from the window's layout file.
place() {
    python3 - "$layout" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET

def find(node, x, y, top):
    for widget in node.findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        size = [int(rect.findtext(k)) for k in ("x", "y", "width", "height")] if rect is not None else [0] * 4
        left, upper = (0, 0) if top else (x + size[0], y + size[1])
        if widget.get("name") == sys.argv[2]:
            return left, upper, size[2], size[3]
        found = find(widget, left, upper, False)
        if found:
            return found
    return None

found = find(ET.parse(sys.argv[1]).getroot(), 0, 0, True)
if found is None:
    sys.exit(f"no {sys.argv[2]} in the layout file")
print(*found)
EOF
}

# item_height NAME: the item height the layout file gives a list.
item_height() {
    python3 - "$layout" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.find(f".//widget[@name='{sys.argv[2]}']/property[@name='itemHeight']/number").text)
EOF
}
