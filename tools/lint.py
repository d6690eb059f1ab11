#!/usr/bin/env python3
"""clang-tidy (.clang-tidy) over every folder with the program's own code, with a build's compile commands.

Usage: tools/lint.py <build folder with compile_commands.json>

Prints each warning once (a header's come from every file that includes it), a count per check, and fails on
any. Each file's result is kept in ~/.cache/kalvorne-config/lint/ ($XDG_CACHE_HOME) under a digest of what it
depends on: clang-tidy's version, .clang-tidy, the compile command, the file and every header it included at
the build's last compile (Ninja's record of them), the checkout's own folder left out, so that a clone
elsewhere finds what another checked. A run after a small change checks only the files it touched; run after
the build, so that the record is current.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

FOLDERS = ("model", "platform", "device", "backend", "cli", "ui", "app")
CLANG_TIDY = "clang-tidy-19"
WARNING = re.compile(r"^(/[^:\n]+):(\d+):(\d+): (warning|error): (.*) \[([^\]]+)\]$")
ROOT_MARK = "@KC_ROOT@"


def portable(text, root):
    """The text with the checkout's folder as a mark, where it names it as a folder of its own."""
    return re.sub(re.escape(root) + r"(?=[/\s\"']|$)", ROOT_MARK, text)


def header_dependencies(build):
    """Object file (relative to the build folder) -> headers it included, from Ninja's log."""
    result = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=False)
    deps, current = {}, None
    for line in result.stdout.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


def object_of(entry):
    """The object file a compile command writes: CMake's compile database names it only in the command."""
    if entry.get("output"):
        return entry["output"]
    words = entry.get("arguments") or shlex.split(entry["command"])
    for i, word in enumerate(words[:-1]):
        if word == "-o":
            return words[i + 1]
    return ""


def digest_of(entry, deps, build, root, fixed, stamps):
    digest = hashlib.sha256(fixed)
    digest.update(portable(json.dumps(entry.get("arguments") or entry["command"], sort_keys=True), root).encode())
    digest.update(portable(entry["directory"], root).encode())
    with open(entry["file"], "rb") as source:
        digest.update(source.read())
    for header in deps.get(object_of(entry), []):
        path = os.path.normpath(os.path.join(build, header))
        if path not in stamps:
            try:
                if path.startswith("/usr/"):
                    # The system's headers change with its packages: their size and time say enough.
                    info = os.stat(path)
                    stamps[path] = f"{info.st_size}:{info.st_mtime_ns}".encode()
                else:
                    with open(path, "rb") as header_file:
                        stamps[path] = hashlib.sha256(header_file.read()).digest()
            except OSError:
                stamps[path] = b"missing"
        digest.update(portable(path, root).encode() + b"\0" + stamps[path])
    return digest.hexdigest()


def run_tidy(build, source):
    result = subprocess.run([CLANG_TIDY, "-p", build, "--quiet", source], capture_output=True, text=True,
                            check=False)
    return result.returncode, result.stdout + result.stderr


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.realpath(sys.argv[1])
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "kalvorne-config",
                         "lint")
    os.makedirs(cache, exist_ok=True)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    own = tuple(os.path.join(root, folder) + os.sep for folder in FOLDERS)
    entries = [entry for entry in entries
               if os.path.realpath(os.path.join(entry["directory"], entry["file"])).startswith(own)]
    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as config:
        fixed = version.encode() + config.read()
    deps = header_dependencies(build)
    stamps = {}

    outputs, missing = {}, []
    for entry in entries:
        key = digest_of(entry, deps, build, root, fixed, stamps)
        cached = os.path.join(cache, key)
        if os.path.exists(cached):
            with open(cached, encoding="utf-8") as kept:
                outputs[entry["file"]] = kept.read().replace(ROOT_MARK, root)
        else:
            missing.append((entry["file"], cached))
    jobs = int(os.environ.get("LINT_JOBS") or os.cpu_count() or 2)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for (source, cached), (status, output) in zip(missing, pool.map(lambda item: run_tidy(build, item[0]),
                                                                          missing)):
            outputs[source] = output
            if status != 0 and not any(WARNING.match(line) for line in output.splitlines()):
                failures.append((source, output))
                continue
            with open(cached + ".tmp", "w", encoding="utf-8") as kept:
                kept.write(portable(output, root))
            os.replace(cached + ".tmp", cached)

    warnings = set()
    for output in outputs.values():
        for line in output.splitlines():
            match = WARNING.match(line)
            if match:
                path = os.path.relpath(os.path.realpath(match.group(1)), root)
                warnings.add(f"{path}:{match.group(2)}:{match.group(3)}: {match.group(4)}: {match.group(5)} "
                             f"[{match.group(6)}]")
    for source, output in failures:
        print(f"clang-tidy failed on {os.path.relpath(source, root)}:\n{output}", file=sys.stderr)
    if warnings:
        print("\n".join(sorted(warnings)))
        counts = {}
        for warning in warnings:
            check = warning.rsplit("[", 1)[1].rstrip("]")
            counts[check] = counts.get(check, 0) + 1
        print()
        for check, count in sorted(counts.items(), key=lambda item: -item[1]):
            print(f"{count:7} {check}")
    checked = f"{len(entries)} files, {len(missing)} checked now, the rest unchanged since their last check"
    if warnings or failures:
        print(f"Lint: {len(warnings)} warning(s) in {' '.join(FOLDERS)} ({checked}).", file=sys.stderr)
        return 1
    print(f"Lint: {' '.join(FOLDERS)} are clean ({checked}).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
