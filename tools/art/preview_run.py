#!/usr/bin/env python3
"""Composes one road segment of a scene as the run lays it out (100 px per unit, the car at
scale 0.4, obstacles on their lanes, groups at the stop and the safe place), to judge the
art's proportions together. Same rasteriser as the game (SDL2_image).

    python3 tools/art/preview_run.py out.png [scene]
"""

import ctypes
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import contact_sheet as cs  # noqa: E402

W, H = 720, 1180
LINE_START, LANE = -3.5, 0.25


def px(x, y):
    return int(round(x * 100 + W / 2)), int(round((5.9 - y) * 100))


def blit(sheet, resource, cx, cy, scale=1.0, anchor="center"):
    path = os.path.join(cs.ASSETS, resource + ".svg")
    nw, nh = cs.natural_size(path)
    w, h = max(1, round(nw * scale)), max(1, round(nh * scale))
    s = cs.load(path, w)
    x, y = px(cx, cy)
    if anchor == "foot":          # the pivot is the bottom middle
        dst = cs.Rect(x - s.contents.w // 2, y - s.contents.h, 0, 0)
    elif anchor == "lane":        # sits on its lane line and extends upwards
        dst = cs.Rect(x - s.contents.w // 2, y - s.contents.h, 0, 0)
    else:
        dst = cs.Rect(x - s.contents.w // 2, y - s.contents.h // 2, 0, 0)
    cs.sdl.SDL_UpperBlit(s, None, sheet, ctypes.byref(dst))
    cs.sdl.SDL_FreeSurface(s)


def main():
    out = sys.argv[1]
    scene = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    sheet = cs.sdl.SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, cs.SDL_PIXELFORMAT_RGBA32)
    cs.fill(sheet, 0, 0, W, H, (0, 0, 0, 255))
    blit(sheet, "Road/%d/road" % scene, 0, 0)
    scenery = {1: ["tree", "lamp", "kiosk", "bench", "hydrant", "tree"],
               2: ["palm", "umbrella", "sandcastle", "lifebuoy", "palm", "umbrella"],
               3: ["pine", "lamp", "snowman", "sign", "pine", "pine"]}[scene]
    for i, name in enumerate(scenery):
        x = [-3.0, -2.0, 2.0, 3.0, -1.2, 1.5][i]
        blit(sheet, "Road/%d/%s" % (scene, name), x, 5.55 if i < 4 else 5.2, anchor="foot")
    blit(sheet, "Road/%d/pickup" % scene, 0, 4.4)
    blit(sheet, "Road/%d/dropoff" % scene, 0, -5.0)
    rnd = random.Random(3)
    for k, (x, y) in enumerate(((-0.6, 4.5), (0.1, 4.3), (0.7, 4.6))):
        blit(sheet, "NPC/%d" % (k + 1), x, y)
    blit(sheet, "NPC/4", -0.3, -5.0)
    traffic = {1: [("bus", 17, -1.5), ("taxi", 12, 1.8), ("bike", 9, -2.2), ("tram_0", 3, 1.0),
                   ("tram_1", 3, 2.7), ("ducks_0", 1, -2.6), ("ducks_1", 1, -2.2),
                   ("ducks_1", 1, -1.95), ("police", 7, 2.2), ("walker", 20, 0.9),
                   ("sedan", 14, -2.4)],
               2: [("camper", 18, 1.2), ("buggy", 12, -1.6), ("crab", 9, 2.0), ("icecream", 5, -1.0),
                   ("boattrailer_0", 1, 1.0), ("boattrailer_1", 1, 2.45), ("skater", 21, -2.5),
                   ("lifeguard", 15, 0.6)],
               3: [("snowplow", 18, -1.2), ("snowmobile", 13, 1.8), ("penguins_0", 10, 2.4),
                   ("penguins_1", 10, 2.7), ("penguins_1", 10, 2.95), ("logtruck_0", 2, -2.0),
                   ("logtruck_1", 2, -0.35), ("skier", 21, 1.0), ("jeep", 7, -2.3)]}[scene]
    for name, lane, x in traffic:
        y = LINE_START + LANE * lane
        nw, nh = cs.natural_size(os.path.join(cs.ASSETS, "Obstacle/%s.svg" % name))
        # the soft shadow under the body, a little below it
        sh = cs.load(os.path.join(cs.ASSETS, "FX/shadow.svg"), nw)
        sx, sy = px(x, y)
        dst = cs.Rect(sx - sh.contents.w // 2, sy - nh // 2 - sh.contents.h // 2 + nh // 6, 0, 0)
        cs.sdl.SDL_UpperBlit(sh, None, sheet, ctypes.byref(dst))
        cs.sdl.SDL_FreeSurface(sh)
        blit(sheet, "Obstacle/" + name, x, y, anchor="lane")
    blit(sheet, "FX/shadow_round", 0.05, 1.0 - 0.05, 0.6)
    blit(sheet, "Car/car01_0", 0, 1.0, 0.4)
    blit(sheet, "Gem", 0.9, LINE_START + LANE * 11)
    if cs.img.IMG_SavePNG(sheet, out.encode()) != 0:
        sys.exit("preview_run: cannot write " + out)
    print(out)


if __name__ == "__main__":
    main()
