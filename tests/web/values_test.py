"""What the page shows for what a user types, against orbivane-cli --format
json for the same instant: every form of the input, the edge instants, the
refusals word for word, the shown command run in a shell, "Agora", and
10,000 random instants through the page's module against the CLI's batch.
"""

import random
import subprocess
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

from browser_fixture import (CLI, LEAP_SECONDS_LIST, WEB_ROOT, FIXED_UNIX_TIME, PageTest, cli_environment,
                             leap_list_expiry, parse_records, wait_until)

# Typed text, scale chosen, and the arguments and standard input that
# orbivane-cli takes for the same instant, worked out from its --help, not
# from the page's reading.
TYPED_INSTANTS = [
    # GPS time's first instant, as a date, in UTC and as week and second.
    ("1980-01-06", "gps", ["-"], "1980-01-06\n"),
    ("1980-01-06T00:00:00Z", "gps", ["-"], "1980-01-06T00:00:00Z\n"),
    ("0 0", "gps", ["--week", "0", "--sow", "0"], ""),
    # The inserted second of 2016 in UTC, and the last nanosecond before it.
    ("2016-12-31T23:59:60Z", "gps", ["-"], "2016-12-31T23:59:60Z\n"),
    ("2016-12-31 23:59:59.999999999", "utc", ["--scale", "utc", "-"], "2016-12-31 23:59:59.999999999\n"),
    ("unix 1483228799.5", "gps", ["--unix", "1483228799.5"], ""),
    # The rollovers of the 10-bit week, and the seconds on each side.
    ("1999-08-21 23:59:59.999999999", "gps", ["-"], "1999-08-21 23:59:59.999999999\n"),
    ("1024 0", "gps", ["--week", "1024", "--sow", "0"], ""),
    ("2047 604799.999999999", "gps", ["--week", "2047", "--sow", "604799.999999999"], ""),
    ("2019-04-07T00:00:00Z", "gps", ["-"], "2019-04-07T00:00:00Z\n"),
    ("week10 0 rollover 2 sow 1", "gps", ["--week10", "0", "--rollover", "2", "--sow", "1"], ""),
    # The forms of the typed line.
    ("2022-11-27T12:00:00.123456789Z", "gps", ["-"], "2022-11-27T12:00:00.123456789Z\n"),
    ("27/11/2022", "gps", ["-"], "27/11/2022\n"),
    ("2238 43200", "gps", ["--week", "2238", "--sow", "43200"], ""),
    ("semana 2238 sow 43200.5", "gps", ["--week", "2238", "--sow", "43200.5"], ""),
    ("2016 366", "gps", ["--year", "2016", "--doy", "366"], ""),
    ("ano 2022 doy 331", "tai", ["--scale", "tai", "--year", "2022", "--doy", "331"], ""),
    ("mjd 59910.5", "gps", ["--mjd", "59910.5"], ""),
    ("59910.25", "tt", ["--scale", "tt", "--mjd", "59910.25"], ""),
    ("jd 2459911", "gps", ["--jd", "2459911"], ""),
    ("2459911.75", "gps", ["--jd", "2459911.75"], ""),
    ("unix 1669550400", "gps", ["--unix", "1669550400"], ""),
    ("gps 1353585618.000000001", "gps", ["--gps-seconds", "1353585618.000000001"], ""),
    ("2022 11 27 12 00  0.0000000", "gps", ["-"], "2022 11 27 12 00  0.0000000\n"),
    ("2017-01-01 02:59:60", "glonass", ["--scale", "glonass", "-"], "2017-01-01 02:59:60\n"),
    ("hoje", "gps", ["--today"], ""),
    # A week with a scale: the week names its own, so no --scale reaches
    # the CLI (which would refuse it).
    ("2238 43200", "utc", ["--week", "2238", "--sow", "43200"], ""),
]

# Typed text, scale, and the CLI's arguments and input that it refuses.
REFUSED_INSTANTS = [
    ("2100-02-29", "gps", ["-"], "2100-02-29\n"),
    ("2022-11-27T12:00:00.1234567891Z", "gps", ["-"], "2022-11-27T12:00:00.1234567891Z\n"),
    ("2022-12-31T23:59:60Z", "gps", ["-"], "2022-12-31T23:59:60Z\n"),
    ("1980-01-05", "gps", ["-"], "1980-01-05\n"),
    ("2238 604800", "gps", ["--week", "2238", "--sow", "604800"], ""),
]

RANDOM_INSTANTS = 10_000
RANDOM_SEED = 20221127
RANDOM_BATCH = 1000


def random_lines(count, seed):
    """count lines that orbivane-cli reads from standard input: dates and
    times with up to nine fraction digits between 1980-01-06 and 2099, in
    GPS time and in UTC (Z), ISO 8601 with T or a space, and RINEX epoch
    lines; a twentieth of them in the inserted seconds of the leap-second
    list."""
    generator = random.Random(seed)
    inserted_days = ["1981-06-30", "1985-06-30", "1990-12-31", "1998-12-31", "2005-12-31", "2008-12-31",
                     "2012-06-30", "2015-06-30", "2016-12-31"]
    lines = []
    for _ in range(count):
        digits = generator.randint(0, 9)
        fraction = "." + "".join(generator.choice("0123456789") for _ in range(digits)) if digits else ""
        if generator.random() < 0.05:
            lines.append(f"{generator.choice(inserted_days)}T23:59:60{fraction}Z")
            continue
        year = generator.randint(1980, 2099)
        month = generator.randint(1, 12)
        day = generator.randint(7 if (year, month) == (1980, 1) else 1, 28)
        hour, minute, second = generator.randint(0, 23), generator.randint(0, 59), generator.randint(0, 59)
        form = generator.randrange(4)
        if form == 0:
            lines.append(f"{year}-{month:02}-{day:02}T{hour:02}:{minute:02}:{second:02}{fraction}Z")
        elif form == 1:
            lines.append(f"{year}-{month:02}-{day:02} {hour:02}:{minute:02}:{second:02}{fraction}")
        elif form == 2:
            lines.append(f"{day:02}/{month:02}/{year} {hour:02}:{minute:02}:{second:02}{fraction}")
        else:
            rinex_fraction = "".join(generator.choice("0123456789") for _ in range(7))
            lines.append(f"{year} {month:2} {day:2} {hour:2} {minute:2} {second:2}.{rinex_fraction}")
    return lines


class TypedValues(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # orbivane-cli under its own name on PATH, for the shown command.
        cls.command_folder = Path(cls._folder.name) / "bin"
        cls.command_folder.mkdir()
        (cls.command_folder / "orbivane-cli").symlink_to(CLI)

    def setUp(self):
        super().setUp()
        self.open_page()

    def choose_scale(self, scale):
        self.driver.execute_script(
            "const select = arguments[0]; select.value = arguments[1];"
            "select.dispatchEvent(new Event('change', {bubbles: true}));",
            self.driver.find_element(By.ID, "escala"), scale)

    def run_shown_command(self):
        """The page's #comando run by bash, orbivane-cli being the CLI with the
        page's clock: (status, out, err)."""
        command = self.driver.find_element(By.ID, "comando").text
        run = subprocess.run(["bash", "-c", command + " --format json"],
                             env=cli_environment(f"{self.command_folder}:/usr/bin:/bin"), capture_output=True,
                             text=True, timeout=120, check=False)
        return command, run.returncode, run.stdout, run.stderr

    def test_typed_instants_show_the_cli_record_and_command(self):
        for typed, scale, arguments, input_text in TYPED_INSTANTS:
            with self.subTest(typed=typed, scale=scale):
                [record] = self.cli_records(arguments, input_text)
                self.choose_scale(scale)
                self.type_instant(typed)
                self.assert_shows_record(record, f"{typed!r} ({scale})")
                self.assertEqual(self.refusal_text().strip(), "")
                wait_until(lambda: record["gps_week"] in self.announcement(), "the result's week announced")
                command, status, out, err = self.run_shown_command()
                self.assertEqual((status, parse_records(out)), (0, [record]), f"{command}: {err}")

    def test_refusals_show_the_cli_message(self):
        for typed, scale, arguments, input_text in REFUSED_INSTANTS:
            with self.subTest(typed=typed, scale=scale):
                status, out, err = self.run_cli(["--format", "json", *arguments], input_text)
                self.assertEqual((status, out), (2, ""), f"orbivane-cli takes {typed!r}")
                self.choose_scale(scale)
                self.type_instant("2022-11-27")
                wait_until(lambda: self.shown_values(), "a result before the refusal")
                self.type_instant(typed)
                wait_until(lambda: self.refusal_text() == err.rstrip("\n"), f"#recusa for {typed!r}: {err!r}")
                self.assertEqual(self.shown_values(), {}, "values shown beside a refusal")
                wait_until(lambda: self.announcement(), "nothing announced for a refusal")

    def test_bare_numbers_out_of_range_name_their_forms(self):
        self.type_instant("1669550400")
        refusal = wait_until(self.refusal_text, "a refusal of a bare large number")
        self.assertIn("unix 1669550400", refusal)
        self.assertIn("gps 1669550400", refusal)
        self.assertEqual(self.shown_values(), {})

    def test_agora_puts_the_present_in_utc(self):
        self.driver.find_element(By.ID, "agora").click()
        typed = wait_until(lambda: self.driver.find_element(By.ID, "instante").get_attribute("value"),
                           "the present in #instante")
        self.assertTrue(typed.endswith("Z"), typed)
        [record] = self.cli_records(["-"], typed + "\n")
        self.assertEqual((record["utc_date"], record["utc_time"]), ("2022-11-29", "15:00:00"), typed)
        self.assert_shows_record(record, "Agora")

    def test_the_leap_list_validity_is_the_lists(self):
        expiry = leap_list_expiry(LEAP_SECONDS_LIST)
        self.assertEqual(self.core_value("core.leapListExpiry"), expiry)
        year, month, day = expiry.split("-")
        shown = self.driver.find_element(By.ID, "validade").text
        self.assertTrue(expiry in shown or f"{day}/{month}/{year}" in shown, shown)

    def test_random_instants_through_the_module_match_the_cli_batch(self):
        lines = random_lines(RANDOM_INSTANTS, RANDOM_SEED)
        for start in range(0, len(lines), RANDOM_BATCH):
            batch = "".join(line + "\n" for line in lines[start:start + RANDOM_BATCH])
            expected = self.run_cli(["--format", "json", "-"], batch)
            self.assertEqual((expected[0], len(expected[1].splitlines())), (0, RANDOM_BATCH), expected[2])
            page = self.driver.execute_async_script(
                "const done = arguments[2];"
                "Orbivane.load().then("
                "  core => done(core.run(['--format', 'json', '-'], arguments[0], arguments[1])),"
                "  error => done({status: -1, out: '', err: String(error)}));",
                batch, FIXED_UNIX_TIME * 1000)
            self.assertEqual((page["status"], page["err"]), (expected[0], expected[2]), f"lines from {start}")
            for number, (mine, theirs) in enumerate(zip(page["out"].splitlines(), expected[1].splitlines())):
                self.assertEqual(mine, theirs, f"line {start + number + 1}: {lines[start + number]!r}")
            self.assertEqual(page["out"], expected[1], f"lines from {start}")

    def test_the_page_opened_from_disk_shows_a_result(self):
        [record] = self.cli_records(["--mjd", "59910.5"])
        self.driver.get((WEB_ROOT / "index.html").resolve().as_uri() + "#mjd%2059910.5")
        self.wait_for_module()
        self.assert_shows_record(record, "the page opened from disk")


if __name__ == "__main__":
    unittest.main()
