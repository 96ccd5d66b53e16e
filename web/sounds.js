// The sound clips, made on a Web Worker while the page downloads the game: the page's main thread, which
// draws the loading screen and then starts the game, spends none of its time on them. The page sends the
// sample rate; the worker answers with the clips' names, then each clip's samples (handed over, not
// copied) in the game's order, then that it is done. Anything that goes wrong is told as "failed", and
// the page has the game make what is missing.
"use strict";

self.onmessage = function (e) {
  var rate = e.data.rate;
  self.onmessage = null;
  var failed = function (why) { self.postMessage({ failed: String(why) }); self.close(); };
  try {
    importScripts("terminus-sounds.js");
  } catch (error) {
    failed("terminus-sounds.js did not load: " + error.message);
    return;
  }
  TerminusSounds({ onAbort: failed, print: function () {}, printErr: function (s) { console.warn(s); } }).then(function (m) {
    var count = m._terminus_sounds_count(), names = [];
    for (var i = 0; i < count; i++) names.push(m.UTF8ToString(m._terminus_sounds_name(i)));
    self.postMessage({ names: names });
    var length = m._malloc(4);
    for (var i = 0; i < count; i++) {
      var at = m._terminus_sounds_make(i, rate, length);
      var n = m.HEAP32[length >> 2];
      // Copied out before the next clip: a clip made later may move the memory.
      var samples = new Float32Array(n);
      if (n > 0) samples.set(m.HEAPF32.subarray(at >> 2, (at >> 2) + n));
      m._terminus_sounds_free(at);
      self.postMessage({ name: names[i], samples: samples, rate: rate }, [samples.buffer]);
    }
    m._free(length);
    self.postMessage({ done: true });
    self.close();
  }, failed);
};
