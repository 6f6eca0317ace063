"""Road segment art for the three run scenes (1 city, 2 beach, 3 snow), at 100 px per unit.

"Road/<scene>/road" is the whole 7.2 x 11.8 segment; its centre is the segment's origin, so
local y maps to picture row (5.9 - y) x 100. Lanes 0..23 lie from y -3.5 to 2.5 (rows 940 up
to 340); the dashes mark every fourth lane (one big obstacle's height). The car shuttles along
x = 0 over the crossing between the drop-off line (-4.22, row 1012) and the pick-up line
(3.18, row 272). The top edge of one segment meets the bottom edge of the next one up.

"Road/<scene>/pickup" and "dropoff" are the stop and the safe place drawn behind the groups;
the rest are scenery pieces for the "Scene/top" strip (their pivot is their foot).
"""

import os
import random

from svg import OUT, Svg, shade

W, H = 720, 1180


def row(y):
    return (5.9 - y) * 100


THEMES = {
    1: dict(asphalt="#4a4f5c", walk="#d9d4c7", walk_line="#c4bdac", kerb="#b3ab98",
            verge="#7ccf6a", verge_dark="#5fb552", centre="#ffc83d"),
    2: dict(asphalt="#565a66", walk="#e8b878", walk_line="#c98f4e", kerb="#c9a06b",
            verge="#f5dca0", verge_dark="#e8c47c", centre="#ffffff"),
    3: dict(asphalt="#596173", walk="#eef6ff", walk_line="#cfe0f2", kerb="#b9cbe0",
            verge="#ffffff", verge_dark="#dcebfa", centre="#ffc83d"),
}

ROAD_TOP, ROAD_BOTTOM = row(2.7), row(-3.7)      # asphalt rows 320..960
KERB = 10
VERGE = 50


def pavement(s, t, y0, y1, scene, rnd):
    s.rect(0, y0, W, y1 - y0, fill=t["walk"], stroke=None, sw=0)
    if scene == 2:
        # boardwalk planks running along the beach
        for y in range(int(y0) + 20, int(y1), 20):
            s.line(0, y, W, y, stroke=t["walk_line"], sw=2)
        for k in range(int((y1 - y0) / 20)):
            yy = y0 + k * 20
            off = (k * 97) % 180
            for x in range(off, W, 180):
                s.line(x, yy + 2, x, yy + 18, stroke=t["walk_line"], sw=2)
    else:
        for y in range(int(y0) + 40, int(y1), 40):
            s.line(0, y, W, y, stroke=t["walk_line"], sw=2)
        for k in range(int((y1 - y0) / 40) + 1):
            off = 20 if k % 2 else 0
            for x in range(off, W + 40, 40):
                s.line(x, y0 + k * 40, x, min(y1, y0 + k * 40 + 40), stroke=t["walk_line"], sw=2)
    if scene == 3:
        # soft drifts on the snowy walk
        for _ in range(7):
            x = rnd.uniform(20, W - 20)
            y = rnd.uniform(y0 + 20, y1 - 20)
            s.ellipse(x, y, rnd.uniform(24, 50), rnd.uniform(8, 14), fill="#ffffff", stroke=None,
                      sw=0, opacity=0.8)


def verge(s, t, y0, y1, scene, rnd):
    s.rect(0, y0, W, y1 - y0, fill=t["verge"], stroke=None, sw=0)
    for _ in range(16):
        x = rnd.uniform(0, W)
        y = rnd.uniform(y0 + 6, y1 - 6)
        if scene == 1:
            s.path("M %.1f %.1f l 3 -8 l 3 8 l 3 -6 l 3 6" % (x, y + 4), fill=None,
                   stroke=t["verge_dark"], sw=2)
        elif scene == 2:
            s.circle(x, y, rnd.uniform(1.5, 3), fill=t["verge_dark"], stroke=None, sw=0)
        else:
            s.ellipse(x, y, rnd.uniform(10, 20), rnd.uniform(3, 5), fill=t["verge_dark"],
                      stroke=None, sw=0)
    if scene == 2:
        for _ in range(3):
            x = rnd.uniform(40, W - 40)
            y = rnd.uniform(y0 + 12, y1 - 12)
            shell(s, x, y, rnd)


def shell(s, x, y, rnd):
    c = rnd.choice(["#ff9f8a", "#ffffff", "#ffd27a"])
    s.path("M %.1f %.1f a 7 7 0 0 1 14 0 z" % (x - 7, y), fill=c, stroke=OUT, sw=1.5)
    for dx in (-3, 0, 3):
        s.line(x, y, x + dx, y - 5, stroke=shade(c, -0.3), sw=1)


def asphalt(s, t, scene, rnd):
    y0, y1 = ROAD_TOP, ROAD_BOTTOM
    s.rect(0, y0, W, y1 - y0, fill=s.lin([(0, shade(t["asphalt"], -0.08)),
                                           (0.5, t["asphalt"]), (1, shade(t["asphalt"], -0.08))]),
           stroke=None, sw=0)
    # specks and patches so the road is not a flat slab
    for _ in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(y0 + 8, y1 - 8)
        s.circle(x, y, rnd.uniform(1, 2.4), fill=shade(t["asphalt"], rnd.choice([-0.18, 0.12])),
                 stroke=None, sw=0)
    for _ in range(4):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(y0 + 40, y1 - 40)
        s.ellipse(x, y, rnd.uniform(30, 60), rnd.uniform(10, 18),
                  fill=shade(t["asphalt"], -0.1), stroke=None, sw=0, opacity=0.7)
    # kerbs
    s.rect(0, y0, W, KERB, fill=t["kerb"], stroke=None, sw=0)
    s.rect(0, y1 - KERB, W, KERB, fill=t["kerb"], stroke=None, sw=0)
    s.rect(0, y0 + KERB, W, 4, fill=OUT, stroke=None, sw=0, opacity=0.25)
    # solid edge lines just inside the lane band, dashes every fourth lane
    for y in (row(2.55), row(-3.55)):
        s.rect(0, y - 2, W, 4, fill="#f4f7ff", stroke=None, sw=0, opacity=0.9)
    for k in range(1, 6):
        y = row(-3.5 + k)
        if k == 3:
            # the centre line: double, in the scene's centre colour
            s.rect(0, y - 6, W, 4, fill=t["centre"], stroke=None, sw=0)
            s.rect(0, y + 2, W, 4, fill=t["centre"], stroke=None, sw=0)
            continue
        for x in range(10, W, 80):
            s.rect(x, y - 2.5, 44, 5, rx=2.5, fill="#f4f7ff", stroke=None, sw=0, opacity=0.85)
    # the crossing the car drives over
    cx0, cx1 = W / 2 - 48, W / 2 + 48
    y = y0 + KERB + 10
    while y + 20 < y1 - KERB - 6:
        s.rect(cx0, y, cx1 - cx0, 20, rx=3, fill="#ffffff", stroke=None, sw=0, opacity=0.85)
        y += 40
    # manhole covers and, for the snow, heaps along the kerbs
    for x, yy in ((120, row(1.0)), (610, row(-2.0))):
        s.circle(x, yy, 16, fill=shade(t["asphalt"], -0.2), stroke=shade(t["asphalt"], -0.35), sw=3)
        for d in (-6, 0, 6):
            s.line(x - 10, yy + d, x + 10, yy + d, stroke=shade(t["asphalt"], -0.35), sw=2)
    if scene == 3:
        for edge, sgn in ((y0 + KERB, 1), (y1 - KERB, -1)):
            x = 0
            while x < W:
                w = rnd.uniform(40, 90)
                if not (W / 2 - 90 < x + w / 2 < W / 2 + 90):
                    s.ellipse(x + w / 2, edge + sgn * 4, w / 2, rnd.uniform(7, 12), fill="#ffffff",
                              stroke=None, sw=0)
                x += w + rnd.uniform(10, 60)


def road(scene):
    t = THEMES[scene]
    rnd = random.Random(scene * 7919)
    s = Svg(W, H)
    top_walk, bottom_walk = (VERGE, ROAD_TOP), (ROAD_BOTTOM, H - VERGE)
    verge(s, t, 0, VERGE, scene, rnd)
    pavement(s, t, top_walk[0], top_walk[1], scene, rnd)
    pavement(s, t, bottom_walk[0], bottom_walk[1], scene, rnd)
    verge(s, t, H - VERGE, H, scene, rnd)
    # a soft shade where the walk meets the verge
    s.rect(0, VERGE, W, 6, fill=OUT, stroke=None, sw=0, opacity=0.12)
    s.rect(0, H - VERGE - 6, W, 6, fill=OUT, stroke=None, sw=0, opacity=0.12)
    asphalt(s, t, scene, rnd)
    # the car's path across both walks: a lighter strip
    for y0, y1 in (top_walk, bottom_walk):
        s.rect(W / 2 - 50, y0, 100, y1 - y0, fill="#ffffff", stroke=None, sw=0, opacity=0.18)
    return s


# -- the stop and the safe place ---------------------------------------------------------

def pickup(scene):
    """The waiting pad at the top (groups stand within x -1..1, y -0.5..0.5 of its centre)."""
    w, h = 260, 130
    s = Svg(w, h)
    col = {1: "#ffc83d", 2: "#27c2b0", 3: "#3aa0ff"}[scene]
    s.rect(6, 10, w - 12, h - 16, rx=24, fill=OUT, stroke=None, sw=0, opacity=0.18)
    s.rect(4, 4, w - 8, h - 16, rx=24, fill=shade(col, 0.65), stroke=col, sw=5)
    # dashed inner border
    x = 24
    while x < w - 30:
        s.rect(x, 14, 14, 4, rx=2, fill=col, stroke=None, sw=0)
        s.rect(x, h - 30, 14, 4, rx=2, fill=col, stroke=None, sw=0)
        x += 26
    # bus-stop sign at the left end
    s.rect(16, 30, 6, 70, rx=3, fill="#6b7387", sw=2.5)
    s.circle(19, 30, 16, fill=col, sw=3)
    s.circle(19, 30, 8, fill="#ffffff", stroke=None, sw=0)
    s.rect(16, 22, 6, 10, rx=2, fill=col, stroke=None, sw=0)
    s.circle(19, 36, 2.5, fill=col, stroke=None, sw=0)
    return s


def dropoff(scene):
    """The safe place at the bottom, behind the delivered groups."""
    w, h = 280, 160
    s = Svg(w, h)
    s.rect(8, 14, w - 16, h - 18, rx=26, fill=OUT, stroke=None, sw=0, opacity=0.18)
    if scene == 1:
        base, trim, mark = "#e8fbef", "#3ccf6e", "#ff4a4a"
    elif scene == 2:
        base, trim, mark = "#fff4d6", "#ff5a4f", "#ff5a4f"
    else:
        base, trim, mark = "#eaf4ff", "#3aa0ff", "#ff9f1a"
    s.rect(6, 8, w - 12, h - 18, rx=26, fill=base, stroke=trim, sw=5)
    # a roof awning along the back edge with stripes
    s.rect(20, 0, w - 40, 34, rx=10, fill=trim, sw=3.5)
    for x in range(36, w - 40, 36):
        s.rect(x, 2, 18, 30, fill="#ffffff", stroke=None, sw=0, opacity=0.55)
    # the sign of the place: a cross (city), a lifebuoy (beach), a flame (snow)
    cx, cy = w - 46, h / 2 + 12
    s.circle(cx, cy, 24, fill="#ffffff", stroke=OUT, sw=3)
    if scene == 1:
        s.rect(cx - 5, cy - 15, 10, 30, rx=2, fill=mark, stroke=None, sw=0)
        s.rect(cx - 15, cy - 5, 30, 10, rx=2, fill=mark, stroke=None, sw=0)
    elif scene == 2:
        s.circle(cx, cy, 16, fill=None, stroke=mark, sw=9)
        for a in (45, 135, 225, 315):
            s.group("rotate(%d %s %s)" % (a, cx, cy))
            s.rect(cx + 10, cy - 4, 12, 8, fill="#ffffff", stroke=None, sw=0)
            s.end()
    else:
        s.path("M %s %s q -14 -10 -2 -28 q 2 10 8 12 q 6 -8 4 -14 q 14 14 4 30 z" % (cx - 2, cy + 16),
               fill=mark, stroke=OUT, sw=2.5)
        s.path("M %s %s q -6 -6 0 -14 q 6 6 4 14 z" % (cx, cy + 14), fill="#ffe27a", stroke=None,
               sw=0)
    # a welcome mat of dots
    for i in range(5):
        s.circle(40 + i * 28, h - 30, 5, fill=trim, stroke=None, sw=0, opacity=0.6)
    return s


# -- scenery, pivot at the foot ----------------------------------------------------------

def tree(kind="round"):
    w, h = 90, 110
    s = Svg(w, h)
    s.ellipse(45, 100, 30, 8, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.rect(39, 62, 12, 38, rx=5, fill="#8a5a2b", sw=3)
    if kind == "round":
        for cx, cy, r in ((30, 50, 24), (60, 48, 24), (45, 30, 28)):
            s.circle(cx, cy, r, fill="#4fb35e", sw=3.5)
        s.circle(45, 42, 26, fill="#5fc46d", stroke=None, sw=0)
        s.circle(38, 30, 10, fill="#8ee08e", stroke=None, sw=0, opacity=0.8)
    elif kind == "pine":
        for i, (y, r) in enumerate(((78, 38), (56, 30), (34, 22))):
            s.poly([(45 - r, y), (45, y - 34), (45 + r, y)], fill="#2e8f5a", sw=3.5)
            s.poly([(45 - r + 6, y - 3), (45, y - 26), (45 - 4, y - 3)], fill="#48b074", stroke=None,
                   sw=0)
            s.path("M %s %s q %s -10 %s 0 q %s -8 %s 0 z" % (45 - r, y, r / 2, r, r / 2, r),
                   fill="#ffffff", stroke=OUT, sw=2)
        s.circle(45, 6, 6, fill="#ffffff", stroke=OUT, sw=2)
    return s


def palm():
    w, h = 110, 130
    s = Svg(w, h)
    s.ellipse(52, 122, 30, 7, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.path("M 46 122 Q 40 80 56 40 L 64 42 Q 52 80 58 122 Z", fill="#b9834a", stroke=OUT, sw=3)
    for k in range(5):
        s.line(44 + k * 2, 110 - k * 16, 58 + k, 112 - k * 16, stroke="#8a5a2b", sw=2)
    for d in ("M 60 40 Q 30 20 6 44 Q 30 32 60 44 Z", "M 60 40 Q 90 18 106 46 Q 86 32 60 44 Z",
              "M 60 40 Q 44 4 22 12 Q 44 18 60 44 Z", "M 60 40 Q 78 4 98 16 Q 76 18 60 44 Z",
              "M 60 40 Q 64 60 48 76 Q 58 58 60 44 Z"):
        s.path(d, fill="#3ccf6e", stroke=OUT, sw=3)
    for cx in (54, 64):
        s.circle(cx, 46, 6, fill="#8a5a2b", sw=2)
    return s


def lamp(snow=False):
    w, h = 50, 120
    s = Svg(w, h)
    s.ellipse(25, 114, 14, 4, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.rect(21, 30, 8, 84, rx=3, fill="#3b4258", sw=3)
    s.rect(15, 104, 20, 10, rx=3, fill="#3b4258", sw=3)
    s.circle(25, 24, 20, fill="#fff3b0", stroke=None, sw=0, opacity=0.35)
    s.rect(13, 12, 24, 22, rx=6, fill="#ffe27a", sw=3)
    s.path("M 10 14 L 25 2 L 40 14 Z", fill="#3b4258", stroke=OUT, sw=3)
    if snow:
        s.path("M 9 14 Q 25 -2 41 14 Q 25 8 9 14 Z", fill="#ffffff", stroke=OUT, sw=2)
    return s


def kiosk():
    w, h = 130, 110
    s = Svg(w, h)
    s.ellipse(65, 102, 56, 8, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.rect(14, 40, 102, 60, rx=8, fill="#f4f7ff", sw=3.5)
    s.rect(24, 52, 82, 26, rx=4, fill="#2b3a67", sw=3)
    s.rect(28, 55, 24, 20, rx=2, fill="#8fd3ff", stroke=None, sw=0, opacity=0.5)
    s.rect(8, 82, 114, 18, rx=5, fill="#ff9f1a", sw=3)
    s.path("M 4 44 L 18 14 L 112 14 L 126 44 Z", fill="#ff5a4f", stroke=OUT, sw=3.5)
    for k in range(5):
        x = 18 + k * 22
        s.path("M %d 14 L %d 14 L %d 44 L %d 44 Z" % (x + 4, x + 14, x + 17, x + 3),
               fill="#ffffff", stroke=None, sw=0, opacity=0.7)
    return s


def bench():
    w, h = 100, 60
    s = Svg(w, h)
    s.ellipse(50, 54, 44, 5, fill=OUT, stroke=None, sw=0, opacity=0.22)
    for x in (16, 78):
        s.rect(x, 30, 6, 24, rx=2, fill="#3b4258", sw=2.5)
    s.rect(6, 8, 88, 14, rx=4, fill="#c98a4b", sw=3)
    s.rect(6, 26, 88, 12, rx=4, fill="#d99a5b", sw=3)
    return s


def hydrant():
    w, h = 36, 56
    s = Svg(w, h)
    s.ellipse(18, 52, 14, 4, fill=OUT, stroke=None, sw=0, opacity=0.22)
    s.rect(8, 16, 20, 36, rx=5, fill="#ff4a4a", sw=3)
    s.rect(2, 26, 32, 10, rx=4, fill="#e2463f", sw=3)
    s.path("M 8 18 Q 18 2 28 18 Z", fill="#ff4a4a", stroke=OUT, sw=3)
    s.rect(11, 18, 4, 30, rx=2, fill="#ffffff", stroke=None, sw=0, opacity=0.35)
    return s


def umbrella():
    w, h = 120, 120
    s = Svg(w, h)
    s.ellipse(60, 112, 40, 7, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(57, 30, 6, 84, rx=3, fill="#f4f7ff", sw=2.5)
    s.path("M 6 46 Q 60 -16 114 46 Z", fill="#ff5a4f", stroke=OUT, sw=3.5)
    for a, b in ((24, 40), (60, 76)):
        s.path("M %d 46 Q %d 8 60 14 Q %d 14 %d 46 Z" % (a, a + 4, b - 4, b), fill="#ffffff",
               stroke=None, sw=0)
    s.path("M 6 46 Q 60 -16 114 46", fill=None, stroke=OUT, sw=3.5)
    s.rect(20, 96, 70, 16, rx=5, fill="#ffc83d", sw=3)    # towel
    s.rect(20, 102, 70, 4, fill="#3aa0ff", stroke=None, sw=0)
    return s


def sandcastle():
    w, h = 90, 80
    s = Svg(w, h)
    sand, dark = "#f2c879", "#d9a85a"
    s.ellipse(45, 74, 40, 6, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(10, 40, 70, 34, rx=4, fill=sand, sw=3)
    for x in (10, 62):
        s.rect(x, 22, 18, 52, rx=3, fill=sand, sw=3)
        for k in range(3):
            s.rect(x + k * 6, 16, 4, 8, fill=sand, sw=2)
    s.rect(34, 28, 22, 46, rx=3, fill=sand, sw=3)
    s.path("M 39 74 L 39 60 Q 45 52 51 60 L 51 74 Z", fill=dark, stroke=OUT, sw=2.5)
    s.line(45, 28, 45, 6, stroke=OUT, sw=2.5)
    s.poly([(45, 6), (60, 11), (45, 16)], fill="#ff5a4f", sw=2)
    return s


def lifebuoy_stand():
    w, h = 60, 100
    s = Svg(w, h)
    s.ellipse(30, 94, 20, 5, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(26, 20, 8, 74, rx=3, fill="#f4f7ff", sw=3)
    s.circle(30, 40, 20, fill=None, stroke=OUT, sw=14)
    s.circle(30, 40, 20, fill=None, stroke="#ff5a4f", sw=9)
    for a in (45, 135, 225, 315):
        s.group("rotate(%d 30 40)" % a)
        s.rect(44, 35, 12, 10, fill="#ffffff", stroke=None, sw=0)
        s.end()
    return s


def snowman():
    w, h = 70, 100
    s = Svg(w, h)
    s.ellipse(35, 94, 26, 6, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.circle(35, 70, 24, fill="#ffffff", sw=3)
    s.circle(35, 36, 17, fill="#ffffff", sw=3)
    s.rect(22, 8, 26, 16, rx=3, fill="#3b4258", sw=3)
    s.rect(16, 20, 38, 6, rx=3, fill="#3b4258", sw=3)
    s.circle(29, 34, 2.5, fill=OUT, stroke=None, sw=0)
    s.circle(41, 34, 2.5, fill=OUT, stroke=None, sw=0)
    s.poly([(35, 39), (50, 42), (35, 44)], fill="#ff9f1a", sw=2)
    s.path("M 18 52 Q 35 60 52 52 L 52 58 Q 35 66 18 58 Z", fill="#ff5a4f", stroke=OUT, sw=2.5)
    for y in (66, 78):
        s.circle(35, y, 3, fill=OUT, stroke=None, sw=0)
    return s


def sign_post():
    w, h = 70, 100
    s = Svg(w, h)
    s.ellipse(35, 94, 18, 5, fill=OUT, stroke=None, sw=0, opacity=0.2)
    s.rect(31, 30, 8, 64, rx=3, fill="#8a5a2b", sw=3)
    s.path("M 6 14 L 56 14 L 66 28 L 56 42 L 6 42 Z", fill="#3aa0ff", stroke=OUT, sw=3)
    s.path("M 4 16 Q 30 2 58 14 Q 30 10 4 16 Z", fill="#ffffff", stroke=OUT, sw=2)
    for x in (16, 30, 44):
        s.rect(x, 24, 8, 8, rx=2, fill="#ffffff", stroke=None, sw=0)
    return s


SCENERY = {
    1: [("tree", lambda: tree("round")), ("lamp", lamp), ("kiosk", kiosk), ("bench", bench),
        ("hydrant", hydrant)],
    2: [("palm", palm), ("umbrella", umbrella), ("sandcastle", sandcastle),
        ("lifebuoy", lifebuoy_stand)],
    3: [("pine", lambda: tree("pine")), ("lamp", lambda: lamp(snow=True)), ("snowman", snowman),
        ("sign", sign_post)],
}


def write(root):
    files = []
    for scene in (1, 2, 3):
        pieces = [("road", road(scene)), ("pickup", pickup(scene)), ("dropoff", dropoff(scene))]
        pieces += [(n, f()) for n, f in SCENERY[scene]]
        for name, s in pieces:
            path = os.path.join(root, "Road", str(scene), name + ".svg")
            s.save(path)
            files.append(path)
    return files
