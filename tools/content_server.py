#!/usr/bin/env python3
"""Serves the game's content folder (word lists and level pictures) over plain HTTP on 127.0.0.1.

    tools/content_server.py [--port 8642] [--root content]

Every request is logged on stderr. Paths that lead outside the content folder (through "..", an
absolute path or a symbolic link) are refused with 404.
"""

import argparse
import functools
import http.server
import os
import sys

DEFAULT_PORT = 8642
DEFAULT_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


class ContentHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the content folder only; no directory listings."""

    def send_head(self):
        path = self.translate_path(self.path)
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
            self.send_error(404, "Not found")
            return None
        return super().send_head()


def make_server(root, port, host="127.0.0.1"):
    handler = functools.partial(ContentHandler, directory=os.path.realpath(root))
    return http.server.ThreadingHTTPServer((host, port), handler)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="port to listen on (default 8642)")
    parser.add_argument("--root", default=DEFAULT_ROOT, help="folder to serve (default: the repository's content/)")
    options = parser.parse_args(argv)
    if not os.path.isdir(options.root):
        print(f"content server: no folder {options.root}", file=sys.stderr)
        return 1
    server = make_server(options.root, options.port)
    print(f"content server: serving {os.path.realpath(options.root)} on http://127.0.0.1:{server.server_port}",
          file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
