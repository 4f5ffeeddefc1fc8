#!/usr/bin/python3
"""Writes a race file (.mtcr) as the program saves one: the five sections of
the working race file, each in its fixed reserved region, Windows-1252 text
with CR LF line ends. For the end-to-end fixtures and the demo.

usage: race-file.py OUT [options] [--rider SLOT:NAME[:T1,T2,...]]...

  --name NAME            race name ("2" = none; "i_n_t_" prefix: international)
  --mode time|laps       race by time (MODECOURSETemps) or by laps (MODECOURSETours)
  --hours H --minutes M  duration of a race by time (default 0 h 1 min)
  --laps N               lap target of a race by laps (default 1)
  --countdown S          countdown seconds (default 5)
  --ranking KEYWORD      default CLASSEMENTToursTemps
  --min-lap S            lap protection seconds (default 2)
  --start KEYWORD        default DEPARTSignalSonore
  --end-time KEYWORD     default FINTEMPSFaire2Tours
  --end-laps KEYWORD     default FINTOURSignalSonore
  --rider SLOT:NAME[:T1,T2,...]
                         a rider on grid slot 1..20, with the race times (ms)
                         of his counted passings as a start on the signal
                         stores them; the other slots are empty ("(NA)")
"""

import argparse
import sys

SECTIONS = [  # name, reserved pairs
    ("Course1RésultatsCourse", 901705),
    ("Course1CoordonnéesCourse", 100),
    ("Course1DuréesCourse", 20),
    ("Course1OptionsCourse", 55),
    ("Course1PointsCourse", 14),
]
EMPTY_SLOT_MS = 1500000000


def rider_line(name, times):
    if name is None:
        values = [0, 0, 0, EMPTY_SLOT_MS, 0, EMPTY_SLOT_MS, EMPTY_SLOT_MS]
        return "(NA)\t" + "".join("%d\t" % v for v in values)
    passings = [0] + times
    n = len(times)
    laps = [passings[k] - passings[k - 1] for k in range(1, n + 1)]
    # The first lap runs from the signal: the best lap counts from lap 2.
    best = min(laps[1:]) if n >= 2 else 0
    values = [0, n, n, passings[n], laps[n - 1] if n else 0, best]
    return name + "\t" + "".join("%d\t" % v for v in values + passings)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("out")
    p.add_argument("--name", default="2")
    p.add_argument("--mode", choices=["time", "laps"], default="time")
    p.add_argument("--hours", type=int, default=0)
    p.add_argument("--minutes", type=int, default=1)
    p.add_argument("--laps", type=int, default=1)
    p.add_argument("--countdown", type=int, default=5)
    p.add_argument("--ranking", default="CLASSEMENTToursTemps")
    p.add_argument("--min-lap", type=int, default=2)
    p.add_argument("--start", default="DEPARTSignalSonore")
    p.add_argument("--end-time", default="FINTEMPSFaire2Tours")
    p.add_argument("--end-laps", default="FINTOURSignalSonore")
    p.add_argument("--rider", action="append", default=[])
    a = p.parse_args()

    grid = [None] * 20
    for rider in a.rider:
        parts = rider.split(":", 2)
        slot, name = int(parts[0]), parts[1]
        times = [int(t) for t in parts[2].split(",")] if len(parts) > 2 and parts[2] else []
        if not 1 <= slot <= 20 or not name or "Course1" in name:
            sys.exit("bad rider %r" % rider)
        grid[slot - 1] = (name, times)

    lines = [rider_line(r[0], r[1]) if r else rider_line(None, []) for r in grid]
    results = "\n".join(lines) + "\n" + a.name + "\t\n"
    mode = "MODECOURSETemps" if a.mode == "time" else "MODECOURSETours"
    data = [
        results,
        "\t\t\t\t\t\n",
        "%s\t%d\t%d\t%d\t%d\t\n" % (mode, a.hours, a.minutes, a.laps, a.countdown),
        "%s\t%d\t%s\t%s\t%s\t\n" % (a.ranking, a.min_lap, a.start, a.end_time, a.end_laps),
        "20\t1\t1\t1\t1\t1\t1\t\n",
    ]
    out = bytearray()
    for (name, pairs), text in zip(SECTIONS, data):
        region = bytearray(b"1\t" * pairs + b"\r\n")
        body = text.replace("\n", "\r\n").encode("cp1252")
        if len(body) > len(region):
            sys.exit("section %s does not fit" % name)
        region[: len(body)] = body
        out += b"\r\n" + name.encode("cp1252") + b"\t\r\n" + region
    with open(a.out, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
