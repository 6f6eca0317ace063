"""The four passenger figures "NPC/1".."NPC/4": chubby people seen from the front-left,
facing left (the game turns them to walk right), one arm up calling for a ride. 44 x 56 px,
i.e. about half a world unit tall; the count label sits above the head.
"""

import os

from svg import OUT, Svg, shade

W, H = 44, 56

FIGURES = [
    # kid with a cap
    dict(skin="#ffd2a8", hair="#7a3e1d", shirt="#ffc83d", legs="#3aa0ff", hat="cap",
         hat_color="#ff5a4f"),
    # woman with a ponytail
    dict(skin="#e8b48a", hair="#3b2a20", shirt="#9b5cff", legs="#2b3a67", hat="ponytail",
         dress=True),
    # grandpa with a cane
    dict(skin="#ffd2a8", hair="#e6e6e6", shirt="#3ccf6e", legs="#6b7387", hat="bald",
         cane=True),
    # worker in a hard hat
    dict(skin="#c68958", hair="#1b2340", shirt="#ff9f1a", legs="#4a4f5c", hat="helmet",
         hat_color="#ffe27a", vest=True),
]


def figure(f):
    s = Svg(W, H)
    sw = 2.5
    # ground shadow
    s.ellipse(22, 53, 13, 3, fill=OUT, stroke=None, sw=0, opacity=0.22)
    # legs and shoes
    for x in (16, 25):
        s.rect(x, 40, 6, 11, rx=3, fill=f["legs"], sw=sw)
        s.ellipse(x + 2, 51.5, 4.5, 2.5, fill="#3b2a20", sw=2)
    # the raised arm behind the body (waving)
    s.path("M 30 32 Q 37 25 36 15", fill=None, stroke=OUT, sw=7)
    s.path("M 30 32 Q 37 25 36 15", fill=None, stroke=f["shirt"], sw=4)
    s.circle(36, 13.5, 3.6, fill=f["skin"], sw=2)
    # body
    if f.get("dress"):
        s.path("M 15 28 Q 22 24 29 28 L 33 44 Q 22 47 11 44 Z", fill=f["shirt"], sw=sw)
    else:
        s.rect(13, 27, 18, 16, rx=7, fill=f["shirt"], sw=sw)
    s.rect(15, 29, 4, 11, rx=2, fill="#ffffff", stroke=None, sw=0, opacity=0.3)
    if f.get("vest"):
        s.rect(13.5, 34, 17, 3, fill="#f4f7ff", stroke=None, sw=0)
    # the other arm down at the side, hand in front
    s.path("M 15 31 Q 10 36 11 41", fill=None, stroke=OUT, sw=7)
    s.path("M 15 31 Q 10 36 11 41", fill=None, stroke=f["shirt"], sw=4)
    s.circle(11, 42, 3.2, fill=f["skin"], sw=2)
    if f.get("cane"):
        s.path("M 8 42 L 8 52", fill=None, stroke="#7a4a22", sw=3)
        s.path("M 8 42 q 0 -4 4 -3", fill=None, stroke="#7a4a22", sw=3)
    # head
    hx, hy, r = 21, 16, 11
    if f["hat"] == "ponytail":
        s.ellipse(32, 15, 5, 7, fill=f["hair"], sw=sw)
    s.circle(hx, hy, r, fill=f["skin"], sw=sw)
    if f["hat"] == "bald":
        s.path("M 24 7 Q 32 9 31 18 Q 29 12 24 11 Z", fill=f["hair"], stroke=None, sw=0)
        s.path("M 13 19 Q 17 24 21 23", fill=None, stroke=f["hair"], sw=3)   # moustache
    else:
        s.path("M %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z" % (
            hx - r, hy, r, r, hx + r, hy, hx + 3, hy - 6, hx - r, hy),
            fill=f["hair"], stroke=OUT, sw=2)
    if f["hat"] == "cap":
        s.path("M 10 13 A 11 10 0 0 1 32 13 Z", fill=f["hat_color"], sw=2)
        s.path("M 12 12 L 3 13 Q 4 16 12 15 Z", fill=shade(f["hat_color"], -0.15), sw=2)
    elif f["hat"] == "helmet":
        s.path("M 9 14 A 12 11 0 0 1 33 14 Z", fill=f["hat_color"], sw=2)
        s.rect(6, 12.5, 30, 3.5, rx=1.8, fill=shade(f["hat_color"], -0.15), sw=2)
    # face looking left: eyes, cheek, smile
    s.ellipse(15, 17, 1.7, 2.2, fill=OUT, stroke=None, sw=0)
    s.ellipse(21.5, 17, 1.7, 2.2, fill=OUT, stroke=None, sw=0)
    s.circle(14.6, 16.3, 0.6, fill="#ffffff", stroke=None, sw=0)
    s.circle(21.1, 16.3, 0.6, fill="#ffffff", stroke=None, sw=0)
    s.ellipse(25.5, 21, 2.5, 1.6, fill="#ff8a8a", stroke=None, sw=0, opacity=0.6)
    s.path("M 15 22 Q 17.5 24.5 20 22", fill=None, stroke=OUT, sw=1.6)
    return s


def write(root):
    files = []
    for i, f in enumerate(FIGURES):
        path = os.path.join(root, "NPC", "%d.svg" % (i + 1))
        figure(f).save(path)
        files.append(path)
    return files
