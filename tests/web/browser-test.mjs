// The browser test: the game's page in Debian's headless Chromium, driven like a player would.
//   node tests/web/browser-test.mjs --web build-web/page --desktop build/vantrel [--out build-web/webtest]
//                                   [--lighthouse tests/web/lighthouse]
// It opens the page served by scripts/web's own server and waits for the hall, checks the screen is
// drawn, presses Classic where the UI kit draws it, swipes a ball up the lane with the mouse, reloads
// and finds the profile kept; presses Classic with Enter and rolls balls with Space and with a
// stubbed Gamepad API's pad; replays one recorded run in the browser and on the desktop and compares
// their checksums. As a phone (390 x 844 at 3 device pixels, touch, a phone's browser): the hall
// opens, a tap presses Classic, a swipe launches a ball; the page can be installed; hidden during a
// round it pauses with the profile already in IndexedDB, shown it waits for Resume; with the network
// off a reload starts from the offline worker and a round plays; a second build's worker serves the
// new files from the visit after the one that found it. Errors show on the page (a refused command
// line, a missing or cut data package, a bad scene or recording) and the server gives nothing but the
// page. The figures: the download by file, first drawn frame and interactive hall on loopback and on
// a slow phone network, a second visit's first frame, the lane's frame time in the browser and on the
// desktop, and with --lighthouse Lighthouse's scores. Chromium is the one on PATH, or VANTREL_CHROMIUM.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { buildWorker } from "../../web/build-page.mjs";
import { startServer } from "../../web/serve.mjs";
import { colourStats, decodePng } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const options = { web: path.join(root, "build-web/page"), desktop: path.join(root, "build/vantrel"), out: "", lighthouse: "" };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = path.resolve(process.argv[i + 1]);
// Written beside the page's folder, never into it: the server serves that folder alone.
options.out ||= path.join(path.dirname(options.web), "webtest");
rmSync(options.out, { recursive: true, force: true });
mkdirSync(options.out, { recursive: true });

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok" : "not ok"} - ${name}${detail ? `: ${detail}` : ""}`);
  return ok;
}
async function step(name, body) {
  const started = Date.now();
  try {
    await body();
  } catch (error) {
    check(name, false, String(error && error.message ? error.message : error).split("\n")[0]);
  }
  if (process.env.VANTREL_WEBTEST_TIMES) console.log(`  (${name}: ${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
const figures = {};
function figure(name, value, unit) {
  figures[name] = value;
  console.log(`figure - ${name}: ${typeof value === "number" ? Math.round(value * 10) / 10 : value} ${unit}`);
}

function findChromium() {
  if (process.env.VANTREL_CHROMIUM) return process.env.VANTREL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
      const candidate = path.join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no Chromium on PATH (set VANTREL_CHROMIUM)");
}

// ---- the desktop's runs ----------------------------------------------------------------------
const scratch = mkdtempSync(path.join(os.tmpdir(), "vantrel-webtest-"));
function desktop(args, { windowed = false } = {}) {
  const dataDir = mkdtempSync(path.join(scratch, "profile-"));
  const report = path.join(scratch, `report-${results.length}-${Date.now()}.json`);
  let command = options.desktop;
  let full = ["--data-dir", dataDir, "--report", report, "--log-level", "warning", ...args];
  if (windowed && !process.env.DISPLAY) {
    full = ["-a", "-s", "-screen 0 1280x1024x24", command, ...full];
    command = "xvfb-run";
  }
  execFileSync(command, full, { stdio: ["ignore", "ignore", "pipe"] });
  return JSON.parse(readFileSync(report, "utf8"));
}
const lanePlan = ["--scene", "Scene_Game", "--autoplay", "classic"];
const recording = path.join(options.out, "run.rec");
let recorded = null, desktopReplay = null, desktopLane = null, desktopWindowedLane = null;
await step("the desktop records a bot's round and replays it", async () => {
  recorded = desktop([...lanePlan, "--headless", "--seconds", "20", "--record", recording]);
  desktopReplay = desktop(["--headless", "--replay", recording]);
  const launches = (recorded.launches || []).length;
  check("the desktop records a bot's round and replays it", recorded.checksum === desktopReplay.checksum && launches > 0,
        `checksum ${desktopReplay.checksum}, ${launches} launches`);
});
await step("the desktop's lane frame time", async () => {
  desktopLane = desktop([...lanePlan, "--headless", "--seconds", "20"]);
  figure("desktop lane median frame CPU, headless", desktopLane.frame_cpu_us.median, "us");
  try {
    desktopWindowedLane = desktop([...lanePlan, "--seconds", "10"], { windowed: true });
    figure("desktop lane median frame CPU, windowed", desktopWindowedLane.frame_cpu_us.median, "us");
  } catch (error) {
    console.log(`(no desktop window here: ${String(error.message).split("\n")[0]})`);
  }
});

// ---- the browser -----------------------------------------------------------------------------
const server = await startServer({ rootDir: options.web, port: 0 });
const base = `http://127.0.0.1:${server.address().port}/`;
// The recordings the page replays come from a server of their own (scripts/web's serves the page and
// nothing else), with the headers a cross-origin isolated page needs to read them.
const recordings = createServer((request, response) => {
  const name = path.basename(decodeURIComponent(new URL(request.url, "http://x").pathname));
  const file = path.join(options.out, name);
  const headers = { "Access-Control-Allow-Origin": "*", "Cross-Origin-Resource-Policy": "cross-origin" };
  if (!name.endsWith(".rec") || !existsSync(file)) {
    response.writeHead(404, headers);
    response.end();
    return;
  }
  response.writeHead(200, { ...headers, "Content-Type": "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => recordings.listen(0, "127.0.0.1", resolve));
const recordingsBase = `http://127.0.0.1:${recordings.address().port}/`;
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
  // as a visitor's browser: no sound before the page is touched
  "--autoplay-policy=user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
const context = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1, hasTouch: true });
// One game pad on the page's Gamepad API, its state set by the steps (window.stubPad).
await context.addInitScript(() => {
  const released = () => ({ pressed: false, touched: false, value: 0 });
  window.stubPad = { id: "stub pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                     axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, released) };
  navigator.getGamepads = () => [window.stubPad];
});
const page = await context.newPage();
const pageErrors = [];
page.on("pageerror", (error) => pageErrors.push(error.message));

const frames = () => page.evaluate(() => vantrel.report().frames);
async function waitFrames(count) {
  const target = (await frames()) + count;
  await page.waitForFunction((t) => vantrel.report().frames >= t, target, { polling: "raf", timeout: 60000 });
}
// The hall's Classic button, by the names the hall has given it.
const classicNames = ["ClassicBtn", "Hall_ClassicBtn"];
// Resolves with the page's clock (ms since the page began to open) once Classic can be pressed.
async function hallInteractive() {
  const handle = await page.waitForFunction((names) => {
    const v = window.vantrel;
    if (!v || !v.started || v.report().scenes.at(-1) !== "Scene_Hall") return false;
    return names.some((name) => v.uiPoint(name).pressable) ? performance.now() : false;
  }, classicNames, { polling: "raf", timeout: 90000 });
  return handle.jsonValue();
}
async function shot(name) {
  const file = path.join(options.out, `${name}.png`);
  await page.screenshot({ path: file });
  return colourStats(decodePng(readFileSync(file)));
}

let before = "";
await step("the hall opens in the page", async () => {
  await page.goto(base);
  const ms = await hallInteractive();
  figure("page open to interactive hall", ms, "ms");
  check("the hall opens in the page", true, `interactive after ${Math.round(ms)} ms`);
});
await step("the hall is drawn", async () => {
  await waitFrames(60);  // the hall's fade-in
  const stats = await shot("browser-hall");
  check("the hall is drawn", stats.colours >= 16 && stats.topShare < 0.9,
        `${stats.colours} colours, the commonest covers ${Math.round(stats.topShare * 100)} %`);
});
// The state of the game's sound (its Web Audio context), or null before it has one.
const soundState = () => page.evaluate(() => (typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : null));
let silentBefore = null;
await step("Classic pressed where it is drawn opens the lane", async () => {
  silentBefore = await soundState();
  const classic = await page.evaluate((names) => names.map((name) => vantrel.uiPoint(name)).find((p) => p.pressable), classicNames);
  await page.mouse.click(classic.clientX, classic.clientY);
  await page.waitForFunction(() => vantrel.report().scenes.at(-1) === "Scene_Game", null, { polling: "raf", timeout: 30000 });
  check("Classic pressed where it is drawn opens the lane", true, `pressed at (${Math.round(classic.clientX)}, ${Math.round(classic.clientY)})`);
});
// Headless Chromium counts a page it was told to open as touched already (its user activation is
// set), so the silent start cannot be seen here; what can is that sound plays once pressed.
await step("the sound plays after the first press", async () => {
  const after = await soundState();
  check("the sound plays after the first press", after === "running", `sound ${silentBefore} before the press, ${after} after it`);
});
await step("a mouse swipe launches a ball", async () => {
  await waitFrames(90);
  const lane = await shot("browser-lane");
  let launches = 0;
  for (let attempt = 0; attempt < 8 && launches === 0; ++attempt) {
    await waitFrames(30);
    await page.mouse.move(240, 690);
    await page.mouse.down();
    for (let i = 1; i <= 6; ++i) {
      await page.mouse.move(240 + i * 2, 690 - i * 40);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    }
    await page.mouse.up();
    await waitFrames(10);
    launches = ((await page.evaluate(() => vantrel.report().launches)) || []).length;
  }
  const launch = ((await page.evaluate(() => vantrel.report().launches)) || [])[0];
  check("a mouse swipe launches a ball", launches > 0 && lane.colours >= 16,
        launch ? `launch ${JSON.stringify(launch)}` : "no launch in the report");
});
await step("the profile survives a reload", async () => {
  await waitFrames(240);  // the ball rolls, the round goes on
  await page.waitForFunction(() => !Module.vantrelPersisting, null, { polling: "raf", timeout: 10000 });
  before = await page.evaluate(() => vantrel.prefs());
  await page.reload();
  await hallInteractive();
  const after = await page.evaluate(() => vantrel.prefs());
  const afterLines = new Set(after.split("\n"));
  const beforeLines = before.split("\n").filter(Boolean);
  const lost = beforeLines.filter((line) => !afterLines.has(line));
  const tickets = beforeLines.find((line) => line.startsWith("Vantrel_totalTickets\t")) || "(no tickets key)";
  check("the profile survives a reload", beforeLines.length > 0 && lost.length === 0,
        lost.length ? `changed or lost: ${lost.slice(0, 5).join(" | ")}` : `${beforeLines.length} keys kept, ${tickets.replace(/\t/g, " ")}`);
});
await step("the keyboard presses Classic, Space rolls a ball and the page's pad rolls another", async () => {
  // The hall's focus starts on Classic: Enter presses it.
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => vantrel.report().scenes.at(-1) === "Scene_Game", null, { polling: "raf", timeout: 30000 });
  const launched = () => page.evaluate(() => (vantrel.report().launches || []).length);
  const start = await launched();
  await waitFrames(120);  // the round starts and a ball waits
  await page.keyboard.down("Space");
  await waitFrames(30);
  await page.keyboard.up("Space");
  await page.waitForFunction((n) => (vantrel.report().launches || []).length > n, start, { polling: "raf", timeout: 10000 });
  // The stubbed Gamepad API's pad: its A held and let go rolls the next ball.
  await waitFrames(90);
  await page.evaluate(() => { window.stubPad.buttons[0] = { pressed: true, touched: true, value: 1 }; });
  await waitFrames(30);
  await page.evaluate(() => { window.stubPad.buttons[0] = { pressed: false, touched: false, value: 0 }; });
  await page.waitForFunction((n) => (vantrel.report().launches || []).length > n + 1, start, { polling: "raf", timeout: 10000 });
  check("the keyboard presses Classic, Space rolls a ball and the page's pad rolls another", true,
        `${(await launched()) - start} balls rolled without the pointer`);
  await page.reload();
  await hallInteractive();
});
await step("a finger's tap presses Classic too", async () => {
  const classic = await page.evaluate((names) => names.map((name) => vantrel.uiPoint(name)).find((p) => p.pressable), classicNames);
  await page.touchscreen.tap(classic.clientX, classic.clientY);
  await page.waitForFunction(() => vantrel.report().scenes.at(-1) === "Scene_Game", null, { polling: "raf", timeout: 30000 });
  check("a finger's tap presses Classic too", true);
});
await step("the canvas fills any window, as the desktop's window does", async () => {
  const boxes = [];
  for (const size of [{ width: 1280, height: 720 }, { width: 400, height: 900 }, { width: 480, height: 800 }]) {
    await page.setViewportSize(size);
    await waitFrames(2);
    boxes.push(await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      const c = document.getElementById("canvas");
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height],
               vw: innerWidth, vh: innerHeight, loadingHidden: document.getElementById("loading").classList.contains("done") };
    }));
  }
  const fills = boxes.every((b) => Math.abs(b.width - b.vw) < 1 && Math.abs(b.height - b.vh) < 1 && Math.abs(b.left) < 1 &&
    Math.abs(b.top) < 1 && b.pixels[0] === Math.round(b.width) && b.pixels[1] === Math.round(b.height) && b.loadingHidden);
  check("the canvas fills any window, as the desktop's window does", fills,
        boxes.map((b) => `${b.vw}x${b.vh}: ${Math.round(b.width)}x${Math.round(b.height)} at ${Math.round(b.left)},${Math.round(b.top)}`).join("; "));
});
await step("no page errors", async () => {
  check("no page errors", pageErrors.length === 0, pageErrors.slice(0, 3).join(" | "));
});

// A run with an end, in a page of its own; resolves with its report.
async function browserRun(query, timeout) {
  await page.goto(base + query);
  await page.waitForFunction(() => window.vantrel && vantrel.exitCode !== null, null, { polling: 100, timeout });
  return page.evaluate(() => ({ exitCode: vantrel.exitCode, report: vantrel.report() }));
}
await step("one recording replays to the same checksum in the browser and on the desktop", async () => {
  if (!desktopReplay) throw new Error("no desktop recording");
  const replay = encodeURIComponent(recordingsBase + "run.rec");
  const run = await browserRun(`?replay=${replay}&arg=--headless&arg=--data-dir&arg=/tmp/replay&arg=--log-level&arg=warning`, 120000);
  writeFileSync(path.join(options.out, "browser-replay.json"), JSON.stringify(run.report, null, 2));
  check("one recording replays to the same checksum in the browser and on the desktop",
        run.exitCode === 0 && run.report.checksum === desktopReplay.checksum && run.report.frames === desktopReplay.frames,
        `browser ${run.report.checksum} (${run.report.frames} frames), desktop ${desktopReplay.checksum} (${desktopReplay.frames} frames)`);
});
await step("the lane's frame time in the browser", async () => {
  const lane = "?arg=--scene&arg=Scene_Game&arg=--autoplay&arg=classic&arg=--log-level&arg=warning";
  const headless = await browserRun(`${lane}&arg=--headless&arg=--seconds&arg=20&arg=--data-dir&arg=/tmp/lane1`, 120000);
  figure("browser lane median frame CPU, headless", headless.report.frame_cpu_us.median, "us");
  const windowed = await browserRun(`${lane}&arg=--seconds&arg=10&arg=--data-dir&arg=/tmp/lane2`, 120000);
  figure("browser lane median frame CPU, windowed", windowed.report.frame_cpu_us.median, "us");
  if (desktopLane) {
    const ratio = headless.report.frame_cpu_us.median / Math.max(1e-9, desktopLane.frame_cpu_us.median);
    figure("browser / desktop, headless", ratio.toFixed(2), `x (within 2x: ${ratio <= 2 ? "yes" : "no"})`);
  }
  if (desktopWindowedLane) {
    const ratio = windowed.report.frame_cpu_us.median / Math.max(1e-9, desktopWindowedLane.frame_cpu_us.median);
    figure("browser / desktop, windowed", ratio.toFixed(2), `x (within 2x: ${ratio <= 2 ? "yes" : "no"})`);
  }
  const launched = (run) => (run.report.launches || []).length;
  check("the lane's frame time in the browser", headless.exitCode === 0 && windowed.exitCode === 0 &&
        launched(headless) > 0 && launched(windowed) > 0, `${launched(headless)} and ${launched(windowed)} launches by the bot`);
});

await context.close();
await import("./phone-checks.mjs").then((m) => m.phoneChecks({
  chromium, executablePath: findChromium(), args, browser, base, options, scratch, check, step, figure, classicNames,
  startServer, buildWorker, recordingsBase,
}));
await browser.close();
server.close();
recordings.close();
rmSync(scratch, { recursive: true, force: true });
writeFileSync(path.join(options.out, "figures.json"), JSON.stringify(figures, null, 2));
const failed = results.filter((r) => !r.ok).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
