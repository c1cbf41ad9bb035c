#!/usr/bin/env python3
"""Fails when a source file of a layer includes a header of a higher layer (or of a sibling)."""
import pathlib
import re
import sys

# The layers from the bottom up; search and book stand side by side on evaluation and position.
RANK = {"base": 0, "position": 1, "evaluation": 2, "search": 3, "book": 3, "frontend": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
faults = []
for layer, rank in RANK.items():
    for path in sorted((root / layer).glob("*.[ch]*")):
        for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == layer:
                continue
            target = match.group(1)
            if target not in RANK or RANK[target] >= rank:
                faults.append(f"{path.relative_to(root)}:{number}: {layer} includes {target}: {line.strip()}")
print("\n".join(faults) if faults else "every include points to a lower layer")
sys.exit(1 if faults else 0)
