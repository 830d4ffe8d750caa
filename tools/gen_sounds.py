#!/usr/bin/env python3
"""Makes the game's sounds: every effect under content/Audios/Effect/ and the two music loops
content/Audios/ss_menu.wav and content/Audios/ss_background.wav.

Everything is synthesised from scratch with the standard library (oscillators, noise, filters,
envelopes, a small step sequencer and a reverb), with a fixed seed per sound, so a run always
writes the same files. Output is 16-bit mono WAV: effects at 44100 Hz, music at 22050 Hz to keep
the loops small.

    python3 tools/gen_sounds.py            # write every sound
    python3 tools/gen_sounds.py coin01     # write only the named sounds
    python3 tools/gen_sounds.py --check    # compare with the committed files, write nothing
    python3 tools/gen_sounds.py --report   # duration, size, peak and loudness of each file

--out DIR writes under another content root (see tools/genlib.py). The sounds are rendered on a
few processes side by side; the music loops take the longest (about 3.5 s for ss_menu).

The music is rendered on a circular buffer: note tails, echoes and reverb that run past the end
wrap round to the start, so the loops repeat without a seam.
"""
import io
import math
import multiprocessing
import os
import random
import struct
import sys
import wave
import zlib

import genlib

FX_RATE = 44100
MUSIC_RATE = 22050
TAU = 2.0 * math.pi


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seeded(name):
    # crc32 rather than hash(): stable across runs and Python versions.
    return random.Random(zlib.crc32(name.encode()))


# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats in -1..1.


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def sweep_value(param, u):
    """A parameter that is a constant, or (start, end) swept exponentially over u in 0..1."""
    if isinstance(param, tuple):
        a, b = param
        return a * (b / a) ** u
    return param


def _blep(t, dt):
    # Polynomial band-limited step: takes the alias-making corner off saw and square waves.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(seconds, rate, freq, wave_kind="sine", duty=0.5, vibrato=(0.0, 0.0), phase=0.0):
    """One oscillator. freq is a number or (start, end) for an exponential glide; vibrato is
    (rate Hz, depth in semitones)."""
    n = int(round(seconds * rate))
    out = [0.0] * n
    sin = math.sin
    vib_rate, vib_depth = vibrato
    t = phase
    for i in range(n):
        u = i / n if n else 0.0
        f = sweep_value(freq, u)
        if vib_depth:
            f *= 2.0 ** (vib_depth * sin(TAU * vib_rate * i / rate) / 12.0)
        dt = f / rate
        if wave_kind == "sine":
            v = sin(TAU * t)
        elif wave_kind == "tri":
            v = 4.0 * t - 1.0 if t < 0.5 else 3.0 - 4.0 * t
        elif wave_kind == "saw":
            v = 2.0 * t - 1.0 - _blep(t, dt)
        elif wave_kind == "square":
            v = (1.0 if t < duty else -1.0) + _blep(t, dt) - _blep((t + 1.0 - duty) % 1.0, dt)
        else:
            raise ValueError(wave_kind)
        out[i] = v
        t += dt
        t -= int(t)
    return out


def noise(seconds, rate, rng, color="white"):
    n = int(round(seconds * rate))
    uni = rng.uniform
    if color == "white":
        return [uni(-1.0, 1.0) for _ in range(n)]
    out = [0.0] * n
    if color == "brown":
        y = 0.0
        for i in range(n):
            y = 0.995 * y + 0.1 * uni(-1.0, 1.0)
            out[i] = y
        return normalize(out, 1.0)
    raise ValueError(color)


def env_exp(n, rate, decay, attack=0.002):
    """Fast attack, exponential decay (decay: 1/seconds)."""
    out = [0.0] * n
    a = max(1, int(attack * rate))
    exp = math.exp
    for i in range(n):
        t = i / rate
        out[i] = (i / a if i < a else 1.0) * exp(-decay * t)
    return out


def env_adsr(n, rate, attack, decay, sustain, release):
    """Attack, decay to sustain, and a release that ends with the sound."""
    out = [0.0] * n
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    r = max(1, min(n, int(release * rate)))
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    return [x * g for x in a]


def lowpass(x, rate, cutoff):
    """One-pole low-pass; cutoff is a number or (start, end) swept exponentially."""
    out = [0.0] * len(x)
    y = 0.0
    n = len(x) or 1
    exp = math.exp
    fixed = not isinstance(cutoff, tuple)
    a = 1.0 - exp(-TAU * cutoff / rate) if fixed else 0.0
    for i, v in enumerate(x):
        if not fixed:
            a = 1.0 - exp(-TAU * sweep_value(cutoff, i / n) / rate)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, rate, cutoff):
    lp = lowpass(x, rate, cutoff)
    return [v - l for v, l in zip(x, lp)]


def svf(x, rate, cutoff, q=0.7, mode="low"):
    """State-variable filter (resonant); cutoff a number or (start, end) sweep."""
    out = [0.0] * len(x)
    low = band = 0.0
    n = len(x) or 1
    damp = 1.0 / q
    sin = math.sin
    limit = rate / 6.5  # the simple form stays stable below about a sixth of the rate
    for i, v in enumerate(x):
        fc = min(limit, sweep_value(cutoff, i / n))
        f = 2.0 * sin(math.pi * fc / rate)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = low if mode == "low" else band if mode == "band" else high
    return out


def dc_block(x, rate, circular=False):
    """Removes the offset that pulse waves of uneven duty leave; on a loop, runs twice round so
    the filter state at the start is the one the end leaves."""
    r = 1.0 - TAU * 20.0 / rate
    out = [0.0] * len(x)
    prev_x = prev_y = 0.0
    for _ in range(2 if circular else 1):
        for i, v in enumerate(x):
            prev_y = v - prev_x + r * prev_y
            prev_x = v
            out[i] = prev_y
    return out


def saturate(x, drive):
    """Soft clipping of a signal already in -1..1; drive sets how hard it is pushed."""
    t = math.tanh
    norm = t(drive)
    return [t(v * drive) / norm for v in x]


def mix(length_seconds, rate, parts):
    """parts: (start seconds, samples, gain)."""
    out = silence(length_seconds, rate)
    n = len(out)
    for start, samples, gain in parts:
        at = int(round(start * rate))
        for i, v in enumerate(samples):
            j = at + i
            if j >= n:
                break
            out[j] += v * gain
    return out


def fade(x, rate, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so no sound starts or stops with a click."""
    n = len(x)
    a = min(n, max(1, int(fade_in * rate)))
    b = min(n, max(1, int(fade_out * rate)))
    y = list(x)
    for i in range(a):
        y[i] *= i / a
    for i in range(b):
        y[n - 1 - i] *= i / b
    return y


def normalize(x, peak):
    top = max((abs(v) for v in x), default=0.0)
    return [v * peak / top for v in x] if top > 0 else list(x)


def fm_bell(seconds, rate, freq, ratio=3.5, index=4.0, decay=4.0, index_decay=6.0):
    """Two-operator FM: a bell or chime whose brightness dies faster than its body."""
    n = int(round(seconds * rate))
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    w = TAU * freq / rate
    wm = w * ratio
    for i in range(n):
        t = i / rate
        out[i] = sin(w * i + index * exp(-index_decay * t) * sin(wm * i)) * exp(-decay * t)
    return fade(out, rate, 0.001, 0.02)


def mallet(seconds, rate, freq, decay=9.0):
    """Marimba-like: a fundamental and a quickly dying fourth harmonic."""
    n = int(round(seconds * rate))
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    w = TAU * freq / rate
    for i in range(n):
        t = i / rate
        out[i] = (sin(w * i) + 0.35 * sin(4.0 * w * i) * exp(-30.0 * t)) * exp(-decay * t)
    return fade(out, rate, 0.001, 0.01)


def sparkle(seconds, rate, rng, count, low, high, each=0.12, gain=1.0):
    """Scattered tiny high pings, as of glitter."""
    parts = []
    for _ in range(count):
        start = rng.uniform(0.0, max(0.0, seconds - each))
        f = rng.uniform(low, high)
        ping = mul(osc(each, rate, f, "sine"), env_exp(int(each * rate), rate, 40.0, 0.001))
        parts.append((start, ping, gain * rng.uniform(0.4, 1.0)))
    return mix(seconds, rate, parts)


def explosion_body(seconds, rate, rng, top, bottom, decay, drive, color="white"):
    """Noise through a closing low-pass, decaying, driven into soft clipping."""
    body = noise(seconds, rate, rng, color)
    body = svf(body, rate, (top, bottom), q=0.9)
    body = mul(body, env_exp(len(body), rate, decay, 0.003))
    return saturate(normalize(body, 1.0), drive)


def thump(seconds, rate, f_start, f_end, decay):
    body = osc(seconds, rate, (f_start, f_end), "sine")
    return mul(body, env_exp(len(body), rate, decay, 0.002))


# ---------------------------------------------------------------------------------------------
# Effects (44100 Hz). Each returns its samples; the table at the end names the file.

R = FX_RATE


def fx_coin01(rng):
    # The classic two-step coin blip: short and bright, fine in quick succession.
    a = mul(osc(0.055, R, midi_hz(83), "square", duty=0.25), env_adsr(int(0.055 * R), R, 0.001, 0.02, 0.8, 0.005))
    b = mul(osc(0.16, R, midi_hz(88), "square", duty=0.25), env_exp(int(0.16 * R), R, 18.0, 0.001))
    out = mix(0.2, R, [(0.0, a, 0.6), (0.05, b, 0.6)])
    return normalize(fade(lowpass(out, R, 7000), R), 0.55)


def fx_coin_fly(rng):
    # A run of small metallic tings rising as the coins stream to the counter, over a soft whoosh.
    parts = []
    notes = [79, 83, 86, 88, 91, 95, 98]
    for k, m in enumerate(notes):
        ting = fm_bell(0.25, R, midi_hz(m), ratio=2.76, index=2.5, decay=14.0, index_decay=20.0)
        parts.append((0.055 * k + rng.uniform(0, 0.01), ting, 0.5))
    whoosh = noise(0.55, R, rng)
    whoosh = svf(whoosh, R, (900.0, 5000.0), q=1.2, mode="band")
    whoosh = mul(whoosh, env_adsr(len(whoosh), R, 0.2, 0.1, 0.6, 0.25))
    parts.append((0.0, whoosh, 0.25))
    return normalize(fade(mix(0.62, R, parts), R), 0.6)


def fx_power_up(rng):
    # Rising square arpeggio over an upward glide: the weapon gets stronger.
    parts = []
    for k, m in enumerate([60, 64, 67, 72, 76, 79, 84]):
        note = mul(osc(0.09, R, midi_hz(m), "square"), env_exp(int(0.09 * R), R, 16.0, 0.002))
        parts.append((0.055 * k, lowpass(note, R, 5000), 0.45))
    glide = osc(0.55, R, (180.0, 900.0), "saw")
    glide = mul(lowpass(glide, R, (600.0, 3500.0)), env_adsr(len(glide), R, 0.05, 0.2, 0.7, 0.2))
    parts.append((0.0, glide, 0.35))
    return normalize(fade(mix(0.72, R, parts), R), 0.65)


def fx_regen(rng):
    # Healing shimmer: a soft major chord fading in with a fast tremolo and a gentle rising tone.
    n = int(0.95 * R)
    chord = [0.0] * n
    for m in (72, 76, 79, 84):
        tone = osc(0.95, R, midi_hz(m), "sine")
        chord = [c + t for c, t in zip(chord, tone)]
    trem = [0.65 + 0.35 * math.sin(TAU * 11.0 * i / R) for i in range(n)]
    chord = mul(mul(chord, trem), env_adsr(n, R, 0.25, 0.2, 0.8, 0.45))
    rise = mul(osc(0.7, R, (420.0, 1260.0), "tri"), env_adsr(int(0.7 * R), R, 0.15, 0.1, 0.8, 0.3))
    shine = sparkle(0.95, R, rng, 10, 2500.0, 5000.0, gain=0.5)
    out = mix(0.95, R, [(0.0, chord, 0.25), (0.05, rise, 0.35), (0.2, shine, 0.3)])
    return normalize(fade(out, R), 0.55)


def fx_super(rng):
    # The super state: a big rising whoosh into a wide, bright chord and glitter.
    whoosh = noise(1.0, R, rng)
    whoosh = svf(whoosh, R, (250.0, 6000.0), q=2.0, mode="band")
    whoosh = mul(whoosh, env_adsr(len(whoosh), R, 0.6, 0.1, 0.8, 0.3))
    chord = [0.0] * int(1.3 * R)
    for m in (45, 57, 61, 64, 69, 73, 76):
        for detune in (-0.08, 0.08):
            v = osc(1.3, R, (midi_hz(m + detune - 2.0), midi_hz(m + detune)), "saw")
            chord = [c + s for c, s in zip(chord, v)]
    chord = lowpass(chord, R, (400.0, 5000.0))
    chord = mul(chord, env_adsr(len(chord), R, 0.5, 0.3, 0.6, 0.5))
    shine = sparkle(0.9, R, rng, 22, 3000.0, 8000.0)
    out = mix(1.45, R, [(0.0, whoosh, 0.7), (0.0, chord, 0.08), (0.5, shine, 0.35)])
    return normalize(fade(out, R), 0.75)


def fx_playerhit(rng):
    # A hit on our ship: a dull thump, a crunch and a short falling zap.
    body = thump(0.2, R, 130.0, 50.0, 14.0)
    crunch = saturate(normalize(lowpass(noise(0.18, R, rng), R, 3000.0), 1.0), 3.0)
    crunch = mul(crunch, env_exp(len(crunch), R, 22.0, 0.001))
    zap = mul(osc(0.12, R, (700.0, 140.0), "square"), env_exp(int(0.12 * R), R, 18.0))
    out = mix(0.3, R, [(0.0, body, 0.9), (0.0, crunch, 0.5), (0.01, lowpass(zap, R, 3000.0), 0.35)])
    return normalize(fade(saturate(normalize(out, 1.0), 1.5), R), 0.8)


def fx_player_dead(rng):
    # Our ship goes down: a big blast, a long falling power-down and debris.
    blast = explosion_body(2.0, R, rng, 5000.0, 120.0, 2.2, 2.5, "brown")
    boom = thump(1.2, R, 90.0, 28.0, 3.0)
    down = osc(1.4, R, (880.0, 55.0), "saw", vibrato=(7.0, 0.4))
    down = mul(lowpass(down, R, (4000.0, 300.0)), env_adsr(len(down), R, 0.01, 0.3, 0.6, 0.6))
    debris = sparkle(1.6, R, rng, 14, 700.0, 2500.0, each=0.05)
    out = mix(2.1, R, [(0.0, blast, 0.8), (0.0, boom, 0.9), (0.05, down, 0.25), (0.2, debris, 0.2)])
    return normalize(fade(saturate(normalize(out, 1.0), 1.8), R, 0.001, 0.1), 0.9)


def fx_explosion1(rng):
    # A medium plane or fighter bursts: a full blast with a solid low end.
    blast = explosion_body(0.75, R, rng, 3500.0, 250.0, 5.0, 2.0)
    boom = thump(0.4, R, 95.0, 38.0, 8.0)
    out = mix(0.8, R, [(0.0, blast, 0.8), (0.0, boom, 0.8)])
    return normalize(fade(saturate(normalize(out, 1.0), 1.8), R, 0.001, 0.05), 0.8)


def fx_explosion2(rng):
    # A small enemy pops: brighter, shorter, with crackle.
    pop = explosion_body(0.45, R, rng, 7000.0, 900.0, 9.0, 1.6)
    crackle = [0.0] * int(0.45 * R)
    for _ in range(28):
        at = int(rng.uniform(0.0, 0.35) * R)
        for k in range(int(0.004 * R)):
            if at + k < len(crackle):
                crackle[at + k] += rng.uniform(-1, 1) * (1.0 - k / (0.004 * R))
    crackle = mul(highpass(crackle, R, 2000.0), env_exp(len(crackle), R, 6.0))
    body = thump(0.18, R, 160.0, 70.0, 18.0)
    out = mix(0.5, R, [(0.0, pop, 0.7), (0.0, crackle, 0.35), (0.0, body, 0.5)])
    return normalize(fade(out, R, 0.001, 0.04), 0.7)


def fx_explosion_boss(rng):
    # The boss breaks apart: blast after blast over a long rumble.
    rumble = lowpass(noise(3.0, R, rng, "brown"), R, 180.0)
    rumble = mul(normalize(rumble, 1.0), env_adsr(len(rumble), R, 0.02, 0.5, 0.7, 2.0))
    parts = [(0.0, rumble, 0.6)]
    for k, (at, size) in enumerate([(0.0, 1.0), (0.38, 0.75), (0.82, 0.9), (1.35, 0.7), (1.9, 0.55)]):
        blast = explosion_body(1.0, R, rng, 4500.0 - 500 * k, 150.0, 3.5, 2.2, "brown" if k % 2 else "white")
        parts.append((at, blast, 0.7 * size))
        parts.append((at, thump(0.8, R, 80.0, 25.0, 4.0), 0.8 * size))
    out = mix(3.1, R, parts)
    return normalize(fade(saturate(normalize(out, 1.0), 2.0), R, 0.001, 0.3), 0.92)


def fx_firing(rng):
    # A light enemy shot: a quick falling "pew", quiet enough for streams of bullets.
    pew = osc(0.13, R, (1500.0, 320.0), "square", duty=0.3)
    pew = mul(lowpass(pew, R, 4500.0), env_exp(len(pew), R, 22.0, 0.001))
    hiss = mul(highpass(noise(0.04, R, rng), R, 3000.0), env_exp(int(0.04 * R), R, 80.0, 0.0005))
    return normalize(fade(mix(0.14, R, [(0.0, pew, 0.8), (0.0, hiss, 0.2)]), R), 0.45)


def fx_boss_firing(rng):
    # A heavy boss cannon: lower, thicker and with a punch.
    blast = osc(0.32, R, (520.0, 75.0), "saw")
    blast = mul(lowpass(blast, R, (3500.0, 400.0)), env_exp(len(blast), R, 9.0, 0.001))
    sub = thump(0.3, R, 110.0, 40.0, 10.0)
    burst = mul(lowpass(noise(0.1, R, rng), R, 2500.0), env_exp(int(0.1 * R), R, 35.0, 0.001))
    out = mix(0.36, R, [(0.0, blast, 0.6), (0.0, sub, 0.8), (0.0, burst, 0.4)])
    return normalize(fade(saturate(normalize(out, 1.0), 1.6), R), 0.72)


def fx_boss_laser(rng):
    # The boss laser: a short charge that rises, then a buzzing, wobbling beam.
    charge = osc(0.35, R, (200.0, 1400.0), "sine", vibrato=(18.0, 0.8))
    charge = mul(charge, env_adsr(len(charge), R, 0.25, 0.05, 0.9, 0.05))
    n = int(1.25 * R)
    beam = [0.0] * n
    for f, g in ((110.0, 1.0), (110.9, 0.8), (220.4, 0.5), (331.0, 0.25)):
        beam = [b + g * s for b, s in zip(beam, osc(1.25, R, f, "saw"))]
    wobble = [0.6 + 0.4 * math.sin(TAU * 9.0 * i / R) for i in range(n)]
    beam = svf(mul(beam, wobble), R, (2500.0, 1200.0), q=3.0)
    beam = mul(saturate(normalize(beam, 1.0), 2.0), env_adsr(n, R, 0.01, 0.2, 0.8, 0.3))
    hiss = mul(highpass(noise(1.25, R, rng), R, 4000.0), env_adsr(n, R, 0.01, 0.3, 0.5, 0.3))
    out = mix(1.62, R, [(0.0, charge, 0.5), (0.35, beam, 0.7), (0.35, hiss, 0.12)])
    return normalize(fade(out, R), 0.7)


def fx_rocket(rng):
    # A bomb rocket leaves: ignition thump, then a hissing roar that rises and passes.
    ign = thump(0.25, R, 150.0, 50.0, 14.0)
    roar = noise(1.0, R, rng)
    roar = svf(roar, R, (600.0, 3200.0), q=1.5, mode="band")
    roar = mul(roar, env_adsr(len(roar), R, 0.08, 0.3, 0.6, 0.5))
    rumble = mul(lowpass(noise(1.0, R, rng, "brown"), R, 250.0), env_adsr(int(R), R, 0.02, 0.4, 0.4, 0.5))
    whistle = mul(osc(0.8, R, (500.0, 1100.0), "sine"), env_adsr(int(0.8 * R), R, 0.2, 0.2, 0.6, 0.3))
    out = mix(1.05, R, [(0.0, ign, 0.8), (0.03, roar, 0.7), (0.0, rumble, 0.5), (0.1, whistle, 0.12)])
    return normalize(fade(out, R, 0.001, 0.05), 0.72)


def fx_bosswarning(rng):
    # Alarm: a two-tone klaxon four times over a low swelling drone.
    parts = []
    for k in range(8):
        f = 880.0 if k % 2 == 0 else 622.25
        tone = osc(0.25, R, f, "square", duty=0.5)
        tone = mul(lowpass(tone, R, 3500.0), env_adsr(len(tone), R, 0.005, 0.05, 0.85, 0.03))
        parts.append((0.28 * k, tone, 0.35))
    drone = [a + b for a, b in zip(osc(2.4, R, 55.0, "saw"), osc(2.4, R, 55.4, "saw"))]
    drone = mul(lowpass(drone, R, 600.0), env_adsr(len(drone), R, 0.6, 0.2, 0.9, 0.7))
    parts.append((0.0, drone, 0.35))
    return normalize(fade(mix(2.45, R, parts), R), 0.75)


def brass(seconds, midi, rate=R):
    """A bright brass-like note: two detuned saws with a filter that opens on the attack."""
    a = osc(seconds, rate, midi_hz(midi - 0.06), "saw", vibrato=(5.5, 0.08))
    b = osc(seconds, rate, midi_hz(midi + 0.06), "saw")
    tone = [x + y for x, y in zip(a, b)]
    n = len(tone)
    cut = [1200.0 + 3500.0 * math.exp(-6.0 * i / rate) for i in range(n)]
    out = [0.0] * n
    y = 0.0
    for i, v in enumerate(tone):
        y += (1.0 - math.exp(-TAU * cut[i] / rate)) * (v - y)
        out[i] = y
    return mul(out, env_adsr(n, rate, 0.015, 0.1, 0.75, min(0.25, seconds / 2)))


def fx_victory(rng):
    # Fanfare: a quick rising call and a held high note over a major chord and a drum hit.
    parts = []
    for k, m in enumerate([67, 72, 76]):
        parts.append((0.13 * k, brass(0.14, m), 0.4))
    parts.append((0.39, brass(0.3, 79), 0.4))
    parts.append((0.72, brass(1.6, 84), 0.45))
    for m in (60, 64, 67, 72):
        parts.append((0.72, brass(1.6, m), 0.16))
    drum = mul(osc(0.8, R, (110.0, 80.0), "sine"), env_exp(int(0.8 * R), R, 5.0))
    drum = [d + 0.3 * s for d, s in zip(drum, mul(lowpass(noise(0.8, R, rng), R, 1200.0), env_exp(int(0.8 * R), R, 12.0)))]
    parts.append((0.72, drum, 0.25))
    parts.append((0.72, sparkle(1.2, R, rng, 14, 3000.0, 7000.0), 0.12))
    return normalize(fade(saturate(normalize(mix(2.45, R, parts), 1.0), 1.5), R, 0.002, 0.1), 0.8)


def fx_defeat(rng):
    # Defeat: a slow falling line ending on a dark minor chord that sags.
    parts = []
    line = [67, 66, 65, 64]
    for k, m in enumerate(line):
        note = osc(0.42, R, midi_hz(m), "tri", vibrato=(5.0, 0.1))
        note = [a + 0.3 * b for a, b in zip(note, osc(0.42, R, midi_hz(m), "square"))]
        note = mul(lowpass(note, R, 2200.0), env_adsr(len(note), R, 0.01, 0.1, 0.7, 0.12))
        parts.append((0.4 * k, note, 0.45))
    for m in (40, 52, 55, 59):
        tone = osc(1.3, R, (midi_hz(m), midi_hz(m - 0.7)), "saw")
        tone = mul(lowpass(tone, R, (1500.0, 400.0)), env_adsr(len(tone), R, 0.02, 0.3, 0.6, 0.8))
        parts.append((1.6, tone, 0.14))
    return normalize(fade(mix(2.95, R, parts), R, 0.002, 0.1), 0.7)


def fx_revive(rng):
    # Back in the fight: a swell that rises fast and lands on a bright chord.
    swell = noise(0.55, R, rng)
    swell = svf(swell, R, (400.0, 7000.0), q=1.8, mode="band")
    swell = mul(swell, [(i / len(swell)) ** 2 for i in range(len(swell))])
    rise = mul(osc(0.55, R, (220.0, 1760.0), "saw"), [(i / (0.55 * R)) ** 1.5 for i in range(int(0.55 * R))])
    rise = lowpass(rise, R, 4000.0)
    parts = [(0.0, swell, 0.5), (0.0, rise, 0.2)]
    for m in (69, 73, 76, 81):
        parts.append((0.55, fm_bell(0.6, R, midi_hz(m), ratio=2.0, index=2.0, decay=5.0), 0.2))
    parts.append((0.55, thump(0.25, R, 200.0, 80.0, 14.0), 0.3))
    return normalize(fade(mix(1.15, R, parts), R), 0.75)


def fx_star(rng):
    # A mission star lands: two high bell notes and a long twinkle.
    a = fm_bell(0.5, R, midi_hz(88), ratio=3.5, index=3.0, decay=6.0)
    b = fm_bell(0.75, R, midi_hz(95), ratio=3.5, index=3.0, decay=4.5)
    shine = highpass(sparkle(0.7, R, rng, 16, 4000.0, 9000.0, each=0.08), R, 3000.0)
    return normalize(fade(mix(0.85, R, [(0.0, a, 0.5), (0.07, b, 0.55), (0.05, shine, 0.35)]), R), 0.6)


def fx_quest(rng):
    # A reward claimed: a quick mallet run up the major chord, ringing out together.
    parts = []
    for k, m in enumerate([72, 76, 79, 84]):
        parts.append((0.07 * k, mallet(0.7, R, midi_hz(m), decay=5.0), 0.4))
    parts.append((0.28, mallet(0.6, R, midi_hz(88), decay=6.0), 0.25))
    return normalize(fade(mix(0.95, R, parts), R), 0.65)


def fx_card(rng):
    # A card turns over: a paper flick and a soft pluck.
    flick = noise(0.12, R, rng)
    flick = svf(flick, R, (1200.0, 6500.0), q=1.4, mode="band")
    flick = mul(flick, env_adsr(len(flick), R, 0.03, 0.03, 0.6, 0.05))
    pluck = mul(osc(0.35, R, midi_hz(84), "tri"), env_exp(int(0.35 * R), R, 12.0, 0.001))
    pluck2 = mul(osc(0.3, R, midi_hz(91), "sine"), env_exp(int(0.3 * R), R, 16.0, 0.001))
    return normalize(fade(mix(0.47, R, [(0.0, flick, 0.6), (0.09, pluck, 0.4), (0.09, pluck2, 0.2)]), R), 0.7)


def fx_lootbox(rng):
    # A chest bursts open: a wooden knock, a magic swell and a cascade of glitter.
    knock = mul(lowpass(noise(0.08, R, rng), R, 900.0), env_exp(int(0.08 * R), R, 40.0, 0.001))
    knock = [k + 0.8 * t for k, t in zip(knock, thump(0.08, R, 180.0, 90.0, 30.0))]
    swell = [0.0] * int(1.1 * R)
    for m in (62, 66, 69, 74):
        swell = [s + v for s, v in zip(swell, osc(1.1, R, midi_hz(m), "saw"))]
    swell = mul(lowpass(swell, R, (500.0, 4000.0)), env_adsr(len(swell), R, 0.2, 0.3, 0.5, 0.6))
    cascade = []
    for k in range(12):
        m = 98 - k + rng.choice([0, 2, 4])
        cascade.append((0.2 + 0.06 * k, fm_bell(0.3, R, midi_hz(m), ratio=2.76, index=1.5, decay=12.0), 0.3))
    parts = [(0.0, knock, 0.8), (0.12, knock, 0.6), (0.2, swell, 0.1)] + cascade
    return normalize(fade(mix(1.45, R, parts), R), 0.7)


def fx_reward(rng):
    # Something new is ours: a sparkling major-seventh arpeggio over a warm chord.
    parts = []
    for k, m in enumerate([72, 76, 79, 83, 84, 88]):
        parts.append((0.075 * k, fm_bell(0.9, R, midi_hz(m), ratio=2.0, index=2.5, decay=3.5), 0.3))
    pad = [0.0] * int(1.3 * R)
    for m in (48, 60, 64, 67, 71):
        pad = [p + v for p, v in zip(pad, osc(1.3, R, midi_hz(m), "saw"))]
    pad = mul(lowpass(pad, R, 1500.0), env_adsr(len(pad), R, 0.15, 0.3, 0.6, 0.7))
    parts.append((0.0, pad, 0.07))
    parts.append((0.3, sparkle(1.0, R, rng, 18, 3500.0, 8000.0), 0.2))
    return normalize(fade(mix(1.5, R, parts), R, 0.002, 0.08), 0.7)


def click(rng, freq=2600.0, length=0.035):
    tick = mul(noise(length, R, rng), env_exp(int(length * R), R, 150.0, 0.0003))
    ring = mul(osc(length, R, freq, "sine"), env_exp(int(length * R), R, 90.0, 0.0003))
    return [a * 0.6 + b * 0.5 for a, b in zip(tick, ring)]


def fx_upgrade(rng):
    # An upgrade: three ratchet clicks, then a rising tone that opens up and lands on a ping.
    parts = [(0.08 * k, click(rng, 2200.0 + 300 * k), 0.6) for k in range(3)]
    rise = osc(0.45, R, (260.0, 1040.0), "square", duty=0.35)
    rise = mul(lowpass(rise, R, (800.0, 5000.0)), env_adsr(len(rise), R, 0.02, 0.1, 0.8, 0.08))
    parts.append((0.24, rise, 0.3))
    for m in (84, 88, 91):
        parts.append((0.68, mallet(0.3, R, midi_hz(m), decay=10.0), 0.25))
    return normalize(fade(mix(0.95, R, parts), R), 0.65)


def fx_unlock(rng):
    # A lock opens: a metal click and clack, then a bright rising two-note chime.
    parts = [(0.0, click(rng, 3200.0, 0.03), 0.8), (0.06, click(rng, 1800.0, 0.05), 0.7)]
    for at, m in ((0.14, 79), (0.24, 86)):
        note = [a + 0.5 * b for a, b in zip(osc(0.35, R, midi_hz(m), "tri"), osc(0.35, R, midi_hz(m), "square"))]
        note = mul(lowpass(note, R, 5000.0), env_exp(len(note), R, 8.0, 0.002))
        parts.append((at, note, 0.35))
    return normalize(fade(mix(0.62, R, parts), R), 0.6)


def fx_changeship(rng):
    # A new ship docks: a resonant sweep down and up across a chord, with a soft landing.
    n = int(0.55 * R)
    chord = [0.0] * n
    for m in (50, 57, 62, 65):
        chord = [c + v for c, v in zip(chord, osc(0.55, R, midi_hz(m), "saw"))]
    cut = [700.0 + 4500.0 * (0.5 + 0.5 * math.cos(TAU * 1.6 * i / n)) for i in range(n)]
    out = [0.0] * n
    low = band = 0.0
    for i, v in enumerate(chord):
        f = 2.0 * math.sin(math.pi * cut[i] / R)
        low += f * band
        band += f * (v - low - 0.3 * band)
        out[i] = low
    out = mul(normalize(out, 1.0), env_adsr(n, R, 0.02, 0.1, 0.8, 0.15))
    land = thump(0.25, R, 300.0, 100.0, 14.0)
    return normalize(fade(mix(0.6, R, [(0.0, out, 0.5), (0.4, land, 0.5)]), R), 0.6)


def finish_effect(x):
    # Offset removed, ends ramped, peak kept where the effect set it.
    peak = max(abs(v) for v in x)
    return normalize(fade(dc_block(x, FX_RATE), FX_RATE), peak)


EFFECTS = {
    "coin01": fx_coin01,
    "coin_fly": fx_coin_fly,
    "power_up": fx_power_up,
    "regen": fx_regen,
    "super": fx_super,
    "playerhit": fx_playerhit,
    "player_dead": fx_player_dead,
    "explosion1": fx_explosion1,
    "explosion2": fx_explosion2,
    "explosion_boss": fx_explosion_boss,
    "firing": fx_firing,
    "boss_firing": fx_boss_firing,
    "boss_laser": fx_boss_laser,
    "rocket": fx_rocket,
    "bosswarning": fx_bosswarning,
    "victory": fx_victory,
    "defeat": fx_defeat,
    "revive": fx_revive,
    "star": fx_star,
    "quest": fx_quest,
    "card": fx_card,
    "lootbox": fx_lootbox,
    "reward": fx_reward,
    "upgrade": fx_upgrade,
    "unlock": fx_unlock,
    "changeship": fx_changeship,
}


# ---------------------------------------------------------------------------------------------
# Music: a step sequencer over a circular buffer.


class Song:
    def __init__(self, rate, bpm, bars):
        self.rate = rate
        self.bpm = bpm
        self.bars = bars
        self.step = 60.0 / bpm / 4.0  # a sixteenth
        self.n = int(round(bars * 16 * self.step * rate))
        self.buses = {}
        self.cache = {}

    def at(self, bar, step16):
        return int(round((bar * 16 + step16) * self.step * self.rate))

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = [0.0] * self.n
        return self.buses[name]

    def add(self, name, samples, start, gain=1.0):
        # Wraps past the end, so the loop's last notes ring into its first bar.
        buf = self.bus(name)
        n = self.n
        pos = start % n
        i = 0
        while i < len(samples):
            chunk = min(len(samples) - i, n - pos)
            buf[pos : pos + chunk] = [a + b * gain for a, b in zip(buf[pos : pos + chunk], samples[i : i + chunk])]
            i += chunk
            pos = 0

    def note(self, key, make):
        # Notes repeat a lot; each distinct one is rendered once.
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]


def circular_delay(x, delay, feedback, passes=3):
    """Feedback echo on a loop: run round the buffer a few times so the echoes wrap."""
    n = len(x)
    y = list(x)
    for _ in range(passes):
        for i in range(n):
            y[i] = x[i] + feedback * y[i - delay]
    return [v - d for v, d in zip(y, x)]  # the echoes only


def circular_reverb(x, rate):
    """A small Schroeder reverb (four damped combs and two all-passes), run twice round the loop
    so the tail at the end flows into the start."""
    scale_to = rate / 44100.0
    comb_lengths = [int(l * scale_to) for l in (1116, 1277, 1422, 1617)]
    ap_lengths = [int(l * scale_to) for l in (556, 341)]
    n = len(x)
    wet = [0.0] * n
    for length in comb_lengths:
        buf = [0.0] * length
        idx = 0
        store = 0.0
        out = [0.0] * n
        for _ in range(2):
            for i in range(n):
                o = buf[idx]
                store = o * 0.7 + store * 0.3  # damping
                buf[idx] = x[i] + store * 0.8
                idx += 1
                if idx == length:
                    idx = 0
                out[i] = o
        wet = [w + o for w, o in zip(wet, out)]
    for length in ap_lengths:
        buf = [0.0] * length
        idx = 0
        out = [0.0] * n
        for _ in range(2):
            for i in range(n):
                b = buf[idx]
                v = wet[i]
                out[i] = b - v
                buf[idx] = v + b * 0.5
                idx += 1
                if idx == length:
                    idx = 0
        wet = out
    return [w * 0.25 for w in wet]


# Instruments (music rate). Each returns a list; lengths are in seconds.


def inst_pad(rate, midis, seconds, cutoff=1400.0, attack=0.35, release=0.9):
    total = seconds + release
    n = int(round(total * rate))
    out = [0.0] * n
    for m in midis:
        for detune in (-0.07, 0.07):
            v = osc(total, rate, midi_hz(m + detune), "saw", phase=random.Random(m).random())
            out = [o + s for o, s in zip(out, v)]
    out = lowpass(lowpass(out, rate, cutoff), rate, cutoff * 1.5)
    env = env_adsr(n, rate, attack, 0.4, 0.8, release)
    return scale(mul(out, env), 1.0 / len(midis))


def inst_pluck(rate, midi, seconds=0.3, bright=4500.0, kind="square"):
    n = int(round(seconds * rate))
    tone = osc(seconds, rate, midi_hz(midi), kind, duty=0.4)
    tone = lowpass(tone, rate, (bright, 400.0))
    return fade(mul(tone, env_exp(n, rate, 9.0, 0.002)), rate, 0.001, 0.02)


def inst_bass(rate, midi, seconds, bright=1400.0):
    n = int(round(seconds * rate))
    saw = osc(seconds, rate, midi_hz(midi), "saw")
    sub = osc(seconds, rate, midi_hz(midi), "sine")
    tone = [0.6 * a + 0.7 * b for a, b in zip(saw, sub)]
    tone = lowpass(lowpass(tone, rate, (bright, 250.0)), rate, 2500.0)
    return mul(tone, env_adsr(n, rate, 0.004, 0.08, 0.75, min(0.04, seconds / 3)))


def inst_lead(rate, midi, seconds):
    """A singing square-and-saw lead with delayed vibrato."""
    n = int(round(seconds * rate))
    f = midi_hz(midi)
    out = [0.0] * n
    t1 = t2 = 0.0
    sin = math.sin
    for i in range(n):
        tt = i / rate
        depth = 0.12 * min(1.0, max(0.0, (tt - 0.12) / 0.2))
        fi = f * 2.0 ** (depth * sin(TAU * 5.5 * tt) / 12.0)
        dt = fi / rate
        sq = (1.0 if t1 < 0.5 else -1.0) + _blep(t1, dt) - _blep((t1 + 0.5) % 1.0, dt)
        sw = 2.0 * t2 - 1.0 - _blep(t2, dt * 1.003)
        out[i] = 0.55 * sq + 0.45 * sw
        t1 += dt
        t1 -= int(t1)
        t2 += dt * 1.003
        t2 -= int(t2)
    out = lowpass(lowpass(out, rate, 3200.0), rate, 5000.0)
    return mul(out, env_adsr(n, rate, 0.01, 0.15, 0.8, min(0.08, seconds / 3)))


def inst_bell(rate, midi, seconds):
    """A soft electric-piano bell for the menu tune."""
    n = int(round((seconds + 0.6) * rate))
    w = TAU * midi_hz(midi) / rate
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    for i in range(n):
        t = i / rate
        out[i] = sin(w * i + 1.6 * exp(-5.0 * t) * sin(w * i)) * exp(-1.6 * t)
    hold = int(seconds * rate)
    rel = n - hold
    for i in range(hold, n):
        out[i] *= 1.0 - (i - hold) / rel
    return fade(out, rate, 0.002, 0.01)


def drum_kit(rate, rng):
    kit = {}
    n = int(0.35 * rate)
    kick = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = 48.0 + 120.0 * math.exp(-t * 32.0)
        ph += f / rate
        kick[i] = math.sin(TAU * ph) * math.exp(-t * 7.5)
    click_len = int(0.004 * rate)
    for i in range(click_len):
        u = i / click_len
        kick[i] += rng.uniform(-0.3, 0.3) * min(1.0, 4.0 * u) * (1.0 - u)
    kit["kick"] = saturate(normalize(kick, 1.0), 1.5)

    n = int(0.22 * rate)
    rattle = highpass(noise(0.22, rate, rng), rate, 1500.0)
    rattle = mul(rattle, env_exp(n, rate, 16.0, 0.001))
    body = mul(osc(0.22, rate, (230.0, 170.0), "sine"), env_exp(n, rate, 28.0, 0.001))
    kit["snare"] = [0.7 * a + 0.6 * b for a, b in zip(rattle, body)]

    n = int(0.05 * rate)
    kit["hat"] = mul(highpass(noise(0.05, rate, rng), rate, 6000.0), env_exp(n, rate, 70.0, 0.0005))
    n = int(0.25 * rate)
    kit["openhat"] = mul(highpass(noise(0.25, rate, rng), rate, 5500.0), env_exp(n, rate, 11.0, 0.001))
    n = int(0.2 * rate)
    clap = noise(0.2, rate, rng)
    clap = svf(clap, rate, 1400.0, q=1.5, mode="band")
    bursts = [0.0] * n
    for k in range(3):
        at = int(k * 0.011 * rate)
        for i in range(at, n):
            bursts[i] = max(bursts[i], math.exp(-(i - at) / rate * (60.0 if k < 2 else 14.0)))
    kit["clap"] = mul(clap, bursts)
    return kit


def render_song(song, rng, master_peak=0.6):
    rate = song.rate
    mixbus = [0.0] * song.n
    sends = {"pad": 0.5, "lead": 0.35, "arp": 0.3, "drums": 0.08, "bass": 0.0}
    verb_in = [0.0] * song.n
    for name, buf in song.buses.items():
        send = sends.get(name, 0.2)
        mixbus = [m + b for m, b in zip(mixbus, buf)]
        if send:
            verb_in = [v + b * send for v, b in zip(verb_in, buf)]
    wet = circular_reverb(verb_in, rate)
    out = [m + w for m, w in zip(mixbus, wet)]
    # Gentle bus compression: soft clipping a little above the mix's usual level.
    out = normalize(dc_block(out, rate, circular=True), 1.0)
    out = saturate(out, 1.2)
    # Music sits below the effects: a bed, not a rival.
    return normalize(out, master_peak)


def chord_midis(name):
    table = {
        # menu, D major
        "Dmaj7": [62, 66, 69, 73],
        "Bm7": [59, 62, 66, 69],
        "Gmaj7": [59, 62, 66, 67],
        "Asus": [57, 62, 64, 69],
        "A": [57, 61, 64, 69],
        "Em7": [59, 62, 64, 67],
        # match, A minor
        "Am": [57, 60, 64, 69],
        "F": [57, 60, 65, 69],
        "C": [55, 60, 64, 67],
        "G": [55, 59, 62, 67],
        "Em": [55, 59, 64, 67],
        "Dm": [57, 62, 65, 69],
        "E": [56, 59, 64, 68],
    }
    return table[name]


def music_menu():
    """Home screen: 108 BPM, 16 bars in D major. Pad and arpeggio throughout, bass and drums
    join, a bell melody from bar 5; bar 16 leads back into bar 1."""
    rng = seeded("ss_menu")
    rate = MUSIC_RATE
    song = Song(rate, 108, 16)
    bar_s = 16 * song.step
    kit = drum_kit(rate, rng)
    chords = ["Dmaj7", "Bm7", "Gmaj7", "Asus", "Dmaj7", "Bm7", "Gmaj7", "A",
              "Em7", "Gmaj7", "Bm7", "A", "Dmaj7", "Bm7", "Gmaj7", "A"]
    roots = {"Dmaj7": 38, "Bm7": 35, "Gmaj7": 31, "Asus": 33, "A": 33, "Em7": 40}

    for bar, ch in enumerate(chords):
        midis = chord_midis(ch)
        song.add("pad", song.note(("pad", ch), lambda: inst_pad(rate, midis, bar_s, cutoff=1100.0)), song.at(bar, 0), 0.5)
        # Arpeggio: eighths up and down the chord an octave above.
        pattern = [0, 1, 2, 3, 2, 1, 2, 3] if bar % 2 == 0 else [0, 2, 1, 3, 2, 3, 1, 2]
        for k, idx in enumerate(pattern):
            m = midis[idx] + 12
            gain = 0.16 if bar < 4 else 0.2
            song.add("arp", song.note(("arp", m), lambda: inst_pluck(rate, m, 0.35, 3000.0, "tri")), song.at(bar, 2 * k), gain)
        # Bass from bar 5: root on the beat, a pickup on the last eighth.
        if bar >= 4:
            r = roots[ch]
            for step, length, m in ((0, 6, r), (6, 2, r + 12), (8, 6, r), (14, 2, r + 7)):
                sec = length * song.step
                song.add("bass", song.note(("bass", m, length), lambda: inst_bass(rate, m, sec, 900.0)), song.at(bar, step), 0.45)
        # Drums: kick and offbeat hats throughout, claps and busier hats from bar 5.
        for step in (0, 10):
            song.add("drums", kit["kick"], song.at(bar, step), 0.55)
        if bar >= 4:
            song.add("drums", kit["kick"], song.at(bar, 8), 0.45)
            for step in (4, 12):
                song.add("drums", kit["clap"], song.at(bar, step), 0.3)
        for step in range(2, 16, 4):
            song.add("drums", kit["hat"], song.at(bar, step), 0.18)
        if bar >= 8:
            for step in range(0, 16, 4):
                song.add("drums", kit["hat"], song.at(bar, step), 0.08)
        if bar % 4 == 3:
            song.add("drums", kit["openhat"], song.at(bar, 14), 0.12)
    # Bar 16 ends with a little clap fill into the top of the loop.
    for step in (13, 14, 15):
        song.add("drums", kit["clap"], song.at(15, step), 0.18)

    melody = {
        4: [(0, 6, 78), (6, 2, 76), (8, 4, 74), (12, 4, 69)],
        5: [(0, 4, 71), (4, 4, 74), (8, 6, 78), (14, 2, 76)],
        6: [(0, 6, 74), (6, 2, 71), (8, 4, 74), (12, 4, 79)],
        7: [(0, 4, 78), (4, 8, 76), (12, 4, 73)],
        8: [(0, 4, 79), (4, 2, 78), (6, 2, 76), (8, 8, 71)],
        9: [(0, 4, 74), (4, 2, 76), (6, 2, 78), (8, 4, 79), (12, 4, 81)],
        10: [(0, 6, 83), (6, 2, 81), (8, 4, 78), (12, 4, 74)],
        11: [(0, 4, 76), (4, 2, 78), (6, 2, 76), (8, 8, 73)],
        12: [(0, 6, 78), (6, 2, 76), (8, 4, 74), (12, 4, 69)],
        13: [(0, 4, 71), (4, 4, 74), (8, 6, 78), (14, 2, 81)],
        14: [(0, 6, 79), (6, 2, 78), (8, 4, 76), (12, 4, 74)],
        15: [(0, 4, 78), (4, 4, 76), (8, 4, 73), (12, 4, 69)],
    }
    for bar, notes in melody.items():
        for step, length, m in notes:
            sec = length * song.step
            song.add("lead", song.note(("bell", m, length), lambda: inst_bell(rate, m, sec)), song.at(bar, step), 0.32)
    # A dotted-eighth echo on the bell.
    lead = song.bus("lead")
    echo = circular_delay(lead, int(round(3 * song.step * rate)), 0.35)
    song.buses["lead"] = [a + 0.6 * b for a, b in zip(lead, echo)]
    return render_song(song, rng)


def music_background():
    """A match: 140 BPM, 16 bars in A minor. Four-on-the-floor drums, a pulsing bass, pad and a
    sixteenth arpeggio; the lead enters at bar 5; bar 16 turns on E major back to A minor."""
    rng = seeded("ss_background")
    rate = MUSIC_RATE
    song = Song(rate, 140, 16)
    bar_s = 16 * song.step
    kit = drum_kit(rate, rng)
    chords = ["Am", "F", "C", "G", "Am", "F", "G", "Em", "F", "G", "Em", "Am", "F", "G", "Dm", "E"]
    roots = {"Am": 45, "F": 41, "C": 36, "G": 43, "Em": 40, "Dm": 38, "E": 40}

    for bar, ch in enumerate(chords):
        midis = chord_midis(ch)
        song.add("pad", song.note(("pad", ch), lambda: inst_pad(rate, midis, bar_s, cutoff=1800.0, attack=0.08, release=0.4)),
                 song.at(bar, 0), 0.32)
        # Sixteenth arpeggio, rising through the chord in both octaves.
        if bar < 8 or bar >= 12:
            seq = [0, 1, 2, 3, 4, 3, 2, 1]
            tones = midis + [midis[0] + 12]
            for k in range(16):
                m = tones[seq[k % 8]] + 12
                song.add("arp", song.note(("arp", m), lambda: inst_pluck(rate, m, 0.18, 5000.0, "square")), song.at(bar, k),
                         0.11 if k % 4 else 0.15)
        # Driving eighth-note bass with an octave bounce.
        r = roots[ch]
        for k in range(8):
            m = r + 12 if k in (3, 7) else r
            sec = 2 * song.step * 0.9
            song.add("bass", song.note(("bass", m), lambda: inst_bass(rate, m, sec, 1600.0)), song.at(bar, 2 * k), 0.5)
        # Drums.
        for beat in range(4):
            song.add("drums", kit["kick"], song.at(bar, 4 * beat), 0.75)
        for step in (4, 12):
            song.add("drums", kit["snare"], song.at(bar, step), 0.5)
        for step in range(16):
            song.add("drums", kit["hat"], song.at(bar, step), 0.22 if step % 4 == 2 else 0.08)
        if bar % 2 == 1:
            song.add("drums", kit["openhat"], song.at(bar, 14), 0.15)
        if bar in (7, 15):
            for step in (13, 14, 15):
                song.add("drums", kit["snare"], song.at(bar, step), 0.3)

    melody = {
        4: [(0, 2, 69), (2, 2, 72), (4, 4, 76), (8, 2, 74), (10, 2, 72), (12, 4, 74)],
        5: [(0, 2, 72), (2, 2, 69), (4, 4, 77), (8, 4, 76), (12, 4, 72)],
        6: [(0, 2, 71), (2, 2, 74), (4, 6, 79), (10, 2, 77), (12, 2, 76), (14, 2, 74)],
        7: [(0, 8, 76), (8, 2, 74), (10, 2, 71), (12, 4, 67)],
        8: [(0, 4, 81), (4, 2, 79), (6, 2, 77), (8, 4, 72), (12, 4, 77)],
        9: [(0, 4, 79), (4, 2, 77), (6, 2, 74), (8, 4, 71), (12, 4, 74)],
        10: [(0, 6, 76), (6, 2, 79), (8, 4, 83), (12, 4, 79)],
        11: [(0, 8, 81), (8, 4, 76), (12, 4, 72)],
        12: [(0, 2, 77), (2, 2, 76), (4, 2, 77), (6, 6, 81), (12, 4, 79)],
        13: [(0, 2, 79), (2, 2, 77), (4, 2, 79), (6, 6, 83), (12, 4, 81)],
        14: [(0, 4, 77), (4, 2, 76), (6, 2, 74), (8, 4, 69), (12, 4, 74)],
        15: [(0, 4, 76), (4, 2, 74), (6, 2, 72), (8, 4, 71), (12, 4, 68)],
    }
    for bar, notes in melody.items():
        for step, length, m in notes:
            sec = length * song.step * 0.95
            song.add("lead", song.note(("lead", m, length), lambda: inst_lead(rate, m, sec)), song.at(bar, step), 0.3)
    lead = song.bus("lead")
    echo = circular_delay(lead, int(round(3 * song.step * rate)), 0.3)
    song.buses["lead"] = [a + 0.45 * b for a, b in zip(lead, echo)]
    return render_song(song, rng)


MUSIC = {"ss_menu": music_menu, "ss_background": music_background}
# Tempo and length of each loop, for the seam check.
MUSIC_FORM = {"ss_menu": (108, 16), "ss_background": (140, 16)}


# ---------------------------------------------------------------------------------------------
# Files.


def wav_bytes(samples, rate):
    ints = [max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples]
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))
    return buffer.getvalue()


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        n = w.getnframes()
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(path + ": not 16-bit mono")
        data = struct.unpack("<%dh" % n, w.readframes(n))
    return rate, data


def path_of(name):
    """The sound's content path."""
    if name in MUSIC:
        return f"Audios/{name}.wav"
    return f"Audios/Effect/{name}.wav"


def report(root):
    """Duration, size, peak and RMS of every file; fails on a missing file, a clipped sample or
    a music loop whose ends do not meet."""
    ok = True
    total = 0
    print("%-16s %7s %8s %8s %8s" % ("sound", "seconds", "KiB", "peak dB", "rms dB"))
    for name in list(MUSIC) + list(EFFECTS):
        path = os.path.join(root, path_of(name))
        if not os.path.exists(path):
            print("%-16s missing" % name)
            ok = False
            continue
        rate, data = read_wav(path)
        size = os.path.getsize(path)
        total += size
        peak = max(abs(v) for v in data) / 32767.0
        rms = math.sqrt(sum(v * v for v in data) / len(data)) / 32767.0
        note = ""
        if peak >= 0.999:
            note += " CLIPS"
            ok = False
        if name in MUSIC:
            # The step from the last sample to the first must look like the step into any other
            # bar (each starts on a kick), not like a click.
            bpm, bars = MUSIC_FORM[name]
            bar_len = len(data) / bars
            starts = [int(round(b * bar_len)) for b in range(1, bars)]
            worst_bar = max(abs(data[j] - data[j - 1]) for j in starts)
            seam = abs(data[0] - data[-1])
            note += " seam step %d, largest bar-start step %d" % (seam, worst_bar)
            if seam > 1.5 * worst_bar:
                ok = False
                note += " SEAM"
        print("%-16s %7.2f %8.1f %8.1f %8.1f%s" % (name, len(data) / rate, size / 1024.0,
                                                   20 * math.log10(max(peak, 1e-9)),
                                                   20 * math.log10(max(rms, 1e-9)), note))
    print("total %.2f MiB" % (total / 1048576.0))
    return ok


def render(name):
    if name in EFFECTS:
        samples, rate = finish_effect(EFFECTS[name](seeded(name))), FX_RATE
    else:
        samples, rate = MUSIC[name](), MUSIC_RATE
    return name, wav_bytes(samples, rate), len(samples) / rate


def generate(out, args):
    if args.report:
        return 0 if report(os.path.abspath(args.out)) else 1
    names = args.names or list(EFFECTS) + list(MUSIC)
    unknown = [n for n in names if n not in EFFECTS and n not in MUSIC]
    if unknown:
        print("unknown sound: " + ", ".join(unknown), file=sys.stderr)
        return 2
    out.partial = bool(args.names)
    # Longest first (the music), so the pool ends close together. Each sound has its own seed,
    # so the order they are made in changes nothing.
    names.sort(key=lambda n: n not in MUSIC)
    workers = min(4, os.cpu_count() or 1, len(names))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        made = pool.map(render, names, chunksize=1)
    for name, data, seconds in made:
        out.bytes(path_of(name), data)
        if args.verbose:
            print("%-16s %6.2f s" % (name, seconds))


def add_arguments(parser):
    parser.add_argument("names", nargs="*", help="sounds to make (default: all)")
    parser.add_argument("--report", action="store_true",
                        help="report on the files under the content root instead of making any")
    parser.add_argument("-v", "--verbose", action="store_true", help="print each sound's length")


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__, add_arguments))
