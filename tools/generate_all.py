#!/usr/bin/env python3
"""Runs every content generator (tools/gen_*.py) side by side, then checks the manifest of
generated files (content/GENERATED.txt) as a whole.

    python3 tools/generate_all.py            # regenerate everything
    python3 tools/generate_all.py --check    # compare with the committed files, write nothing
    python3 tools/generate_all.py --out DIR  # make a complete copy under another content root

Exits 1 when a generator fails or differs, or when the manifest has a line no generator owns
(a tool that does not exist, a malformed or repeated line). The generated-content test runs
this with --check.
"""
import argparse
import concurrent.futures
import glob
import os
import subprocess
import sys
import time

import genlib


def generators():
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(genlib.TOOLS, "gen_*.py")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", metavar="DIR", default=genlib.CONTENT,
                        help="content root (default: the repository's content/)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    root = os.path.abspath(args.out)

    tools = generators()
    started = time.monotonic()

    def run(tool):
        command = [sys.executable, os.path.join(genlib.TOOLS, tool), "--out", root] + (["--check"] if args.check else [])
        start = time.monotonic()
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return tool, result.returncode, result.stdout, time.monotonic() - start

    failed = []
    with concurrent.futures.ThreadPoolExecutor(len(tools)) as pool:
        for tool, code, output, seconds in pool.map(run, tools):
            if code != 0:
                failed.append(tool)
                sys.stdout.write(output if output.endswith("\n") or not output else output + "\n")
            else:
                lines = output.strip().splitlines()
                print(f"{lines[-1] if lines else tool} ({seconds:.1f} s)")

    if not args.check and not failed:
        for path in genlib.prune_manifest(root, tools):
            print(f"{genlib.MANIFEST}: dropped {path}, listed as made by a generator that does not exist")
    entries, problems = genlib.read_manifest(root)
    for path, tool in sorted(entries.items()):
        if tool not in tools:
            problems.append(f"{genlib.MANIFEST}: {path} is listed as made by tools/{tool}, which does not exist")
    for problem in problems:
        print(problem)

    total = time.monotonic() - started
    if failed or problems:
        what = ", ".join(failed) if failed else "the manifest"
        print(f"generated content: {len(failed)} of {len(tools)} generators failed or differ ({what}); "
              f"{len(problems)} manifest problems; {total:.1f} s")
        return 1
    print(f"generated content: {len(tools)} generators, {len(entries)} files, all {'match' if args.check else 'written'} "
          f"({total:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
