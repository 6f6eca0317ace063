"""Garage and panel pieces under "UI/", in canvas units (720 x 1280 reference): buttons,
panel cards, ribbons, counter pills, bars, the income ring, car-shop tiles, sign-in slots,
toggles and the tutorial hand.

Pictures meant to be tinted by the game (tile background, selection frame, page bar) are
drawn white or light grey so the table's colour shows true.
"""

import math
import os

from svg import OUT, Svg, shade
import icons

BUTTONS = {
    "green": "#3ccf6e",
    "orange": "#ff9f1a",
    "yellow": "#ffc83d",
    "blue": "#3aa0ff",
    "red": "#ff5a4f",
    "purple": "#9b5cff",
    "grey": "#a3aab8",
}


def button(color, w=280, h=100, round_=False):
    """A glossy button with a darker lip under it that shows the press depth."""
    s = Svg(w, h)
    lip = 10
    r = (h - lip) / 2.0 if round_ else min(34, (h - lip) * 0.42)
    s.rect(4, lip + 2, w - 8, h - lip - 4, rx=r, fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.rect(3, 8, w - 6, h - 12, rx=r, fill=shade(color, -0.3), sw=4)
    s.rect(3, 3, w - 6, h - lip - 5, rx=r, fill=s.lin([(0, shade(color, 0.25)), (0.5, color),
                                                       (1, shade(color, -0.08))]), sw=4)
    # the gloss on the upper half
    s.rect(14, 9, w - 28, (h - lip) * 0.34, rx=min(r, (h - lip) * 0.17), fill="#ffffff",
           stroke=None, sw=0, opacity=0.32)
    return s


def round_button(color, d=110):
    s = Svg(d, d + 8)
    c = d / 2.0
    s.circle(c, c + 8, c - 4, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.circle(c, c + 5, c - 4, fill=shade(color, -0.3), sw=4)
    s.circle(c, c, c - 4, fill=s.rad([(0, shade(color, 0.35)), (0.7, color),
                                      (1, shade(color, -0.1))], cx=0.4, cy=0.3, r=0.75), sw=4)
    s.ellipse(c - 6, c - c * 0.45, c * 0.5, c * 0.2, fill="#ffffff", stroke=None, sw=0, opacity=0.35)
    return s


def panel(w, h):
    """The white dialog card with a soft inner frame."""
    s = Svg(w, h)
    s.rect(8, 16, w - 16, h - 20, rx=44, fill=OUT, stroke=None, sw=0, opacity=0.3)
    s.rect(4, 4, w - 8, h - 16, rx=42, fill="#2b3a67", sw=5)
    s.rect(14, 14, w - 28, h - 36, rx=34, fill=s.lin([(0, "#ffffff"), (1, "#eef2fb")]),
           stroke="#c9d3ea", sw=3)
    s.rect(30, 24, w - 60, 14, rx=7, fill="#ffffff", stroke=None, sw=0, opacity=0.9)
    return s


def inset(w, h, color="#e4ebf8"):
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, rx=22, fill=color, stroke="#c9d3ea", sw=3)
    s.rect(6, 6, w - 12, 8, rx=4, fill=OUT, stroke=None, sw=0, opacity=0.06)
    return s


def ribbon(w=520, h=110, color="#ff5a4f"):
    s = Svg(w, h)
    tail = 60
    dark = shade(color, -0.3)
    for sgn in (-1, 1):
        x = 0 if sgn < 0 else w
        pts = [(x, 30), (x - sgn * tail, 30), (x - sgn * tail, h - 10), (x, h - 10),
               (x + sgn * -18, (30 + h - 10) / 2.0)]
        s.poly(pts, fill=dark, sw=4)
        s.poly([(x - sgn * tail, h - 10), (x - sgn * (tail + 0), h - 22),
                (x - sgn * (tail + 24), h - 22)], fill=shade(color, -0.5), sw=3)
    s.rect(tail - 24, 8, w - 2 * tail + 48, h - 30, rx=16, fill=s.lin(
        [(0, shade(color, 0.2)), (1, shade(color, -0.08))]), sw=4)
    s.rect(tail - 10, 16, w - 2 * tail + 20, 14, rx=7, fill="#ffffff", stroke=None, sw=0, opacity=0.3)
    return s


def pill(w=220, h=64):
    s = Svg(w, h)
    s.rect(2, 4, w - 4, h - 6, rx=(h - 6) / 2.0, fill="#1b2340", stroke=None, sw=0, opacity=0.5)
    # Opaque: what passes behind a counter (trees, traffic) must not show through its value.
    s.rect(2, 2, w - 4, h - 6, rx=(h - 6) / 2.0, fill="#2b3a67", stroke="#ffffff", sw=3)
    return s


def card(w=210, h=260, head="#3aa0ff"):
    """An upgrade card: coloured head for its icon, white body for level and price."""
    s = Svg(w, h)
    s.rect(6, 12, w - 12, h - 14, rx=28, fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.rect(4, 4, w - 8, h - 12, rx=28, fill="#ffffff", sw=4)
    s.path("M 4 %s A 28 28 0 0 1 32 4 L %s 4 A 28 28 0 0 1 %s %s L %s %s L 4 %s Z" % (
        32, w - 32, w - 4, 32, w - 4, h * 0.52, h * 0.52), fill=s.lin(
        [(0, shade(head, 0.25)), (1, head)]), sw=4)
    s.rect(18, 14, w - 36, 12, rx=6, fill="#ffffff", stroke=None, sw=0, opacity=0.3)
    return s


def bar_bg(w=420, h=40):
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, rx=(h - 4) / 2.0, fill="#1b2340", stroke="#ffffff", sw=3, opacity=0.9)
    s.rect(8, h * 0.55, w - 16, h * 0.2, rx=h * 0.1, fill="#000000", stroke=None, sw=0, opacity=0.2)
    return s


def bar_fill(color, w=420, h=40):
    s = Svg(w, h)
    s.rect(5, 5, w - 10, h - 10, rx=(h - 10) / 2.0, fill=s.lin(
        [(0, shade(color, 0.35)), (0.55, color), (1, shade(color, -0.2))]), stroke=None, sw=0)
    s.rect(14, 8, w - 28, (h - 10) * 0.3, rx=(h - 10) * 0.15, fill="#ffffff", stroke=None, sw=0,
           opacity=0.45)
    return s


def level_slot(filled):
    w, h = 96, 34
    s = Svg(w, h)
    if filled:
        s.rect(3, 3, w - 6, h - 6, rx=13, fill=s.lin([(0, "#7ff0a4"), (1, "#25a552")]), sw=3)
        s.rect(10, 7, w - 20, 6, rx=3, fill="#ffffff", stroke=None, sw=0, opacity=0.45)
    else:
        s.rect(3, 3, w - 6, h - 6, rx=13, fill="#dfe4ee", stroke=OUT, sw=3)
        s.rect(8, h / 2, w - 16, 6, rx=3, fill=OUT, stroke=None, sw=0, opacity=0.08)
    return s


def level_node(color):
    d = 76
    s = Svg(d, d)
    c = d / 2.0
    s.circle(c, c + 3, c - 4, fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.circle(c, c, c - 4, fill=s.rad([(0, shade(color, 0.35)), (1, color)], cx=0.4, cy=0.3, r=0.7),
             sw=4)
    s.circle(c, c, c - 13, fill=None, stroke="#ffffff", sw=3, opacity=0.6)
    return s


def ring(kind):
    """Income ring track and its fill (a full ring; the game fills it radially)."""
    d = 180
    s = Svg(d, d)
    c = d / 2.0
    if kind == "bg":
        s.circle(c, c + 3, c - 6, fill=OUT, stroke=None, sw=0, opacity=0.25)
        s.circle(c, c, c - 6, fill="#2b3a67", sw=4)
        s.circle(c, c, c - 34, fill=s.rad([(0, "#ffffff"), (1, "#dfe8fb")], cx=0.4, cy=0.35, r=0.7),
                 sw=4)
    else:
        rr = c - 20
        s.circle(c, c, rr, fill=None, stroke=icons.GOLD, sw=22)
        s.circle(c, c, rr + 6, fill=None, stroke="#ffe89a", sw=5, opacity=0.9)
    return s


def dot(color, d=30):
    s = Svg(d, d)
    c = d / 2.0
    s.circle(c, c, c - 2.5, fill=color, sw=3)
    s.circle(c - c * 0.25, c - c * 0.3, c * 0.25, fill="#ffffff", stroke=None, sw=0, opacity=0.5)
    return s


def tile_bg():
    w, h = 150, 200
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 12, rx=24, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(4, 4, w - 8, h - 12, rx=24, fill="#ffffff", stroke="#1b2340", sw=3)
    s.rect(14, 14, w - 28, 16, rx=8, fill="#ffffff", stroke=None, sw=0, opacity=0.6)
    s.ellipse(w / 2, h * 0.78, w * 0.3, 10, fill=OUT, stroke=None, sw=0, opacity=0.12)
    return s


def tile_select():
    w, h = 162, 212
    s = Svg(w, h)
    s.rect(5, 5, w - 10, h - 10, rx=30, fill=None, stroke=OUT, sw=12)
    s.rect(5, 5, w - 10, h - 10, rx=30, fill=None, stroke="#ffffff", sw=7)
    for cx, cy in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        s.circle(cx, cy, 7, fill="#ffffff", stroke=OUT, sw=3)
    return s


def tile_rand():
    w, h = 170, 220
    s = Svg(w, h)
    s.rect(4, 4, w - 8, h - 8, rx=34, fill=s.rad([(0, "#ffffff", 0), (0.7, "#fff3b0", 0.4),
                                                 (1, "#ffc83d", 0.95)]), stroke="#ffc83d", sw=6)
    return s


def page_bar():
    w, h = 640, 90
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 12, rx=30, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(4, 4, w - 8, h - 12, rx=30, fill="#ffffff", stroke=OUT, sw=4)
    s.rect(20, 12, w - 40, 16, rx=8, fill="#ffffff", stroke=None, sw=0, opacity=0.6)
    return s


def day_slot(w=150, h=180, big=False):
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 12, rx=24, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(4, 4, w - 8, h - 12, rx=24, fill="#ffffff", stroke="#2b3a67", sw=4)
    s.rect(4, 4, w - 8, 42, rx=20, fill="#3aa0ff" if not big else "#ff9f1a", sw=4)
    s.rect(16, 10, w - 32, 10, rx=5, fill="#ffffff", stroke=None, sw=0, opacity=0.35)
    return s


def day_cover(w=150, h=180):
    s = Svg(w, h)
    s.rect(4, 4, w - 8, h - 12, rx=24, fill="#1b2340", stroke=None, sw=0, opacity=0.45)
    icons.check(s, w / 2, h / 2 - 2, 44)
    return s


def toggle(on):
    w, h = 130, 64
    s = Svg(w, h)
    col = "#3ccf6e" if on else "#a3aab8"
    s.rect(3, 3, w - 6, h - 6, rx=(h - 6) / 2.0, fill=s.lin([(0, shade(col, -0.15)), (1, col)]), sw=4)
    kx = w - h / 2.0 if on else h / 2.0
    s.circle(kx, h / 2.0 + 2, h / 2.0 - 8, fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.circle(kx, h / 2.0, h / 2.0 - 8, fill="#ffffff", sw=3.5)
    return s


def tag(color="#ff4a4a"):
    w, h = 130, 60
    s = Svg(w, h)
    s.path("M 20 4 L %s 4 Q %s 4 %s 14 L %s %s Q %s %s %s %s L 20 %s L 4 %s Z" % (
        w - 14, w - 4, w - 4, w - 4, h - 14, w - 4, h - 4, w - 14, h - 4, h - 4, h / 2.0),
        fill=s.lin([(0, shade(color, 0.2)), (1, color)]), sw=4)
    s.circle(20, h / 2.0, 5, fill="#ffffff", sw=2.5)
    return s


def tip_banner():
    w, h = 600, 96
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, rx=(h - 4) / 2.0, fill="#1b2340", stroke="#ffc83d", sw=4, opacity=0.88)
    return s


def hand():
    w, h = 100, 130
    s = Svg(w, h)
    sk = "#ffffff"
    # pointing finger up, knuckles below
    s.path("M 36 12 Q 36 2 46 2 Q 56 2 56 12 L 56 56 L 64 52 Q 74 50 76 58 L 80 60 Q 92 58 92 70 "
           "L 92 96 Q 92 124 64 126 L 48 126 Q 26 124 20 102 L 10 78 Q 6 66 18 64 Q 26 62 32 72 "
           "L 36 78 Z", fill=sk, stroke=OUT, sw=5)
    s.path("M 56 58 L 56 76 M 76 60 L 76 78", fill=None, stroke=OUT, sw=3.5)
    s.rect(40, 8, 6, 40, rx=3, fill="#dfe8fb", stroke=None, sw=0)
    s.rect(34, 114, 44, 12, rx=5, fill="#3aa0ff", stroke=OUT, sw=4)
    return s


def joystick(head):
    d = 90 if head else 200
    s = Svg(d, d)
    c = d / 2.0
    if head:
        s.circle(c, c + 3, c - 5, fill=OUT, stroke=None, sw=0, opacity=0.25)
        s.circle(c, c, c - 5, fill=s.rad([(0, "#ffffff"), (1, "#c9d3ea")], cx=0.4, cy=0.35, r=0.7),
                 sw=4)
    else:
        s.circle(c, c, c - 4, fill="#1b2340", stroke="#ffffff", sw=4, opacity=0.35)
    return s


def shop_card():
    w, h = 300, 340
    s = Svg(w, h)
    s.rect(6, 12, w - 12, h - 14, rx=30, fill=OUT, stroke=None, sw=0, opacity=0.25)
    s.rect(4, 4, w - 8, h - 12, rx=30, fill=s.lin([(0, "#ffffff"), (1, "#e4f4ff")]), sw=4)
    s.circle(w / 2, h * 0.4, 96, fill="#4fd2ff", stroke=None, sw=0, opacity=0.18)
    return s


def glow(color="#fff3b0"):
    d = 256
    s = Svg(d, d)
    s.circle(d / 2, d / 2, d / 2, fill=s.rad([(0, color, 1), (0.45, color, 0.55), (1, color, 0)]),
             stroke=None, sw=0)
    return s


def rays():
    d = 600
    s = Svg(d, d)
    c = d / 2.0
    n = 16
    fill = s.rad([(0, "#fff3b0", 0.9), (1, "#fff3b0", 0)], cx=c, cy=c, r=c, user=True)
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n * 0.5)
        s.path("M %s %s L %s %s L %s %s Z" % (c, c, c + c * math.cos(a0), c + c * math.sin(a0),
                                              c + c * math.cos(a1), c + c * math.sin(a1)),
               fill=fill, stroke=None, sw=0)
    return s


def backdrop_card():
    """The dim card behind the run HUD numbers (timer, delivered count)."""
    w, h = 220, 84
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, rx=30, fill="#1b2340", stroke="#ffffff", sw=3, opacity=0.6)
    return s


def countdown_burst():
    d = 300
    s = Svg(d, d)
    c = d / 2.0
    s.star(c, c, c - 6, c * 0.72, points=14, fill="#ffc83d", stroke=OUT, sw=5, rot=-90)
    s.circle(c, c, c * 0.64, fill=s.rad([(0, "#fff3b0"), (1, "#ffb000")], cx=0.4, cy=0.35, r=0.7),
             sw=5)
    return s


def items():
    out = []
    for name, col in BUTTONS.items():
        out.append(("btn_" + name, button(col)))
        out.append(("btn_%s_round" % name, round_button(col)))
    out.append(("btn_start", button("#3ccf6e", 440, 150)))
    out += [("panel", panel(620, 820)), ("panel_small", panel(620, 520)),
            ("panel_inset", inset(540, 200)), ("ribbon", ribbon()),
            ("ribbon_gold", ribbon(color="#ffb000")), ("ribbon_green", ribbon(color="#3ccf6e")),
            ("pill", pill()), ("card", card()), ("card_green", card(head="#3ccf6e")),
            ("card_orange", card(head="#ff9f1a")),
            ("bar_bg", bar_bg()), ("bar_fill_green", bar_fill("#3ccf6e")),
            ("bar_fill_gold", bar_fill("#ffc83d")), ("bar_fill_blue", bar_fill("#3aa0ff")),
            ("bar_fill_red", bar_fill("#ff5a4f")),
            ("level_slot", level_slot(False)), ("level_slot_done", level_slot(True)),
            ("level_node", level_node("#3aa0ff")), ("level_node_next", level_node("#a3aab8")),
            ("ring_bg", ring("bg")), ("ring_fill", ring("fill")),
            ("dot_red", dot("#ff4a4a")), ("page_dot_bg", dot("#c9d3ea", 26)),
            ("page_dot_front", dot("#3aa0ff", 26)),
            ("tile_bg", tile_bg()), ("tile_select", tile_select()), ("tile_rand", tile_rand()),
            ("page_bar", page_bar()), ("day_slot", day_slot()),
            ("day_slot_big", day_slot(310, 180, big=True)), ("day_cover", day_cover()),
            ("day_cover_big", day_cover(310, 180)),
            ("toggle_on", toggle(True)), ("toggle_off", toggle(False)), ("tag", tag()),
            ("tip_banner", tip_banner()), ("hand", hand()), ("joystick_bg", joystick(False)),
            ("joystick_head", joystick(True)), ("shop_card", shop_card()),
            ("glow", glow()), ("light_rays", rays()), ("hud_card", backdrop_card()),
            ("countdown_burst", countdown_burst())]
    return out


def write(root):
    files = []
    for name, s in items():
        path = os.path.join(root, "UI", name + ".svg")
        s.save(path)
        files.append(path)
    return files
