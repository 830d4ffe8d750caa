#!/usr/bin/env python3
"""Makes the small clips the engine's audio tests play (content/Audios/Test/) with the C++
program tools/gen_test_audio.cpp, which encodes Ogg Vorbis through libvorbisenc.

    python3 tools/gen_test_audio.py [--out DIR] [--check]

The program is the build's gen_test_audio target when $SKYVANE_GEN_TEST_AUDIO names it (the
generated-content test does so); otherwise it is compiled here with c++ into a temporary folder
(needs libvorbis-dev, about a second).
"""
import os
import subprocess
import sys
import tempfile

import genlib

SOURCE = os.path.join(genlib.TOOLS, "gen_test_audio.cpp")


def compile_program(folder):
    program = os.path.join(folder, "gen_test_audio")
    command = ["c++", "-std=c++20", "-O2", SOURCE, "-o", program, "-lvorbisenc", "-lvorbis", "-logg", "-lm"]
    subprocess.run(command, check=True)
    return program


def generate(out, args):
    with tempfile.TemporaryDirectory(prefix="gen_test_audio.") as tmp:
        program = os.environ.get("SKYVANE_GEN_TEST_AUDIO")
        if program and not os.path.isfile(program):
            print(f"gen_test_audio.py: SKYVANE_GEN_TEST_AUDIO names {program}, which does not exist "
                  "(build the gen_test_audio target)", file=sys.stderr)
            return 1
        program = program or compile_program(tmp)
        made = os.path.join(tmp, "content")
        result = subprocess.run([program, "--out", made])
        if result.returncode != 0:
            print(f"gen_test_audio.py: {program} failed ({result.returncode})", file=sys.stderr)
            return 1
        out.take_tree(made)


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__))
