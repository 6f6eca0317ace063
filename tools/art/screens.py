"""Full-screen art: the splash ("UI/splash_bg" 720 x 1280 with "UI/splash_car" and the
"UI/logo_badge" the title text sits on) and the three car-shop page backgrounds
("UI/carshop_bg1".."3", 660 x 760: a garage floor, a race track, a rescue station).
"""

import math
import os
import random

from svg import OUT, Svg, shade
import icons


def skyline(s, y, w, color, rnd, tall=160):
    x = -10
    while x < w:
        bw = rnd.uniform(50, 100)
        bh = rnd.uniform(tall * 0.4, tall)
        s.rect(x, y - bh, bw, bh + 4, rx=6, fill=color, stroke=None, sw=0)
        for wy in range(int(y - bh + 14), int(y - 10), 22):
            for wx in range(int(x + 10), int(x + bw - 14), 18):
                if rnd.random() < 0.55:
                    s.rect(wx, wy, 8, 10, rx=2, fill="#ffffff", stroke=None, sw=0, opacity=0.25)
        x += bw + rnd.uniform(2, 10)


def cloud(s, x, y, k):
    for dx, dy, r in ((0, 0, 30), (34, -14, 36), (70, 0, 28), (36, 8, 30)):
        s.circle(x + dx * k, y + dy * k, r * k, fill="#ffffff", stroke=None, sw=0, opacity=0.95)


def splash_bg():
    w, h = 720, 1280
    rnd = random.Random(42)
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=s.lin([(0, "#4fb8ff"), (0.55, "#a8e0ff"), (1, "#dff4ff")]), stroke=None,
           sw=0)
    # sun rays behind everything
    c = (w / 2, 520)
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = a0 + math.radians(9)
        s.path("M %s %s L %s %s L %s %s Z" % (c[0], c[1], c[0] + 900 * math.cos(a0),
                                              c[1] + 900 * math.sin(a0), c[0] + 900 * math.cos(a1),
                                              c[1] + 900 * math.sin(a1)),
               fill="#ffffff", stroke=None, sw=0, opacity=0.12)
    for x, y, k in ((60, 180, 1.0), (480, 120, 1.2), (300, 300, 0.8), (560, 380, 0.9)):
        cloud(s, x, y, k)
    skyline(s, 900, w, "#8fc4ee", rnd, 260)
    skyline(s, 930, w, "#6fa8d8", rnd, 180)
    # hills, road and kerb at the bottom
    s.path("M 0 900 Q 180 840 360 900 Q 540 960 720 880 L 720 1280 L 0 1280 Z", fill="#7ccf6a",
           stroke=None, sw=0)
    s.path("M 0 960 Q 260 910 520 960 Q 640 985 720 950 L 720 1280 L 0 1280 Z", fill="#5fb552",
           stroke=None, sw=0)
    s.rect(0, 1030, w, 250, fill="#4a4f5c", stroke=None, sw=0)
    s.rect(0, 1020, w, 14, fill="#d9d4c7", stroke=None, sw=0)
    for x in range(20, w, 110):
        s.rect(x, 1150, 60, 10, rx=5, fill="#f4f7ff", stroke=None, sw=0, opacity=0.85)
    for _ in range(10):
        x = rnd.uniform(20, w - 20)
        icons.coin(s, x, rnd.uniform(940, 990), rnd.uniform(8, 12))
    return s


def splash_car():
    """A cartoon rescue car seen from the front, bouncing out of the splash."""
    s = Svg(420, 320)
    rescue_car_front(s)
    return s


def rescue_car_front(s):
    """The splash's rescue car, drawn in a 420 x 320 box at the origin."""
    s.ellipse(210, 298, 180, 18, fill=OUT, stroke=None, sw=0, opacity=0.25)
    # wheels
    for x in (80, 340):
        s.rect(x - 36, 212, 72, 84, rx=24, fill="#2a2f3d", sw=6)
    # body
    s.path("M 40 250 Q 24 250 26 220 L 34 160 Q 40 130 80 124 L 340 124 Q 380 130 386 160 "
           "L 394 220 Q 396 250 380 250 Z", fill=s.lin([(0, "#ff7a6e"), (1, "#e2463f")]), sw=7)
    # cabin
    s.path("M 96 128 L 124 50 Q 130 34 150 34 L 270 34 Q 290 34 296 50 L 324 128 Z",
           fill=s.lin([(0, "#ff7a6e"), (1, "#ff5a4f")]), sw=7)
    s.path("M 118 122 L 140 60 Q 144 50 156 50 L 264 50 Q 276 50 280 60 L 302 122 Z",
           fill=s.lin([(0, "#bfe9ff"), (1, "#5aa9e6")]), sw=5)
    s.path("M 150 60 L 180 60 L 150 118 L 128 118 Z", fill="#ffffff", stroke=None, sw=0,
           opacity=0.5)
    # light bar
    s.rect(150, 14, 58, 26, rx=10, fill="#3aa0ff", sw=5)
    s.rect(212, 14, 58, 26, rx=10, fill="#ff4a4a", sw=5)
    s.ellipse(178, 22, 14, 5, fill="#ffffff", stroke=None, sw=0, opacity=0.6)
    # headlights as big friendly eyes
    for x in (92, 328):
        s.circle(x, 180, 36, fill="#fff8d8", sw=6)
        s.circle(x + (8 if x < 200 else -8), 184, 16, fill=OUT, stroke=None, sw=0)
        s.circle(x + (2 if x < 200 else -14), 176, 6, fill="#ffffff", stroke=None, sw=0)
    # grille smile and bumper
    s.path("M 160 196 Q 210 236 260 196", fill=None, stroke=OUT, sw=7)
    s.rect(30, 238, 360, 30, rx=14, fill="#c9ced9", sw=6)
    s.rect(170, 244, 80, 18, rx=4, fill="#ffc83d", sw=4)
    s.rect(46, 136, 330, 12, rx=6, fill="#ffffff", stroke=None, sw=0, opacity=0.3)


def app_icon():
    """The game's icon (window, menu entry, package): the splash's rescue car on a sky tile
    with a road, 256 x 256."""
    w = h = 256
    s = Svg(w, h)
    s.rect(8, 8, w - 16, h - 16, rx=52, fill=s.lin([(0, "#4fb8ff"), (1, "#a8e0ff")]), sw=8)
    c = (w / 2, 96)
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = a0 + math.radians(12)
        s.path("M %s %s L %s %s L %s %s Z" % (c[0], c[1], c[0] + 180 * math.cos(a0),
                                              c[1] + 180 * math.sin(a0), c[0] + 180 * math.cos(a1),
                                              c[1] + 180 * math.sin(a1)),
               fill="#ffffff", stroke=None, sw=0, opacity=0.16)
    s.path("M 12 196 L 244 196 L 244 200 Q 244 244 200 244 L 56 244 Q 12 244 12 200 Z",
           fill="#4a4f5c", stroke=None, sw=0)
    s.rect(12, 190, w - 24, 8, fill="#d9d4c7", stroke=None, sw=0)
    for x in (40, 112, 184):
        s.rect(x, 220, 32, 6, rx=3, fill="#f4f7ff", stroke=None, sw=0, opacity=0.85)
    s.group(transform="translate(23 42) scale(0.5)")
    rescue_car_front(s)
    s.end()
    s.rect(8, 8, w - 16, h - 16, rx=52, fill=None, sw=8)
    return s


def logo_badge():
    w, h = 600, 240
    s = Svg(w, h)
    s.rect(14, 30, w - 28, h - 44, rx=60, fill=OUT, stroke=None, sw=0, opacity=0.3)
    s.rect(10, 16, w - 20, h - 44, rx=60, fill=s.lin([(0, "#ffd86b"), (1, "#ff9f1a")]), sw=7)
    s.rect(30, 34, w - 60, h - 80, rx=46, fill=s.lin([(0, "#3aa0ff"), (1, "#2d5fc9")]), sw=5)
    s.rect(54, 44, w - 108, 22, rx=11, fill="#ffffff", stroke=None, sw=0, opacity=0.3)
    for x in (40, w - 40):
        icons.star_icon(s, x, 40, 26)
    return s


def carshop_bg(k):
    w, h = 660, 760
    rnd = random.Random(k)
    s = Svg(w, h)
    base = {1: "#dcefff", 2: "#e3f8e8", 3: "#fff0e6"}[k]
    s.rect(2, 2, w - 4, h - 4, rx=36, fill=base, stroke="#c9d3ea", sw=4)
    if k == 1:
        # garage floor: tiles and parking bay lines
        for y in range(60, h - 20, 120):
            s.line(30, y, w - 30, y, stroke="#bcd6f2", sw=3)
        for x in range(110, w - 40, 110):
            s.line(x, 30, x, h - 30, stroke="#bcd6f2", sw=3)
        for x in range(60, w - 40, 220):
            s.rect(x, 40, 100, 12, rx=6, fill="#ffc83d", stroke=None, sw=0, opacity=0.6)
    elif k == 2:
        # a race track with a chequered band
        s.rect(40, 60, w - 80, h - 120, rx=90, fill=None, stroke="#bfe8cb", sw=40)
        s.rect(40, 60, w - 80, h - 120, rx=90, fill=None, stroke="#ffffff", sw=4, opacity=0.8)
        for i in range(12):
            for j in range(2):
                if (i + j) % 2 == 0:
                    s.rect(w / 2 - 60 + i * 10, 40 + j * 10, 10, 10, fill="#3b4258", stroke=None,
                           sw=0, opacity=0.4)
    else:
        # rescue station: hazard stripes top and bottom, a big faded cross
        for y0 in (24, h - 54):
            for x in range(10, w - 20, 44):
                s.poly([(x, y0 + 30), (x + 22, y0), (x + 44, y0), (x + 22, y0 + 30)],
                       fill="#ff9f1a", stroke=None, sw=0, opacity=0.5)
        s.rect(w / 2 - 40, h / 2 - 130, 80, 260, rx=10, fill="#ff5a4f", stroke=None, sw=0,
               opacity=0.12)
        s.rect(w / 2 - 130, h / 2 - 40, 260, 80, rx=10, fill="#ff5a4f", stroke=None, sw=0,
               opacity=0.12)
    for _ in range(10):
        s.circle(rnd.uniform(30, w - 30), rnd.uniform(30, h - 30), rnd.uniform(4, 9),
                 fill="#ffffff", stroke=None, sw=0, opacity=0.6)
    return s


def items():
    return [("splash_bg", splash_bg()), ("splash_car", splash_car()), ("logo_badge", logo_badge()),
            ("app_icon", app_icon()),
            ("carshop_bg1", carshop_bg(1)), ("carshop_bg2", carshop_bg(2)),
            ("carshop_bg3", carshop_bg(3))]


def write(root):
    files = []
    for name, s in items():
        path = os.path.join(root, "UI", name + ".svg")
        s.save(path)
        files.append(path)
    return files
