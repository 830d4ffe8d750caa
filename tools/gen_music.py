#!/usr/bin/env python3
"""Makes the game's music: the menu theme, a battle theme for each chapter of ten stages, the
boss theme, the endless theme, and the victory and defeat stings.

    python3 tools/gen_music.py                     # write every piece
    python3 tools/gen_music.py --check             # compare with the committed files, write nothing
    python3 tools/gen_music.py --report            # length, size, loudness and join of each file
    python3 tools/gen_music.py --spectrograms F    # a picture of every piece's spectrogram (PNG)

Every piece is synthesised here from scratch (band-limited wavetables, FM bells, noise drums,
a circular reverb) with a fixed seed per piece, so a run writes the same files every time. A
theme is rendered on a circular buffer: note tails, echoes and the reverb that run past its end
wrap round to its start, so the loop repeats without a seam. Output is stereo, 44.1 kHz, Ogg
Vorbis (oggenc from Debian's vorbis-tools, with a fixed stream serial number so the bytes are
the same on every run), each theme at least 60 s before it loops, and every piece set to one
loudness with tools/loudness.py (themes at its MUSIC_TARGET, the stings under EFFECT_CEILING).

Which theme plays where, and how the music makes room for the big effects, is content too:
content/Data/SoundMix.json, written here as well.
"""
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

import genlib
import loudness

RATE = 44100
TABLE = 2048
VORBIS_QUALITY = "1"
SERIAL = "20270105"
MIN_LOOP_SECONDS = 60.0


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seeded(name):
    return random.Random(zlib.crc32(name.encode()))


# ------------------------------------------------------------------------------------- voices
# A voice is a function (freq Hz, seconds, velocity, rng) -> mono float array.

_tables = {}


def wavetable(kind, harmonics):
    """One cycle of a band-limited wave with `harmonics` partials (saw, square, triangle)."""
    key = (kind, harmonics)
    if key not in _tables:
        phase = np.arange(TABLE) / TABLE
        table = np.zeros(TABLE)
        for k in range(1, harmonics + 1):
            if kind == "saw":
                a = 1.0 / k
            elif kind == "square":
                a = 1.0 / k if k % 2 else 0.0
            else:  # triangle
                a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1) if k % 2 else 0.0
            if a:
                table += a * np.sin(2.0 * np.pi * k * phase)
        table /= max(np.max(np.abs(table)), 1e-9)
        _tables[key] = np.concatenate([table, table[:1]])
    return _tables[key]


def lookup(table, phase):
    """Linear-interpolated table read at phases in cycles."""
    idx = (phase - np.floor(phase)) * TABLE
    i0 = idx.astype(np.int64)
    frac = idx - i0
    return table[i0] * (1.0 - frac) + table[i0 + 1] * frac


def harmonics_for(freq, most):
    return max(1, min(most, int(16000.0 / max(freq, 1.0))))


def envelope(n, attack, decay, sustain, release_at, release):
    """ADSR over n samples; the release starts at sample `release_at`."""
    t = np.arange(n) / RATE
    env = np.where(t < attack, t / max(attack, 1e-6), sustain + (1.0 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    rel_t = (np.arange(n) - release_at) / RATE
    env = np.where(rel_t > 0, env * np.exp(-rel_t / max(release, 1e-6)), env)
    return env


def sweep_osc(kind, freq, n, bright_env, most=24, detune=0.0, vibrato=(0.0, 0.0), phase0=0.0):
    """A wave whose brightness follows bright_env (0 dark .. 1 bright): a cross-fade between a
    few-partial and a many-partial table, a cheap stand-in for a moving low-pass filter."""
    t = np.arange(n) / RATE
    f = freq * 2.0 ** (detune / 1200.0)
    if vibrato[1]:
        inst = f * 2.0 ** (vibrato[1] / 12.0 * np.sin(2.0 * np.pi * vibrato[0] * t))
        phase = phase0 + np.cumsum(inst) / RATE
    else:
        phase = phase0 + f * t
    dark = lookup(wavetable(kind, harmonics_for(f, 3)), phase)
    bright = lookup(wavetable(kind, harmonics_for(f, most)), phase)
    return dark + (bright - dark) * bright_env


def v_pad(freq, seconds, vel, rng):
    n = int(seconds * RATE) + int(1.2 * RATE)
    env = envelope(n, 0.35, 0.8, 0.8, int(seconds * RATE), 0.6)
    x = sum(sweep_osc("saw", freq, n, 0.35, most=10, detune=d, phase0=rng.random()) for d in (-9.0, 0.0, 8.0))
    return 0.22 * vel * x * env


def v_glass(freq, seconds, vel, rng):
    n = int(seconds * RATE) + int(1.5 * RATE)
    env = envelope(n, 0.6, 1.5, 0.7, int(seconds * RATE), 0.9)
    t = np.arange(n) / RATE
    x = np.sin(2 * np.pi * freq * t + 0.8 * np.sin(2 * np.pi * freq * 2.0 * t)) + 0.4 * np.sin(2 * np.pi * freq * 3.01 * t)
    return 0.25 * vel * x * env


def v_pluck(freq, seconds, vel, rng, kind="square", decay=0.18):
    n = int(max(seconds, 0.05) * RATE) + int(0.5 * RATE)
    t = np.arange(n) / RATE
    bright = np.exp(-t / (decay * 0.6))
    env = np.exp(-t / decay) * np.minimum(1.0, t / 0.002)
    return 0.5 * vel * sweep_osc(kind, freq, n, bright, most=20) * env


def v_twang(freq, seconds, vel, rng):
    # A bright, slightly bent plucked string: the canyon chapter's guitar-like voice.
    n = int(max(seconds, 0.05) * RATE) + int(0.8 * RATE)
    t = np.arange(n) / RATE
    bend = 2.0 ** (-0.3 / 12.0 * np.exp(-t / 0.03))
    phase = np.cumsum(freq * bend) / RATE
    bright = np.exp(-t / 0.12)
    table_d, table_b = wavetable("saw", harmonics_for(freq, 4)), wavetable("saw", harmonics_for(freq, 28))
    x = lookup(table_d, phase) * (1 - bright) + lookup(table_b, phase) * bright
    env = np.exp(-t / 0.45) * np.minimum(1.0, t / 0.001)
    return 0.45 * vel * x * env


def v_bass(freq, seconds, vel, rng, kind="saw"):
    n = int(seconds * RATE) + int(0.12 * RATE)
    t = np.arange(n) / RATE
    env = envelope(n, 0.004, 0.25, 0.55, int(seconds * RATE), 0.05)
    bright = 0.25 + 0.55 * np.exp(-t / 0.09)
    sub = np.sin(2 * np.pi * freq * t)
    return 0.5 * vel * (0.6 * sweep_osc(kind, freq, n, bright, most=16) + 0.7 * sub) * env


def v_lead(freq, seconds, vel, rng, kind="saw"):
    n = int(seconds * RATE) + int(0.25 * RATE)
    t = np.arange(n) / RATE
    env = envelope(n, 0.015, 0.3, 0.7, int(seconds * RATE), 0.12)
    bright = 0.45 + 0.4 * np.exp(-t / 0.25)
    vib = (5.5, 0.12 * np.clip((t.mean() if n else 0) * 0 + 1, 0, 1))
    x = sweep_osc(kind, freq, n, bright, most=18, vibrato=(5.5, 0.10)) + 0.5 * sweep_osc(kind, freq, n, bright, most=12, detune=7)
    return 0.3 * vel * x * env


def v_brass(freq, seconds, vel, rng):
    n = int(seconds * RATE) + int(0.3 * RATE)
    t = np.arange(n) / RATE
    env = envelope(n, 0.04, 0.5, 0.8, int(seconds * RATE), 0.15)
    bright = np.clip(t / 0.12, 0, 1) * 0.75 + 0.1
    x = sum(sweep_osc("saw", freq, n, bright, most=20, detune=d) for d in (-6.0, 5.0))
    return 0.25 * vel * x * env


def v_bell(freq, seconds, vel, rng, ratio=3.5, index=3.0):
    n = int(max(seconds, 0.4) * RATE) + int(1.5 * RATE)
    t = np.arange(n) / RATE
    idx = index * np.exp(-t / 0.35)
    x = np.sin(2 * np.pi * freq * t + idx * np.sin(2 * np.pi * freq * ratio * t))
    env = np.exp(-t / 1.1) * np.minimum(1.0, t / 0.002)
    return 0.3 * vel * x * env


def v_marimba(freq, seconds, vel, rng):
    return v_bell(freq, 0.4, vel, rng, ratio=4.0, index=1.2) * np.exp(-np.arange(int(1.9 * RATE)) / (0.35 * RATE))


def _noise(n, rng):
    return np.random.default_rng(rng.getrandbits(32)).standard_normal(n)


def v_kick(freq, seconds, vel, rng):
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    f = 45.0 + 110.0 * np.exp(-t / 0.035)
    phase = np.cumsum(f) / RATE
    body = np.sin(2 * np.pi * phase) * np.exp(-t / 0.16)
    click = _noise(n, rng) * np.exp(-t / 0.003) * 0.25
    return vel * np.tanh(1.6 * (body + click))


def v_snare(freq, seconds, vel, rng):
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(_noise(n + 1, rng))
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.05)
    return 0.55 * vel * (0.5 * noise * np.exp(-t / 0.09) + 0.6 * tone)


def v_clap(freq, seconds, vel, rng):
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(_noise(n + 1, rng))
    bursts = sum(np.exp(-np.maximum(t - d, 0) / 0.008) * (t >= d) for d in (0.0, 0.011, 0.022))
    return 0.4 * vel * noise * (bursts * 0.5 + np.exp(-t / 0.07) * (t >= 0.022))


def v_hat(freq, seconds, vel, rng, length=0.04):
    n = int((length + 0.05) * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(np.diff(_noise(n + 2, rng)))
    return 0.12 * vel * noise * np.exp(-t / length)


def v_open_hat(freq, seconds, vel, rng):
    return v_hat(freq, seconds, vel, rng, length=0.18)


def v_crash(freq, seconds, vel, rng):
    n = int(2.2 * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(_noise(n + 1, rng))
    return 0.16 * vel * noise * np.exp(-t / 0.7)


def v_tom(freq, seconds, vel, rng):
    n = int(0.5 * RATE)
    t = np.arange(n) / RATE
    f = freq * (1.0 + 0.5 * np.exp(-t / 0.04))
    return 0.6 * vel * np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.18)


def v_riser(freq, seconds, vel, rng):
    # Filtered noise swelling into the next section.
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(_noise(n + 1, rng))
    return 0.09 * vel * noise * (t / max(seconds, 1e-6)) ** 2


VOICES = {
    "pad": v_pad, "glass": v_glass, "pluck": v_pluck, "twang": v_twang, "bass": v_bass,
    "lead": v_lead, "brass": v_brass, "bell": v_bell, "marimba": v_marimba,
    "kick": v_kick, "snare": v_snare, "clap": v_clap, "hat": v_hat, "ohat": v_open_hat,
    "crash": v_crash, "tom": v_tom, "riser": v_riser,
    "squarelead": lambda f, s, v, r: v_lead(f, s, v, r, kind="square"),
    "squarebass": lambda f, s, v, r: v_bass(f, s, v, r, kind="square"),
    "sawpluck": lambda f, s, v, r: v_pluck(f, s, v, r, kind="saw", decay=0.12),
    "tripluck": lambda f, s, v, r: v_pluck(f, s, v, r, kind="triangle", decay=0.3),
}


# ------------------------------------------------------------------------------------- songs

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
}


class Song:
    """Notes in beats, rendered onto a stereo buffer. Each track has a voice, a gain, a pan
    (-1 left .. 1 right) and how much of it goes to the reverb and the echo."""

    def __init__(self, name, bpm, bars, root, scale, loop=True, beats_per_bar=4):
        self.name, self.bpm, self.bars, self.root = name, bpm, bars, root
        self.scale = SCALES[scale]
        self.loop = loop
        self.beats_per_bar = beats_per_bar
        self.beat = 60.0 / bpm
        self.tracks = {}
        self.rng = seeded(name)

    def track(self, name, voice, gain=1.0, pan=0.0, reverb=0.15, echo=0.0):
        self.tracks[name] = {"voice": voice, "gain": gain, "pan": pan, "reverb": reverb, "echo": echo, "notes": []}

    def note(self, track, beat, beats, midi, vel=1.0):
        self.tracks[track]["notes"].append((beat, beats, midi, vel))

    def degree(self, d, octave=0):
        """MIDI note of scale degree d (0 = root; may be negative or past 7)."""
        o, i = divmod(d, len(self.scale))
        return self.root + 12 * (octave + o) + self.scale[i]

    def chord(self, d, octave=0, size=3):
        return [self.degree(d + 2 * i, octave) for i in range(size)]

    def pattern(self, track, bar, steps, midi=60, vel=1.0, step_beats=0.25):
        """A drum-machine row: 'x' hit, 'o' soft hit, '.' rest, one character a step."""
        for i, c in enumerate(steps):
            if c in "xo":
                self.note(track, bar * self.beats_per_bar + i * step_beats, step_beats, midi, vel if c == "x" else vel * 0.55)

    @property
    def seconds(self):
        return self.bars * self.beats_per_bar * self.beat

    def render(self):
        n = int(round(self.seconds * RATE))
        tail = 0 if self.loop else int(1.2 * RATE)  # a sting rings out a little
        size = n + tail
        dry = np.zeros((2, size))
        send_rev = np.zeros((2, size))
        send_echo = np.zeros((2, size))
        for name, tr in self.tracks.items():
            voice = VOICES[tr["voice"]]
            mono = np.zeros(size)
            rng = seeded(self.name + "/" + name)
            for beat, beats, midi, vel in tr["notes"]:
                start = int(round(beat * self.beat * RATE))
                x = voice(midi_hz(midi), beats * self.beat, vel, rng)
                place(mono, start, x, self.loop)
            mono *= tr["gain"]
            angle = (tr["pan"] + 1.0) * math.pi / 4.0
            stereo = np.stack([mono * math.cos(angle), mono * math.sin(angle)]) * math.sqrt(2.0)
            dry += stereo
            send_rev += stereo * tr["reverb"]
            send_echo += stereo * tr["echo"]
        wet = reverb(send_rev, seeded(self.name + "/reverb"), self.loop)
        wet += echo(send_echo, self.beat * 0.75, 0.42, self.loop)
        mix = dry + wet
        if self.loop:
            mix -= mix.mean(axis=1, keepdims=True)
        else:
            ramp = int(0.4 * RATE)
            mix[:, -ramp:] *= np.linspace(1.0, 0.0, ramp)
        return mix


def place(buffer, start, x, loop):
    """Adds x into buffer at start; in a loop what runs past the end wraps round to the start."""
    n = len(buffer)
    start %= n if loop else n + 1
    end = start + len(x)
    if end <= n:
        buffer[start:end] += x
        return
    if not loop:
        buffer[start:] += x[: n - start]
        return
    pos = 0
    while pos < len(x):
        at = (start + pos) % n
        take = min(n - at, len(x) - pos)
        buffer[at:at + take] += x[pos:pos + take]
        pos += take


def fold_convolve(x, ir, loop):
    """x convolved with ir by FFT; in a loop the tail wraps round onto the start."""
    n = len(x)
    size = 1 << int(math.ceil(math.log2(n + len(ir))))
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: n + len(ir) - 1]
    if not loop:
        return y[:n]
    out = y[:n].copy()
    rest = y[n:]
    while len(rest):
        take = min(n, len(rest))
        out[:take] += rest[:take]
        rest = rest[take:]
    return out


def reverb(send, rng, loop, seconds=2.2):
    """A hall: exponentially decaying noise, different on each side (so the tail is wide),
    darkened as it decays."""
    m = int(seconds * RATE)
    t = np.arange(m) / RATE
    gen = np.random.default_rng(rng.getrandbits(32))
    out = np.zeros_like(send)
    for c in range(2):
        noise = gen.standard_normal(m)
        # Darker with time: a running mean over a window that grows along the tail.
        smooth = np.convolve(noise, np.ones(6) / 6.0, mode="same")
        ir = (noise * np.exp(-t / 0.25) + smooth * (1 - np.exp(-t / 0.25))) * np.exp(-t * 6.9 / seconds)
        ir[: int(0.012 * RATE)] = 0.0  # pre-delay
        ir *= 0.7 / math.sqrt(np.sum(ir * ir))  # the hall returns about half the energy sent
        out[c] = fold_convolve(send[c], ir, loop)
    return out


def echo(send, delay, feedback, loop, taps=5):
    """Ping-pong echo: taps alternate sides."""
    d = int(round(delay * RATE))
    out = np.zeros_like(send)
    mono = send.sum(axis=0) * 0.5
    for k in range(1, taps + 1):
        g = feedback ** k
        side = (k + 1) % 2
        if loop:
            out[side] += g * np.roll(mono, k * d)
        else:
            shifted = np.zeros_like(mono)
            if k * d < len(mono):
                shifted[k * d:] = mono[: len(mono) - k * d]
            out[side] += g * shifted
    return out


# ------------------------------------------------------------------------------------- writing


def bars_for(bpm, beats_per_bar=4, minimum=MIN_LOOP_SECONDS, multiple=8):
    bar = beats_per_bar * 60.0 / bpm
    bars = int(math.ceil(minimum / bar))
    return int(math.ceil(bars / multiple) * multiple)


def melody(song, rng, bars, start_bar, chords, octave=1, density=0.6, step=0.5, motif_bars=2, vel=1.0, track="lead"):
    """A line from a motif of motif_bars bars, repeated with small changes, leaning on the chord
    tones of each bar."""
    per_bar = int(song.beats_per_bar / step)
    motif = []
    for i in range(per_bar * motif_bars):
        strong = i % int(1 / step) == 0
        if rng.random() < (density + (0.25 if strong else 0.0)):
            motif.append(rng.choice([0, 2, 4, 1, 3, 5, 7]) if strong else rng.choice([0, 1, 2, 3, 4, -1, 5]))
        else:
            motif.append(None)
    for b in range(bars):
        bar = start_bar + b
        base = chords[bar % len(chords)]
        variation = rng.random() < 0.35
        for i in range(per_bar):
            d = motif[(b % motif_bars) * per_bar + i]
            if d is None:
                continue
            if variation and rng.random() < 0.3:
                d += rng.choice([-1, 1])
            length = step
            j = i + 1
            while j < per_bar and motif[(b % motif_bars) * per_bar + j] is None and length < 2.0:
                length += step
                j += 1
            song.note(track, bar * song.beats_per_bar + i * step, length * 0.9, song.degree(base + d, octave), vel)


def arpeggio(song, track, bar, chord_midis, pattern=(0, 1, 2, 1), step=0.25, octave_up=0, vel=0.8):
    per_bar = int(song.beats_per_bar / step)
    for i in range(per_bar):
        m = chord_midis[pattern[i % len(pattern)] % len(chord_midis)] + 12 * octave_up
        if pattern[i % len(pattern)] >= len(chord_midis):
            m += 12
        song.note(track, bar * song.beats_per_bar + i * step, step * 0.9, m, vel * (1.0 if i % 4 == 0 else 0.8))


# ------------------------------------------------------------------------------------- themes


def battle_theme(name, bpm, root, scale, progression, voices, drums, mood_seed=0, lead_octave=1,
                 arp_pattern=(0, 1, 2, 3, 2, 1, 2, 3), bass_rhythm="x.x.x.x.", breakdown=True):
    """A battle loop: intro (drums and bass), A (lead), B (lead an octave up, denser), a
    breakdown (pads and arpeggio), then A again, back to the intro's start."""
    bars = bars_for(bpm)
    song = Song(name, bpm, bars, root, scale)
    rng = seeded(name + str(mood_seed))
    song.track("kick", "kick", 0.9, 0.0, 0.02)
    song.track("snare", drums.get("snare_voice", "snare"), 0.6, 0.05, 0.2)
    song.track("hat", "hat", 0.5, 0.3, 0.05)
    song.track("ohat", "ohat", 0.35, -0.3, 0.08)
    song.track("crash", "crash", 0.5, 0.0, 0.15)
    song.track("bass", voices["bass"], 0.55, 0.0, 0.03)
    song.track("pad", voices["pad"], 0.45, 0.0, 0.35)
    song.track("arp", voices["arp"], 0.30, voices.get("arp_pan", 0.45), 0.2, echo=0.28)
    song.track("lead", voices["lead"], 0.42, -0.1, 0.25, echo=0.18)
    song.track("counter", voices.get("counter", "bell"), 0.22, -0.5, 0.35)
    song.track("riser", "riser", 1.0, 0.0, 0.3)
    sections = bars // 8
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        section = bar // 8
        last_section = section == sections - 1
        is_break = breakdown and section == sections - 2 and sections >= 4
        is_intro = section == 0
        # Drums.
        if not is_break:
            song.pattern("kick", bar, drums["kick"])
            if not is_intro or bar % 8 >= 4:
                song.pattern("snare", bar, drums["snare"])
            song.pattern("hat", bar, drums["hat"])
            if "ohat" in drums:
                song.pattern("ohat", bar, drums["ohat"])
        else:
            if bar % 8 >= 6:
                song.pattern("kick", bar, "x...x...x...x.x.")
        if bar % 8 == 0 and not is_break:
            song.note("crash", bar * 4, 4, 60, 0.9)
        if bar % 8 == 7 and not is_break:
            song.pattern("snare", bar, "............xoxx", vel=0.8)
        if bar % 8 == 6 and (is_break or last_section):
            song.note("riser", bar * 4, 8, 60, 1.0)
        # Bass.
        step = 4.0 / len(bass_rhythm)
        for i, c in enumerate(bass_rhythm):
            if c == "x" or (c == "o" and not is_break):
                octave_jump = 12 if (c == "o" and i % 4 == 3) else 0
                if not is_break or i % 4 == 0:
                    song.note("bass", bar * 4 + i * step, step * 0.85, song.degree(chord, -2) + octave_jump, 0.9)
        # Pad on the chord.
        if is_break or section % 2 == 1 or is_intro:
            for m in song.chord(chord, 0, 3):
                song.note("pad", bar * 4, 4, m, 0.7)
        # Arpeggio.
        if not is_intro or bar % 8 >= 4:
            arpeggio(song, "arp", bar, song.chord(chord, 1, 3), arp_pattern, step=0.25, vel=0.7)
    # Lead: A and B sections with their own motifs.
    a_rng, b_rng = seeded(name + "/A"), seeded(name + "/B")
    for section in range(1, sections):
        is_break = breakdown and section == sections - 2 and sections >= 4
        if is_break:
            melody(song, seeded(name + "/break"), 8, section * 8, progression, octave=lead_octave + 1,
                   density=0.25, step=1.0, motif_bars=4, vel=0.6, track="counter")
            continue
        if section % 2 == 1:
            melody(song, seeded(name + "/A"), 8, section * 8, progression, octave=lead_octave, density=0.5, step=0.5)
        else:
            melody(song, seeded(name + "/B"), 8, section * 8, progression, octave=lead_octave + 1, density=0.6, step=0.25,
                   motif_bars=1, vel=0.85)
            melody(song, seeded(name + "/Bc"), 8, section * 8, progression, octave=lead_octave, density=0.3, step=1.0,
                   motif_bars=2, vel=0.5, track="counter")
    return song


def theme_menu():
    # Calm and wide: lydian shimmer over slow chords, no drums but a soft pulse.
    name = "ss_menu"
    bpm = 92
    bars = bars_for(bpm)
    song = Song(name, bpm, bars, 60, "lydian")
    song.track("pad", "pad", 0.5, 0.0, 0.45)
    song.track("glass", "glass", 0.35, 0.4, 0.5, echo=0.2)
    song.track("bell", "bell", 0.28, -0.45, 0.45, echo=0.3)
    song.track("bass", "bass", 0.38, 0.0, 0.05)
    song.track("kick", "kick", 0.35, 0.0, 0.05)
    song.track("hat", "hat", 0.25, 0.25, 0.1)
    song.track("marimba", "marimba", 0.3, 0.2, 0.3, echo=0.25)
    progression = [0, 0, 4, 4, 5, 5, 3, 4]
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        section = bar // 8
        for m in song.chord(chord, 0, 4):
            song.note("pad", bar * 4, 4, m, 0.7)
        song.note("bass", bar * 4, 2.5, song.degree(chord, -2), 0.8)
        song.note("bass", bar * 4 + 3, 1, song.degree(chord + 4, -2), 0.6)
        if section >= 1:
            song.pattern("kick", bar, "x.......x.......", vel=0.7)
            song.pattern("hat", bar, "..o...o...o...o.", vel=0.6)
        if section % 2 == 1:
            arpeggio(song, "marimba", bar, song.chord(chord, 1, 3), (0, 1, 2, 3, 2, 1), step=0.5, vel=0.6)
        if bar % 2 == 0:
            song.note("glass", bar * 4, 8, song.degree(chord + 4, 1), 0.6)
    melody(song, seeded(name + "/bell"), bars - 8, 8, progression, octave=1, density=0.35, step=0.5, motif_bars=4, vel=0.7,
           track="bell")
    return song


def theme_chapter1():
    # The first skies: a bright, driving A minor anthem.
    return battle_theme("ss_background", 140, 57, "minor", [0, 5, 2, 6, 0, 5, 3, 4],
                        {"bass": "bass", "pad": "pad", "arp": "pluck", "lead": "lead"},
                        {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..x...x...x...x.",
                         "ohat": "..............x."},
                        bass_rhythm="x.xox.xox.xox.xo")


def theme_chapter2():
    # Canyon: D dorian, a swinging half-time groove, twangy strings and brass stabs.
    return battle_theme("chapter2", 124, 50, "dorian", [0, 3, 0, 3, 6, 3, 4, 4],
                        {"bass": "squarebass", "pad": "brass", "arp": "twang", "lead": "twang", "counter": "brass",
                         "arp_pan": -0.5},
                        {"kick": "x.....x...x.....", "snare": "....x.......x..o", "hat": "x.xxx.xxx.xxx.xx",
                         "snare_voice": "clap"},
                        arp_pattern=(0, 2, 1, 2), bass_rhythm="x..x..x.x..x..o.")


def theme_chapter3():
    # Tundra: F# minor, airy and glassy, slower, bells and a cold pulse.
    return battle_theme("chapter3", 112, 54, "harmonic", [0, 5, 3, 4, 0, 5, 1, 4],
                        {"bass": "bass", "pad": "glass", "arp": "bell", "lead": "tripluck", "counter": "glass"},
                        {"kick": "x.......x.......", "snare": "........x.......", "hat": "x.x.x.x.x.x.x.x.",
                         "ohat": "......x.......x."},
                        arp_pattern=(0, 1, 2, 3, 4, 3, 2, 1), bass_rhythm="x...x...x...x.o.", lead_octave=1)


def theme_chapter4():
    # Reef: E minor, rolling and watery, marimba arpeggios and a bouncing bass.
    return battle_theme("chapter4", 126, 52, "minor", [0, 2, 5, 4, 0, 2, 3, 6],
                        {"bass": "squarebass", "pad": "pad", "arp": "marimba", "lead": "squarelead", "counter": "bell",
                         "arp_pan": 0.6},
                        {"kick": "x..x..x...x..x..", "snare": "....x.......x...", "hat": ".xx..xx..xx..xx.",
                         "ohat": "...x.......x...."},
                        arp_pattern=(0, 2, 1, 3, 2, 4, 3, 1), bass_rhythm="x.ox.ox.x.ox.ox.")


def theme_chapter5():
    # Void: C phrygian, dark and fast, saw bass, dissonant bells, relentless.
    return battle_theme("chapter5", 150, 48, "phrygian", [0, 1, 0, 6, 0, 1, 5, 1],
                        {"bass": "bass", "pad": "pad", "arp": "sawpluck", "lead": "lead", "counter": "glass"},
                        {"kick": "x...x...x...x.x.", "snare": "....x.......x...", "hat": "xxxxxxxxxxxxxxxx",
                         "ohat": "......x.......x."},
                        arp_pattern=(0, 1, 2, 1, 0, 2, 1, 2), bass_rhythm="xoxoxoxoxoxoxoxo")


def theme_boss():
    # The boss: B flat harmonic minor at full tilt, brass, toms and a screaming lead.
    song = battle_theme("boss", 164, 46, "harmonic", [0, 0, 5, 4, 0, 1, 5, 4],
                        {"bass": "squarebass", "pad": "brass", "arp": "sawpluck", "lead": "squarelead", "counter": "brass"},
                        {"kick": "x.x.x.x.x.x.x.x.", "snare": "....x.......x...", "hat": "x.xxx.xxx.xxx.xx",
                         "ohat": "..x...x...x...x."},
                        arp_pattern=(0, 1, 2, 3), bass_rhythm="xxoxxxoxxxoxxxox", breakdown=False)
    song.track("tom", "tom", 0.55, 0.2, 0.2)
    for bar in range(song.bars):
        if bar % 4 == 3:
            for i, m in enumerate([55, 50, 45, 40]):
                song.note("tom", bar * 4 + 2 + i * 0.5, 0.5, m, 0.9)
    return song


def theme_endless():
    # Endless: G minor, steady and hypnotic, a long build that never quite resolves.
    return battle_theme("endless", 136, 55, "dorian", [0, 6, 5, 6, 0, 6, 3, 4],
                        {"bass": "bass", "pad": "pad", "arp": "pluck", "lead": "squarelead", "counter": "bell"},
                        {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.xx",
                         "ohat": "..x...x...x...x."},
                        arp_pattern=(0, 1, 2, 3, 4, 3, 2, 1), bass_rhythm="x.xxx.xxx.xxx.xo")


def sting_victory():
    song = Song("victory", 132, 2, 60, "major", loop=False)
    song.track("brass", "brass", 0.7, -0.15, 0.35)
    song.track("bell", "bell", 0.4, 0.4, 0.4)
    song.track("kick", "kick", 0.8, 0.0, 0.1)
    song.track("crash", "crash", 0.6, 0.0, 0.3)
    song.track("tom", "tom", 0.5, 0.2, 0.2)
    for i, m in enumerate([60, 64, 67]):
        song.note("brass", i * 0.5, 0.45, m, 0.9)
        song.note("tom", i * 0.5, 0.5, 45 + 5 * i, 0.7)
    for m in (60, 64, 67, 72):
        song.note("brass", 1.5, 2.5, m, 1.0)
    for i, m in enumerate([72, 76, 79, 84]):
        song.note("bell", 1.5 + i * 0.25, 1.5, m, 0.7)
    song.note("kick", 1.5, 1, 36, 1.0)
    song.note("crash", 1.5, 4, 60, 1.0)
    return song


def sting_defeat():
    song = Song("defeat", 100, 2, 57, "minor", loop=False)
    song.track("pad", "pad", 0.7, 0.0, 0.5)
    song.track("bass", "bass", 0.6, 0.0, 0.1)
    song.track("bell", "glass", 0.45, 0.3, 0.5)
    for i, m in enumerate([69, 67, 64, 63]):
        song.note("bell", i * 0.75, 0.7, m, 0.8)
    for m in (57, 60, 63):
        song.note("pad", 0, 4, m, 0.8)
    song.note("bass", 0, 1.5, 45, 0.9)
    song.note("bass", 1.5, 1.5, 44, 0.9)
    song.note("bass", 3.0, 2.5, 41, 1.0)
    return song


# Each piece: its content path and how it is made. The themes loop; the stings are played once
# at the end of a match (the victory and defeat clips).
PIECES = {
    "ss_menu": ("Audios/ss_menu.ogg", theme_menu),
    "ss_background": ("Audios/ss_background.ogg", theme_chapter1),
    "chapter2": ("Audios/Music/chapter2.ogg", theme_chapter2),
    "chapter3": ("Audios/Music/chapter3.ogg", theme_chapter3),
    "chapter4": ("Audios/Music/chapter4.ogg", theme_chapter4),
    "chapter5": ("Audios/Music/chapter5.ogg", theme_chapter5),
    "boss": ("Audios/Music/boss.ogg", theme_boss),
    "endless": ("Audios/Music/endless.ogg", theme_endless),
    "victory": ("Audios/Effect/victory.ogg", sting_victory),
    "defeat": ("Audios/Effect/defeat.ogg", sting_defeat),
}

# Which theme a match plays: one per chapter of ten stages, the boss theme from the boss warning
# on, the endless theme in endless mode. Paths without extension, as the game asks for clips.
THEME_TABLE = {
    "StagesPerChapter": 10,
    "Chapters": ["Audios/ss_background", "Audios/Music/chapter2", "Audios/Music/chapter3",
                 "Audios/Music/chapter4", "Audios/Music/chapter5"],
    "Boss": "Audios/Music/boss",
    "Endless": "Audios/Music/endless",
    "CrossFadeSeconds": 0.8,
    # The music steps back under the big moments: the boss warning, a boss's and the fighter's end.
    "Ducks": [
        {"Clip": "Audios/Effect/bosswarning", "Level": 0.45, "Seconds": 2.2},
        {"Clip": "Audios/Effect/explosion_boss", "Level": 0.5, "Seconds": 1.6},
        {"Clip": "Audios/Effect/player_dead", "Level": 0.5, "Seconds": 1.4},
    ],
    # A wall of the same shot is one sound, not fifty: six copies of a clip at once, a new one
    # in the oldest one's place.
    "VoicesPerClip": 6,
}


def level(mix, loop):
    """Sets the piece's loudness: a theme's integrated loudness to the music target, a sting's
    loudest block to the effects' ceiling (1 LU under it, for margin); a gentle soft clip takes
    any peak over -1 dBFS first."""
    channels = [mix[0], mix[1]]
    if loop:
        gain = 10.0 ** ((loudness.MUSIC_TARGET - loudness.integrated(channels, RATE, circular=True)) / 20.0)
    else:
        gain = 10.0 ** ((loudness.EFFECT_CEILING - 1.0 - loudness.loudest_block(channels, RATE)) / 20.0)
    mix = mix * gain
    ceiling = 10.0 ** (-1.0 / 20.0)
    for _ in range(4):
        peak = float(np.max(np.abs(mix)))
        if peak <= ceiling:
            break
        # Soft knee over the top 6 dB: quiet parts untouched, peaks rounded off under the ceiling.
        knee = ceiling * 0.5
        a = np.abs(mix)
        over = a > knee
        squeezed = knee + (ceiling - knee) * np.tanh((a - knee) / (ceiling - knee))
        mix = np.where(over, np.sign(mix) * squeezed, mix)
        channels = [mix[0], mix[1]]
        if loop:
            mix = mix * 10.0 ** ((loudness.MUSIC_TARGET - loudness.integrated(channels, RATE, circular=True)) / 20.0)
    return mix


def wav_bytes(mix):
    pcm = np.clip(np.round(mix.T * 32767.0), -32767, 32767).astype("<i2")
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as f:
        path = f.name
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return path


def encode(mix):
    wav = wav_bytes(mix)
    ogg = wav + ".ogg"
    try:
        subprocess.run(["oggenc", "--quiet", "-q", VORBIS_QUALITY, "-s", SERIAL, "-o", ogg, wav], check=True)
        with open(ogg, "rb") as f:
            return f.read()
    finally:
        for p in (wav, ogg):
            if os.path.exists(p):
                os.remove(p)


def render(name):
    path, make = PIECES[name]
    song = make()
    mix = level(song.render(), song.loop)
    return name, path, encode(mix), song.seconds, song.bpm


def report(root):
    """Length, size, loudness and the step at each theme's join; fails on a loop shorter than a
    minute, a piece off its loudness, or a join that clicks."""
    ok = True
    total = 0
    print("%-14s %8s %6s %8s %8s %8s %s" % ("piece", "seconds", "KiB", "LUFS", "loudest", "peak dB", "join"))
    for name, (path, make) in PIECES.items():
        full = os.path.join(root, path)
        if not os.path.exists(full):
            print("%-14s missing" % name)
            ok = False
            continue
        channels, rate = loudness.read_clip(full)
        size = os.path.getsize(full)
        total += size
        seconds = len(channels[0]) / rate
        loop = name not in ("victory", "defeat")
        lufs, loud = loudness.measure(channels, rate, circular=loop)
        peak = max(float(np.max(np.abs(c))) for c in channels)
        join = ""
        if loop:
            worst, typical = join_step(channels)
            join = "step %.4f (typical %.4f)" % (worst, typical)
            if seconds < MIN_LOOP_SECONDS or worst > 4.0 * typical + 0.01:
                ok = False
                join += " BAD"
        print("%-14s %8.2f %6.0f %8.1f %8.1f %8.1f %s" % (name, seconds, size / 1024.0, lufs, loud,
                                                         20 * math.log10(max(peak, 1e-9)), join))
    print("total %.2f MiB" % (total / 1048576.0))
    return ok


def join_step(channels):
    """The sample step from a loop's last sample to its first, and the 99.9th percentile of all
    its other steps (a click at the join stands far above it)."""
    worst = max(abs(float(c[0] - c[-1])) for c in channels)
    typical = max(float(np.percentile(np.abs(np.diff(c)), 99.9)) for c in channels)
    return worst, typical


def spectrograms(root, picture):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    names = list(PIECES)
    fig, axes = plt.subplots(len(names), 1, figsize=(9, 1.5 * len(names)), constrained_layout=True)
    for ax, name in zip(axes, names):
        channels, rate = loudness.read_clip(os.path.join(root, PIECES[name][0]))
        mono = (channels[0] + channels[1]) * 0.5
        ax.specgram(mono, NFFT=2048, Fs=rate, noverlap=1024, cmap="magma", vmin=-120, vmax=-20)
        ax.set_ylim(0, 8000)
        ax.set_ylabel("Hz")
        ax.set_title("%s  (%s, %.0f s)" % (name, PIECES[name][0], len(mono) / rate), fontsize=9, loc="left")
    axes[-1].set_xlabel("seconds")
    fig.savefig(picture, dpi=56)
    print("wrote " + picture)


def generate(out, args):
    root = os.path.abspath(args.out)
    if args.report:
        return 0 if report(root) else 1
    if args.spectrograms:
        spectrograms(root, args.spectrograms)
        return 0
    names = list(PIECES)
    workers = min(4, os.cpu_count() or 1, len(names))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        made = pool.map(render, names, chunksize=1)
    for name, path, data, seconds, bpm in made:
        out.bytes(path, data)
        if args.verbose:
            print("%-14s %6.2f s at %d bpm, %d KiB" % (name, seconds, bpm, len(data) // 1024))
    out.json("Data/SoundMix.json", THEME_TABLE)


def add_arguments(parser):
    parser.add_argument("--report", action="store_true", help="report on the files under the content root")
    parser.add_argument("--spectrograms", metavar="PNG", help="draw every piece's spectrogram into a picture")
    parser.add_argument("-v", "--verbose", action="store_true", help="print each piece's length")


if __name__ == "__main__":
    sys.exit(genlib.main(__file__, generate, __doc__, add_arguments))
