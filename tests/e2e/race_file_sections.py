#!/usr/bin/python3
"""Writes a race file from a working race file the program made, with the
data of some sections replaced.

    race_file_sections.py IN OUT NAME=FILE...

NAME is a section header as the file spells it without its accents
(results, details, durations, options, points); FILE holds the section's
data lines in UTF-8 with LF line ends. They are written over the start of the
section's reserved region in Windows-1252 with CR LF, the rest of the region
kept, so the file keeps its layout and size.
"""
import sys

HEADERS = {
    "results": "Course1RésultatsCourse",
    "details": "Course1CoordonnéesCourse",
    "durations": "Course1DuréesCourse",
    "options": "Course1OptionsCourse",
    "points": "Course1PointsCourse",
}


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    data = bytearray(open(argv[1], "rb").read())
    for pair in argv[3:]:
        name, path = pair.split("=", 1)
        header = ("\r\n" + HEADERS[name] + "\t\r\n").encode("cp1252")
        at = data.find(header)
        if at < 0:
            sys.exit("no section %s in %s" % (name, argv[1]))
        start = at + len(header)
        # The region runs to the empty line before the next header, or to the end.
        end = data.find(b"\r\n\r\n", start)
        end = len(data) if end < 0 else end + 2
        text = open(path, encoding="utf-8").read().replace("\n", "\r\n").encode("cp1252")
        if start + len(text) > end:
            sys.exit("the %s data do not fit their region" % name)
        data[start:start + len(text)] = text
    open(argv[2], "wb").write(bytes(data))


if __name__ == "__main__":
    main(sys.argv)
