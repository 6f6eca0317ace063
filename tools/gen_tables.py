#!/usr/bin/env python3
"""Writes the eleven configuration tables under assets/Data and the balance note.

Run from anywhere: python3 tools/gen_tables.py
Deterministic (no randomness, only the standard library). The generated CSV files are
committed; rerun this script after changing a number here rather than editing a CSV.
Rows that other engineers appended to lan.csv (keys this script does not know) are kept,
in their order, after the generated rows.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lan_texts  # noqa: E402  (the English and Chinese texts, kept apart for easy review)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "Data")

# ---------------------------------------------------------------------------
# CSV writing (the game's reader: a double quote switches to quoted mode, "" is one quote)


def cell(v):
    if v is None:
        return ""
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0").rstrip(".")
        if "." not in s:
            s += ".0"
        return s
    s = str(v)
    if any(c in s for c in ',"\n\r\\'):
        return '"' + s.replace('"', '""') + '"'
    return s


def int_list(xs):
    # A list cell always goes in quotes so its separators stay inside the cell.
    return '"' + ",".join(str(x) for x in xs) + '"'


def write_table(name, header, rows, raw_cols=()):
    path = os.path.join(DATA, name + ".csv")
    lines = [",".join(header)]
    for r in rows:
        out = []
        for col, v in zip(header, r):
            out.append(v if col in raw_cols else cell(v))
        lines.append(",".join(out))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return path


# ---------------------------------------------------------------------------
# A port of the game's CSV reader, used to check what we wrote reads back as meant.


def read_cells(text):
    rows, row, cur = [], [], []
    quoted = False
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if quoted:
            nxt = text[i + 1] if i + 1 < n else ""
            if c == "\\" and nxt == '"':
                cur.append('"')
                i += 2
                continue
            if c == '"' and nxt == '"':
                cur.append('"')
                i += 2
                continue
            if c == "\\" and nxt == "n":
                cur.append("\n")
                i += 2
                continue
            if c == '"':
                quoted = False
                row.append("".join(cur))
                cur = []
                i += 1
                if i < n and text[i] == ",":
                    i += 1
                continue
            cur.append(c)
            i += 1
            continue
        if c in "\r\n":
            if cur:
                row.append("".join(cur))
            cur = []
            if row:
                rows.append(row)
            row = []
        elif c == ",":
            row.append("".join(cur))
            cur = []
        elif c == '"':
            quoted = True
        else:
            cur.append(c)
        i += 1
    if cur:
        row.append("".join(cur))
    if row:
        rows.append(row)
    return rows


def read_table(name):
    with open(os.path.join(DATA, name + ".csv"), encoding="utf-8") as f:
        rows = read_cells(f.read())
    header = rows[0]
    out = []
    for r in rows[1:]:
        out.append({h: (r[i] if i < len(r) else "") for i, h in enumerate(header)})
    return header, out


# ---------------------------------------------------------------------------
# Number shaping


def sig3(x):
    """Rounds a positive number to three significant digits (exact int result)."""
    if x < 1000:
        return max(1, int(round(x)))
    e = int(math.floor(math.log10(x))) - 2
    return int(round(x / 10**e)) * 10**e


def big_sig3(base, ratio_num, ratio_den, k):
    """base * (num/den)^k with exact integer arithmetic, rounded to 3 significant digits."""
    v = base * ratio_num**k
    d = ratio_den**k
    q = v // d
    if q < 1000:
        return max(1, (v + d // 2) // d)
    digits = len(str(q))
    unit = 10 ** (digits - 3)
    return ((q + unit // 2) // unit) * unit


# ---------------------------------------------------------------------------
# Cars and car-shop pages

CAR_NAMES = [
    # image, (en, zh) from lan_texts.CARS, velocity
    ("car01", 2.50), ("car02", 2.60), ("car03", 2.70), ("car04", 2.80), ("car05", 2.90), ("car06", 3.00),
    ("car07", 3.15), ("car08", 3.25), ("car09", 3.35), ("car10", 3.45), ("car11", 3.55), ("car12", 3.65),
    ("car13", 3.75), ("car14", 3.85), ("car15", 3.95), ("car16", 4.05), ("car17", 4.15), ("car18", 4.25),
    ("car19", 4.35), ("car20", 4.45), ("car21", 4.55), ("car22", 4.65), ("car23", 4.78), ("car24", 4.90),
]

PAGES = [
    # id, cars, addRate, price, name key, color1 (bar), color2 (tile), color3 (selection), bgIdx
    (1, list(range(1, 7)), 100, 50, "lan.carPage1", "3AA0FFFF", "DCEEFFFF", "FFC83DFF", 1),
    (2, list(range(7, 13)), 150, 120, "lan.carPage2", "3CCF6EFF", "DDF7E5FF", "FF9F1AFF", 2),
    (3, list(range(13, 19)), 200, 250, "lan.carPage3", "FF5A4FFF", "FFE3DFFF", "3AA0FFFF", 3),
    (4, list(range(19, 25)), 300, 480, "lan.carPage4", "9B5CFFFF", "EEE3FFFF", "FFC83DFF", 1),
]

CROSS = 3.18 - (-4.22)  # distance between the drop-off and the pick-up line


def car_rows():
    rows = []
    for i, (image, vel) in enumerate(CAR_NAMES):
        cid = i + 1
        page = next(p for p in PAGES if cid in p[1])
        rows.append([
            cid, "lan.car%02d" % cid, image, "", "", vel,  # body, trail: no pictures, unread
            round(CROSS / vel, 2), page[2], 1.5, float(1 + 5 * (page[0] - 1)),
            page[3], page[3] * (page[1].index(cid) + 1), 2, 10,
        ])
    return rows


# ---------------------------------------------------------------------------
# Obstacles and scenes.  itemid names the resource "Obstacle/<itemid>"; its pictures and parts
# are drawn by tools/art/traffic.py (listed in assets/README.md).  Meant to patrol (special):
# police, lifeguard, sweeper, one per scene.

OBSTACLES = [
    # id, itemid, type, speed, hit
    (101, "bus", 1, 1.5, "metal"),
    (102, "truck", 1, 1.3, "metal"),
    (103, "tram", 1, 1.1, "metal"),
    (104, "camper", 1, 1.4, "metal"),
    (105, "boattrailer", 1, 1.2, "metal"),
    (106, "snowplow", 1, 1.2, "metal"),
    (107, "logtruck", 1, 1.1, "metal"),
    (201, "taxi", 2, 2.6, "metal"),
    (202, "van", 2, 2.2, "metal"),
    (203, "police", 2, 2.0, "metal"),
    (204, "buggy", 2, 2.8, "metal"),
    (205, "icecream", 2, 1.9, "metal"),
    (206, "lifeguard", 2, 2.0, "metal"),
    (207, "snowmobile", 2, 2.9, "metal"),
    (208, "jeep", 2, 2.4, "metal"),
    (209, "sweeper", 2, 1.8, "metal"),
    (210, "sedan", 2, 2.5, "metal"),
    (301, "bike", 3, 1.8, "soft"),
    (302, "scooter", 3, 2.3, "soft"),
    (303, "ducks", 3, 0.7, "soft"),
    (304, "dog", 3, 1.6, "soft"),
    (305, "walker", 3, 1.0, "soft"),
    (306, "cyclists", 3, 1.7, "soft"),
    (307, "crab", 3, 0.8, "soft"),
    (308, "skater", 3, 2.2, "soft"),
    (309, "skier", 3, 2.0, "soft"),
    (310, "penguins", 3, 0.7, "soft"),
    (311, "sled", 3, 1.9, "soft"),
    (312, "snowball", 3, 1.3, "soft"),
]
SPECIAL = {"police", "lifeguard", "sweeper"}

# Ids repeat on purpose: the spawner draws uniformly from each size's list, so an id listed
# four times comes four times as often.  Patrollers never leave the road, so they are listed
# once against the others' four and stay a rare sight.
SCENES = [
    (1, [101, 102, 103] + [201, 202, 210] * 4 + [203] + [301, 302, 303, 304, 305, 306]),
    (2, [104, 105, 101] + [204, 205, 201] * 4 + [206] + [307, 308, 302, 305, 306, 303]),
    (3, [106, 107, 102] + [207, 208, 210] * 4 + [209] + [309, 310, 311, 312, 305]),
]

# ---------------------------------------------------------------------------
# Upgrade levels

LEVELUP_ROWS = 220
HANGUP_BASE = 5          # gold per second at income level 1 (times the car percent / 100)
HANGUP_GROWTH = (142, 100)   # x1.42 per level
COST_SECONDS = 60        # income level 1 costs 60 s of its own base income
COST_GROWTH = (107, 100)     # and every level costs 7% more seconds of income than the last


def levelup_rows():
    rows = []
    for k in range(1, LEVELUP_ROWS + 1):
        hang = big_sig3(HANGUP_BASE, *HANGUP_GROWTH, k - 1)
        # price = hangUp * seconds, seconds growing 4% a level, kept exact
        secs_num = COST_SECONDS * COST_GROWTH[0] ** (k - 1)
        secs_den = COST_GROWTH[1] ** (k - 1)
        hang_cost = sig3_exact(hang * secs_num, secs_den)
        rate_cost = sig3_exact(hang * secs_num * 6, secs_den * 10)
        cap_cost = sig3_exact(hang * secs_num * 8, secs_den * 10)
        rate = 10 + 5 * (k - 1)
        capacity = 2 + (k - 1) // 5
        rows.append([k, rate, rate_cost, capacity, cap_cost, hang, hang_cost])
    # smoothness: every price and income strictly grows
    for a, b in zip(rows, rows[1:]):
        for col in (2, 4, 5, 6):
            assert b[col] > a[col], (a, b)
    return rows


def sig3_exact(num, den):
    q = num // den
    if q < 1000:
        return max(1, (num + den // 2) // den)
    unit = 10 ** (len(str(q)) - 3)
    return ((q + unit // 2) // unit) * unit


# ---------------------------------------------------------------------------
# Levels and their segments

LEVELS = 100
SCENE_OF_BLOCK = [1, 2, 3]


def level_scene(L):
    # ten city levels, ten at the beach, ten in the snow, then the three take turns every five
    if L <= 30:
        return SCENE_OF_BLOCK[(L - 1) // 10]
    return SCENE_OF_BLOCK[((L - 31) // 5) % 3]


def level_segments(L):
    if L <= 3:
        n = 1
    elif L <= 8:
        n = 2
    elif L <= 16:
        n = 3
    elif L <= 30:
        n = 4
    else:
        n = 5
    # every fifth level from 10 on is a longer "rush" level
    if L >= 10 and L % 5 == 0:
        n = min(5, n + 1)
    return n


def level_npc(L):
    return 3 + int(L * 0.45)


def level_npc_pm(L):
    return min(6, 2 + L // 12)


def level_buff(L):
    if L % 10 == 0:
        return 50
    if L % 5 == 0:
        return 20
    return 0


def level_diamond(L):
    d = 5 + L // 5
    if L % 5 == 0:
        d *= 2
    return d


def level_gold_x(L):
    # seconds of garage income; rush levels pay half as much again
    g = 60 + 4 * (L - 1)
    if L >= 10 and L % 5 == 0:
        g = g * 3 // 2
    return g


SLOW_CAR = CAR_NAMES[0][1]  # the first car, the one every player owns
CAREFUL = 2.4                 # a careful player's driving time over the bare shuttle time
CAP_LAG = 6                   # levels a time limit's capacity lags the steady player's
CAP_STEP = 20                 # and levels per passenger it gains at most
GENTLE_UNTIL = 30             # levels over which the road stays light (a person's first hours)


def target_shares(L, s):
    """Big and mid shares meant for a player who keeps upgrading the rescue rate."""
    ramp = min(1.0, (L - 1) / 60.0)
    big = 0.08 + 0.22 * ramp + 0.02 * (s - 1)
    mid = 0.22 + 0.08 * ramp + 0.02 * (s - 1)
    return big, mid


def segment_shape(L, s, rate_ref):
    # A person reacts a quarter of a second late: through level 30 the road stays light
    # (3 at most; a fourth in level 30's last segment failed half its tries), then one more about
    # every eight levels.
    crowd = 0.015 * min(L, GENTLE_UNTIL) + 0.12 * max(0, L - GENTLE_UNTIL) + 0.12 * (s - 1)
    max_obstacle = min(18, int(3 + crowd))
    tb, tm = target_shares(L, s)
    # big / (rate + big) = share  ->  big = rate * share / (1 - share)
    big = max(1, int(round(rate_ref * tb / (1 - tb))))
    mid = max(1, int(round(rate_ref * tm / (1 - tm))))
    return max_obstacle, big, mid


def segment_time(npc, capacity):
    trips = -(-npc // capacity)
    bare = trips * 2 * CROSS / SLOW_CAR
    t = bare * CAREFUL + 6
    return int(5 * math.ceil(t / 5)), trips, bare


# ---------------------------------------------------------------------------
# Base values (one row)

BASE = [
    ("base_buy_price", 100.0), ("base_profit", 5.0),
    ("speex2Cost", 20), ("diamondSpeedX2", 1200), ("adSpeedX2", 600),
    ("offlineTimeMin", 120), ("offlineTimeMax", 7200), ("offlineCost", 30),
    ("nomoreGoldCount", 3), ("diamond2Gas", 10), ("gas2Diamond", 10),
    ("gasMax", 30), ("useGas", 2), ("gasTime", 120),
    ("signReward", "10,15,20,25,30,40,80"),
    ("initGold", 200), ("initDiamond", 50),
    ("minVelocity", 5.0), ("maxVelocity", 15.0), ("minTurnValue", 2.0), ("maxTurnValue", 20.0),
    ("minAngleTurnValue", 5.0), ("maxAngleTurnValue", 15.0),
    ("minAngleTurnBackValue", 2.0), ("maxAngleTurnBackValue", 30.0),
    ("initRandCount", 3), ("adAddRandCount", 3), ("oneAddRandCount", 3),
    ("hasPayFirst", 1),
    ("freeBuyCarTime", 1800), ("maxX3SkipLv", 5), ("likeCarLv", 5), ("giftDayCount", 5),
    ("giftDiamond", 20),
    ("flyDurTime1", 30), ("flyDurTime2", 120), ("flyGiftDiamond", 10), ("flyGiftGold", 60.0),
    ("flyGiftRate", [70, 30]), ("flyGiftMoveTime", 20.0),
    ("InterstitialX", 5), ("InterstitialY", 3), ("autoShowSign", 5), ("freeCarLevelUpTime", 120),
    ("bigMinRate", 0.05), ("midMinRate", 0.1),
]
B = dict(BASE)

RAND = [
    # id, type, name, gold (seconds of income), diamond, weight, pic, multiple
    (1, 1, "lan.randGold30", 30.0, 0, 24, "gold1", 1),
    (2, 2, "lan.randDiamond10", 0.0, 10, 20, "diamond1", 1),
    (3, 1, "lan.randGold60", 60.0, 0, 18, "gold2", 2),
    (4, 3, "lan.randCar", 0.0, 0, 3, "car", 1),
    (5, 1, "lan.randGold120", 120.0, 0, 12, "gold3", 4),
    (6, 2, "lan.randDiamond20", 0.0, 20, 12, "diamond2", 2),
    (7, 1, "lan.randGold300", 300.0, 0, 6, "gold4", 10),
    (8, 2, "lan.randDiamond50", 0.0, 50, 5, "diamond3", 5),
]

SHOP = [
    # id, removeAd, diamond, price, off
    ("lumenroad_first_pay", 1, 300, "$0.99", ""),
    ("lumenroad_pay_item_1", 0, 100, "$0.99", ""),
    ("lumenroad_pay_item_2", 0, 550, "$4.99", "+10%"),
    ("lumenroad_pay_item_3", 0, 1200, "$9.99", "+20%"),
    ("lumenroad_pay_item_4", 0, 2600, "$19.99", "+30%"),
]

# ---------------------------------------------------------------------------
# Economy simulation: a player who starts a run whenever there is fuel for one, always
# takes the plain reward (no videos), and buys the cheapest upgrade whenever gold allows;
# diamonds go into car draws on the cheapest page with a locked car.  No sign-in, gifts,
# wheel, boost or offline pay, so every figure is a floor of what a real player gets.


def run_seconds(L, n_seg, npc, cap, velocity, dodge=1.35):
    t = 0.0
    trips = -(-npc // cap)
    for s in range(n_seg):
        t += 4.0 if s == 0 else 5.0
        t += trips * 2 * CROSS / velocity * dodge
    if n_seg > 3:
        t += 8.0  # the free spin of the lucky wheel
    return t + 6.0  # result panel and the way home


def simulate(levelups, levels):
    lu = {r[0]: r for r in levelups}
    last = levelups[-1]

    def row(k):
        return lu.get(k, last)

    pages = [(p[0], p[1], p[2], p[3]) for p in PAGES]
    owned = [1]
    st = dict(t=0.0, gold=B["initGold"], dia=B["initDiamond"], rate=1, cap=1, hang=1,
              fuel=B["gasMax"], L=1)

    def pct():
        p = 0
        for _, cars, add, _ in pages:
            p += add * sum(1 for c in cars if c in owned)
        lvl = levels[min(st["L"], len(levels)) - 1]
        return p + lvl["buff"]

    def income():
        return row(st["hang"])[5] * pct() // 100

    def buy():
        bought = []
        while True:
            opts = [(row(st["rate"])[2], "rate"), (row(st["cap"])[4], "cap"), (row(st["hang"])[6], "hang")]
            price, what = min(opts)
            if st["gold"] < price:
                break
            st["gold"] -= price
            st[what] += 1
            bought.append((st["t"], what))
        while True:
            page = next((p for p in pages if any(c not in owned for c in p[1])), None)
            if page is None or st["dia"] < page[3]:
                break
            st["dia"] -= page[3]
            owned.append(next(c for c in page[1] if c not in owned))
        return bought

    log = []
    milestones = {}
    first_buys = buy()
    while st["L"] <= len(levels):
        lvl = levels[st["L"] - 1]
        if st["fuel"] < B["useGas"]:
            wait = (B["useGas"] - st["fuel"]) * B["gasTime"]
            st["gold"] += income() * wait
            st["t"] += wait
            st["fuel"] = B["useGas"]
            buy()
            continue
        cap = row(st["cap"])[3]
        vel = max(CAR_NAMES[c - 1][1] for c in owned)
        dur = run_seconds(st["L"], len(lvl["seg"]), lvl["npc"], cap, vel)
        inc = income()
        st["fuel"] = min(B["gasMax"], st["fuel"] - B["useGas"] + int(dur // B["gasTime"]))
        st["gold"] += inc * int(dur)              # the garage keeps paying during the run
        reward = inc * lvl["goldX"]
        st["gold"] += reward
        st["dia"] += lvl["diamond"]
        st["t"] += dur
        for m in (10**6, 10**9, 10**12, 10**15, 10**30):
            if inc >= m and m not in milestones:
                milestones[m] = st["t"]
        log.append(dict(L=st["L"], t=st["t"], dur=dur, income=inc, reward=reward,
                        rate=st["rate"], cap=st["cap"], capv=cap, hang=st["hang"],
                        cars=len(owned), pct=pct(), trips=-(-lvl["npc"] // cap)))
        st["L"] += 1
        buy()
    # the long game: keep the garage running idle (with the fuel-limited runs replaying the
    # last level) until the income passes 10^30
    while st["t"] < 3600 * 24 * 60:
        inc = income()
        for m in (10**6, 10**9, 10**12, 10**15, 10**30):
            if inc >= m and m not in milestones:
                milestones[m] = st["t"]
        if inc >= 10**30:
            break
        lvl = levels[-1]
        cap = row(st["cap"])[3]
        vel = max(CAR_NAMES[c - 1][1] for c in owned)
        dur = run_seconds(lvl["id"], len(lvl["seg"]), lvl["npc"], cap, vel) + \
            B["useGas"] * B["gasTime"]
        st["gold"] += inc * int(dur) + inc * lvl["goldX"]
        st["dia"] += lvl["diamond"]
        st["t"] += dur
        buy()
    return log, first_buys, milestones, st, owned


# ---------------------------------------------------------------------------


def main():
    os.makedirs(DATA, exist_ok=True)
    levelups = levelup_rows()

    # levels first without times, to simulate the capacity a steady player has at each
    levels = []
    for L in range(1, LEVELS + 1):
        n = level_segments(L)
        levels.append(dict(id=L, scene=level_scene(L), seg=[L * 10 + s for s in range(1, n + 1)],
                           buff=level_buff(L), diamond=level_diamond(L), goldX=level_gold_x(L),
                           npc=level_npc(L), npcPM=level_npc_pm(L)))
    log, first_buys, milestones, end_state, owned = simulate(levelups, levels)

    # Each segment's time limit assumes the capacity the simulated player had CAP_LAG levels
    # earlier (a player who also buys income upgrades gets capacity later) and the first car.
    cap_at = {e["L"]: e["capv"] for e in log}
    rate_at = {e["L"]: levelups[e["rate"] - 1][1] for e in log}
    small = []
    seg_info = {}
    for lvl in levels:
        L = lvl["id"]
        # and never more than one extra passenger per CAP_STEP levels: the simulated player
        # outgrows a player who also buys income, whose capacity stalls in the teens
        ref_cap = min(cap_at.get(max(1, L - CAP_LAG), 2), 2 + (L - 1) // CAP_STEP)
        ref_rate = rate_at.get(max(1, L - 3), 10) if L > 3 else 10
        for s, sid in enumerate(lvl["seg"], start=1):
            mo, big, mid = segment_shape(L, s, ref_rate)
            t, trips, bare = segment_time(lvl["npc"], ref_cap)
            small.append([sid, t, mo, big, mid, round(1.0 + 0.02 * L, 2),
                          int_list([0]), int_list([0])])
            seg_info[sid] = (t, trips, bare, ref_cap, ref_rate, big, mid, mo)

    write_table("level", ["id", "scene", "smalllevel", "buff", "diamond", "goldX", "npc", "npcPM"],
                [[l["id"], l["scene"], int_list(l["seg"]), l["buff"], l["diamond"], l["goldX"],
                  l["npc"], l["npcPM"]] for l in levels], raw_cols=("smalllevel",))
    write_table("smalllevel", ["id", "time", "maxObstacle", "big", "mid", "fVelocity", "special",
                               "specialLine"], small, raw_cols=("special", "specialLine"))
    write_table("car", ["id", "name", "image", "body", "trail", "velocity", "time", "reward",
                        "manyBuyRate", "limitLv", "diamondPrice", "accDiamondPrice", "capacity",
                        "weight"], car_rows())
    write_table("scene", ["id", "obstacle"], [[sid, int_list(ids)] for sid, ids in SCENES],
                raw_cols=("obstacle",))
    write_table("obstacle", ["id", "itemid", "type", "speed", "hit"],
                [list(o) for o in OBSTACLES])
    write_table("levelup", ["levelId", "rate", "rateCost", "capacity", "capacityCost", "hangUp",
                            "hangUpCost"], levelups)
    write_table("carshop", ["id", "cars", "addRate", "price", "name", "color1", "color2", "color3",
                            "bgIdx"],
                [[p[0], int_list(p[1])] + list(p[2:]) for p in PAGES], raw_cols=("cars",))
    base_row = []
    for k, v in BASE:
        base_row.append(int_list(v) if isinstance(v, list) else cell(v))
    write_table("base", [k for k, _ in BASE], [base_row], raw_cols=tuple(k for k, _ in BASE))
    write_table("rand", ["id", "type", "name", "gold", "diamond", "weight", "pic", "multiple"],
                [list(r) for r in RAND])
    write_table("shop", ["id", "removeAd", "diamond", "price", "off"], [list(s) for s in SHOP])
    lan_keys = write_lan()

    check_tables()
    write_readme(levels, levelups, log, first_buys, milestones, seg_info, lan_keys)
    print("tables written to", DATA)


def write_lan():
    path = os.path.join(DATA, "lan.csv")
    generated = lan_texts.all_rows()
    keys = {k for k, _, _ in generated}
    assert len(keys) == len(generated), "duplicate lan key"
    kept = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            rows = read_cells(f.read())
        texts = {k: (en, zh) for k, en, zh in generated}
        for r in rows[1:]:
            if r and r[0] in texts and tuple((r + ["", ""])[1:3]) != texts[r[0]]:
                # The generator owns these rows; say which edit it undoes so it can move here.
                print("gen_tables: lan.csv row %s was edited by hand; its text now comes from "
                      "tools/lan_texts.py (move the edit there)" % r[0], file=sys.stderr)
            if r and r[0] not in keys:
                kept.append(r)
                keys.add(r[0])
    lines = ["key,en,zh"]
    for k, en, zh in generated:
        lines.append(",".join(cell(x) for x in (k, en, zh)))
    for r in kept:
        lines.append(",".join(cell(x) for x in r))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return [(k, en, zh) for k, en, zh in generated] + [tuple((r + ["", "", ""])[:3]) for r in kept]


def check_tables():
    """Reads every table back with the game's rules and checks the cross-references."""
    _, lv = read_table("level")
    _, sl = read_table("smalllevel")
    _, cars = read_table("car")
    _, scenes = read_table("scene")
    _, obs = read_table("obstacle")
    _, lus = read_table("levelup")
    _, pages = read_table("carshop")
    bh, base = read_table("base")
    _, rand = read_table("rand")
    _, lan = read_table("lan")
    _, shop = read_table("shop")
    lan_keys = [r["key"] for r in lan]
    assert len(set(lan_keys)) == len(lan_keys) and all(lan_keys)
    lanset = set(lan_keys)
    for r in lan:
        assert r["en"] and r["zh"] and r["en"] != r["zh"], r
    sl_ids = {int(r["id"]) for r in sl}
    for r in sl:
        assert 0 <= int(r["maxObstacle"]) <= 20
        assert int(r["big"]) + 10 > 0 and int(r["mid"]) + 10 > 0
    for r in lv:
        segs = [int(x) for x in r["smalllevel"].split(",")]
        assert 1 <= len(segs) <= 5 and all(s in sl_ids for s in segs), r
        assert int(r["npc"]) >= 1 and int(r["npcPM"]) >= 1
    ob = {int(r["id"]): r for r in obs}
    for r in scenes:
        ids = [int(x) for x in r["obstacle"].split(",")]
        kinds = {int(ob[i]["type"]) for i in ids}
        assert kinds == {1, 2, 3}, r
    assert {int(r["scene"]) for r in lv} == {int(r["id"]) for r in scenes}
    car_ids = [int(r["id"]) for r in cars]
    on_pages = sorted(int(x) for p in pages for x in p["cars"].split(","))
    assert on_pages == sorted(car_ids)
    for r in cars:
        assert r["name"] in lanset
        v = float(r["velocity"])
        assert 1.5 <= CROSS / v <= 3.0, r
    for p in pages:
        assert p["name"] in lanset and 1 <= int(p["bgIdx"]) <= 3
    assert len(rand) == 8 and any(r["type"] == "3" for r in rand)
    for r in rand:
        assert r["name"] in lanset
    assert [r["id"] for r in shop] == [s[0] for s in SHOP]
    assert len(base) == 1 and all(base[0][h] != "" for h in bh)
    assert len(base[0]["signReward"].split(",")) == 7
    assert len(lus) >= 200 and int(lus[-1]["hangUpCost"]) > 10**30 and int(lus[-1]["hangUp"]) > 10**30
    for key in lan_texts.CODE_KEYS:
        assert key in lanset, key


def fmt_secs(s):
    s = int(round(s))
    if s < 120:
        return "%d s" % s
    if s < 7200:
        return "%d min %02d s" % (s // 60, s % 60)
    return "%.1f h" % (s / 3600.0)


def sci(n):
    if n < 10**6:
        return "{:,}".format(n)
    e = len(str(n)) - 1
    return "%.2fe%d" % (n / 10**e, e)


# tools/balance measures the game with these tables and writes its figures between these
# marks in README.md; they are kept as they stand when the note is rewritten.
REPORT_BEGIN = "<!-- balance report: written by tools/balance -->"
REPORT_END = "<!-- end of balance report -->"


def kept_report():
    try:
        with open(os.path.join(DATA, "README.md"), encoding="utf-8") as f:
            text = f.read()
    except OSError:
        text = ""
    a, b = text.find(REPORT_BEGIN), text.find(REPORT_END)
    if a < 0 or b < a:
        return "Not measured yet: run `tools/balance` after `make release`."
    return text[a + len(REPORT_BEGIN):b].strip("\n")


def write_readme(levels, levelups, log, first_buys, milestones, seg_info, lan_rows):
    L1 = levelups[0]
    byL = {e["L"]: e for e in log}
    out = []
    w = out.append
    w("# Lumen Road tables")
    w("")
    w("The eleven tables here are written by `tools/gen_tables.py` (texts in `tools/lan_texts.py`).")
    w("Change the numbers there and rerun `python3 tools/gen_tables.py`; it rewrites the CSV files,")
    w("checks them with the game's CSV rules and cross-references, and rewrites this note.")
    w("Rows that someone appended to `lan.csv` by hand are kept (after the generated rows).")
    w("")
    w("## Balance")
    w("")
    w("Income per second = `hangUp` of the income level x P / 100, where P is the summed")
    w("`addRate` of the owned cars + the level's `buff` (+100 while the boost runs). A new player")
    w("owns car 1 (page 1, addRate 100), so P starts at 100 and the garage shows \"+0%\".")
    w("")
    w("*First upgrade.* A new player has %d gold; the cheapest upgrade (rescue rate) costs %d," % (B["initGold"], L1[2]))
    w("so it can be bought at once (the tutorial's \"tap to buy\"). Income level 1 pays %d gold/s;" % L1[5])
    w("the next prices are %d (capacity) and %d (income). With the first car alone the second" % (L1[4], L1[6]))
    w("upgrade takes %d s of income; the %d starting diamonds draw a second car at once (page 1" % (
        -(-(L1[4] - (B["initGold"] - L1[2])) // L1[5]), B["initDiamond"]))
    w("costs %d), which doubles the income and halves that wait; level 1 alone pays %d s of" % (
        PAGES[0][3], levels[0]["goldX"]))
    w("income (%d gold with two cars), enough for it." % (levels[0]["goldX"] * L1[5] * 2))
    w("")
    w("An income level costs %d s of its own base income at level 1 and" % COST_SECONDS)
    w("%d%% more seconds per level after that (%d s at level 50, %d s at level 100, %d s at level 200)," % (
        COST_GROWTH[0] - 100, levelups[49][6] // levelups[49][5], levelups[99][6] // levelups[99][5], levelups[199][6] // levelups[199][5]))
    w("divided by P/100 and shared with the two other upgrades (rescue rate costs 0.6x and")
    w("capacity 0.8x the income price of the same level).")
    w("")
    w("*Upgrade table.* `hangUp` grows x1.42 per level (3 significant digits): %s at 1, %s at 50," % (sci(levelups[0][5]), sci(levelups[49][5])))
    w("%s at 100, %s at 200, %s at %d (the last row); `hangUpCost` %s at 200." % (
        sci(levelups[99][5]), sci(levelups[199][5]), sci(levelups[-1][5]), len(levelups), sci(levelups[199][6])))
    w("So gold passes 10^15 (\"aa\") and 10^30 (\"ff\") in the long game. `rate` is 10 + 5 per level;")
    w("`capacity` 2 + 1 every five levels (2 at 1, %d at 20, %d at 50, %d at 200)." % (levelups[19][3], levelups[49][3], levelups[199][3]))
    w("")
    w("*A level's length.* Every segment carries `npc` passengers; the car takes `capacity` per")
    w("trip and a trip is 2 x 7.4 units. Car 1 drives 2.5 units/s (5.9 s per trip), car 24 4.9")
    w("(3.0 s). A segment's `time` = ceil5(trips x 5.92 s x %.1f + 6 s), with the trips counted for" % CAREFUL)
    w("the first car and the capacity the simulated steady player (below) had %d levels" % CAP_LAG)
    w("earlier (at most 2 + 1 per %d levels, as a player who buys income too has):" % CAP_STEP)
    w("%d%% slack over the bare shuttle time for waiting at gaps. A careful player has" % round((CAREFUL - 1) * 100))
    w("room for a few waits per trip; one who waits at every gap or never upgrades capacity")
    w("runs out of time on the longer roads. Figures (simulated steady player, own best car,")
    w("35% dodging overhead, countdowns, wheel and result panel included):")
    w("")
    w("| level | segments | npc | capacity | trips | time limit per segment | run length | reward (s of income) |")
    w("|---|---|---|---|---|---|---|---|")
    for L in (1, 2, 5, 10, 20, 30, 40, 60, 80, 100):
        lvl = levels[L - 1]
        e = byL.get(L)
        t, trips, bare, ref_cap = seg_info[lvl["seg"][0]][:4]
        w("| %d | %d | %d | %d (limit assumes %d) | %d | %d s (bare %.0f s) | %s | %d |" % (
            L, len(lvl["seg"]), lvl["npc"], e["capv"], ref_cap, e["trips"], t, bare,
            fmt_secs(e["dur"]), lvl["goldX"]))
    w("")
    w("Obstacle mix: `bigRate` = max(0.05, big / (rate + big)), `midRate` likewise with `mid`.")
    w("Each segment's `big` and `mid` are set so that a player with the simulated player's")
    w("rescue rate of three levels earlier meets the shares below; without rate upgrades")
    w("(rate 10) the big share is much higher, which is what the upgrade is for.")
    w("The road holds few obstacles at once for the first %d levels (`maxObstacle` 3 at most):"
      % GENTLE_UNTIL)
    w("a person reacts about a quarter of a second late")
    w("and can reverse only so often, and denser roads crashed the human-like bot on most")
    w("tries (see the balance report below). After that it gains one every eight levels or so:")
    w("")
    w("| level | segment | rate assumed | big, mid | max on road | big share | mid share | big share at rate 10 |")
    w("|---|---|---|---|---|---|---|---|")
    for L, s in ((1, 1), (5, 2), (10, 4), (20, 1), (20, 5), (40, 3), (60, 5), (100, 5)):
        lvl = levels[L - 1]
        info = seg_info[lvl["seg"][s - 1]]
        ref_rate, big, mid, mo = info[4:8]
        br = max(0.05, big / (ref_rate + big))
        mr = max(0.1, min(1 - br, mid / (ref_rate + mid)))
        w("| %d | %d | %d | %d, %d | %d | %.0f%% | %.0f%% | %.0f%% |" % (
            L, s, ref_rate, big, mid, mo, br * 100, mr * 100, big / (10.0 + big) * 100))
    w("")
    w("*Income growth* (the simulated steady player: runs whenever the fuel allows, plain")
    w("rewards only, buys the cheapest upgrade whenever it can, spends diamonds on car draws;")
    w("no videos, sign-in, gifts, wheel, boost or offline pay, so real players go faster):")
    w("")
    w("| after level | play time | income/s | P (cars + buff) | income level | cars |")
    w("|---|---|---|---|---|---|")
    for L in (1, 5, 10, 20, 30, 40, 50, 60, 80, 100):
        e = byL[L]
        w("| %d | %s | %s | %d%% | %d | %d |" % (L, fmt_secs(e["t"]), sci(e["income"]), e["pct"], e["hang"], e["cars"]))
    w("")
    w("Fuel: %d max, %d per run, one unit per %d s, so a full tank is %d runs and the tank gives one" % (
        B["gasMax"], B["useGas"], B["gasTime"], B["gasMax"] // B["useGas"], ))
    w("run per %d s afterwards; %d diamonds buy %d fuel. Income passes 10^6/s after %s, 10^12/s" % (
        B["useGas"] * B["gasTime"], B["diamond2Gas"], B["gas2Diamond"], fmt_secs(milestones.get(10**6, 0))))
    w("after %s and 10^15/s (\"aa\") after %s of such play%s." % (
        fmt_secs(milestones.get(10**12, 0)), fmt_secs(milestones.get(10**15, 0)),
        (", 10^30/s after %s" % fmt_secs(milestones[10**30])) if 10**30 in milestones else ""))
    w("")
    w("Diamonds: a level pays 5 + level/5 (double on every fifth); the sign-in week pays")
    w("%s; a gift %d, the flying gift %d. Car draws cost %s diamonds on pages 1 to 4; all %d cars" % (
        B["signReward"], B["giftDiamond"], B["flyGiftDiamond"], ", ".join(str(p[3]) for p in PAGES), len(CAR_NAMES)))
    w("cost %d diamonds, and with every car P is %d%%." % (
        sum(p[3] * len(p[1]) for p in PAGES) - PAGES[0][3], sum(p[2] * len(p[1]) for p in PAGES)))
    w("")
    w("## Balance report")
    w("")
    w(REPORT_BEGIN)
    w(kept_report())
    w(REPORT_END)
    w("")
    w("## Tables")
    w("")
    w("- level: %d levels. Scenes: 1 city (levels 1-10), 2 beach (11-20), 3 snow (21-30), then they" % len(levels))
    w("  take turns every five levels. Segments: 1 (levels 1-3), 2 (4-8), 3 (9-16), 4 (17-30), 5")
    w("  after; every fifth level from 10 on has one more (the lucky wheel shows after segment 3")
    w("  of a 4- or 5-segment level). Buff: +20% on every fifth level, +50% on every tenth.")
    w("- smalllevel: id = level x 10 + segment number (level 12 segment 3 is 123).")
    w("- obstacle / scene: the scene lists repeat ids as draw weights. Patrolling obstacles")
    w("  (`isSpecial` in their resource): police (city), lifeguard (beach), sweeper (snow).")
    w("  Parts of every obstacle: `assets/Obstacle/obstacles.json`.")
    w("- rand: eight slices, slice 4 (index 3) is the car.")
    w("- shop: the five products in the order of the store ids.")
    w("")
    w("## Localisation keys")
    w("")
    w("Every key has an English and a Chinese text in `lan.csv`. Texts with `{0}` are formats.")
    w("To add a key, append a row `key,en,zh` to `lan.csv` (quote a cell that holds a comma), or")
    w("add it to `tools/lan_texts.py` and rerun the generator.")
    w("")
    groups = lan_texts.GROUPS
    seen = set()
    for title, keys in groups:
        w("### " + title)
        w("")
        w("| key | en | zh |")
        w("|---|---|---|")
        for k in keys:
            row = next(r for r in lan_rows if r[0] == k)
            seen.add(k)
            w("| `%s` | %s | %s |" % (k, row[1].replace("|", "\\|").replace("\n", " "), row[2].replace("\n", " ")))
        w("")
    extra = [r for r in lan_rows if r[0] not in seen]
    if extra:
        w("### Added by hand to lan.csv")
        w("")
        w("| key | en | zh |")
        w("|---|---|---|")
        for r in extra:
            w("| `%s` | %s | %s |" % (r[0], r[1].replace("\n", " "), r[2].replace("\n", " ")))
        w("")
    with open(os.path.join(DATA, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
