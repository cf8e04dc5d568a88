#!/usr/bin/env python3
"""The sample promotion service: serves a folder (AdConfig.json and Texture/) under /ad/ on the
loopback address, so the game can be pointed at it with --promo-url http://127.0.0.1:PORT/ad/.

  serve.py --root DIR [--port N]              serve until Ctrl-C (port 0: any free port)
  serve.py --root DIR -- COMMAND ARGS...      serve on a free port while COMMAND runs, then stop;
                                              "{url}" in ARGS becomes the service's base address and
                                              the exit status is COMMAND's

Only GET and HEAD of files inside DIR are answered; the query ("?t=...") is ignored, as a plain
file server would.
"""
import argparse
import http.server
import os
import subprocess
import sys
import threading
import urllib.parse

PREFIX = "/ad/"


def make_handler(root):
    root = os.path.realpath(root)

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def inside(self):
            """The file asked for, or None when the path is outside /ad/ or leaves the folder."""
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            if not path.startswith(PREFIX) or "\0" in path:
                return None
            full = os.path.realpath(os.path.join(root, path[len(PREFIX):]))
            return full if full == root or full.startswith(root + os.sep) else None

        def translate_path(self, path):
            return self.inside() or root

        def send_head(self):
            if self.inside() is None:
                self.send_error(404, "Not found")
                return None
            return super().send_head()

        def list_directory(self, path):
            self.send_error(404, "No listing")
            return None

        def log_message(self, fmt, *args):
            sys.stderr.write("promo: " + (fmt % args) + "\n")

    return Handler


def main():
    argv = sys.argv[1:]
    command = []
    if "--" in argv:
        i = argv.index("--")
        argv, command = argv[:i], argv[i + 1:]
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="folder with AdConfig.json and Texture/")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: any free one)")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.root, "AdConfig.json")):
        sys.exit("promo: %s has no AdConfig.json (build the service first: ./dino build --target dino_promo_service)"
                 % args.root)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(args.root))
    url = "http://127.0.0.1:%d%s" % (server.server_address[1], PREFIX)
    if not command:
        print("promo: serving %s at %s" % (args.root, url), flush=True)
        print("promo: ./dino run --promo-url %s" % url, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        server.server_close()
        return 0

    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        return subprocess.call([a.replace("{url}", url) for a in command])
    finally:
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    sys.exit(main())
