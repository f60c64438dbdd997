"""orbivane-cli --fetch run as a user runs it, against two test archives on
127.0.0.1 (archive_server.py): where the files land, a rerun that finds
them in place, a killed run resumed, two runs into one folder, files not
yet published, a full disk, --uncompress and the progress display.

Environment: ORBIVANE_CLI, the program; ORBIVANE_FETCH_MODULE, the module
that it loads (built beside it).
"""

import datetime
import gzip
import json
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from archive_fixture import ArchiveServer
from product_files import make_tree

CLI = os.environ["ORBIVANE_CLI"]
FETCH_MODULE = os.environ["ORBIVANE_FETCH_MODULE"]

# Generous: a loaded machine is slow, never wrong.
RUN_DEADLINE_SECONDS = 60

EXIT_SUCCESS, EXIT_FAILURE, EXIT_PARTIAL = 0, 1, 3

# 2024-03-01 to 2024-03-07: GPS weeks 2303 (Friday, Saturday) and 2304.
RANGE_FILES = [f"{folder}/IGS0OPSFIN_2024{day:03d}0000_01D_{content}.gz"
               for folder, days in (("2303", (61, 62)), ("2304", range(63, 68)))
               for day in days for content in ("15M_ORB.SP3", "30S_CLK.CLK")]
ORBIT_2024_03_10 = "2305/IGS0OPSFIN_20240700000_01D_15M_ORB.SP3.gz"


def cli_environment(home):
    environment = {key: value for key, value in os.environ.items() if key not in ("NETRC", "LC_ALL", "LANG")}
    environment["HOME"] = str(home)
    return environment


def run_cli(arguments, home, **options):
    return subprocess.run([CLI, *arguments], env=cli_environment(home), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=RUN_DEADLINE_SECONDS, **options)


def records(output):
    return [json.loads(line) for line in output.splitlines() if line.strip()]


def relative_name(record):
    """A record's file as "WWWW/NAME"."""
    return str(Path(record["week_folder"]) / record["file_name"])


def files_under(folder):
    """Every file under folder, as "WWWW/NAME", hidden ones included."""
    return sorted(str(path.relative_to(folder)) for path in Path(folder).rglob("*") if path.is_file())


def poll(condition, deadline_seconds=RUN_DEADLINE_SECONDS, what="the condition"):
    deadline = time.monotonic() + deadline_seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.02)
    raise AssertionError(f"{what} did not hold within {deadline_seconds} s")


class ArchivesTestCase(unittest.TestCase):
    """Two archives, each serving a tree of its own; a folder to fetch
    into and a home without a netrc."""

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="orbivane-fetch-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.home = self.work / "home"
        self.home.mkdir()
        self.target = self.work / "produtos"
        self.roots = [self.work / "archive1", self.work / "archive2"]
        self.servers = []

    def start_archives(self, faults=(None, None)):
        for root, archive_faults in zip(self.roots, faults):
            root.mkdir(exist_ok=True)
            server = ArchiveServer(root, faults=archive_faults)
            self.addCleanup(server.stop)
            self.servers.append(server)

    def archive_option(self):
        return ["--archive", ",".join(server.url for server in self.servers)]

    def fetch(self, listing, *extra):
        return run_cli([*listing, "--fetch", str(self.target), *self.archive_option(), "--format", "json",
                        *extra], self.home)

    def assertInPlace(self, names, root):
        for name in names:
            self.assertEqual((self.target / name).read_bytes(), (root / name).read_bytes(), name)

    def assertNoTemporaries(self, names):
        self.assertEqual(files_under(self.target), sorted(names))

    def requests_of(self, name):
        """Every request of the file "WWWW/NAME", of either archive."""
        return [entry for server in self.servers for entry in server.log_entries() if entry["path"] == f"/{name}"]


class FetchAndRerun(ArchivesTestCase):
    def test_range_lands_as_the_archive_files_it_then_is_present_with_no_second_download(self):
        # The first archive has only the orbits: the clocks come from the second.
        orbits = [name for name in RANGE_FILES if "_ORB." in name]
        make_tree(self.roots[0], orbits)
        make_tree(self.roots[1], RANGE_FILES)
        self.start_archives()
        listing = ["--products", "--from", "2024-03-01", "--to", "2024-03-07", "--product", "final_orbit,final_clock"]

        first = self.fetch(listing)
        self.assertEqual(first.returncode, EXIT_SUCCESS, first.stderr)
        fetched = records(first.stdout)
        self.assertEqual(sorted(relative_name(record) for record in fetched), sorted(RANGE_FILES))
        for record in fetched:
            self.assertEqual(record["outcome"], "fetched", record)
            name = relative_name(record)
            self.assertEqual(Path(record["path"]), self.target / name)
            self.assertEqual(record["bytes"], (self.roots[1] / name).stat().st_size)
            expected = self.servers[0 if name in orbits else 1].url
            self.assertEqual(record["archive"], expected, record)
        self.assertInPlace(RANGE_FILES, self.roots[1])
        self.assertNoTemporaries(RANGE_FILES)

        requests = {name: self.requests_of(name) for name in RANGE_FILES}
        for name in RANGE_FILES:
            self.assertEqual(requests[name][-1]["status"], 200, name)
        again = self.fetch(listing)
        self.assertEqual(again.returncode, EXIT_SUCCESS, again.stderr)
        self.assertEqual({record["outcome"] for record in records(again.stdout)}, {"present"})
        self.assertEqual({name: self.requests_of(name) for name in RANGE_FILES}, requests,
                         "a file in place is not asked of any archive again")

    def test_best_fetches_the_orbit_and_clock_of_the_instant(self):
        best = ["--best", "2024-03-10", "12:00:00"]
        listed = records(run_cli([*best, "--format", "json"], self.home).stdout)
        names = sorted({relative_name(record) for record in listed if record.get("file_name")})
        self.assertIn(ORBIT_2024_03_10, names)
        make_tree(self.roots[1], names)
        self.start_archives()

        result = self.fetch(best)
        self.assertEqual(result.returncode, EXIT_SUCCESS, result.stderr)
        self.assertEqual({record["outcome"] for record in records(result.stdout)}, {"fetched"})
        self.assertInPlace(names, self.roots[1])
        self.assertNoTemporaries(names)


class KilledAndConcurrentRuns(ArchivesTestCase):
    LISTING = ["--products", "--from", "2024-03-10", "--to", "2024-03-10", "--product", "final_orbit"]

    def test_a_run_killed_mid_file_is_resumed_to_the_identical_file(self):
        make_tree(self.roots[0], [ORBIT_2024_03_10], size=2_000_000)
        # The first request stalls after half a megabyte, so that the kill
        # lands mid-body.
        self.start_archives(({f"/{ORBIT_2024_03_10}": ["stall:500000"]}, None))
        command = [CLI, *self.LISTING, "--fetch", str(self.target), *self.archive_option(), "--format", "json"]
        killed = subprocess.Popen(command, env=cli_environment(self.home), stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(killed.wait)
        self.addCleanup(killed.kill)
        folder = (self.target / ORBIT_2024_03_10).parent
        poll(lambda: any(path.stat().st_size > 0 for path in folder.glob("*")) if folder.exists() else False,
             what="a partial file with content")
        killed.send_signal(signal.SIGKILL)
        killed.wait(timeout=RUN_DEADLINE_SECONDS)
        self.assertFalse((self.target / ORBIT_2024_03_10).exists())

        rerun = self.fetch(self.LISTING)
        self.assertEqual(rerun.returncode, EXIT_SUCCESS, rerun.stderr)
        self.assertInPlace([ORBIT_2024_03_10], self.roots[0])
        self.assertNoTemporaries([ORBIT_2024_03_10])
        ranges = [entry["range"] for entry in self.servers[0].requests_of(f"/{ORBIT_2024_03_10}")]
        self.assertEqual(ranges[0], None)
        self.assertRegex(ranges[-1] or "", r"^bytes=[1-9]\d*-$", "the rerun resumes the partial file")

    def test_two_runs_into_one_folder_both_end_whole(self):
        orbits = [name for name in RANGE_FILES if "_ORB." in name]
        make_tree(self.roots[0], orbits, size=1_000_000)
        self.start_archives()
        listing = ["--products", "--from", "2024-03-01", "--to", "2024-03-07", "--product", "final_orbit"]
        command = [CLI, *listing, "--fetch", str(self.target), *self.archive_option(), "--format", "json"]
        runs = [subprocess.Popen(command, env=cli_environment(self.home), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) for _ in range(2)]
        for run in runs:
            output, errors = run.communicate(timeout=RUN_DEADLINE_SECONDS)
            self.assertEqual(run.returncode, EXIT_SUCCESS, errors)
            self.assertTrue({record["outcome"] for record in records(output)} <= {"fetched", "present"})
        self.assertInPlace(orbits, self.roots[0])
        self.assertNoTemporaries(orbits)


class NotInPlace(ArchivesTestCase):
    def test_files_on_no_archive_are_not_yet_published_or_not_found(self):
        self.start_archives()
        today = datetime.datetime.now(datetime.timezone.utc).date().isoformat()
        # A final orbit of this week is published about two weeks after its
        # end; one of 2024 would be long published.
        cases = [(today, "not_yet_published"), ("2024-03-10", "not_found")]
        for day, outcome in cases:
            with self.subTest(day=day):
                result = self.fetch(["--products", "--from", day, "--to", day, "--product", "final_orbit"])
                self.assertEqual(result.returncode, EXIT_PARTIAL, result.stderr)
                (record,) = records(result.stdout)
                self.assertEqual(record["outcome"], outcome)
                self.assertTrue(record["reason"])
                self.assertFalse(Path(record["path"]).exists())
                if outcome == "not_yet_published":
                    self.assertGreater(record["usually_published"], today)

    def test_a_full_disk_fails_and_leaves_nothing_under_the_final_name(self):
        probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True, timeout=RUN_DEADLINE_SECONDS)
        if probe.returncode != 0:
            self.skipTest(f"unshare -rm is not allowed here: {probe.stderr.decode().strip()}")
        make_tree(self.roots[0], [ORBIT_2024_03_10], size=300_000)
        self.start_archives()
        self.target.mkdir()
        # The files in the tmpfs are listed inside the namespace, before it
        # goes with them.
        left = self.work / "left.txt"
        mount_and_run = ('mount -t tmpfs -o size=64k tmpfs "$0" && '
                         '{ "$@"; code=$?; find "$0" -type f >"$LEFT"; exit $code; }')
        result = subprocess.run(
            ["unshare", "-rm", "sh", "-c", mount_and_run, str(self.target), CLI,
             "--products", "--from", "2024-03-10", "--to", "2024-03-10", "--product", "final_orbit",
             "--fetch", str(self.target), *self.archive_option(), "--format", "json"],
            env={**cli_environment(self.home), "LEFT": str(left)}, stdin=subprocess.DEVNULL, capture_output=True,
            text=True, timeout=RUN_DEADLINE_SECONDS)
        self.assertEqual(result.returncode, EXIT_FAILURE, result.stderr)
        (record,) = records(result.stdout)
        self.assertEqual(record["outcome"], "failed")
        self.assertTrue(record["reason"])
        self.assertNotIn(str(self.target / ORBIT_2024_03_10), left.read_text(encoding="utf-8").splitlines())


class Uncompress(ArchivesTestCase):
    def test_the_decompressed_file_is_written_beside_the_compressed_one(self):
        # A long name gzip'ed and a short name of the old Unix compress.
        cases = [("2024-03-10", ORBIT_2024_03_10, gzip.decompress),
                 ("2020-04-08", "2100/igs21003.sp3.Z", None)]
        make_tree(self.roots[0], [name for _, name, _ in cases])
        self.start_archives()
        for day, name, decompress in cases:
            with self.subTest(name=name):
                result = self.fetch(["--products", "--from", day, "--to", day, "--product", "final_orbit"],
                                    "--uncompress")
                self.assertEqual(result.returncode, EXIT_SUCCESS, result.stderr)
                (record,) = records(result.stdout)
                plain = self.target / name.rsplit(".", 1)[0]
                self.assertEqual(Path(record["uncompressed_path"]), plain)
                compressed = (self.roots[0] / name).read_bytes()
                if decompress is None:
                    expected = subprocess.run(["uncompress", "-c"], input=compressed, capture_output=True,
                                              check=True).stdout
                else:
                    expected = decompress(compressed)
                self.assertEqual(plain.read_bytes(), expected)
                self.assertTrue((self.target / name).exists())


class Progress(ArchivesTestCase):
    PROGRESS = re.compile(r"\d+/\d+ arquivos")
    LISTING = ["--products", "--from", "2024-03-01", "--to", "2024-03-02", "--product", "final_orbit"]
    ORBITS = [name for name in RANGE_FILES if "_ORB." in name][:2]

    def fresh_archive(self):
        """An archive of the two orbits that answers the first request of
        each with a Retry-After of a second, so that the run lasts long
        enough for a display to be drawn; the folder to fetch into emptied."""
        make_tree(self.roots[0], self.ORBITS)
        server = ArchiveServer(self.roots[0], faults={f"/{name}": ["503:1"] for name in self.ORBITS})
        self.addCleanup(server.stop)
        shutil.rmtree(self.target, ignore_errors=True)
        return [*self.LISTING, "--fetch", str(self.target), "--archive", server.url]

    def run_on_terminal(self, arguments):
        """Runs orbivane-cli with standard error on a pseudo-terminal;
        returns the exit code and what the terminal received."""
        main, secondary = pty.openpty()
        with subprocess.Popen([CLI, *arguments], env=cli_environment(self.home), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=secondary) as run:
            os.close(secondary)
            received = bytearray()
            while select.select([main], [], [], RUN_DEADLINE_SECONDS)[0]:
                try:
                    chunk = os.read(main, 4096)
                except OSError:  # the terminal closed at the run's end
                    break
                if not chunk:
                    break
                received += chunk
            run.wait(timeout=RUN_DEADLINE_SECONDS)
        os.close(main)
        return run.returncode, received.decode("utf-8", "replace")

    def test_progress_on_a_terminal_only_and_not_with_quiet(self):
        # A system without pseudo-terminals (a bare chroot has no
        # /dev/pts) has no terminal to draw on; the pipe is still checked.
        try:
            for end in os.openpty():
                os.close(end)
            terminals = True
        except OSError:
            terminals = False
        for quiet in (False, True) if terminals else ():
            with self.subTest(quiet=quiet):
                code, terminal = self.run_on_terminal([*self.fresh_archive(), *(["--quiet"] if quiet else [])])
                self.assertEqual(code, EXIT_SUCCESS, terminal)
                if quiet:
                    self.assertEqual(terminal, "")
                else:
                    self.assertRegex(terminal, self.PROGRESS)
        on_a_pipe = run_cli(self.fresh_archive(), self.home)
        self.assertEqual(on_a_pipe.returncode, EXIT_SUCCESS, on_a_pipe.stderr)
        self.assertEqual(on_a_pipe.stderr, "")
        if not terminals:
            self.skipTest("no pseudo-terminal on this system: the progress on a terminal is not seen")


def setUpModule():
    if not Path(FETCH_MODULE).is_file():
        raise RuntimeError(f"the fetching module {FETCH_MODULE} is not built")


if __name__ == "__main__":
    unittest.main()
