#!/usr/bin/env python3
"""Writes the sounds that ship with Zentrova into a folder: ClockTick.wav, Alarm.wav, Ring.wav and Bell.wav.

Every sound is synthesised here (mono, 16-bit, 44.1 kHz, 5 ms fades at both ends) from fixed numbers, so each run
writes the same bytes. Levels: the tick is quiet, the alarm loud, the ring and the bell in between.

    make-sounds.py <folder>
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
FADE = int(0.005 * RATE)


class Noise:
    """A small linear congruential generator: the same numbers on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def samples(seconds):
    return range(int(seconds * RATE))


def partial(t, frequency, amplitude, decay):
    return amplitude * math.exp(-t / decay) * math.sin(2 * math.pi * frequency * t)


def clock_tick():
    """A 40 ms wooden click: a short noise strike exciting two damped wood resonances."""
    noise = Noise(20240611)
    out = []
    for n in samples(0.040):
        t = n / RATE
        strike = noise.next() * math.exp(-t / 0.0012)
        body = partial(t, 1900, 0.9, 0.0045) + partial(t, 3150, 0.5, 0.0030) + partial(t, 820, 0.35, 0.0070)
        out.append(0.2 * (0.5 * strike + body))
    return out


def alarm():
    """2 s of double beeps: two 80 ms beeps 70 ms apart, every half second, loud."""
    out = []
    for n in samples(2.0):
        t = n / RATE
        phase = t % 0.5
        on = phase < 0.080 or 0.150 <= phase < 0.230
        if not on:
            out.append(0.0)
            continue
        start = 0.0 if phase < 0.080 else 0.150
        local = phase - start
        # 4 ms edges inside each beep keep it from clicking
        edge = min(1.0, local / 0.004, (0.080 - local) / 0.004)
        tone = math.sin(2 * math.pi * 2600 * t) + 0.3 * math.sin(2 * math.pi * 5200 * t)
        out.append(0.85 / 1.3 * edge * tone)
    return out


def ring():
    """A 1.5 s bell ring: a striker hammering a small bell about 18 times a second, then the bell dying away."""
    strikes = [k / 18.0 for k in range(int(1.05 * 18))]
    modes = [(1480, 1.0, 0.35), (2710, 0.55, 0.22), (4020, 0.35, 0.15), (5390, 0.2, 0.10)]
    out = []
    for n in samples(1.5):
        t = n / RATE
        value = 0.0
        # only the last few strikes are still audible; older ones have decayed
        for s in strikes:
            if s > t:
                break
            if t - s > 0.6:
                continue
            age = t - s
            for frequency, amplitude, decay in modes:
                value += partial(age, frequency, amplitude, decay)
        out.append(0.25 * value)
    return out


def bell():
    """One 2 s church-bell stroke: hum, prime, tierce, quint and nominal with higher partials, each decaying at its
    own rate (the low ones longest), after a short metallic strike."""
    nominal = 440.0
    partials = [
        (0.5, 0.55, 1.40),
        (1.0, 0.45, 0.95),
        (1.183, 0.40, 0.80),
        (1.506, 0.22, 0.60),
        (2.0, 0.50, 0.55),
        (2.51, 0.20, 0.35),
        (2.66, 0.16, 0.30),
        (3.01, 0.12, 0.22),
        (4.07, 0.08, 0.14),
    ]
    noise = Noise(19710321)
    out = []
    for n in samples(2.0):
        t = n / RATE
        value = sum(partial(t, nominal * ratio, amplitude, decay) for ratio, amplitude, decay in partials)
        value += 0.3 * noise.next() * math.exp(-t / 0.004)
        out.append(0.36 * value)
    return out


def write(path, values):
    count = len(values)
    frames = bytearray()
    for n, value in enumerate(values):
        fade = min(1.0, n / FADE, (count - 1 - n) / FADE)
        level = max(-1.0, min(1.0, value * fade))
        frames += struct.pack("<h", int(round(level * 32767)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in (("ClockTick.wav", clock_tick), ("Alarm.wav", alarm), ("Ring.wav", ring), ("Bell.wav", bell)):
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
