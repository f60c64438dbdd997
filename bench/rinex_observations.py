#!/usr/bin/env python3
"""Writes a gzip-compressed RINEX 3.04 observation file of a station, as
receivers write them: epochs of 30 s from 2022-11-27 00:00:00 GPS, 30
satellites (GPS, GLONASS, Galileo; the set turns every two hours), six
observation types each (C1C L1C D1C S1C C2W L2W: pseudorange, carrier phase,
Doppler and signal strength), their values moving smoothly with noise in
the last digits, so that gzip compresses it as it does a real file. Stops
after the epoch at which the compressed file reaches the size given, or
after the epochs given. Prints the epochs written and the last epoch
(YYYY-MM-DD HH:MM:SS).

Usage: rinex_observations.py COMPRESSED_BYTES FILE [EPOCHS]
The layout follows the RINEX 3.04 format description (IGS/RTCM, 2018):
header labels in columns 61-80, the epoch record "> YYYY MM DD HH MM
SS.SSSSSSS  F NN", and a line per satellite, its observations F14.3 with
the loss-of-lock and signal-strength digits after each.
"""

import datetime
import gzip
import random
import sys

INTERVAL = 30
SATELLITES = 30
TURN_EPOCHS = 240  # two hours
OBSERVATION_TYPES = ("C1C", "L1C", "D1C", "S1C", "C2W", "L2W")
SPEED_OF_LIGHT = 299792458.0
L1 = 1575.42e6
L2 = 1227.60e6
START = datetime.datetime(2022, 11, 27)
SYSTEMS = (("G", 32), ("R", 24), ("E", 36))

HEADER = [
    ("     3.04           OBSERVATION DATA    M", "RINEX VERSION / TYPE"),
    ("orbivane bench      orbivane            20221127 000000 GPS", "PGM / RUN BY / DATE"),
    ("ALGO", "MARKER NAME"),
    ("40104M002", "MARKER NUMBER"),
    ("orbivane            bench", "OBSERVER / AGENCY"),
    ("0001                SEPT POLARX5        5.4.0", "REC # / TYPE / VERS"),
    ("0002                SEPCHOKE_B3E6   NONE", "ANT # / TYPE"),
    ("   918129.3920 -4346071.2580  4561977.8630", "APPROX POSITION XYZ"),
    ("        0.1000        0.0000        0.0000", "ANTENNA: DELTA H/E/N"),
] + [
    ("%s    6 %s" % (system, " ".join(OBSERVATION_TYPES)), "SYS / # / OBS TYPES")
    for system, _ in SYSTEMS
] + [
    ("    30.000", "INTERVAL"),
    ("  2022    11    27     0     0    0.0000000     GPS", "TIME OF FIRST OBS"),
    ("", "END OF HEADER"),
]


def satellite_names(turn, rng):
    """The satellites in view during a turn: 12 GPS, 8 GLONASS, 10 Galileo."""
    names = []
    for (system, count), wanted in zip(SYSTEMS, (12, 8, 10)):
        numbers = sorted(rng.sample(range(1, count + 1), wanted))
        names += ["%s%02d" % (system, number) for number in numbers]
    return names


def main():
    limit = int(sys.argv[1])
    path = sys.argv[2]
    most_epochs = int(sys.argv[3]) if len(sys.argv) > 3 else None
    rng = random.Random(20221127)
    with open(path, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=6, mtime=0) as out:
        out.write("".join("%-60s%s\n" % row for row in HEADER).encode())
        epoch = 0
        ranges = {}
        while True:
            if epoch % TURN_EPOCHS == 0:
                names = satellite_names(epoch // TURN_EPOCHS, rng)
                ranges = {name: ranges.get(name, (rng.uniform(2.0e7, 2.6e7), rng.uniform(-800, 800)))
                          for name in names}
            moment = START + datetime.timedelta(seconds=epoch * INTERVAL)
            lines = ["> %04d %02d %02d %02d %02d %10.7f  0 %2d\n" % (
                moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second,
                len(names))]
            for name in names:
                distance, rate = ranges[name]
                distance += rate * INTERVAL + rng.gauss(0, 0.3)
                rate += rng.gauss(0, 0.05)
                ranges[name] = (distance, rate)
                code = distance + rng.gauss(0, 0.5)
                phase1 = distance * L1 / SPEED_OF_LIGHT
                phase2 = distance * L2 / SPEED_OF_LIGHT
                doppler = -rate * L1 / SPEED_OF_LIGHT
                strength = 45.0 + rng.gauss(0, 2)
                lines.append("%s%14.3f  %14.3f 7%14.3f  %14.3f  %14.3f  %14.3f 6\n" % (
                    name, code, phase1, doppler, strength, code + rng.gauss(2, 0.5), phase2))
            out.write("".join(lines).encode())
            epoch += 1
            if raw.tell() >= limit or epoch == most_epochs:
                break
    print(epoch, moment.strftime("%Y-%m-%d %H:%M:%S"))


if __name__ == "__main__":
    main()
