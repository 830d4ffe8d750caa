#!/usr/bin/env python3
"""Loudness of the game's sounds, as broadcast meters measure it (ITU-R BS.1770-4 / EBU R128):
K-weighting, mean square over 400 ms blocks stepped by 100 ms, the absolute gate at -70 LUFS and
the relative gate 10 LU under the ungated mean. Music is a loop, so its blocks wrap round the join
(the loop as it is heard, over and over); an effect is measured once, from silence to silence.

    python3 tools/loudness.py FILE...              # integrated loudness, loudest block, peak
    python3 tools/loudness.py --check              # the music and the effects against the targets
    python3 tools/loudness.py --raw FILE           # a mix written by SKYVANE_AUDIO_CAPTURE

--check reads every music clip and effect under content/Audios (Ogg files through oggdec, from
Debian's vorbis-tools) and exits 1 when a music clip is off MUSIC_TARGET by more than
MUSIC_TOLERANCE, an effect's loudest block is above EFFECT_CEILING, or any clip's peak is at or
above full scale. The music generator (gen_music.py) uses the same measure to set its levels.
"""
import argparse
import glob
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

TOOLS = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(TOOLS, "..", "content"))

# Music sits at -16 LUFS, the level phone games and streaming players commonly settle on: loud
# enough over a phone speaker, with room for the effects on top without clipping.
MUSIC_TARGET = -16.0
MUSIC_TOLERANCE = 1.0
# The loudest 400 ms of an effect stays under the music's level, so one shot or explosion never
# buries the music; a burst of them adds up (the mixer's limiter takes the sum's peaks).
EFFECT_CEILING = -18.0
PEAK_LIMIT = 0.999

# Clips that are music (content paths under content/), and the stings that end a match.
MUSIC_GLOB = ["Audios/ss_*.*", "Audios/Music/*.*"]
EFFECT_GLOB = ["Audios/Effect/*.*"]


def _biquad_response(b, a, w):
    """Complex response of a biquad at angular frequencies w (radians per sample)."""
    z1 = np.exp(-1j * w)
    z2 = z1 * z1
    return (b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2)


def k_weighting(rate):
    """The two K-weighting biquads (high shelf, then high pass) for a sample rate, made from
    their analogue prototypes as BS.1770 states them (so 48 kHz gives its published numbers)."""
    # Stage 1: high shelf, +4 dB above ~1.5 kHz.
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    # Stage 2: high pass at ~38 Hz.
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    hp_b = [1.0, -2.0, 1.0]
    hp_a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    return (shelf_b, shelf_a), (hp_b, hp_a)


def weighted(channels, rate, circular):
    """K-weighted copies of the channels (a list of float arrays). The filter is applied in the
    frequency domain, on a power-of-two length with a second of room after the signal (the
    filter's response has died away long before): a loop's tail then wraps round onto its
    start, exactly as the loop is heard; an effect keeps its tail in that second of silence."""
    (sb, sa), (hb, ha) = k_weighting(rate)
    n = len(channels[0])
    room = rate
    size = 1 << int(math.ceil(math.log2(n + room)))
    w = 2.0 * np.pi * np.fft.rfftfreq(size)
    h = _biquad_response(sb, sa, w) * _biquad_response(hb, ha, w)
    out = []
    for x in channels:
        y = np.fft.irfft(np.fft.rfft(x, size) * h, size)
        if circular:
            folded = y[:n].copy()
            for start in range(n, n + room, n):
                tail = y[start:min(start + n, n + room)]
                folded[: len(tail)] += tail
            out.append(folded)
        else:
            out.append(y[: n + room])
    return out


def block_loudness(channels, rate, circular):
    """Loudness (LUFS) of every 400 ms block, stepped by 100 ms."""
    ys = weighted(channels, rate, circular)
    n = len(ys[0])
    block, step = int(round(0.4 * rate)), int(round(0.1 * rate))
    power = sum(y * y for y in ys)
    if circular:
        power = np.resize(power, n + block)  # wraps round, however short the loop
        starts = np.arange(0, n, step)
    else:
        if n < block:  # shorter than a block: one block over what there is
            power = np.concatenate([power, np.zeros(block - n)])
            n = block
        starts = np.arange(0, n - block + 1, step)
    sums = np.concatenate([[0.0], np.cumsum(power)])
    mean = (sums[starts + block] - sums[starts]) / block
    return -0.691 + 10.0 * np.log10(np.maximum(mean, 1e-20))


def gated_mean(blocks):
    """The integrated loudness of a clip's block loudnesses: both gates, then the mean power."""
    gated = blocks[blocks > -70.0]
    if len(gated) == 0:
        return -math.inf
    ungated = -0.691 + 10.0 * math.log10(np.mean(10.0 ** ((gated + 0.691) / 10.0)))
    gated = gated[gated > ungated - 10.0]
    return -0.691 + 10.0 * math.log10(np.mean(10.0 ** ((gated + 0.691) / 10.0)))


def integrated(channels, rate, circular=True):
    return gated_mean(block_loudness(channels, rate, circular))


def loudest_block(channels, rate, circular=False):
    return float(np.max(block_loudness(channels, rate, circular)))


def measure(channels, rate, circular):
    """(integrated loudness, loudest block) in one pass."""
    blocks = block_loudness(channels, rate, circular)
    return gated_mean(blocks), float(np.max(blocks))


def read_wav(path):
    """(channels as float arrays in -1..1, rate) of a 16-bit WAV file."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        rate, count, frames = w.getframerate(), w.getnchannels(), w.readframes(w.getnframes())
    data = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0
    return [data[c::count] for c in range(count)], rate


def read_clip(path):
    """Reads a WAV, or an Ogg Vorbis file decoded by oggdec."""
    if not path.endswith(".ogg"):
        return read_wav(path)
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "clip.wav")
        subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
        return read_wav(wav)


def clips(root, patterns):
    found = []
    for pattern in patterns:
        found.extend(sorted(glob.glob(os.path.join(root, pattern))))
    return found


def check(root):
    ok = True
    print("%-34s %8s %8s %8s" % ("clip", "LUFS", "loudest", "peak dB"))
    for path, music in [(p, True) for p in clips(root, MUSIC_GLOB)] + [(p, False) for p in clips(root, EFFECT_GLOB)]:
        channels, rate = read_clip(path)
        peak = max(float(np.max(np.abs(c))) for c in channels)
        lufs, loud = measure(channels, rate, circular=music)
        note = ""
        if music and abs(lufs - MUSIC_TARGET) > MUSIC_TOLERANCE:
            note += f" OFF TARGET ({MUSIC_TARGET:+.0f} +- {MUSIC_TOLERANCE:.0f})"
        if not music and loud > EFFECT_CEILING:
            note += f" TOO LOUD (ceiling {EFFECT_CEILING:+.0f})"
        if peak >= PEAK_LIMIT:
            note += " CLIPS"
        ok = ok and not note
        print("%-34s %8.1f %8.1f %8.1f%s" % (os.path.relpath(path, root), lufs, loud,
                                             20.0 * math.log10(max(peak, 1e-9)), note))
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="*", help="WAV or Ogg files to measure")
    parser.add_argument("--check", action="store_true", help="check the game's sounds against the targets")
    parser.add_argument("--root", default=CONTENT, help="content root (default: the repository's content/)")
    parser.add_argument("--raw", metavar="FILE", help="a captured mix: 32-bit float, stereo, 44.1 kHz")
    args = parser.parse_args()
    if args.raw:
        data = np.fromfile(args.raw, dtype="<f4").astype(np.float64)
        channels, rate = [data[0::2], data[1::2]], 44100
        peak = max(float(np.max(np.abs(c))) for c in channels)
        clipped = int(sum(np.count_nonzero(np.abs(c) >= PEAK_LIMIT) for c in channels))
        lufs, loud = measure(channels, rate, circular=False)
        print("%s: %.1f s, %.1f LUFS integrated, loudest block %.1f LUFS, peak %.2f dBFS, %d samples at full scale"
              % (args.raw, len(channels[0]) / rate, lufs, loud, 20.0 * math.log10(max(peak, 1e-9)), clipped))
        return 0
    if args.check:
        good = check(args.root)
        print("loudness: all clips within their targets" if good else "loudness: some clips are off their targets")
        return 0 if good else 1
    for path in args.files:
        channels, rate = read_clip(path)
        print("%s: %.1f LUFS integrated, loudest block %.1f LUFS, peak %.1f dBFS" % (
            path, integrated(channels, rate, circular=False), loudest_block(channels, rate),
            20.0 * math.log10(max(max(float(np.max(np.abs(c))) for c in channels), 1e-9))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
