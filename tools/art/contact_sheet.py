#!/usr/bin/env python3
"""Renders the game's art into one labelled PNG, through the same SDL2_image rasteriser the
game uses, so what looks right here looks right in the game.

    python3 tools/art/contact_sheet.py out.png                 # every picture under assets/
    python3 tools/art/contact_sheet.py out.png Car NPC/1       # only these folders or files
    python3 tools/art/contact_sheet.py out.png UI --cell 200 --columns 6
    python3 tools/art/contact_sheet.py out.png Road/1/road --natural   # at the file's own size

Needs libSDL2, libSDL2_image and libSDL2_ttf (the game's own libraries), loaded with ctypes.
"""

import argparse
import ctypes
import ctypes.util
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

SDL_PIXELFORMAT_RGBA32 = 0x16762004  # ABGR8888 on little-endian machines


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8),
                ("a", ctypes.c_uint8)]


def _lib(name, fallback):
    path = ctypes.util.find_library(name) or fallback
    try:
        return ctypes.CDLL(path)
    except OSError:
        sys.exit("contact_sheet: cannot load %s (install the game's SDL2 libraries)" % path)


sdl = _lib("SDL2-2.0", "libSDL2-2.0.so.0")
img = _lib("SDL2_image-2.0", "libSDL2_image-2.0.so.0")
ttf = _lib("SDL2_ttf-2.0", "libSDL2_ttf-2.0.so.0")

SP = ctypes.POINTER(Surface)
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
sdl.SDL_CreateRGBSurfaceWithFormat.restype = SP
sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int,
                                               ctypes.c_int, ctypes.c_uint32]
sdl.SDL_MapRGBA.restype = ctypes.c_uint32
sdl.SDL_MapRGBA.argtypes = [ctypes.c_void_p] + [ctypes.c_uint8] * 4
sdl.SDL_FillRect.argtypes = [SP, ctypes.POINTER(Rect), ctypes.c_uint32]
sdl.SDL_UpperBlit.argtypes = [SP, ctypes.POINTER(Rect), SP, ctypes.POINTER(Rect)]
sdl.SDL_FreeSurface.argtypes = [SP]
sdl.SDL_GetError.restype = ctypes.c_char_p
img.IMG_LoadSizedSVG_RW.restype = SP
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_Load.restype = SP
img.IMG_Load.argtypes = [ctypes.c_char_p]
img.IMG_SavePNG.argtypes = [SP, ctypes.c_char_p]
ttf.TTF_OpenFont.restype = ctypes.c_void_p
ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
ttf.TTF_RenderUTF8_Blended.restype = SP
ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, Color]


def natural_size(path):
    s = img.IMG_Load(path.encode())
    if not s:
        raise RuntimeError("cannot read %s: %s" % (path, sdl.SDL_GetError().decode()))
    w, h = s.contents.w, s.contents.h
    sdl.SDL_FreeSurface(s)
    return w, h


def load(path, width):
    """The picture rasterised `width` pixels wide (SVG) or as it is (PNG)."""
    if path.endswith(".svg"):
        rw = sdl.SDL_RWFromFile(path.encode(), b"rb")
        s = img.IMG_LoadSizedSVG_RW(rw, max(1, int(width)), 0)
        sdl.SDL_RWclose(rw)
    else:
        s = img.IMG_Load(path.encode())
    if not s:
        raise RuntimeError("cannot rasterise %s: %s" % (path, sdl.SDL_GetError().decode()))
    return s


def collect(selection):
    files = []
    for dirpath, _, names in os.walk(ASSETS):
        for n in names:
            if n.endswith((".svg", ".png")):
                files.append(os.path.relpath(os.path.join(dirpath, n), ASSETS))
    files.sort()
    if not selection:
        return files
    keep = []
    for f in files:
        stem = os.path.splitext(f)[0]
        if any(stem == s or f == s or stem.startswith(s.rstrip("/") + "/") for s in selection):
            keep.append(f)
    return keep


def fill(sheet, x, y, w, h, rgba):
    r = Rect(x, y, w, h)
    sdl.SDL_FillRect(sheet, ctypes.byref(r), sdl.SDL_MapRGBA(sheet.contents.format, *rgba))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("out")
    ap.add_argument("select", nargs="*", help="resource folders or paths under assets/")
    ap.add_argument("--cell", type=int, default=160, help="picture box size in pixels")
    ap.add_argument("--columns", type=int, default=0)
    ap.add_argument("--natural", action="store_true", help="draw at the file's own size")
    ap.add_argument("--scale", type=float, default=1.0, help="with --natural: size factor")
    args = ap.parse_args()

    files = collect(args.select)
    if not files:
        sys.exit("contact_sheet: nothing matches")
    ttf.TTF_Init()
    font = ttf.TTF_OpenFont(FONT.encode(), 12)

    items = []
    for f in files:
        path = os.path.join(ASSETS, f)
        nw, nh = natural_size(path)
        if args.natural:
            w, h = nw * args.scale, nh * args.scale
        else:
            k = min(args.cell / nw, args.cell / nh)
            w, h = nw * k, nh * k
        items.append((f, path, (nw, nh), max(1, round(w)), max(1, round(h))))

    label_h = 30
    if args.natural:
        cw = max(i[3] for i in items) + 16
        ch = max(i[4] for i in items) + 16
    else:
        cw = ch = args.cell + 16
    cols = args.columns or max(1, min(len(items), int(math.sqrt(len(items) * 1.6)) or 1))
    cols = min(cols, len(items))
    rows = (len(items) + cols - 1) // cols
    W, H = cols * cw, rows * (ch + label_h)
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32)
    fill(sheet, 0, 0, W, H, (40, 44, 58, 255))

    for idx, (f, path, (nw, nh), w, h) in enumerate(items):
        cx, cy = (idx % cols) * cw, (idx // cols) * (ch + label_h)
        # a checkerboard under each picture shows its transparency
        tile = 12
        for ty in range(0, ch - 8, tile):
            for tx in range(0, cw - 8, tile):
                dark = ((tx // tile) + (ty // tile)) % 2
                fill(sheet, cx + 4 + tx, cy + 4 + ty, min(tile, cw - 8 - tx), min(tile, ch - 8 - ty),
                     (150, 156, 170, 255) if dark else (186, 191, 203, 255))
        s = load(path, w)
        dst = Rect(cx + (cw - s.contents.w) // 2, cy + (ch - s.contents.h) // 2, 0, 0)
        sdl.SDL_UpperBlit(s, None, sheet, ctypes.byref(dst))
        sdl.SDL_FreeSurface(s)
        for line, text in enumerate((os.path.splitext(f)[0], "%dx%d" % (nw, nh))):
            t = ttf.TTF_RenderUTF8_Blended(font, text.encode(), Color(235, 238, 245, 255))
            if t:
                d = Rect(cx + 6, cy + ch + 1 + line * 14, 0, 0)
                src = Rect(0, 0, min(t.contents.w, cw - 10), t.contents.h)
                sdl.SDL_UpperBlit(t, ctypes.byref(src), sheet, ctypes.byref(d))
                sdl.SDL_FreeSurface(t)

    if img.IMG_SavePNG(sheet, args.out.encode()) != 0:
        sys.exit("contact_sheet: cannot write %s: %s" % (args.out, sdl.SDL_GetError().decode()))
    print("%s: %d pictures, %dx%d" % (args.out, len(items), W, H))


if __name__ == "__main__":
    main()
