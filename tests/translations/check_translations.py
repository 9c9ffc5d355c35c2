#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a text the user sees has no finished translation.

Each .ts file is copied and brought up to date with the sources by lupdate,
as the update_translations build target does, so a text added to the code
and not yet translated shows up as unfinished. A translation must also keep
its source's placeholders (%1, %2...) and its keyboard accelerator (&).

usage: check_translations.py LUPDATE TS_FILE... -- SOURCE...
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def placeholders(text):
    return sorted(set(re.findall(r"%\d", text)))


def accelerators(text):
    # "&&" is a literal ampersand, not an accelerator.
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def problems_in(ts_path):
    problems = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = (translation.text or "") if translation is not None else ""
            where = f"{name}: {source!r}"
            if translation is None or translation.get("type") == "unfinished" or not text:
                problems.append(f"not translated: {where}")
            elif placeholders(source) != placeholders(text):
                problems.append(f"placeholders differ: {where} -> {text!r}")
            elif accelerators(source) != accelerators(text):
                problems.append(f"accelerator differs: {where} -> {text!r}")
    return problems


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    lupdate, ts_files, sources = argv[1], argv[2:split], argv[split + 1:]
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            copy = Path(scratch) / Path(ts_file).name
            shutil.copyfile(ts_file, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete",
                            *sources, "-ts", str(copy)], check=True)
            problems = problems_in(copy)
            for problem in problems:
                print(f"{Path(ts_file).name}: {problem}")
            failed |= bool(problems)
            if not problems:
                print(f"{Path(ts_file).name}: every text translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
