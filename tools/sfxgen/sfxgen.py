#!/usr/bin/env python3
"""Deterministic synthesizer of the 37 sound effects of Idle Barrage.

Writes assets/Sounds/NN_name.wav (44.1 kHz, mono, 16-bit PCM), one clip per audio source index
of the sound controller. Python 3 standard library only; every clip draws its noise from its own
random.Random seeded with its index, so a rerun writes the same files byte for byte.

    python3 tools/sfxgen/sfxgen.py            # rewrites assets/Sounds/
    python3 tools/sfxgen/sfxgen.py --table    # ...and prints the table for docs/ASSETS.md

Every clip is finished the same way: DC removed, peak normalised to -1 dBFS, then either short
fades (one-shots) or, for the clips the game repeats back to back, made exactly periodic and
rotated to start at a zero crossing so the seam is silent.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

SR = 44100
TWO_PI = 2.0 * math.pi
PEAK_DBFS = -1.0


# --------------------------------------------------------------------------------------------
# Building blocks. Signals are plain lists of floats at SR samples per second.

def n_of(seconds):
    return int(round(seconds * SR))


def zeros(seconds):
    return [0.0] * n_of(seconds)


def mix_into(dst, src, at=0.0, gain=1.0, taper=True):
    """Adds src into dst starting at `at` seconds, growing dst when needed. The last 4 ms of src
    are tapered, so a voice cut off before it has died away never clicks (loops, whose parts
    are periodic, pass taper=False)."""
    src = list(src)
    taper = min(len(src), n_of(0.004)) if taper else 0
    for j in range(taper):
        src[len(src) - 1 - j] *= j / taper
    start = n_of(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += gain * v
    return dst


def sweep(f0, f1, seconds, n=None, curve="exp"):
    """Per-sample frequencies from f0 to f1 over `seconds`, held at f1 afterwards."""
    n = n_of(seconds) if n is None else n
    m = max(1, n_of(seconds))
    out = []
    for i in range(n):
        u = min(1.0, i / m)
        out.append(f0 * (f1 / f0) ** u if curve == "exp" else f0 + (f1 - f0) * u)
    return out


def osc(freq, seconds, phase=0.0, vibrato=None):
    """A sine following `freq` (a number or a per-sample list); vibrato = (rate Hz, depth)."""
    n = n_of(seconds)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        f = freq[i] if isinstance(freq, list) else freq
        if vibrato:
            f *= 1.0 + vibrato[1] * math.sin(TWO_PI * vibrato[0] * i / SR)
        out[i] = math.sin(ph)
        ph += TWO_PI * f / SR
    return out


def tone(freq, seconds, partials, vibrato=None, phase_rng=None):
    """Additive tone: partials are (ratio, amplitude, decay time constant or None)."""
    n = n_of(seconds)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        ph = phase_rng.uniform(0, TWO_PI) if phase_rng else 0.0
        for i in range(n):
            f = (freq[i] if isinstance(freq, list) else freq) * ratio
            if vibrato:
                f *= 1.0 + vibrato[1] * math.sin(TWO_PI * vibrato[0] * i / SR)
            if f < SR / 2.2:
                a = amp if tau is None else amp * math.exp(-i / (tau * SR))
                out[i] += a * math.sin(ph)
            ph += TWO_PI * f / SR
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def envelope(n, attack, decay_tau=None, hold=0.0, release=None, total=None):
    """Attack (linear), optional hold, then exponential decay; optional linear release at the end."""
    out = [0.0] * n
    a = max(1, n_of(attack))
    h = n_of(hold)
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + h or decay_tau is None:
            v = 1.0
        else:
            v = math.exp(-(i - a - h) / (decay_tau * SR))
        out[i] = v
    if release:
        r = n_of(release)
        end = n if total is None else min(n, n_of(total))
        for i in range(max(0, end - r), n):
            out[i] *= max(0.0, (end - i) / r)
    return out


def shaped(x, env):
    return [a * b for a, b in zip(x, env)]


def bell_curve(n, peak_at, width):
    """A smooth swell: exp(-((t - peak) / width)^2)."""
    return [math.exp(-(((i / SR) - peak_at) / width) ** 2) for i in range(n)]


def lowpass(x, fc):
    """One-pole low-pass; fc is a number or a per-sample list."""
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        f = fc[i] if isinstance(fc, list) else fc
        y += (1.0 - math.exp(-TWO_PI * f / SR)) * (v - y)
        out[i] = y
    return out


def lowpass2(x, fc):
    return lowpass(lowpass(x, fc), fc)


def highpass(x, fc):
    low = lowpass(x, fc)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, fc, q=2.0):
    """State-variable band-pass (Chamberlin); fc a number or a per-sample list."""
    out = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    for i, v in enumerate(x):
        f = fc[i] if isinstance(fc, list) else fc
        k = 2.0 * math.sin(math.pi * min(f, SR / 7) / SR)
        low += k * band
        high = v - low - damp * band
        band += k * high
        out[i] = band
    return out


def circular(filter_fn, x, *args):
    """Runs a filter over a periodic signal twice and keeps the second pass: the result is
    periodic too, so a loop made from it has no seam."""
    y = filter_fn(x + x, *args)
    return y[len(x):]


def soft_clip(x, drive):
    norm = math.tanh(drive)
    return [math.tanh(drive * v) / norm for v in x]


def room(x, amount=0.18, seconds=0.35):
    """A small, soft room: four damped feedback combs, mixed under the dry signal."""
    tail = n_of(seconds)
    dry = x + [0.0] * tail
    wet = [0.0] * len(dry)
    for delay_ms, gain in ((29.7, 0.62), (37.1, 0.6), (41.1, 0.58), (43.7, 0.56)):
        d = n_of(delay_ms / 1000.0)
        buf = [0.0] * len(dry)
        damp = 0.0
        for i in range(len(dry)):
            fb = buf[i - d] if i >= d else 0.0
            damp += 0.45 * (fb - damp)
            buf[i] = dry[i] + gain * damp
            wet[i] += buf[i] * 0.25
    return [a + amount * b for a, b in zip(dry, wet)]


def decaying_impulses(seconds, rng, rate, start=0.0, decay=None):
    """Sparse clicks: a Poisson stream of single-sample impulses of random sign and size."""
    n = n_of(seconds)
    out = [0.0] * n
    i = n_of(start)
    while i < n:
        t = i / SR
        level = 1.0 if decay is None else math.exp(-(t - start) / decay)
        out[i] = rng.choice((-1.0, 1.0)) * rng.uniform(0.3, 1.0) * level
        i += max(1, int(rng.expovariate(rate) * SR))
    return out


def note(name):
    """Equal-tempered frequency of a note name like 'C5', 'F#4' or 'Bb3'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# --------------------------------------------------------------------------------------------
# Instruments shared by several clips.

def bell(freq, seconds, decay=0.3, bright=1.0):
    """A soft glassy bell: fundamental, a little octave and an inharmonic shimmer."""
    partials = [(1.0, 1.0, decay), (2.0, 0.35 * bright, decay * 0.6), (3.01, 0.12 * bright, decay * 0.35),
                (4.2, 0.06 * bright, decay * 0.2)]
    x = tone(freq, seconds, partials)
    return shaped(x, envelope(len(x), 0.003))


def marimba(freq, seconds, decay=0.2):
    x = tone(freq, seconds, [(1.0, 1.0, decay), (3.93, 0.28, decay * 0.22), (9.2, 0.05, decay * 0.08)])
    return shaped(x, envelope(len(x), 0.002))


def church_bell(freq, seconds, decay=0.7):
    """Partials of a struck bell (hum, prime, minor third, fifth, nominal...)."""
    partials = [(0.5, 0.5, decay * 1.4), (1.0, 1.0, decay), (1.19, 0.55, decay * 0.8), (1.5, 0.35, decay * 0.7),
                (2.0, 0.45, decay * 0.6), (2.52, 0.2, decay * 0.4), (3.0, 0.15, decay * 0.35),
                (4.07, 0.08, decay * 0.25)]
    x = tone(freq, seconds, partials)
    return shaped(x, envelope(len(x), 0.002))


def brass(freq, seconds, attack=0.06, release=0.15, harmonics=12, vibrato=None, swell=0.25):
    """A warm brass voice: harmonics open up during the attack, as a player's lips do."""
    n = n_of(seconds)
    out = [0.0] * n
    a_n = max(1, n_of(swell))
    for h in range(1, harmonics + 1):
        if freq * h > 9000:
            break
        ph = 0.0
        for i in range(n):
            bright = min(1.0, 0.25 + 0.75 * i / a_n)
            amp = (1.0 / h) * math.exp(-(h - 1) * (1.15 - bright) * 0.55)
            f = freq * h
            if vibrato and i > a_n:
                f *= 1.0 + vibrato[1] * math.sin(TWO_PI * vibrato[0] * (i - a_n) / SR)
            out[i] += amp * math.sin(ph)
            ph += TWO_PI * f / SR
    return shaped(out, envelope(n, attack, None, release=release))


def soft_square(freq, seconds, decay=None, attack=0.004):
    x = tone(freq, seconds, [(1, 1.0, None), (3, 0.25, None), (5, 0.09, None), (7, 0.04, None)])
    return shaped(x, envelope(len(x), attack, decay))


def thump(f0, f1, seconds, tau, drop=0.08):
    """A body hit: a sine falling in pitch with a fast decay."""
    x = osc(sweep(f0, f1, drop, n_of(seconds)), seconds)
    return shaped(x, envelope(len(x), 0.002, tau))


def explosion(rng, seconds, cut0, cut1, tau, boom_f0, boom_f1, boom_tau, drive=1.6,
              crackle=0.0, sweep_time=None):
    """Noise through a closing low-pass over a falling sub thump, softly saturated."""
    n = n_of(seconds)
    sweep_time = sweep_time or seconds * 0.7
    body = lowpass2(noise(seconds, rng), sweep(cut0, cut1, sweep_time, n))
    body = shaped(body, envelope(n, 0.003, tau))
    out = mix_into(list(body), thump(boom_f0, boom_f1, seconds, boom_tau, drop=boom_tau), gain=0.9)
    if crackle:
        sparks = bandpass(decaying_impulses(seconds, rng, 90, start=0.02, decay=tau * 1.5), 2500, 3.0)
        mix_into(out, sparks, gain=crackle)
    return soft_clip(out, drive)


def whoosh(rng, seconds, f0, f1, peak_at, width, q=1.6):
    n = n_of(seconds)
    x = bandpass(noise(seconds, rng), sweep(f0, f1, seconds, n), q)
    return shaped(x, bell_curve(n, peak_at, width))


# --------------------------------------------------------------------------------------------
# The clips, by audio source index.

CLIPS = []


def clip(index, name, purpose, loop=False):
    def register(fn):
        CLIPS.append((index, name, purpose, loop, fn))
        return fn
    return register


@clip(0, "time_up_tick", "`PlaySoundTimeUp`: the tick repeated every second in the last 5 s of a bonus stage")
def time_up_tick(rng):
    x = tone(sweep(1500, 1250, 0.02, n_of(0.16)), 0.16, [(1, 1.0, 0.022), (2.76, 0.35, 0.009), (5.4, 0.1, 0.004)])
    click = shaped(bandpass(noise(0.16, rng), 3500, 2.0), envelope(n_of(0.16), 0.0005, 0.002))
    return mix_into(shaped(x, envelope(len(x), 0.001)), click, gain=0.3)


@clip(1, "boss_horn", "`PlaySoundBossFight`: the war horn of the boss banner")
def boss_horn(rng):
    out = zeros(2.0)
    vib = (4.8, 0.004)
    mix_into(out, brass(note("A2"), 1.75, attack=0.14, release=0.45, vibrato=vib, swell=0.35), 0.0, 1.0)
    mix_into(out, brass(note("A2") * 1.003, 1.75, attack=0.18, release=0.45, vibrato=(5.3, 0.004), swell=0.4), 0.0, 0.6)
    mix_into(out, brass(note("E3"), 1.6, attack=0.2, release=0.45, vibrato=vib, swell=0.45), 0.12, 0.55)
    drum = lowpass(mix_into(thump(90, 45, 1.0, 0.25, drop=0.2), shaped(noise(1.0, rng), envelope(n_of(1.0), 0.002, 0.05)), gain=0.3), 900)
    mix_into(out, drum, 0.0, 0.9)
    return room(lowpass(out, 4500), 0.2, 0.4)


@clip(2, "button_click", "`PlaySoundButtonDefault`: toggles, popup, booster and restart buttons")
def button_click(rng):
    x = tone(sweep(1100, 750, 0.03, n_of(0.07)), 0.07, [(1, 1.0, 0.012), (2.3, 0.25, 0.005)])
    tick = shaped(highpass(noise(0.07, rng), 2500), envelope(n_of(0.07), 0.0003, 0.0012))
    return mix_into(shaped(x, envelope(len(x), 0.0008)), tick, gain=0.25)


@clip(3, "button_disabled", "`PlaySoundButtonDisable`: pressing an upgrade or booster that cannot be bought")
def button_disabled(rng):
    out = zeros(0.34)
    for at, f in ((0.0, 196.0), (0.15, 174.6)):
        blip = lowpass(soft_square(f, 0.13, decay=0.045, attack=0.006), 1200)
        mix_into(out, blip, at)
    return out


@clip(4, "upgrade_chime", "`PlaySoundButtonUpgrade`: an upgrade bought")
def upgrade_chime(rng):
    out = zeros(1.2)
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, bell(note(name), 1.0, decay=0.18 + 0.04 * i), 0.055 * i, 0.8 + 0.1 * i)
    return room(out, 0.15, 0.3)


@clip(5, "cooldown_booster", "`PlaySoundCooldown`: the item-recharge booster starts (icy shimmer)")
def cooldown_booster(rng):
    out = list(whoosh(rng, 1.1, 500, 5000, 0.45, 0.25, q=2.5))
    scale = ["E6", "G6", "A6", "B6", "D7", "E7", "G7", "B6", "A6", "E7"]
    for i, name in enumerate(scale):
        mix_into(out, bell(note(name), 0.35, decay=0.09, bright=0.6), 0.08 + 0.07 * i, 0.35)
    pad = tone(note("E5"), 1.1, [(1, 0.5, None), (1.5, 0.35, None), (2, 0.2, None)])
    mix_into(out, shaped(pad, bell_curve(len(pad), 0.55, 0.3)), 0.0, 0.35)
    return room(out, 0.2, 0.3)


@clip(6, "diamond_sparkle", "`PlaySoundDiamond`: a diamond flying to the counter")
def diamond_sparkle(rng):
    out = zeros(0.75)
    for i, name in enumerate(("E6", "F#6", "G#6", "B6", "C#7", "E7", "F#7")):
        ping = tone(note(name), 0.35, [(1, 1.0, 0.1), (2.76, 0.3, 0.04), (5.4, 0.08, 0.015)])
        mix_into(out, shaped(ping, envelope(len(ping), 0.001)), 0.045 * i, 0.7 + 0.05 * i)
    return room(out, 0.25, 0.3)


@clip(7, "tank_fire", "`PlaySoundTankFire`: the splitting missile splits (a cannon pop, played quietly)")
def tank_fire(rng):
    boom = thump(160, 48, 0.45, 0.09, drop=0.12)
    blast = shaped(lowpass2(noise(0.45, rng), sweep(2500, 300, 0.2, n_of(0.45))), envelope(n_of(0.45), 0.001, 0.05))
    return soft_clip(mix_into(boom, blast, gain=0.8), 1.4)


@clip(8, "money_booster", "`PlaySoundMoneyBooster`: offline money collected, the revenue booster starts (coins)")
def money_booster(rng):
    out = zeros(0.95)
    for i, name in enumerate(("G6", "B6", "D7", "G7", "D7", "G7")):
        coin = tone(note(name), 0.45, [(1, 1.0, 0.12), (2.32, 0.4, 0.07), (3.86, 0.15, 0.04)])
        mix_into(out, shaped(coin, envelope(len(coin), 0.0008)), 0.07 * i + (0.02 if i >= 4 else 0), 0.6)
    register = shaped(bandpass(noise(0.1, rng), 4000, 3.0), envelope(n_of(0.1), 0.0005, 0.01))
    mix_into(out, register, 0.0, 0.5)
    return room(lowpass(out, 8000), 0.15, 0.25)


@clip(9, "run_complete_fanfare", "`PlaySoundReachLevel100`: the end-of-run panel after level 1000 (fanfare)")
def run_complete_fanfare(rng):
    out = zeros(2.7)
    for at in (0.0, 0.17, 0.34):
        mix_into(out, brass(note("G4"), 0.14, attack=0.015, release=0.05, swell=0.05), at, 0.8)
    for name, gain in (("C5", 0.8), ("E4", 0.45), ("G4", 0.45), ("C4", 0.5)):
        mix_into(out, brass(note(name), 1.8, attack=0.03, release=0.7, vibrato=(5.0, 0.003), swell=0.12), 0.51, gain)
    cymbal = shaped(highpass(noise(1.6, rng), 5000), envelope(n_of(1.6), 0.003, 0.35))
    mix_into(out, lowpass(cymbal, 9000), 0.51, 0.12)
    mix_into(out, thump(110, 55, 0.8, 0.2, drop=0.1), 0.51, 0.6)
    return room(lowpass(out, 6000), 0.2, 0.5)


@clip(10, "speed_booster", "`PlaySoundSpeedBooster`: the firing-speed power-up (no caller in the game)")
def speed_booster(rng):
    out = zeros(0.9)
    for i, name in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        mix_into(out, lowpass(soft_square(note(name), 0.14, decay=0.06), 3500), 0.05 * i, 0.5)
    rise = shaped(osc(sweep(300, 1500, 0.5, n_of(0.9)), 0.9), bell_curve(n_of(0.9), 0.35, 0.2))
    mix_into(out, rise, 0.0, 0.3)
    mix_into(out, whoosh(rng, 0.9, 800, 4000, 0.3, 0.15, q=3.0), 0.0, 0.3)
    return room(out, 0.12, 0.25)


@clip(11, "coin_blip", "spare source (not played by any operation): a small coin pick-up")
def coin_blip(rng):
    out = lowpass(soft_square(note("B5"), 0.07, attack=0.002), 4000)
    mix_into(out, lowpass(soft_square(note("E6"), 0.2, decay=0.07, attack=0.002), 4000), 0.06)
    return out


@clip(12, "time_warp", "`PlaySoundTimeWarp`: the time-warp reward (two hours of earnings at once)")
def time_warp(rng):
    n = n_of(1.5)
    # The pitch dives two octaves and climbs back, like a tape rewinding.
    curve = [220 * 2 ** (1.6 * math.cos(TWO_PI * min(1.0, i / n_of(1.15)))) for i in range(n)]
    out = [0.0] * n
    for detune, gain in ((1.0, 0.6), (1.006, 0.45), (0.497, 0.35)):
        voice = tone([f * detune for f in curve], 1.5, [(1, 1.0, None), (2, 0.3, None), (3, 0.12, None)],
                     vibrato=(7.0, 0.012))
        mix_into(out, voice, 0.0, gain)
    out = shaped(out, bell_curve(n, 0.6, 0.5))
    mix_into(out, whoosh(rng, 1.5, 3000, 400, 0.55, 0.35, q=2.0), 0.0, 0.35)
    mix_into(out, bell(note("E6"), 0.5, decay=0.15), 1.05, 0.35)
    mix_into(out, bell(note("B6"), 0.45, decay=0.15), 1.12, 0.3)
    return room(out, 0.2, 0.35)


@clip(13, "block_break", "`PlaySoundEnemyDestroy`: a block broken (played very often: short and soft)")
def block_break(rng):
    n = n_of(0.32)
    out = list(thump(240, 95, 0.32, 0.035, drop=0.05))
    crack = shaped(bandpass(noise(0.32, rng), 1600, 1.2), envelope(n, 0.001, 0.028))
    mix_into(out, crack, 0.0, 0.9)
    for _ in range(6):
        at = rng.uniform(0.03, 0.2)
        bit = shaped(bandpass(noise(0.03, rng), rng.uniform(2200, 4200), 4.0), envelope(n_of(0.03), 0.0005, 0.005))
        mix_into(out, bit, at, rng.uniform(0.15, 0.35))
    return lowpass(out, 6000)


@clip(14, "block_hit_tap", "spare source (not played by any operation): a soft tap on a block")
def block_hit_tap(rng):
    out = list(thump(320, 200, 0.12, 0.02, drop=0.03))
    mix_into(out, shaped(bandpass(noise(0.12, rng), 2200, 1.5), envelope(n_of(0.12), 0.0005, 0.008)), 0, 0.5)
    return out


@clip(15, "shell_whoosh", "spare source (not played by any operation): a shell passing by")
def shell_whoosh(rng):
    return whoosh(rng, 0.45, 600, 2200, 0.2, 0.09, q=2.0)


@clip(16, "unlock_new_item", "`PlaySoundUnlockNewItem`: the unlock panel of a new item")
def unlock_new_item(rng):
    out = zeros(1.7)
    run = ("C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "C7")
    for i, name in enumerate(run):
        mix_into(out, marimba(note(name), 0.5, decay=0.25), 0.035 * i, 0.55)
    chord_at = 0.035 * len(run)
    for name in ("C5", "E5", "G5", "C6"):
        pad = tone(note(name), 1.3, [(1, 1.0, None), (2, 0.25, None), (3, 0.08, None)], vibrato=(5.5, 0.002))
        env = [min(1.0, i / n_of(0.05)) * math.exp(-i / n_of(0.45)) for i in range(len(pad))]
        mix_into(out, shaped(pad, env), chord_at, 0.3)
    mix_into(out, bell(note("C7"), 0.8, decay=0.3, bright=0.5), chord_at, 0.3)
    return room(out, 0.22, 0.4)


@clip(17, "tank_engine_loop", "`PlaySoundTankRunning`: the tank driving (seamless loop, faded in and out by the game)",
      loop=True)
def tank_engine_loop(rng):
    # One second, made only of whole-hertz parts, so the end meets the start exactly.
    n = SR
    out = [0.0] * n
    base = 30  # engine firing rate
    for h in range(1, 41):
        f = base * h
        amp = math.exp(-((math.log(f / 120.0)) ** 2) / 1.6) / (1 + 0.05 * h)
        ph = rng.uniform(0, TWO_PI)
        for i in range(n):
            out[i] += amp * math.sin(ph + TWO_PI * f * i / SR)
    chug = [0.75 + 0.25 * math.sin(TWO_PI * 10 * i / SR) for i in range(n)]
    out = shaped(out, chug)
    rumble = circular(lowpass2, noise(1.0, rng), 180.0)
    mix_into(out, rumble, 0.0, 1.2, taper=False)
    # Tread plates clanking six times a second.
    clank = [0.0] * n
    for k in range(6):
        start = k * n // 6 + rng.randrange(0, 400)
        for j in range(n_of(0.04)):
            clank[(start + j) % n] += rng.uniform(-1, 1) * math.exp(-j / n_of(0.008))
    mix_into(out, circular(bandpass, clank, 1800.0, 3.0), 0.0, 0.25, taper=False)
    return out


@clip(18, "tank_brake", "spare source (not played by any operation): the engine winding down")
def tank_brake(rng):
    n = n_of(0.7)
    fund = sweep(32, 16, 0.6, n)
    out = tone(fund, 0.7, [(h, math.exp(-((math.log(h * 30 / 110.0)) ** 2) / 0.9), None) for h in range(1, 16)])
    out = shaped(out, envelope(n, 0.005, 0.25))
    hiss = shaped(highpass(noise(0.7, rng), 3000), bell_curve(n, 0.2, 0.12))
    return lowpass(mix_into(out, hiss, 0.0, 0.12), 5000)


@clip(19, "item1_missile_hit", "`PlaySoundItem1`: the missile hitting")
def item1_missile_hit(rng):
    return explosion(rng, 0.9, 4000, 200, 0.17, 95, 35, 0.12, drive=1.6, crackle=0.25)


@clip(20, "item2_cluster_hit", "`PlaySoundItem2`: a small projectile of the splitting missile hitting")
def item2_cluster_hit(rng):
    return explosion(rng, 0.55, 5000, 400, 0.09, 140, 55, 0.07, drive=1.4, crackle=0.15)


@clip(21, "item3_bomb_hit", "`PlaySoundItem3`: an air-strike bomb exploding")
def item3_bomb_hit(rng):
    return explosion(rng, 1.15, 3200, 120, 0.24, 75, 28, 0.2, drive=2.0, crackle=0.3)


@clip(22, "item4_napalm_hit", "`PlaySoundItem4`: napalm bursting into flames")
def item4_napalm_hit(rng):
    n = n_of(1.25)
    flame = bandpass(noise(1.25, rng), sweep(1500, 400, 0.8, n), 0.9)
    flame = shaped(flame, envelope(n, 0.03, 0.33))
    out = list(flame)
    mix_into(out, thump(110, 55, 1.25, 0.09, drop=0.08), 0.0, 0.7)
    crackle = bandpass(decaying_impulses(1.25, rng, 70, start=0.05, decay=0.45), 3500, 4.0)
    mix_into(out, crackle, 0.0, 0.8)
    return soft_clip(lowpass(out, 7000), 1.3)


@clip(23, "speed_booster_loop", "`PlaySoundSpeedBoosterUsing`: crackling power while the speed booster runs "
      "(repeated back to back)", loop=True)
def speed_booster_loop(rng):
    n = n_of(0.8)
    out = [0.0] * n
    # A quiet bed of whole cycles in 0.8 s: a 120 Hz hum (96 cycles) throbbing at 5 Hz and a
    # faint 1.5 kHz whine; the sparks on top give the clip its peak, so the bed stays soft.
    for h, amp in ((1, 1.0), (2, 0.45), (3, 0.3), (4, 0.15), (5, 0.1), (7, 0.05)):
        for i in range(n):
            out[i] += amp * math.sin(TWO_PI * 120 * h * i / SR)
    throb = [0.55 + 0.45 * math.sin(TWO_PI * 5 * i / SR) ** 2 for i in range(n)]
    out = [0.12 * a * b for a, b in zip(out, throb)]
    whine = [0.03 * math.sin(TWO_PI * 1500 * i / SR) * (0.5 + 0.5 * math.sin(TWO_PI * 10 * i / SR))
             for i in range(n)]
    mix_into(out, whine, taper=False)
    # Small sparks, each a few milliseconds of coloured noise, at places spread over the loop.
    sparks = [0.0] * n
    for k in range(9):
        s = (k * n) // 9 + rng.randrange(0, n // 18)
        length = n_of(rng.uniform(0.004, 0.012))
        level = rng.uniform(0.5, 1.0)
        for j in range(length):
            sparks[(s + j) % n] += level * rng.uniform(-1, 1) * math.sin(math.pi * j / length)
    mix_into(out, circular(bandpass, sparks, 2600.0, 1.2), 0.0, 1.0, taper=False)
    return circular(lowpass, out, 6000.0)


@clip(24, "item4_napalm_launch", "`PlaySoundUseItem4` / `PlaySoundUseItem4Launch`: the napalm launcher (no caller)")
def item4_napalm_launch(rng):
    out = list(thump(170, 60, 0.6, 0.08, drop=0.07))
    puff = shaped(lowpass(noise(0.6, rng), 900), envelope(n_of(0.6), 0.002, 0.06))
    mix_into(out, puff, 0.0, 0.6)
    mix_into(out, whoosh(rng, 0.55, 400, 1400, 0.2, 0.1, q=1.8), 0.04, 0.5)
    return soft_clip(out, 1.3)


@clip(25, "item_launch", "`PlaySoundUseItem123`: the splitting missile fired, each napalm shell fired")
def item_launch(rng):
    out = list(thump(260, 90, 0.6, 0.04, drop=0.04))
    tube = shaped(bandpass(noise(0.6, rng), 300, 4.0), envelope(n_of(0.6), 0.001, 0.05))
    mix_into(out, tube, 0.0, 1.2)
    hiss = shaped(bandpass(noise(0.6, rng), sweep(2200, 900, 0.5, n_of(0.6)), 1.5), bell_curve(n_of(0.6), 0.15, 0.12))
    mix_into(out, hiss, 0.0, 0.5)
    return soft_clip(lowpass(out, 8000), 1.2)


@clip(26, "item2_split", "`PlaySoundItem2Split`: a missile splitting (no caller)")
def item2_split(rng):
    out = zeros(0.32)
    for at in (0.0, 0.09):
        pop = thump(700, 300, 0.18, 0.03, drop=0.04)
        mix_into(pop, shaped(bandpass(noise(0.18, rng), 2500, 1.5), envelope(n_of(0.18), 0.0005, 0.012)), 0, 0.5)
        mix_into(out, pop, at)
    return out


@clip(27, "level_clear", "`PlaySoundBonusLevel`: a level cleared, the bonus-stage banner")
def level_clear(rng):
    out = zeros(1.05)
    for i, name in enumerate(("G5", "C6", "E6")):
        mix_into(out, marimba(note(name), 0.4, decay=0.16), 0.08 * i, 0.7)
    for name in ("C6", "E6", "G6"):
        mix_into(out, marimba(note(name), 0.8, decay=0.3), 0.26, 0.45)
    return room(out, 0.18, 0.3)


@clip(28, "pass_level", "`PlaySoundPassLevel`: a short \"ta-da\" (no caller)")
def pass_level(rng):
    out = zeros(1.05)
    for name in ("G4", "B4", "D5"):
        mix_into(out, brass(note(name), 0.13, attack=0.01, release=0.04, swell=0.04), 0.0, 0.4)
    for name in ("C5", "E5", "G5"):
        mix_into(out, brass(note(name), 0.8, attack=0.015, release=0.4, vibrato=(5, 0.003), swell=0.08), 0.16, 0.4)
    return room(lowpass(out, 6000), 0.18, 0.3)


@clip(29, "item1_launch", "`PlaySoundUseItem1`: the single missile fired")
def item1_launch(rng):
    n = n_of(0.75)
    out = list(thump(200, 70, 0.75, 0.05, drop=0.05))
    ignition = shaped(highpass(noise(0.75, rng), 1500), envelope(n, 0.0008, 0.01))
    mix_into(out, ignition, 0.0, 0.4)
    roar = bandpass(noise(0.75, rng), sweep(700, 2600, 0.45, n), 1.2)
    mix_into(out, shaped(roar, bell_curve(n, 0.2, 0.17)), 0.0, 0.8)
    return soft_clip(lowpass(out, 9000), 1.3)


@clip(30, "item3_bomb_drop", "`PlaySoundUseItem3`: an air-strike bomb released (falling whistle)")
def item3_bomb_drop(rng):
    n = n_of(0.5)
    whistle = tone(sweep(2000, 900, 0.5, n), 0.5, [(1, 1.0, None), (2, 0.12, None)], vibrato=(9, 0.004))
    # Soft at the release, swelling as the bomb comes down, gone before it lands.
    env = [(0.2 + 0.8 * (i / n) ** 2) * min(1.0, (n - i) / n_of(0.08)) for i in range(n)]
    out = shaped(whistle, env)
    mix_into(out, shaped(bandpass(noise(0.5, rng), 1200, 1.2), env), 0.0, 0.2)
    return out


@clip(31, "bonus_end", "`PlaySoundEndBonus`: the end of a bonus stage (two bell strikes)")
def bonus_end(rng):
    out = zeros(1.5)
    mix_into(out, church_bell(note("E5"), 1.2, decay=0.55), 0.0, 0.8)
    mix_into(out, church_bell(note("C5"), 1.15, decay=0.6), 0.33, 0.85)
    return room(lowpass(out, 7000), 0.2, 0.3)


@clip(32, "item5_rocket_hit", "`PlaySoundItem5`: a salvo rocket hitting")
def item5_rocket_hit(rng):
    return explosion(rng, 0.45, 6000, 500, 0.06, 170, 60, 0.05, drive=1.5, crackle=0.1)


@clip(33, "item5_rocket_launch", "`PlaySoundItem5Launch`: a pair of salvo rockets leaving one launch point")
def item5_rocket_launch(rng):
    n = n_of(0.4)
    hiss = shaped(bandpass(noise(0.4, rng), sweep(2400, 1000, 0.35, n), 1.4), envelope(n, 0.003, 0.11))
    out = lowpass(hiss, 5000)
    mix_into(out, shaped(osc(sweep(1900, 1300, 0.35, n), 0.4), envelope(n, 0.01, 0.1)), 0.0, 0.15)
    mix_into(out, thump(240, 120, 0.4, 0.02, drop=0.03), 0.0, 0.4)
    return out


@clip(34, "item6_heavy_hit", "`PlaySoundItem6`: the heavy shell hitting")
def item6_heavy_hit(rng):
    out = explosion(rng, 1.6, 2600, 80, 0.34, 60, 24, 0.3, drive=2.2, crackle=0.3, sweep_time=1.0)
    return lowpass(out, 6000)


@clip(35, "item6_shell_whistle", "`PlaySoundItem6Launch`: the heavy shell fired and whistling in "
      "(stopped by the game when it hits)")
def item6_shell_whistle(rng):
    n = n_of(2.3)
    out = list(thump(110, 50, 2.3, 0.1, drop=0.1))
    mix_into(out, shaped(lowpass(noise(2.3, rng), 700), envelope(n, 0.002, 0.07)), 0.0, 0.6)
    m = n_of(2.1)
    whistle = tone(sweep(1500, 650, 2.0, m), 2.1, [(1, 1.0, None), (2, 0.1, None)], vibrato=(6, 0.003))
    env = [min(1.0, i / n_of(0.3)) * (0.15 + 0.85 * (i / m) ** 1.5) for i in range(m)]
    mix_into(out, shaped(whistle, env), 0.2, 0.45)
    return out


@clip(36, "item7_beam_hum", "`PlaySoundItem7Firing`: the laser beam while it sweeps (repeated back to back)",
      loop=True)
def item7_beam_hum(rng):
    n = n_of(0.5)
    out = [0.0] * n
    # Whole cycles in 0.5 s: 110 and 112 Hz beat twice per loop, the 880 Hz tone throbs at 16 Hz.
    for f0, gain in ((110, 1.0), (112, 0.7)):
        for h in range(1, 13):
            amp = gain / h ** 1.2
            for i in range(n):
                out[i] += amp * math.sin(TWO_PI * f0 * h * i / SR)
    out = circular(lowpass, out, 2500.0)
    shine = [0.25 * math.sin(TWO_PI * 880 * i / SR) * (0.6 + 0.4 * math.sin(TWO_PI * 16 * i / SR)) for i in range(n)]
    mix_into(out, shine, taper=False)
    fizz = circular(bandpass, noise(0.5, rng), 4500.0, 2.0)
    mix_into(out, fizz, 0.0, 0.12, taper=False)
    return out


# --------------------------------------------------------------------------------------------
# Finishing and writing.

def remove_dc_oneshot(x):
    return highpass(x, 20.0)


def fade(x, fade_in=0.002, fade_out=0.02):
    n = len(x)
    a = min(n // 2, max(1, n_of(fade_in)))
    b = min(n // 2, max(1, n_of(fade_out)))
    y = list(x)
    for i in range(a):
        y[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        y[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return y


def trim_tail(x, floor_db=-70.0):
    """Drops the inaudible end of a clip (below floor_db of the peak), keeping a short margin."""
    peak = max(abs(v) for v in x) or 1.0
    limit = peak * 10 ** (floor_db / 20)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < limit:
        end -= 1
    return x[:min(len(x), end + n_of(0.01))]


def rotate_to_zero_crossing(x):
    """For a periodic clip: starts it where the wave crosses zero, so both ends sit near zero."""
    n = len(x)
    best, best_i = None, 0
    for i in range(n):
        prev = x[i - 1]
        cur = x[i]
        if prev <= 0.0 < cur or cur == 0.0:
            score = abs(prev) + abs(cur)
            if best is None or score < best:
                best, best_i = score, i
    return x[best_i:] + x[:best_i]


def normalise(x, peak_dbfs=PEAK_DBFS):
    peak = max(abs(v) for v in x)
    if peak == 0:
        return list(x)
    g = 10 ** (peak_dbfs / 20) / peak
    return [v * g for v in x]


def finish(x, loop):
    if loop:
        mean = sum(x) / len(x)
        x = [v - mean for v in x]
        x = normalise(rotate_to_zero_crossing(x))
    else:
        x = trim_tail(remove_dc_oneshot(x))
        x = normalise(fade(x))
    return x


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767))
        frames += struct.pack("<h", max(-32767, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def file_name(index, name):
    return f"{index:02d}_{name}.wav"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Sounds"))
    parser = argparse.ArgumentParser(description="Writes the sound effects of Idle Barrage.")
    parser.add_argument("--out", default=default_out, help="folder to write the WAV files into")
    parser.add_argument("--only", type=int, action="append", help="write only this source index (repeatable)")
    parser.add_argument("--table", action="store_true", help="print the Markdown table of the clips")
    args = parser.parse_args(argv)

    indices = sorted(c[0] for c in CLIPS)
    assert indices == list(range(37)), indices
    os.makedirs(args.out, exist_ok=True)
    if args.table:
        print("| source | file | length | what it is for |")
        print("|---|---|---|---|")
    for index, name, purpose, loop, fn in sorted(CLIPS):
        if args.only and index not in args.only:
            continue
        rng = random.Random(f"idle-barrage-sfx/{index}")
        samples = finish(fn(rng), loop)
        write_wav(os.path.join(args.out, file_name(index, name)), samples)
        if args.table:
            print(f"| {index} | `Sounds/{file_name(index, name)}` | {len(samples) / SR:.2f} s"
                  f"{' loop' if loop else ''} | {purpose} |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
