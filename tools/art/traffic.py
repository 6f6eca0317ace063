"""The traffic that crosses the road: "Obstacle/<itemid>" pictures, drawn facing left (the
resource turns them for left-to-right crossings) at 100 px per world unit.

Sizes follow the lanes (0.25 units each): big ones up to 4 lanes tall, middle 2, small 1.
Multi-part obstacles are "Obstacle/<itemid>_0", "_1", ... from the front (left) part on.
"""

import math
import os

from svg import OUT, Svg, shade
from vehicles import TYRE, vehicle

SKIN = ["#ffd2a8", "#e8b48a", "#c68958", "#8d5a3b"]
HAIR = ["#3b2a20", "#f2c14e", "#7a3e1d", "#1b2340", "#d8d8d8"]


def turned(s, L, W, spec, x=0, y=0, sw=3):
    """A front-up vehicle drawing turned to face left, occupying x..x+L, y..y+W."""
    s.group("translate(%s %s) rotate(-90)" % (x, y + W))
    vehicle(s, 0, 0, W, L, spec, face=None, sw=sw)
    s.end()


def car_like(L, W, spec, sw=3):
    s = Svg(L, W)
    turned(s, L, W, spec, sw=sw)
    return s


# -- big -----------------------------------------------------------------------------------

def bus():
    L, W = 300, 92
    s = Svg(L, W)
    # wheels peeking out
    for x in (44, 226):
        for y in (2, W - 14):
            s.rect(x, y, 34, 12, rx=4, fill=TYRE, sw=3)
    s.rect(6, 8, L - 12, W - 16, rx=18, fill=s.lin([(0, shade("#ffb000", 0.25)), (0.5, "#ffb000"),
                                                     (1, shade("#ffb000", -0.2))]), sw=4)
    s.rect(14, 12, L - 28, 6, rx=3, fill="#ffffff", stroke=None, sw=0, opacity=0.35)
    # windscreen at the front (left)
    s.rect(12, 16, 22, W - 32, rx=8, fill="#2b3a67", sw=3)
    s.rect(15, 20, 6, W - 48, rx=3, fill="#8fd3ff", stroke=None, sw=0, opacity=0.6)
    # roof panel with hatches and the air conditioner
    s.rect(44, 20, L - 64, W - 40, rx=10, fill="#fff1c9", sw=3)
    for x in (70, 150):
        s.rect(x, 30, 40, W - 60, rx=4, fill="#c9ced9", sw=2.5)
        for k in range(4):
            s.line(x + 6 + k * 9, 33, x + 6 + k * 9, W - 33, stroke="#8a90a0", sw=2)
    s.rect(214, 30, 44, W - 60, rx=6, fill="#9aa3b5", sw=2.5)
    s.circle(236, W / 2, 9, fill="#6b7387", sw=2)
    # side windows along both edges
    for i in range(8):
        x = 42 + i * 31
        s.rect(x, 9, 24, 7, rx=2, fill="#2b3a67", stroke=None, sw=0)
        s.rect(x, W - 16, 24, 7, rx=2, fill="#2b3a67", stroke=None, sw=0)
    # lights
    s.rect(6, 14, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(6, W - 26, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(L - 12, 14, 6, 12, rx=3, fill="#ff4a4a", sw=2)
    s.rect(L - 12, W - 26, 6, 12, rx=3, fill="#ff4a4a", sw=2)
    return s


def truck():
    L, W = 270, 92
    s = Svg(L, W)
    for x in (26, 170, 212):
        for y in (2, W - 14):
            s.rect(x, y, 32, 12, rx=4, fill=TYRE, sw=3)
    # cab
    s.rect(6, 12, 72, W - 24, rx=16, fill=s.lin([(0, "#4f8cff"), (1, "#2d5fc9")]), sw=4)
    s.rect(20, 18, 16, W - 36, rx=6, fill="#2b3a67", sw=3)
    s.rect(40, 18, 30, W - 36, rx=6, fill="#6fa0ff", sw=3)
    s.rect(6, 16, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(6, W - 28, 6, 12, rx=3, fill="#fff3b0", sw=2)
    # box
    s.rect(82, 6, L - 88, W - 12, rx=8, fill=s.lin([(0, "#ffffff"), (1, "#dfe4ee")]), sw=4)
    s.rect(92, 14, L - 108, W - 28, rx=6, fill="#f2f4f8", sw=2.5)
    s.rect(92, W / 2 - 8, L - 108, 16, fill="#ff9f1a", stroke=None, sw=0)
    s.circle(176, W / 2, 18, fill="#ff9f1a", sw=3)
    s.path("M 168 %s l 8 -10 l 8 10 z" % (W / 2 + 4), fill="#ffffff", stroke=None, sw=0)
    s.rect(L - 10, 14, 4, 14, fill="#ff4a4a", stroke=None, sw=0)
    s.rect(L - 10, W - 28, 4, 14, fill="#ff4a4a", stroke=None, sw=0)
    return s


def tram_car(front, color="#e84f6a"):
    L, W = 170, 96
    s = Svg(L, W)
    s.rect(6, 8, L - 12, W - 16, rx=26 if front else 12, fill=s.lin(
        [(0, shade(color, 0.2)), (0.5, color), (1, shade(color, -0.2))]), sw=4)
    s.rect(14, 12, L - 28, 6, rx=3, fill="#ffffff", stroke=None, sw=0, opacity=0.35)
    if front:
        s.rect(12, 18, 24, W - 36, rx=10, fill="#2b3a67", sw=3)
        s.rect(16, 22, 7, W - 50, rx=3, fill="#8fd3ff", stroke=None, sw=0, opacity=0.6)
        s.rect(6, 18, 7, 12, rx=3, fill="#fff3b0", sw=2)
        s.rect(6, W - 30, 7, 12, rx=3, fill="#fff3b0", sw=2)
    x0 = 46 if front else 18
    s.rect(x0, 22, L - x0 - 18, W - 44, rx=8, fill="#f4f7ff", sw=3)
    # pantograph on the front car, vents on the other
    if front:
        s.poly([(x0 + 20, W / 2), (x0 + 55, 26), (x0 + 90, W / 2), (x0 + 55, W - 26)],
               fill=None, stroke=OUT, sw=3)
        s.rect(x0 + 47, W / 2 - 3, 16, 6, rx=2, fill="#4a4f5c", stroke=None, sw=0)
    else:
        for k in range(3):
            s.rect(x0 + 14 + k * 40, 32, 26, W - 64, rx=4, fill="#c9ced9", sw=2.5)
    for i in range(5):
        x = 24 + i * 28
        s.rect(x, 9, 20, 7, rx=2, fill="#2b3a67", stroke=None, sw=0)
        s.rect(x, W - 16, 20, 7, rx=2, fill="#2b3a67", stroke=None, sw=0)
    # the bellows joint at the back of the front car
    if front:
        s.rect(L - 10, 26, 10, W - 52, rx=3, fill="#4a4f5c", sw=3)
    return s


def camper():
    L, W = 240, 88
    s = Svg(L, W)
    for x in (38, 170):
        for y in (2, W - 14):
            s.rect(x, y, 30, 12, rx=4, fill=TYRE, sw=3)
    s.rect(6, 8, L - 12, W - 16, rx=22, fill=s.lin([(0, "#ffffff"), (1, "#e2e6ee")]), sw=4)
    s.rect(6, W / 2 - 14, L - 12, 10, fill="#27c2b0", stroke=None, sw=0)
    s.rect(6, W / 2 + 4, L - 12, 6, fill="#ff9f1a", stroke=None, sw=0)
    s.rect(12, 16, 20, W - 32, rx=8, fill="#2b3a67", sw=3)
    s.rect(15, 20, 6, W - 46, rx=3, fill="#8fd3ff", stroke=None, sw=0, opacity=0.6)
    s.rect(50, 18, 44, W - 36, rx=8, fill="#bfe9ff", sw=3)   # skylight
    s.rect(120, 22, 36, W - 44, rx=5, fill="#c9ced9", sw=2.5)  # air conditioner
    s.circle(196, 28, 7, fill="#9aa3b5", sw=2)
    s.circle(196, W - 28, 7, fill="#9aa3b5", sw=2)
    s.rect(6, 14, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(6, W - 26, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(L - 12, 14, 6, 12, rx=3, fill="#ff4a4a", sw=2)
    s.rect(L - 12, W - 26, 6, 12, rx=3, fill="#ff4a4a", sw=2)
    # a bicycle on the back
    s.rect(L - 18, 20, 10, W - 40, rx=3, fill="#4a4f5c", sw=2)
    return s


def boat_trailer():
    L, W = 180, 84
    s = Svg(L, W)
    # tow bar toward the car in front (left)
    s.rect(0, W / 2 - 4, 30, 8, rx=3, fill="#4a4f5c", sw=2.5)
    for y in (2, W - 14):
        s.rect(90, y, 30, 12, rx=4, fill=TYRE, sw=3)
    s.rect(24, 12, L - 34, W - 24, rx=6, fill="#8a90a0", sw=3)
    # the boat: pointed bow forward
    hull = "M 30 %s Q 56 10 100 12 L %s 14 Q %s %s %s %s L 100 %s Q 56 %s 30 %s Z" % (
        W / 2, L - 12, L - 4, W / 2, L - 12, W - 14, W - 12, W - 10, W / 2)
    s.path(hull, fill=s.lin([(0, "#ffffff"), (0.5, "#e8f4ff"), (1, "#b9d6ee")]), sw=4)
    s.path("M 46 %s Q 66 22 100 22 L %s 22 L %s %s L 100 %s Q 66 %s 46 %s Z" % (
        W / 2, L - 20, L - 20, W - 22, W - 22, W - 22, W / 2), fill="#3aa0ff", sw=3)
    s.rect(110, 28, 22, W - 56, rx=4, fill="#f4f7ff", sw=2.5)   # seat
    s.rect(L - 22, W / 2 - 6, 16, 12, rx=3, fill="#4a4f5c", sw=2.5)  # outboard motor
    return s


def snowplow():
    L, W = 230, 96
    s = Svg(L, W)
    for x in (50, 160, 196):
        for y in (4, W - 16):
            s.rect(x, y, 28, 12, rx=4, fill=TYRE, sw=3)
    # the blade in front, angled
    s.poly([(4, 2), (22, 2), (30, W - 2), (12, W - 2)], fill="#ffc83d", sw=4)
    for k in range(4):
        yy = 12 + k * (W - 24) / 3.0
        s.line(10 + k * 4, yy, 24 + k * 4, yy, stroke=OUT, sw=2.5)
    s.rect(26, W / 2 - 6, 16, 12, fill="#4a4f5c", sw=2.5)
    s.rect(40, 14, 64, W - 28, rx=14, fill=s.lin([(0, "#ff9f1a"), (1, "#e07a00")]), sw=4)
    s.rect(52, 20, 14, W - 40, rx=5, fill="#2b3a67", sw=3)
    s.rect(70, 20, 28, W - 40, rx=5, fill="#ffc066", sw=3)
    s.rect(80, W / 2 - 14, 10, 28, rx=3, fill="#ff9f1a", sw=2)   # beacon
    s.rect(108, 8, L - 114, W - 16, rx=8, fill=s.lin([(0, "#c9ced9"), (1, "#9aa3b5")]), sw=4)
    s.rect(118, 16, L - 134, W - 32, rx=6, fill="#f4f7ff", sw=3)  # the salt heap
    for i in range(10):
        s.circle(128 + (i * 37) % (L - 150), 24 + (i * 23) % (W - 48), 4, fill="#dfe4ee",
                 stroke=None, sw=0)
    return s


def log_cab():
    L, W = 110, 90
    s = Svg(L, W)
    for x in (18, 70):
        for y in (2, W - 14):
            s.rect(x, y, 28, 12, rx=4, fill=TYRE, sw=3)
    s.rect(4, 10, L - 10, W - 20, rx=16, fill=s.lin([(0, "#3ccf6e"), (1, "#25a552")]), sw=4)
    s.rect(16, 16, 16, W - 32, rx=6, fill="#2b3a67", sw=3)
    s.rect(36, 16, 40, W - 32, rx=6, fill="#6fe09a", sw=3)
    s.rect(80, 18, 14, W - 36, rx=4, fill="#4a4f5c", sw=2.5)     # exhaust stacks
    s.rect(4, 14, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(4, W - 26, 6, 12, rx=3, fill="#fff3b0", sw=2)
    s.rect(L - 6, W / 2 - 5, 6, 10, fill="#4a4f5c", stroke=None, sw=0)
    return s


def log_trailer():
    L, W = 220, 90
    s = Svg(L, W)
    for x in (130, 166):
        for y in (2, W - 14):
            s.rect(x, y, 28, 12, rx=4, fill=TYRE, sw=3)
    s.rect(2, 10, L - 8, W - 20, rx=6, fill="#6b7387", sw=3)
    # three logs along the trailer
    for k, y in enumerate((14, 36, 58)):
        s.rect(10 - k * 3, y, L - 24 + k * 5, 20, rx=10, fill=s.lin(
            [(0, "#c98a4b"), (1, "#8a5a2b")]), sw=3)
        s.ellipse(L - 14 + k * 2, y + 10, 7, 10, fill="#f2c896", sw=2.5)
        s.ellipse(L - 14 + k * 2, y + 10, 3, 5, fill=None, stroke="#a8703d", sw=1.5)
    for x in (40, 120):
        s.rect(x, 8, 8, W - 16, rx=2, fill="#4a4f5c", sw=2)   # straps
    return s


# -- middle --------------------------------------------------------------------------------

MID = {
    "taxi": (120, 50, dict(kind="sedan", color="#ffc83d", extras=["taxi"])),
    "van": (130, 54, dict(kind="van", color="#3aa0ff", roof="#dcefff")),
    "police": (124, 52, dict(kind="sedan", color="#1f3c88", roof="#f4f7ff", extras=["lightbar"])),
    "buggy": (110, 52, dict(kind="jeep", color="#ff9f1a", roof="#ffd08a", extras=["rack"])),
    "icecream": (130, 54, dict(kind="van", color="#ff8ccf", roof="#fff0f8")),
    "lifeguard": (122, 52, dict(kind="jeep", color="#ff4a4a", roof="#ffe27a", extras=["lightbar"])),
    "jeep": (118, 52, dict(kind="jeep", color="#4f8a3c", roof="#6fa85a", extras=["spare"])),
    "sedan": (120, 50, dict(kind="sedan", color="#7ccf6a")),
}


def icecream_extra(s, L, W):
    # a big cone on the roof
    cx, cy = L * 0.55, W / 2
    s.poly([(cx + 18, cy), (cx - 6, cy - 9), (cx - 6, cy + 9)], fill="#f2b66d", sw=2.5)
    s.circle(cx - 8, cy, 10, fill="#fff0f8", sw=2.5)
    s.circle(cx - 12, cy - 3, 3, fill="#ff5a8a", stroke=None, sw=0)


def snowmobile():
    L, W = 110, 46
    s = Svg(L, W)
    # skis in front, track behind
    for y in (3, W - 9):
        s.rect(2, y, 46, 6, rx=3, fill="#4a4f5c", sw=2.5)
    s.rect(54, 8, 50, W - 16, rx=6, fill=TYRE, sw=3)
    for k in range(6):
        s.line(60 + k * 7, 10, 60 + k * 7, W - 10, stroke="#4a4f5c", sw=2)
    s.path("M 14 %s Q 16 8 40 8 L 74 10 L 74 %s L 40 %s Q 16 %s 14 %s Z" % (
        W / 2, W - 10, W - 8, W - 8, W / 2), fill=s.lin([(0, "#b36bff"), (1, "#7c3fe0")]), sw=3)
    s.path("M 30 %s Q 34 14 44 14 L 44 %s Q 34 %s 30 %s Z" % (W / 2, W - 14, W - 14, W / 2),
           fill="#bfe9ff", sw=2.5)
    rider(s, 64, W / 2, 12, "#27c2b0", HAIR[3], helmet="#ff5a4f")
    return s


def sweeper():
    L, W = 126, 54
    s = Svg(L, W)
    for x in (22, 92):
        for y in (2, W - 12):
            s.rect(x, y, 20, 10, rx=3, fill=TYRE, sw=2.5)
    # round brushes at the front corners
    for y in (8, W - 8):
        s.circle(12, y, 10, fill="#ffc83d", sw=2.5)
        for a in range(0, 360, 45):
            r = math.radians(a)
            s.line(12, y, 12 + 8 * math.cos(r), y + 8 * math.sin(r), stroke="#b8860b", sw=1.5)
    s.rect(16, 8, L - 22, W - 16, rx=12, fill=s.lin([(0, "#ffffff"), (1, "#d9dee8")]), sw=3)
    s.rect(22, 14, 14, W - 28, rx=5, fill="#2b3a67", sw=2.5)
    s.rect(40, 12, 26, W - 24, rx=5, fill="#27c2b0", sw=2.5)
    s.rect(70, 12, L - 82, W - 24, rx=5, fill="#dfe4ee", sw=2.5)
    for k in range(3):
        s.line(78 + k * 10, 16, 78 + k * 10, W - 16, stroke="#9aa3b5", sw=2)
    s.rect(50, W / 2 - 4, 8, 8, rx=2, fill="#ff9f1a", sw=2)   # beacon
    return s


# -- small ---------------------------------------------------------------------------------

def rider(s, cx, cy, r, shirt, hair, helmet=None, skin=SKIN[0]):
    """A person seen from above facing left: shoulders, arms forward, head."""
    s.ellipse(cx + r * 0.2, cy, r * 0.7, r * 1.15, fill=shirt, sw=2.5)
    s.ellipse(cx - r * 0.5, cy - r * 0.75, r * 0.45, r * 0.22, fill=skin, sw=2)
    s.ellipse(cx - r * 0.5, cy + r * 0.75, r * 0.45, r * 0.22, fill=skin, sw=2)
    if helmet:
        s.circle(cx - r * 0.05, cy, r * 0.62, fill=helmet, sw=2.5)
        s.ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.2, r * 0.12, fill="#ffffff", stroke=None, sw=0,
                  opacity=0.6)
    else:
        s.circle(cx - r * 0.1, cy, r * 0.55, fill=skin, sw=2.5)
        s.path("M %s %s a %s %s 0 0 1 0 %s z" % (cx - r * 0.1, cy - r * 0.55, r * 0.55, r * 0.55,
                                                  r * 1.1), fill=hair, stroke=None, sw=0)


def bike(frame="#ff5a4f", shirt="#3aa0ff", hair=HAIR[0], helmet="#ffc83d"):
    L, W = 60, 24
    s = Svg(L, W)
    cy = W / 2
    s.rect(3, cy - 2.5, 16, 5, rx=2.5, fill=TYRE, sw=2)
    s.rect(L - 19, cy - 2.5, 16, 5, rx=2.5, fill=TYRE, sw=2)
    s.line(12, cy, L - 12, cy, stroke=frame, sw=4)
    s.line(14, cy - 7, 14, cy + 7, stroke=OUT, sw=3)   # handlebar
    rider(s, 30, cy, 9, shirt, hair, helmet=helmet)
    return s


def scooter():
    L, W = 56, 24
    s = Svg(L, W)
    cy = W / 2
    s.rect(4, cy - 2.5, 12, 5, rx=2.5, fill=TYRE, sw=2)
    s.rect(L - 16, cy - 2.5, 12, 5, rx=2.5, fill=TYRE, sw=2)
    s.rect(10, cy - 7, 38, 14, rx=7, fill=s.lin([(0, "#7ee8d8"), (1, "#27c2b0")]), sw=2.5)
    s.line(12, cy - 8, 12, cy + 8, stroke=OUT, sw=3)
    s.circle(8, cy, 2.5, fill="#fff3b0", sw=1.5)
    rider(s, 32, cy, 8.5, "#ff9f1a", HAIR[2], helmet="#f4f7ff")
    return s


def duck(size=1.0, mother=True):
    W = 24 if mother else 15
    L = 36 if mother else 20
    s = Svg(L, W)
    k = W / 24.0
    body = "#ffffff" if mother else "#ffe27a"
    s.ellipse(L * 0.58, W / 2, L * 0.38, W * 0.4, fill=body, sw=2.5 * k + 0.5)
    # wings and tail
    s.ellipse(L * 0.62, W / 2 - W * 0.2, L * 0.2, W * 0.12, fill=shade(body, -0.08), stroke=None, sw=0)
    s.ellipse(L * 0.62, W / 2 + W * 0.2, L * 0.2, W * 0.12, fill=shade(body, -0.08), stroke=None, sw=0)
    s.poly([(L * 0.92, W / 2 - 3 * k), (L - 1, W / 2), (L * 0.92, W / 2 + 3 * k)], fill=body,
           sw=2 * k + 0.5)
    s.circle(L * 0.26, W / 2, W * 0.26, fill=body if mother else "#ffd84a", sw=2.5 * k + 0.5)
    s.ellipse(L * 0.08, W / 2, L * 0.09, W * 0.12, fill="#ff9f1a", sw=2 * k)
    s.circle(L * 0.22, W / 2 - W * 0.13, 1.6 * k + 0.4, fill=OUT, stroke=None, sw=0)
    s.circle(L * 0.22, W / 2 + W * 0.13, 1.6 * k + 0.4, fill=OUT, stroke=None, sw=0)
    return s


def dog():
    L, W = 48, 24
    s = Svg(L, W)
    cy = W / 2
    s.path("M %s %s q 8 -6 10 -2" % (L - 10, cy), fill=None, stroke=OUT, sw=3)   # tail
    s.path("M %s %s q 8 -6 10 -2" % (L - 10, cy), fill=None, stroke="#d9a066", sw=1.5)
    for x in (14, 32):
        for y in (3, W - 3):
            s.circle(x, y, 3, fill="#b97a3e", sw=2)
    s.ellipse(26, cy, 14, 8, fill=s.lin([(0, "#e7b07a"), (1, "#c48446")]), sw=2.5)
    s.ellipse(30, cy - 1, 6, 4, fill="#ffffff", stroke=None, sw=0, opacity=0.5)
    s.circle(10, cy, 7.5, fill="#e7b07a", sw=2.5)
    s.ellipse(11, cy - 7, 4, 2.6, fill="#7a4a22", sw=2)   # ears
    s.ellipse(11, cy + 7, 4, 2.6, fill="#7a4a22", sw=2)
    s.circle(3.5, cy, 2.4, fill=OUT, stroke=None, sw=0)
    s.rect(14, cy - 6, 3, 12, rx=1.5, fill="#ff5a4f", stroke=None, sw=0)   # collar
    return s


def walker():
    L, W = 32, 26
    s = Svg(L, W)
    cy = W / 2
    # a bag swinging at one side
    s.rect(18, W - 8, 8, 7, rx=2, fill="#ff9f1a", sw=2)
    rider(s, 16, cy, 10, "#9b5cff", HAIR[1])
    return s


def crab():
    L, W = 40, 26
    s = Svg(L, W)
    cy = W / 2
    for k in range(3):
        for sgn in (-1, 1):
            s.line(16 + k * 6, cy + sgn * 5, 20 + k * 6, cy + sgn * 12, stroke=OUT, sw=3)
            s.line(16 + k * 6, cy + sgn * 5, 20 + k * 6, cy + sgn * 12, stroke="#ff5a4f", sw=1.5)
    for sgn in (-1, 1):
        s.line(14, cy + sgn * 4, 6, cy + sgn * 8, stroke=OUT, sw=3)
        s.circle(5, cy + sgn * 8, 4.5, fill="#ff5a4f", sw=2)
        s.line(1.5, cy + sgn * 8, 5, cy + sgn * 8, stroke=OUT, sw=1.5)
    s.ellipse(22, cy, 11, 8, fill=s.lin([(0, "#ff8a7a"), (1, "#e2463f")]), sw=2.5)
    for sgn in (-1, 1):
        s.line(13, cy + sgn * 3, 10, cy + sgn * 3, stroke=OUT, sw=1.5)
        s.circle(10, cy + sgn * 3, 2.2, fill="#ffffff", sw=1.2)
    return s


def skater():
    L, W = 44, 24
    s = Svg(L, W)
    cy = W / 2
    s.rect(6, cy - 5, L - 12, 10, rx=5, fill="#ff5a4f", sw=2.5)
    for x in (10, L - 12):
        s.rect(x, cy - 7, 3, 14, rx=1.5, fill="#ffc83d", sw=1.5)
    rider(s, 22, cy, 8.5, "#3ccf6e", HAIR[3], helmet="#3aa0ff")
    return s


def skier():
    L, W = 56, 24
    s = Svg(L, W)
    cy = W / 2
    for y in (cy - 5, cy + 5):
        s.rect(2, y - 2, L - 6, 4, rx=2, fill="#ff5a4f", sw=1.5)
    s.line(16, 2, 34, 6, stroke=OUT, sw=2)     # poles
    s.line(16, W - 2, 34, W - 6, stroke=OUT, sw=2)
    rider(s, 30, cy, 9, "#3aa0ff", HAIR[1], helmet="#ffffff")
    return s


def penguin(chick=False):
    L, W = (20, 16) if chick else (26, 22)
    s = Svg(L, W)
    k = W / 22.0
    cy = W / 2
    dark = "#6b7387" if chick else "#2b3a67"
    s.poly([(3 * k, cy - 2 * k), (0, cy), (3 * k, cy + 2 * k)], fill="#ff9f1a", sw=1.2)
    s.ellipse(L * 0.58, cy - 8 * k, 5 * k, 2.5 * k, fill="#1b2340", stroke=None, sw=0)
    s.ellipse(L * 0.58, cy + 8 * k, 5 * k, 2.5 * k, fill="#1b2340", stroke=None, sw=0)
    s.ellipse(L * 0.56, cy, 9.5 * k, 8.5 * k, fill=dark, sw=2.5 * k)
    s.ellipse(L * 0.52, cy, 5.5 * k, 5 * k, fill="#ffffff", stroke=None, sw=0, opacity=0.9)
    s.circle(8 * k, cy, 5.5 * k, fill=dark, sw=2 * k)
    s.circle(6 * k, cy - 2 * k, 1.3 * k, fill="#ffffff", stroke=None, sw=0)
    s.circle(6 * k, cy + 2 * k, 1.3 * k, fill="#ffffff", stroke=None, sw=0)
    return s


def sled():
    L, W = 56, 24
    s = Svg(L, W)
    cy = W / 2
    for y in (3, W - 3):
        s.path("M 4 %s Q 2 %s 8 %s L %s %s" % (y, y - (2 if y < cy else -2), y, L - 4, y),
               fill=None, stroke="#4a4f5c", sw=3)
    s.rect(8, 5, L - 14, W - 10, rx=4, fill=s.lin([(0, "#e0893e"), (1, "#b5652a")]), sw=2.5)
    for k in range(4):
        s.line(16 + k * 9, 6, 16 + k * 9, W - 6, stroke="#8a4a1e", sw=1.5)
    rider(s, 32, cy, 8.5, "#ff5a4f", HAIR[2], helmet="#ffc83d")
    return s


def snowball():
    L = W = 30
    s = Svg(L, W)
    s.circle(15, 15, 13, fill=s.rad([(0, "#ffffff"), (0.7, "#e6f3ff"), (1, "#bcd8f0")], cx=0.4,
                                     cy=0.35, r=0.65), sw=2.5)
    s.path("M 8 12 q 5 -3 9 1", fill=None, stroke="#bcd8f0", sw=2)
    s.path("M 12 21 q 5 2 9 -2", fill=None, stroke="#bcd8f0", sw=2)
    s.circle(10, 9, 2.5, fill="#ffffff", stroke=None, sw=0)
    return s


def cyclist(i):
    palette = [("#3aa0ff", "#ffc83d", "#ff5a4f"), ("#3ccf6e", "#ff5a4f", "#f4f7ff"),
               ("#ff9f1a", "#9b5cff", "#3aa0ff")]
    frame, shirt, helmet = palette[i]
    return bike(frame=frame, shirt=shirt, hair=HAIR[i], helmet=helmet)


def items():
    """(resource name, Svg) for every obstacle picture."""
    out = [("bus", bus()), ("truck", truck()), ("tram_0", tram_car(True)),
           ("tram_1", tram_car(False)), ("camper", camper())]
    out.append(("boattrailer_0", car_like(130, 64, dict(kind="jeep", color="#2aa876",
                                                         roof="#7fdcb4", extras=["rack"]), sw=3)))
    out.append(("boattrailer_1", boat_trailer()))
    out.append(("snowplow", snowplow()))
    out.append(("logtruck_0", log_cab()))
    out.append(("logtruck_1", log_trailer()))
    for name, (L, W, spec) in MID.items():
        s = car_like(L, W, spec)
        if name == "icecream":
            icecream_extra(s, L, W)
        out.append((name, s))
    out.append(("snowmobile", snowmobile()))
    out.append(("sweeper", sweeper()))
    out.append(("bike", bike()))
    out.append(("scooter", scooter()))
    out.append(("ducks_0", duck(mother=True)))
    out.append(("ducks_1", duck(mother=False)))
    out.append(("dog", dog()))
    out.append(("walker", walker()))
    for k in range(3):
        out.append(("cyclists_%d" % k, cyclist(k)))
    out.append(("crab", crab()))
    out.append(("skater", skater()))
    out.append(("skier", skier()))
    out.append(("penguins_0", penguin()))
    out.append(("penguins_1", penguin(chick=True)))
    out.append(("sled", sled()))
    out.append(("snowball", snowball()))
    return out


def write(root):
    files = []
    for name, s in items():
        path = os.path.join(root, "Obstacle", name + ".svg")
        s.save(path)
        files.append(path)
    return files
