#!/usr/bin/env python3
"""Serves the game's content folder (word lists and level pictures) over plain HTTP on 127.0.0.1.

    tools/content_server.py [--port 8642] [--root content] [--page build-web/page]

With --page, the browser version's page is served from that folder under /play/, beside the content
and from the same origin. Every request is logged on stderr. Paths that lead outside the content folder (through "..", an
absolute path or a symbolic link) are refused with 404.
"""

import argparse
import functools
import http.server
import os
import sys

DEFAULT_PORT = 8642
DEFAULT_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PAGE_PREFIX = "/play/"


class ContentHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the content folder only (and of the page's, under /play/); no directory listings."""

    def __init__(self, *args, page=None, **kwargs):
        self.page = page
        super().__init__(*args, **kwargs)

    def send_head(self):
        if self.page and self.path.split("?")[0] == PAGE_PREFIX.rstrip("/"):
            self.send_response(301)
            self.send_header("Location", PAGE_PREFIX)
            self.end_headers()
            return None
        if self.page and self.path.startswith(PAGE_PREFIX):
            self.directory = self.page
            self.path = "/" + self.path[len(PAGE_PREFIX):]
            if self.path.split("?")[0] == "/":
                self.path = "/index.html"
        path = self.translate_path(self.path)
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
            self.send_error(404, "Not found")
            return None
        return super().send_head()


def make_server(root, port, host="127.0.0.1", page=None):
    handler = functools.partial(ContentHandler, directory=os.path.realpath(root),
                                page=os.path.realpath(page) if page else None)
    return http.server.ThreadingHTTPServer((host, port), handler)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="port to listen on (default 8642)")
    parser.add_argument("--root", default=DEFAULT_ROOT, help="folder to serve (default: the repository's content/)")
    parser.add_argument("--page", help="folder of the browser version's page, served under /play/")
    options = parser.parse_args(argv)
    for folder in [options.root] + ([options.page] if options.page else []):
        if not os.path.isdir(folder):
            print(f"content server: no folder {folder}", file=sys.stderr)
            return 1
    server = make_server(options.root, options.port, page=options.page)
    print(f"content server: serving {os.path.realpath(options.root)} on http://127.0.0.1:{server.server_port}",
          file=sys.stderr, flush=True)
    if options.page:
        print(f"content server: the game is at http://127.0.0.1:{server.server_port}{PAGE_PREFIX}",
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
