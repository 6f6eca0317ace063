// The page's side of the browser build: loads the packed assets and the module, answers
// its WASI calls (a read-only file system over the assets, clocks, random, the console) and
// its own imports (drawing, sound, storage, fetch), and drives it one frame per animation
// frame. Everything the engine decides stays in the module; this only carries it out.
"use strict";

(() => {
  const params = new URLSearchParams(location.search);
  const WIDTH = 720;
  const HEIGHT = 1280;
  const STORAGE_PREFIX = "lumenroad/";
  // The analytics waiting for the server: kept by the game beside its preferences, and not
  // one of them (clearing the preferences keeps it).
  const ANALYTICS_KEY = STORAGE_PREFIX + "#analytics";
  const startedAt = performance.now();

  const lumen = (window.lumen = {
    ready: false,
    frames: 0,
    firstFrameMs: null,
    stats: { frames: 0, totalMs: 0, worstMs: 0, recent: [] },
    log: [],
  });

  // ---- The packed assets: one index and one blob, fetched once (the worker caches them).
  let assetIndex = {};
  let assetBytes = new Uint8Array(0);
  const assetDirs = new Set([""]);
  const utf8 = new TextDecoder();
  const encoder = new TextEncoder();

  function assetData(path) {
    const at = assetIndex[path];
    return at ? assetBytes.subarray(at[0], at[0] + at[1]) : null;
  }

  // ---- WASI: just what wasi-libc asks for, over the assets mounted at /assets.
  const E = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOSYS: 52,
              NOTDIR: 54, NOTCAPABLE: 76 };
  const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
  const preopens = { 3: "/assets", 4: "/data" };
  const files = new Map(); // fd -> { data, pos } or { dir: "path" }
  let nextFd = 5;
  let memory = null;
  let exports = null;
  const lines = { 1: "", 2: "" };

  const mem = () => new DataView(memory.buffer);
  const bytes = (ptr, len) => new Uint8Array(memory.buffer, ptr, len);
  const text = (ptr, len) => utf8.decode(bytes(ptr, len));

  function resolve(dirFd, path) {
    const root = preopens[dirFd] ?? files.get(dirFd)?.dir;
    if (root === undefined) return null;
    const parts = [];
    for (const part of (root + "/" + path).split("/")) {
      if (part === "" || part === ".") continue;
      if (part === "..") parts.pop();
      else parts.push(part);
    }
    return "/" + parts.join("/");
  }

  // An absolute path's asset: { file } or { dir } or null.
  function lookup(absolute) {
    if (absolute === "/assets" || absolute === "/data") return { dir: absolute };
    if (!absolute.startsWith("/assets/")) return null;
    const rel = absolute.slice("/assets/".length);
    if (assetIndex[rel]) return { file: rel };
    if (assetDirs.has(rel)) return { dir: absolute };
    return null;
  }

  function flushLine(fd, chunk) {
    lines[fd] += chunk;
    let nl;
    while ((nl = lines[fd].indexOf("\n")) >= 0) {
      const line = lines[fd].slice(0, nl);
      lines[fd] = lines[fd].slice(nl + 1);
      lumen.log.push(line);
      if (lumen.log.length > 500) lumen.log.shift();
      if (fd === 2 && line.startsWith("error")) console.error(line);
      else if (fd === 2 && line.startsWith("warning")) console.warn(line);
      else console.log(line);
    }
  }

  function writeFilestat(ptr, type, size) {
    const v = mem();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(ptr + i, 0n, true);
    v.setUint8(ptr + 16, type);
    v.setBigUint64(ptr + 24, 1n, true);
    v.setBigUint64(ptr + 32, BigInt(size), true);
  }

  const wasi = {
    args_sizes_get(count, size) { mem().setUint32(count, 0, true); mem().setUint32(size, 0, true); return 0; },
    args_get() { return 0; },
    environ_sizes_get(count, size) { mem().setUint32(count, 0, true); mem().setUint32(size, 0, true); return 0; },
    environ_get() { return 0; },
    clock_time_get(id, _precision, out) {
      // 0 realtime, else monotonic; nanoseconds.
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n
                          : BigInt(Math.round(performance.now() * 1e6));
      mem().setBigUint64(out, ns, true);
      return 0;
    },
    random_get(ptr, len) {
      for (let at = 0; at < len; at += 65536) {
        crypto.getRandomValues(bytes(ptr + at, Math.min(65536, len - at)));
      }
      return 0;
    },
    proc_exit(code) { throw new Error("the game stopped (exit " + code + ")"); },
    fd_write(fd, iovs, count, written) {
      const v = mem();
      let total = 0;
      for (let i = 0; i < count; i++) {
        const ptr = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        if (fd === 1 || fd === 2) flushLine(fd, text(ptr, len));
        total += len;
      }
      v.setUint32(written, total, true);
      return fd === 1 || fd === 2 ? 0 : E.BADF;
    },
    fd_read(fd, iovs, count, read) {
      const f = files.get(fd);
      if (!f || !f.data) return E.BADF;
      const v = mem();
      let total = 0;
      for (let i = 0; i < count; i++) {
        const ptr = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        const n = Math.min(len, f.data.length - f.pos);
        bytes(ptr, n).set(f.data.subarray(f.pos, f.pos + n));
        f.pos += n;
        total += n;
        if (n < len) break;
      }
      v.setUint32(read, total, true);
      return 0;
    },
    fd_seek(fd, offset, whence, out) {
      const f = files.get(fd);
      if (!f || !f.data) return E.BADF;
      const base = whence === 0 ? 0 : whence === 1 ? f.pos : f.data.length;
      const pos = base + Number(offset);
      if (pos < 0) return E.INVAL;
      f.pos = pos;
      mem().setBigUint64(out, BigInt(pos), true);
      return 0;
    },
    fd_close(fd) { return files.delete(fd) ? 0 : E.BADF; },
    fd_fdstat_get(fd, out) {
      let type;
      if (fd <= 2) type = FILETYPE.CHAR;
      else if (preopens[fd] || files.get(fd)?.dir) type = FILETYPE.DIR;
      else if (files.get(fd)) type = FILETYPE.FILE;
      else return E.BADF;
      const v = mem();
      v.setUint8(out, type);
      v.setUint16(out + 2, 0, true);
      v.setBigUint64(out + 8, 0xffffffffffffffffn, true);
      v.setBigUint64(out + 16, 0xffffffffffffffffn, true);
      return 0;
    },
    fd_filestat_get(fd, out) {
      const f = files.get(fd);
      if (!f) return preopens[fd] ? (writeFilestat(out, FILETYPE.DIR, 0), 0) : E.BADF;
      writeFilestat(out, f.data ? FILETYPE.FILE : FILETYPE.DIR, f.data ? f.data.length : 0);
      return 0;
    },
    fd_prestat_get(fd, out) {
      const name = preopens[fd];
      if (!name) return E.BADF;
      mem().setUint8(out, 0);
      mem().setUint32(out + 4, encoder.encode(name).length, true);
      return 0;
    },
    fd_prestat_dir_name(fd, ptr, len) {
      const name = preopens[fd];
      if (!name) return E.BADF;
      bytes(ptr, len).set(encoder.encode(name).subarray(0, len));
      return 0;
    },
    path_filestat_get(dirFd, _flags, ptr, len, out) {
      const absolute = resolve(dirFd, text(ptr, len));
      const found = absolute && lookup(absolute);
      if (!found) return E.NOENT;
      if (found.file) writeFilestat(out, FILETYPE.FILE, assetIndex[found.file][1]);
      else writeFilestat(out, FILETYPE.DIR, 0);
      return 0;
    },
    path_open(dirFd, _dirflags, ptr, len, oflags, rights, _inheriting, _fdflags, out) {
      const absolute = resolve(dirFd, text(ptr, len));
      if (!absolute) return E.BADF;
      const found = lookup(absolute);
      // Read-only: creating, truncating or writing is refused (the game keeps its record in
      // the browser's storage, not in files).
      const writing = (oflags & (1 | 8)) !== 0 || (BigInt(rights) & 0x40n) !== 0n;
      if (writing) return found ? E.NOTCAPABLE : E.NOENT;
      if (!found) return E.NOENT;
      if ((oflags & 2) && !found.dir) return E.NOTDIR;
      const fd = nextFd++;
      files.set(fd, found.file ? { data: assetData(found.file), pos: 0 } : { dir: found.dir });
      mem().setUint32(out, fd, true);
      return 0;
    },
    path_create_directory(dirFd, ptr, len) {
      const absolute = resolve(dirFd, text(ptr, len));
      return absolute && lookup(absolute) ? E.EXIST : E.NOTCAPABLE;
    },
    fd_readdir() { return E.NOSYS; },
    fd_fdstat_set_flags() { return E.NOTCAPABLE; },
    fd_filestat_set_size() { return E.NOTCAPABLE; },
    path_remove_directory() { return E.NOTCAPABLE; },
    path_unlink_file() { return E.NOTCAPABLE; },
    path_rename() { return E.NOTCAPABLE; },
    fd_sync() { return 0; },
    fd_datasync() { return 0; },
    sched_yield() { return 0; },
    poll_oneoff() { return E.NOSYS; },
  };

  // ---- Drawing: the frame's draw lists on a 2D canvas.
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  let scale = 1; // backing-store pixels per game pixel
  const images = new Map(); // resource path -> HTMLImageElement (decoded) or null (missing)
  const tinted = new Map();
  const targets = new Map(); // render texture name -> { raw, blurred }

  function fit() {
    // The whole 9:16 game inside the viewport, centred; the page's background is the bars.
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const cssW = Math.min(vw, (vh * WIDTH) / HEIGHT);
    const cssH = (cssW * HEIGHT) / WIDTH;
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    canvas.style.left = (vw - cssW) / 2 + "px";
    canvas.style.top = (vh - cssH) / 2 + "px";
    const dpr = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(cssW * dpr));
    canvas.height = Math.max(1, Math.round(cssH * dpr));
    scale = canvas.width / WIDTH;
    tinted.clear();
  }

  function css(r, g, b, a) {
    return `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;
  }

  function assetFor(path) {
    for (const ext of ["", ".svg", ".png"]) {
      if (assetIndex[path + ext]) return path + ext;
    }
    return null;
  }

  function loadImage(file) {
    return new Promise((done) => {
      const type = file.endsWith(".svg") ? "image/svg+xml" : "image/png";
      const url = URL.createObjectURL(new Blob([assetData(file)], { type }));
      const img = new Image();
      img.onload = () => done(img);
      img.onerror = () => done(null);
      img.src = url;
    });
  }

  async function preloadImages() {
    const pictures = Object.keys(assetIndex).filter((p) => /\.(svg|png)$/.test(p));
    await Promise.all(pictures.map(async (file) => {
      const img = await loadImage(file);
      if (img && img.decode) await img.decode().catch(() => {});
      images.set(file.replace(/\.(svg|png)$/, ""), img);
    }));
  }

  // A picture multiplied by a colour, drawn once at the size it shows and kept.
  function tint(img, key, w, h, r, g, b) {
    const k = key + "|" + w + "|" + h + "|" + r + "|" + g + "|" + b;
    let c = tinted.get(k);
    if (c) return c;
    if (tinted.size > 400) tinted.clear();
    c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    const t = c.getContext("2d");
    t.drawImage(img, 0, 0, w, h);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = css(r, g, b, 1);
    t.fillRect(0, 0, w, h);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(img, 0, 0, w, h);
    tinted.set(k, c);
    return c;
  }

  // A reader over the numbers the module handed over.
  class Reader {
    constructor(f32, strings) { this.f = f32; this.i = 0; this.s = strings; this.cache = new Map(); }
    n() { return this.f[this.i++]; }
    str() {
      const at = this.n(), len = this.n();
      if (!len) return "";
      const key = at * 65536 + len;
      let s = this.cache.get(key);
      if (s === undefined) {
        s = utf8.decode(this.s.subarray(at, at + len));
        this.cache.set(key, s);
      }
      return s;
    }
  }

  function targetFor(name, w, h) {
    let t = targets.get(name);
    if (!t || t.raw.width !== w || t.raw.height !== h) {
      const raw = document.createElement("canvas");
      const blurred = document.createElement("canvas");
      raw.width = blurred.width = w;
      raw.height = blurred.height = h;
      t = { raw, blurred, rawCtx: raw.getContext("2d", { alpha: false }),
            blurCtx: blurred.getContext("2d", { alpha: false }) };
      targets.set(name, t);
    }
    return t;
  }

  function drawFrame(r, g, pixelScale, named) {
    // g: the 2D context; pixelScale: its pixels per game pixel.
    const bg = [r.n(), r.n(), r.n(), r.n()];
    const listW = r.n() || WIDTH;
    const listH = r.n() || HEIGHT;
    const count = r.n();
    const sx = pixelScale * (WIDTH / listW);
    const sy = pixelScale * (HEIGHT / listH);
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = css(bg[0], bg[1], bg[2], 1);
    g.fillRect(0, 0, g.canvas.width, g.canvas.height);
    // Game coordinates (y up) to the canvas (y down).
    const base = [sx, 0, 0, -sy, 0, listH * sy];
    g.setTransform(...base);
    let clips = 0;
    for (let k = 0; k < count; k++) {
      const op = r.n();
      if (op === 0) drawTriangles(r, g, base, named, sx);
      else if (op === 1) drawText(r, g, base, listH, sx);
      else if (op === 2) {
        const x = r.n(), y = r.n(), w = r.n(), h = r.n();
        g.save();
        g.setTransform(...base);
        g.beginPath();
        g.rect(x, y, Math.max(0, w), Math.max(0, h));
        g.clip();
        clips++;
      } else if (op === 3) {
        if (clips > 0) { g.restore(); clips--; }
      }
    }
    while (clips-- > 0) g.restore();
  }

  // The affine map taking picture space (u, v in 0..1, v down) to game space through three
  // vertices; null when they are degenerate.
  function affine(p0, p1, p2) {
    const du1 = p1.u - p0.u, dv1 = p1.v - p0.v, du2 = p2.u - p0.u, dv2 = p2.v - p0.v;
    const det = du1 * dv2 - du2 * dv1;
    if (Math.abs(det) < 1e-9) return null;
    const dx1 = p1.x - p0.x, dy1 = p1.y - p0.y, dx2 = p2.x - p0.x, dy2 = p2.y - p0.y;
    const a = (dx1 * dv2 - dx2 * dv1) / det, c = (dx2 * du1 - dx1 * du2) / det;
    const b = (dy1 * dv2 - dy2 * dv1) / det, d = (dy2 * du1 - dy1 * du2) / det;
    return [a, b, c, d, p0.x - a * p0.u - c * p0.v, p0.y - b * p0.u - d * p0.v];
  }

  function drawTriangles(r, g, base, named, pixelsPerUnit) {
    const image = r.str();
    const pw = r.n(), ph = r.n();
    const nv = r.n(), ni = r.n();
    const v = new Array(nv);
    for (let i = 0; i < nv; i++) {
      v[i] = { x: r.n(), y: r.n(), r: r.n(), g: r.n(), b: r.n(), a: r.n(), u: r.n(), v: r.n() };
    }
    const idx = new Array(ni);
    for (let i = 0; i < ni; i++) idx[i] = r.n();
    if (!nv || !ni) return;
    const c = v[0];
    if (!image) {
      if (c.a <= 0) return;
      g.setTransform(...base);
      g.globalAlpha = 1;
      g.fillStyle = css(c.r, c.g, c.b, c.a);
      g.beginPath();
      for (let i = 0; i + 2 < ni; i += 3) {
        const a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
        g.moveTo(a.x, a.y);
        g.lineTo(b.x, b.y);
        g.lineTo(d.x, d.y);
        g.closePath();
      }
      g.fill();
      return;
    }
    let source = null;
    const target = named && targets.get(image);
    if (target) source = target.blurred;
    else source = images.get(image);
    if (!source || c.a <= 0) return;
    const sw = source.width || source.naturalWidth, sh = source.height || source.naturalHeight;
    if (!sw || !sh) return;
    if (!target && (c.r < 0.999 || c.g < 0.999 || c.b < 0.999)) {
      const w = Math.max(1, Math.round(pw * pixelsPerUnit)), h = Math.max(1, Math.round(ph * pixelsPerUnit));
      source = tint(source, image, Math.min(w, 2048), Math.min(h, 2048), c.r, c.g, c.b);
    }
    const W = source.width, H = source.height;
    g.globalAlpha = c.a;
    const quad = nv === 4 && ni === 6;
    // A parallelogram quad over a rectangle of the picture: one drawImage, no clip.
    if (quad) {
      const m = affine(v[0], v[1], v[3]);
      if (m) {
        const u0 = Math.min(v[0].u, v[1].u), u1 = Math.max(v[0].u, v[1].u);
        const v0 = Math.min(v[0].v, v[3].v), v1 = Math.max(v[0].v, v[3].v);
        const closes = Math.abs(v[1].x + v[3].x - v[0].x - v[2].x) < 0.01 &&
                       Math.abs(v[1].y + v[3].y - v[0].y - v[2].y) < 0.01;
        if (closes && u1 > u0 && v1 > v0) {
          g.setTransform(...base);
          g.transform(...m);
          g.drawImage(source, u0 * W, v0 * H, (u1 - u0) * W, (v1 - v0) * H, u0, v0, u1 - u0, v1 - v0);
          g.globalAlpha = 1;
          return;
        }
      }
    }
    // Any other shape (radial fills): each triangle clipped, the picture mapped onto it.
    for (let i = 0; i + 2 < ni; i += 3) {
      const a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
      const m = affine(a, b, d);
      if (!m) continue;
      g.save();
      g.setTransform(...base);
      g.beginPath();
      g.moveTo(a.x, a.y);
      g.lineTo(b.x, b.y);
      g.lineTo(d.x, d.y);
      g.closePath();
      g.clip();
      g.transform(...m);
      g.drawImage(source, 0, 0, W, H, 0, 0, 1, 1);
      g.restore();
    }
    g.globalAlpha = 1;
  }

  // ---- Text, laid out as the desktop does: wrapped at the box's width (CJK by character),
  // the block placed by the alignment, an outline around the glyphs.
  const CJK = /[\u2e80-\u9fff\uac00-\ud7af\uf900-\ufaff\uff00-\uffef\u3000-\u303f]/;
  const metrics = new Map();

  function fontOf(str, bold, size) {
    const family = CJK.test(str) ? "LumenCJK" : bold ? "LumenBold" : "LumenRegular";
    return `${size}px ${family}`;
  }

  function lineMetrics(g, font) {
    let m = metrics.get(font);
    if (!m) {
      g.font = font;
      const t = g.measureText("Hg");
      const ascent = t.fontBoundingBoxAscent ?? t.actualBoundingBoxAscent;
      const descent = t.fontBoundingBoxDescent ?? t.actualBoundingBoxDescent;
      m = { ascent, descent, skip: ascent + descent };
      metrics.set(font, m);
    }
    return m;
  }

  function pieces(line) {
    const out = [];
    let last = null;
    for (const ch of line) {
      const kind = ch === " " || ch === "\t" ? "space" : CJK.test(ch) ? "cjk" : "word";
      if (out.length && kind === last && kind !== "cjk") out[out.length - 1].text += ch;
      else out.push({ text: ch, space: kind === "space" });
      last = kind;
    }
    return out;
  }

  function wrap(g, str, width) {
    const lines = [];
    for (const raw of str.split("\n")) {
      if (width <= 0) { lines.push(raw); continue; }
      let current = "";
      for (const p of pieces(raw)) {
        const trial = current + p.text;
        if (!current || p.space || g.measureText(trial).width <= width) {
          current = trial;
        } else {
          lines.push(current.trimEnd());
          current = p.text;
        }
      }
      lines.push(current.trimEnd());
    }
    return lines;
  }

  function drawText(r, g, base, listH, pixelsPerUnit) {
    const str = r.str();
    const x = r.n(), y = r.n(), w = r.n(), h = r.n(), size = Math.max(1, Math.round(r.n()));
    const cr = r.n(), cg = r.n(), cb = r.n(), ca = r.n();
    const align = r.n(), wrapOn = r.n(), bold = r.n(), rotation = r.n();
    const or = r.n(), og = r.n(), ob = r.n(), oa = r.n();
    if (!str || ca <= 0) return;
    const font = fontOf(str, bold, size);
    const m = lineMetrics(g, font);
    g.font = font;
    const lines = wrap(g, str, wrapOn ? Math.floor(w) : 0);
    const hPart = align % 3; // 0 left, 1 centre, 2 right
    const vPart = Math.floor(align / 3); // 0 top, 1 middle, 2 bottom
    const blockH = m.skip * lines.length;
    // In canvas space (y down) from here: the box's top-left corner.
    const top = listH - (y + h);
    let blockTop = top + (h - blockH) / 2;
    if (vPart === 0) blockTop = top;
    if (vPart === 2) blockTop = top + h - blockH;
    g.setTransform(base[0], 0, 0, -base[3], 0, 0);
    if (rotation) {
      const cx = x + w / 2, cy = top + h / 2;
      g.translate(cx, cy);
      g.rotate((-rotation * Math.PI) / 180);
      g.translate(-cx, -cy);
    }
    g.textBaseline = "alphabetic";
    g.textAlign = hPart === 0 ? "left" : hPart === 1 ? "center" : "right";
    const ax = hPart === 0 ? x : hPart === 1 ? x + w / 2 : x + w;
    g.globalAlpha = 1;
    const outline = oa > 0 ? Math.max(1, Math.round(size / 16)) : 0;
    if (outline) {
      g.lineJoin = "round";
      g.lineWidth = outline * 2;
      g.strokeStyle = css(or, og, ob, oa * ca);
    }
    g.fillStyle = css(cr, cg, cb, ca);
    lines.forEach((line, i) => {
      const baseline = Math.round((blockTop + m.ascent + i * m.skip) * pixelsPerUnit) / pixelsPerUnit;
      if (outline) g.strokeText(line, ax, baseline);
      g.fillText(line, ax, baseline);
    });
  }

  function present(numbersPtr, count, stringsPtr, stringBytes) {
    const drawStart = performance.now();
    const f32 = new Float32Array(memory.buffer, numbersPtr, count);
    const strings = bytes(stringsPtr, stringBytes);
    const r = new Reader(f32, strings);
    const namedCount = r.n();
    for (let k = 0; k < namedCount; k++) {
      const name = r.str();
      // Render textures at half size, then softened: the scene behind a panel as a backdrop.
      const t = targetFor(name, WIDTH / 2, HEIGHT / 2);
      drawFrame(r, t.rawCtx, 0.5, false);
      t.blurCtx.filter = "blur(3px)";
      t.blurCtx.drawImage(t.raw, 0, 0);
      t.blurCtx.filter = "none";
    }
    drawFrame(r, ctx, scale, true);
    lumen.drawMs = performance.now() - drawStart;
    if (lumen.firstFrameMs === null) {
      lumen.firstFrameMs = performance.now();
      document.body.classList.add("running");
    }
  }

  // ---- Sound: Web Audio, unlocked by the first touch as browsers require.
  let audio = null;
  const decoded = new Map(); // asset path -> AudioBuffer or a Promise of one
  const voices = new Map();
  let nextVoice = 1;

  function audioContext() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    return audio;
  }

  function decode(path) {
    let d = decoded.get(path);
    if (d) return d;
    const data = assetData(path);
    const a = audioContext();
    if (!data || !a) return null;
    d = a.decodeAudioData(data.slice().buffer).then((buffer) => {
      decoded.set(path, buffer);
      return buffer;
    }, () => null);
    decoded.set(path, d);
    return d;
  }

  function startVoice(voice, buffer) {
    const a = audio;
    if (!a || voice.stopped) return;
    const source = a.createBufferSource();
    source.buffer = buffer;
    source.loop = voice.loop;
    const gain = a.createGain();
    gain.gain.value = voice.volume;
    source.connect(gain).connect(a.destination);
    source.onended = () => { if (!voice.loop) voices.delete(voice.id); };
    source.start();
    lumen.soundsStarted = (lumen.soundsStarted || 0) + 1;
    voice.source = source;
    voice.gain = gain;
    voice.endsAt = voice.loop ? Infinity : performance.now() + buffer.duration * 1000;
  }

  function playVoice(bufferOrPromise, volume, loop) {
    const id = nextVoice++;
    const voice = { id, volume, loop, stopped: false, endsAt: Infinity };
    // Locked: one-shots are dropped, loops (music) start once the page is touched.
    if (!audio || audio.state !== "running") {
      if (!loop) return id;
      voice.pending = bufferOrPromise;
    } else if (bufferOrPromise instanceof AudioBuffer) {
      startVoice(voice, bufferOrPromise);
    } else if (bufferOrPromise) {
      bufferOrPromise.then((b) => b && startVoice(voice, b));
    }
    voices.set(id, voice);
    return id;
  }

  function unlockAudio() {
    const a = audioContext();
    if (!a || a.state === "running") return;
    a.resume().then(() => {
      for (const voice of voices.values()) {
        if (!voice.pending) continue;
        const p = voice.pending;
        voice.pending = null;
        Promise.resolve(p).then((b) => b && startVoice(voice, b));
      }
    });
  }

  // ---- Storage: localStorage, one item per key.
  let storageCache = null;

  function storageAll() {
    const all = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key.startsWith(STORAGE_PREFIX)) all[key.slice(STORAGE_PREFIX.length)] = localStorage.getItem(key);
    }
    return encoder.encode(JSON.stringify(all));
  }

  // ---- fetch.
  const requests = new Map();
  let nextRequest = 1;

  function copyOut(data, out, capacity) {
    if (out && capacity >= data.length) bytes(out, data.length).set(data);
    return data.length;
  }

  // ---- Input: queued here, taken by the game at the start of its next frame.
  const pageEvents = [];
  const EVENT = { DOWN: 0, UP: 1, MOVE: 2, KEY_DOWN: 3, KEY_UP: 4, HIDE: 5, SHOW: 6 };

  const imports = {
    present,
    events(out, capacity) {
      if (!out) return pageEvents.length;
      const n = Math.min(capacity, pageEvents.length);
      const f32 = new Float32Array(memory.buffer, out, n * 5);
      for (let i = 0; i < n; i++) f32.set(pageEvents[i], i * 5);
      pageEvents.splice(0, n);
      return n;
    },
    audio_play_file(ptr, len, volume, loop) {
      const path = text(ptr, len);
      const file = assetIndex[path] ? path : null;
      const d = file && decode(file);
      return playVoice(d, volume, !!loop);
    },
    audio_play_samples(ptr, count, channels, frequency, volume, loop) {
      const a = audioContext();
      if (!a) return playVoice(null, volume, !!loop);
      const frames = Math.floor(count / channels);
      const buffer = a.createBuffer(channels, Math.max(1, frames), frequency);
      const samples = new Float32Array(memory.buffer, ptr, count);
      for (let ch = 0; ch < channels; ch++) {
        const out = buffer.getChannelData(ch);
        for (let i = 0; i < frames; i++) out[i] = samples[i * channels + ch];
      }
      return playVoice(buffer, volume, !!loop);
    },
    audio_stop(id) {
      const voice = voices.get(id);
      if (!voice) return;
      voice.stopped = true;
      try { voice.source?.stop(); } catch (_) { /* already ended */ }
      voices.delete(id);
    },
    audio_volume(id, volume) {
      const voice = voices.get(id);
      if (!voice) return;
      voice.volume = volume;
      if (voice.gain) voice.gain.gain.value = volume;
    },
    audio_playing(id) {
      const voice = voices.get(id);
      if (!voice) return 0;
      if (!voice.loop && performance.now() >= voice.endsAt) { voices.delete(id); return 0; }
      return 1;
    },
    storage_all(out, capacity) {
      try {
        if (!out || !storageCache) storageCache = storageAll();
        const n = copyOut(storageCache, out, capacity);
        if (out) storageCache = null;
        return n;
      } catch (e) {
        console.error("storage: cannot read the browser's storage: " + e);
        return -1;
      }
    },
    storage_get(kp, kl, out, capacity) {
      try {
        const item = localStorage.getItem(STORAGE_PREFIX + text(kp, kl));
        return item === null ? -1 : copyOut(encoder.encode(item), out, capacity);
      } catch (e) {
        return -1;
      }
    },
    storage_set(kp, kl, vp, vl) {
      try {
        localStorage.setItem(STORAGE_PREFIX + text(kp, kl), text(vp, vl));
        return 1;
      } catch (e) {
        return 0;
      }
    },
    storage_remove(kp, kl) {
      try { localStorage.removeItem(STORAGE_PREFIX + text(kp, kl)); return 1; } catch (e) { return 0; }
    },
    storage_clear() {
      try {
        const keys = [];
        for (let i = 0; i < localStorage.length; i++) {
          const key = localStorage.key(i);
          if (key.startsWith(STORAGE_PREFIX) && key !== ANALYTICS_KEY) keys.push(key);
        }
        keys.forEach((k) => localStorage.removeItem(k));
        return 1;
      } catch (e) { return 0; }
    },
    http_start(mp, ml, up, ul, bp, bl, tp, tl, timeoutMs, maxBytes) {
      const id = nextRequest++;
      const method = text(mp, ml);
      const url = text(up, ul);
      const request = { state: 0, status: 0, body: new Uint8Array(0), error: new Uint8Array(0) };
      requests.set(id, request);
      const abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), timeoutMs);
      const options = { method, signal: abort.signal, cache: "no-store" };
      if (method === "POST") {
        options.body = bytes(bp, bl).slice();
        options.headers = { "Content-Type": text(tp, tl) };
      }
      fetch(url, options)
        .then(async (answer) => {
          const body = new Uint8Array(await answer.arrayBuffer());
          if (body.length > maxBytes) throw new Error(`the answer is longer than ${maxBytes} bytes`);
          request.status = answer.status;
          request.body = body;
          request.state = 1;
        })
        .catch((e) => {
          request.error = encoder.encode(abort.signal.aborted ? "timed out" : String(e.message || e));
          request.state = 2;
        })
        .finally(() => clearTimeout(timer));
      return id;
    },
    http_state(id) { return requests.get(id)?.state ?? 2; },
    http_status(id) { return requests.get(id)?.status ?? 0; },
    http_body(id, out, capacity) { const r = requests.get(id); return r ? copyOut(r.body, out, capacity) : 0; },
    http_error(id, out, capacity) { const r = requests.get(id); return r ? copyOut(r.error, out, capacity) : 0; },
    http_forget(id) { requests.delete(id); },
    languages(out, capacity) {
      const list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(",");
      return copyOut(encoder.encode(list), out, capacity);
    },
    open_url(ptr, len) {
      return window.open(text(ptr, len), "_blank", "noopener") ? 1 : 0;
    },
    console_log(_level, ptr, len) {
      const line = text(ptr, len);
      lumen.log.push(line);
      console.info(line);
    },
    now_ms() { return Date.now(); },
  };

  // ---- Input: pointers into the engine's touches; the first finger is pointer 0.
  const fingers = new Map();

  function pointerId(e, allocate) {
    if (e.pointerType === "mouse") return e.button === 2 ? 1 : e.button === 1 ? 2 : 0;
    if (fingers.has(e.pointerId)) return fingers.get(e.pointerId);
    if (!allocate) return -1;
    const taken = new Set(fingers.values());
    let id = 0;
    while (taken.has(id)) id = id === 0 ? 3 : id + 1;
    fingers.set(e.pointerId, id);
    return id;
  }

  function gamePoint(e) {
    const rect = canvas.getBoundingClientRect();
    return [((e.clientX - rect.left) / rect.width) * WIDTH,
            HEIGHT - ((e.clientY - rect.top) / rect.height) * HEIGHT];
  }

  function onPointer(kind) {
    return (e) => {
      e.preventDefault();
      if (!exports) return;
      // Some browsers count only the release as the gesture that may start sound.
      if (kind !== 2) unlockAudio();
      if (kind === 0) canvas.setPointerCapture?.(e.pointerId);
      const id = pointerId(e, kind === 0);
      if (id < 0) return;
      if (kind === 2 && e.pointerType === "mouse" && e.buttons === 0) return;
      const [x, y] = gamePoint(e);
      pageEvents.push([kind, id, x, y, 0]);
      if (kind === 1) fingers.delete(e.pointerId);
    };
  }

  function listen() {
    canvas.addEventListener("pointerdown", onPointer(0));
    canvas.addEventListener("pointermove", onPointer(2));
    canvas.addEventListener("pointerup", onPointer(1));
    canvas.addEventListener("pointercancel", onPointer(1));
    for (const type of ["contextmenu", "touchstart", "touchmove", "gesturestart", "dblclick"]) {
      document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
    }
    // Keys by the desktop's codes: a character key is its lower-case character.
    const NAMED_KEYS = { Escape: 27, Enter: 13, Backspace: 8, Tab: 9 };
    const keyCode = (e) => (e.key.length === 1 ? e.key.toLowerCase().codePointAt(0) : NAMED_KEYS[e.key] || 0);
    window.addEventListener("keydown", (e) => { if (!e.repeat) pageEvents.push([EVENT.KEY_DOWN, 0, 0, 0, keyCode(e)]); });
    window.addEventListener("keyup", (e) => pageEvents.push([EVENT.KEY_UP, 0, 0, 0, keyCode(e)]));
    // Hidden, the page gets no animation frames: one frame runs at once so the game hears
    // the pause (and saves). A closing tab is a pause too: every set is already stored, and
    // a page kept in the back-forward cache comes back as a resume.
    let paused = false;
    const pause = (hidden) => {
      if (hidden === paused) return;
      paused = hidden;
      pageEvents.push([hidden ? EVENT.HIDE : EVENT.SHOW, 0, 0, 0, 0]);
      if (hidden) frame(performance.now(), true);
    };
    document.addEventListener("visibilitychange", () => pause(document.visibilityState !== "visible"));
    window.addEventListener("pagehide", () => pause(true));
    window.addEventListener("pageshow", (e) => { if (e.persisted) pause(false); });
    window.addEventListener("resize", fit);
  }

  // ---- The loop.
  // The game times its frames itself (real time, or 1/60 s each with ?fixed).
  const fixedStep = params.has("fixed");
  const manual = params.has("manual");
  let running = true;

  function frame(_now, once) {
    if (!running) return;
    const t0 = performance.now();
    running = exports.lumen_frame() !== 0;
    const ms = performance.now() - t0;
    const s = lumen.stats;
    s.frames++;
    s.totalMs += ms;
    s.worstMs = Math.max(s.worstMs, ms);
    s.recent.push(ms);
    if (s.recent.length > 600) s.recent.shift();
    lumen.frames++;
    if (!once && !manual && running) requestAnimationFrame(frame);
  }

  lumen.step = (n = 1) => {
    for (let i = 0; i < n; i++) frame(performance.now(), true);
    return lumen.frames;
  };
  lumen.dump = () => {
    const n = exports.lumen_dump();
    return JSON.parse(text(exports.lumen_dump_text(), n));
  };
  lumen.memoryBytes = () => (memory ? memory.buffer.byteLength : 0);
  lumen.audioState = () => (audio ? audio.state : "none");
  lumen.input = (script) => {
    const data = encoder.encode(script);
    const ptr = exports.lumen_alloc(data.length);
    bytes(ptr, data.length).set(data);
    const ok = exports.lumen_input_script(ptr, data.length);
    exports.lumen_free(ptr);
    return ok === 1;
  };

  function localClockSeconds(date) {
    return date.getTime() / 1000 - date.getTimezoneOffset() * 60;
  }

  async function start() {
    fit();
    const [index, blob, module] = await Promise.all([
      fetch("assets.json").then((r) => r.json()),
      fetch("assets.bin").then((r) => r.arrayBuffer()),
      WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch("lumenroad.wasm"))
                                   : fetch("lumenroad.wasm").then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)),
      document.fonts ? document.fonts.load("10px LumenBold").catch(() => {}) : null,
    ]);
    assetIndex = index;
    assetBytes = new Uint8Array(blob);
    for (const path of Object.keys(assetIndex)) {
      const parts = path.split("/");
      for (let i = 1; i < parts.length; i++) assetDirs.add(parts.slice(0, i).join("/"));
    }
    const fontsReady = document.fonts
      ? Promise.all(["LumenRegular", "LumenBold", "LumenCJK"].map((f) => document.fonts.load(`20px ${f}`, "Ag中"))).catch(() => {})
      : null;
    await Promise.all([preloadImages(), fontsReady]);
    // A WASI call this file does not answer is refused rather than failing the start.
    for (const { module: from, name } of WebAssembly.Module.imports(module)) {
      if (from === "wasi_snapshot_preview1" && !wasi[name]) {
        console.warn("lumenroad: the page does not answer the WASI call " + name);
        wasi[name] = () => E.NOSYS;
      }
    }
    const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi, lumen: imports });
    exports = instance.exports;
    memory = exports.memory;
    exports._initialize();
    const seed = params.has("seed") ? Number(params.get("seed")) >>> 0 : (Math.random() * 2 ** 32) >>> 0;
    const clock = params.has("clock") ? localClockSeconds(new Date(params.get("clock"))) : localClockSeconds(new Date());
    if (!exports.lumen_start(seed, clock, fixedStep ? 1 : 0, params.has("autoplay") ? 1 : 0)) {
      throw new Error("the game did not start");
    }
    // Sounds decode in the background; the first frames do not wait for them.
    Object.keys(assetIndex).filter((p) => p.endsWith(".wav")).forEach(decode);
    listen();
    lumen.ready = true;
    lumen.startMs = performance.now() - startedAt;
    if (!manual) requestAnimationFrame(frame);
  }

  start().catch((e) => {
    console.error("lumenroad: " + (e.stack || e));
    lumen.error = String(e.message || e);
    document.body.classList.add("failed");
  });

  // The service worker keeps the whole game for offline play and swaps in a new build when
  // one is served; the page then reloads once onto it.
  if ("serviceWorker" in navigator && !params.has("nosw")) {
    const hadController = !!navigator.serviceWorker.controller;
    // Asks for a new worker at every start, as the browser may not on its own.
    navigator.serviceWorker.register("sw.js").then((reg) => reg.update())
      .catch((e) => console.warn("service worker: " + e));
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (hadController && !lumen.reloading) {
        lumen.reloading = true;
        location.reload();
      }
    });
  }
})();
