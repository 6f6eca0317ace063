"""A small additive/subtractive synthesiser for the game's sound cues (python standard
library only). Sounds are lists of floats in -1..1 at RATE samples a second, mono.
"""

import math
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


def envelope(n, attack=0.005, decay=0.1, sustain=0.6, release=0.05):
    """ADSR over n samples; the release ends the sound at n."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / float(max(1, a))
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / float(max(1, d))
        else:
            v = sustain
        if i > n - r:
            v *= max(0.0, (n - i) / float(max(1, r)))
        out.append(v)
    return out


def pluck_env(n, decay=0.25, attack=0.003):
    """A struck sound: quick attack then exponential decay (decay = seconds to 1/e)."""
    a = int(attack * RATE)
    out = []
    for i in range(n):
        v = math.exp(-(i / float(RATE)) / decay)
        if i < a:
            v *= i / float(max(1, a))
        out.append(v)
    # a short fade so the tail ends at silence
    f = min(n, int(0.01 * RATE))
    for i in range(f):
        out[n - 1 - i] *= i / float(f)
    return out


def osc(freq, seconds, shape="sine", phase=0.0, vibrato=0.0, vib_rate=5.0, glide_to=None):
    """One oscillator; freq may glide linearly to glide_to over the sound."""
    n = int(round(seconds * RATE))
    out = []
    ph = phase
    for i in range(n):
        t = i / float(RATE)
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / float(max(1, n - 1)))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * t)
        ph += f / RATE
        x = ph - math.floor(ph)
        if shape == "sine":
            v = math.sin(TAU * x)
        elif shape == "triangle":
            v = 4.0 * abs(x - 0.5) - 1.0
        elif shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * x - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def bell(freq, seconds, decay=0.35, bright=1.0):
    """Inharmonic partials that ring like a small bell or a coin."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.76, 0.5 * bright, 0.55), (5.4, 0.25 * bright, 0.3),
                           (8.93, 0.12 * bright, 0.2)):
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        env = pluck_env(n, decay * dk)
        for i in range(n):
            out[i] += amp * env[i] * math.sin(TAU * f * i / RATE)
    return scale(out, 1.0 / 1.9)


def noise(seconds, seed=1):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(x, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may sweep linearly to cutoff_end."""
    out = []
    y = 0.0
    n = len(x)
    for i, v in enumerate(x):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / float(max(1, n - 1))
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, lo, hi, hi_end=None):
    return highpass(lowpass(lowpass(x, hi, hi_end), hi, hi_end), lo)


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(x, k):
    return [v * k for v in x]


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst when needed."""
    start = int(round(at * RATE))
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def tone(freq, seconds, shape="sine", gain=1.0, **env):
    n = int(round(seconds * RATE))
    return scale(mul(osc(freq, seconds, shape), envelope(n, **env)), gain)


def plucked(freq, seconds, shape="triangle", decay=0.2, gain=1.0, glide_to=None):
    n = int(round(seconds * RATE))
    return scale(mul(osc(freq, seconds, shape, glide_to=glide_to), pluck_env(n, decay)), gain)


def echo(x, delay=0.12, feedback=0.35, wet=0.35, taps=5):
    d = int(delay * RATE)
    out = list(x) + [0.0] * (d * taps)
    for k in range(1, taps + 1):
        g = wet * feedback ** (k - 1)
        for i, v in enumerate(x):
            out[i + d * k] += v * g
    return out


def fade(x, fade_in=0.003, fade_out=0.01):
    n = len(x)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / float(max(1, a))
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / float(max(1, b))
    return out


def normalise(x, peak=0.8):
    m = max((abs(v) for v in x), default=0.0)
    if m <= 0:
        return list(x)
    mean = sum(x) / len(x)
    y = [v - mean for v in x]
    m = max(abs(v) for v in y)
    return [v * peak / m for v in y]


def soft_clip(x, drive=1.5):
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in x:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
        w.writeframes(bytes(frames))
