"""An IGS product archive on 127.0.0.1 for the fetch tests: serves the files
under --root over HTTP(S) or FTP, and can be told to fail.

python3 archive_server.py --root DIR --port-file FILE [--faults FILE.json]
    [--log FILE] [--ftp] [--tls CERT KEY]
    [--login-port-file FILE --netrc-user U --netrc-password P]

Listens on a free port of 127.0.0.1 and writes it to --port-file (whole, by
rename) once listening; runs until SIGTERM.

--faults: a JSON object mapping a URL path ("/2238/NAME") to a list of
faults, one taken by each request of that path; once the list is used up
the file is served as it is. Faults (HTTP):
  "404", "500"          that status
  "503:N", "429:N"      that status with Retry-After: N
  "reset:N"             the full Content-Length, N bytes of the body, then a reset (RST)
  "trickle"             the headers, then one byte a second until the client goes away
  "stall:N"             the headers, N bytes of the body, then nothing until the client goes away
  "html"                status 200, a small HTML login page
  "truncate:N"          the first N bytes of the file as the whole body
  "redirect-http:URL"   302 to URL
  "login"               every request of the path goes through the login (not taken)
Over FTP only "404" applies (550).

The login works as NASA Earthdata's login for CDDIS: a "login" path asked
without the cookie session=ok is sent (302) to the login server, a second
port of this process on the host name "localhost", with next=<the original
URL>; the login server answers 401 (Basic realm="login") unless the request
carries Basic credentials U:P, and with them sends the client back to
next?code=ok; the archive, given code=ok, sets the cookie session=ok and sends
it to the path without the query, and serves the file to a request with the
cookie.

--log: one JSON object a line for each request, written at once:
{"server": "archive"|"login", "method", "path", "query", "range",
"authorization", "cookie", "status"}.
"""

import argparse
import base64
import http.server
import json
import logging
import os
import select
import signal
import socket
import ssl
import struct
import sys
import threading
import time
import urllib.parse
from pathlib import Path

HTML_PAGE = (b"<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n"
             b"<body><form method=\"post\" action=\"/login\">User <input name=\"user\"> "
             b"Password <input type=\"password\" name=\"password\"></form></body></html>\n")

# How long a trickle or a stall holds a connection at most, so that the
# server stops on its own.
LONGEST_HOLD_SECONDS = 300

DEBIAN_PYTHON = "/usr/bin/python3"


class Faults:
    """The faults of each path, taken one a request, from any thread."""

    def __init__(self, table):
        self._lock = threading.Lock()
        self._pending = {path: [fault for fault in faults if fault != "login"] for path, faults in table.items()}
        self._login = {path for path, faults in table.items() if "login" in faults}

    def needs_login(self, path):
        return path in self._login

    def take(self, path):
        with self._lock:
            pending = self._pending.get(path)
            return pending.pop(0) if pending else None


class Log:
    def __init__(self, path):
        self._lock = threading.Lock()
        self._file = open(path, "a", encoding="utf-8") if path else None

    def write(self, **entry):
        if self._file is None:
            return
        with self._lock:
            self._file.write(json.dumps(entry) + "\n")
            self._file.flush()


def write_port_file(path, port):
    temporary = f"{path}.{os.getpid()}.tmp"
    Path(temporary).write_text(f"{port}\n", encoding="ascii")
    os.replace(temporary, path)


def has_session_cookie(headers):
    cookies = headers.get_all("Cookie") or []
    return any(part.strip() == "session=ok" for cookie in cookies for part in cookie.split(";"))


def basic_credentials(headers):
    value = headers.get("Authorization", "")
    if not value.startswith("Basic "):
        return None
    try:
        return base64.b64decode(value[6:]).decode("utf-8")
    except ValueError:
        return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "OrbivaneTestArchive/1.0"

    def log_message(self, *args):
        pass

    def _split_path(self):
        parts = urllib.parse.urlsplit(self.path)
        return urllib.parse.unquote(parts.path), parts.query or None

    def _log(self, status):
        path, query = self._split_path()
        self.server.log.write(server=self.server.role, method=self.command, path=path, query=query,
                              range=self.headers.get("Range"),
                              authorization="Authorization" in self.headers,
                              cookie="Cookie" in self.headers, status=status)

    def _start(self, status, headers=(), length=0):
        self._log(status)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def _answer(self, status, headers=(), body=b""):
        self._start(status, headers, len(body))
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        if self.server.role == "login":
            self._login_page()
        else:
            self._archive()

    def _login_page(self):
        _, query = self._split_path()
        next_url = urllib.parse.parse_qs(query or "").get("next", [None])[0]
        if next_url is None:
            self._answer(404)
        elif basic_credentials(self.headers) != self.server.credentials:
            self._answer(401, [("WWW-Authenticate", 'Basic realm="login"')])
        else:
            separator = "&" if "?" in next_url else "?"
            self._answer(302, [("Location", f"{next_url}{separator}code=ok")])

    def _archive(self):
        path, query = self._split_path()
        faults = self.server.faults
        if faults.needs_login(path) and not has_session_cookie(self.headers):
            self._login_redirect(path, query)
            return
        fault = faults.take(path)
        file = self._file_of(path)
        if fault is None or fault.startswith(("reset:", "trickle", "stall:", "truncate:")):
            if file is None:
                self._answer(404)
                return
        if fault is None:
            self._serve(file)
            return
        kind, _, argument = fault.partition(":")
        if kind in ("404", "500"):
            self._answer(int(kind))
        elif kind in ("503", "429"):
            self._answer(int(kind), [("Retry-After", argument)])
        elif kind == "html":
            self._answer(200, [("Content-Type", "text/html; charset=utf-8")], HTML_PAGE)
        elif kind == "redirect-http":
            self._answer(302, [("Location", argument)])
        elif kind == "truncate":
            self._answer(200, [("Content-Type", "application/octet-stream")], file.read_bytes()[:int(argument)])
        elif kind == "reset":
            self._serve(file, cut_after=int(argument))
        elif kind == "stall":
            self._serve(file, cut_after=int(argument), hold=True)
        elif kind == "trickle":
            self._trickle(file)
        else:
            raise ValueError(f"unknown fault {fault}")

    def _login_redirect(self, path, query):
        if query is not None and "code=ok" in query.split("&"):
            self._answer(302, [("Set-Cookie", "session=ok; Path=/"), ("Location", path)])
            return
        scheme = "https" if self.server.tls else "http"
        original = f"{scheme}://{self.headers.get('Host')}{self.path}"
        login = f"{scheme}://localhost:{self.server.login_port}/oauth?next={urllib.parse.quote(original, safe='')}"
        self._answer(302, [("Location", login)])

    def _file_of(self, path):
        root = self.server.root
        candidate = (root / path.lstrip("/")).resolve()
        if root != candidate and root not in candidate.parents:
            return None
        return candidate if candidate.is_file() else None

    def _range_start(self, size):
        value = self.headers.get("Range")
        if value is None or not value.startswith("bytes="):
            return 0, None
        first, _, last = value[6:].partition("-")
        if not first.isdigit() or not (last.isdigit() or last == ""):
            return 0, None
        start = int(first)
        end = min(int(last), size - 1) if last else size - 1
        return start, end

    def _serve(self, file, cut_after=None, hold=False):
        data = file.read_bytes()
        start, end = self._range_start(len(data))
        if start >= len(data) and self.headers.get("Range"):
            self._answer(416, [("Content-Range", f"bytes */{len(data)}")])
            return
        if end is None:
            status, headers, body = 200, [], data
        else:
            status, body = 206, data[start:end + 1]
            headers = [("Content-Range", f"bytes {start}-{end}/{len(data)}")]
        headers += [("Content-Type", "application/octet-stream"), ("Accept-Ranges", "bytes")]
        self._start(status, headers, len(body))
        if self.command == "HEAD":
            return
        if cut_after is None:
            self.wfile.write(body)
            return
        self.wfile.write(body[:cut_after])
        if hold:
            self._hold_until_gone()
        self._reset()

    def _trickle(self, file):
        data = file.read_bytes()
        self._start(200, [("Content-Type", "application/octet-stream")], len(data))
        if self.command == "HEAD":
            return
        deadline = time.monotonic() + LONGEST_HOLD_SECONDS
        try:
            for offset in range(len(data)):
                if time.monotonic() > deadline or self._client_gone(1.0):
                    break
                self.wfile.write(data[offset:offset + 1])
        except OSError:
            pass
        self._reset()

    def _client_gone(self, wait_seconds):
        readable, _, _ = select.select([self.connection], [], [], wait_seconds)
        if not readable:
            return False
        if isinstance(self.connection, ssl.SSLSocket):
            # No peeking under TLS; a client sends nothing while it reads an
            # answer, so a readable socket is one the client closed.
            return True
        try:
            return self.connection.recv(1, socket.MSG_PEEK) == b""
        except OSError:
            return True

    def _hold_until_gone(self):
        deadline = time.monotonic() + LONGEST_HOLD_SECONDS
        while time.monotonic() < deadline and not self._client_gone(0.5):
            pass

    def _reset(self):
        # SO_LINGER of zero: close() sends a reset, not an orderly end.
        self.close_connection = True
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
        except OSError:
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, role, handler, tls_context):
        super().__init__(("127.0.0.1", 0), handler)
        self.role = role
        self.tls = tls_context is not None
        if tls_context is not None:
            self.socket = tls_context.wrap_socket(self.socket, server_side=True)

    def handle_error(self, request, client_address):
        # A client that goes away mid-answer is what the faults are for.
        if not isinstance(sys.exc_info()[1], (OSError, ssl.SSLError)):
            super().handle_error(request, client_address)


def serve_http(arguments, faults, log):
    tls_context = None
    if arguments.tls:
        tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls_context.load_cert_chain(*arguments.tls)
    archive = Server("archive", Handler, tls_context)
    archive.root = Path(arguments.root).resolve()
    archive.faults = faults
    archive.log = log
    archive.login_port = None
    if arguments.login_port_file:
        login = Server("login", Handler, tls_context)
        login.log = log
        login.credentials = f"{arguments.netrc_user}:{arguments.netrc_password}"
        archive.login_port = login.server_address[1]
        threading.Thread(target=login.serve_forever, daemon=True).start()
        write_port_file(arguments.login_port_file, archive.login_port)
    write_port_file(arguments.port_file, archive.server_address[1])
    archive.serve_forever()


def serve_ftp(arguments, faults, log):
    try:
        from pyftpdlib.authorizers import DummyAuthorizer
    except ImportError:
        # Debian's python3-pyftpdlib is importable by Debian's own python3,
        # which a python3 first on PATH (a virtual environment) may not be.
        if sys.executable == DEBIAN_PYTHON or not os.path.exists(DEBIAN_PYTHON):
            raise
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *sys.argv])
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.log import config_logging
    from pyftpdlib.servers import FTPServer

    config_logging(level=logging.WARNING)

    class LoggedHandler(FTPHandler):
        def ftp_RETR(self, file):
            path = "/" + os.path.relpath(file, arguments.root)
            offset = self._restart_position
            fault = faults.take(path)
            status = 550 if fault == "404" or not os.path.isfile(file) else 150
            log.write(server="archive", method="RETR", path=path, query=None,
                      range=f"bytes={offset}-" if offset else None, authorization=False, cookie=False,
                      status=status)
            if status == 550:
                self._restart_position = 0
                self.respond("550 No such file or directory.")
                return None
            return super().ftp_RETR(file)

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(str(Path(arguments.root).resolve()), perm="elr")
    LoggedHandler.authorizer = authorizer
    LoggedHandler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), LoggedHandler)
    write_port_file(arguments.port_file, server.address[1])
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--faults")
    parser.add_argument("--log")
    parser.add_argument("--ftp", action="store_true")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--login-port-file")
    parser.add_argument("--netrc-user", default="")
    parser.add_argument("--netrc-password", default="")
    arguments = parser.parse_args()
    table = json.loads(Path(arguments.faults).read_text(encoding="utf-8")) if arguments.faults else {}
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    (serve_ftp if arguments.ftp else serve_http)(arguments, Faults(table), Log(arguments.log))


if __name__ == "__main__":
    main()
