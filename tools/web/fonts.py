"""Web fonts for the browser build: the desktop's fonts cut down to the characters the game
can show, as WOFF. DejaVu Sans keeps Latin and the common symbols; WenQuanYi Micro Hei keeps
the characters the tables use (its whole face is 5 MB)."""

import glob
import os
import subprocess
import sys

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# Basic Latin, Latin-1, general punctuation, currency, arrows, geometric shapes, symbols.
LATIN_RANGES = "U+0020-007E,U+00A0-00FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+25A0-25FF,U+2600-27BF"


def table_characters(source):
    chars = set()
    for path in sorted(glob.glob(os.path.join(source, "assets", "Data", "*.csv"))):
        with open(path, encoding="utf-8") as f:
            chars.update(f.read())
    # What the code itself writes around the tables' texts: digits, units, signs.
    chars.update(chr(c) for c in range(0x20, 0x7F))
    return "".join(sorted(c for c in chars if c >= " "))


def subset(font, out, *, text=None, unicodes=None):
    args = ["pyftsubset", font, "--flavor=woff", "--output-file=" + out,
            "--layout-features=*", "--font-number=0", "--no-hinting", "--drop-tables+=FFTM"]
    if text is not None:
        args.append("--text=" + text)
    if unicodes is not None:
        args.append("--unicodes=" + unicodes)
    subprocess.run(args, check=True)


def build(source, fonts_dir):
    os.makedirs(fonts_dir, exist_ok=True)
    inputs = [__file__] + glob.glob(os.path.join(source, "assets", "Data", "*.csv"))
    outputs = {
        "DejaVuSans.woff": lambda out: subset(DEJAVU, out, unicodes=LATIN_RANGES, text=latin_text),
        "DejaVuSans-Bold.woff": lambda out: subset(DEJAVU_BOLD, out, unicodes=LATIN_RANGES, text=latin_text),
        "WenQuanYiMicroHei.woff": lambda out: subset(WQY, out, text=all_text),
    }
    newest = max(os.path.getmtime(p) for p in inputs)
    all_text = table_characters(source)
    latin_text = "".join(c for c in all_text if ord(c) < 0x2E80)
    for name, make in outputs.items():
        out = os.path.join(fonts_dir, name)
        if os.path.exists(out) and os.path.getmtime(out) >= newest:
            continue
        make(out)
