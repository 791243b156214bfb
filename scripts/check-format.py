#!/usr/bin/env python3
"""Checks that every C++ file of the project is as .clang-format would write it.

    scripts/check-format.py [PROJECT_FOLDER]

Reads the .h and .cpp files under the project's source folders (build folders and node_modules aside)
and asks clang-format (CLANG_FORMAT, else "clang-format") whether it would change any. Prints each file
it would change and exits 1 when there is any, or when clang-format cannot be run: a check that cannot
look must not pass.
"""
import os
import pathlib
import subprocess
import sys

SOURCE_FOLDERS = ("Classes", "bench", "engine", "host", "platform", "tests", "tools")
SOURCES = {".h", ".cpp"}


def skipped(part):
    return part.startswith("build") or part in {"node_modules", ".git"}


def source_files(project):
    for folder in SOURCE_FOLDERS:
        for path in sorted((project / folder).rglob("*")):
            relative = path.relative_to(project)
            if path.suffix in SOURCES and path.is_file() and not any(skipped(p) for p in relative.parts):
                yield relative


def drifted(project, files, clang_format):
    """The files clang-format would change, or raises OSError when it cannot be run."""
    faults = []
    for start in range(0, len(files), 200):
        batch = [str(name) for name in files[start:start + 200]]
        result = subprocess.run([clang_format, "--dry-run", "--Werror", *batch], cwd=project,
                                capture_output=True, text=True)
        for line in result.stderr.splitlines():
            name = line.split(":", 1)[0]
            if name in batch and name not in faults:
                faults.append(name)
        if result.returncode != 0 and not faults:
            raise OSError(f"{clang_format} failed: {result.stderr.strip()}")
    return faults


def main(argv):
    project = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).parent.parent).resolve()
    clang_format = os.environ.get("CLANG_FORMAT", "clang-format")
    try:
        faults = drifted(project, list(source_files(project)), clang_format)
    except OSError as error:
        print(f"cannot check the format: {error}")
        return 1
    for name in faults:
        print(f"{name}: not as .clang-format writes it (run {clang_format} -i {name})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
