"""A tiny SVG writer for the game's art: only the shapes nanosvg (SDL2_image) draws well.

Paths, rects, circles, ellipses, polygons, linear and radial gradients and group transforms;
no text, no filters, no clip paths, no external references.
"""

import os

OUT = "#1b2340"       # the outline colour of every drawing
SHADOW = "#1b2340"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def shade(c, f):
    """f > 0 mixes toward white, f < 0 toward black."""
    r, g, b = _hex(c)
    if f >= 0:
        r, g, b = (int(round(v + (255 - v) * f)) for v in (r, g, b))
    else:
        r, g, b = (int(round(v * (1 + f))) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def mix(a, b, t):
    ra, ga, ba = _hex(a)
    rb, gb, bb = _hex(b)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in ((ra, rb), (ga, gb), (ba, bb)))


def pct(v):
    """A gradient coordinate over the shape's box; nanosvg reads only percentages that way."""
    return num(float(v) * 100.0) + "%"


def num(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    # -- paint servers ---------------------------------------------------------------
    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient over the shape's box; stops are (offset, colour[, opacity])."""
        gid = self._id("g")
        parts = ['<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">' % (
            gid, pct(x1), pct(y1), pct(x2), pct(y2))]
        for st in stops:
            op = ' stop-opacity="%s"' % num(st[2]) if len(st) > 2 else ""
            parts.append('<stop offset="%s" stop-color="%s"%s/>' % (num(st[0]), st[1], op))
        parts.append("</linearGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        """Radial gradient over the shape's box, or in picture pixels when `user`."""
        gid = self._id("r")
        f = num if user else pct
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        parts = ['<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>' % (
            gid, f(float(cx)), f(float(cy)), f(float(r)), f(float(cx)), f(float(cy)), units)]
        for st in stops:
            op = ' stop-opacity="%s"' % num(st[2]) if len(st) > 2 else ""
            parts.append('<stop offset="%s" stop-color="%s"%s/>' % (num(st[0]), st[1], op))
        parts.append("</radialGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    # -- shapes ----------------------------------------------------------------------
    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra=""):
        a = ' fill="%s"' % (fill if fill else "none")
        if stroke and sw:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, num(sw))
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % num(opacity)
        return a + extra

    def rect(self, x, y, w, h, rx=0, fill="#fff", stroke=OUT, sw=4, opacity=None):
        r = ""
        if rx:
            rr = min(rx, w / 2.0, h / 2.0)
            r = ' rx="%s" ry="%s"' % (num(float(rr)), num(float(rr)))
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            num(float(x)), num(float(y)), num(float(w)), num(float(h)), r,
            self._paint(fill, stroke, sw, opacity)))

    def circle(self, cx, cy, r, fill="#fff", stroke=OUT, sw=4, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            num(float(cx)), num(float(cy)), num(float(r)), self._paint(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill="#fff", stroke=OUT, sw=4, opacity=None):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(float(cx)), num(float(cy)), num(float(rx)), num(float(ry)),
            self._paint(fill, stroke, sw, opacity)))

    def path(self, d, fill="#fff", stroke=OUT, sw=4, opacity=None):
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, sw, opacity)))

    def poly(self, pts, fill="#fff", stroke=OUT, sw=4, opacity=None):
        p = " ".join("%s,%s" % (num(float(x)), num(float(y))) for x, y in pts)
        self.body.append('<polygon points="%s"%s/>' % (p, self._paint(fill, stroke, sw, opacity)))

    def line(self, x1, y1, x2, y2, stroke=OUT, sw=4, opacity=None):
        self.body.append('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            num(float(x1)), num(float(y1)), num(float(x2)), num(float(y2)),
            self._paint(None, stroke, sw, opacity)))

    def polyline(self, pts, stroke=OUT, sw=4, opacity=None):
        p = " ".join("%s,%s" % (num(float(x)), num(float(y))) for x, y in pts)
        self.body.append('<polyline points="%s"%s/>' % (p, self._paint(None, stroke, sw, opacity)))

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % num(opacity)
        self.body.append("<g%s>" % a)

    def end(self):
        self.body.append("</g>")

    # -- composite helpers ---------------------------------------------------------------
    def shadow_rect(self, x, y, w, h, rx=0, dy=6, opacity=0.22):
        self.rect(x, y + dy, w, h, rx, fill=SHADOW, stroke=None, sw=0, opacity=opacity)

    def star(self, cx, cy, r_out, r_in, points=5, fill="#ffc83d", stroke=OUT, sw=3, rot=-90.0):
        import math
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rot + i * 180.0 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(pts, fill=fill, stroke=stroke, sw=sw)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h)
                + ("<defs>" + "".join(self.defs) + "</defs>" if self.defs else "")
                + "".join(self.body) + "</svg>\n")

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())
