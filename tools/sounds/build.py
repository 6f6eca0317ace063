#!/usr/bin/env python3
"""Writes the game's sound cues to assets/Sound/<cue>.wav (16-bit mono, 22050 Hz), one file
per cue of the sound manager's list, named as the cue is named in the code.

    python3 tools/sounds/build.py

Everything is synthesised here; rerunning gives the same bytes.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "Sound")

from synth import (RATE, TAU, bandpass, bell, echo, envelope, fade, lowpass, mix_into, mul,  # noqa
                   noise, normalise, note_hz, osc, pluck_env, plucked, scale, silence, soft_clip,
                   tone)

N = note_hz


# -- interface clicks -----------------------------------------------------------------------

def click(f0=900, f1=520, length=0.07):
    x = plucked(f0, length, "sine", decay=0.018, glide_to=f1)
    mix_into(x, scale(bandpass(noise(0.012, 3), 2000, 6000), 0.25))
    return normalise(fade(x, 0.001, 0.01), 0.7)


def menu_button_down():
    return click(880, 520)


def menu_button_up():
    return click(620, 980, 0.06)


def menu_scroll():
    return normalise(fade(plucked(1400, 0.04, "sine", decay=0.008), 0.001, 0.008), 0.4)


def popup():
    x = plucked(420, 0.22, "sine", decay=0.08, glide_to=980)
    mix_into(x, plucked(840, 0.2, "triangle", decay=0.06, glide_to=1700), gain=0.25)
    return normalise(fade(x), 0.7)


# -- whooshes -------------------------------------------------------------------------------

def whoosh(seconds, lo_start, lo_end, seed=5, peak=0.6):
    n = int(seconds * RATE)
    x = noise(seconds, seed)
    x = lowpass(lowpass(x, lo_start, lo_end), lo_start, lo_end)
    env = [math.sin(math.pi * i / n) ** 1.6 for i in range(n)]
    return normalise(fade(mul(x, env)), peak)


def rope_fling():
    return whoosh(0.35, 500, 3200, 6)


def slide_open():
    return whoosh(0.3, 800, 4000, 7, 0.5)


# -- chimes and jingles -----------------------------------------------------------------------

def arpeggio(notes, step, length, voice="bell", gain=1.0, tail=0.6):
    x = []
    for k, name in enumerate(notes):
        f = N(name)
        if voice == "bell":
            v = bell(f, tail, decay=0.3)
        else:
            v = plucked(f, tail, voice, decay=0.22)
        mix_into(x, v, at=k * step, gain=gain)
    return x


def gem_collect():
    x = arpeggio(["E6", "B6"], 0.06, 0.3, tail=0.3)
    return normalise(fade(echo(x, 0.07, 0.3, 0.25, 3)), 0.6)


def coin_tips():
    x = bell(N("B5"), 0.35, decay=0.12)
    mix_into(x, bell(N("E6"), 0.4, decay=0.2), at=0.08)
    return normalise(fade(x), 0.65)


def daily_claim():
    x = arpeggio(["C6", "E6", "G6", "C7", "E7"], 0.055, 0.7, tail=0.45)
    return normalise(fade(echo(x, 0.09, 0.3, 0.2, 3)), 0.7)


def chord(names, seconds, shape="triangle", gain=1.0, **env):
    x = []
    for nm in names:
        mix_into(x, tone(N(nm), seconds, shape, gain / len(names), **env))
    return x


def fanfare(notes, chord_notes, step=0.11):
    x = []
    for k, nm in enumerate(notes):
        last = k == len(notes) - 1
        length = 0.55 if last else step * 1.1
        v = tone(N(nm), length, "square", 0.22, attack=0.004, decay=0.06, sustain=0.55,
                 release=0.2 if last else 0.03)
        v = lowpass(v, 3000)
        mix_into(x, v, at=k * step)
        mix_into(x, tone(N(nm) * 2, length, "sine", 0.12, release=0.05), at=k * step)
    mix_into(x, chord(chord_notes, 0.6, "triangle", 0.5, attack=0.01, decay=0.2, sustain=0.5,
                      release=0.3), at=(len(notes) - 1) * step)
    return x


def level_up():
    x = fanfare(["C5", "E5", "G5", "C6"], ["C4", "E4", "G4"])
    return normalise(fade(echo(x, 0.11, 0.25, 0.18, 3)), 0.75)


def daily_car_unlock():
    x = fanfare(["G4", "C5", "E5", "G5", "E5", "G5"], ["C4", "G4", "E5"], 0.1)
    return normalise(fade(echo(x, 0.11, 0.25, 0.18, 3)), 0.75)


def unlock_car():
    x = fanfare(["D5", "F#5", "A5", "D6"], ["D4", "F#4", "A4"], 0.1)
    mix_into(x, arpeggio(["A6", "D7", "F#7"], 0.05, 0.4, tail=0.35), at=0.32, gain=0.5)
    return normalise(fade(echo(x, 0.1, 0.25, 0.18, 3)), 0.75)


def gem_bonus():
    """The success jingle: a bright rising phrase over a warm chord, with sparkles."""
    x = []
    melody = [("G5", 0.0, 0.14), ("C6", 0.12, 0.14), ("E6", 0.24, 0.14), ("G6", 0.36, 0.6)]
    for nm, at, ln in melody:
        mix_into(x, plucked(N(nm), ln + 0.3, "triangle", decay=0.25, gain=0.5), at=at)
        mix_into(x, bell(N(nm), ln + 0.3, decay=0.25), at=at, gain=0.35)
    mix_into(x, chord(["C4", "E4", "G4", "C5"], 0.9, "triangle", 0.55, attack=0.02, decay=0.3,
                      sustain=0.5, release=0.4), at=0.36)
    mix_into(x, arpeggio(["C7", "E7", "G7", "C8"], 0.04, 0.3, tail=0.3), at=0.5, gain=0.25)
    return normalise(fade(echo(x, 0.12, 0.3, 0.2, 3)), 0.8)


def happy_success():
    x = arpeggio(["C5", "E5", "G5", "C6"], 0.08, 0.8, voice="triangle", tail=0.5)
    mix_into(x, arpeggio(["E6", "G6", "C7"], 0.08, 0.6, tail=0.4), at=0.24, gain=0.5)
    return normalise(fade(echo(x, 0.1, 0.3, 0.2, 3)), 0.75)


def vip_activate():
    n = int(1.1 * RATE)
    x = chord(["C4", "G4", "C5", "E5", "G5"], 1.1, "triangle", 1.0, attack=0.35, decay=0.3,
              sustain=0.7, release=0.4)
    shimmer = [0.0] * n
    for k, nm in enumerate(["C6", "E6", "G6", "C7", "E7", "G7"]):
        mix_into(shimmer, bell(N(nm), 0.4, decay=0.15), at=0.1 + k * 0.1)
    mix_into(x, shimmer, gain=0.4)
    return normalise(fade(x), 0.7)


def game_end():
    x = []
    for k, (nms, at) in enumerate(((["G3", "B3", "D4", "G4"], 0.0), (["C4", "E4", "G4", "C5"], 0.35))):
        mix_into(x, chord(nms, 0.9 if k else 0.4, "triangle", 1.0, attack=0.01, decay=0.2,
                          sustain=0.55, release=0.3), at=at)
    mix_into(x, bell(N("C6"), 0.8, decay=0.35), at=0.35, gain=0.3)
    return normalise(fade(x), 0.7)


# -- warnings and failures ------------------------------------------------------------------

def error():
    x = []
    for k, f in enumerate((330, 247)):
        v = lowpass(tone(f, 0.13, "square", 0.5, attack=0.003, decay=0.04, sustain=0.6,
                         release=0.03), 1800)
        mix_into(x, v, at=k * 0.14)
    return normalise(fade(x), 0.55)


def at_fail():
    """Three drooping notes, the last one sagging: a friendly 'aww'."""
    x = []
    for k, (f, ln) in enumerate(((N("G4"), 0.26), (N("F#4"), 0.26), (N("F4"), 0.7))):
        last = k == 2
        v = osc(f, ln, "saw", vibrato=0.012 if last else 0.0, vib_rate=5.5,
                glide_to=f * (0.94 if last else 1.0))
        v = mul(v, envelope(len(v), attack=0.02, decay=0.1, sustain=0.7, release=0.25 if last else 0.05))
        v = lowpass(lowpass(v, 1000), 1100)
        mix_into(x, v, at=k * 0.28)
    return normalise(fade(x), 0.7)


def lightning_shock():
    n = int(0.6 * RATE)
    x = noise(0.6, 11)
    gate = []
    rnd_phase = 0.0
    for i in range(n):
        t = i / float(RATE)
        rnd_phase += (30 + 50 * math.sin(TAU * 3 * t)) / RATE
        g = 1.0 if (rnd_phase % 1.0) < 0.35 else 0.15
        gate.append(g * math.exp(-t * 3.0))
    x = mul(bandpass(x, 600, 5000), gate)
    mix_into(x, scale(mul(osc(90, 0.6, "saw"), [math.exp(-i / float(RATE) * 4) for i in range(n)]),
                      0.3))
    return normalise(fade(x), 0.65)


# -- the run --------------------------------------------------------------------------------

def beep(freq, seconds, gain=1.0):
    # a round "boop": triangle and sine, no square edge to make it shrill
    v = tone(freq, seconds, "triangle", 0.55, attack=0.004, decay=0.05, sustain=0.7, release=0.05)
    v = lowpass(v, 3000)
    mix_into(v, tone(freq, seconds, "sine", 0.6, attack=0.003, release=0.04))
    return scale(v, gain)


def countdown_step():
    return normalise(fade(beep(N("C5"), 0.22)), 0.7)


def start_signal():
    x = beep(N("C6"), 0.42)
    mix_into(x, tone(N("G5"), 0.42, "triangle", 0.4, attack=0.003, release=0.1))
    return normalise(fade(x), 0.75)


def woodblock(freq):
    n = int(0.09 * RATE)
    x = mul(osc(freq, 0.09, "sine", glide_to=freq * 0.92), pluck_env(n, 0.02))
    mix_into(x, scale(mul(osc(freq * 2.7, 0.09, "sine"), pluck_env(n, 0.01)), 0.3))
    return normalise(fade(x, 0.001, 0.01), 0.6)


def tick():
    return woodblock(1250)


def tock():
    return woodblock(820)


def explosion():
    """The crash: a thump, a burst of crunch and a rattle of bits."""
    n = int(0.95 * RATE)
    x = noise(0.95, 21)
    env = [math.exp(-i / float(RATE) / 0.22) for i in range(n)]
    body = mul(lowpass(x, 2200, 300), env)
    thump = mul(osc(85, 0.95, "sine", glide_to=32), [math.exp(-i / float(RATE) / 0.15) for i in range(n)])
    out = [0.0] * n
    mix_into(out, body, gain=0.9)
    mix_into(out, thump, gain=0.9)
    # metal bits
    for k, (f, at) in enumerate(((1800, 0.05), (2400, 0.12), (1500, 0.2), (2900, 0.28))):
        mix_into(out, bell(f, 0.25, decay=0.05, bright=0.6), at=at, gain=0.18)
    return normalise(fade(soft_clip(out, 1.8), 0.001, 0.05), 0.85)


def car_attack():
    n = int(0.5 * RATE)
    x = [0.0] * n
    mix_into(x, mul(lowpass(noise(0.5, 31), 1800, 200), [math.exp(-i / float(RATE) / 0.08) for i in range(n)]))
    mix_into(x, bell(420, 0.5, decay=0.12, bright=0.8), gain=0.6)
    mix_into(x, mul(osc(110, 0.5, "sine", glide_to=60), [math.exp(-i / float(RATE) / 0.1) for i in range(n)]),
             gain=0.7)
    return normalise(fade(soft_clip(x, 1.4)), 0.75)


def merge():
    x = plucked(N("E5"), 0.18, "sine", decay=0.06, glide_to=N("B5"))
    mix_into(x, plucked(N("B5"), 0.25, "sine", decay=0.08, glide_to=N("E6")), at=0.09)
    return normalise(fade(x), 0.65)


def delete():
    x = plucked(900, 0.28, "triangle", decay=0.1, glide_to=220)
    return normalise(fade(x), 0.6)


def road_fish():
    """A splash: bubbly pops over a short burst of water noise."""
    x = []
    for k, (f, at) in enumerate(((600, 0.0), (900, 0.05), (750, 0.1), (1100, 0.16))):
        mix_into(x, plucked(f, 0.12, "sine", decay=0.03, glide_to=f * 1.8), at=at, gain=0.6)
    n = int(0.35 * RATE)
    mix_into(x, mul(bandpass(noise(0.35, 41), 500, 3500), [math.exp(-i / float(RATE) / 0.1) for i in range(n)]),
             gain=0.4)
    return normalise(fade(x), 0.6)


def engine_loop():
    """The car's engine: a hum whose partials repeat exactly in the loop, plus a folded band
    of noise, so the loop point cannot be heard."""
    seconds = 2.0
    n = int(seconds * RATE)
    base = 58.0               # whole cycles in 2 s for every partial below
    rpm = 12.0                # cylinder throb
    out = [0.0] * n
    for h, amp in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (6, 0.1)):
        f = base * h
        for i in range(n):
            t = i / float(RATE)
            out[i] += amp * math.sin(TAU * f * t + h)
    for i in range(n):
        t = i / float(RATE)
        out[i] *= 0.75 + 0.25 * math.sin(TAU * rpm * t)
    hiss = lowpass(lowpass(noise(seconds + 0.2, 51), 500), 500)
    # fold the tail over the head so the noise wraps around
    m = int(0.2 * RATE)
    for i in range(m):
        w = i / float(m)
        hiss[i] = hiss[i] * w + hiss[n + i] * (1.0 - w)
    hiss = hiss[:n]
    for i in range(n):
        out[i] += hiss[i] * 2.5
    out = lowpass(out + out, 900)[n:]   # settle the filter on a first pass, keep the second
    return normalise(out, 0.5)


# -- the background loop --------------------------------------------------------------------

def bg_music():
    """A light, bouncy loop: I-V-vi-IV in C at 100 beats a minute, 8 bars (19.2 s), with pad,
    bass, plucked arpeggio and soft shaker. Notes ringing past the end fold back onto the
    start, so the loop is seamless."""
    bpm = 100.0
    beat = 60.0 / bpm
    bars = 8
    length = bars * 4 * beat
    total = int(round(length * RATE))
    buf = [0.0] * (total + int(2.0 * RATE))
    chords = [["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"]]
    roots = ["C3", "G2", "A2", "F2"]
    melody = [  # (beat offset within the 8 bars, note, beats)
        (0, "E5", 1), (1, "G5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5), (3, "E5", 1),
        (4, "D5", 1), (5, "G5", 1), (6, "B5", 1), (7, "A5", 1),
        (8, "C6", 1), (9, "B5", 0.5), (9.5, "A5", 0.5), (10, "E5", 2),
        (12, "F5", 1), (13, "A5", 1), (14, "G5", 1), (15, "E5", 1),
        (16, "E5", 1), (17, "G5", 1), (18, "C6", 1), (19, "B5", 1),
        (20, "B5", 1), (21, "A5", 0.5), (21.5, "G5", 0.5), (22, "D5", 2),
        (24, "C5", 1), (25, "E5", 1), (26, "A5", 1), (27, "G5", 1),
        (28, "F5", 1), (29, "E5", 1), (30, "D5", 1), (31, "G4", 1),
    ]
    for bar in range(bars):
        ch = chords[bar % 4]
        t0 = bar * 4 * beat
        # pad
        pad = chord(ch, 4 * beat + 0.3, "triangle", 0.32, attack=0.25, decay=0.4, sustain=0.8,
                    release=0.5)
        mix_into(buf, lowpass(pad, 1600), at=t0)
        # bass on beats 1 and 3, a passing note on 4
        for b, nm in ((0, roots[bar % 4]), (2, roots[bar % 4]), (3.5, roots[bar % 4])):
            f = N(nm)
            mix_into(buf, lowpass(plucked(f, 0.5, "saw", decay=0.18, gain=0.35), 700), at=t0 + b * beat)
        # plucked arpeggio in eighths
        arp = [ch[0], ch[1], ch[2], ch[1]] * 2
        for k, nm in enumerate(arp):
            f = N(nm) * 2
            mix_into(buf, plucked(f, 0.35, "triangle", decay=0.09, gain=0.14), at=t0 + k * beat / 2)
        # shaker on the off-beats
        for k in range(8):
            if k % 2:
                hat = bandpass(noise(0.05, 100 + bar * 8 + k), 5000, 9000)
                hat = mul(hat, pluck_env(len(hat), 0.012))
                mix_into(buf, hat, at=t0 + k * beat / 2, gain=0.22)
        # soft kick on 1 and 3
        for b in (0, 2):
            kn = int(0.2 * RATE)
            kick = mul(osc(110, 0.2, "sine", glide_to=45), pluck_env(kn, 0.06))
            mix_into(buf, kick, at=t0 + b * beat, gain=0.5)
    for at, nm, beats in melody:
        v = plucked(N(nm), beats * beat + 0.25, "sine", decay=0.35, gain=0.3)
        mix_into(v, plucked(N(nm) * 2, beats * beat + 0.2, "sine", decay=0.15, gain=0.06))
        mix_into(buf, v, at=at * beat)
    # fold what rings past the end back onto the start
    out = buf[:total]
    for i in range(total, len(buf)):
        out[i - total] += buf[i]
    return normalise(out, 0.85)


CUES = [
    ("Explosion", explosion), ("HappySuccess", happy_success),
    ("MenuButtonDown", menu_button_down), ("MenuButtonUp", menu_button_up),
    ("MenuScroll", menu_scroll), ("Popup", popup), ("RopeFling", rope_fling),
    ("GemCollect", gem_collect), ("Tick", tick), ("Tock", tock), ("LevelUp", level_up),
    ("DailyClaim", daily_claim), ("DailyCarUnlock", daily_car_unlock), ("UnlockCar", unlock_car),
    ("GemBonus", gem_bonus), ("Error", error), ("SlideOpen", slide_open),
    ("LightningShock", lightning_shock), ("VIPActivate", vip_activate), ("GameEnd", game_end),
    ("BGMusic", bg_music), ("AT_Fail", at_fail), ("AT_Start", start_signal), ("AT_Merge", merge),
    ("AT_Delete", delete), ("AT_RoadFish", road_fish), ("AT_START01", countdown_step),
    ("AT_CAR01", engine_loop), ("AT_CARATTACK", car_attack), ("AT_COIN_TIPS", coin_tips),
]


ABOUT = {
    "Explosion": "the crash: thump, crunch and metal bits",
    "HappySuccess": "revive granted: bright rising arpeggio",
    "MenuButtonDown": "button press: soft pop",
    "MenuButtonUp": "button release: rising pop",
    "MenuScroll": "scroll tick",
    "Popup": "panel pop-in: bubbly upward sweep",
    "RopeFling": "whoosh",
    "GemCollect": "two sparkling bell notes",
    "Tick": "continue countdown, high woodblock",
    "Tock": "continue countdown, low woodblock",
    "LevelUp": "short fanfare",
    "DailyClaim": "cascading chimes",
    "DailyCarUnlock": "longer fanfare",
    "UnlockCar": "fanfare with sparkles",
    "GemBonus": "the success jingle: rising phrase over a warm chord",
    "Error": "two low buzzy notes",
    "SlideOpen": "light whoosh",
    "LightningShock": "crackling zap",
    "VIPActivate": "shimmering chord swell",
    "GameEnd": "closing cadence",
    "BGMusic": "19.2 s seamless loop: pad, bass, plucked arpeggio, melody, shaker (100 bpm)",
    "AT_Fail": "run failed: three drooping notes",
    "AT_Start": "the start signal after the countdown: high beep",
    "AT_Merge": "double pop up",
    "AT_Delete": "downward swoop",
    "AT_RoadFish": "splash with bubbles",
    "AT_START01": "each countdown step: middle beep",
    "AT_CAR01": "2 s seamless engine hum loop",
    "AT_CARATTACK": "metal bump",
    "AT_COIN_TIPS": "coin ding-ding",
}


def write_readme(rows):
    lines = ["# Lumen Road sounds", "",
             "Written by `tools/sounds/build.py` (run `python3 tools/sounds/build.py`): 16-bit mono",
             "22050 Hz WAV, one file per sound cue, named as the cue (`Sound/<cue>`), all",
             "synthesised by that script.", "", "| cue | seconds | what it is |", "|---|---|---|"]
    for name, seconds in rows:
        lines.append("| %s | %.2f | %s |" % (name, seconds, ABOUT[name]))
    with open(os.path.join(OUT_DIR, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    from synth import write_wav
    os.makedirs(OUT_DIR, exist_ok=True)
    for n in os.listdir(OUT_DIR):
        if n.endswith(".wav"):
            os.remove(os.path.join(OUT_DIR, n))
    total = 0
    rows = []
    for name, make in CUES:
        x = make()
        path = os.path.join(OUT_DIR, name + ".wav")
        write_wav(path, x)
        size = os.path.getsize(path)
        total += size
        rows.append((name, len(x) / float(RATE)))
        print("%-15s %6.2f s %7.1f KB" % (name, len(x) / float(RATE), size / 1024.0))
    print("%-15s %6s   %7.1f KB" % ("total", "", total / 1024.0))
    write_readme(rows)


if __name__ == "__main__":
    main()
