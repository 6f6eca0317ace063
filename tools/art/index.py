"""Writes assets/README.md: how the pictures are meant to be used and a list of every picture
with its natural size, so the code that lays out prefabs and panels can pick names and sizes.
"""

import os
import re

HEAD = """# Lumen Road pictures

Written by `tools/art/build.py` (run `python3 tools/art/build.py`; it rewrites the picture
folders and this file). Everything here is drawn by those scripts; edit the scripts, not the
SVG files. `python3 tools/art/contact_sheet.py out.png [folders]` renders a labelled sheet
through SDL2_image (the game's rasteriser) and `python3 tools/art/preview_run.py out.png 2`
composes a road segment of scene 2 as the run lays it out. Sounds: `Sound/README.md`.

Sizes are the SVG's width and height: pixels at the 720 x 1280 reference, i.e. canvas units
for UI pictures and 1/100 world unit for world sprites (the engine reads 100 px per unit).

## World sprites

- `Car/<image>_0` drives up (front at the top, tail lights at the bottom) and `Car/<image>`
  drives down (the same car turned round): 80 x 160, the collider's 0.8 x 1.6 at scale 1;
  the run shows them at scale 0.4. The car shadow can reuse the car sprite tinted dark, or
  `FX/shadow_round`.
- `Obstacle/<itemid>` faces left (rotation 0 moves right to left). Its pivot is its lane line:
  place the picture's bottom edge on the line (centre y = lane y + height / 200). Heights:
  big 84 - 96 (4 lanes), middle 46 - 54 (2 lanes), small 15 - 30 (1 lane).
  Multi-part obstacles are `<itemid>_0` (the front, leftmost part), `_1`, ...; suggested
  part centres along x, in units from the front part's centre:

  | itemid | parts (centre x) |
  |---|---|
  | tram | tram_0 0, tram_1 1.70 |
  | boattrailer | boattrailer_0 0, boattrailer_1 1.45 (its tow bar reaches under the jeep) |
  | logtruck | logtruck_0 0, logtruck_1 1.61 |
  | ducks | ducks_0 0, ducks_1 0.34, ducks_1 0.56, ducks_1 0.78 (ducklings share one picture) |
  | penguins | penguins_0 0, penguins_1 0.28, penguins_1 0.50 |
  | cyclists | cyclists_0 0, cyclists_1 0.66, cyclists_2 1.32 |

  Meant to patrol (`isSpecial`): police, lifeguard, sweeper (one per scene). Shadows: `FX/shadow` (120 x 48) scaled to
  the part's length, named with "shadow" so the draw order leaves it alone.
- `NPC/1`..`NPC/4`: 44 x 56, facing left, feet (and a small ground shadow) at the bottom.
- `Gem`: 40 x 40 with its own glow.
- `Road/<scene>/road`: the whole 720 x 1180 segment (scene 1 city, 2 beach, 3 snow); its
  centre is the segment origin, so local y is row (5.9 - y) x 100. Asphalt y -3.7..2.7, the
  lane band -3.5..2.5 with a dash every fourth lane and the centre line at -0.5, the crossing
  along x = 0 from y -3.6 to 2.6, walks above and below, a verge strip at both edges (the
  top edge continues the bottom edge of the segment above).
- `Road/<scene>/pickup` (260 x 130, centre at `topTrans`, y 4.4) and `dropoff` (280 x 160,
  centre at `bottomTrans`, y -5.0) lie behind the groups; the other `Road/<scene>/...`
  pictures are scenery for "Scene/top" with their pivot at the foot (bottom middle), for
  y 5.2 - 5.6.
- `FX/`: `shadow`, `shadow_round` (soft, dark), `spark`, `dot` (white, tint them), `puff`,
  `crash` (the hit), `confetti` (white, tint it).

## Canvas pictures (`UI/`)

- Buttons: `btn_<colour>` 280 x 100 and `btn_<colour>_round` 110 x 118 for green (go,
  claim), orange (buy), yellow, blue (video), red, purple, grey (unavailable); the bottom 10
  units are the lip, so a pressed look is the picture moved down 6 units. `btn_start`
  440 x 150. Draw them at their own aspect: stretching one way squashes the corners.
- Panels: `panel` 620 x 820 and `panel_small` 620 x 520 (the dialog "root" card),
  `panel_inset` for content boxes, `ribbon` / `ribbon_gold` / `ribbon_green` title ribbons
  (text goes over the middle 400 units), `pill` (counter pill; icon on the left, `icon_plus`
  on the right), `card` / `card_green` / `card_orange` (upgrade cards: icon on the coloured
  head, "lv.N" and the price below), `hud_card` (run timer and count), `tip_banner`, `tag`
  (discount label), `shop_card`, `shop_pack0` (first purchase) .. `shop_pack4`.
- Bars: `bar_bg` with `bar_fill_green|gold|blue|red` (filled horizontally; splash uses gold),
  the level bar: `level_node` (current level), `level_node_next`, `level_slot` and
  `level_slot_done` (one per segment).
- Income ring: `ring_bg` under `ring_fill` (radial 360 fill), 180 x 180.
- Car shop: `carshop_bg1`..`3` (page backgrounds), `page_bar` (white: tint with `color1`),
  `tile_bg` (white: tint with `color2`), `tile_select` (white frame: tint with `color3`),
  `tile_rand` (the draw highlight), `page_dot_bg` / `page_dot_front`, `icon_lock`.
- Sign-in: `day_slot` (days 1-6), `day_slot_big` (day 7), `day_cover` / `day_cover_big`
  (the claimed mark, "Cover").
- Lucky wheel: `wheel_sectors` (slice 0 centred straight up, clockwise, 45 degrees each) under
  `wheel_rim` (a ring, clear in the middle), `wheel_pointer` (tip at the bottom) and
  `wheel_hub`; slice pictures `Rand/<pic>`.
- New car and rewards: `light_rays` and `glow` behind the car, `flygift`, `countdown_burst`
  behind the 3-2-1, `hand` (tutorial pointer, fingertip at x 46 of its 100 at the top), `joystick_bg`,
  `joystick_head`, `toggle_on` / `toggle_off`, `dot_red` (notice dot).
- Splash: `splash_bg` (720 x 1280), `splash_car`, `logo_badge` (the title text goes over it).
- Icons `icon_<name>`, 96 x 96: see the list below.
"""


def size_of(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(400)
    m = re.search(r'<svg[^>]*\swidth="([0-9.]+)"[^>]*\sheight="([0-9.]+)"', head)
    return (m.group(1), m.group(2)) if m else ("?", "?")


def write(assets):
    groups = {}
    for dirpath, _, names in os.walk(assets):
        for n in names:
            if not n.endswith(".svg"):
                continue
            full = os.path.join(dirpath, n)
            rel = os.path.relpath(full, assets)[:-4]
            top = rel.split("/")[0] if "/" in rel else "(top)"
            groups.setdefault(top, []).append((rel, size_of(full)))
    lines = [HEAD, "## Every picture", ""]
    for top in sorted(groups):
        items = sorted(groups[top])
        lines.append("**%s** (%d): " % (top, len(items)) +
                     ", ".join("`%s` %sx%s" % (r, w, h) for r, (w, h) in items))
        lines.append("")
    path = os.path.join(assets, "README.md")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    return path
