"""The web page's size and speed in headless Chromium, the page served from a
local server (tests/web/browser_fixture.py's server and browser, the real
clock): what a visitor downloads, compressed with gzip -9 (the page, its
styles and scripts, and the module with its WebAssembly inside); the time
from navigation to the first result on screen (the page's
performance.mark "orbivane-first-result"), each load with the browser's
cache off; and each recalculation as a user types (the page's
performance.measure "orbivane-recalculation"), typed a key at a time.
   bench/web_bench.py WEB_FOLDER RUNS
Prints "metric LABEL KEY VALUE" lines, as process_timer does.
"""

import gzip
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))

from browser_fixture import Browser, StaticServer, wait_until  # noqa: E402

FIRST_RESULT_ADDRESS = "/index.html#2022-11-27T12:00:00Z"
# Typed a key at a time after the page is loaded: every prefix is
# recalculated, most of them refused, the rest records.
TYPED = ["2022-11-27T12:34:56.123456789Z", "2238 43200.5", "mjd 59910.25", "27/11/2022 12:00"]

# The parts of the page by kind of file.
PARTS = {"page": (".html", ".css"), "scripts": (".js",)}
MODULE = "orbivane-core.js"


def gzip_sizes(folder):
    """Bytes of each part compressed with gzip -9, the module apart."""
    sizes = {"page": 0, "scripts": 0, "module": 0}
    for path in sorted(folder.iterdir()):
        if not path.is_file():
            continue
        size = len(gzip.compress(path.read_bytes(), compresslevel=9))
        if path.name == MODULE:
            sizes["module"] += size
        else:
            part = next((name for name, endings in PARTS.items() if path.name.endswith(endings)), None)
            if part is None:
                continue
            sizes[part] += size
    sizes["total"] = sum(sizes.values())
    return sizes


def print_spread(label, values):
    print(f"metric {label} ms_median {statistics.median(values):.3f}")
    print(f"metric {label} ms_min {min(values):.3f}")
    print(f"metric {label} ms_max {max(values):.3f}")
    print(f"metric {label} count {len(values)}")


def main():
    folder, runs = Path(sys.argv[1]), int(sys.argv[2])
    for part, size in gzip_sizes(folder).items():
        print(f"metric gzip {part}_kb {size / 1000:.1f}")

    server = StaticServer(folder)
    browser = Browser(server.origin, fixed_clock=False)
    driver = browser.driver
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        first_results = []
        for _ in range(runs):
            driver.get("about:blank")
            driver.get(server.origin + FIRST_RESULT_ADDRESS)
            first_results.append(wait_until(lambda: driver.execute_script(
                "const marks = performance.getEntriesByName('orbivane-first-result');"
                "return marks.length ? marks[0].startTime : null;"), "the first result's mark"))
        print_spread("first_result", first_results)

        field = driver.find_element("id", "instante")
        driver.execute_script("performance.clearMeasures('orbivane-recalculation')")
        keystrokes = 0
        for text in TYPED:
            field.clear()
            for key in text:
                field.send_keys(key)
                keystrokes += 1
        def measured():
            durations = driver.execute_script(
                "return performance.getEntriesByName('orbivane-recalculation').map(entry => entry.duration);")
            return durations if len(durations) >= keystrokes else None

        recalculations = wait_until(measured, f"{keystrokes} recalculations measured")
        print_spread("recalculation", recalculations)
        console, _ = browser.drain_logs()
        errors = [entry for entry in console if entry["level"] == "SEVERE"]
        if errors:
            sys.exit(f"errors in the browser's console: {errors}")
    finally:
        browser.quit()
        server.stop()


if __name__ == "__main__":
    main()
