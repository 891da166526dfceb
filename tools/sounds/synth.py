#!/usr/bin/env python3
"""Synthesises the game's three sounds into data/sounds/.

    s_click.wav    short soft pop for buttons (about 70 ms)
    s_sell.wav     bright two-note coin chime for collecting and selling (about 0.75 s)
    s_blubber.wav  10 s underwater bubbling bed that loops without a seam

All files are 44.1 kHz, 16-bit, mono. The effects peak at -3 dBFS, the loop at -12 dBFS
so it sits under the effects. Only the standard library is used and every random choice
comes from a fixed seed, so running the script again gives the same bytes.

Usage: python3 tools/sounds/synth.py [OUTPUT_DIR]   (default: data/sounds beside tools/)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def normalise(samples, peak_db):
    peak = max(abs(s) for s in samples)
    if peak == 0.0:
        return samples
    gain = db_to_gain(peak_db) / peak
    return [s * gain for s in samples]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        v = max(-32768, min(32767, v))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def one_pole_lowpass(samples, cutoff_hz, state=0.0):
    """Simple RC low-pass; returns the filtered list and the last state."""
    a = 1.0 - math.exp(-TWO_PI * cutoff_hz / RATE)
    out = []
    y = state
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out, y


def fade_edges(samples, attack_s, release_s):
    n = len(samples)
    na = max(1, int(attack_s * RATE))
    nr = max(1, int(release_s * RATE))
    for i in range(min(na, n)):
        samples[i] *= i / na
    for i in range(min(nr, n)):
        samples[n - 1 - i] *= i / nr
    return samples


# --------------------------------------------------------------------------- click

def make_click(rng):
    """A soft 'pop': a sine that drops quickly in pitch under a fast decay,
    with a breath of filtered noise at the very start for the tap itself."""
    dur = 0.07
    n = int(dur * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 420.0 + 900.0 * math.exp(-t / 0.008)  # 1320 Hz falling to ~420 Hz
        phase += TWO_PI * freq / RATE
        env = math.exp(-t / 0.018)
        out[i] = math.sin(phase) * env
    noise = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    noise, _ = one_pole_lowpass(noise, 3000.0)
    for i in range(n):
        t = i / RATE
        out[i] += 0.35 * noise[i] * math.exp(-t / 0.003)
    out = fade_edges(out, 0.0015, 0.01)
    return normalise(out, -3.0)


# --------------------------------------------------------------------------- coin chime

def bell_note(n_total, start_s, freq, length_s, amp):
    """A small bell: a few slightly inharmonic partials, each decaying on its own."""
    partials = ((1.0, 1.0, 0.30), (2.0, 0.45, 0.16), (3.01, 0.22, 0.09), (4.2, 0.12, 0.05))
    start = int(start_s * RATE)
    length = int(length_s * RATE)
    release = int(0.015 * RATE)  # the note ends in a short fade, never a cut
    note = [0.0] * n_total
    for k in range(length):
        i = start + k
        if i >= n_total:
            break
        t = k / RATE
        env = min(1.0, t / 0.002) * min(1.0, (length - k) / release)
        v = 0.0
        for ratio, gain, decay in partials:
            v += gain * math.exp(-t / decay) * math.sin(TWO_PI * freq * ratio * t)
        note[i] = amp * env * v
    return note


def make_sell(rng):
    """Two quick rising notes (B5 then E6) like a coin pick-up, plus a faint sparkle."""
    dur = 0.75
    n = int(dur * RATE)
    out = [0.0] * n
    for note in (bell_note(n, 0.0, 987.77, 0.12, 0.8),      # B5, short
                 bell_note(n, 0.075, 1318.51, 0.67, 1.0)):   # E6, rings out
        for i in range(n):
            out[i] += note[i]
    # sparkle: a few tiny high pings after the second note
    for _ in range(6):
        start = rng.uniform(0.09, 0.35)
        freq = rng.uniform(2600.0, 4200.0)
        ping = bell_note(n, start, freq, 0.12, rng.uniform(0.05, 0.10))
        for i in range(n):
            out[i] += ping[i]
    out = fade_edges(out, 0.001, 0.05)
    return normalise(out, -3.0)


# --------------------------------------------------------------------------- bubbling loop

def add_bubble_circular(buf, start, freq, length_s, amp):
    """One bubble: a short sine whose pitch rises as it closes (as real bubbles do).
    Written modulo the loop length, so a bubble that runs past the end continues at
    the start of the loop."""
    n = len(buf)
    length = int(length_s * RATE)
    decay = length_s / 4.0
    phase = 0.0
    for k in range(length):
        t = k / RATE
        f = freq * (1.0 + 0.9 * t / length_s)
        phase += TWO_PI * f / RATE
        env = min(1.0, t / 0.0015) * math.exp(-t / decay)
        buf[(start + k) % n] += amp * env * math.sin(phase)


def make_blubber(rng):
    loop_s = 10.0
    n = int(loop_s * RATE)
    xfade = int(1.0 * RATE)

    # Bed: deep, slowly breathing water noise. Rendered one second longer than the
    # loop and folded back with an equal-power crossfade, so the end runs into the start.
    raw = [rng.uniform(-1.0, 1.0) for _ in range(n + xfade)]
    low, _ = one_pole_lowpass(raw, 180.0)
    low, _ = one_pole_lowpass(low, 180.0)
    mid, _ = one_pole_lowpass(raw, 900.0)
    mid, _ = one_pole_lowpass(mid, 1500.0)
    bed_long = []
    for i in range(n + xfade):
        t = i / RATE
        # swell with a period of 5 s: two whole cycles per loop
        swell = 0.8 + 0.2 * math.sin(TWO_PI * t / 5.0)
        bed_long.append(swell * (3.0 * low[i] + 0.25 * (mid[i] - low[i])))
    bed = bed_long[:n]
    for i in range(xfade):
        w = i / xfade
        fade_in = math.sin(0.5 * math.pi * w)
        fade_out = math.cos(0.5 * math.pi * w)
        bed[i] = bed_long[i] * fade_in + bed_long[n + i] * fade_out

    # Bubbles: single ones and little rising streams, spread over the loop.
    bubbles = [0.0] * n
    t = 0.0
    while t < loop_s:
        start = int(t * RATE)
        if rng.random() < 0.25:
            # a stream of 4..9 small bubbles, getting higher
            base = rng.uniform(500.0, 900.0)
            s = start
            for j in range(rng.randint(4, 9)):
                add_bubble_circular(bubbles, s, base * (1.0 + 0.06 * j) * rng.uniform(0.95, 1.05),
                                    rng.uniform(0.02, 0.04), rng.uniform(0.25, 0.45))
                s += int(rng.uniform(0.04, 0.09) * RATE)
        else:
            add_bubble_circular(bubbles, start, rng.uniform(250.0, 1300.0),
                                rng.uniform(0.03, 0.08), rng.uniform(0.3, 0.8))
        t += rng.uniform(0.12, 0.55)
    # soften the bubbles a little: they are heard through water
    # (filtered as a circle: a first pass finds the filter's state at the loop's end,
    # the second pass starts from it, so the start continues the end exactly)
    _, end_state = one_pole_lowpass(bubbles, 2500.0)
    bubbles, _ = one_pole_lowpass(bubbles, 2500.0, state=end_state)

    bed_peak = max(abs(s) for s in bed)
    bub_peak = max(abs(s) for s in bubbles)
    out = [0.55 * bed[i] / bed_peak + 0.6 * bubbles[i] / bub_peak for i in range(n)]
    # remove any DC offset so the loop sits on zero
    mean = sum(out) / n
    out = [s - mean for s in out]
    return normalise(out, -12.0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20240617)
    for name, make in (("s_click", make_click), ("s_sell", make_sell), ("s_blubber", make_blubber)):
        samples = make(rng)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, samples)
        print("%s: %.3f s, peak %.1f dBFS" % (
            os.path.normpath(path), len(samples) / RATE,
            20.0 * math.log10(max(abs(s) for s in samples))))


if __name__ == "__main__":
    main()
