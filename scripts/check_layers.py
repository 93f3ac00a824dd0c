#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a folder its folder does
not depend on. The allowed folders come from the layer map that CMake writes:
one line per folder, "folder: dep dep ...", bottom-up; a folder may include its
own headers and those of every folder it reaches through its dependencies.

It also fails when a file makes a QLabel other than through PlainLabel
(platform/plain_text.h): a label left to guess its text's format obeys markup
in text from the server."""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)
RAW_LABEL = re.compile(r'new\s+QLabel\b|public\s+QLabel\b|make_unique<\s*QLabel\b|'
                       r'\bQLabel\s+\w+\s*[({;]')
PLAIN_LABEL_HOME = "platform/plain_text"


def main():
    layer_map, src, stamp = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    deps = {}
    for line in layer_map.read_text().splitlines():
        if ":" in line:
            folder, rest = line.split(":", 1)
            deps[folder.strip()] = rest.split()
    reach = {}
    for folder in deps:  # listed bottom-up, so every dependency is already reached
        r = {folder}
        for d in deps[folder]:
            r |= reach[d]
        reach[folder] = r
    wrong = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in reach:
            wrong.append(f"{path}: folder {folder} is not in the layer map")
            continue
        text = path.read_text(errors="replace")
        if not path.relative_to(src).as_posix().startswith(PLAIN_LABEL_HOME):
            for m in RAW_LABEL.finditer(text):
                line = text[: m.start()].count("\n") + 1
                wrong.append(f"{path}:{line}: make labels as PlainLabel (platform/plain_text.h)")
        for m in INCLUDE.finditer(text):
            used = m.group(1)
            if used in deps and used not in reach[folder]:
                line = text[: m.start()].count("\n") + 1
                wrong.append(f"{path}:{line}: {folder} may not include {used}/ "
                             f"(it depends on: {' '.join(deps[folder]) or 'nothing'})")
    if wrong:
        print("\n".join(wrong), file=sys.stderr)
        return 1
    stamp.write_text("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
