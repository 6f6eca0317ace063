"""Serves the browser build: `make serve-web` (loopback), `make serve-web ARGS=--lan` to
reach it from a phone on the same network. Service workers need a secure origin: loopback
counts as one; a phone on the network needs https or a browser flag (see the README)."""

import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".woff": "font/woff"}

    def end_headers(self):
        # The worker decides what is cached; the browser's own cache never hides a new build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "--verbose" in sys.argv:
            super().log_message(fmt, *args)


def lan_address():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the interface
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8720)
    parser.add_argument("--lan", action="store_true", help="listen on every interface")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, args.port), functools.partial(Handler, directory=args.site))
    print(f"serving {args.site} at http://127.0.0.1:{server.server_port}/", flush=True)
    if args.lan:
        address = lan_address()
        if address:
            print(f"on the network: http://{address}:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
