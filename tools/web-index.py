#!/usr/bin/env python3
"""Writes the page (build-web/index.html) from web/index.html with the app's icon drawn into it.

The loading screen shows the icon. As markup of the page it is painted with the page's first paint; as an
image it would wait for a request of its own behind the game's large files, and the loading screen would
look unfinished for as long. Comments are dropped and the root is given the size it is shown at.
Written only when its bytes change. Usage: web-index.py PAGE_TEMPLATE ICON_SVG OUT
"""
import re
import sys

from web_files import write_if_changed

MARK = "<!-- @ICON@ -->"


def main():
    template, icon, out = sys.argv[1:4]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(icon, encoding="utf-8") as f:
        svg = f.read()
    if page.count(MARK) != 1:
        sys.exit(f"{template}: wants {MARK} once, where the icon goes")
    svg = re.sub(r"<!--.*?-->", "", svg, flags=re.S)
    svg = re.sub(r"\n\s*\n", "\n", svg).strip()
    svg = svg.replace("<svg ", '<svg class="icon" width="112" height="112" aria-hidden="true" focusable="false" ', 1)
    data = page.replace(MARK, svg).encode()
    write_if_changed(out, data)


if __name__ == "__main__":
    main()
