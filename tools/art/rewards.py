"""Reward art: the lucky wheel ("UI/wheel_*"), its slice pictures ("Rand/<pic>"), the shop's
diamond packs, the flying gift, the run's "Gem" and the particle sprites under "FX/".

The wheel's sectors start with slice 0 centred straight up and go clockwise, 45 degrees each.
"""

import math
import os

from svg import OUT, Svg, shade
import icons
from vehicles import vehicle

WHEEL_COLOURS = ["#ff5a4f", "#ffc83d", "#3aa0ff", "#3ccf6e", "#9b5cff", "#ff9f1a", "#27c2b0",
                 "#ff6bb5"]


def sector_path(cx, cy, r0, r1, a0, a1):
    p0 = (cx + r1 * math.cos(a0), cy + r1 * math.sin(a0))
    p1 = (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1))
    q1 = (cx + r0 * math.cos(a1), cy + r0 * math.sin(a1))
    q0 = (cx + r0 * math.cos(a0), cy + r0 * math.sin(a0))
    return "M %.2f %.2f A %s %s 0 0 1 %.2f %.2f L %.2f %.2f A %s %s 0 0 0 %.2f %.2f Z" % (
        p0[0], p0[1], r1, r1, p1[0], p1[1], q1[0], q1[1], r0, r0, q0[0], q0[1])


def wheel_sectors():
    d = 560
    s = Svg(d, d)
    c = d / 2.0
    n = 8
    for i in range(n):
        a0 = math.radians(-90 - 22.5 + i * 45)
        a1 = a0 + math.radians(45)
        col = WHEEL_COLOURS[i]
        s.path(sector_path(c, c, 0.01, c - 2, a0, a1), fill=s.rad(
            [(0, shade(col, 0.3)), (1, col)], cx=c, cy=c, r=c, user=True), stroke=OUT, sw=4)
        # a lighter band near the rim
        s.path(sector_path(c, c, c - 40, c - 10, a0 + 0.03, a1 - 0.03), fill="#ffffff",
               stroke=None, sw=0, opacity=0.18)
    return s


def wheel_rim():
    """A ring with a clear middle: it sits over the sectors and hides their outer edge."""
    d = 640
    s = Svg(d, d)
    c = d / 2.0
    s.circle(c, c + 8, c - 22, fill=None, stroke=OUT, sw=30, opacity=0.25)
    s.circle(c, c, c - 22, fill=None, stroke="#e6a21a", sw=28)
    s.circle(c, c, c - 27, fill=None, stroke="#ffd86b", sw=10)
    s.circle(c, c, c - 8, fill=None, stroke=OUT, sw=5)
    s.circle(c, c, c - 40, fill=None, stroke="#2b3a67", sw=12)
    s.circle(c, c, c - 46, fill=None, stroke=OUT, sw=3)
    # bulbs around the rim, alternating warm and white
    for i in range(24):
        a = math.radians(i * 15)
        x, y = c + (c - 22) * math.cos(a), c + (c - 22) * math.sin(a)
        col = "#fff7d1" if i % 2 else "#ff5a4f"
        s.circle(x, y, 9, fill=col, stroke=OUT, sw=2.5)
        s.circle(x - 2.5, y - 2.5, 2.5, fill="#ffffff", stroke=None, sw=0, opacity=0.8)
    return s


def wheel_pointer():
    w, h = 96, 128
    s = Svg(w, h)
    s.path("M 48 124 L 14 52 A 36 36 0 1 1 82 52 Z", fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.path("M 48 118 L 12 48 A 38 38 0 1 1 84 48 Z", fill=s.lin(
        [(0, "#ff7a6e"), (1, "#e2463f")]), sw=5)
    s.circle(48, 40, 16, fill="#ffffff", sw=4)
    s.ellipse(36, 22, 10, 5, fill="#ffffff", stroke=None, sw=0, opacity=0.5)
    return s


def wheel_hub():
    d = 160
    s = Svg(d, d)
    c = d / 2.0
    s.circle(c, c + 5, c - 6, fill=OUT, stroke=None, sw=0, opacity=0.3)
    s.circle(c, c, c - 6, fill=s.rad([(0, "#fff0a8"), (0.7, "#ffc83d"), (1, "#e08a00")],
                                     cx=0.4, cy=0.35, r=0.7), sw=5)
    s.circle(c, c, c - 22, fill=None, stroke="#ffffff", sw=4, opacity=0.6)
    return s


# -- slice pictures (Rand/<pic>) -----------------------------------------------------------

def coins(n):
    s = Svg(120, 120)
    spots = {1: [(60, 60, 40)],
             2: [(44, 70, 30), (76, 52, 30)],
             3: [(36, 76, 27), (84, 76, 27), (60, 44, 30)]}
    if n <= 3:
        for x, y, r in spots[n]:
            icons.coin(s, x, y, r)
    else:
        # a sack of gold with coins spilling out
        s.path("M 30 104 Q 14 70 44 46 L 40 30 Q 60 22 80 30 L 76 46 Q 106 70 90 104 Z",
               fill=s.lin([(0, "#d8a86a"), (1, "#a8743c")]), stroke=OUT, sw=4)
        s.path("M 42 40 Q 60 48 78 40", fill=None, stroke="#7a4a22", sw=5)
        icons.coin(s, 60, 78, 18)
        icons.coin(s, 28, 100, 14)
        icons.coin(s, 94, 100, 14)
        icons.coin(s, 60, 104, 12)
    return s


def diamonds(n):
    s = Svg(120, 120)
    spots = {1: [(60, 62, 44)],
             2: [(42, 70, 32), (80, 56, 32)],
             3: [(34, 78, 28), (86, 78, 28), (60, 44, 32)]}
    for x, y, r in spots[n]:
        icons.diamond(s, x, y, r)
    return s


def mystery_car():
    s = Svg(120, 120)
    icons.star_icon(s, 100, 22, 14)
    icons.star_icon(s, 20, 96, 10)
    s.group("rotate(35 60 60) translate(36 12)")
    vehicle(s, 0, 0, 48, 96, dict(kind="sport", color="#ff5a4f", accent="#ffc83d",
                                  extras=["stripes", "spoiler"]), face="rear", sw=3.5)
    s.end()
    # a question badge: a new car of the page
    s.circle(88, 88, 20, fill="#3aa0ff", stroke=OUT, sw=3.5)
    s.path("M 81 82 q 0 -8 7 -8 q 7 0 7 7 q 0 5 -7 7 v 4", fill=None, stroke="#ffffff", sw=4)
    s.circle(88, 98, 2.6, fill="#ffffff", stroke=None, sw=0)
    return s


# -- shop packs, the flying gift and the run gem -----------------------------------------

def diamond_pack(k):
    s = Svg(200, 170)
    if k == 0:
        # first purchase: an open chest
        s.rect(30, 86, 140, 70, rx=12, fill=s.lin([(0, "#c98a4b"), (1, "#8a5a2b")]), sw=4)
        s.path("M 30 92 L 40 40 L 160 40 L 170 92 Z", fill="#6b3f1c", sw=4)
        for x, y, r in ((70, 78, 26), (110, 70, 30), (140, 86, 22), (92, 92, 22)):
            icons.diamond(s, x, y, r)
        s.rect(30, 100, 140, 14, fill="#ffc83d", stroke=OUT, sw=3)
        s.rect(90, 96, 20, 30, rx=4, fill="#ffc83d", stroke=OUT, sw=3)
        return s
    spots = [[(100, 90, 50)],
             [(72, 100, 40), (128, 92, 40)],
             [(60, 108, 34), (140, 108, 34), (100, 72, 40)],
             [(46, 116, 28), (100, 116, 30), (154, 116, 28), (72, 74, 30), (128, 74, 30),
              (100, 40, 28)]][k - 1]
    for x, y, r in spots:
        icons.diamond(s, x, y, r)
    return s


def fly_gift():
    w, h = 170, 210
    s = Svg(w, h)
    for x, y, col in ((50, 48, "#ff5a4f"), (120, 44, "#3aa0ff"), (86, 30, "#ffc83d")):
        s.line(x, y + 34, 85, 128, stroke=OUT, sw=2.5)
        s.ellipse(x, y, 28, 34, fill=s.rad([(0, shade(col, 0.5)), (1, col)], cx=0.35, cy=0.3, r=0.7),
                  sw=4)
        s.poly([(x - 5, y + 38), (x + 5, y + 38), (x, y + 32)], fill=col, sw=2.5)
        s.ellipse(x - 9, y - 12, 6, 10, fill="#ffffff", stroke=None, sw=0, opacity=0.55)
    icons.gift(s, 85, 168, 42)
    return s


def gem():
    s = Svg(40, 40)
    s.circle(20, 20, 19, fill=s.rad([(0, "#ffffff", 0.8), (1, "#ff9be0", 0)]), stroke=None, sw=0)
    icons.diamond(s, 20, 21, 15, color="#ff6bd6")
    return s


# -- particles -----------------------------------------------------------------------------

def soft_shadow(w, h):
    s = Svg(w, h)
    s.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, fill=s.rad([(0, "#1b2340", 0.55),
                                                             (0.6, "#1b2340", 0.3),
                                                             (1, "#1b2340", 0)]), stroke=None, sw=0)
    return s


def spark():
    s = Svg(32, 32)
    s.path("M 16 0 Q 18 14 32 16 Q 18 18 16 32 Q 14 18 0 16 Q 14 14 16 0 Z", fill="#ffffff",
           stroke=None, sw=0)
    s.circle(16, 16, 4, fill="#fff3b0", stroke=None, sw=0)
    return s


def puff():
    s = Svg(80, 80)
    for x, y, r in ((30, 46, 22), (50, 44, 24), (40, 30, 22), (56, 58, 16), (24, 58, 15)):
        s.circle(x, y, r, fill="#ffffff", stroke="#c9ced9", sw=3)
    for x, y, r in ((30, 46, 18), (50, 44, 20), (40, 30, 18)):
        s.circle(x, y, r, fill="#ffffff", stroke=None, sw=0)
    return s


def crash():
    s = Svg(150, 150)
    s.star(75, 75, 72, 40, points=11, fill="#ffc83d", stroke=OUT, sw=5, rot=-80)
    s.star(75, 75, 50, 28, points=11, fill="#ff5a4f", stroke=None, sw=0, rot=-60)
    s.circle(75, 75, 20, fill="#ffffff", stroke=None, sw=0)
    return s


def confetti():
    s = Svg(20, 12)
    s.rect(1, 1, 18, 10, rx=2, fill="#ffffff", stroke=None, sw=0)
    return s


def dot_soft():
    s = Svg(32, 32)
    s.circle(16, 16, 16, fill=s.rad([(0, "#ffffff", 1), (0.5, "#ffffff", 0.6), (1, "#ffffff", 0)]),
             stroke=None, sw=0)
    return s


def items():
    out = [("UI/wheel_sectors", wheel_sectors()), ("UI/wheel_rim", wheel_rim()),
           ("UI/wheel_pointer", wheel_pointer()), ("UI/wheel_hub", wheel_hub())]
    for k in (1, 2, 3, 4):
        out.append(("Rand/gold%d" % k, coins(k)))
    for k in (1, 2, 3):
        out.append(("Rand/diamond%d" % k, diamonds(k)))
    out.append(("Rand/car", mystery_car()))
    for k in range(5):
        out.append(("UI/shop_pack%d" % k, diamond_pack(k)))
    out += [("UI/flygift", fly_gift()), ("Gem", gem()),
            ("FX/shadow", soft_shadow(120, 48)), ("FX/shadow_round", soft_shadow(64, 64)),
            ("FX/spark", spark()), ("FX/puff", puff()), ("FX/crash", crash()),
            ("FX/confetti", confetti()), ("FX/dot", dot_soft())]
    return out


def write(root):
    files = []
    for name, s in items():
        path = os.path.join(root, name + ".svg")
        s.save(path)
        files.append(path)
    return files
