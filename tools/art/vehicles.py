"""Top-down vehicles, drawn front-up in a W x H frame; used for the player's cars (80 x 160)
and, turned a quarter, for the traffic that crosses the road.
"""

from svg import OUT, shade

GLASS = "#2b3a67"
GLASS_HI = "#8fd3ff"
TYRE = "#2a2f3d"
HEAD = "#fff3b0"
TAIL = "#ff4a4a"

# section boundaries along the body, 0 = front tip, 1 = rear tip:
# (windshield start, roof start, roof end, rear window end)
SECTIONS = {
    "sedan": (0.30, 0.41, 0.66, 0.76),
    "hatch": (0.25, 0.36, 0.78, 0.88),
    "van": (0.13, 0.25, 0.90, 0.95),
    "sport": (0.40, 0.50, 0.66, 0.74),
    "jeep": (0.22, 0.31, 0.84, 0.91),
    "limo": (0.20, 0.27, 0.80, 0.86),
    "truck": (0.12, 0.20, 0.34, 0.36),
    "bus": (0.04, 0.09, 0.97, 0.985),
    "future": (0.24, 0.30, 0.62, 0.70),
    "monster": (0.26, 0.36, 0.70, 0.78),
    "vintage": (0.38, 0.47, 0.70, 0.78),
}


def body_fill(s, color):
    return s.lin([(0, shade(color, -0.18)), (0.22, color), (0.5, shade(color, 0.14)),
                  (0.78, color), (1, shade(color, -0.18))], x1=0, y1=0, x2=1, y2=0)


def vehicle(s, x0, y0, W, H, spec, face=None, sw=4):
    """Draws a vehicle with its front at the top of the frame.

    spec: dict(kind, color, roof, accent, extras=[...]); face: "front" adds headlights and
    grille at the front, "rear" tail lights at the back (the end nearest the viewer).
    """
    kind = spec.get("kind", "sedan")
    color = spec["color"]
    roof = spec.get("roof", shade(color, 0.18))
    accent = spec.get("accent", "#ffffff")
    extras = spec.get("extras", [])
    ws, rs, re, rw = SECTIONS[kind]

    m = W * 0.13                      # room for the tyres on each side
    bx, bw = x0 + m, W - 2 * m
    by, bh = y0 + H * 0.03, H * 0.94
    if kind == "monster":
        bx, bw = x0 + W * 0.2, W * 0.6
    rx = bw * (0.22 if kind in ("van", "bus", "truck", "jeep") else 0.34)
    if kind == "future":
        rx = bw * 0.5

    def Y(u):
        return by + u * bh

    # tyres
    if kind != "future":
        tw = W * (0.2 if kind == "monster" else 0.13)
        th = bh * (0.2 if kind == "monster" else 0.14)
        axles = (0.18, 0.80) if kind != "bus" else (0.14, 0.82)
        if kind == "truck":
            axles = (0.14, 0.62, 0.84)
        for u in axles:
            yy = Y(u) - th / 2
            xl = bx - tw * (0.9 if kind == "monster" else 0.55)
            xr = bx + bw - tw * (0.1 if kind == "monster" else 0.45)
            for xx in (xl, xr):
                s.rect(xx, yy, tw, th, rx=tw * 0.35, fill=TYRE, stroke=OUT, sw=sw * 0.75)
                if kind == "monster":
                    for k in range(3):
                        s.rect(xx + 2, yy + th * (0.2 + 0.25 * k), tw - 4, th * 0.08, fill="#4a4f5c",
                               stroke=None, sw=0)
    else:
        s.ellipse(x0 + W / 2, by + bh * 0.5, bw * 0.62, bh * 0.52, fill="#4fd2ff", stroke=None,
                  sw=0, opacity=0.35)

    # body
    if kind == "truck":
        cab_end = Y(0.36)
        s.rect(bx, by, bw, cab_end - by + rx, rx=rx, fill=body_fill(s, color), stroke=OUT, sw=sw)
        bed_col = spec.get("bed", shade(color, -0.1))
        s.rect(bx - 1, Y(0.37), bw + 2, Y(1) - Y(0.37), rx=rx * 0.4, fill=body_fill(s, bed_col),
               stroke=OUT, sw=sw)
    elif kind == "vintage":
        # separate round fenders
        for u in (0.18, 0.80):
            s.ellipse(bx + 2, Y(u), bw * 0.22, bh * 0.1, fill=shade(color, -0.1), stroke=OUT, sw=sw)
            s.ellipse(bx + bw - 2, Y(u), bw * 0.22, bh * 0.1, fill=shade(color, -0.1), stroke=OUT, sw=sw)
        s.rect(bx + bw * 0.08, by, bw * 0.84, bh, rx=rx, fill=body_fill(s, color), stroke=OUT, sw=sw)
    else:
        s.rect(bx, by, bw, bh, rx=rx, fill=body_fill(s, color), stroke=OUT, sw=sw)

    # a soft sheen along the lit side
    if kind != "future":
        s.rect(bx + bw * 0.08, Y(0.05), bw * 0.1, Y(0.95) - Y(0.05), rx=bw * 0.05, fill="#ffffff",
               stroke=None, sw=0, opacity=0.28)
    else:
        # hover pods at the four corners, each with a glowing strip
        for sgn in (-1, 1):
            for u in (0.2, 0.8):
                px, py = x0 + W / 2 + sgn * bw * 0.42, Y(u)
                s.ellipse(px, py, bw * 0.13, bh * 0.1, fill=shade(color, -0.25), stroke=OUT,
                          sw=sw * 0.7)
                s.rect(px - bw * 0.035, py - bh * 0.06, bw * 0.07, bh * 0.12, rx=bw * 0.03,
                       fill=accent, stroke=None, sw=0, opacity=0.9)
        s.rect(x0 + W / 2 - bw * 0.05, Y(0.72), bw * 0.1, Y(0.99) - Y(0.72), rx=bw * 0.05,
               fill=shade(color, -0.25), stroke=OUT, sw=sw * 0.6)

    # racing stripes under the glass
    if "stripes" in extras:
        sx = bw * 0.1
        for dx in (-sx - bw * 0.06, sx - bw * 0.06):
            s.rect(x0 + W / 2 + dx, by + 3, bw * 0.12, bh - 6, fill=accent, stroke=None, sw=0, opacity=0.9)
    if "twotone" in extras:
        s.rect(bx + 3, Y(0.02), bw - 6, Y(ws) - Y(0.02), rx=rx * 0.7, fill=accent, stroke=None, sw=0)

    # hood crease
    if kind not in ("bus", "future"):
        s.line(x0 + W / 2 - bw * 0.18, Y(0.05), x0 + W / 2 - bw * 0.12, Y(ws) - 3,
               stroke=shade(color, -0.2), sw=sw * 0.45, opacity=0.35)
        s.line(x0 + W / 2 + bw * 0.18, Y(0.05), x0 + W / 2 + bw * 0.12, Y(ws) - 3,
               stroke=shade(color, -0.2), sw=sw * 0.45, opacity=0.35)

    # glass and roof
    inset = bw * 0.1
    gx0, gx1 = bx + inset, bx + bw - inset
    taper = bw * 0.07
    if kind == "future":
        s.ellipse(x0 + W / 2, Y((ws + rw) / 2), bw * 0.36, (Y(rw) - Y(ws)) / 2,
                  fill=s.lin([(0, "#bfe9ff"), (0.45, "#5aa9e6"), (1, GLASS)]), stroke=OUT,
                  sw=sw * 0.8)
        s.ellipse(x0 + W / 2 - bw * 0.1, Y(ws) + (Y(rw) - Y(ws)) * 0.3, bw * 0.08,
                  (Y(rw) - Y(ws)) * 0.14, fill="#ffffff", stroke=None, sw=0, opacity=0.7)
    else:
        # windshield: narrower toward the front
        s.poly([(gx0 + taper, Y(ws)), (gx1 - taper, Y(ws)), (gx1, Y(rs)), (gx0, Y(rs))],
               fill=GLASS, stroke=OUT, sw=sw * 0.75)
        s.poly([(gx0 + taper + 3, Y(ws) + 2), (gx0 + taper + bw * 0.14, Y(ws) + 2),
                (gx0 + bw * 0.06, Y(rs) - 2), (gx0 + 3, Y(rs) - 2)],
               fill=GLASS_HI, stroke=None, sw=0, opacity=0.55)
        # rear window
        if rw > re + 0.005:
            s.poly([(gx0, Y(re)), (gx1, Y(re)), (gx1 - taper, Y(rw)), (gx0 + taper, Y(rw))],
                   fill=GLASS, stroke=OUT, sw=sw * 0.75)
        # roof
        s.rect(gx0 - 1, Y(rs), gx1 - gx0 + 2, Y(re) - Y(rs), rx=bw * 0.12,
               fill=s.lin([(0, shade(roof, 0.12)), (1, roof)], x1=0, y1=0, x2=1, y2=0),
               stroke=OUT, sw=sw * 0.75)
        if kind == "bus" and "nowindows" not in extras:
            # side windows along the roof
            n = 7
            span = Y(re) - Y(rs)
            for i in range(n):
                yy = Y(rs) + span * (i + 0.15) / n
                hh = span / n * 0.7
                s.rect(gx0 - 1, yy, bw * 0.07, hh, fill=GLASS, stroke=None, sw=0)
                s.rect(gx1 - bw * 0.07 + 1, yy, bw * 0.07, hh, fill=GLASS, stroke=None, sw=0)

    # extras on the roof / bed
    cx = x0 + W / 2
    mid_roof = (Y(rs) + Y(re)) / 2
    if "taxi" in extras:
        s.rect(cx - bw * 0.22, mid_roof - bh * 0.035, bw * 0.44, bh * 0.07, rx=3, fill="#ffe27a",
               stroke=OUT, sw=sw * 0.6)
        for i in range(4):
            s.rect(cx - bw * 0.2 + i * bw * 0.1, mid_roof - bh * 0.012, bw * 0.05, bh * 0.024,
                   fill=OUT, stroke=None, sw=0)
    if "lightbar" in extras or "ambulance" in extras:
        yy = Y(rs) + (Y(re) - Y(rs)) * 0.22
        s.rect(cx - bw * 0.34, yy - bh * 0.025, bw * 0.34, bh * 0.05, rx=3, fill="#ff4a4a",
               stroke=OUT, sw=sw * 0.6)
        s.rect(cx, yy - bh * 0.025, bw * 0.34, bh * 0.05, rx=3, fill="#3aa0ff", stroke=OUT,
               sw=sw * 0.6)
    if "ambulance" in extras:
        c = (Y(rs) + Y(re)) / 2 + bh * 0.04
        a = bw * 0.22
        t = bw * 0.08
        s.rect(cx - t, c - a, 2 * t, 2 * a, fill="#ff4a4a", stroke=None, sw=0)
        s.rect(cx - a, c - t, 2 * a, 2 * t, fill="#ff4a4a", stroke=None, sw=0)
    if "ladder" in extras:
        y1, y2 = Y(0.30), Y(0.98)
        s.rect(cx - bw * 0.22, y1, bw * 0.44, y2 - y1, rx=2, fill="#c9ced9", stroke=OUT, sw=sw * 0.6)
        s.rect(cx - bw * 0.12, y1 + 3, bw * 0.24, y2 - y1 - 6, fill=shade(color, -0.1), stroke=None, sw=0)
        k = 7
        for i in range(1, k):
            yy = y1 + (y2 - y1) * i / k
            s.line(cx - bw * 0.2, yy, cx + bw * 0.2, yy, stroke=OUT, sw=sw * 0.5)
    if "crane" in extras:
        s.rect(cx - bw * 0.12, Y(0.45), bw * 0.24, Y(0.95) - Y(0.45), rx=3, fill="#ffc83d",
               stroke=OUT, sw=sw * 0.6)
        s.circle(cx, Y(0.5), bw * 0.14, fill="#4a4f5c", stroke=OUT, sw=sw * 0.6)
        s.path("M %.1f %.1f q %.1f %.1f 0 %.1f" % (cx, Y(0.93), bw * 0.16, bh * 0.03, bh * 0.05),
               fill=None, stroke=OUT, sw=sw * 0.7)
    if "mail" in extras:
        s.rect(bx + 2, mid_roof - bh * 0.03, bw - 4, bh * 0.06, fill=accent, stroke=None, sw=0)
    if "rack" in extras:
        for i in range(4):
            yy = Y(rs) + (Y(re) - Y(rs)) * (0.15 + 0.23 * i)
            s.line(gx0 + 3, yy, gx1 - 3, yy, stroke=OUT, sw=sw * 0.6)
    if "spare" in extras:
        s.circle(cx, Y(0.985), bw * 0.17, fill=TYRE, stroke=OUT, sw=sw * 0.7)
        s.circle(cx, Y(0.985), bw * 0.07, fill="#c9ced9", stroke=None, sw=0)
    if "spoiler" in extras:
        s.rect(bx - 3, Y(0.93), bw + 6, bh * 0.05, rx=3, fill=shade(color, -0.25), stroke=OUT, sw=sw * 0.7)
    if "rocket" in extras:
        s.poly([(cx - bw * 0.18, Y(1.0)), (cx + bw * 0.18, Y(1.0)), (cx, Y(1.0) + bh * 0.05)],
               fill="#ff9f1a", stroke=OUT, sw=sw * 0.5)
        for sgn in (-1, 1):
            s.poly([(cx + sgn * bw * 0.5, Y(0.78)), (cx + sgn * bw * 0.68, Y(0.98)),
                    (cx + sgn * bw * 0.45, Y(0.96))], fill=accent, stroke=OUT, sw=sw * 0.6)
    if "glowlines" in extras:
        s.line(bx + bw * 0.12, Y(0.08), bx + bw * 0.12, Y(0.92), stroke=accent, sw=sw * 0.8)
        s.line(bx + bw * 0.88, Y(0.08), bx + bw * 0.88, Y(0.92), stroke=accent, sw=sw * 0.8)
    if "dots" in extras:
        for u, dx in ((0.12, -0.2), (0.18, 0.22), (0.86, -0.18), (0.9, 0.2)):
            s.circle(cx + dx * bw, Y(u), bw * 0.07, fill=accent, stroke=None, sw=0)
    if "stripe_side" in extras:
        s.rect(bx + 1, Y(0.5) - bh * 0.02, bw - 2, bh * 0.04, fill=accent, stroke=None, sw=0)

    # the end that faces the viewer
    if face == "front":
        s.rect(bx + bw * 0.06, by - 1, bw * 0.88, bh * 0.05, rx=4, fill=shade(color, -0.3),
               stroke=OUT, sw=sw * 0.6)
        s.rect(cx - bw * 0.18, by + bh * 0.006, bw * 0.36, bh * 0.035, rx=2, fill=OUT, stroke=None, sw=0)
        for sgn in (-1, 1):
            s.ellipse(cx + sgn * bw * 0.33, by + bh * 0.035, bw * 0.12, bh * 0.025, fill=HEAD,
                      stroke=OUT, sw=sw * 0.5)
    elif face == "rear":
        s.rect(bx + bw * 0.06, by + bh - bh * 0.05 + 1, bw * 0.88, bh * 0.05, rx=4,
               fill=shade(color, -0.3), stroke=OUT, sw=sw * 0.6)
        for sgn in (-1, 1):
            s.rect(cx + sgn * bw * 0.33 - bw * 0.11, by + bh - bh * 0.06, bw * 0.22, bh * 0.035,
                   rx=3, fill=TAIL, stroke=OUT, sw=sw * 0.5)
    else:
        for sgn in (-1, 1):
            s.ellipse(cx + sgn * bw * 0.32, by + bh * 0.025, bw * 0.1, bh * 0.018, fill=HEAD,
                      stroke=OUT, sw=sw * 0.4)
            s.rect(cx + sgn * bw * 0.32 - bw * 0.08, by + bh * 0.965, bw * 0.16, bh * 0.02,
                   rx=2, fill=TAIL, stroke=None, sw=0)

    # mirrors
    if kind not in ("future", "bus", "monster"):
        for sgn, xx in ((-1, bx), (1, bx + bw)):
            s.ellipse(xx + sgn * bw * 0.05, Y(rs) - bh * 0.01, bw * 0.07, bh * 0.022,
                      fill=color, stroke=OUT, sw=sw * 0.5)


def quarter_turn(s, W, L):
    """Opens a group that turns a front-up drawing of a W x L frame to face left in L x W."""
    s.group("translate(0 %s) rotate(-90)" % W)
