"""The test archive (archive_server.py) as a context manager for Python
tests, and a test certificate authority made with the openssl command."""

import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SERVER = Path(__file__).resolve().parent / "archive_server.py"

# Generous: a loaded machine may take seconds to start a Python process.
START_DEADLINE_SECONDS = 30


def wait_for_file(path, deadline_seconds, process=None):
    """Polls until path exists; returns its text. Raises when the deadline
    passes or the process ends first."""
    deadline = time.monotonic() + deadline_seconds
    while time.monotonic() < deadline:
        if path.exists():
            return path.read_text(encoding="ascii")
        if process is not None and process.poll() is not None:
            raise RuntimeError(f"the test archive ended with status {process.returncode}")
        time.sleep(0.02)
    raise TimeoutError(f"{path} did not appear within {deadline_seconds} s")


class ArchiveServer:
    """Starts archive_server.py serving root on 127.0.0.1.

    faults: {"/WWWW/NAME": ["503:1", ...]} (archive_server.py lists them);
    ftp: serve FTP instead of HTTP; tls: (cert_file, key_file) for HTTPS;
    login: (user, password) that the login server accepts.
    Gives .url ("http://127.0.0.1:PORT/", "https://..." or "ftp://..."),
    .port, .login_port and .log_entries(); stops the server on exit."""

    def __init__(self, root, faults=None, ftp=False, tls=None, login=None):
        self._folder = tempfile.TemporaryDirectory(prefix="orbivane-archive-")
        work = Path(self._folder.name)
        self.log_path = work / "requests.log"
        port_file = work / "port"
        command = [sys.executable, str(SERVER), "--root", str(root), "--port-file", str(port_file),
                   "--log", str(self.log_path)]
        if faults:
            faults_file = work / "faults.json"
            faults_file.write_text(json.dumps(faults), encoding="utf-8")
            command += ["--faults", str(faults_file)]
        if ftp:
            command.append("--ftp")
        if tls:
            command += ["--tls", str(tls[0]), str(tls[1])]
        login_port_file = work / "login-port"
        if login:
            command += ["--login-port-file", str(login_port_file), "--netrc-user", login[0],
                        "--netrc-password", login[1]]
        self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL)
        try:
            self.port = int(wait_for_file(port_file, START_DEADLINE_SECONDS, self._process))
            self.login_port = (int(wait_for_file(login_port_file, START_DEADLINE_SECONDS, self._process))
                               if login else None)
        except BaseException:
            self.stop()
            raise
        scheme = "ftp" if ftp else "https" if tls else "http"
        self.url = f"{scheme}://127.0.0.1:{self.port}/"

    def log_entries(self):
        """The requests so far, oldest first, as archive_server.py logs them."""
        if not self.log_path.exists():
            return []
        lines = self.log_path.read_text(encoding="utf-8").splitlines()
        return [json.loads(line) for line in lines if line.strip()]

    def requests_of(self, path, method="GET"):
        """The logged requests of a path ("/2238/NAME") by a method."""
        return [entry for entry in self.log_entries() if entry["path"] == path and entry["method"] == method]

    def stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=START_DEADLINE_SECONDS)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def make_test_ca(folder):
    """Makes, with openssl, a certificate authority and a server certificate
    that it signs for 127.0.0.1 and localhost. Returns (ca_file, cert_file,
    key_file)."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    ca_file, ca_key = folder / "ca.pem", folder / "ca.key"
    cert_file, key_file = folder / "server.pem", folder / "server.key"
    request, extensions = folder / "server.csr", folder / "server.ext"
    key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]

    def openssl(*arguments):
        subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    openssl("req", "-x509", *key, "-keyout", ca_key, "-out", ca_file, "-days", "2",
            "-subj", "/CN=Orbivane test CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-new", *key, "-keyout", key_file, "-out", request, "-subj", "/CN=127.0.0.1")
    extensions.write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                          "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n",
                          encoding="ascii")
    openssl("x509", "-req", "-in", request, "-CA", ca_file, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert_file, "-days", "2", "-extfile", extensions)
    return ca_file, cert_file, key_file

