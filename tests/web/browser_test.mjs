// The browser build in Debian's chromium, as a phone held upright: a browser without WebAssembly and a file
// that fails to download are told plainly; the page loads with its progress shown, the idle title draws
// no frames and its loop sleeps (as on an idle view), a tap on Start walks onto the platform, drawn with
// its art, every drawing of the build loads and draws, a memo sheet broken by an old build is damage read
// once, a stroke on the memo pad shows its ink and copies only its rows, the ink is there after a reload,
// back held sideways closes what is open and stays in the game, the juice is picked up, the save is
// exported and imported, after a reload the game goes on from the browser's save, a second tab takes the
// game with "Play here instead" and the first stops writing, it plays offline from the service worker's
// cache, and a new build takes over whole, never mixed.
// The sound clips are made on a Web Worker, each the game's own; without one, or with one that fails early or
// late, the game makes them, and a looping clip asked for before its clip came plays once it comes.
// Usage: node browser_test.mjs BUILD_WEB_DIR OUT_DIR. Exit 77 (skipped) without the build or a chromium.
import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, existsSync, mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [site, out] = process.argv.slice(2);
const skip = (why) => { console.log(`web test skipped: ${why}`); process.exit(77); };
if (!site || !existsSync(join(site, "terminus.js"))) skip("no browser build (make web builds build-web/)");
const chromium = ["chromium", "chromium-browser"]
  .flatMap((n) => (process.env.PATH || "").split(delimiter).map((d) => join(d, n)))
  .find((p) => existsSync(p));
if (!chromium) skip("chromium is not installed (tools/web-deps.sh installs it)");
let playwright;
try { playwright = await import("playwright-core"); } catch { skip("playwright-core is not installed (make web installs it)"); }

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
                ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
                ".otf": "font/otf" };
// The server serves one build folder at a time (the test swaps in a newer build later), and answers 404
// for the files in `refused`.
let serving = site;
const refused = new Set();
const server = createServer((req, res) => {
  const name = new URL(req.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
  const file = join(serving, name.replace(/\.\./g, ""));
  if (!existsSync(file) || refused.has(name.slice(1))) { res.writeHead(404).end(); return; }
  res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" }).end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), "terminus-chromium-"));
mkdirSync(out, { recursive: true });
const context = await playwright.chromium.launchPersistentContext(profile, {
  executablePath: chromium,
  headless: true,
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  chromiumSandbox: process.getuid?.() !== 0,
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
});
// Every animation-frame callback the page runs, counted: an idle game asks for none.
await context.addInitScript(() => {
  window.animationFrames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => { window.animationFrames++; cb(t); });
});
const page = context.pages()[0] || (await context.newPage());
const logs = [];
page.on("console", (m) => logs.push(`[${m.type()}] ${m.text()}`));
page.on("pageerror", (e) => logs.push(`[pageerror] ${e.message}`));

let status = 0;
const fail = (why) => { throw new Error(why); };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
// A page that loads itself again (a new build taking over) drops the question asked of it: ask again.
async function until(what, test, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    try {
      if (await test()) return;
    } catch (e) {
      if (!/context was destroyed|navigat/i.test(e.message)) throw e;
    }
  }
  fail(`timed out waiting for ${what}`);
}
const view = () => page.evaluate(() => TerminusPage.view().view.join(","));
const object = (name) => page.evaluate((n) => TerminusPage.object(n), name);
const saveText = () => page.evaluate(() => localStorage.getItem("terminus:/terminus/player.txt"));
const save = async () => JSON.parse((await saveText()) || "null");
const state = () => page.evaluate(() => document.body.dataset.state);
const ready = (what) => until(what, async () => (await state()) === "ready");

// Taps an object with a finger where it is on the screen, once it is there and has stopped moving.
async function tap(name) {
  let last = "";
  await until(`${name} to stand still on the screen`, async () => {
    const o = await object(name);
    const size = await page.evaluate(() => { const c = document.getElementById("screen"); return [c.width, c.height]; });
    const now = o && o.active && o.screen[0] >= 0 && o.screen[0] <= size[0] && o.screen[1] >= 0 && o.screen[1] <= size[1]
      ? o.screen.join(",") : "";
    const still = now !== "" && now === last;
    last = now;
    return still;
  });
  const [sx, sy] = last.split(",").map(Number);
  // The game's screen is the canvas's own pixels, laid out between the banners.
  const r = await page.evaluate(() => { const c = document.getElementById("screen"); const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, c.width, c.height]; });
  await page.touchscreen.tap(r[0] + (sx * r[2]) / r[4], r[1] + (sy * r[3]) / r[5]);
}
// Taps and waits for the walk to another view to finish, fades included.
// A tap that a busy machine's page did not take yet (the title takes taps a moment after it lands) is
// made again: when a few seconds on the view is the same, the object still there and nothing moves.
async function walk(name) {
  const from = await view();
  await tap(name);
  let tapped = Date.now();
  await until(`the tap on ${name} to leave ${from}`, async () => {
    if ((await view()) !== from) return true;
    if (Date.now() - tapped > 4000 && (await object(name))?.active && (await page.evaluate(() => TerminusPage.loop().asleep))) {
      await tap(name);
      tapped = Date.now();
    }
    return false;
  });
  await sleep(1500);
}

// Opens the menu's second page, More options, from where the player stands.
async function moreOptions() {
  await tap("Menu_icon");
  await until("the menu to open", async () => (await object("Menu_more_button"))?.active === true);
  await tap("Menu_more_button");
  await until("More options to slide in", async () => (await object("Save_export_button"))?.active === true);
}
async function closeMoreOptions() {
  await tap("More_back_button");
  await tap("Menu_close_button");
  await until("the menu to close", async () => (await object("Menu_more_button"))?.active === false);
}

// Idle, the frame loop sleeps: over a few seconds it runs at most two callbacks a second (animation
// frames and the timers that wake it for what is due), and the page's own animation frames as few.
async function idleLoop(where) {
  await until(`the loop to fall asleep on ${where}`, () => page.evaluate(() => TerminusPage.loop().asleep), 10000);
  const before = await page.evaluate(() => [TerminusPage.loop().callbacks, window.animationFrames]);
  await sleep(4000);
  const after = await page.evaluate(() => [TerminusPage.loop().callbacks, window.animationFrames]);
  const loop = after[0] - before[0], frames = after[1] - before[1];
  if (loop > 8 || frames > 8) fail(`idle on ${where} the loop ran ${loop} callbacks and the page ${frames} animation frames in 4 s`);
  console.log(`idle loop: on ${where}, ${loop} loop callbacks and ${frames} animation frames in 4 s`);
}

// The memo sheet's ink along a stroke, read from the canvas: dark on the stroke, white beside it.
async function inkAlong(points) {
  return page.evaluate((points) => {
    const c = document.getElementById("screen"), g = c.getContext("2d");
    let dark = 0, paper = 0;
    for (const [x, y] of points) {
      const [r, gr, b] = g.getImageData(Math.round(x), Math.round(y), 1, 1).data;
      if (r < 80 && gr < 80 && b < 80) dark++;
      const [r2, g2, b2] = g.getImageData(Math.round(x), Math.round(y) + 60, 1, 1).data;
      if (r2 > 230 && g2 > 230 && b2 > 230) paper++;
    }
    return { dark, paper };
  }, points);
}
// After a start the title is shown, the world parks on its backdrop and slides back: its buttons take
// taps once it has landed and nothing moves (the loop sleeps), not in the half second before the slide.
const titleUp = () => until("the title to land", async () => (await view()) === "0,0" && (await object("Start_button"))?.active === true &&
                                                            (await page.evaluate(() => TerminusPage.loop().asleep)), 15000);
const memoWarnings = () => logs.filter((l) => /Memo sheet/.test(l));
const storedKeys = (prefix) => page.evaluate((p) => Object.keys(localStorage).filter((k) => k.startsWith(p)), prefix);

try {
  // A browser without WebAssembly is told so, not left on "Loading".
  const old = await context.newPage();
  await old.addInitScript(() => { delete window.WebAssembly; });
  await old.goto(url);
  await until("the page without WebAssembly to give up", async () => (await old.evaluate(() => document.body.dataset.state)) === "failed");
  const oldSays = await old.evaluate(() => document.getElementById("message").textContent);
  if (!/WebAssembly/.test(oldSays)) fail(`without WebAssembly the page says "${oldSays}"`);
  await old.close();
  console.log(`no WebAssembly: "${oldSays}"`);

  // The sound clips, in a browser of their own (no service worker, storage of its own). Made on the
  // worker, every clip of the game arrives and the game makes none; each is the game's own clip sample for
  // sample. Without Workers the game makes them all in its start-up; with a worker that fails to load its
  // module, and with one that fails after the game has started, the game makes what is missing. A looping
  // clip asked for after the sound has started, before its clip came, plays once it comes.
  const sounder = await playwright.chromium.launch({ executablePath: chromium, headless: true, chromiumSandbox: process.getuid?.() !== 0,
                                                      args: ["--headless", "--disable-gpu", "--no-first-run"] });
  const soundPage = async (what, init) => {
    const c = await sounder.newContext({ serviceWorkers: "block", viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const p = await c.newPage();
    p.on("pageerror", (e) => logs.push(`[pageerror] ${what}: ${e.message}`));
    if (init) await p.addInitScript(init);
    await p.goto(url);
    await until(`${what}: the game to start`, async () => (await p.evaluate(() => document.body.dataset.state)) === "ready", 60000);
    return p;
  };
  const everyClip = async (p, what, from) => {
    await until(`${what}: every clip`, () => p.evaluate(() => TerminusPage.sounds().done), 60000);
    const [names, made] = await p.evaluate(() => [Module.UTF8ToString(Module._terminus_clip_names()).split("\n"), TerminusPage.sounds().from]);
    const wrong = names.filter((n) => made[n] !== from);
    if (names.length < 50 || wrong.length || Object.keys(made).length !== names.length)
      fail(`${what}: of ${names.length} clips ${wrong.length} not made by the ${from} (${wrong.slice(0, 4).map((n) => `${n}: ${made[n]}`).join(", ")}), ${Object.keys(made).length} arrived`);
    return names;
  };
  {
    const p = await soundPage("the worker");
    const names = await everyClip(p, "the worker", "worker");
    // Every clip made again by the game's own module, compared with the worker's.
    const differ = await p.evaluate((names) => names.filter((n) => {
      const worker = Float32Array.from(TerminusPage.clipSamples(n) || []);
      Module.ccall("terminus_synthesise_clip", null, ["string"], [n]);
      const game = TerminusPage.clipSamples(n) || [];
      if (TerminusPage.sounds().from[n] !== "game" || worker.length !== game.length || worker.length === 0) return true;
      for (let i = 0; i < game.length; i++) if (worker[i] !== game[i]) return true;
      return false;
    }), names);
    if (differ.length) fail(`${differ.length} clips from the worker differ from the game's own: ${differ.slice(0, 5).join(", ")}`);
    await p.context().close();
    console.log(`sounds: all ${names.length} clips made on the worker, each the game's own sample for sample`);
  }
  {
    const p = await soundPage("no Workers", () => { delete window.Worker; });
    const names = await everyClip(p, "no Workers", "game");
    await p.context().close();
    console.log(`sounds: without Workers the game made all ${names.length} clips`);
  }
  {
    refused.add("terminus-sounds.wasm");
    const p = await soundPage("a worker without its module");
    const names = await everyClip(p, "a worker without its module", "game");
    const failed = await p.evaluate(() => TerminusPage.sounds().failed);
    refused.delete("terminus-sounds.wasm");
    await p.context().close();
    console.log(`sounds: a worker that failed ("${failed}"), the game made all ${names.length} clips`);
  }
  {
    // This worker never answers until the test makes it fail, once the player stands in the station,
    // whose hum loops.
    const p = await soundPage("a worker that fails late", () => {
      window.Worker = class { constructor() { window.heldSoundWorker = this; } postMessage() {} terminate() {} };
    });
    const tapOn = async (name) => {
      const o = await p.evaluate((n) => TerminusPage.object(n), name);
      const r = await p.evaluate(() => { const c = document.getElementById("screen"); const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, c.width, c.height]; });
      await p.touchscreen.tap(r[0] + (o.screen[0] * r[2]) / r[4], r[1] + (o.screen[1] * r[3]) / r[5]);
    };
    await until("the title to land, no clip made", () => p.evaluate(() => TerminusPage.view().view.join(",") === "0,0" && TerminusPage.object("Start_button").active &&
                                                                       TerminusPage.loop().asleep), 15000);
    if (Object.keys(await p.evaluate(() => TerminusPage.sounds().from)).length) fail("with the worker held back, clips came");
    // A tap the title is not yet taking (on a loaded machine) is made again, a few seconds on.
    let tapped = 0;
    await until("the hum to wait for its clip", async () => {
      if (await p.evaluate(() => TerminusPage.sounds().waiting > 0)) return true;
      if (Date.now() - tapped > 4000 && (await p.evaluate(() => TerminusPage.object("Start_button")))?.active) {
        await tapOn("Start_button");
        tapped = Date.now();
      }
      return false;
    }, 30000);
    await p.evaluate(() => window.heldSoundWorker.onerror({ preventDefault() {}, message: "held back by the test" }));
    const names = await everyClip(p, "a worker that fails late", "game");
    await until("the hum to play", () => p.evaluate(() => { const s = TerminusPage.sounds(); return s.waiting === 0 && s.playing > 0; }), 15000);
    await p.context().close();
    console.log(`sounds: a worker that failed after the start, the game made all ${names.length} clips one a task, and the waiting hum plays`);
  }
  await sounder.close();

  // The first visits have no service worker yet (the server refuses it for now), so that what the page
  // fetches comes from the server. A file that fails to download is named, with a way to try again.
  refused.add("sw.js");
  refused.add("terminus.wasm");
  await page.goto(url);
  await until("the page to give up on the missing file", async () => (await state()) === "failed");
  const missingSays = await page.evaluate(() => document.getElementById("message").textContent);
  if (!/terminus\.wasm/.test(missingSays) || !/404/.test(missingSays)) fail(`with terminus.wasm missing the page says "${missingSays}"`);
  await page.screenshot({ path: join(out, "failed-download.png") });
  refused.delete("terminus.wasm");
  console.log(`missing file: "${missingSays}"`);

  // On a slow link the download shows how far it is.
  const network = await context.newCDPSession(page);
  await network.send("Network.enable");
  await network.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 300000, uploadThroughput: 100000 });
  await page.click("#retry");
  await until("the download's progress", async () => / of [0-9.]+ MB/.test(await page.evaluate(() => document.getElementById("message").textContent)));
  await sleep(1000);
  const progress = await page.evaluate(() => [document.getElementById("message").textContent, document.getElementById("fill").style.width]);
  await page.screenshot({ path: join(out, "loading.png") });
  console.log(`loading: "${progress[0]}", the bar at ${progress[1]}`);
  await ready("the page to load the game");
  await network.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  refused.delete("sw.js");
  // The title slides in from its backdrop (-1700, 2200) and lands on (0, 0).
  await until("the title to slide in", async () => (await view()) === "0,0", 10000);

  // The title stands still once it has slid in and the banners have come: from then on no frame is drawn.
  await until("the title to stand still", async () => {
    const before = await page.evaluate(() => TerminusPage.framesDrawn);
    await sleep(1500);
    return (await page.evaluate(() => TerminusPage.framesDrawn)) === before;
  });
  const idleFrom = await page.evaluate(() => TerminusPage.framesDrawn);
  await sleep(3000);
  const idleDrawn = (await page.evaluate(() => TerminusPage.framesDrawn)) - idleFrom;
  if (idleDrawn !== 0) fail(`the idle title drew ${idleDrawn} frames in 3 s`);
  console.log(`idle: the title drew no frame in 3 s (${idleFrom} frames drawn before)`);
  await idleLoop("the title");

  await walk("Start_button");
  if ((await view()) !== "-1700,-1700") fail(`Start led to ${await view()}, not the platform`);
  console.log("start: on the platform at -1700,-1700");

  // A first game in the browser brings the "How to play" cards; Skip puts them away for good.
  if ((await object("HowTo_card0"))?.active !== true) fail("the first game brought no How to play cards");
  await tap("HowTo_skip");
  await until("the cards to go", async () => (await object("HowTo_panel"))?.active === false);
  console.log("how to play: the cards came on the first game and Skip ended them");

  // The platform is drawn, not flat: once its drawings are ready its picture has the shades of the art
  // (flat, the view and its chrome come to a few dozen colours, their text's edges included).
  await until("the platform's drawings to be ready", async () => { const a = await page.evaluate(() => TerminusPage.art()); return a.standIns === 0 && a.queued === 0; });
  await sleep(300);
  const shades = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data, seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 13) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  });
  await page.screenshot({ path: join(out, "platform.png") });
  if (shades < 1000) fail(`the drawn platform shows only ${shades} colours: its drawings are drawn flat`);
  console.log(`art: the platform drawn in ${shades} colours, ${JSON.stringify(await page.evaluate(() => TerminusPage.art()))}`);

  // Every drawing of the build loads in this browser, and each one, rasterised, draws something.
  const drawings = readdirSync(join(dirname(fileURLToPath(import.meta.url)), "../../assets/art")).filter((n) => n.endsWith(".svg")).length;
  const handed = await page.evaluate(() => TerminusPage.loadAllDrawings());
  if (handed !== drawings) fail(`the build holds ${handed} drawings, assets/art ${drawings}`);
  await until("every drawing to be decoded", async () => (await page.evaluate(() => TerminusPage.art())).loading === 0);
  const rasterised = await page.evaluate(() => TerminusArt.rasteriseAll(54, 65));
  await until("every drawing to be rasterised", async () => (await page.evaluate(() => TerminusPage.art())).queued === 0, 60000);
  const art = await page.evaluate(() => TerminusPage.art());
  if (art.failed.length) fail(`${art.failed.length} drawings did not load: ${art.failed.slice(0, 5).join("; ")}`);
  if (art.ready !== drawings || rasterised !== drawings) fail(`${art.ready} of ${drawings} drawings loaded, ${rasterised} rasterised`);
  if (art.blank.length) fail(`${art.blank.length} drawings draw nothing: ${art.blank.slice(0, 5).join(", ")}`);
  console.log(`drawings: all ${drawings} loaded and rasterised without an error`);

  // A drawing multiplied by a colour: red keeps the red of each pixel and drops the rest, and the
  // drawing's see-through parts stay see-through (an item lies on a transparent background).
  const tint = await page.evaluate(() => {
    const paint = (r, g, b) => {
      const c = document.createElement("canvas");
      c.width = 54; c.height = 65;
      const x = c.getContext("2d");
      TerminusArt.draw(x, "item_juice", 0, 0, 54, 65, r, g, b, 1);
      return x.getImageData(0, 0, 54, 65).data;
    };
    const white = paint(1, 1, 1), red = paint(1, 0, 0);
    let clear = 0, wrong = 0, inked = 0;
    for (let i = 0; i < white.length; i += 4) {
      if (white[i + 3] === 0) clear++;
      if (white[i + 3] > 0) inked++;
      // The canvas keeps colours premultiplied: read back, a faint edge pixel's colour is coarse.
      const tolerance = white[i + 3] >= 128 ? 3 : 255;
      if (Math.abs(red[i + 3] - white[i + 3]) > 2 || red[i + 1] > tolerance || red[i + 2] > tolerance ||
          Math.abs(red[i] - white[i]) > tolerance) {
        wrong++;
        if (wrong < 4) console.log("tint pixel", i / 4, Array.from(white.slice(i, i + 4)), Array.from(red.slice(i, i + 4)));
      }
    }
    return { clear, wrong, inked };
  });
  if (!tint.clear || !tint.inked) fail(`item_juice at 54x65 is not an item on a transparent background: ${JSON.stringify(tint)}`);
  if (tint.wrong) fail(`item_juice multiplied by red differs at ${tint.wrong} pixels from its red part`);
  console.log(`tint: item_juice multiplied by red keeps its red and its transparency (${tint.inked} pixels drawn, ${tint.clear} clear)`);

  // On a view, too, the loop sleeps once the walk is over.
  await idleLoop("the platform");

  // A memo sheet stored as the old build stored it (the PNG cut at its first zero byte) is damage, read
  // as such once: one warning, kept aside, and the pad starts white; the next start says nothing.
  await page.evaluate(() => localStorage.setItem("terminus:/terminus/memo.png", "\ufffdPNG\r\n\u001a\n"));
  logs.length = 0;
  await page.reload();
  await ready("the page with a broken memo sheet");
  await until("the broken sheet to be read", async () => memoWarnings().length > 0);
  const keptAside = await storedKeys("terminus:/terminus/memo.png.corrupt-");
  if (memoWarnings().length !== 1 || keptAside.length !== 1) fail(`the broken sheet gave ${memoWarnings().length} warnings, ${keptAside.length} kept aside`);
  logs.length = 0;
  await page.reload();
  await ready("the page after the broken sheet");
  await titleUp();
  if (memoWarnings().length || (await storedKeys("terminus:/terminus/memo.png.corrupt-")).length !== 1)
    fail(`the next start warned again: ${memoWarnings().join("; ")}`);
  console.log("memo: a sheet broken by an old build is read as damage once, kept aside, and then no more");
  await walk("Start_button");

  // A finger's stroke across the memo pad leaves dark ink on the canvas where it went; each frame of the
  // stroke copies only the rows it changed into the page.
  await tap("Memo_icon");
  await until("the memo pad to open", async () => (await object("Memo_surface"))?.active === true);
  await sleep(500);
  const memo = await object("Memo_surface");
  const stroke = [];
  for (let i = 0; i <= 20; i++) stroke.push([memo.screen[0] - 300 + i * 30, memo.screen[1] + 100 - i * 10]);
  // The game's screen is the canvas's own pixels.
  const box = await page.evaluate(() => { const c = document.getElementById("screen"); const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, c.width, c.height]; });
  const onPage = ([gx, gy]) => ({ x: box[0] + (gx * box[2]) / box[4], y: box[1] + (gy * box[3]) / box[5] });
  const cdp = await context.newCDPSession(page);
  const rowsBefore = await page.evaluate(() => TerminusPage.rowsCopied);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [onPage(stroke[0])] });
  for (const p of stroke.slice(1)) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [onPage(p)] });
    await sleep(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(300);
  const rows = (await page.evaluate(() => TerminusPage.rowsCopied)) - rowsBefore;
  const ink = await inkAlong(stroke);
  await page.screenshot({ path: join(out, "memo.png") });
  if (ink.dark < stroke.length - 2) fail(`the stroke left dark ink at ${ink.dark} of its ${stroke.length} points`);
  if (ink.paper < stroke.length - 2) fail(`beside the stroke the sheet is white at only ${ink.paper} of ${stroke.length} points`);
  // The sheet is 1150 rows; the stroke crosses a few hundred of them, each frame its own few.
  if (rows === 0 || rows >= 1150) fail(`the stroke copied ${rows} rows of the sheet into the page`);
  console.log(`memo: the stroke is dark at ${ink.dark} of ${stroke.length} points, the sheet white beside it; ${rows} rows copied`);
  await tap("Memo_close_button");
  await until("the memo pad to close", async () => (await object("Memo_surface"))?.active === false);

  // The ink outlives a reload, stored as text that survives the storage, and nothing is warned.
  logs.length = 0;
  await page.reload();
  await ready("the page after the stroke");
  await titleUp();
  await walk("Start_button");
  await tap("Memo_icon");
  await until("the memo pad to open again", async () => (await object("Memo_surface"))?.active === true);
  await sleep(500);
  const kept = await inkAlong(stroke);
  if (kept.dark < stroke.length - 2) fail(`after a reload the ink is there at ${kept.dark} of ${stroke.length} points`);
  if (memoWarnings().length) fail(`the reload warned: ${memoWarnings().join("; ")}`);
  const stored = await page.evaluate(() => localStorage.getItem("terminus:/terminus/memo.png"));
  if (!/^base64:[A-Za-z0-9+/]+=*$/.test(stored || "")) fail("the memo sheet is not stored as base64");
  console.log(`memo: after a reload the ink is there at ${kept.dark} of ${stroke.length} points, stored as ${stored.length} characters of base64`);

  // Back, held sideways as upright, closes what is open and never leaves the game.
  await page.setViewportSize({ width: 844, height: 390 });
  await sleep(500);
  const entries = await page.evaluate(() => history.length);
  await page.evaluate(() => history.back());
  await until("back to close the memo pad", async () => (await object("Memo_surface"))?.active === false);
  await sleep(500);
  if ((await state()) !== "ready" || (await view()) !== "-1700,-1700") fail(`back sideways left the game: ${await state()} at ${await view()}`);
  await page.evaluate(() => history.back());
  await sleep(800);
  if ((await state()) !== "ready" || (await view()) === "0,0") fail(`a second back sideways left the platform: ${await state()} at ${await view()}`);
  await page.setViewportSize({ width: 390, height: 844 });
  await sleep(500);
  console.log(`back sideways: closed the memo pad, then stayed in the game at ${await view()} (history ${entries} entries)`);

  // The letter lock by the lockers set to GATE, then the juice taken from the locker it opens.
  for (const step of ["right_arrow", "Expand002", "Expand003", "Expand004"]) await walk(step);
  const wheels = [["M0_Up0", 6], ["M0_Down2", 7], ["M0_Up3", 4]];
  for (const [wheel, times] of wheels) for (let i = 0; i < times; i++) { await tap(wheel); await sleep(250); }
  await until("the letter lock to open", async () => (await save())?.isClear_m0 === true);
  await until("the open locker", async () => (await object("item_bool000"))?.active === true);
  await tap("item_bool000");
  await until("the juice to be saved as picked up", async () => (await save())?.getImage000 === true);
  console.log(`pickup: the juice is in the box, saved at ${await view()}`);

  // Export: the file the game keeps, byte for byte.
  await moreOptions();
  await page.screenshot({ path: join(out, "more-options.png") });
  const downloading = page.waitForEvent("download");
  await tap("Save_export_button");
  const exported = readFileSync(await (await downloading).path(), "utf8");
  if (exported !== (await saveText())) fail("the exported file is not the save");
  if ((await downloading).suggestedFilename() !== "terminus-save.txt") fail(`the export is named ${(await downloading).suggestedFilename()}`);
  console.log(`export: terminus-save.txt, ${exported.length} bytes, the save as the game keeps it`);

  // Import: a damaged file is refused on screen and changes nothing; a good one is the game from then on.
  const files = mkdtempSync(join(tmpdir(), "terminus-saves-"));
  const importFile = async (name, text) => {
    writeFileSync(join(files, name), text);
    const choosing = page.waitForEvent("filechooser");
    await tap("Save_import_button");
    await (await choosing).setFiles(join(files, name));
  };
  await tap("Save_notice"); // what the export said
  await until("the export's notice to close", async () => (await object("Save_notice"))?.active === false);
  await importFile("cut-short.txt", exported.slice(0, 200));
  await until("the refusal on screen", async () => (await object("Save_notice"))?.active === true);
  if ((await saveText()) !== exported) fail("a refused import changed the save");
  await page.screenshot({ path: join(out, "import-refused.png") });
  await tap("Save_notice");
  const brought = exported.replace('"isClear_m0":false', '"isClear_m0":true');
  await importFile("brought.txt", brought);
  await until("the imported game at the title", async () => (await save())?.isClear_m0 === true && (await view()) === "0,0");
  if ((await save()).getImage000 !== true) fail("the import lost what the file held");
  console.log("import: a damaged file refused, the save unchanged; a good one loaded, the game at the title");
  rmSync(files, { recursive: true, force: true });

  await page.reload();
  await ready("the reloaded page to load the game");
  if ((await save())?.getImage000 !== true) fail("the save did not survive the reload");
  // The start-up rebuilds the station from the save: the juice is in the box, not in its locker.
  await until("the title after the reload", async () => (await view()) === "0,0");
  if ((await object("item_bool000")).active) fail("after the reload the juice lies in its locker again");
  if (!(await object("image000")).self) fail("after the reload the juice is not in the item box");
  console.log(`reload: the game went on from the save with the juice in the box`);

  await page.screenshot({ path: join(out, "continued.png") });
  const colours = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data, seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  });
  if (colours <= 20) fail(`the screen is blank (${colours} colours)`);
  console.log(`screenshot: ${join(out, "continued.png")}, ${colours} colours`);
  console.log(`storage: persistent storage asked for, granted: ${await page.evaluate(() => TerminusApp.persisted)}`);

  // A second tab finds the game open here and offers to move it; moved, this tab saves, says so and
  // writes nothing more, and the new tab goes on from that save.
  const second = await context.newPage();
  await second.goto(url);
  await until("the second tab to find the game open", async () => (await second.evaluate(() => document.body.dataset.state)) === "elsewhere");
  const secondSays = await second.evaluate(() => [document.getElementById("message").textContent, document.getElementById("here").textContent]);
  if (secondSays[1] !== "Play here instead") fail(`the second tab offers "${secondSays[1]}"`);
  await second.click("#here");
  await until("the game to move to the second tab", async () => (await second.evaluate(() => document.body.dataset.state)) === "ready");
  await until("the first tab to say the game moved", async () => (await state()) === "moved");
  const movedSays = await page.evaluate(() => document.getElementById("message").textContent);
  if ((await second.evaluate(() => JSON.parse(localStorage.getItem("terminus:/terminus/player.txt")))).getImage000 !== true)
    fail("the second tab did not go on from the save");
  // The first tab, hidden and shown again, writes nothing.
  await second.evaluate(() => localStorage.setItem("terminus:/terminus/player.txt.probe", "second"));
  const savedBy = await saveText();
  await page.evaluate(() => { Module._terminus_pause(1); Module._terminus_pause(0); document.dispatchEvent(new Event("visibilitychange")); });
  if ((await saveText()) !== savedBy) fail("the tab the game moved from wrote the save");
  await page.screenshot({ path: join(out, "moved.png") });
  await second.close();
  await page.click("#here");
  await ready("the game back in the first tab");
  console.log(`second tab: "${secondSays[0]}" — Play here instead moved it; the first said "${movedSays}" and wrote nothing`);

  // Offline: the service worker's cache holds the whole build.
  await until("the service worker to control the page", () => page.evaluate(() => !!navigator.serviceWorker.controller));
  const version = await page.evaluate(() => TerminusApp.build.version);
  await context.setOffline(true);
  await page.reload();
  await ready("the game to load offline");
  if ((await save())?.getImage000 !== true) fail("offline the save is not there");
  const offlineClips = (await everyClip(page, "offline", "worker")).length;
  await context.setOffline(false);
  console.log(`offline: build ${version} loaded from the cache, its ${offlineClips} clips made on the worker`);

  // A new build on the server: the page in use keeps the old one whole; the next start takes the new
  // one whole, each file as that build made it.
  const next = mkdtempSync(join(tmpdir(), "terminus-next-build-"));
  cpSync(site, next, { recursive: true });
  appendFileSync(join(next, "page.js"), "\nvar TerminusNextBuild = true;\n");
  execFileSync("python3", [join(dirname(fileURLToPath(import.meta.url)), "../../tools/web-stamp.py"), next,
                           join(dirname(fileURLToPath(import.meta.url)), "../../web/sw.js")]);
  serving = next;
  const nextVersion = JSON.parse(readFileSync(join(next, "build.json"), "utf8")).version;
  // The running page asks for files again: its own build's, from the cache, not the server's new ones.
  const asked = await page.evaluate(async () => [(await (await fetch("build.json")).json()).version,
                                                 (await (await fetch("page.js")).text()).includes("TerminusNextBuild")]);
  if (asked[0] !== version || asked[1]) fail(`the page of build ${version} was served build ${asked[0]}, the new page.js: ${asked[1]}`);
  // Each start from now on is one build whole; within a start or two it is the new one.
  const running = () => page.evaluate(() => [TerminusApp.build.version, typeof TerminusNextBuild !== "undefined"]);
  let seen = [];
  for (let start = 0; start < 4; start++) {
    await page.reload().catch(() => {});
    await ready("the page to start");
    await until("the page to settle", async () => { const r = await running(); seen.push(r.join(" ")); return true; });
    const [v, marked] = seen.length ? seen[seen.length - 1].split(" ") : [];
    if (!((v === version && marked === "false") || (v === nextVersion && marked === "true")))
      fail(`a start ran build ${v} with the new page.js ${marked}: old and new mixed`);
    if (v === nextVersion) break;
    await until("the new build to be installed", () => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting), 20000).catch(() => {});
  }
  const v2 = seen[seen.length - 1].split(" ")[0];
  if (v2 !== nextVersion) fail(`after ${seen.length} starts the page still runs build ${v2}, not ${nextVersion}`);
  if ((await save())?.getImage000 !== true) fail("the new build lost the save");
  serving = site;
  rmSync(next, { recursive: true, force: true });
  console.log(`update: the running build ${version} kept its own files; starts ran ${seen.join(", ")}`);
  console.log("web test passed");
} catch (e) {
  status = 1;
  console.log(`web test failed: ${e.message}`);
  console.log("--- the page's log");
  console.log(logs.slice(-30).join("\n"));
  await page.screenshot({ path: join(out, "failed.png") }).catch(() => {});
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
