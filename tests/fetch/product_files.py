"""Small IGS product files for the fetch tests: SP3-d orbits, RINEX clock
files and IGS ERP files, compressed as the archives compress them, made from
their names alone.

Formats, as the files below write them:
- SP3-d: S. Hilla, "The Extended Standard Product 3 Orbit Format (SP3-d)",
  NGS, 21 February 2016 (files.igs.org/pub/data/format/sp3d.pdf); its header
  lines keep the SP3-c columns (sp3c.txt), but for the satellite count of
  line 3, I3 in columns 4-6.
- RINEX clock 3.04: J. Ray, W. Gurtner, M. Coleman, "RINEX Extensions to
  Handle Clock Information", version 3.04, 8 July 2017
  (files.igs.org/pub/data/format/rinex_clock304.txt). The data records
  follow its Table A16 (A2,1X,A9,1X,I4,1X,4(I2,1X),F9.6,1X,I2,3X,E19.12); the
  header keeps the 3.00 columns (label in 61-80), as the document's own
  examples and the analysis centres' published 3.04 files do.
- IGS ERP version 2: IGSMAIL-1943, "New IGS ERP Format (version 2)",
  10 July 1998: "version 2" from column 1 of the first line, free-format
  rows of MJD, pole (1e-6"), UT1-UTC (0.1 us), LOD, sigmas, counts, rates.

Compression: ".gz" gzip, ".Z" Unix compress (the `compress` command of
ncompress), any other ending none.

Command line: python3 product_files.py [--size N] ROOT WWWW/NAME ... writes
each file under ROOT (make_tree).
"""

import argparse
import datetime
import gzip
import random
import re
import subprocess
from pathlib import Path

GPS_EPOCH = datetime.datetime(1980, 1, 6)
MJD_EPOCH = datetime.datetime(1858, 11, 17)
ORBIT_INTERVAL = datetime.timedelta(minutes=15)
CLOCK_INTERVAL = datetime.timedelta(minutes=5)

# Long names (IGS "Long Product Filenames"): AAAVPPPTTT_YYYYDDDHHMM_LEN_SMP_CNT.FMT[.gz]
LONG_NAME = re.compile(r"^[A-Z0-9]{10}_(\d{4})(\d{3})(\d{2})(\d{2})_\w{3}_\w{3}_(ORB|CLK|ERP)\.\w+")
# Short names: igsWWWWD.sp3, igrWWWWD.clk, igsWWWWD.clk_30s, igsWWWW7.erp, iguWWWWD_HH.sp3
SHORT_NAME = re.compile(r"^ig[sru](\d{4})(\d)(?:_(\d{2}))?\.(sp3|clk|clk_30s|erp)(?:\.|$)")

KIND_OF_CONTENT = {"ORB": "orbit", "CLK": "clock", "ERP": "erp",
                   "sp3": "orbit", "clk": "clock", "clk_30s": "clock", "erp": "erp"}


def name_start(name):
    """The first epoch (GPS time) that a product file name implies: the start
    a long name gives; for a short name that day 00:00, the ultra-rapid issue
    hour minus 24 h, the week's Sunday for the weekly ERP (igsWWWW7.erp)."""
    long_match = LONG_NAME.match(name)
    if long_match:
        year, day_of_year, hour, minute = (int(group) for group in long_match.groups()[:4])
        return datetime.datetime(year, 1, 1) + datetime.timedelta(days=day_of_year - 1, hours=hour, minutes=minute)
    short_match = SHORT_NAME.match(name)
    if not short_match:
        raise ValueError(f"not a product file name: {name}")
    week, day, issue_hour, content = short_match.groups()
    sunday = GPS_EPOCH + datetime.timedelta(weeks=int(week))
    if name.startswith("igs") and content == "erp" and day == "7":
        return sunday
    start = sunday + datetime.timedelta(days=int(day))
    if issue_hour is not None:
        return start + datetime.timedelta(hours=int(issue_hour) - 24)
    return start


def kind_of(name):
    """"orbit", "clock" or "erp", from the name's content or ending."""
    long_match = LONG_NAME.match(name)
    if long_match:
        return KIND_OF_CONTENT[long_match.group(5)]
    short_match = SHORT_NAME.match(name)
    if not short_match:
        raise ValueError(f"not a product file name: {name}")
    return KIND_OF_CONTENT[short_match.group(4)]


def compression_of(name):
    if name.endswith(".gz"):
        return "gz"
    if name.endswith(".Z"):
        return "Z"
    return None


def _gps_week_and_seconds(instant):
    elapsed = instant - GPS_EPOCH
    return elapsed.days // 7, (elapsed.days % 7) * 86400 + elapsed.seconds + elapsed.microseconds / 1e6


def _modified_julian_day(instant):
    elapsed = instant - MJD_EPOCH
    return elapsed.days, (elapsed.seconds + elapsed.microseconds / 1e6) / 86400


def _satellites(count):
    return [f"G{number:02d}" for number in range(1, count + 1)]


def _sp3_epoch_line(instant):
    seconds = instant.second + instant.microsecond / 1e6
    return (f"*  {instant.year:4d} {instant.month:2d} {instant.day:2d} {instant.hour:2d} "
            f"{instant.minute:2d} {seconds:11.8f}")


def _sp3_header(first_epoch, epochs, satellites):
    seconds = first_epoch.second + first_epoch.microsecond / 1e6
    week, seconds_of_week = _gps_week_and_seconds(first_epoch)
    mjd, fraction = _modified_julian_day(first_epoch)
    lines = [
        f"#dP{first_epoch.year:4d} {first_epoch.month:2d} {first_epoch.day:2d} {first_epoch.hour:2d} "
        f"{first_epoch.minute:2d} {seconds:11.8f} {epochs:7d} ORBIT IGS20 FIT  IGS",
        f"## {week:4d} {seconds_of_week:15.8f} {ORBIT_INTERVAL.total_seconds():14.8f} {mjd:5d} {fraction:15.13f}",
    ]
    # At least five lines of satellites and of accuracies, 17 a line.
    line_count = max(5, -(-len(satellites) // 17))
    padded = satellites + ["  0"] * (line_count * 17 - len(satellites))
    for line in range(line_count):
        ids = "".join(padded[line * 17:(line + 1) * 17])
        lead = f"+  {len(satellites):3d}   " if line == 0 else "+        "
        lines.append(lead + ids)
    for line in range(line_count):
        accuracies = "".join("  5" if padded[line * 17 + k] != "  0" else "  0" for k in range(17))
        lines.append("++       " + accuracies)
    lines += [
        "%c G  cc GPS ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc",
        "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc",
        "%f  1.2500000  1.025000000  0.00000000000  0.000000000000000",
        "%f  0.0000000  0.000000000  0.00000000000  0.000000000000000",
        "%i    0    0    0    0      0      0      0      0         0",
        "%i    0    0    0    0      0      0      0      0         0",
        "/* ORBIVANE TEST FIXTURE: A FEW EPOCHS OF MADE-UP POSITIONS",
        "/* NOT A PRODUCT OF THE IGS",
        "/*",
        "/*",
    ]
    return lines


def _position_lines(satellites, epoch_index, generator):
    lines = []
    for number, satellite in enumerate(satellites):
        if generator is None:
            x, y, z, clock = 15000.0 + number, -12000.0 + epoch_index, 20000.0 - number, 100.0 + number
        else:
            x, y, z = (generator.uniform(-26000.0, 26000.0) for _ in range(3))
            clock = generator.uniform(-999.0, 999.0)
        lines.append(f"P{satellite}{x:14.6f}{y:14.6f}{z:14.6f}{clock:14.6f}")
    return lines


def orbit_text(first_epoch, epochs=4, satellites=2, seed=None):
    """An SP3-d orbit of `epochs` epochs at 15 min for `satellites` GPS
    satellites; positions made up (pseudo-random from seed, when given)."""
    names = _satellites(satellites)
    generator = random.Random(seed) if seed is not None else None
    lines = _sp3_header(first_epoch, epochs, names)
    for index in range(epochs):
        lines.append(_sp3_epoch_line(first_epoch + index * ORBIT_INTERVAL))
        lines += _position_lines(names, index, generator)
    lines.append("EOF")
    return "\n".join(lines) + "\n"


def _clock_header_line(content, label):
    return f"{content:<60}{label}"


def clock_text(first_epoch, epochs=4):
    """A RINEX clock 3.04 file of `epochs` AS records a satellite, at 5 min."""
    satellites = _satellites(2)
    lines = [
        _clock_header_line("     3.04           C                   G", "RINEX VERSION / TYPE"),
        _clock_header_line(f"{'orbivane tests':<20}{'orbivane':<20}{first_epoch:%Y%m%d %H%M%S} UTC",
                           "PGM / RUN BY / DATE"),
        _clock_header_line("   GPS", "TIME SYSTEM ID"),
        _clock_header_line("     1    AS", "# / TYPES OF DATA"),
        _clock_header_line("IGS  IGS COMBINATION (TEST FIXTURE)", "ANALYSIS CENTER"),
        _clock_header_line(f"{len(satellites):6d}", "# OF SOLN SATS"),
        _clock_header_line(" ".join(satellites), "PRN LIST"),
        _clock_header_line("", "END OF HEADER"),
    ]
    for index in range(epochs):
        instant = first_epoch + index * CLOCK_INTERVAL
        seconds = instant.second + instant.microsecond / 1e6
        for number, satellite in enumerate(satellites):
            bias = (number + 1) * 1.0e-4 + index * 1.0e-10
            lines.append(f"AS {satellite:<9} {instant.year:4d} {instant.month:02d} {instant.day:02d} "
                         f"{instant.hour:02d} {instant.minute:02d} {seconds:9.6f}  1   {bias:19.12E}")
    return "\n".join(lines) + "\n"


def erp_text(first_epoch, epochs=4):
    """An IGS ERP version 2 file of `epochs` daily rows at noon from first_epoch's day."""
    mjd, _ = _modified_julian_day(first_epoch)
    lines = [
        "version 2",
        "Source: Orbivane test fixture, made-up values, not a product of the IGS",
        "  MJD      Xpole   Ypole  UT1-UTC    LOD  Xsig  Ysig   UTsig LODsig"
        "  Nr Nf Nt     Xrt    Yrt  Xrtsig Yrtsig",
        '            (10**-6")       (0.1 usec)    (10**-6")     (0.1 usec)'
        '              (10**-6"/d)    (10**-6"/d)',
    ]
    for index in range(epochs):
        lines.append(f"{mjd + index:5d}.50 {12345 + index:7d} {345678 - index:7d} {-123456 - index:8d} "
                     f"{1234:6d} {20:5d} {20:5d} {10:6d} {10:6d} {0:3d} {0:3d} {0:3d} "
                     f"{100:6d} {200:6d} {30:6d} {30:6d}")
    return "\n".join(lines) + "\n"


def _compressed(data, compression):
    if compression is None:
        return data
    if compression == "gz":
        return gzip.compress(data, compresslevel=6, mtime=0)
    if compression == "Z":
        return subprocess.run(["compress", "-c", "-f"], input=data, stdout=subprocess.PIPE, check=True).stdout
    raise ValueError(f"unknown compression: {compression}")


def _padded_orbit(first_epoch, compression, size):
    # Enough epochs of 32 satellites, pseudo-random positions (they compress
    # about as real ones do), for about `size` bytes on disk: one trial of
    # 64 epochs gives the bytes an epoch takes.
    trial_epochs = 64
    trial = _compressed(orbit_text(first_epoch, trial_epochs, 32, seed=size).encode(), compression)
    epochs = max(trial_epochs, round(size * trial_epochs / len(trial)))
    return _compressed(orbit_text(first_epoch, epochs, 32, seed=size).encode(), compression)


def write_product(path, kind, first_epoch, compression, epochs=4, size=None):
    """Writes a product file of kind "orbit", "clock" or "erp" starting at
    first_epoch (a datetime, GPS time) at path, compressed with "gz", "Z"
    or None. size: an orbit padded to about that many bytes on disk.
    Returns the bytes written."""
    if size is not None:
        if kind != "orbit":
            raise ValueError("only an orbit is padded to a size")
        data = _padded_orbit(first_epoch, compression, size)
    else:
        text = {"orbit": orbit_text, "clock": clock_text, "erp": erp_text}[kind](first_epoch, epochs)
        data = _compressed(text.encode(), compression)
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return data


def make_tree(root, names, size=None):
    """Writes each "WWWW/NAME" of names under root as the product its name
    says: kind, first epoch and compression. size: orbits padded to about
    that many bytes. Returns {relative name: bytes written}."""
    written = {}
    for relative in names:
        name = Path(relative).name
        kind = kind_of(name)
        written[relative] = write_product(Path(root) / relative, kind, name_start(name), compression_of(name),
                                          size=size if kind == "orbit" else None)
    return written


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes product files under ROOT, each as its name says.")
    parser.add_argument("--size", type=int, help="orbits padded to about this many bytes")
    parser.add_argument("root")
    parser.add_argument("names", nargs="+", metavar="WWWW/NAME")
    arguments = parser.parse_args()
    make_tree(arguments.root, arguments.names, size=arguments.size)
