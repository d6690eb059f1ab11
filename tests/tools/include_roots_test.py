#!/usr/bin/env python3
"""The compiler refuses what the folder order forbids: each target of a layered folder, with its own
compile command from the build's compile_commands.json, must not find a file of any folder it may not
include ("…" and <…>), and must find one of its own. A target that exported the repository root (or a
folder above it) to its users would let these through.

    include_roots_test.py BUILD_FOLDER
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Each folder and the folders it may include besides its own (README, "Where things are").
BELOW = {
    "model": [],
    "platform": ["model"],
    "device": ["platform", "model"],
    "backend": ["device", "platform", "model"],
    "cli": ["backend", "device", "platform", "model"],
    "ui": ["backend", "device", "platform", "model"],
    "app": ["cli", "ui", "backend", "device", "platform", "model"],
}
OTHERS = sorted(set(BELOW) | {"tests", "tools"})
SKIPPED = 77


def some_file(folder):
    """A header of the folder (a source where it has none), at its top where it has one there."""
    for parent, _, names in sorted(os.walk(os.path.join(SOURCE, folder))):
        names = sorted((n for n in names if n.endswith((".h", ".cpp"))),
                       key=lambda n: (not n.endswith(".h"), n))
        if names:
            return os.path.relpath(os.path.join(parent, names[0]), SOURCE)
    return None


def probe_command(entry, probe):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-MD", "-MMD"):
            kept.append(arg)
    return kept + ["-E", probe, "-o", os.devnull]


def finds(entry, spelled):
    """Whether the target's compile command finds the include (__has_include: nothing else is read)."""
    with tempfile.TemporaryDirectory() as temp:
        probe = os.path.join(temp, "probe.cpp")
        with open(probe, "w", encoding="utf-8") as out:
            out.write(f"#if __has_include({spelled})\n#error found\n#endif\n")
        run = subprocess.run(probe_command(entry, probe), cwd=entry["directory"], capture_output=True,
                             text=True)
        if run.returncode != 0 and "found" not in run.stderr:
            raise RuntimeError(run.stderr)
        return run.returncode != 0


def main():
    database = os.path.join(sys.argv[1], "compile_commands.json")
    if not os.path.exists(database):
        print(f"include roots: skipped, no {database}")
        return SKIPPED
    with open(database, encoding="utf-8") as f:
        entries = json.load(f)
    # One source of each target that compiles a layered folder's own code.
    targets = {}
    for entry in entries:
        relative = os.path.relpath(os.path.realpath(entry["file"]), SOURCE)
        folder = relative.split(os.sep)[0]
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", entry.get("output", "") or entry.get("command", ""))
        if folder in BELOW and target and not relative.startswith(".."):
            targets.setdefault((folder, target.group(1)), entry)

    cases = []
    for (folder, target), entry in sorted(targets.items()):
        # A program's folder (app/) has no header of its own to be found.
        if some_file(folder).endswith(".h"):
            cases.append((folder, target, entry, f'"{some_file(folder)}"', True))
        for other in OTHERS:
            if other == folder or other in BELOW[folder] or not some_file(other):
                continue
            for form in ('"{}"', "<{}>"):
                cases.append((folder, target, entry, form.format(some_file(other)), False))

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda c: finds(c[2], c[3]), cases))
    failed = 0
    for (folder, target, _, line, wanted), found in zip(cases, results):
        if found != wanted:
            failed += 1
            verdict = "is found" if found else "is not found"
            print(f"{target} ({folder}/): #include {line} {verdict}", file=sys.stderr)
    print(f"include roots: {len(targets)} targets, {len(cases)} includes, {failed} wrong")
    return 1 if failed or not targets else 0


if __name__ == "__main__":
    sys.exit(main())
