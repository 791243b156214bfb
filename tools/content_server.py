#!/usr/bin/env python3
"""Serves the game's content folder (word lists and level pictures) over plain HTTP on 127.0.0.1.

    tools/content_server.py [--port 8642] [--root content] [--page build-web/page] [--any-free-port]
                            [--address-file FILE]

With --page, the browser version's page is served from that folder under /play/, beside the content
and from the same origin, cross-origin isolated (so that the game may run its threads build). Every
request is logged on stderr. Paths that lead outside the content folder (through "..", an absolute
path or a symbolic link) are refused with 404, a path that no file can have (a NUL byte, bytes that
are no text) with 400. A port that is taken is said in one line; with --any-free-port the server
takes a free one instead. --address-file names a file that gets the base address once the server
listens.
"""

import argparse
import errno
import functools
import http.server
import os
import sys
import urllib.parse

DEFAULT_PORT = 8642
DEFAULT_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PAGE_PREFIX = "/play/"
ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
}


class ContentHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the content folder only (and of the page's, under /play/); no directory listings."""

    def __init__(self, *args, page=None, **kwargs):
        self.page = page
        self.isolated = False
        super().__init__(*args, **kwargs)

    def end_headers(self):
        # The page and its workers are cross-origin isolated, which gives the game its threads; all
        # it loads is of this origin.
        if self.isolated:
            for name, value in ISOLATION_HEADERS.items():
                self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        if self.page and self.path.split("?")[0] == PAGE_PREFIX.rstrip("/"):
            self.send_response(301)
            self.send_header("Location", PAGE_PREFIX)
            self.end_headers()
            return None
        if self.page and self.path.startswith(PAGE_PREFIX):
            self.isolated = True
            self.directory = self.page
            self.path = "/" + self.path[len(PAGE_PREFIX):]
            if self.path.split("?")[0] == "/":
                self.path = "/index.html"
        try:
            if "\0" in urllib.parse.unquote(self.path):
                raise ValueError("NUL in the path")
            path = self.translate_path(self.path)
            root = os.path.realpath(self.directory)
            real = os.path.realpath(path)
        except (ValueError, UnicodeError):
            self.send_error(400, "Bad request path")
            return None
        if os.path.commonpath([root, real]) != root or not os.path.isfile(real):
            self.send_error(404, "Not found")
            return None
        return super().send_head()


class ContentServer(http.server.ThreadingHTTPServer):
    # A game asks for four pictures a level, eight levels ahead, and several games may share the server:
    # a short listen queue drops connections that then wait for the client's retry, a minute or more.
    request_queue_size = 1024


def make_server(root, port, host="127.0.0.1", page=None):
    handler = functools.partial(ContentHandler, directory=os.path.realpath(root),
                                page=os.path.realpath(page) if page else None)
    return ContentServer((host, port), handler)


def write_address(path, address):
    """Written whole, so a reader never sees half an address."""
    temporary = path + ".tmp"
    with open(temporary, "w") as out:
        out.write(address + "\n")
    os.replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="port to listen on (default 8642)")
    parser.add_argument("--root", default=DEFAULT_ROOT, help="folder to serve (default: the repository's content/)")
    parser.add_argument("--page", help="folder of the browser version's page, served under /play/")
    parser.add_argument("--any-free-port", action="store_true", help="when the port is taken, serve on a free one")
    parser.add_argument("--address-file", help="file that gets the base address once the server listens")
    options = parser.parse_args(argv)
    for folder in [options.root] + ([options.page] if options.page else []):
        if not os.path.isdir(folder):
            print(f"content server: no folder {folder}", file=sys.stderr)
            return 1
    root = os.path.realpath(options.root)
    try:
        server = make_server(options.root, options.port, page=options.page)
        note = ""
    except OSError as error:
        if error.errno != errno.EADDRINUSE or not options.any_free_port:
            taken = f"port {options.port} is in use" if error.errno == errno.EADDRINUSE else error.strerror
            print(f"content server: cannot serve on 127.0.0.1:{options.port}: {taken}", file=sys.stderr)
            return 1
        server = make_server(options.root, 0, page=options.page)
        note = f"port {options.port} is in use; "
    address = f"http://127.0.0.1:{server.server_port}"
    print(f"content server: {note}serving {root} on {address}", file=sys.stderr, flush=True)
    if options.page:
        print(f"content server: the game is at {address}{PAGE_PREFIX}", file=sys.stderr, flush=True)
    if options.address_file:
        write_address(options.address_file, address)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
