#!/usr/bin/python3
"""Prints the bold words of a help guide's groff source that the program
does not show, one a line; prints nothing when every one is a text of its
screens.

    guide_bold_words.py SOURCE_DIR LANG GUIDE.ms      (LANG: fr, es or en)

The program's texts are the LANG column of resources/texts.def and the
literals of the dialog scripts and of the code. A printf field of a text
(%s, %06d...) stands for the value the program puts there, so a bold word
may show an example value; "..." inside a bold word (not at its end, where
it belongs to texts like "Save as...") stands for any text.
"""
import glob
import re
import sys

LITERAL = r'"((?:[^"\\]|\\.)*)"'
FIELD = r"%[-0-9.]*[dsu]"
COLUMNS = {"fr": 0, "es": 1, "en": 2}


def unescape(text):
    text = re.sub(r"\\[rnt]", " ", text)
    return text.replace('\\"', '"').replace("\\\\", "\\")


def normalise(text):
    return re.sub(r"\s+", " ", text).strip()


def program_texts(root, column):
    texts = []
    with open(f"{root}/resources/texts.def", encoding="utf-8") as f:
        for line in f:
            fields = re.findall(LITERAL, line) if line.startswith("TX(") else []
            if len(fields) == 3:
                texts.append(normalise(unescape(fields[column])))
    for pattern in ("resources/*.rc", "*/*.cpp"):
        for name in glob.glob(f"{root}/{pattern}"):
            if "/tests/" in name or "/tools/" in name:
                continue
            with open(name, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if not line.lstrip().startswith("#include"):
                        texts += [normalise(unescape(t)) for t in re.findall(LITERAL, line)]
    return texts


def with_fields(text):
    """A text with fields as a pattern that takes any value for them."""
    parts = re.split(f"({FIELD})", text)
    return "".join(".+?" if re.fullmatch(FIELD, p) else re.escape(p) for p in parts)


def shown(word, texts):
    if "..." in word and not word.endswith("..."):
        pattern = ".*".join(re.escape(part.strip()) for part in word.split("..."))
    else:
        pattern = re.escape(word)
    if any(re.search(pattern, text) for text in texts):
        return True
    # A text with its fields filled in; its fixed part must make most of the
    # word, so that a bare "%s" never matches everything.
    return any(
        re.fullmatch(with_fields(text), word)
        for text in texts
        if "%" in text and len(re.sub(FIELD, "", text)) >= 0.6 * len(word)
    )


def main():
    root, lang, guide = sys.argv[1], sys.argv[2], sys.argv[3]
    texts = program_texts(root, COLUMNS[lang])
    with open(guide, encoding="utf-8") as f:
        source = f.read()
    for match in re.finditer(r"\\f\[B\](.*?)\\f\[P\]", source, re.S):
        word = normalise(match.group(1).replace("\\~", " "))
        if not shown(word, texts):
            print(word)


main()
