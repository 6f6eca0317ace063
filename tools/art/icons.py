"""Icons of the garage and panels, "UI/icon_<name>", 96 x 96 px, and the drawing helpers that
the wheel, the shop and the fly-ins reuse (coin, diamond, fuel can, gift ...).

Every helper draws centred on (cx, cy) with r as its half size, so it scales to any box.
"""

import math
import os

from svg import OUT, Svg, shade

GOLD = "#ffc83d"
DIAMOND = "#4fd2ff"
FUEL = "#ff5a4f"
GREEN = "#3ccf6e"
BLUE = "#3aa0ff"
ORANGE = "#ff9f1a"
RED = "#ff4a4a"
PURPLE = "#9b5cff"
WHITE = "#f4f7ff"


def sw_for(r):
    return max(2.0, r * 0.09)


def coin(s, cx, cy, r, edge=True):
    sw = sw_for(r)
    if edge:
        s.ellipse(cx, cy + r * 0.12, r, r * 0.98, fill="#d9901a", sw=sw)
    s.circle(cx, cy, r, fill=s.rad([(0, "#ffe89a"), (0.6, GOLD), (1, "#f0a81e")], cx=0.4, cy=0.35,
                                   r=0.7), sw=sw)
    s.circle(cx, cy, r * 0.7, fill=None, stroke="#d9901a", sw=sw * 0.8)
    # a star stamped in the middle
    s.star(cx, cy, r * 0.42, r * 0.19, fill="#ffe27a", stroke="#d9901a", sw=sw * 0.6)
    s.path("M %s %s A %s %s 0 0 1 %s %s" % (cx - r * 0.62, cy - r * 0.2, r * 0.7, r * 0.7,
                                             cx - r * 0.2, cy - r * 0.62),
           fill=None, stroke="#ffffff", sw=sw * 0.9, opacity=0.8)


def diamond(s, cx, cy, r, color=DIAMOND):
    sw = sw_for(r)
    top, mid, bot = cy - r * 0.62, cy - r * 0.18, cy + r * 0.85
    pts = [(cx - r * 0.5, top), (cx + r * 0.5, top), (cx + r * 0.95, mid), (cx, bot),
           (cx - r * 0.95, mid)]
    s.poly(pts, fill=color, sw=sw)
    light, dark = shade(color, 0.55), shade(color, -0.25)
    s.poly([(cx - r * 0.5, top), (cx - r * 0.2, mid), (cx - r * 0.95, mid)], fill=light,
           stroke=None, sw=0)
    s.poly([(cx - r * 0.5, top), (cx + r * 0.5, top), (cx + r * 0.2, mid), (cx - r * 0.2, mid)],
           fill=shade(color, 0.3), stroke=None, sw=0)
    s.poly([(cx + r * 0.2, mid), (cx + r * 0.95, mid), (cx, bot)], fill=dark, stroke=None, sw=0)
    s.poly([(cx - r * 0.2, mid), (cx + r * 0.2, mid), (cx, bot)], fill=shade(color, 0.12),
           stroke=None, sw=0)
    s.poly(pts, fill=None, sw=sw)
    s.polyline([(cx - r * 0.95, mid), (cx + r * 0.95, mid)], stroke=OUT, sw=sw * 0.5)
    s.circle(cx - r * 0.45, cy - r * 0.38, r * 0.09, fill="#ffffff", stroke=None, sw=0)


def fuel_can(s, cx, cy, r, color=FUEL):
    sw = sw_for(r)
    x0, y0, w, h = cx - r * 0.62, cy - r * 0.6, r * 1.24, r * 1.5
    s.path("M %s %s q %s %s %s %s" % (cx + r * 0.1, y0 + r * 0.05, r * 0.25, -r * 0.35, r * 0.55,
                                      -r * 0.3), fill=None, stroke=OUT, sw=sw * 2.2)
    s.rect(cx + r * 0.38, y0 - r * 0.38, r * 0.3, r * 0.24, rx=r * 0.05, fill="#c9ced9", sw=sw)
    s.rect(x0, y0, w, h, rx=r * 0.22, fill=s.lin([(0, shade(color, 0.15)), (1, shade(color, -0.15))],
                                                 x1=0, y1=0, x2=1, y2=0), sw=sw)
    s.rect(x0 + r * 0.12, y0 - r * 0.22, r * 0.55, r * 0.3, rx=r * 0.1, fill=shade(color, -0.2), sw=sw)
    s.rect(cx - r * 0.34, cy - r * 0.26, r * 0.68, r * 0.8, rx=r * 0.1, fill=shade(color, 0.3),
           stroke=OUT, sw=sw * 0.7)
    # a drop on the label
    s.path("M %s %s q %s %s 0 %s q %s %s 0 %s z" % (
        cx, cy - r * 0.16, r * 0.26, r * 0.3, r * 0.52, -r * 0.26, -r * 0.3, -r * 0.52),
        fill=color, stroke=OUT, sw=sw * 0.6)
    s.rect(x0 + r * 0.1, y0 + r * 0.12, r * 0.12, h - r * 0.3, rx=r * 0.06, fill="#ffffff",
           stroke=None, sw=0, opacity=0.35)


def gift(s, cx, cy, r, box="#ff5a4f", ribbon="#ffc83d"):
    sw = sw_for(r)
    # bow
    for sgn in (-1, 1):
        s.path("M %s %s q %s %s %s %s q %s %s %s %s z" % (
            cx, cy - r * 0.45, sgn * r * 0.2, -r * 0.55, sgn * r * 0.55, -r * 0.4,
            -sgn * r * 0.1, r * 0.35, -sgn * r * 0.55, r * 0.4), fill=ribbon, sw=sw)
    s.rect(cx - r * 0.8, cy - r * 0.1, r * 1.6, r * 0.95, rx=r * 0.12, fill=box, sw=sw)
    s.rect(cx - r * 0.9, cy - r * 0.48, r * 1.8, r * 0.42, rx=r * 0.12, fill=shade(box, 0.15), sw=sw)
    s.rect(cx - r * 0.14, cy - r * 0.48, r * 0.28, r * 1.33, fill=ribbon, sw=sw * 0.8)
    s.rect(cx - r * 0.72, cy - r * 0.02, r * 0.16, r * 0.7, rx=r * 0.08, fill="#ffffff",
           stroke=None, sw=0, opacity=0.3)
    s.circle(cx, cy - r * 0.47, r * 0.14, fill=shade(ribbon, -0.1), sw=sw * 0.8)


def lock(s, cx, cy, r, color="#c9ced9"):
    sw = sw_for(r)
    s.path("M %s %s v %s a %s %s 0 0 1 %s 0 v %s" % (
        cx - r * 0.42, cy - r * 0.05, -r * 0.3, r * 0.42, r * 0.42, r * 0.84, r * 0.3),
        fill=None, stroke=OUT, sw=r * 0.3)
    s.path("M %s %s v %s a %s %s 0 0 1 %s 0 v %s" % (
        cx - r * 0.42, cy - r * 0.05, -r * 0.3, r * 0.42, r * 0.42, r * 0.84, r * 0.3),
        fill=None, stroke="#9aa3b5", sw=r * 0.14)
    s.rect(cx - r * 0.7, cy - r * 0.1, r * 1.4, r * 0.95, rx=r * 0.2, fill=s.lin(
        [(0, "#ffe27a"), (1, "#f0a81e")]), sw=sw)
    s.circle(cx, cy + r * 0.3, r * 0.14, fill=OUT, stroke=None, sw=0)
    s.rect(cx - r * 0.05, cy + r * 0.3, r * 0.1, r * 0.28, fill=OUT, stroke=None, sw=0)


def gear(s, cx, cy, r, color="#9aa3b5"):
    sw = sw_for(r)
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        rr = r * (0.92 if (i % 4) in (0, 1) else 0.7)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, fill=color, sw=sw)
    s.circle(cx, cy, r * 0.52, fill=shade(color, 0.25), stroke=None, sw=0)
    s.circle(cx, cy, r * 0.28, fill="#ffffff", sw=sw)


def star_icon(s, cx, cy, r, color=GOLD):
    sw = sw_for(r)
    s.star(cx, cy + r * 0.06, r * 0.95, r * 0.45, fill=color, stroke=OUT, sw=sw)
    s.star(cx, cy + r * 0.06, r * 0.55, r * 0.24, fill=shade(color, 0.4), stroke=None, sw=0)


def play_triangle(s, cx, cy, r, color="#ffffff"):
    s.path("M %s %s L %s %s L %s %s Z" % (cx - r * 0.4, cy - r * 0.55, cx + r * 0.6, cy,
                                          cx - r * 0.4, cy + r * 0.55), fill=color, stroke=OUT,
           sw=sw_for(r))


def video(s, cx, cy, r):
    sw = sw_for(r)
    s.rect(cx - r * 0.95, cy - r * 0.62, r * 1.45, r * 1.24, rx=r * 0.25, fill=BLUE, sw=sw)
    s.path("M %s %s L %s %s L %s %s L %s %s Z" % (
        cx + r * 0.5, cy - r * 0.15, cx + r * 0.95, cy - r * 0.5, cx + r * 0.95, cy + r * 0.5,
        cx + r * 0.5, cy + r * 0.15), fill=shade(BLUE, -0.1), sw=sw)
    play_triangle(s, cx - r * 0.25, cy, r * 0.6)
    s.rect(cx - r * 0.82, cy - r * 0.5, r * 0.5, r * 0.12, rx=r * 0.06, fill="#ffffff",
           stroke=None, sw=0, opacity=0.4)


def wheel_icon(s, cx, cy, r):
    sw = sw_for(r)
    cols = [RED, GOLD, GREEN, BLUE, PURPLE, ORANGE]
    s.circle(cx, cy, r * 0.95, fill="#ffffff", sw=sw)
    n = len(cols)
    rr = r * 0.8
    for i, c in enumerate(cols):
        a0 = math.radians(-90 + i * 360.0 / n)
        a1 = math.radians(-90 + (i + 1) * 360.0 / n)
        s.path("M %s %s L %s %s A %s %s 0 0 1 %s %s Z" % (
            cx, cy, cx + rr * math.cos(a0), cy + rr * math.sin(a0), rr, rr,
            cx + rr * math.cos(a1), cy + rr * math.sin(a1)), fill=c, stroke=OUT, sw=sw * 0.5)
    s.circle(cx, cy, r * 0.95, fill=None, stroke=OUT, sw=sw)
    s.circle(cx, cy, r * 0.2, fill=GOLD, sw=sw)
    s.poly([(cx - r * 0.18, cy - r * 1.0), (cx + r * 0.18, cy - r * 1.0), (cx, cy - r * 0.62)],
           fill=RED, sw=sw * 0.8)


def speaker(s, cx, cy, r, on=True):
    sw = sw_for(r)
    s.path("M %s %s h %s l %s %s v %s l %s %s h %s z" % (
        cx - r * 0.8, cy - r * 0.28, r * 0.35, r * 0.45, -r * 0.42, r * 1.4, -r * 0.45, -r * 0.42,
        -r * 0.35), fill=WHITE, sw=sw)
    if on:
        for k, rr in enumerate((0.35, 0.62)):
            s.path("M %s %s A %s %s 0 0 1 %s %s" % (
                cx + r * 0.25, cy - r * rr, r * rr, r * rr, cx + r * 0.25, cy + r * rr),
                fill=None, stroke=OUT, sw=sw * 2.4)
            s.path("M %s %s A %s %s 0 0 1 %s %s" % (
                cx + r * 0.25, cy - r * rr, r * rr, r * rr, cx + r * 0.25, cy + r * rr),
                fill=None, stroke=WHITE, sw=sw * 1.1)
    else:
        cross(s, cx + r * 0.55, cy, r * 0.3)


def cross(s, cx, cy, r, color=RED):
    sw = sw_for(r * 3)
    for a, b in ((-1, 1), (1, 1)):
        s.line(cx - r * a, cy - r * b, cx + r * a, cy + r * b, stroke=OUT, sw=sw * 2.6)
    for a, b in ((-1, 1), (1, 1)):
        s.line(cx - r * a, cy - r * b, cx + r * a, cy + r * b, stroke=color, sw=sw * 1.2)


def slash(s, cx, cy, r):
    sw = sw_for(r)
    s.line(cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8, stroke=OUT, sw=sw * 3)
    s.line(cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8, stroke=RED, sw=sw * 1.4)


def note(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s L %s %s L %s %s L %s %s Z" % (
        cx - r * 0.3, cy - r * 0.45, cx + r * 0.6, cy - r * 0.75, cx + r * 0.6, cy - r * 0.45,
        cx - r * 0.3, cy - r * 0.15), fill=WHITE, sw=sw)
    s.line(cx - r * 0.3, cy - r * 0.35, cx - r * 0.3, cy + r * 0.45, stroke=OUT, sw=sw * 2.2)
    s.line(cx + r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.25, stroke=OUT, sw=sw * 2.2)
    s.ellipse(cx - r * 0.5, cy + r * 0.5, r * 0.26, r * 0.2, fill=WHITE, sw=sw)
    s.ellipse(cx + r * 0.4, cy + r * 0.3, r * 0.26, r * 0.2, fill=WHITE, sw=sw)


def phone(s, cx, cy, r, on=True):
    sw = sw_for(r)
    s.rect(cx - r * 0.35, cy - r * 0.65, r * 0.7, r * 1.3, rx=r * 0.14, fill=WHITE, sw=sw)
    s.rect(cx - r * 0.24, cy - r * 0.48, r * 0.48, r * 0.86, rx=r * 0.05, fill="#8fd3ff",
           stroke=None, sw=0)
    if on:
        for sgn in (-1, 1):
            for k in (0.55, 0.8):
                x = cx + sgn * r * k
                s.path("M %s %s q %s %s 0 %s q %s %s 0 %s" % (
                    x, cy - r * 0.35, sgn * r * 0.12, r * 0.17, r * 0.35, -sgn * r * 0.12,
                    r * 0.17, r * 0.35), fill=None, stroke=OUT, sw=sw * 1.1)


def calendar(s, cx, cy, r):
    sw = sw_for(r)
    s.rect(cx - r * 0.8, cy - r * 0.6, r * 1.6, r * 1.4, rx=r * 0.2, fill=WHITE, sw=sw)
    s.rect(cx - r * 0.8, cy - r * 0.6, r * 1.6, r * 0.42, rx=r * 0.2, fill=RED, sw=sw)
    for sgn in (-1, 1):
        s.rect(cx + sgn * r * 0.4 - r * 0.08, cy - r * 0.8, r * 0.16, r * 0.4, rx=r * 0.08,
               fill="#c9ced9", sw=sw * 0.8)
    s.path("M %s %s l %s %s l %s %s" % (cx - r * 0.35, cy + r * 0.25, r * 0.25, r * 0.25,
                                        r * 0.5, -r * 0.55), fill=None, stroke=GREEN, sw=sw * 2.2)


def cart(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s h %s l %s %s h %s l %s %s z" % (
        cx - r * 0.62, cy - r * 0.45, r * 1.45, -r * 0.2, r * 0.75, -r * 1.0, -r * 0.2, -r * 0.75),
        fill=ORANGE, sw=sw)
    s.path("M %s %s h %s l %s %s" % (cx - r * 0.95, cy - r * 0.7, r * 0.28, r * 0.12, r * 0.3),
           fill=None, stroke=OUT, sw=sw * 1.6)
    for x in (-0.35, 0.45):
        s.circle(cx + r * x, cy + r * 0.55, r * 0.16, fill="#4a4f5c", sw=sw)
    for k in range(3):
        s.line(cx - r * 0.32 + k * r * 0.38, cy - r * 0.35, cx - r * 0.28 + k * r * 0.33,
               cy + r * 0.2, stroke=shade(ORANGE, -0.3), sw=sw * 0.8)


def garage(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s L %s %s L %s %s Z" % (cx - r * 0.95, cy - r * 0.2, cx, cy - r * 0.85,
                                          cx + r * 0.95, cy - r * 0.2), fill=RED, sw=sw)
    s.rect(cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 1.05, rx=r * 0.08, fill=WHITE, sw=sw)
    s.rect(cx - r * 0.55, cy - r * 0.05, r * 1.1, r * 0.85, fill="#c9ced9", sw=sw * 0.8)
    for k in range(3):
        s.line(cx - r * 0.55, cy + r * 0.18 + k * r * 0.2, cx + r * 0.55, cy + r * 0.18 + k * r * 0.2,
               stroke="#8a90a0", sw=sw * 0.6)
    s.rect(cx - r * 0.35, cy + r * 0.35, r * 0.7, r * 0.36, rx=r * 0.12, fill=BLUE, sw=sw * 0.8)


def bolt(s, cx, cy, r, color=GOLD):
    s.path("M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z" % (
        cx + r * 0.15, cy - r * 0.95, cx - r * 0.55, cy + r * 0.12, cx - r * 0.05, cy + r * 0.12,
        cx - r * 0.2, cy + r * 0.95, cx + r * 0.55, cy - r * 0.15, cx + r * 0.05, cy - r * 0.15),
        fill=color, stroke=OUT, sw=sw_for(r))


def person(s, cx, cy, r, color=BLUE):
    sw = sw_for(r)
    s.path("M %s %s a %s %s 0 0 1 %s 0 z" % (cx - r * 0.7, cy + r * 0.85, r * 0.7, r * 0.75,
                                              r * 1.4), fill=color, sw=sw)
    s.circle(cx, cy - r * 0.35, r * 0.42, fill="#ffd2a8", sw=sw)
    s.path("M %s %s a %s %s 0 0 1 %s 0 q %s %s %s 0 z" % (
        cx - r * 0.42, cy - r * 0.38, r * 0.42, r * 0.42, r * 0.84, -r * 0.42, -r * 0.2, -r * 0.84),
        fill="#7a3e1d", stroke=None, sw=0)


def clock(s, cx, cy, r):
    sw = sw_for(r)
    s.circle(cx, cy, r * 0.88, fill=WHITE, sw=sw)
    s.circle(cx, cy, r * 0.88, fill=None, stroke=BLUE, sw=sw * 1.2)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a),
               cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), stroke=OUT, sw=sw * 0.6)
    s.line(cx, cy, cx, cy - r * 0.5, stroke=OUT, sw=sw * 1.2)
    s.line(cx, cy, cx + r * 0.35, cy + r * 0.1, stroke=OUT, sw=sw * 1.2)
    s.circle(cx, cy, r * 0.08, fill=RED, stroke=None, sw=0)


def shield(s, cx, cy, r, color=GREEN):
    sw = sw_for(r)
    s.path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        cx, cy - r * 0.9, cx + r * 0.45, cy - r * 0.62, cx + r * 0.82, cy - r * 0.62,
        cx + r * 0.82, cy + r * 0.3, cx, cy + r * 0.92, cx - r * 0.82, cy + r * 0.3,
        cx - r * 0.82, cy - r * 0.62, cx - r * 0.45, cy - r * 0.62, cx, cy - r * 0.9),
        fill=color, sw=sw)
    s.path("M %s %s l %s %s l %s %s" % (cx - r * 0.35, cy, r * 0.25, r * 0.27, r * 0.45, -r * 0.5),
           fill=None, stroke="#ffffff", sw=sw * 2)


def coin_stack(s, cx, cy, r):
    sw = sw_for(r)
    for k in range(4):
        y = cy + r * 0.6 - k * r * 0.28
        s.ellipse(cx - r * 0.15, y, r * 0.62, r * 0.22, fill=GOLD if k % 2 else "#f0b02a", sw=sw)
    s.path("M %s %s l %s %s h %s v %s h %s v %s h %s z" % (
        cx + r * 0.62, cy - r * 0.95, r * 0.35, r * 0.42, -r * 0.2, r * 0.55, -r * 0.3, -r * 0.55,
        -r * 0.2), fill=GREEN, stroke=OUT, sw=sw)


def seat_people(s, cx, cy, r):
    person(s, cx + r * 0.35, cy + r * 0.05, r * 0.6, color=ORANGE)
    person(s, cx - r * 0.3, cy + r * 0.15, r * 0.7, color=BLUE)


def plus(s, cx, cy, r, color=GREEN):
    sw = sw_for(r)
    s.circle(cx, cy, r * 0.9, fill=color, sw=sw)
    s.rect(cx - r * 0.14, cy - r * 0.5, r * 0.28, r, rx=r * 0.1, fill="#ffffff", stroke=None, sw=0)
    s.rect(cx - r * 0.5, cy - r * 0.14, r, r * 0.28, rx=r * 0.1, fill="#ffffff", stroke=None, sw=0)


def check(s, cx, cy, r, color=GREEN):
    sw = sw_for(r)
    s.circle(cx, cy, r * 0.9, fill=color, sw=sw)
    s.path("M %s %s l %s %s l %s %s" % (cx - r * 0.45, cy, r * 0.3, r * 0.32, r * 0.6, -r * 0.62),
           fill=None, stroke=OUT, sw=sw * 3.2)
    s.path("M %s %s l %s %s l %s %s" % (cx - r * 0.45, cy, r * 0.3, r * 0.32, r * 0.6, -r * 0.62),
           fill=None, stroke="#ffffff", sw=sw * 1.6)


def close_x(s, cx, cy, r):
    sw = sw_for(r)
    s.circle(cx, cy, r * 0.9, fill=RED, sw=sw)
    s.circle(cx - r * 0.2, cy - r * 0.3, r * 0.3, fill="#ffffff", stroke=None, sw=0, opacity=0.25)
    for a in ((-1, -1, 1, 1), (-1, 1, 1, -1)):
        s.line(cx + a[0] * r * 0.35, cy + a[1] * r * 0.35, cx + a[2] * r * 0.35, cy + a[3] * r * 0.35,
               stroke="#ffffff", sw=sw * 2.2)


def arrow(s, cx, cy, r, direction=-1, color=BLUE):
    sw = sw_for(r)
    d = direction
    s.path("M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z" % (
        cx + d * r * 0.85, cy, cx, cy - r * 0.75, cx, cy - r * 0.32, cx - d * r * 0.8, cy - r * 0.32,
        cx - d * r * 0.8, cy + r * 0.32, cx, cy + r * 0.32, cx, cy + r * 0.75),
        fill=color, stroke=OUT, sw=sw)


def home(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s L %s %s L %s %s Z" % (cx - r * 0.9, cy - r * 0.05, cx, cy - r * 0.85,
                                          cx + r * 0.9, cy - r * 0.05), fill=RED, sw=sw)
    s.rect(cx - r * 0.62, cy - r * 0.1, r * 1.24, r * 0.9, rx=r * 0.06, fill=WHITE, sw=sw)
    s.rect(cx - r * 0.18, cy + r * 0.3, r * 0.36, r * 0.5, rx=r * 0.05, fill=ORANGE, sw=sw * 0.8)


def retry(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s A %s %s 0 1 1 %s %s" % (cx + r * 0.62, cy - r * 0.3, r * 0.66, r * 0.66,
                                             cx + r * 0.3, cy - r * 0.6),
           fill=None, stroke=OUT, sw=sw * 4)
    s.path("M %s %s A %s %s 0 1 1 %s %s" % (cx + r * 0.62, cy - r * 0.3, r * 0.66, r * 0.66,
                                             cx + r * 0.3, cy - r * 0.6),
           fill=None, stroke=GREEN, sw=sw * 2)
    s.poly([(cx + r * 0.2, cy - r * 0.95), (cx + r * 0.75, cy - r * 0.75), (cx + r * 0.4, cy - r * 0.25)],
           fill=GREEN, sw=sw)


def no_ads(s, cx, cy, r):
    sw = sw_for(r)
    s.rect(cx - r * 0.85, cy - r * 0.55, r * 1.7, r * 1.1, rx=r * 0.2, fill=ORANGE, sw=sw)
    # "AD" drawn with strokes: an A and a D
    s.polyline([(cx - r * 0.55, cy + r * 0.3), (cx - r * 0.3, cy - r * 0.3), (cx - r * 0.05, cy + r * 0.3)],
               stroke="#ffffff", sw=sw * 1.6)
    s.line(cx - r * 0.45, cy + r * 0.08, cx - r * 0.15, cy + r * 0.08, stroke="#ffffff", sw=sw * 1.4)
    s.path("M %s %s v %s q %s 0 %s %s q 0 %s %s %s z" % (
        cx + r * 0.15, cy - r * 0.3, r * 0.6, r * 0.45, r * 0.45, -r * 0.3, -r * 0.3, -r * 0.45,
        -r * 0.3), fill=None, stroke="#ffffff", sw=sw * 1.4)
    slash(s, cx, cy, r)


def flag(s, cx, cy, r):
    sw = sw_for(r)
    s.line(cx - r * 0.6, cy - r * 0.85, cx - r * 0.6, cy + r * 0.9, stroke=OUT, sw=sw * 1.6)
    s.rect(cx - r * 0.6, cy - r * 0.8, r * 1.35, r * 0.9, fill=WHITE, sw=sw)
    for i in range(3):
        for j in range(2):
            if (i + j) % 2 == 0:
                s.rect(cx - r * 0.6 + i * r * 0.45, cy - r * 0.8 + j * r * 0.45, r * 0.45, r * 0.45,
                       fill=OUT, stroke=None, sw=0)


def crown(s, cx, cy, r):
    sw = sw_for(r)
    s.path("M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z" % (
        cx - r * 0.8, cy + r * 0.5, cx - r * 0.9, cy - r * 0.5, cx - r * 0.4, cy - r * 0.05,
        cx, cy - r * 0.7, cx + r * 0.4, cy - r * 0.05, cx + r * 0.9, cy - r * 0.5,
        cx + r * 0.8, cy + r * 0.5), fill=GOLD, sw=sw)
    for x in (-0.4, 0, 0.4):
        s.circle(cx + r * x, cy + r * 0.22, r * 0.1, fill=RED, stroke=None, sw=0)


def question(s, cx, cy, r):
    sw = sw_for(r)
    s.circle(cx, cy, r * 0.9, fill=BLUE, sw=sw)
    s.path("M %s %s q 0 %s %s %s q %s 0 %s %s q 0 %s %s %s v %s" % (
        cx - r * 0.3, cy - r * 0.2, -r * 0.35, r * 0.3, -r * 0.35, r * 0.32, r * 0.3, r * 0.3,
        r * 0.2, -r * 0.3, r * 0.15, r * 0.2), fill=None, stroke="#ffffff", sw=sw * 1.8)
    s.circle(cx, cy + r * 0.5, r * 0.1, fill="#ffffff", stroke=None, sw=0)


def icon(name):
    s = Svg(96, 96)
    c, r = 48, 44
    draw = {
        "gold": lambda: coin(s, c, c - 2, r * 0.86),
        "diamond": lambda: diamond(s, c, c, r),
        "fuel": lambda: fuel_can(s, c, c + 6, r * 0.9),
        "video": lambda: video(s, c, c, r),
        "gift": lambda: gift(s, c, c + 6, r),
        "wheel": lambda: wheel_icon(s, c, c + 3, r * 0.9),
        "lock": lambda: lock(s, c, c + 4, r),
        "star": lambda: star_icon(s, c, c, r),
        "settings": lambda: gear(s, c, c, r),
        "close": lambda: close_x(s, c, c, r),
        "back": lambda: arrow(s, c, c, r, -1),
        "next": lambda: arrow(s, c, c, r, 1),
        "sound_on": lambda: speaker(s, c, c, r, True),
        "sound_off": lambda: speaker(s, c, c, r, False),
        "music_on": lambda: note(s, c, c, r),
        "music_off": lambda: (note(s, c, c, r), slash(s, c, c, r)),
        "vibration_on": lambda: phone(s, c, c, r, True),
        "vibration_off": lambda: (phone(s, c, c, r, False), slash(s, c, c, r)),
        "ad": lambda: no_ads(s, c, c, r),
        "shop": lambda: cart(s, c, c, r),
        "carshop": lambda: garage(s, c, c, r),
        "sign": lambda: calendar(s, c, c + 2, r),
        "speed": lambda: bolt(s, c, c, r),
        "plus": lambda: plus(s, c, c, r),
        "check": lambda: check(s, c, c, r),
        "people": lambda: person(s, c, c, r),
        "timer": lambda: clock(s, c, c, r),
        "rate": lambda: shield(s, c, c, r),
        "capacity": lambda: seat_people(s, c, c, r),
        "income": lambda: coin_stack(s, c, c, r),
        "play": lambda: (s.circle(c, c, r * 0.9, fill=GREEN, sw=4), play_triangle(s, c + 4, c, r * 0.7)),
        "home": lambda: home(s, c, c, r),
        "retry": lambda: retry(s, c, c, r),
        "finish": lambda: flag(s, c, c, r),
        "crown": lambda: crown(s, c, c, r),
        "help": lambda: question(s, c, c, r),
    }[name]
    draw()
    return s


NAMES = ["gold", "diamond", "fuel", "video", "gift", "wheel", "lock", "star", "settings", "close",
         "back", "next", "sound_on", "sound_off", "music_on", "music_off", "vibration_on",
         "vibration_off", "ad", "shop", "carshop", "sign", "speed", "plus", "check", "people",
         "timer", "rate", "capacity", "income", "play", "home", "retry", "finish", "crown", "help"]


def write(root):
    files = []
    for n in NAMES:
        path = os.path.join(root, "UI", "icon_%s.svg" % n)
        icon(n).save(path)
        files.append(path)
    return files
