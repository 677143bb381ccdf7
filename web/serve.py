#!/usr/bin/python3
"""Serves the page's folder (build-web/site/, made by `make web`) and nothing else.

    web/serve.py SITE_DIR [--host 127.0.0.1] [--port 8080]

Only files inside SITE_DIR are answered; anything else is 404. A file with a .br or .gz
beside it (the build makes both) is sent in that form when the browser takes it, with
Content-Encoding and the type of the file itself."""

import argparse
import http.server
import os
import sys
from urllib.parse import unquote

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}
# Best first: what the browser accepts and the build made.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def handler_for(root):
    root = os.path.realpath(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "berrytrek"
        sys_version = ""

        def resolve(self):
            """The file a request names inside the site, or None."""
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            if path.endswith("/"):
                path += "index.html"
            full = os.path.realpath(os.path.join(root, unquote(path).lstrip("/")))
            if os.path.commonpath([full, root]) != root or not os.path.isfile(full):
                return None
            # The compressed copies are forms of their file, not pages of their own; dot-files
            # are the build's marks.
            if full.endswith((".br", ".gz")) or os.path.basename(full).startswith("."):
                return None
            return full

        def send(self, with_body):
            full = self.resolve()
            if not full:
                self.send_error(404)
                return
            accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
            body_file, encoding = full, None
            for name, suffix in ENCODINGS:
                if name in accepted and os.path.isfile(full + suffix):
                    body_file, encoding = full + suffix, name
                    break
            stat = os.stat(body_file)
            size = stat.st_size
            tag = f'"{stat.st_mtime_ns:x}-{size:x}"'
            # An unchanged file is not sent again (the service worker checks each one).
            if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(size))
            self.send_header("Vary", "Accept-Encoding")
            # The service worker keeps the game by version; the browser must always check.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if with_body:
                with open(body_file, "rb") as fh:
                    while chunk := fh.read(1 << 16):
                        self.wfile.write(chunk)

        def do_GET(self):
            self.send(True)

        def do_HEAD(self):
            self.send(False)

        def log_message(self, fmt, *args):
            sys.stderr.write("web-serve: %s %s\n" % (self.address_string(), fmt % args))

    return Handler


def main():
    ap = argparse.ArgumentParser(description="Serves the browser build's page folder.")
    ap.add_argument("site")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"web-serve: no page in {args.site} (make web builds it)", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(args.site))
    shown = "localhost" if args.host in ("127.0.0.1", "localhost") else args.host
    # Port 0 takes a free one; the line says which (the browser test reads it).
    print(f"Berrytrek in the browser: http://{shown}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
