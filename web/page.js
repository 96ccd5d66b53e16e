// The page's half of the browser front end: the game (terminus.wasm) draws through these calls, and the
// page hands it the player's touches, the mouse and the tab being hidden or shown.
"use strict";

var TerminusPage = (function () {
  var canvas = document.getElementById("screen");
  var ctx = canvas.getContext("2d", { alpha: false });
  var message = document.getElementById("message");
  var pictures = {};
  // The sound starts with the player's first touch, which is when browsers let it start: the audio
  // context is made then (making one can hold the page up for a long moment, which the start-up must
  // not). Until then the clips wait as samples, and a looping clip asked for waits to start.
  // A looping clip asked for before its clip has arrived waits for it, too.
  var audio = null, clips = {}, samples = {}, outputs = {}, gains = {}, waitingLoops = {};
  var RATE = 48000;
  function startSound() {
    if (audio) return;
    try { audio = new (window.AudioContext || window.webkitAudioContext)(); } catch (e) { audio = false; return; }
    Object.keys(samples).forEach(function (name) { clips[name] = toBuffer(samples[name]); });
    samples = {};
    startWaitingLoops();
  }
  function toBuffer(data) {
    var buffer = audio.createBuffer(1, data.length, RATE);
    buffer.copyToChannel(data, 0);
    return buffer;
  }
  function startWaitingLoops() {
    var waiting = waitingLoops;
    waitingLoops = {};
    Object.keys(waiting).forEach(function (output) { page.play(Number(output), waiting[output], true); });
  }

  // The clips are made on a Web Worker (sounds.js), started with the game's download (app.js), while the
  // game downloads; the game makes none itself then. Without a worker, or when it fails, the game makes the
  // clips that did not come: in its start-up when it has not passed that step yet, or else one clip a task.
  var sounds = { started: false, worker: null, names: null, from: {}, done: false, failed: null, gameAsked: false, gameMakes: false };
  function addSound(name, data, rate, from) {
    sounds.from[name] = from;
    if (data.length === 0) return;
    RATE = rate;
    if (!audio) { samples[name] = data; return; }
    clips[name] = toBuffer(data);
    if (Object.keys(waitingLoops).some(function (output) { return waitingLoops[output] === name; })) startWaitingLoops();
  }
  function makeSounds() {
    if (sounds.started) return;
    sounds.started = true;
    if (!window.Worker) { sounds.failed = "this browser has no Web Workers"; return; }
    try {
      sounds.worker = new Worker("sounds.js");
    } catch (e) {
      soundsFailed("the worker did not start (" + e.message + ")");
      return;
    }
    sounds.worker.onmessage = function (e) {
      var m = e.data;
      if (m.names) sounds.names = m.names;
      else if (m.name) addSound(m.name, m.samples, m.rate, "worker");
      else if (m.done) { sounds.done = true; sounds.worker = null; }
      else if (m.failed) soundsFailed(m.failed);
    };
    sounds.worker.onerror = function (e) {
      e.preventDefault();
      soundsFailed(e.message || "the worker did not load");
    };
    sounds.worker.postMessage({ rate: RATE });
  }
  function soundsFailed(why) {
    if (sounds.failed) return;
    console.warn("The sound clips' worker failed (" + why + "): the game makes them.");
    sounds.failed = why;
    if (sounds.worker) sounds.worker.terminate();
    sounds.worker = null;
    if (sounds.gameAsked) gameMakesSounds();
  }
  // One clip a task, so that the page keeps answering meanwhile.
  function gameMakesSounds() {
    var names = sounds.names || Module.UTF8ToString(Module._terminus_clip_names()).split("\n");
    var missing = names.filter(function (name) { return !(name in sounds.from); });
    (function next() {
      while (missing.length && missing[0] in sounds.from) missing.shift();
      if (!missing.length) { sounds.done = true; return; }
      Module.ccall("terminus_synthesise_clip", null, ["string"], [missing.shift()]);
      setTimeout(next, 0);
    })();
  }

  function rgba(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }

  // Breaks text into lines that fit `width` (no wrapping when it is 0), keeping the game's own breaks.
  function lines(text, width) {
    var out = [];
    text.split("\n").forEach(function (para) {
      if (width <= 0) { out.push(para); return; }
      var line = "";
      para.split(" ").forEach(function (word) {
        var tryLine = line ? line + " " + word : word;
        if (line && ctx.measureText(tryLine).width > width) { out.push(line); line = word; } else { line = tryLine; }
      });
      out.push(line);
    });
    return out;
  }

  // The signage face of the desktop, Allerta, shipped beside the page; DejaVu Sans or the browser's sans
  // stand in until it has loaded, or where it cannot.
  var TEXT_FACE = 'Allerta, "DejaVu Sans", sans-serif';
  function loadSignageFace() {
    if (!window.FontFace || !document.fonts) return;
    var face = new FontFace("Allerta", "url(fonts/allerta_medium.otf)");
    face.load().then(function (loaded) {
      document.fonts.add(loaded);
      // Text drawn so far used the stand-in.
      if (document.body.dataset.state === "ready") Module._terminus_redraw();
    }, function (e) { console.warn("The signage face did not load (" + e + "); the text uses the stand-in."); });
  }
  loadSignageFace();

  // A drawing that becomes ready while the frame on screen shows it flat is a change: the frame is drawn
  // again (once, however many became ready at once).
  function redrawOnArt() {
    TerminusArt.onChange(function () { Module._terminus_redraw(); });
  }

  var page = {
    framesDrawn: 0, // the frames the game drew, for the browser test: an idle title draws none
    rowsCopied: 0,  // the picture rows copied into the page (the memo's strokes copy only their rows)
    begin: function () {
      page.framesDrawn++;
      TerminusArt.begin();
      ctx.globalAlpha = 1;
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    },
    fill: function (x, y, w, h, r, g, b, a) {
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillRect(x, y, w, h);
    },
    outline: function (x, y, w, h, r, g, b, a, line) {
      ctx.strokeStyle = rgba(r, g, b, a);
      ctx.lineWidth = line || 1;
      ctx.strokeRect(x, y, w, h);
    },
    text: function (s, x, y, w, h, size, r, g, b, a) {
      ctx.font = Math.round(size) + "px " + TEXT_FACE;
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      var ls = lines(s, w), step = size * 1.2, cx = x + w / 2;
      var top = y + h / 2 - (ls.length - 1) * step / 2;
      for (var i = 0; i < ls.length; i++) ctx.fillText(ls[i], cx, top + i * step);
    },
    // Textures keep row 0 at the bottom; the canvas wants it at the top. The game keeps a pixel as one
    // 0xRRGGBBAA word, which little-endian memory holds as A, B, G, R: each word's bytes are swapped into
    // the R, G, B, A order of ImageData (read byte by byte, black ink would be a transparent red). Only
    // the texture's rows `first` to `last` changed since the last copy (a memo stroke's few rows): only
    // those are converted and put; a picture new to the page is copied whole.
    picture: function (id, uploads, words, tw, th, first, last, x, y, w, h, a) {
      var p = pictures[id];
      if (!p || p.w !== tw || p.h !== th) {
        var c = document.createElement("canvas");
        c.width = tw; c.height = th;
        var image = new ImageData(tw, th);
        p = pictures[id] = { canvas: c, ctx: c.getContext("2d"), image: image,
                             out: new Uint32Array(image.data.buffer), uploads: -1, w: tw, h: th };
        first = 0; last = th;
      }
      if (first < last) {
        var out = p.out, top = th - last, bottom = th - first;
        for (var yy = top; yy < bottom; yy++) {
          var from = (th - 1 - yy) * tw, to = yy * tw;
          for (var xx = 0; xx < tw; xx++) {
            var v = words[from + xx];
            out[to + xx] = (v >>> 24) | ((v >>> 8) & 0xff00) | ((v & 0xff00) << 8) | (v << 24);
          }
        }
        p.ctx.putImageData(p.image, 0, 0, 0, top, tw, bottom - top);
        page.rowsCopied += bottom - top;
      }
      p.uploads = uploads;
      ctx.globalAlpha = a;
      // A picture drawn smaller than it is (the memo sheet on a phone) is filtered, so that a thin line
      // of ink stays a line; one drawn larger (the video) keeps its pixels sharp.
      var smaller = w < tw || h < th;
      ctx.imageSmoothingEnabled = smaller;
      if (smaller) ctx.imageSmoothingQuality = "high";
      ctx.drawImage(p.canvas, x, y, w, h);
      ctx.globalAlpha = 1;
    },

    // A drawing of assets/art, and its file's text, handed over once before it is first drawn (art.js).
    drawing: function (name, x, y, w, h, r, g, b, a) { TerminusArt.draw(ctx, name, x, y, w, h, r, g, b, a); },
    drawingSource: function (name, svg) { TerminusArt.add(name, svg); },

    audioRate: function () { return RATE; },
    makeSounds: makeSounds,
    // Whether the game leaves the clips to the worker: asked once, by the game's start-up. A worker that
    // fails later has the game make the rest.
    soundsElsewhere: function () {
      sounds.gameAsked = true;
      sounds.gameMakes = !!sounds.failed;
      return !sounds.failed;
    },
    hasClip: function (name) { return name in sounds.from; },
    // A clip the game made (its own copy: `data` is a view of the game's memory).
    addClip: function (name, data, rate) { addSound(name, new Float32Array(data), rate, "game"); },
    play: function (output, name, loops) {
      page.stop(output);
      var buffer = clips[name];
      if (loops && !buffer) waitingLoops[output] = name;
      if (!audio || !buffer) return;
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = loops;
      // The player's volume: one gain node a clip, set from the output's volume.
      var level = audio.createGain();
      level.gain.value = output in gains ? gains[output] : 1;
      source.connect(level);
      level.connect(audio.destination);
      var entry = { source: source, level: level, playing: true };
      source.onended = function () { entry.playing = false; };
      outputs[output] = entry;
      source.start();
    },
    stop: function (output) {
      delete waitingLoops[output];
      var entry = outputs[output];
      if (!entry) return;
      entry.playing = false;
      try { entry.source.stop(); } catch (e) { /* never started */ }
      delete outputs[output];
    },
    gain: function (output, value) {
      gains[output] = value;
      var entry = outputs[output];
      if (entry) entry.level.gain.value = value;
    },
    playing: function (output) { return output in waitingLoops || !!(outputs[output] && outputs[output].playing); },

    // The start-up's steps, each a task of its own: the bar keeps moving meanwhile.
    opening: function (done, steps) {
      if (window.TerminusApp) TerminusApp.opening(done, steps);
    },
    ready: function () {
      document.body.dataset.state = "ready";
      if (sounds.gameMakes) sounds.done = true; // in its start-up
      redrawOnArt();
      fitToPage();
      holdBack();
      if (window.TerminusApp) TerminusApp.ready();
    },
    failed: function (why) {
      message.textContent = why;
      document.body.dataset.state = "failed";
    },
  };

  // A pointer's place on the canvas, in the game's pixels.
  function toGame(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  var finger = null;
  canvas.addEventListener("pointerdown", function (e) {
    // Browsers let sound start only from a gesture.
    startSound();
    if (audio && audio.state === "suspended") audio.resume();
    if (finger !== null || document.body.dataset.state !== "ready") return;
    finger = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    var p = toGame(e);
    Module._terminus_press(p[0], p[1]);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", function (e) {
    if (e.pointerId !== finger) return;
    var p = toGame(e);
    Module._terminus_drag(p[0], p[1]);
  });
  canvas.addEventListener("pointerup", function (e) {
    if (e.pointerId !== finger) return;
    finger = null;
    var p = toGame(e);
    Module._terminus_release(p[0], p[1]);
  });
  canvas.addEventListener("pointercancel", function (e) {
    if (e.pointerId !== finger) return;
    finger = null;
    Module._terminus_cancel();
  });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // The canvas's size in device pixels: the whole page.
  function screenSize() {
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * ratio)), Math.max(1, Math.round(window.innerHeight * ratio))];
  }
  // The canvas takes its size and its first paint before the loading screen's first paint: a canvas's
  // first paint is slow (20 ms and more for a whole screen), and later it would hold up the start-up's
  // steps or the game's first frame.
  (function () {
    var size = screenSize();
    canvas.width = size[0]; canvas.height = size[1];
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, size[0], size[1]);
  })();
  // The game gets the page's whole size in device pixels and lays itself out in it; a phone held sideways
  // (a touch screen wider than tall) gets a drawn notice to turn it instead of a narrow column.
  function fitToPage() {
    if (document.body.dataset.state !== "ready") return;
    var size = screenSize(), w = size[0], h = size[1];
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    TerminusArt.setScreen(w, h);
    var touch = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    Module._terminus_resize(w, h, touch && window.innerWidth > window.innerHeight ? 1 : 0);
  }
  window.addEventListener("resize", fitToPage);
  window.addEventListener("orientationchange", fitToPage);

  // The back gesture and button (in the browser and the installed app) close what the game has open, as
  // its close buttons do, held upright or sideways: the page keeps one history entry of its own to catch
  // them, and only on the title does back leave. While the game is not up (moved to another tab) back
  // is the browser's.
  function holdBack() {
    if (!(window.history && history.pushState)) return;
    history.pushState({ terminus: true }, "");
    window.addEventListener("popstate", function () {
      if (document.body.dataset.state !== "ready" || !Module._terminus_back()) {
        history.back();
        return;
      }
      history.pushState({ terminus: true }, "");
    });
  }

  // The tab going away is the app being paused: the game writes its save then.
  function hidden(isHidden) {
    if (document.body.dataset.state === "ready") Module._terminus_pause(isHidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", function () { hidden(document.visibilityState === "hidden"); });
  // The game draws only what changed; a canvas whose pixels the browser dropped needs the whole picture.
  canvas.addEventListener("contextrestored", function () {
    if (document.body.dataset.state === "ready") Module._terminus_redraw();
  });
  window.addEventListener("pagehide", function () { hidden(true); });
  window.addEventListener("pageshow", function () { hidden(false); });

  // For a check from outside (the browser test): where the game stands and where an object is.
  page.view = function () { return JSON.parse(Module.ccall("terminus_view", "string", [], [])); };
  page.ways = function () { return JSON.parse(Module.ccall("terminus_ways", "string", [], [])); };
  page.object = function (name) { return JSON.parse(Module.ccall("terminus_object", "string", ["string"], [name])); };
  // Every drawing of the build handed over, and how they fared (art.js).
  page.loadAllDrawings = function () { return Module._terminus_send_drawings(); };
  // The frame loop: its callbacks so far, and whether it sleeps now.
  page.loop = function () { return { callbacks: Module._terminus_loop_callbacks(), asleep: !!Module._terminus_asleep() }; };
  page.art = function () { return TerminusArt.state(); };
  // The clips so far: each one's name and who made it ("worker" or "game"), whether all are in, and the
  // outputs playing and the looping clips waiting.
  page.sounds = function () {
    var playing = Object.keys(outputs).filter(function (o) { return outputs[o].playing; }).length;
    return { from: sounds.from, done: sounds.done, failed: sounds.failed, playing: playing, waiting: Object.keys(waitingLoops).length };
  };
  // One clip's samples as the page holds them (the test compares the worker's with the game's).
  page.clipSamples = function (name) {
    if (samples[name]) return samples[name];
    return clips[name] ? clips[name].getChannelData(0) : null;
  };
  return page;
})();

var Module = {
  print: function (s) { console.info(s); },
  printErr: function (s) { console.warn(s); },
};
