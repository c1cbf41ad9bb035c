#!/usr/bin/env python3
"""Fails when the files of a folder include each other in a circle.

A file is taken with its header: foo.cpp and foo.h are one unit, and a unit that includes
another's header depends on it. A circle of such units (a includes b, b includes a, or a longer
ring) means that none of them can be read, tested or changed without the others.

usage: check_include_cycles.py ROOT FOLDER...
"""
import pathlib
import re
import sys


def units(folder):
    """Each unit of the folder with the units whose headers it includes."""
    include = re.compile(r'^\s*#\s*include\s+"' + re.escape(folder.name) + r'/([a-z_0-9]+)\.h"')
    graph = {}
    for path in sorted(folder.glob("*.[ch]*")):
        targets = graph.setdefault(path.stem, set())
        for line in path.read_text(encoding="latin-1").splitlines():
            match = include.match(line)
            if match and match.group(1) != path.stem:
                targets.add(match.group(1))
    return graph


def circles(graph):
    """The strongly connected groups of more than one unit (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(graph.get(unit, ())):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


root = pathlib.Path(sys.argv[1])
faults = []
for name in sys.argv[2:]:
    graph = units(root / name)
    for group in circles(graph):
        links = [f"{a} -> {b}" for a in group for b in sorted(graph[a]) if b in group]
        faults.append(f"{name}/: {', '.join(group)} include each other ({'; '.join(links)})")
print("\n".join(faults) if faults else "no folder's files include each other in a circle")
sys.exit(1 if faults else 0)
