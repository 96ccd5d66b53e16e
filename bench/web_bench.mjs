// The browser build's figures for docs/performance.md, each beside its reference, run by hand (never by
// the tests):
//   make web && (python3 tools/serve.py build-web --port 8099 &) && node bench/web_bench.mjs http://127.0.0.1:8099/
// in Debian's chromium as a phone held upright (390x844). It reports:
// - the start-up: the main thread's long tasks (over 50 ms) from the page being asked for to the title,
//   the game's own start-up steps, and when each of the three files was asked for;
// - the start-up again with the CPU slowed 4x and the download at 500 kB/s: the main thread's blocking time;
// - the first frame, and the title finished with its drawings; the bytes sent (compressed, as
//   tools/serve.py sends them), and the drawings' share of them, gzipped;
// - the idle loop: animation-frame callbacks and frames drawn on the idle title and on an idle view,
//   against the 60 a second of a loop that never sleeps;
// - the game's time per frame while a walk plays, and the frame rate of a walk with the CPU slowed 4x;
// - the memo pad with the CPU slowed 4x: the frame rate of a stroke and the rows copied, against the
//   whole sheet a frame, with touch moves sent from here and with a move every animation frame;
// - the drawings' rasters after a walk through the station at 390x844 and 3 device pixels a point,
//   against the 96 MB where phones discard tabs;
// - Lighthouse's mobile performance score (its own throttling), against the goal of 95.
// IDLE_SECONDS (default 10) sets each idle spell, WALK_STEPS (default 60) the walk, LIGHTHOUSE=0 skips it.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

const require = createRequire(join(process.cwd(), "tests/web/"));
const playwright = require("playwright-core");
const url = process.argv[2] || "http://127.0.0.1:8099/";
const idleSeconds = Number(process.env.IDLE_SECONDS || 10);
const walkSteps = Number(process.env.WALK_STEPS || 60);
const chromium = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => existsSync(p));
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const until = async (test) => { while (!(await test())) await sleep(20); };
const mb = (n) => (n / 1048576).toFixed(1);

async function phone(scale) {
  const profile = mkdtempSync(join(tmpdir(), "terminus-bench-"));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromium, headless: true, chromiumSandbox: process.getuid?.() !== 0,
    args: ["--headless", "--disable-gpu", "--no-first-run"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  // Times every animation-frame callback (the game's frame, its draw calls included), and notes the
  // main thread's long tasks.
  await page.addInitScript(() => {
    window.benchFrames = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((t) => {
      const s = performance.now();
      cb(t);
      window.benchFrames.push([t, performance.now() - s]);
    });
    window.longTasks = [];
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.longTasks.push([e.startTime, e.duration]); })
      .observe({ type: "longtask", buffered: true });
  });
  const close = async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); };
  return { context, page, lines, close };
}

async function tapObject(page, name) {
  const o = await page.evaluate((n) => TerminusPage.object(n), name);
  const r = await page.evaluate(() => { const c = document.getElementById("screen"); const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, c.width, c.height]; });
  await page.touchscreen.tap(r[0] + (o.screen[0] * r[2]) / r[4], r[1] + (o.screen[1] * r[3]) / r[5]);
}
// Taps Start until the game is in the station (every view of it lies below the title's): the title
// takes taps a moment after it shows.
async function startGame(page) {
  for (let i = 0; i < 10 && (await page.evaluate(() => TerminusPage.view().view[1])) >= 0; i++) {
    if ((await page.evaluate(() => TerminusPage.object("Start_button")))?.active) await tapObject(page, "Start_button");
    await sleep(2000);
  }
  await sleep(1500);
  if ((await page.evaluate(() => TerminusPage.object("HowTo_skip")))?.active) { await tapObject(page, "HowTo_skip"); await sleep(1000); }
}
// The frame rate while frames run (the loop sleeps between walks, which is no frame rate at all): from
// the median gap between consecutive frames less than 0.2 s apart.
const frameStats = (frames) => {
  const times = frames.map((f) => f[1]).sort((a, b) => a - b);
  const gaps = [];
  for (let i = 1; i < frames.length; i++) if (frames[i][0] - frames[i - 1][0] < 200) gaps.push(frames[i][0] - frames[i - 1][0]);
  gaps.sort((a, b) => a - b);
  return { fps: 1000 / gaps[gaps.length >> 1], median: times[times.length >> 1], p95: times[Math.floor(times.length * 0.95)] };
};

// --- Start-up, download, idle, walks, the memo pad ---------------------------------------------------
{
  const { context, page, lines, close } = await phone(2);
  const start = Date.now();
  await page.goto(url);
  await until(() => page.evaluate(() => window.TerminusPage && TerminusPage.framesDrawn > 0));
  const firstFrame = Date.now() - start;
  const sent = await page.evaluate(() => performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
    .reduce((n, e) => n + (e.transferSize || 0), 0));
  await until(() => page.evaluate(() => { const a = TerminusPage.art(); return a.standIns === 0 && a.queued === 0 && a.loading === 0; }));
  const art = await page.evaluate(() => TerminusPage.art());
  const titleDrawn = Date.now() - start;
  await until(() => page.evaluate(() => TerminusPage.view().view.join(",") === "0,0"));
  const startup = await page.evaluate(() => ({
    tasks: window.longTasks.map(([s, d]) => Math.round(d)),
    files: performance.getEntriesByType("resource").filter((e) => /terminus\.(js|wasm|data)$/.test(e.name))
      .map((e) => `${e.name.split("/").pop()} at ${Math.round(e.startTime)} ms`),
  }));
  console.log(`start-up: ${startup.tasks.length} main-thread tasks over 50 ms before the title` +
              (startup.tasks.length ? ` (${startup.tasks.join(", ")} ms)` : "") + ` (goal: none; before: one of about 190 ms)`);
  console.log(`start-up: ${lines.find((l) => /^Started in steps/.test(l)) || "no step line"}; files asked for: ${startup.files.join(", ")}`);
  console.log(`first frame: ${firstFrame} ms after the page was asked for; the title drawn with its art ${titleDrawn} ms ` +
              `(${art.rasterised} rasters, ${art.rasteriseMs} ms rasterising); sent ${mb(sent)} MB`);

  // The idle loop: the title, then a view.
  async function idle(where) {
    await until(() => page.evaluate(() => TerminusPage.loop().asleep));
    const before = await page.evaluate(() => [window.benchFrames.length, TerminusPage.framesDrawn, TerminusPage.loop().callbacks]);
    await sleep(idleSeconds * 1000);
    const after = await page.evaluate(() => [window.benchFrames.length, TerminusPage.framesDrawn, TerminusPage.loop().callbacks]);
    console.log(`idle ${where}: ${((after[0] - before[0]) / idleSeconds).toFixed(1)} animation frames a second, ` +
                `${((after[2] - before[2]) / idleSeconds).toFixed(1)} loop callbacks a second, ${after[1] - before[1]} frames drawn in ${idleSeconds} s ` +
                `(goal: at most 2 a second; before: 60 a second, 0 drawn)`);
  }
  await sleep(1500);
  await idle("title");

  // A walk back and forth on the platform, measured over its frames.
  async function walks(label) {
    await page.evaluate(() => { window.benchFrames = []; });
    for (let i = 0; i < 4; i++) { await tapObject(page, i % 2 ? "right_arrow" : "left_arrow"); await sleep(1500); }
    const s = frameStats(await page.evaluate(() => window.benchFrames));
    console.log(`${label}: ${s.fps.toFixed(0)} fps, the game's time per frame median ${s.median.toFixed(2)} ms, 95th percentile ${s.p95.toFixed(2)} ms`);
  }
  await startGame(page);
  await idle("platform");
  await walks("walks on the platform");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await walks("the same, CPU slowed 4 times");

  // A stroke on the memo pad, CPU slowed 4x: its frames and the rows they copied.
  await tapObject(page, "Memo_icon");
  await sleep(2000);
  const m = await page.evaluate(() => TerminusPage.object("Memo_surface"));
  const box = await page.evaluate(() => { const c = document.getElementById("screen"); const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height, c.width, c.height]; });
  const at = (gx, gy) => ({ x: box[0] + (gx * box[2]) / box[4], y: box[1] + (gy * box[3]) / box[5] });
  const rows0 = await page.evaluate(() => { window.benchFrames = []; return TerminusPage.rowsCopied; });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(m.screen[0] - 300, m.screen[1])] });
  for (let i = 0; i < 120; i++) {
    const a = (i / 120) * Math.PI * 4;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(m.screen[0] - 300 + i * 5, m.screen[1] + Math.sin(a) * 200)] });
    await sleep(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const strokeFrames = await page.evaluate(() => window.benchFrames);
  const rows = (await page.evaluate(() => TerminusPage.rowsCopied)) - rows0;
  const s = frameStats(strokeFrames);
  console.log(`memo stroke, CPU slowed 4 times: ${s.fps.toFixed(0)} fps (goal 60; before 26), the frame median ${s.median.toFixed(2)} ms, ` +
              `95th percentile ${s.p95.toFixed(2)} ms; ${(rows / strokeFrames.length).toFixed(0)} rows copied a frame (before: the whole sheet, 1150)`);
  // The same stroke with a move every animation frame (touch events sent from here arrive about 30 a
  // second): the frame rate the pad keeps up while the finger moves at the screen's rate.
  const perFrame = await page.evaluate((m) => new Promise((done) => {
    const frames = [], start = performance.now();
    let i = 0, rows = TerminusPage.rowsCopied;
    Module._terminus_press(m.screen[0] - 300, m.screen[1] + 150);
    const step = (t) => {
      frames.push(t);
      if (++i > 180) {
        Module._terminus_release(m.screen[0] + 300, m.screen[1]);
        done({ frames, rows: TerminusPage.rowsCopied - rows, ms: performance.now() - start });
        return;
      }
      const a = (i / 180) * Math.PI * 6;
      Module._terminus_drag(m.screen[0] - 300 + i * 3.3, m.screen[1] + 150 + Math.sin(a) * 200);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), m);
  const gaps = perFrame.frames.slice(1).map((t, k) => t - perFrame.frames[k]).sort((a, b) => a - b);
  console.log(`memo stroke, a move every animation frame, CPU slowed 4 times: ${(1000 / gaps[gaps.length >> 1]).toFixed(0)} fps median ` +
              `(${((perFrame.frames.length - 1) * 1000 / perFrame.ms).toFixed(0)} fps over the whole stroke, the slowest gap ${gaps[gaps.length - 1].toFixed(0)} ms; goal 60); ` +
              `${(perFrame.rows / perFrame.frames.length).toFixed(0)} rows copied a frame`);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await close();
}

// --- The start-up on a slow phone: CPU slowed 4 times, 500 kB/s -----------------------------------------
// The main thread's blocking time from the page being asked for to the title (each long task's time over
// 50 ms, as Lighthouse counts it), with a download that takes a phone's while.
{
  const { context, page, lines, close } = await phone(2);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 20, downloadThroughput: 500000, uploadThroughput: 100000 });
  await page.goto(url);
  await until(() => page.evaluate(() => document.body.dataset.state === "ready"));
  await until(() => page.evaluate(() => TerminusPage.view().view.join(",") === "0,0"));
  const tasks = (await page.evaluate(() => window.longTasks)).map(([, d]) => Math.round(d));
  const blocking = tasks.reduce((n, d) => n + Math.max(0, d - 50), 0);
  const steps = (lines.find((l) => /^Started in steps/.test(l)) || "").replace(/^Started in steps: /, "");
  console.log(`start-up, CPU slowed 4 times, 500 kB/s: blocking time ${blocking} ms in ${tasks.length} tasks over 50 ms (${tasks.join(", ")} ms); ` +
              `the steps ${steps || "not told"} (before the clips' worker: 1.3 to 1.6 s of blocking)`);
  await close();
}

// --- The drawings' rasters after a walk, 390x844 at 3 device pixels a point ---------------------------
{
  const { page, close } = await phone(3);
  await page.goto(url);
  await until(() => page.evaluate(() => window.TerminusPage && document.body.dataset.state === "ready"));
  await until(() => page.evaluate(() => TerminusPage.view().view.join(",") === "0,0" && TerminusPage.object("Start_button").active));
  await startGame(page);
  const views = new Set();
  let seed = 7;
  for (let i = 0; i < walkSteps; i++) {
    // The arrows and the zoom buttons: the chrome's buttons (the memo pad, the menu) lead nowhere.
    const arrows = (await page.evaluate(() => TerminusPage.ways())).filter((n) => /arrow|^Expand/.test(n));
    if (!arrows.length) { console.log(`the walk stopped at ${await page.evaluate(() => TerminusPage.view().view.join(","))}: no way on among ${JSON.stringify(await page.evaluate(() => TerminusPage.ways()))}`); break; }
    seed = (seed * 1103515245 + 12345) % 2147483648;
    await tapObject(page, arrows[seed % arrows.length]);
    await sleep(1500);
    views.add((await page.evaluate(() => TerminusPage.view().view.join(","))));
  }
  const a = await page.evaluate(() => TerminusPage.art());
  console.log(`rasters after ${walkSteps} steps through ${views.size} views at 1170x2532: peak ${mb(a.peakBytes)} MB, now ${mb(a.rasterBytes)} MB ` +
              `in ${a.rasters} rasters (the cap ${mb(a.memoryCap)} MB; goal under 96 MB, before 167 MB), ${a.ahead} rasterised ahead of need, ${a.evicted} evicted`);
  await close();
}

// --- What the art costs the download ----------------------------------------------------------------
{
  const artDir = join(process.cwd(), "assets/art");
  const svgs = readdirSync(artDir).filter((n) => n.endsWith(".svg"));
  const all = Buffer.concat(svgs.map((n) => readFileSync(join(artDir, n))));
  const data = join(process.cwd(), "build-web/terminus.data.gz");
  console.log(`art: the ${svgs.length} drawings ${mb(all.length)} MB as they are, ${(gzipSync(all, { level: 9 }).length / 1024).toFixed(0)} kB gzipped ` +
              `(goal at most 2 MB); terminus.data.gz ${existsSync(data) ? (readFileSync(data).length / 1024).toFixed(0) + " kB" : "not built"}`);
}

// --- Lighthouse, mobile ------------------------------------------------------------------------------
// REFERENCE_URL (another build served beside this one, say the last release) is scored in the same run,
// taking turns, so that the machine's load weighs on both alike.
if (process.env.LIGHTHOUSE !== "0") {
  const bin = join(process.cwd(), "node_modules/.bin/lighthouse");
  const scores = [];
  const targets = process.env.REFERENCE_URL ? [url, process.env.REFERENCE_URL] : [url];
  for (let turn = 0; turn < 3 * targets.length; turn++) {
    const target = targets[turn % targets.length], run = Math.floor(turn / targets.length);
    const profile = mkdtempSync(join(tmpdir(), "terminus-lighthouse-"));
    const report = JSON.parse(execFileSync(bin, [target, "--quiet", "--output=json", "--only-categories=performance", "--form-factor=mobile",
      `--chrome-flags=--headless --disable-gpu --no-first-run --user-data-dir=${profile}${process.getuid?.() === 0 ? " --no-sandbox" : ""}`],
      { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 64 << 20 }).toString());
    rmSync(profile, { recursive: true, force: true });
    const au = report.audits;
    const score = Math.round(report.categories.performance.score * 100);
    scores.push(score);
    console.log(`lighthouse ${target === url ? "this build" : "the reference"}, run ${run + 1}: performance ${score} (goal at least 95; before 74 to 85); ` +
                ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index", "cumulative-layout-shift"]
                  .map((k) => `${au[k].title} ${au[k].displayValue}`).join(", ") + " (total blocking time goal under 150 ms; before 580 to 1,290 ms)");
  }
}
