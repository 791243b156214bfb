#!/usr/bin/env python3
"""Checks the engine's includes against the layering table in its README.

    scripts/check-layering.py [ENGINE_FOLDER]

A file in src/<folder>/ or include/stage/<folder>/ may include the headers of its own folder and of the
folders its row names; a public header may include public headers only, since the game sees no other.
Every folder in src/ needs a row, and a row may name only folders of the rows before it. Prints one line
per fault and exits 1 when there is any.
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\| `([a-z]+)` \|([^|]*)\|")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCES = {".h", ".cpp"}


def read_layering(readme):
    """The table's rows in order: {folder: set of folders it may include}."""
    layers = {}
    faults = []
    for number, line in enumerate(readme.read_text(encoding="utf-8").splitlines(), 1):
        row = ROW.match(line)
        if not row:
            continue
        folder, uses = row.group(1), set(re.findall(r"`([a-z]+)`", row.group(2)))
        for used in sorted(uses - layers.keys()):
            faults.append(f"{readme}:{number}: {folder} names {used}, which is not a row above it")
        layers[folder] = uses
    return layers, faults


def folder_of(engine, path):
    parts = path.relative_to(engine).parts
    if parts[0] == "src" and len(parts) > 2:
        return parts[1], False
    if parts[:2] == ("include", "stage") and len(parts) > 3:
        return parts[2], True
    return None, False


def included_folder(name, folders):
    """The engine folder an include names ("stage/<folder>/…" public, "<folder>/…" internal), if any."""
    parts = name.split("/")
    if len(parts) > 2 and parts[0] == "stage" and parts[1] in folders:
        return parts[1], True
    if len(parts) > 1 and parts[0] in folders:
        return parts[0], False
    return None, False


def check(engine):
    layers, faults = read_layering(engine / "README.md")
    if not layers:
        return [f"{engine / 'README.md'}: no layering table"]
    for folder in sorted(p.name for p in (engine / "src").iterdir() if p.is_dir()):
        if folder not in layers:
            faults.append(f"{engine / 'src' / folder}: no row in the layering table")
    for path in sorted(engine.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        folder, public = folder_of(engine, path)
        if folder is None:
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            include = INCLUDE.match(line)
            if not include:
                continue
            target, target_public = included_folder(include.group(1), layers)
            if target is None:
                continue
            if target != folder and target not in layers.get(folder, set()):
                faults.append(f"{path}:{number}: {folder} may not include {target}")
            elif public and not target_public:
                faults.append(f"{path}:{number}: a public header may not include an internal one")
    return faults


def main(argv):
    engine = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).parent.parent / "engine")
    faults = check(engine)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
