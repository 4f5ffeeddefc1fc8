#!/usr/bin/python3
"""Makes the country lists and the flags from countries.txt.

Usage: make-country-data.py OUTDIR

Writes, laid out like the data folder:
  OUTDIR/BaseDonnéesPays.bd          the 208 names, one a line
  OUTDIR/paysDrapeaux/codesPays.bd   the 208 nation codes in the same order
  OUTDIR/paysDrapeaux/<code>.bmp     each country's flag
Both lists are Windows-1252 text with CR LF line ends, as the program reads
them. The flags come from Debian's iso-flags-svg, drawn by rsvg-convert and
stored by ImageMagick as uncompressed 24-bit bitmaps.
"""

import os
import subprocess
import sys
import tempfile
import unicodedata
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "countries.txt")
FLAG_SOURCES = "/usr/share/iso-flags-svg/country-4x3"
COUNTRY_COUNT = 208
NAME_MAX = 34  # the program's name field holds 35 bytes with its zero
CODE_MAX = 4
# 4:3 like the board's flag cell, 4/5 x 3/5 of a row: about 19 x 14 pixels
# for a 1600-pixel screen, 30 x 22 at 2560, and 20 x 13 on the report.
# The program stretches the bitmap to the cell it draws.
FLAG_WIDTH = 32
FLAG_HEIGHT = 24


def fail(message):
    sys.exit("make-country-data: " + message)


def scroll_key(name):
    """The order an operator scrolls in: accents and case ignored, a hyphen
    or an apostrophe read as a blank."""
    plain = "".join(c for c in unicodedata.normalize("NFD", name)
                    if not unicodedata.combining(c))
    return plain.lower().replace("-", " ").replace("'", " ")


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = [part.strip() for part in line.split("|")]
            if len(parts) != 3:
                fail(f"countries.txt:{number}: expected name | code | flag")
            rows.append((number, unicodedata.normalize("NFC", parts[0]), parts[1], parts[2]))
    return rows


def check(rows):
    if len(rows) != COUNTRY_COUNT:
        fail(f"countries.txt holds {len(rows)} countries, the program needs {COUNTRY_COUNT}")
    names, codes = set(), set()
    previous = None
    for number, name, code, flag in rows:
        where = f"countries.txt:{number}"
        try:
            size = len(name.encode("cp1252"))
        except UnicodeEncodeError:
            fail(f"{where}: {name} is not Windows-1252")
        if not name or size > NAME_MAX or "\t" in name:
            fail(f"{where}: a name has 1 to {NAME_MAX} characters and no TAB")
        if not (1 <= len(code) <= CODE_MAX and code.isascii() and code.isalpha()
                and code.isupper()):
            fail(f"{where}: a code is 1 to {CODE_MAX} capital letters A-Z")
        if name in names or code in codes:
            fail(f"{where}: {name} or {code} is listed twice")
        names.add(name)
        codes.add(code)
        if previous is not None and scroll_key(previous) >= scroll_key(name):
            fail(f"{where}: {name} belongs before {previous}")
        previous = name
        if not os.path.isfile(flag_source(flag)):
            fail(f"{where}: no flag {flag_source(flag)} (Debian package iso-flags-svg)")


def flag_source(flag):
    return os.path.join(FLAG_SOURCES, flag + ".svg")


def write_list(path, values):
    with open(path, "wb") as out:
        for value in values:
            out.write(value.encode("cp1252") + b"\r\n")


def draw_flag(job):
    flag, png = job
    subprocess.run(["rsvg-convert", "-w", str(FLAG_WIDTH), "-h", str(FLAG_HEIGHT),
                    "-o", png, flag_source(flag)], check=True)


def make_flags(rows, flags_dir):
    with tempfile.TemporaryDirectory() as scratch:
        jobs = [(flag, os.path.join(scratch, code + ".png")) for _, _, code, flag in rows]
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(draw_flag, jobs))
        # White behind any transparency; TrueColor keeps 24 bits even for a
        # flag of two colours; BMP3 is the plain header every loader reads.
        subprocess.run(["mogrify", "-path", flags_dir, "-background", "white",
                        "-alpha", "remove", "-alpha", "off", "-type", "TrueColor",
                        "-compress", "None", "-define", "bmp:format=bmp3", "-format", "bmp"]
                       + [png for _, png in jobs], check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-country-data.py OUTDIR")
    out = sys.argv[1]
    for tool, package in (("rsvg-convert", "librsvg2-bin"), ("mogrify", "imagemagick")):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
            fail(f"{tool} is missing: install the Debian package {package} (./brenvik build does)")
    rows = read_table()
    check(rows)
    flags_dir = os.path.join(out, "paysDrapeaux")
    os.makedirs(flags_dir, exist_ok=True)
    write_list(os.path.join(out, "BaseDonnéesPays.bd"), [name for _, name, _, _ in rows])
    write_list(os.path.join(flags_dir, "codesPays.bd"), [code for _, _, code, _ in rows])
    make_flags(rows, flags_dir)

if __name__ == "__main__":
    main()
