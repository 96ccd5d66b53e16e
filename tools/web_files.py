"""What the browser build's scripts (web-stamp.py, web-index.py, web-assets.py) share."""
import os


def write_if_changed(path, data):
    """Writes the bytes to path (through a temporary file and a rename), unless it holds them already: an
    unchanged build stays unchanged, and so does what depends on its files' times."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
