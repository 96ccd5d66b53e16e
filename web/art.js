// The drawings (assets/art/*.svg) in the browser: the game hands over each file's text once, the page
// decodes it once as an image, rasterises it once per on-screen size into a canvas of its own, and copies
// that canvas into the frame, multiplied by the draw command's colour. A drawing not ready yet is drawn
// in its flat colour (its first fill, as on the desktop), and the frame is drawn again once it is ready.
"use strict";

var TerminusArt = (function () {
  // The bytes of rasters kept, sized by the screen: seven screens' worth holds a view, its chrome and the
  // views one step away (a phone of 1170x2532 pixels keeps 79 MB, under the 96 MB where phones start
  // discarding tabs); never more than 90 MB, and never so little that a view does not fit.
  var SCREENS_KEPT = 7, MOST = 90 * 1048576, LEAST = 24 * 1048576;
  var memoryCap = MOST;
  var SLICE_MS = 8;               // rasterising yields to the page after this long

  var sources = {};   // name -> { image, flat, state: "loading" | "ready" | "failed", error }
  var rasters = new Map(); // "name WxH" -> { canvas, bytes, tint, tinted }, oldest use first
  var rasterBytes = 0;
  var queue = [], queued = new Set(), working = false;
  // Drawings of the views one step away, at their sizes: rasterised once nothing drawn now waits.
  var aheadQueue = [], aheadWanted = new Map(); // name -> [[w, h], ...] for drawings still decoding
  var frame = 0; // the frame being drawn: what it draws is never evicted to make room
  var standIns = new Set(); // the drawings the frame on screen showed flat, by name
  var changed = null;       // called when the frame on screen would now look different
  var counts = { rasterised: 0, rasteriseMs: 0, failed: 0, ahead: 0, evicted: 0, peakBytes: 0 };
  var blank = []; // drawings rasterised for a check that came out with no pixel at all

  function firstFill(svg) {
    var m = /fill="#([0-9a-fA-F]{6})"/.exec(svg);
    if (!m) return [0.1, 0.12, 0.18];
    var v = parseInt(m[1], 16);
    return [(v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255];
  }

  // A drawing's root has only a viewBox; an image needs a size of its own, or the browser lays it out
  // in 300x150 and letterboxes it. The viewBox's own size keeps its aspect.
  function sized(svg) {
    return svg.replace(/<svg\b([^>]*?)viewBox="\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*"/,
                       function (all, before, x, y, w, h) {
                         return "<svg" + before + 'width="' + w + '" height="' + h + '" viewBox="' + x + " " + y + " " + w + " " + h + '"';
                       });
  }

  function failed(name, s, why) {
    s.state = "failed";
    s.error = why;
    counts.failed++;
    console.error("Drawing " + name + " could not be loaded: " + why);
  }

  // The file's text, once: decoded in the background, drawn flat until then. Making its image waits for a
  // task of its own, a few at a time: a view's first frame hands over a dozen drawings or more.
  var toDecode = [], decoding = false;
  function add(name, svg) {
    if (sources[name]) return;
    var s = sources[name] = { image: null, flat: null, state: "loading", error: "" };
    if (svg === null) { failed(name, s, "the file is not in the build"); return; }
    s.flat = firstFill(svg);
    toDecode.push([name, svg]);
    if (!decoding) { decoding = true; setTimeout(decodeSome, 0); }
  }
  function decodeSome() {
    var end = performance.now() + SLICE_MS;
    while (toDecode.length && performance.now() < end) {
      var next = toDecode.shift();
      decode(next[0], next[1]);
    }
    if (toDecode.length) setTimeout(decodeSome, 0); else decoding = false;
  }
  function decode(name, svg) {
    var s = sources[name];
    var url = URL.createObjectURL(new Blob([sized(svg)], { type: "image/svg+xml" }));
    var image = new Image();
    image.src = url;
    image.decode().then(function () {
      s.image = image;
      s.state = "ready";
      (aheadWanted.get(name) || []).forEach(function (size) { askAhead(name, size[0], size[1]); });
      aheadWanted.delete(name);
      if (standIns.has(name)) wake();
    }, function () {
      failed(name, s, "the browser could not decode it");
    }).finally(function () { URL.revokeObjectURL(url); });
  }

  function wake() {
    if (changed) changed();
  }

  function entryBytes(e) { return e.bytes + (e.tinted ? 3 * e.bytes : 0); }

  // Makes room for `bytes` more by dropping the rasters used least recently, never one that the frame
  // being drawn uses. False when that cannot make room (a raster ahead of need is then not kept).
  function makeRoom(bytes) {
    if (rasterBytes + bytes <= memoryCap) return true;
    var drop = [], freed = 0;
    for (var [key, e] of rasters) {
      if (rasterBytes + bytes - freed <= memoryCap) break;
      if (e.used === frame) continue;
      drop.push(key);
      freed += entryBytes(e);
    }
    if (rasterBytes + bytes - freed > memoryCap) return false;
    drop.forEach(function (key) { rasterBytes -= entryBytes(rasters.get(key)); rasters.delete(key); });
    counts.evicted += drop.length;
    return true;
  }

  function keep(key, canvas, ahead) {
    var bytes = canvas.width * canvas.height * 4;
    // Something drawn now is kept in any case; the memory is then over its cap until the next one.
    if (!makeRoom(bytes) && ahead) return;
    rasters.set(key, { canvas: canvas, bytes: bytes, tint: "", tinted: null, pixels: null, out: null, used: ahead ? -1 : frame });
    rasterBytes += bytes;
    counts.peakBytes = Math.max(counts.peakBytes, rasterBytes);
  }

  function rasterise(job) {
    var s = sources[job.name];
    var t = performance.now();
    var c = document.createElement("canvas");
    c.width = job.w; c.height = job.h;
    c.getContext("2d").drawImage(s.image, 0, 0, job.w, job.h);
    counts.rasterised++;
    if (job.ahead) counts.ahead++;
    counts.rasteriseMs += performance.now() - t;
    keep(job.key, c, job.ahead);
    if (job.check) {
      var d = c.getContext("2d").getImageData(0, 0, job.w, job.h).data, seen = false;
      for (var i = 3; i < d.length && !seen; i += 4) seen = d[i] !== 0;
      if (!seen) blank.push(job.name);
    }
  }

  // Rasterising runs between frames, a slice at a time, so a view's drawings never hold up a frame.
  function work() {
    working = false;
    var end = performance.now() + SLICE_MS, woke = false;
    while ((queue.length || aheadQueue.length) && performance.now() < end) {
      var job = queue.length ? queue.shift() : aheadQueue.shift();
      queued.delete(job.key);
      if (rasters.has(job.key) || sources[job.name].state !== "ready") continue;
      rasterise(job);
      if (standIns.has(job.name)) woke = true;
    }
    if (queue.length || aheadQueue.length) { working = true; setTimeout(work, 0); }
    if (woke) wake();
  }

  function askAhead(name, w, h) {
    var key = name + " " + w + "x" + h;
    if (queued.has(key) || rasters.has(key)) return;
    queued.add(key);
    aheadQueue.push({ name: name, key: key, w: w, h: h, check: false, ahead: true });
    if (!working) { working = true; setTimeout(work, 0); }
  }

  // The raster of a drawing at a size, or one a pixel off either way (a view drawn ahead of need is
  // rasterised at its size from where it lies, which may round to a pixel more or less once shown).
  function raster(name, w, h) {
    var e = rasters.get(name + " " + w + "x" + h);
    if (e) return [name + " " + w + "x" + h, e];
    for (var dw = -1; dw <= 1; dw++)
      for (var dh = -1; dh <= 1; dh++) {
        var k = name + " " + (w + dw) + "x" + (h + dh);
        if ((e = rasters.get(k))) return [k, e];
      }
    return null;
  }

  function ask(name, key, w, h, check) {
    if (queued.has(key)) return;
    queued.add(key);
    queue.push({ name: name, key: key, w: w, h: h, check: !!check });
    if (!working) { working = true; setTimeout(work, 0); }
  }

  // The raster multiplied by a colour other than white, kept beside it: an alpha fade alone never
  // needs it, and a tint that changes every frame recomputes one copy rather than piling up copies.
  // Done on the pixels: the canvas's 'multiply' blends the fill into a drawing's soft edges, where the
  // drawing's own alpha is below one, and so lightens them.
  function tinted(entry, r, g, b) {
    var key = r + "," + g + "," + b;
    if (entry.tint === key) return entry.tinted;
    if (!entry.tinted) {
      entry.tinted = document.createElement("canvas");
      entry.tinted.width = entry.canvas.width; entry.tinted.height = entry.canvas.height;
      entry.pixels = entry.canvas.getContext("2d").getImageData(0, 0, entry.canvas.width, entry.canvas.height);
      entry.out = new ImageData(entry.canvas.width, entry.canvas.height);
      rasterBytes += 3 * entry.bytes;
    }
    var from = entry.pixels.data, to = entry.out.data;
    for (var i = 0; i < from.length; i += 4) {
      to[i] = from[i] * r; to[i + 1] = from[i + 1] * g; to[i + 2] = from[i + 2] * b; to[i + 3] = from[i + 3];
    }
    entry.tinted.getContext("2d").putImageData(entry.out, 0, 0);
    entry.tint = key;
    return entry.tinted;
  }

  var art = {
    add: add,
    // A new frame: what it shows flat is what a drawing becoming ready would change.
    begin: function () { standIns.clear(); frame++; },
    // The screen in device pixels: the memory kept follows it.
    setScreen: function (w, h) {
      memoryCap = Math.max(LEAST, Math.min(MOST, SCREENS_KEPT * w * h * 4));
      makeRoom(0);
    },
    // A drawing of a view one step away, handed over first (add): rasterised at its size between frames,
    // after what is drawn now.
    ahead: function (name, w, h) {
      var s = sources[name];
      if (!s || s.state === "failed") return;
      if (s.state === "ready") { askAhead(name, w, h); return; }
      if (!aheadWanted.has(name)) aheadWanted.set(name, []);
      aheadWanted.get(name).push([w, h]);
    },
    // The player moved on: what was asked ahead and has not started is forgotten.
    dropAhead: function () {
      aheadQueue.forEach(function (job) { queued.delete(job.key); });
      aheadQueue = [];
      aheadWanted.clear();
    },
    onChange: function (f) { changed = f; },
    draw: function (ctx, name, x, y, w, h, r, g, b, a) {
      // Whole pixels, so that the raster is copied one to one.
      var px = Math.round(x), py = Math.round(y), pw = Math.round(x + w) - px, ph = Math.round(y + h) - py;
      if (pw < 1 || ph < 1 || a <= 0) return;
      var s = sources[name], key = name + " " + pw + "x" + ph;
      var found = s && s.state === "ready" ? raster(name, pw, ph) : null;
      var entry = found ? found[1] : null;
      if (found) key = found[0];
      if (!entry) {
        if (s && s.state === "ready") ask(name, key, pw, ph);
        if (!s || s.state !== "failed") standIns.add(name);
        var f = s && s.flat ? s.flat : [1, 1, 1];
        ctx.fillStyle = "rgba(" + Math.round(f[0] * r * 255) + "," + Math.round(f[1] * g * 255) + "," +
                        Math.round(f[2] * b * 255) + "," + a + ")";
        ctx.fillRect(x, y, w, h);
        return;
      }
      // Used now: the newest in the memory's order.
      rasters.delete(key);
      rasters.set(key, entry);
      entry.used = frame;
      var picture = r === 1 && g === 1 && b === 1 ? entry.canvas : tinted(entry, r, g, b);
      ctx.globalAlpha = a;
      ctx.imageSmoothingEnabled = true;
      if (picture.width === pw && picture.height === ph) ctx.drawImage(picture, px, py);
      else ctx.drawImage(picture, px, py, pw, ph);
      ctx.globalAlpha = 1;
    },
    // For a check from outside: every drawing handed over, and which of them failed.
    state: function () {
      var out = { loading: 0, ready: 0, failed: [], blank: blank.slice(), standIns: standIns.size, rasters: rasters.size, rasterBytes: rasterBytes,
                  rasterised: counts.rasterised, rasteriseMs: Math.round(counts.rasteriseMs), queued: queue.length,
                  aheadQueued: aheadQueue.length, ahead: counts.ahead, evicted: counts.evicted, peakBytes: counts.peakBytes,
                  memoryCap: memoryCap };
      Object.keys(sources).forEach(function (n) {
        var s = sources[n];
        if (s.state === "failed") out.failed.push(n + ": " + s.error); else out[s.state]++;
      });
      return out;
    },
    // Rasterises every decoded drawing at a small size and notes those that draw nothing (the browser
    // test); the count asked for.
    rasteriseAll: function (w, h) {
      var n = 0;
      Object.keys(sources).forEach(function (name) {
        if (sources[name].state !== "ready") return;
        ask(name, name + " " + w + "x" + h, w, h, true);
        n++;
      });
      return n;
    },
  };
  return art;
})();
