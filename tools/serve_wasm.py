#!/usr/bin/env python3
"""Serves the browser build of Tavik (build/wasm/web) on http://localhost:8000/.

The engine's input ring is a SharedArrayBuffer, which a browser gives a page only when it is
cross-origin isolated: this server sends the two headers for that, which a plain
"python3 -m http.server" does not.

usage: tools/serve_wasm.py [port] [folder]
"""
import functools
import http.server
import pathlib
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the folder, each with the cross-origin isolation headers."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    root = pathlib.Path(__file__).resolve().parent.parent
    folder = sys.argv[2] if len(sys.argv) > 2 else str(root / "build" / "wasm" / "web")
    handler = functools.partial(IsolatedHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("localhost", port), handler) as server:
        print(f"Tavik in the browser: http://localhost:{port}/ (Ctrl-C ends the server)")
        server.serve_forever()


if __name__ == "__main__":
    main()
