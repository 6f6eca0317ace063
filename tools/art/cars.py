"""The 24 rescue cars: "Car/carNN_0" seen driving up (rear toward the viewer) and
"Car/carNN" seen driving down (front toward the viewer), 80 x 160 at scale 1.
"""

import os

from svg import Svg
from vehicles import vehicle

CARS = [
    # page 1, city classics
    dict(kind="hatch", color="#ff5a4f"),
    dict(kind="sedan", color="#ffc83d", extras=["taxi"]),
    dict(kind="hatch", color="#7ccf6a", roof="#f4f7ff"),
    dict(kind="sedan", color="#3aa0ff"),
    dict(kind="van", color="#ff9f1a", roof="#fff1dc"),
    dict(kind="vintage", color="#ff8ccf", roof="#fff0f8"),
    # page 2, speedsters
    dict(kind="sport", color="#f4f7ff", accent="#3aa0ff", extras=["stripes", "spoiler"]),
    dict(kind="sport", color="#3b4258", accent="#ffc83d", extras=["stripes"]),
    dict(kind="sport", color="#b6f04a", accent="#1b2340", extras=["spoiler"]),
    dict(kind="sedan", color="#9b5cff", accent="#ffffff", extras=["stripes"]),
    dict(kind="sport", color="#27c2b0", accent="#ffffff", extras=["stripes", "spoiler"]),
    dict(kind="sport", color="#c9ced9", accent="#ff5a4f", extras=["spoiler"]),
    # page 3, rescue squad
    dict(kind="van", color="#f4f7ff", roof="#ffffff", accent="#ff4a4a",
         extras=["ambulance", "stripe_side", "nowindows"]),
    dict(kind="truck", color="#ff4a4a", bed="#e2463f", extras=["ladder", "lightbar"]),
    dict(kind="sedan", color="#2f4fa8", roof="#f4f7ff", extras=["lightbar"]),
    dict(kind="truck", color="#ffb000", bed="#4a4f5c", extras=["crane"]),
    dict(kind="jeep", color="#4f8a3c", roof="#6fa85a", extras=["rack", "spare"]),
    dict(kind="van", color="#f4f7ff", roof="#f4f7ff", accent="#3aa0ff", extras=["mail", "nowindows"]),
    # page 4, legends
    dict(kind="limo", color="#f2b632", roof="#ffe08a"),
    dict(kind="sport", color="#ff5a4f", accent="#ffc83d", extras=["rocket"]),
    dict(kind="future", color="#4fd2ff", accent="#ffffff"),
    dict(kind="monster", color="#7c4dff", roof="#a98bff"),
    dict(kind="vintage", color="#2aa876", roof="#f7f0d6", accent="#f7f0d6", extras=["twotone"]),
    dict(kind="future", color="#1b2340", accent="#4fd2ff", extras=["glowlines", "dots"]),
]


def draw(spec, view):
    s = Svg(80, 160)
    if view == "down":
        # front toward the viewer: the same car turned upside down, headlights near the bottom
        s.group("translate(0 160) scale(1 -1)")
        vehicle(s, 0, 0, 80, 160, spec, face="front")
        s.end()
    else:
        vehicle(s, 0, 0, 80, 160, spec, face="rear")
    return s


def write(root):
    files = []
    for i, spec in enumerate(CARS):
        name = "car%02d" % (i + 1)
        for view, suffix in (("up", "_0"), ("down", "")):
            path = os.path.join(root, "Car", name + suffix + ".svg")
            draw(spec, view).save(path)
            files.append(path)
    return files
