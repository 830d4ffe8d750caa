#!/usr/bin/env python3
"""Makes the game's sound effects, every file under content/Audios/Effect/ but the victory and
defeat stings (the music generator, gen_music.py, makes those and the music).

Everything is synthesised from scratch with the standard library (oscillators, noise, filters,
envelopes), with a fixed seed per sound, so a run always writes the same files. Output is 16-bit
mono WAV at 44100 Hz, each effect set to its loudness (LOUDNESS below, measured as
tools/loudness.py does), under the music's level.

    python3 tools/gen_sounds.py            # write every sound
    python3 tools/gen_sounds.py coin01     # write only the named sounds
    python3 tools/gen_sounds.py --check    # compare with the committed files, write nothing
    python3 tools/gen_sounds.py --report   # duration, size, peak and loudness of each file

--out DIR writes under another content root (see tools/genlib.py). The sounds are rendered on a
few processes side by side.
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
import loudness
import numpy

FX_RATE = 44100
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


def fx_coin01(rng, up=0):
    # The classic two-step coin blip: short and bright, fine in quick succession. `up` semitones
    # higher for the coins of a streak.
    a = mul(osc(0.055, R, midi_hz(83 + up), "square", duty=0.25), env_adsr(int(0.055 * R), R, 0.001, 0.02, 0.8, 0.005))
    b = mul(osc(0.16, R, midi_hz(88 + up), "square", duty=0.25), env_exp(int(0.16 * R), R, 18.0, 0.001))
    out = mix(0.2, R, [(0.0, a, 0.6), (0.05, b, 0.6)])
    return normalize(fade(lowpass(out, R, 7000), R), 0.55)


# Coins picked up in a quick run climb a major scale, a step a coin (AudioController::PlayCoin):
# coin_streak1 to coin_streak8 are coin01 raised by these semitones.
COIN_STREAK = [2, 4, 5, 7, 9, 11, 12, 14]


def fx_coin_streak(up):
    return lambda rng: fx_coin01(rng, up)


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


# How loud each effect's loudest 400 ms is, in LUFS (tools/loudness.py measures it the same
# way). Everything sits under the music (loudness.MUSIC_TARGET) and under the effects' ceiling;
# what fires many times a second sits lowest, so a busy field adds up to less than a big moment.
LOUDNESS = {
    "firing": -28.0, "boss_firing": -26.0, "coin01": -26.0, **{f"coin_streak{k}": -26.0 for k in range(1, 9)},
    "explosion1": -24.0,
    "explosion2": -22.0, "boss_laser": -24.0, "rocket": -23.0, "playerhit": -21.0,
    "power_up": -22.0, "regen": -22.0, "super": -21.0, "coin_fly": -23.0,
    "explosion_boss": -19.0, "player_dead": -19.0, "bosswarning": -19.0, "revive": -20.0,
}
DEFAULT_LOUDNESS = -21.0  # screens: rewards, cards, upgrades
PEAK = 0.89  # -1 dBFS: a loud, short effect is held under it rather than brought up to its level


def finish_effect(name, x):
    # Offset removed, ends ramped, then set to its loudness (never past the peak ceiling).
    x = fade(dc_block(x, FX_RATE), FX_RATE)
    target = LOUDNESS.get(name, DEFAULT_LOUDNESS)
    now = loudness.loudest_block([numpy.asarray(x)], FX_RATE)
    gain = 10.0 ** ((target - now) / 20.0)
    peak = max(abs(v) for v in x)
    gain = min(gain, PEAK / peak) if peak > 0 else 0.0
    return [v * gain for v in x]


EFFECTS = {
    "coin01": fx_coin01,
    **{f"coin_streak{k + 1}": fx_coin_streak(up) for k, up in enumerate(COIN_STREAK)},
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
    return f"Audios/Effect/{name}.wav"


def report(root):
    """Duration, size, peak and loudness of every file; fails on a missing or clipped file."""
    ok = True
    total = 0
    print("%-16s %7s %8s %8s %8s" % ("sound", "seconds", "KiB", "peak dB", "loudest"))
    for name in EFFECTS:
        path = os.path.join(root, path_of(name))
        if not os.path.exists(path):
            print("%-16s missing" % name)
            ok = False
            continue
        rate, data = read_wav(path)
        size = os.path.getsize(path)
        total += size
        peak = max(abs(v) for v in data) / 32767.0
        loud = loudness.loudest_block([numpy.asarray(data, dtype=float) / 32768.0], rate)
        note = ""
        if peak >= 0.999:
            note += " CLIPS"
            ok = False
        print("%-16s %7.2f %8.1f %8.1f %8.1f%s" % (name, len(data) / rate, size / 1024.0,
                                                   20 * math.log10(max(peak, 1e-9)), loud, note))
    print("total %.2f MiB" % (total / 1048576.0))
    return ok


def render(name):
    samples = finish_effect(name, EFFECTS[name](seeded(name)))
    return name, wav_bytes(samples, FX_RATE), len(samples) / FX_RATE


def generate(out, args):
    if args.report:
        return 0 if report(os.path.abspath(args.out)) else 1
    names = args.names or list(EFFECTS)
    unknown = [n for n in names if n not in EFFECTS]
    if unknown:
        print("unknown sound: " + ", ".join(unknown), file=sys.stderr)
        return 2
    out.partial = bool(args.names)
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
