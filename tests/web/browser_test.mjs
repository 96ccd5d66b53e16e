// The browser build in Debian's chromium, as a phone held upright: the page loads, a tap on Start walks
// onto the platform, a coin is picked up, and after a reload the game goes on from the browser's save.
// Usage: node browser_test.mjs BUILD_WEB_DIR OUT_DIR. Exit 77 (skipped) without the build or a chromium.
import { createServer } from "node:http";
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, extname, join } from "node:path";

const [site, out] = process.argv.slice(2);
const skip = (why) => { console.log(`web test skipped: ${why}`); process.exit(77); };
if (!site || !existsSync(join(site, "terminus.js"))) skip("no browser build (make web builds build-web/)");
const chromium = ["chromium", "chromium-browser"]
  .flatMap((n) => (process.env.PATH || "").split(delimiter).map((d) => join(d, n)))
  .find((p) => existsSync(p));
if (!chromium) skip("chromium is not installed (tools/web-deps.sh installs it)");
let playwright;
try { playwright = await import("playwright-core"); } catch { skip("playwright-core is not installed (make web installs it)"); }

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = createServer((req, res) => {
  const name = new URL(req.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
  const file = join(site, name.replace(/\.\./g, ""));
  if (!existsSync(file)) { res.writeHead(404).end(); return; }
  res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" }).end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), "terminus-chromium-"));
mkdirSync(out, { recursive: true });
const context = await playwright.chromium.launchPersistentContext(profile, {
  executablePath: chromium,
  headless: true,
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
});
const page = context.pages()[0] || (await context.newPage());
const logs = [];
page.on("console", (m) => logs.push(`[${m.type()}] ${m.text()}`));
page.on("pageerror", (e) => logs.push(`[pageerror] ${e.message}`));

let status = 0;
const fail = (why) => { throw new Error(why); };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
async function until(what, test, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await test()) return;
  fail(`timed out waiting for ${what}`);
}
const view = () => page.evaluate(() => TerminusPage.view().view.join(","));
const object = (name) => page.evaluate((n) => TerminusPage.object(n), name);
const save = () => page.evaluate(() => JSON.parse(localStorage.getItem("terminus:/terminus/player.txt") || "null"));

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
async function walk(name) {
  const from = await view();
  await tap(name);
  await until(`the tap on ${name} to leave ${from}`, async () => (await view()) !== from);
  await sleep(1500);
}

try {
  await page.goto(url);
  await until("the page to load the game", async () => (await page.evaluate(() => document.body.dataset.state)) === "ready");
  if ((await view()) !== "0,0") fail(`the game did not start on the title but at ${await view()}`);

  await walk("Start_button");
  if ((await view()) !== "-1700,-1700") fail(`Start led to ${await view()}, not the platform`);
  console.log("start: on the platform at -1700,-1700");

  // Down the stairs to the coin, then pick it up.
  for (const step of ["left_arrow", "Expand035", "Expand038", "Expand040"]) await walk(step);
  await tap("item_bool006");
  await until("the coin to be saved as picked up", async () => (await save())?.getImage006 === true);
  console.log(`pickup: the coin is in the box, saved at ${await view()}`);

  await page.reload();
  await until("the reloaded page to load the game", async () => (await page.evaluate(() => document.body.dataset.state)) === "ready");
  if ((await save())?.getImage006 !== true) fail("the save did not survive the reload");
  // The start-up rebuilds the station from the save: the coin is in the box, not on the floor.
  await until("the title after the reload", async () => (await view()) === "0,0");
  if ((await object("item_bool006")).active) fail("after the reload the coin lies in the station again");
  if (!(await object("image006")).self) fail("after the reload the coin is not in the item box");
  console.log(`reload: the game went on from the save with the coin in the box`);

  await page.screenshot({ path: join(out, "continued.png") });
  const colours = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data, seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  });
  if (colours <= 20) fail(`the screen is blank (${colours} colours)`);
  console.log(`screenshot: ${join(out, "continued.png")}, ${colours} colours`);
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
