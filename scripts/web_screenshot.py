#!/usr/bin/python3
"""Draws docs/web-page.png: the page at 1280x900 in headless Chromium,
showing 2022-11-27T12:00:00Z, served from the built folder on a free port
of 127.0.0.1. Runs under Debian's python3 (python3-selenium).
Usage: scripts/web_screenshot.py [BUILT_PAGE_DIR [PNG]]
       (defaults: build/web, docs/web-page.png)"""

import functools
import http.server
import pathlib
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parent.parent
INSTANT = "2022-11-27T12:00:00Z"
WIDTH, HEIGHT = 1280, 900
# Headless Chromium as root on a closed network: no sandbox, no calls home.
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                  "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                  f"--window-size={WIDTH},{HEIGHT}"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "web"
    png = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs" / "web-page.png"
    server = serve(folder)
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            # The window's outer size includes no frame when headless; the
            # viewport is set exactly so that the picture is 1280x900.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html#{INSTANT}")
            WebDriverWait(driver, 30).until(
                lambda d: d.find_element(By.CSS_SELECTOR, '[data-key="gps_week"]').text != "")
            driver.execute_script("document.activeElement.blur()")
            png.write_bytes(driver.get_screenshot_as_png())
        finally:
            driver.quit()
            server.shutdown()
    print(png)


if __name__ == "__main__":
    main()
