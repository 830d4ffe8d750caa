"""The command line and the bookkeeping every content generator in tools/ shares.

    python3 tools/gen_NAME.py [--out DIR] [--check]

--out DIR  the content root to write into (default: the repository's content/, found next to
           this file, so a generator works the same from any directory).
--check    make everything, compare it byte for byte with what DIR holds and write nothing.
           Exits 1 listing each file that differs, is missing, or is listed in the manifest
           as this generator's but no longer made.

A generator describes its files to an Output (out.text / out.json / out.bytes, paths relative
to the content root, "/" separated); this module writes them or compares them. A write run
also keeps the generator's lines of DIR/GENERATED.txt, the manifest of generated files (one
line per file: the path, then the tool that makes it), and removes files the generator made
before but makes no more. tools/generate_all.py runs every generator, and checks the manifest
as a whole.
"""
import argparse
import difflib
import fcntl
import json
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(TOOLS, "..", "content"))
MANIFEST = "GENERATED.txt"
MANIFEST_HEADER = """\
# Files under content/ that a generator in tools/ makes, and which one. Do not edit those
# files by hand: change the generator and run it again (python3 tools/generate_all.py runs them
# all; --check compares without writing). Each generator keeps its own lines of this list.
"""


class Output:
    """The files one run of a generator makes, by content path."""

    def __init__(self, tool):
        self.tool = tool
        self.files = {}
        # A run that makes only some of the generator's files (e.g. a few named sounds): the
        # manifest keeps the others and nothing is reported or removed as no longer made.
        self.partial = False

    def bytes(self, path, data):
        norm = os.path.normpath(path).replace(os.sep, "/")
        if os.path.isabs(path) or norm != path or norm.startswith("../") or norm == "..":
            raise ValueError(f"{self.tool}: '{path}' is not a plain path inside the content folder")
        if path == MANIFEST:
            raise ValueError(f"{self.tool}: {MANIFEST} belongs to genlib")
        if path in self.files:
            raise ValueError(f"{self.tool}: '{path}' is made twice")
        self.files[path] = bytes(data)

    def text(self, path, text):
        self.bytes(path, text.encode("utf-8"))

    def json(self, path, data, indent=2):
        self.text(path, json.dumps(data, indent=indent) + "\n")

    def take_tree(self, folder):
        """Adds every file under `folder` (what an outside program wrote), by its path there."""
        for base, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                full = os.path.join(base, name)
                with open(full, "rb") as f:
                    self.bytes(os.path.relpath(full, folder).replace(os.sep, "/"), f.read())


# ---------------------------------------------------------------- the manifest


def parse_manifest(text):
    """{path: tool} and a list of problems (malformed or repeated lines)."""
    entries, problems = {}, []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.rsplit(None, 1)
        if len(parts) != 2 or not parts[1].startswith("tools/"):
            problems.append(f"{MANIFEST}:{number}: expected 'PATH  tools/TOOL', got '{line}'")
            continue
        path, tool = parts[0].strip(), parts[1][len("tools/"):]
        if path in entries:
            problems.append(f"{MANIFEST}:{number}: {path} is listed twice ({entries[path]}, {tool})")
            continue
        entries[path] = tool
    return entries, problems


def read_manifest(root):
    try:
        with open(os.path.join(root, MANIFEST), encoding="utf-8") as f:
            return parse_manifest(f.read())
    except FileNotFoundError:
        return {}, []


def render_manifest(entries):
    width = max((len(p) for p in entries), default=0) + 2
    lines = [f"{path.ljust(width)}tools/{entries[path]}" for path in sorted(entries)]
    return MANIFEST_HEADER + "".join(line + "\n" for line in lines)


def update_manifest(root, tool, made, partial):
    """Replaces (or, for a partial run, extends) `tool`'s lines; returns the paths it used to
    claim and claims no more. Locked, so generators may run side by side."""
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, MANIFEST), "a+", encoding="utf-8") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        f.seek(0)
        entries, problems = parse_manifest(f.read())
        for problem in problems:
            print(f"{tool}: dropping a bad line of {problem}", file=sys.stderr)
        dropped = [] if partial else sorted(p for p, t in entries.items() if t == tool and p not in made)
        for path in dropped:
            del entries[path]
        for path in made:
            entries[path] = tool
        f.seek(0)
        f.truncate()
        f.write(render_manifest(entries))
    return dropped


def prune_manifest(root, tools):
    """Drops the lines of tools not in `tools` (a generator removed or renamed); returns them."""
    path = os.path.join(root, MANIFEST)
    if not os.path.exists(path):
        return []
    with open(path, "r+", encoding="utf-8") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        entries, _ = parse_manifest(f.read())
        dropped = sorted(p for p, t in entries.items() if t not in tools)
        for p in dropped:
            del entries[p]
        f.seek(0)
        f.truncate()
        f.write(render_manifest(entries))
    return dropped


# ---------------------------------------------------------------- writing and checking


def write(out, root):
    changed = 0
    for path, data in sorted(out.files.items()):
        full = os.path.join(root, path)
        try:
            with open(full, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        changed += 1
    removed = update_manifest(root, out.tool, out.files, out.partial)
    for path in removed:
        full = os.path.join(root, path)
        if os.path.isfile(full):
            os.remove(full)
            print(f"{out.tool}: removed {path} (no longer made)")
    print(f"{out.tool}: {len(out.files)} files, {changed} changed, under {root}")


def _diff(path, committed, made, limit=12):
    try:
        a, b = committed.decode("utf-8").splitlines(), made.decode("utf-8").splitlines()
    except UnicodeDecodeError:
        return [f"      binary: {len(committed)} bytes committed, {len(made)} made"]
    lines = list(difflib.unified_diff(a, b, "committed/" + path, "generated/" + path, n=1, lineterm=""))
    shown = ["      " + line[:160] for line in lines[:limit]]
    if len(lines) > limit:
        shown.append(f"      ... {len(lines) - limit} more diff lines")
    return shown


def check(out, root):
    """Problems (one text each) between what `out` holds and what `root` holds."""
    entries, _ = read_manifest(root)
    problems = []
    for path, data in sorted(out.files.items()):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            problems.append(f"missing   {path}")
        else:
            with open(full, "rb") as f:
                committed = f.read()
            if committed != data:
                problems.append(f"differs   {path}")
                problems.extend(_diff(path, committed, data))
        owner = entries.get(path)
        if owner is None:
            problems.append(f"unlisted  {path} (not in {MANIFEST})")
        elif owner != out.tool:
            problems.append(f"listed    {path} as made by {owner} in {MANIFEST}")
    if not out.partial:
        for path in sorted(p for p, t in entries.items() if t == out.tool and p not in out.files):
            still = " (the file is still there)" if os.path.exists(os.path.join(root, path)) else ""
            problems.append(f"extra     {path}: listed as made by {out.tool}, which makes no such file{still}")
    return problems


def main(tool_file, generate, description=None, add_arguments=None):
    """Parses the shared command line (plus `add_arguments(parser)`), runs `generate(out, args)`
    and writes or checks. `generate` returns None, or an exit code to stop there (bad
    arguments, a report). Returns the exit code."""
    tool = os.path.basename(tool_file)
    parser = argparse.ArgumentParser(prog=tool, description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", metavar="DIR", default=CONTENT,
                        help="content root to write into (default: the repository's content/)")
    parser.add_argument("--check", action="store_true",
                        help="compare with the files in the content root instead of writing; exit 1 on any difference")
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args()
    root = os.path.abspath(args.out)
    out = Output(tool)
    result = generate(out, args)
    if result is not None:  # the generator stopped on its own (bad arguments, a report)
        return result
    if not out.files:
        print(f"{tool}: made no files; nothing written or checked", file=sys.stderr)
        return 1
    if not args.check:
        write(out, root)
        return 0
    problems = check(out, root)
    if not problems:
        print(f"{tool}: {len(out.files)} files match")
        return 0
    print(f"{tool}: generated content under {root} does not match the generator:")
    for problem in problems:
        print("  " + problem)
    print(f"  run python3 tools/{tool} to regenerate (never edit generated files by hand)")
    return 1
