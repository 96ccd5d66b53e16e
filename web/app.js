// The page as a phone app: it fetches the game with a progress bar and says plainly what went wrong, keeps
// one tab of the game at a time, installs the service worker that plays it offline (sw.js), asks the
// browser to keep the save through its clean-ups, and moves the save to and from files.
"use strict";

var TerminusApp = (function () {
  var body = document.body;
  var message = document.getElementById("message");
  var fill = document.getElementById("fill");
  var note = document.getElementById("note");
  var here = document.getElementById("here");
  var SAVE_LIMIT = 1 << 20; // as the game's own: no save comes near it

  var app = {
    build: null,      // build.json: this build's version and files
    lacks: [],        // what this address cannot offer, for a look from outside
    persisted: null,  // whether the browser keeps the save through its clean-ups
  };

  // Once a failure is told, the downloads still under way must not talk over it.
  function say(text) { if (body.dataset.state === "loading") message.textContent = text; }
  function failed(text) { TerminusPage.failed(text); }
  document.getElementById("retry").addEventListener("click", function () { location.reload(); });

  // A line at the bottom of the screen that goes by itself, or with a tap.
  var noteTimer = 0;
  function tell(text) {
    note.textContent = text;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { note.hidden = true; }, 12000);
  }
  note.addEventListener("click", function () { note.hidden = true; });

  function megabytes(n) { return (n / 1048576).toFixed(1); }

  // One file into memory, counting its bytes as they come.
  async function download(name, counted) {
    var response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error("Could not download " + name + ": the connection failed. Check it and try again.");
    }
    if (!response.ok)
      throw new Error("Could not download " + name + ": the server answered " + response.status + " " +
                      response.statusText + ".");
    if (!response.body || !response.body.getReader) {
      var whole = new Uint8Array(await response.arrayBuffer());
      counted(whole.length);
      return whole;
    }
    var reader = response.body.getReader(), parts = [], size = 0;
    for (;;) {
      var step;
      try {
        step = await reader.read();
      } catch (e) {
        throw new Error("Could not download " + name + ": the connection broke off. Check it and try again.");
      }
      if (step.done) break;
      parts.push(step.value);
      size += step.value.length;
      counted(step.value.length);
    }
    var bytes = new Uint8Array(size), at = 0;
    parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
    return bytes;
  }

  // A build installed on an earlier visit waits until no page of the old one runs. This page has not
  // fetched the game yet, so the new build takes over now and the page loads again, all of it from the new
  // build's cache. Returns true when the page is about to load again. Only a page the worker serves can
  // have one waiting, and the registration is known without asking the server.
  async function takeWaitingBuild() {
    if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) return false;
    try {
      var registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.waiting) return false;
      say("Updating the station…");
      navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
      registration.waiting.postMessage("take-over");
      setTimeout(function () { location.reload(); }, 5000);
      return true;
    } catch (e) {
      return false;
    }
  }

  // The service worker is registered once the game runs, which also looks for a newer build for the next
  // start. On a first visit it installs by asking for every file again: that must not share a slow link
  // with the game's own download.
  function registerWorker() {
    if (!("serviceWorker" in navigator)) {
      app.lacks.push("service worker");
      return;
    }
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      app.lacks.push("service worker");
      console.warn("The game will not play offline: the service worker did not register (" + e.message + ").");
    });
  }

  // The browser may empty a site's storage when the phone runs short of space, unless it was asked to
  // keep it; the save is then the one thing lost. Export the save keeps a copy in any case.
  function keepStorage() {
    if (!(navigator.storage && navigator.storage.persist)) return;
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).then(function (kept) {
      app.persisted = kept;
      if (!kept) console.info("The browser may clear this site's storage when space runs short; Menu, More, Export the save keeps a copy of the game.");
    }).catch(function () { app.persisted = false; });
  }

  // The game's files are asked for once the loading screen has been painted: asked for while the page is
  // parsed, on a slow link they hold up its first paint. A hidden tab paints nothing, so not for long.
  function painted() {
    return new Promise(function (ok) {
      var timer = setTimeout(ok, 100);
      requestAnimationFrame(function () { clearTimeout(timer); setTimeout(ok, 0); });
    });
  }

  async function loadGame() {
    if (await takeWaitingBuild()) return;
    await painted();
    // The sound clips are made meanwhile, off the main thread.
    TerminusPage.makeSounds();
    // terminus.js is asked for with the other two, and run once they are in.
    var preload = document.createElement("link");
    preload.rel = "preload";
    preload.as = "script";
    preload.href = "terminus.js";
    document.head.appendChild(preload);
    var sizes = {}, total = 0, done = 0;
    var listed = fetch("build.json").then(function (r) { return r.json(); }).then(function (build) {
      app.build = build;
      build.files.forEach(function (f) { sizes[f.name] = f.size; });
      total = (sizes["terminus.wasm"] || 0) + (sizes["terminus.data"] || 0);
    }, function () {
      app.build = null; // the progress then counts what the server says it sends
    });
    function counted(n) {
      done += n;
      if (body.dataset.state !== "loading") return;
      if (total > 0) {
        fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
        say("Loading the station… " + megabytes(Math.min(done, total)) + " of " + megabytes(total) + " MB");
      } else {
        say("Loading the station… " + megabytes(done) + " MB");
      }
    }
    var files;
    try {
      files = await Promise.all([download("terminus.wasm", counted), download("terminus.data", counted)]);
      await listed;
    } catch (e) {
      failed(e.message);
      return;
    }
    fill.style.width = "100%";
    body.dataset.opening = "";
    say("Opening the station…");
    Module.wasmBinary = files[0];
    Module.getPreloadedPackage = function (name) {
      return /terminus\.data$/.test(name) ? files[1].buffer : null;
    };
    Module.onAbort = function (what) {
      failed("The game stopped while starting (" + what + "). Reload the page to try again.");
    };
    var script = document.createElement("script");
    script.src = "terminus.js";
    script.onerror = function () { failed("Could not download terminus.js. Check the connection and try again."); };
    body.appendChild(script);
  }

  function start() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      failed("This browser cannot run Terminus: it has no WebAssembly. A recent Chrome, Firefox, Safari or Edge plays it.");
      return;
    }
    if (!window.isSecureContext) {
      // A plain http address on the network: browsers keep service workers and Web Locks for secure ones.
      app.lacks.push("secure context");
      tell("This address is not a secure one (plain http), so the game cannot be installed or played " +
           "offline, and a second tab of it is not stopped. Open it over https or on localhost for those.");
    }
    window.addEventListener("error", function (e) {
      if (body.dataset.state === "loading") failed("The game could not start: " + e.message);
    });
    // One tab of the game at a time: two would write over each other's save. The game is fetched only
    // once this tab holds the lock, and holds it for as long as the page lives.
    if (!(navigator.locks && navigator.locks.request)) {
      app.lacks.push("web locks");
      console.warn("This browser offers no Web Locks here; a second tab of the game would not be stopped.");
      loadGame();
      return;
    }
    navigator.locks.request("terminus-save", { ifAvailable: true }, function (lock) {
      if (!lock) {
        elsewhere();
        return;
      }
      return holdGame();
    }).catch(function () { letGo(); }); // the lock taken by a tab that plays now
  }

  // This tab holds the game: it fetches it and keeps the lock for as long as the page lives, or until
  // another tab takes it ("Play here instead"), when this one has let go already or is made to.
  var channel = window.BroadcastChannel ? new BroadcastChannel("terminus") : null;
  var holding = false;
  function holdGame() {
    holding = true;
    loadGame();
    return new Promise(function (release) { app.release = release; });
  }
  if (channel) channel.addEventListener("message", function (e) {
    if (e.data !== "let-go" || !holding) return;
    letGo();
    channel.postMessage("gone");
    if (app.release) app.release();
  });
  // The save written, and nothing more: another tab plays now.
  function letGo() {
    if (!holding) return;
    holding = false;
    if (body.dataset.state === "ready") Module._terminus_let_go();
    body.dataset.state = "moved";
    here.textContent = "Play here again";
    message.textContent = "The game moved to another tab or window, with your progress. Play it there, or here again.";
  }

  // Another tab holds the game: say so, and offer to move it here.
  function elsewhere() {
    body.dataset.state = "elsewhere";
    here.textContent = "Play here instead";
    message.textContent = "Terminus is open in another tab or window. Play it there, or move it here: that " +
      "one saves and stops.";
  }
  // The old tab is asked to save and let go; if it does not answer (a frozen or sleeping tab), its lock
  // is taken all the same, and it stops writing as soon as it runs again.
  async function playHere() {
    body.dataset.state = "loading";
    say("Moving the game here…");
    if (channel) {
      await new Promise(function (done) {
        var timer = setTimeout(done, 2000);
        channel.addEventListener("message", function gone(e) {
          if (e.data !== "gone") return;
          clearTimeout(timer);
          channel.removeEventListener("message", gone);
          done();
        });
        channel.postMessage("let-go");
      });
    }
    navigator.locks.request("terminus-save", { steal: true }, function () { return holdGame(); })
      .catch(function () { letGo(); });
  }
  here.addEventListener("click", function () {
    if (body.dataset.state === "moved") location.reload(); else playHere();
  });

  // The game's "Export the save": the file the game keeps, as a download.
  app.offerSave = function (text) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = "terminus-save.txt";
    body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };

  // The game's "Import a save": the browser's file picker; the game reads the file by its own rules.
  app.askForSave = function () {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain,application/json";
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      if (!file) return;
      // One byte past the limit is enough for the game to refuse a file too large to be a save.
      file.slice(0, SAVE_LIMIT + 1).arrayBuffer().then(function (buffer) {
        app.importSave(new Uint8Array(buffer));
      }, function () {
        tell("Could not read " + file.name + ". Your game is as it was.");
      });
    });
    input.click();
  };
  app.importSave = function (bytes) {
    var at = Module._malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    Module._terminus_import(at, bytes.length);
    Module._free(at);
  };

  app.ready = function () {
    delete body.dataset.opening;
    keepStorage();
    registerWorker();
  };
  // The game's start-up steps, after the download: the bar starts again for them.
  app.opening = function (done, steps) {
    fill.style.width = ((100 * done) / steps).toFixed(0) + "%";
  };

  start();
  return app;
})();
