#!/usr/bin/env python3
"""Checks every #include of src/, apps/ and tools/ against the module table beside this script.

A quoted include is found the way the compiler finds it (beside the including file, then under
src/ and tools/) and must lead to the including file's own module or to one that its line of
layers.txt allows. A header that reaches the host (POSIX, the terminal, the file system, threads)
may be included only where the table's host section allows it. Each fault is printed as
file:line: reason, and the check then fails.

Usage: check_layering.py [repository root]   (default: two folders above this script)
"""

import fnmatch
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCANNED = ("src", "apps", "tools")
SEARCH_ROOTS = ("src", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def ReadTable(path):
    """The modules, in order, each with its allowed modules; and the host header rules."""
    modules = {}
    host_headers = []
    host_allowed = []
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, sep, rest = line.partition(":")
            if not sep:
                sys.exit(f"{path}:{number}: expected 'module: allowed modules'")
            name = name.strip()
            words = rest.replace(",", " ").split()
            if name == "host headers":
                host_headers.extend(words)
            elif name == "host headers allowed in":
                host_allowed.extend(words)
            else:
                modules[name] = words
    return modules, host_headers, host_allowed


def ModuleOf(relative, modules):
    """The table's line and the module a repository path belongs to: the longest name that
    matches the folders it is in ("host/*" is a line for each folder of src/host, so the
    module of src/host/posix/x.cpp is host/posix, on the line host/*)."""
    path = relative[len("src/"):] if relative.startswith("src/") else relative
    best = None
    for name in modules:
        parts = name.split("/")
        folders = path.split("/")[: len(parts)]
        if len(folders) == len(parts) and all(
            fnmatch.fnmatchcase(f, p) for f, p in zip(folders, parts)
        ):
            if best is None or len(parts) > len(best[0].split("/")):
                best = (name, "/".join(folders))
    return best


def Resolve(root, including, target):
    """The repository path of a quoted include, or None when no file answers it."""
    candidates = [os.path.join(os.path.dirname(including), target)]
    candidates += [os.path.join(search, target) for search in SEARCH_ROOTS]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return os.path.normpath(candidate)
    return None


def Allowed(name, allowed):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in allowed)


def Check(root, table_path):
    modules, host_headers, host_allowed = ReadTable(table_path)
    faults = []
    for top in SCANNED:
        for folder, _, files in sorted(os.walk(os.path.join(root, top))):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                relative = os.path.relpath(os.path.join(folder, file_name), root)
                found_own = ModuleOf(relative, modules)
                if found_own is None:
                    faults.append(f"{relative}:1: in no module of {table_path}")
                    continue
                line_name, own = found_own
                with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
                    lines = f.readlines()
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, target = match.groups()
                    where = f"{relative}:{number}"
                    if kind == "<":
                        if Allowed(target, host_headers) and not any(
                            fnmatch.fnmatchcase(relative, p) for p in host_allowed
                        ):
                            faults.append(f"{where}: <{target}> reaches the host; "
                                          f"only the host layer includes it")
                        continue
                    found = Resolve(root, relative, target)
                    if found is None:
                        faults.append(f'{where}: "{target}" is no file of the tree')
                        continue
                    found_theirs = ModuleOf(found, modules)
                    if found_theirs is None:
                        faults.append(f'{where}: "{target}" is in no module of the table')
                        continue
                    theirs = found_theirs[1]
                    if theirs != own and not Allowed(theirs, modules[line_name]):
                        faults.append(f'{where}: {own} may not include "{target}" ({theirs})')
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", ".."))
    faults = Check(root, os.path.join(HERE, "layers.txt"))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers in tools/layering/layers.txt")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
