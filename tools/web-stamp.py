#!/usr/bin/env python3
"""The last step of the browser build, run over build-web/ once everything else is in place.

- build.json: every file the page needs, with its size and SHA-256, and the build's version (a hash of
  all of them). The page reads the sizes to show how far the download is.
- sw.js: the service worker (web/sw.js) with that version and list filled in. A new build is a new
  worker, which caches the new files whole, checked against their hashes, before it takes over.
- NAME.gz beside each file that compresses well, for a server that sends precompressed files
  (tools/serve.py does).

Files are rewritten only when their bytes change, so an unchanged build stays unchanged.
Usage: web-stamp.py BUILD_WEB_DIR SW_TEMPLATE
"""
import gzip
import hashlib
import json
import os
import sys

from web_files import write_if_changed

# What the page loads, in the order it needs them. The service worker itself is not in its own cache.
PAGE_FILES = ["index.html", "art.js", "page.js", "app.js", "sounds.js", "terminus-sounds.js", "terminus-sounds.wasm",
              "terminus.js", "terminus.wasm", "terminus.data", "fonts/allerta_medium.otf", "manifest.webmanifest",
              "icons/icon.svg", "icons/icon-48.png", "icons/icon-192.png", "icons/icon-512.png", "icons/apple-touch-icon.png"]


def main():
    site, template = sys.argv[1], sys.argv[2]
    files = []
    whole = hashlib.sha256()
    for name in PAGE_FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        digest = hashlib.sha256(data).hexdigest()
        whole.update(name.encode() + b"\0" + digest.encode() + b"\n")
        files.append({"name": name, "size": len(data), "sha256": digest})
        # mtime 0: the same file always compresses to the same bytes. Pictures are compressed already.
        packed = gzip.compress(data, 9, mtime=0)
        if len(packed) < 0.9 * len(data):
            write_if_changed(os.path.join(site, name + ".gz"), packed)
        elif os.path.exists(os.path.join(site, name + ".gz")):
            os.remove(os.path.join(site, name + ".gz"))
    version = whole.hexdigest()[:16]
    build = (json.dumps({"version": version, "files": files}, indent=1) + "\n").encode()
    write_if_changed(os.path.join(site, "build.json"), build)
    cached = files + [{"name": "build.json", "size": len(build), "sha256": hashlib.sha256(build).hexdigest()}]
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@BUILD_VERSION@", version).replace("@BUILD_FILES@", json.dumps(cached))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())


if __name__ == "__main__":
    main()
