#!/usr/bin/env python3
"""Checks the translation sources: every text of the code has a German and a French translation, and each
translation keeps its source's placeholders (%1, %2, ...) and the device's own words (CONFIG.TXT, Q-4800,
OFF, 1Hz, 00:00, ...), which the device reads as they are.

    tools/check-translations.py [TS_DIR]

With no TS_DIR it checks translations/ and also runs tools/update-translations.sh on a copy of it, so that a
text in the code that the .ts files do not hold yet (or no longer hold) fails too. Prints one line per fault
and exits 1 when there is any."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ("de", "fr")
PLACEHOLDER = re.compile(r"%\d+")
# Words of the device and of the command line that no translation changes: upper-case codes and names
# with at least two characters (CONFIG.TXT, Q-4800, GNSS+IMU, KM), options, times and rates.
DEVICE_WORD = re.compile(r"(?<![\w-])(?:\d+:\d\d|\d+Hz|--[a-z-]+|[A-Z0-9][A-Z0-9.+_-]*[A-Z0-9])(?![\w-])")
# What a translation may put in its own words: the command line's placeholders and plain English words.
TRANSLATED_WORDS = {"COMMAND", "OPTIONS", "FILE", "NAME-OR-ID"}


def read(path):
    """(context, source) -> translation, or None when unfinished."""
    messages = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = translation is not None and not translation.get("type") and translation.text
            messages[(name, message.findtext("source"))] = translation.text if finished else None
    return messages


def faults_of(ts_dir):
    faults = []
    catalogs = {lang: read(ts_dir / f"kalvorne_{lang}.ts") for lang in LANGUAGES}
    for lang, messages in catalogs.items():
        for other, theirs in catalogs.items():
            for key in sorted(theirs.keys() - messages.keys()):
                faults.append(f"{lang}: {key[0]}: missing, though {other} has it: {key[1]!r}")
        for (context, source), text in messages.items():
            where = f"{lang}: {context}: {source!r}"
            if text is None:
                faults.append(f"{where}: no translation")
                continue
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                faults.append(f"{where}: placeholders differ in {text!r}")
            for word in DEVICE_WORD.findall(source):
                if word not in TRANSLATED_WORDS and word not in text:
                    faults.append(f"{where}: {word} is missing from {text!r}")
    return faults


def stale_faults(root):
    """Faults of the .ts files against the code: lupdate run on a copy must change nothing."""
    with tempfile.TemporaryDirectory() as temp:
        copy = pathlib.Path(temp)
        for lang in LANGUAGES:
            shutil.copy(root / "translations" / f"kalvorne_{lang}.ts", copy)
        subprocess.run([str(root / "tools" / "update-translations.sh"), str(copy)], check=True)
        faults = []
        for lang in LANGUAGES:
            before = read(root / "translations" / f"kalvorne_{lang}.ts")
            after = read(copy / f"kalvorne_{lang}.ts")
            for key in sorted(after.keys() - before.keys()):
                faults.append(f"{lang}: {key[0]}: a text of the code has no translation: {key[1]!r}")
            for key in sorted(before.keys() - after.keys()):
                faults.append(f"{lang}: {key[0]}: the code no longer has this text: {key[1]!r}")
        return faults


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    if len(sys.argv) > 1:
        faults = faults_of(pathlib.Path(sys.argv[1]))
    else:
        faults = faults_of(root / "translations") + stale_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"Translations: {len(faults)} fault(s); tools/update-translations.sh brings new texts in.")
        return 1
    print("Translations: every text has German and French, placeholders and device words kept.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
