#!/usr/bin/env python3
"""The assets as the browser build packs them: everything of assets/ but the drawings, which go into one
file, art.pack, that the game reads once. Seven hundred small files cost the page a file each to make at
start-up, and a line each in terminus.js's list of them; one file costs one.

art.pack: a first line "terminus-art 1", then a line "NAME LENGTH" for each drawing (NAME.svg in
assets/art, sorted by name), an empty line, and the drawings' bytes one after the other in that order.
Files are rewritten only when their bytes change, and files gone from assets/ are removed.
Usage: web-assets.py ASSETS_DIR OUT_DIR
"""
import os
import sys

from web_files import write_if_changed


def main():
    assets, out = sys.argv[1], sys.argv[2]
    wanted = set()
    for root, dirs, files in os.walk(assets):
        rel = os.path.relpath(root, assets)
        if rel == "art":
            dirs[:] = []
            continue
        for name in files:
            path = os.path.normpath(os.path.join(rel, name))
            with open(os.path.join(root, name), "rb") as f:
                write_if_changed(os.path.join(out, path), f.read())
            wanted.add(path)
    art = os.path.join(assets, "art")
    names = sorted(n for n in os.listdir(art) if n.endswith(".svg"))
    head, blobs = ["terminus-art 1"], []
    for n in names:
        with open(os.path.join(art, n), "rb") as f:
            data = f.read()
        if b"\n" in n.encode() or " " in n:
            sys.exit(f"{art}/{n}: a drawing's name has no spaces")
        head.append(f"{n[:-4]} {len(data)}")
        blobs.append(data)
    write_if_changed(os.path.join(out, "art.pack"), ("\n".join(head) + "\n\n").encode() + b"".join(blobs))
    wanted.add("art.pack")
    for root, dirs, files in os.walk(out):
        for name in files:
            path = os.path.normpath(os.path.relpath(os.path.join(root, name), out))
            if path not in wanted:
                os.remove(os.path.join(root, name))


if __name__ == "__main__":
    main()
