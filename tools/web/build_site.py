"""Lays out the browser build's site next to the .wasm: the page and its glue, the assets
packed into one index and one blob, the web fonts, the icons, the manifest and the service
worker (its version is a hash of everything it caches, so every new build updates it)."""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import fonts  # noqa: E402

PAGE_FILES = ["index.html", "lumen.js", "manifest.webmanifest"]


def pack_assets(source, site):
    root = os.path.join(source, "assets")
    index = {}
    blob = bytearray()
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if name.endswith(".md"):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, "rb") as f:
                data = f.read()
            index[rel] = [len(blob), len(data)]
            blob += data
    write_if_changed(os.path.join(site, "assets.json"), json.dumps(index, separators=(",", ":")).encode())
    write_if_changed(os.path.join(site, "assets.bin"), bytes(blob))


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def icon_svg(source, size, maskable):
    with open(os.path.join(source, "assets", "Car", "car01.svg"), "rb") as f:
        import base64
        car = base64.b64encode(f.read()).decode()
    inner = 0.56 if maskable else 0.7
    radius = 0 if maskable else size * 0.2
    w = size * inner
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">
<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3aa0ff"/>
<stop offset="1" stop-color="#2d5fc9"/></linearGradient></defs>
<rect width="{size}" height="{size}" rx="{radius}" fill="url(#bg)"/>
<image href="data:image/svg+xml;base64,{car}" x="{(size - w) / 2}" y="{(size - w) / 2}" width="{w}" height="{w}"
 preserveAspectRatio="xMidYMid meet"/></svg>"""


def chromium_command():
    command = ["chromium", "--headless", "--disable-gpu", "--hide-scrollbars",
               "--default-background-color=00000000", "--no-first-run"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def make_icons(source, site):
    # The game's art rasterised by the browser that plays it.
    icons = [("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True)]
    car = os.path.join(source, "assets", "Car", "car01.svg")
    for name, size, maskable in icons:
        out = os.path.join(site, name)
        if os.path.exists(out) and os.path.getmtime(out) >= max(os.path.getmtime(car), os.path.getmtime(__file__)):
            continue
        with tempfile.TemporaryDirectory() as tmp:
            page = os.path.join(tmp, "icon.html")
            with open(page, "w") as f:
                f.write("<html><body style='margin:0'>" + icon_svg(source, size, maskable) + "</body></html>")
            subprocess.run(chromium_command() + [f"--window-size={size},{size}", "--screenshot=" + out,
                                                 "file://" + page],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def write_worker(source, site):
    cached = sorted(
        os.path.relpath(os.path.join(folder, n), site).replace(os.sep, "/")
        for folder, _, names in os.walk(site) for n in names
        if not n.startswith(".") and n != "sw.js")
    digest = hashlib.sha256()
    for rel in cached:
        digest.update(rel.encode())
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(source, "web", "sw.js")) as f:
        template = f.read()
    files = ["./"] + cached
    worker = template.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--wasm", required=True)
    args = parser.parse_args()
    os.makedirs(args.site, exist_ok=True)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.source, "web", name), os.path.join(args.site, name))
    pack_assets(args.source, args.site)
    fonts.build(args.source, os.path.join(args.site, "fonts"))
    make_icons(args.source, args.site)
    write_worker(args.source, args.site)


if __name__ == "__main__":
    main()
