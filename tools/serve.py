#!/usr/bin/env python3
"""Serves the browser build (build-web/) for `make serve`.

- Sends NAME.gz in place of NAME to a browser that takes gzip (the build writes them), so the download is
  what docs/performance.md states.
- --host 0.0.0.0 serves the local network, for a phone on the same Wi-Fi, and prints the address to open.
- --tls DIR serves https with a self-signed certificate kept in DIR (made with openssl when missing or
  when it does not name this address). Service workers and Web Locks need a secure context: localhost
  is one, a plain http address on the network is not.

Usage: serve.py SITE [--host ADDRESS] [--port N] [--tls DIR]
"""
import argparse
import email.utils
import http.server
import os
import socket
import ssl
import subprocess
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".json": "application/json", ".webmanifest": "application/manifest+json",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
         ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8", ".otf": "font/otf"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        if name.startswith(".") or not os.path.isfile(path):
            self.send_error(404)
            return None
        packed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        send = packed if takes_gzip and os.path.isfile(packed) else path
        f = open(send, "rb")
        modified = int(os.fstat(f.fileno()).st_mtime)
        # A browser (or the service worker) asking again about a file it has gets "not modified".
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    f.close()
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        self.send_response(200)
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if send == packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        # Always asked again: the service worker keeps the offline copy, and a new build must be seen.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def network_address():
    """The address other machines on the network reach this one at (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
        except OSError:
            return "127.0.0.1"


def certificate(folder, address):
    os.makedirs(folder, mode=0o700, exist_ok=True)
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    names = ["DNS:localhost", "IP:127.0.0.1"] + ([f"IP:{address}"] if address != "127.0.0.1" else [])
    if os.path.exists(cert) and os.path.exists(key):
        text = subprocess.run(["openssl", "x509", "-in", cert, "-noout", "-ext", "subjectAltName"],
                              capture_output=True, text=True).stdout
        if all(n.replace("IP:", "IP Address:") in text for n in names):
            return cert, key
    print(f"serve: making a self-signed certificate for {', '.join(names)} in {folder}/")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "365",
                    "-keyout", key, "-out", cert, "-subj", "/CN=Terminus on this computer",
                    "-addext", "subjectAltName=" + ",".join(names)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Terminus.")
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--tls", metavar="DIR", help="serve https with a certificate kept in DIR")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: no browser build in {args.site}/ (make web builds it)")

    handler = lambda *a, **k: Handler(*a, directory=args.site, **k)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    scheme = "https" if args.tls else "http"
    address = network_address() if args.host == "0.0.0.0" else args.host
    if args.tls:
        cert, key = certificate(args.tls, address)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    local = "localhost" if args.host in ("127.0.0.1", "0.0.0.0") else args.host
    print(f"Terminus in a browser: {scheme}://{local}:{args.port}/")
    if args.host == "0.0.0.0":
        print(f"On a phone on the same network, open: {scheme}://{address}:{args.port}/")
        if not args.tls:
            print("  (plain http there is not a secure context: no offline play or install; WEB_TLS=1 for https)")
    if args.tls:
        print(f"  The certificate is self-signed: trust {args.tls}/cert.pem on the phone first (docs/web.md).")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
