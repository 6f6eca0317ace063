#!/usr/bin/env python3
"""Composes the garage and one dialog from the UI pictures at the 720 x 1280 reference, with
sample texts, to judge the pieces together (same rasteriser and fonts as the game).

    python3 tools/art/preview_garage.py out.png
"""

import ctypes
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import contact_sheet as cs  # noqa: E402

W, H = 720, 1280
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def put(sheet, resource, x, y, w=None, h=None):
    """Draws a picture with its top-left at x, y, at its own size or w x h."""
    path = os.path.join(cs.ASSETS, resource + ".svg")
    nw, nh = cs.natural_size(path)
    w = w or (nw * h / nh if h else nw)
    s = cs.load(path, round(w))
    dst = cs.Rect(int(x), int(y), 0, 0)
    cs.sdl.SDL_UpperBlit(s, None, sheet, ctypes.byref(dst))
    cs.sdl.SDL_FreeSurface(s)
    return s


def centred(sheet, resource, cx, cy, w=None, h=None):
    path = os.path.join(cs.ASSETS, resource + ".svg")
    nw, nh = cs.natural_size(path)
    if w is None and h is None:
        w, h = nw, nh
    elif w is None:
        w = nw * h / nh
    elif h is None:
        h = nh * w / nw
    put(sheet, resource, cx - w / 2, cy - h / 2, w)


FONTS = {}


def text(sheet, s, cx, cy, size, color=(255, 255, 255), outline=True):
    key = size
    if key not in FONTS:
        FONTS[key] = cs.ttf.TTF_OpenFont(BOLD.encode(), size)
    font = FONTS[key]
    layers = []
    if outline:
        for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2), (0, 3)):
            layers.append((dx, dy, cs.Color(27, 35, 64, 255)))
    layers.append((0, 0, cs.Color(color[0], color[1], color[2], 255)))
    for dx, dy, col in layers:
        t = cs.ttf.TTF_RenderUTF8_Blended(font, s.encode(), col)
        dst = cs.Rect(int(cx - t.contents.w / 2 + dx), int(cy - t.contents.h / 2 + dy), 0, 0)
        cs.sdl.SDL_UpperBlit(t, None, sheet, ctypes.byref(dst))
        cs.sdl.SDL_FreeSurface(t)


def garage(sheet):
    put(sheet, "Road/1/road", 0, 50)
    put(sheet, "Car/car01_0", 344, 560, 32)
    # top bar
    for i, (icon, value) in enumerate((("gold", "12.5K"), ("diamond", "350"), ("fuel", "28/30"))):
        x = 16 + i * 236
        put(sheet, "UI/pill", x + 20, 24)
        centred(sheet, "UI/icon_" + icon, x + 32, 56, 64)
        text(sheet, value, x + 128, 56, 26)
        if icon != "gold":
            centred(sheet, "UI/icon_plus", x + 226, 56, 44)
    # level bar
    centred(sheet, "UI/level_node", 130, 140)
    text(sheet, "7", 130, 140, 30)
    for k in range(5):
        put(sheet, "UI/level_slot_done" if k < 2 else "UI/level_slot", 176 + k * 76, 124, 70)
    centred(sheet, "UI/level_node_next", 590, 140)
    text(sheet, "8", 590, 140, 30)
    # income ring on the left
    centred(sheet, "UI/ring_bg", 110, 300)
    centred(sheet, "UI/ring_fill", 110, 300)
    centred(sheet, "UI/icon_income", 110, 296, 70)
    text(sheet, "+125/s", 110, 410, 26)
    # right column
    for i, (btn, icon) in enumerate((("orange", "carshop"), ("purple", "shop"), ("blue", "sign"),
                                     ("red", "gift"), ("yellow", "speed"), ("grey", "settings"))):
        y = 220 + i * 124
        centred(sheet, "UI/btn_%s_round" % btn, 640, y, 100)
        centred(sheet, "UI/icon_" + icon, 640, y - 4, 60)
    centred(sheet, "UI/dot_red", 676, 590)
    # start button and upgrade cards
    centred(sheet, "UI/btn_start", 360, 930)
    text(sheet, "START", 340, 920, 44)
    centred(sheet, "UI/icon_fuel", 470, 920, 48)
    for i, (card, icon, lv, price) in enumerate((("card", "rate", "lv.3", "412"),
                                                 ("card_green", "capacity", "lv.2", "360"),
                                                 ("card_orange", "income", "lv.4", "1.03K"))):
        x = 30 + i * 226
        put(sheet, "UI/" + card, x, 1010)
        centred(sheet, "UI/icon_" + icon, x + 105, 1074, 90)
        text(sheet, lv, x + 105, 1170, 26, (43, 58, 103), outline=False)
        centred(sheet, "UI/icon_gold", x + 60, 1220, 36)
        text(sheet, price, x + 120, 1220, 26, (43, 58, 103), outline=False)


def dialog(sheet):
    cs.fill(sheet, 0, 0, W, H, (20, 26, 48, 255))
    put(sheet, "Road/2/road", 0, 50)
    # the dimmed backdrop (a flat colour in the game)
    dim = cs.sdl.SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, cs.SDL_PIXELFORMAT_RGBA32)
    cs.fill(dim, 0, 0, W, H, (15, 20, 40, 170))
    cs.sdl.SDL_UpperBlit(dim, None, sheet, None)
    cs.sdl.SDL_FreeSurface(dim)
    put(sheet, "UI/panel", 50, 260)
    centred(sheet, "UI/ribbon", 360, 280)
    text(sheet, "Lucky Spin", 360, 268, 36)
    centred(sheet, "UI/icon_close", 640, 290, 80)
    centred(sheet, "UI/wheel_sectors", 360, 600, 430)
    centred(sheet, "UI/wheel_rim", 360, 600, 490)
    import math
    pics = ["gold1", "diamond1", "gold2", "car", "gold3", "diamond2", "gold4", "diamond3"]
    for k, p in enumerate(pics):
        a = math.radians(-90 + k * 45)
        centred(sheet, "Rand/" + p, 360 + 150 * math.cos(a), 600 + 150 * math.sin(a), 74)
    centred(sheet, "UI/wheel_hub", 360, 600, 110)
    centred(sheet, "UI/wheel_pointer", 360, 362, 64)
    centred(sheet, "UI/btn_blue", 360, 930)
    centred(sheet, "UI/icon_video", 270, 924, 56)
    text(sheet, "Spin", 385, 922, 38)


def main():
    out = sys.argv[1]
    cs.ttf.TTF_Init()
    sheet = cs.sdl.SDL_CreateRGBSurfaceWithFormat(0, W * 2 + 20, H, 32, cs.SDL_PIXELFORMAT_RGBA32)
    cs.fill(sheet, 0, 0, W * 2 + 20, H, (20, 26, 48, 255))
    left = cs.sdl.SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, cs.SDL_PIXELFORMAT_RGBA32)
    cs.fill(left, 0, 0, W, H, (124, 207, 106, 255))
    garage(left)
    right = cs.sdl.SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, cs.SDL_PIXELFORMAT_RGBA32)
    dialog(right)
    cs.sdl.SDL_UpperBlit(left, None, sheet, None)
    d = cs.Rect(W + 20, 0, 0, 0)
    cs.sdl.SDL_UpperBlit(right, None, sheet, ctypes.byref(d))
    if cs.img.IMG_SavePNG(sheet, out.encode()) != 0:
        sys.exit("preview_garage: cannot write " + out)
    print(out)


if __name__ == "__main__":
    main()
