// The browser build's figures for docs/performance.md, run by hand (never by the tests):
//   make web && (python3 tools/serve.py build-web --port 8099 &) && node bench/web_bench.mjs http://127.0.0.1:8099/
// in Debian's chromium at 390x844, a phone held upright. It reports the first frame after the page is
// asked for and the title finished with its drawings, the bytes sent (compressed, as tools/serve.py
// sends them), the frames drawn in an idle spell on the title, the game's own time per frame while a
// walk plays, and the frame rate of a walk on the platform with the CPU slowed four times. IDLE_SECONDS (default 60) sets the idle spell.
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(join(process.cwd(), "tests/web/"));
const playwright = require("playwright-core");
const url = process.argv[2] || "http://127.0.0.1:8099/";
const idleSeconds = Number(process.env.IDLE_SECONDS || 60);
const chromium = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => existsSync(p));
const profile = mkdtempSync(join(tmpdir(), "terminus-bench-"));
const context = await playwright.chromium.launchPersistentContext(profile, {
  executablePath: chromium, headless: true, chromiumSandbox: process.getuid?.() !== 0,
  args: ["--headless", "--disable-gpu", "--no-first-run"],
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = context.pages()[0] || (await context.newPage());
// Times every animation-frame callback: the game's frame, its draw calls included.
await page.addInitScript(() => {
  window.benchFrames = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const s = performance.now();
    cb(t);
    window.benchFrames.push([t, performance.now() - s]);
  });
});
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const until = async (test) => { while (!(await test())) await sleep(20); };

const start = Date.now();
await page.goto(url);
await until(() => page.evaluate(() => window.TerminusPage && TerminusPage.framesDrawn > 0));
const firstFrame = Date.now() - start;
const sent = await page.evaluate(() => performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
  .reduce((n, e) => n + (e.transferSize || 0), 0));
console.log(`first frame: ${firstFrame} ms after the page was asked for; sent ${(sent / 1048576).toFixed(2)} MB`);
// The first frame may show drawings flat; the title is finished once every drawing it shows is ready.
await until(() => page.evaluate(() => { const a = TerminusPage.art(); return a.standIns === 0 && a.queued === 0 && a.loading === 0; }));
const art = await page.evaluate(() => TerminusPage.art());
console.log(`the title drawn with its art: ${Date.now() - start} ms; ${art.rasterised} rasters, ${art.rasteriseMs} ms rasterising`);

await sleep(4000); // the title slides in and the banners come
const before = await page.evaluate(() => TerminusPage.framesDrawn);
await sleep(idleSeconds * 1000);
console.log(`idle title: ${(await page.evaluate(() => TerminusPage.framesDrawn)) - before} frames drawn in ${idleSeconds} s`);

async function tapObject(name) {
  const o = await page.evaluate((n) => TerminusPage.object(n), name);
  const r = await page.evaluate(() => { const b = document.getElementById("screen").getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  await page.touchscreen.tap(r[0] + (o.screen[0] * r[2]) / 1080, r[1] + (o.screen[1] * r[3]) / 1920);
}
// A walk back and forth on the platform, measured over its frames.
async function walks(label) {
  await page.evaluate(() => { window.benchFrames = []; });
  for (let i = 0; i < 4; i++) { await tapObject(i % 2 ? "right_arrow" : "left_arrow"); await sleep(1500); }
  const frames = await page.evaluate(() => window.benchFrames);
  const times = frames.map((f) => f[1]).sort((a, b) => a - b);
  const span = (frames[frames.length - 1][0] - frames[0][0]) / 1000;
  console.log(`${label}: ${(frames.length / span).toFixed(0)} fps, the game's time per frame median ${times[times.length >> 1].toFixed(2)} ms, ` +
              `95th percentile ${times[Math.floor(times.length * 0.95)].toFixed(2)} ms`);
}
await tapObject("Start_button");
await sleep(3000);
await walks("walks on the platform");
const cdp = await context.newCDPSession(page);
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
await walks("the same, CPU slowed 4 times");
await context.close();
rmSync(profile, { recursive: true, force: true });
