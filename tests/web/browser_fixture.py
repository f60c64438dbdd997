"""The page in a real browser: build/web served on 127.0.0.1 (a free port)
by Python's http.server in a thread, headless Debian Chromium driven by
chromedriver through selenium, and orbivane-cli beside it with the same
clock and leap-second list, so that a test sets what the page shows against
what the CLI writes.

Environment: ORBIVANE_WEB_ROOT, the built page (build/web);
ORBIVANE_CLI, orbivane-cli with its present in ORBIVANE_TEST_UNIX_TIME
(tests/docs' orbivane_fixed_clock_cli).

Every test of PageTest ends by checking that the browser's console holds no
error and that no request left the server's origin (Chrome's performance
log of network events, and the server's own log of requests).
"""

import datetime
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

WEB_ROOT = Path(os.environ.get("ORBIVANE_WEB_ROOT", "web"))
CLI = os.environ.get("ORBIVANE_CLI", "orbivane-cli")
# The folder of the leap-second list that the module embeds when it is
# built, which orbivane-cli reads through TZDIR.
TZDIR = Path("/usr/share/zoneinfo")
LEAP_SECONDS_LIST = TZDIR / "leap-seconds.list"

# The present of both the page and the CLI: Tuesday 2022-11-29 15:00:00 UTC,
# 12:00 in São Paulo, the browser's time zone, so that a page that wrote
# local time for UTC would show it; two days after the instant that most
# tests type, so that today's day and the instant's are different cells.
FIXED_NOW = datetime.datetime(2022, 11, 29, 15, tzinfo=datetime.timezone.utc)
FIXED_UNIX_TIME = int(FIXED_NOW.timestamp())
BROWSER_TIME_ZONE = "America/Sao_Paulo"

# Generous: a loaded machine is slow, never wrong.
DEADLINE_SECONDS = 30
POLL_SECONDS = 0.05

# What the page shows for the JSON's null.
NULL_TEXT = "—"

# The present fixed before any script of the page runs: Date.now() and
# new Date() give it, every other use of Date is the browser's own.
FIXED_CLOCK_SCRIPT = """
(() => {
  const fixed = %d;
  const RealDate = Date;
  globalThis.Date = new Proxy(RealDate, {
    construct(target, args, newTarget) {
      return Reflect.construct(target, args.length ? args : [fixed], newTarget);
    },
    apply() { return new RealDate(fixed).toString(); },
    get(target, name, receiver) {
      return name === "now" ? () => fixed : Reflect.get(target, name, receiver);
    },
  });
})();
""" % (FIXED_UNIX_TIME * 1000)

CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--disable-quic",
                  "--no-first-run", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--window-size=1280,900"]


def wait_until(condition, description, deadline_seconds=DEADLINE_SECONDS):
    """Polls condition() until it gives a true value, and returns that
    value; fails with the description and the last value after the
    deadline."""
    deadline = time.monotonic() + deadline_seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{description}: not within {deadline_seconds} s (last: {value!r})")
        time.sleep(POLL_SECONDS)


class StaticServer:
    """Serves a folder on 127.0.0.1 on a free port from a thread; keeps the
    path of every request."""

    def __init__(self, root):
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *arguments):
                server.requests.append(self.path)

        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Handler, directory=str(root)))
        self.origin = f"http://127.0.0.1:{self._httpd.server_address[1]}"
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._httpd.shutdown()
        self._httpd.server_close()
        self._thread.join()


class Browser:
    """Headless Chromium through chromedriver, with a new empty profile, the
    console and network events logged, the clipboard allowed to the
    server's origin and, when fixed_clock, the present fixed."""

    def __init__(self, origin, fixed_clock=True):
        self._profile = tempfile.mkdtemp(prefix="orbivane-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self._profile}"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        environment = dict(os.environ, TZ=BROWSER_TIME_ZONE)
        service = Service("/usr/bin/chromedriver", env=environment)
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except BaseException:
            shutil.rmtree(self._profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(120)
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        if fixed_clock:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIXED_CLOCK_SCRIPT})

    def drain_logs(self):
        """The console's messages and the URLs requested since the last
        call: (messages, urls)."""
        console = self.driver.get_log("browser")
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return console, urls

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self._profile, ignore_errors=True)


def cli_environment(path="/usr/bin:/bin"):
    """orbivane-cli's environment: the page's clock and list."""
    return {"PATH": path, "LC_ALL": "C.UTF-8", "TZDIR": str(TZDIR), "ORBIVANE_TEST_UNIX_TIME": str(FIXED_UNIX_TIME)}


def parse_records(output):
    """orbivane-cli's JSON lines as dicts in key order, numbers kept as the
    text written (float() would round nanoseconds)."""
    return [json.loads(line, parse_float=str, parse_int=str) for line in output.splitlines() if line.strip()]


def shown_text(value):
    """A JSON value as the page shows it."""
    if value is None:
        return NULL_TEXT
    if isinstance(value, bool):
        return "true" if value else "false"
    return value


def leap_list_expiry(path):
    """The expiry of a leap-second list in the IERS form ("#@ NTP-seconds")
    as "YYYY-MM-DD"."""
    for line in path.read_text(encoding="ascii").splitlines():
        if line.startswith("#@"):
            seconds = int(line[2:].split()[0])
            day = datetime.datetime(1900, 1, 1) + datetime.timedelta(seconds=seconds)
            return day.date().isoformat()
    raise ValueError(f"{path} names no expiry")


class PageTest(unittest.TestCase):
    """One browser session and one server for a test file's class; each test
    checks the console and the requests at its end."""

    fixed_clock = True

    @classmethod
    def setUpClass(cls):
        cls._folder = tempfile.TemporaryDirectory(prefix="orbivane-web-test-")
        cls.server = StaticServer(WEB_ROOT)
        try:
            cls.browser = Browser(cls.server.origin, cls.fixed_clock)
        except BaseException:
            cls.server.stop()
            raise
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls._folder.cleanup()

    def setUp(self):
        self.browser.drain_logs()

    def tearDown(self):
        console, urls = self.browser.drain_logs()
        errors = [entry for entry in console if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [], "errors in the browser's console")
        # chrome:// and chrome-untrusted:// are the browser's own pages and
        # their parts, served from its own files (a new tab's page, when a
        # Chromium opens its first tab on it), never from the network.
        allowed = (self.server.origin + "/", "data:", "blob:", "file://", "chrome://", "chrome-untrusted://")
        self.assertEqual([url for url in urls if not url.startswith(allowed)], [],
                         "requests that leave the server")
        self.assertEqual([path for path in self.server.requests if not path.startswith("/")], [],
                         "requests for other hosts at the server")

    # The CLI.

    def run_cli(self, arguments, input_text=""):
        """orbivane-cli with the page's clock and list: (status, out, err)."""
        run = subprocess.run([CLI, *arguments], input=input_text, env=cli_environment(),
                             capture_output=True, text=True, timeout=120, check=False)
        return run.returncode, run.stdout, run.stderr

    def cli_records(self, arguments, input_text=""):
        status, out, err = self.run_cli(["--format", "json", *arguments], input_text)
        self.assertEqual(status, 0, f"orbivane-cli {arguments} {input_text!r}: {err}")
        return parse_records(out)

    # The page.

    def open_page(self, fragment=""):
        """Loads the page (with the address's fragment) and waits for the
        module: the leap list's validity shown."""
        self.driver.get(f"{self.server.origin}/index.html{fragment}")
        self.wait_for_module()

    def wait_for_module(self):
        wait_until(lambda: self.driver.find_element(By.ID, "validade").text.strip(),
                   "the leap list's validity shown")

    def core(self, expression, *arguments):
        """The value of an expression of the module (named core) in the page,
        loaded once per page."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const args = Array.from(arguments).slice(0, -1);"
            "Orbivane.load().then(core => done(JSON.stringify((function () { return " + expression + "; })"
            ".apply(null, args))), error => done(JSON.stringify({loadFailed: String(error)})));",
            *arguments)

    def core_value(self, expression, *arguments):
        result = json.loads(self.core(expression, *arguments))
        if isinstance(result, dict) and "loadFailed" in result:
            self.fail(f"Orbivane.load() failed: {result['loadFailed']}")
        return result

    def type_instant(self, text):
        """Replaces the input's text by typing, as a user does."""
        field = self.driver.find_element(By.ID, "instante")
        field.click()
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, text)

    def shown_values(self):
        """{key: textContent} of the page's [data-key] elements that are
        displayed."""
        return self.driver.execute_script(
            "const shown = {};"
            "for (const element of document.querySelectorAll('[data-key]'))"
            "  if (element.getClientRects().length > 0) shown[element.dataset.key] = element.textContent;"
            "return shown;")

    def expected_values(self, record):
        return {key: shown_text(value) for key, value in record.items()}

    def assert_shows_record(self, record, what):
        """Waits until the page shows exactly this record's values, every
        key of it and no other."""
        expected = self.expected_values(record)
        try:
            wait_until(lambda: self.shown_values() == expected, what)
        except AssertionError:
            shown = self.shown_values()
            differences = {key: (shown.get(key), expected.get(key)) for key in expected.keys() | shown.keys()
                           if shown.get(key) != expected.get(key)}
            self.fail(f"{what}: the page's values differ from the CLI's (page, CLI): {differences}")

    def refusal_text(self):
        """#recusa's text, as the CLI's standard error without its last line
        end."""
        return self.driver.find_element(By.ID, "recusa").get_attribute("textContent").rstrip("\n")

    def announcement(self):
        return self.driver.find_element(By.ID, "anuncio").text.strip()
