#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a folder its folder does
not depend on. The allowed folders come from the layer map that CMake writes:
one line per folder, "folder: dep dep ...", bottom-up; a folder may include its
own headers and those of every folder it reaches through its dependencies."""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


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
        for m in INCLUDE.finditer(path.read_text(errors="replace")):
            used = m.group(1)
            if used in deps and used not in reach[folder]:
                line = path.read_text(errors="replace")[: m.start()].count("\n") + 1
                wrong.append(f"{path}:{line}: {folder} may not include {used}/ "
                             f"(it depends on: {' '.join(deps[folder]) or 'nothing'})")
    if wrong:
        print("\n".join(wrong), file=sys.stderr)
        return 1
    stamp.write_text("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
