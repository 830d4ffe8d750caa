// The web build played in a real browser: Debian's chromium, headless, driven over the DevTools
// protocol by puppeteer-core (no browser of its own is downloaded). build/web/ is served on
// 127.0.0.1. The first start plays the tutorial with the autopilot to the home page; a reload
// finds the progress kept in IndexedDB (the tutorial does not come back); PLAY and the first
// stage are tapped with touch events. Any console error or uncaught exception fails the run.
//
//   node --test browser.test.mjs     (scripts/web.sh --test builds first and runs this)
//
// SKYVANE_WEB_DIR: the build (default ../../build/web); SKYVANE_WEB_TEST_PORT: the port (default:
// any free one); SKYVANE_WEB_SHOTS: where the screenshots and figures go (default
// ../../build/web-test); SKYVANE_CHROMIUM: the browser (default /usr/bin/chromium).
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.SKYVANE_WEB_DIR || join(here, "../../build/web"));
const shots = resolve(process.env.SKYVANE_WEB_SHOTS || join(here, "../../build/web-test"));
const browserPath = process.env.SKYVANE_CHROMIUM || "/usr/bin/chromium";
mkdirSync(shots, { recursive: true });

// The game's 720 x 1280 design frame placed in the viewport as the game does it: scaled to fit
// the width (or the height on a wide screen) and centred.
function toPage(view, x, y) {
  const scale = view.width / view.height < 720 / 1280 ? view.width / 720 : view.height / 1280;
  return { x: view.width / 2 + (x - 360) * scale, y: view.height / 2 + (y - 640) * scale };
}

async function launch() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required", "--mute-audio"];
  // Chromium's sandbox needs user namespaces, which root does not get: only then without it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: browserPath, headless: true, pipe: true, args,
                            protocolTimeout: 120000 });
}

// Collects what must fail the run: console errors and uncaught exceptions.
function watch(page, problems) {
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("uncaught: " + (e && e.message ? e.message : e)));
  page.on("requestfailed", (r) => problems.push("request failed: " + r.url()));
}

const waitFor = (page, fn, timeout, ...args) => page.waitForFunction(fn, { timeout, polling: 100 }, ...args);

function sizes() {
  const files = ["skyvane.wasm", "skyvane.data", "skyvane.js", "index.html"];
  const out = {};
  for (const f of files) {
    const raw = readFileSync(join(webDir, f));
    out[f] = { raw: raw.length, gzip: gzipSync(raw, { level: 6 }).length };
  }
  return out;
}

test("the web build plays the tutorial, keeps the progress over a reload, and takes touches", async () => {
  statSync(join(webDir, "index.html")); // built first: scripts/web.sh --test
  const server = await serve(webDir, Number(process.env.SKYVANE_WEB_TEST_PORT || 0));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const problems = [];
  const figures = { sizes: sizes() };
  try {
    const page = await browser.newPage();
    watch(page, problems);
    const view = { width: 450, height: 800 };
    await page.setViewport({ ...view, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

    // First start: the tutorial match, flown by the autopilot, then the home page.
    await page.goto(base + "?autopilot=1&seed=3", { waitUntil: "load" });
    await waitFor(page, () => Module.skyvaneFrames > 0, 60000);
    figures.firstFrameMs = await page.evaluate(() => Math.round(performance.now()));
    await page.screenshot({ path: join(shots, "1-first-frame.png") });
    await waitFor(page, () => Module.skyvaneScene === "Play", 60000);
    await new Promise((r) => setTimeout(r, 8000));
    await page.screenshot({ path: join(shots, "2-tutorial.png") });
    await waitFor(page, () => Module.skyvaneScene === "Main", 300000);
    // The home page's opening saves; the save reaches IndexedDB a moment later.
    await waitFor(page, () => Module.skyvaneFrames > 0 && Module.skyvanePersist &&
                              !Module.skyvanePersist.running && !Module.skyvanePersist.failure, 30000);
    await new Promise((r) => setTimeout(r, 2500));
    await waitFor(page, () => !Module.skyvanePersist.running, 30000);
    await page.screenshot({ path: join(shots, "3-home-after-tutorial.png") });
    assert.deepEqual(await page.evaluate(() => Module.skyvaneScenes), ["Load", "Play", "Main"]);

    // A reload finds the progress: straight to the home page, no tutorial.
    await page.reload({ waitUntil: "load" });
    await waitFor(page, () => typeof Module !== "undefined" && Module.skyvaneScene === "Main", 60000);
    await new Promise((r) => setTimeout(r, 3000)); // the home page slides in
    await page.screenshot({ path: join(shots, "4-home-after-reload.png") });
    assert.deepEqual(await page.evaluate(() => Module.skyvaneScenes), ["Load", "Main"]);
    assert.equal(await page.evaluate(() => !!Module.skyvaneSaveInUse), false);

    // PLAY opens the stage map; the first stage's node opens its start dialog. Touches, not clicks.
    const before = await page.screenshot({ encoding: "binary" });
    const play = toPage(view, 360, 1050);
    await page.touchscreen.tap(play.x, play.y);
    await new Promise((r) => setTimeout(r, 2500));
    const map = await page.screenshot({ path: join(shots, "5-stage-map.png") });
    assert.notDeepEqual(Buffer.compare(before, map), 0, "PLAY changed nothing on the screen");
    const node = toPage(view, 360, 1000); // stage 1's planet on the map
    await page.touchscreen.tap(node.x, node.y);
    await new Promise((r) => setTimeout(r, 2000));
    const dialog = await page.screenshot({ path: join(shots, "6-stage-1-start-dialog.png") });
    assert.notDeepEqual(Buffer.compare(map, dialog), 0, "the stage node changed nothing on the screen");

    // A second tab of the game runs, says the save is in use, and saves nothing.
    const second = await browser.newPage();
    watch(second, []); // its "in use" line is an error line by design; only the first tab must be clean
    await second.setViewport({ ...view, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await second.goto(base, { waitUntil: "load" });
    await waitFor(second, () => Module.skyvaneFrames > 0, 60000);
    assert.equal(await second.evaluate(() => !!Module.skyvaneSaveInUse), true);
    const said = await second.evaluate(() => Module.skyvaneLog.join("\n"));
    assert.match(said, /in use by another running copy of the game/);
    await second.close();
  } finally {
    writeFileSync(join(shots, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    await browser.close();
    server.close();
  }
  assert.deepEqual(problems, []);
});

test("stage 25 with the autopilot at 720x1280: frames per second", async () => {
  const server = await serve(webDir, Number(process.env.SKYVANE_WEB_TEST_PORT_2 || 0));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const problems = [];
  try {
    const page = await browser.newPage();
    watch(page, problems);
    await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
    // What this browser gives an empty page: the ceiling for the game's rate on this machine.
    await page.goto("about:blank");
    const emptyFps = await page.evaluate(() => new Promise((ok) => {
      let n = 0;
      const t0 = performance.now();
      const tick = () => (performance.now() - t0 < 3000 ? (++n, requestAnimationFrame(tick)) : ok(n / 3));
      requestAnimationFrame(tick);
    }));
    await page.goto(base + "?autopilot=1&seed=3&play-stage=25", { waitUntil: "load" });
    await waitFor(page, () => Module.skyvaneFrames > 0 && Module.skyvaneScene === "Play", 60000);
    await new Promise((r) => setTimeout(r, 5000)); // the stage's first waves are in
    const fps = await page.evaluate(async () => {
      const start = Module.skyvaneFrames, t0 = performance.now();
      await new Promise((r) => setTimeout(r, 10000));
      return (Module.skyvaneFrames - start) / ((performance.now() - t0) / 1000);
    });
    await page.screenshot({ path: join(shots, "7-stage-25.png") });
    const file = join(shots, "figures.json");
    let figures = {};
    try { figures = JSON.parse(readFileSync(file, "utf8")); } catch {}
    figures.stage25Fps = Math.round(fps * 10) / 10;
    figures.emptyPageFps = Math.round(emptyFps * 10) / 10;
    writeFileSync(file, JSON.stringify(figures, null, 2) + "\n");
    console.log(`stage 25 with the autopilot at 720x1280: ${figures.stage25Fps} frames per second ` +
                `(an empty page: ${figures.emptyPageFps})`);
    assert.ok(fps > 5, `the game barely runs: ${fps} frames per second`);
  } finally {
    await browser.close();
    server.close();
  }
  assert.deepEqual(problems, []);
});
