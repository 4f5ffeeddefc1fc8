#!/usr/bin/python3
"""Fills a data folder for the demo: a rider set (categories, clubs and 12
riders with transponders and bike numbers), the demo race file "Demo.mtcr"
with the 12 riders on the grid, and the passings the decoder simulator sends
after its clock reset, at real pace (lines "DECODER_MS TRANSPONDER").

usage: make-demo.py DATA_FOLDER PASSINGS_FILE
"""

import os
import random
import subprocess
import sys

CATEGORIES = [("MX1", "Open 450 cc"), ("MX2", "250 cc"), ("Vétérans", "Plus de 40 ans")]
CLUBS = [
    ("MCVS", "Moto-Club du Val de Saône", "Mâcon"),
    ("ASMB", "AS Motocross Bretagne", "Lorient"),
    ("TTMX", "Team Terre Rouge MX", "Albi"),
    ("MCAL", "Moto-Club des Alpes", "Gap"),
]
# name, club, category, bike number; transponders 001001..001012 in this order
RIDERS = [
    ("Lucas Morel", "MCVS", "MX1", "12"), ("Hugo Garnier", "ASMB", "MX1", "7"),
    ("Théo Lambert", "TTMX", "MX2", "44"), ("Nathan Roux", "MCAL", "MX2", "3"),
    ("Enzo Faure", "MCVS", "MX1", "118"), ("Louis Blanc", "ASMB", "Vétérans", "61"),
    ("Jules Girard", "TTMX", "MX2", "25"), ("Maël André", "MCAL", "MX1", "9"),
    ("Noah Mercier", "MCVS", "MX2", "88"), ("Arthur Bonnet", "ASMB", "Vétérans", "52"),
    ("Léo Dupuis", "TTMX", "MX1", "31"), ("Gabriel Henry", "MCAL", "MX2", "140"),
]
RACE_MINUTES = 3


def write_lines(path, rows):
    with open(path, "wb") as f:
        for row in rows:
            f.write(("".join(field + "\t" for field in row) + "\r\n").encode("cp1252"))


def main():
    data, passings_file = sys.argv[1], sys.argv[2]
    write_lines(os.path.join(data, "BaseDonnéesCategories.bd"), CATEGORIES)
    write_lines(os.path.join(data, "BaseDonnéesClubs.bd"),
                [(short, full, "", "", "", town, "France", "", "") for short, full, town in CLUBS])
    write_lines(os.path.join(data, "BaseDonnéesPilotes.bd"),
                [(name, "", "", "", "", "France", "", "", "", "", club, bike, category,
                  "%06d" % (1001 + i), "") for i, (name, club, category, bike) in enumerate(RIDERS)])

    tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "race-file.py")
    grid = ["--rider=%d:%s" % (i + 1, r[0]) for i, r in enumerate(RIDERS)]
    subprocess.run([sys.executable, tool, os.path.join(data, "Demo.mtcr"), "--name", "Demo",
                    "--minutes", str(RACE_MINUTES), "--countdown", "10"] + grid, check=True)

    # Laps of 25 to 31 s with a little spread; riders keep passing well after
    # the time is up, for the two more laps of the leader.
    rng = random.Random(7)
    passings = []
    for i in range(len(RIDERS)):
        lap = 25000 + i * 500 + rng.randint(0, 1500)
        t = int(lap * 1.15)
        while t < (RACE_MINUTES + 2) * 60000:
            passings.append((t, 1001 + i))
            t += lap + rng.randint(-1200, 1200)
    with open(passings_file, "w") as f:
        for t, transponder in sorted(passings):
            f.write("%d %d\n" % (t, transponder))


if __name__ == "__main__":
    main()
