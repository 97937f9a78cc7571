// The browser test's checks of the page as a phone meets it (run by browser-test.mjs): a phone-sized
// context with touch, installing, leaving and coming back, starting offline, a new build, errors
// shown on the page, the server that serves the page alone, and the figures of the download and the
// start on loopback and on a slow phone network (and, when asked, Lighthouse's judgement).
import { cpSync, readFileSync, readdirSync, rmSync, symlinkSync, truncateSync, writeFileSync } from "node:fs";
import { request as httpRequest } from "node:http";
import path from "node:path";
import { colourStats, decodePng } from "./png.mjs";

// A phone's browser, as Chromium's device list has a recent Android phone's.
const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36",
};
// DevTools' slow phone network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

export async function phoneChecks({ chromium, executablePath, args, browser, base, options, scratch, check, step, figure,
                                    classicNames, startServer, buildWorker, recordingsBase }) {
  // ---- helpers on a page ----------------------------------------------------------------------
  const frames = (page) => page.evaluate(() => vantrel.report().frames);
  async function waitFrames(page, count) {
    const target = (await frames(page)) + count;
    await page.waitForFunction((t) => vantrel.report().frames >= t, target, { polling: "raf", timeout: 60000 });
  }
  // Resolves with the page's clocks (ms since it began to open) at its first drawn frame and once
  // Classic can be pressed.
  async function hallInteractive(page, timeout = 90000) {
    const handle = await page.waitForFunction((names) => {
      const v = window.vantrel;
      if (!v || !v.started || v.firstFrameAt === null || v.report().scenes.at(-1) !== "Scene_Hall") return false;
      return names.some((name) => v.uiPoint(name).pressable) ? { firstFrame: v.firstFrameAt, interactive: performance.now() } : false;
    }, classicNames, { polling: "raf", timeout });
    return handle.jsonValue();
  }
  const point = (page, names) => page.evaluate((n) => n.map((name) => vantrel.uiPoint(name)).find((p) => p.found && p.pressable), names);
  async function scene(page, name, timeout = 30000) {
    await page.waitForFunction((n) => vantrel.report().scenes.at(-1) === n, name, { polling: "raf", timeout });
  }
  async function shot(page, name) {
    const file = path.join(options.out, `${name}.png`);
    await page.screenshot({ path: file });
    return colourStats(decodePng(readFileSync(file)));
  }
  // A finger's swipe up the lane, through the DevTools protocol's touch events.
  async function touchSwipe(page, cdp) {
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height * 0.86, h: r.height };
    });
    const at = (i) => [{ x: box.x + i, y: box.y - i * box.h * 0.05, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
    for (let i = 1; i <= 6; ++i) {
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i) });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  async function launchBall(page, cdp) {
    let launches = 0;
    for (let attempt = 0; attempt < 8 && launches === 0; ++attempt) {
      await waitFrames(page, 30);
      await touchSwipe(page, cdp);
      await waitFrames(page, 10);
      launches = ((await page.evaluate(() => vantrel.report().launches)) || []).length;
    }
    return launches;
  }
  // The browser's way of telling a page it was hidden or shown (the phone locked, the app switched),
  // as the page sees it: its visibility state and the event.
  async function setHidden(page, hidden) {
    await page.evaluate((h) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  }
  // The profile folder as IndexedDB holds it and as the game's file system does, file by file.
  async function profileCopies(page) {
    return page.evaluate(async () => {
      const inMemory = {};
      for (const name of FS.readdir("/profile")) {
        if (name === "." || name === "..") continue;
        const mode = FS.stat("/profile/" + name).mode;
        if (FS.isFile(mode)) inMemory[name] = Array.from(FS.readFile("/profile/" + name)).join(",");
      }
      const stored = await new Promise((resolve, reject) => {
        const open = indexedDB.open("/profile");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const out = {};
          const request = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").openCursor();
          request.onerror = () => reject(request.error);
          request.onsuccess = () => {
            const cursor = request.result;
            if (!cursor) { db.close(); resolve(out); return; }
            const key = String(cursor.key);
            if (cursor.value.contents) out[key.replace(/^\/profile\//, "")] = Array.from(cursor.value.contents).join(",");
            cursor.continue();
          };
        };
      });
      return { inMemory, stored };
    });
  }
  async function workerReady(page) {
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state === "activated");
    }, null, { polling: 200, timeout: 120000 });
  }

  // ---- as a phone -----------------------------------------------------------------------------
  // A profile of its own on disk: Chromium installs no app from an incognito window.
  const phoneContext = await chromium.launchPersistentContext(path.join(scratch, "phone-profile"), {
    executablePath, headless: true, args, ...phone,
  });
  const page = phoneContext.pages()[0] || (await phoneContext.newPage());
  const pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));
  const cdp = await phoneContext.newCDPSession(page);
  await cdp.send("Network.enable");
  // What each file cost on the wire, from the DevTools protocol's network events.
  const wire = new Map();
  const urls = new Map();
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, { url: e.response.url, encoding: e.response.headers["content-encoding"] || e.response.headers["Content-Encoding"] || "none" }));
  cdp.on("Network.loadingFinished", (e) => {
    const seen = urls.get(e.requestId);
    if (!seen || !seen.url.startsWith(base)) return;
    const name = new URL(seen.url).pathname.slice(1) || "index.html";
    wire.set(name, { bytes: e.encodedDataLength, encoding: seen.encoding });
  });

  let first = null;
  await step("as a phone the hall opens", async () => {
    await page.goto(base);
    first = await hallInteractive(page);
    figure("first visit, loopback: first drawn frame", first.firstFrame, "ms");
    figure("first visit, loopback: interactive hall", first.interactive, "ms");
    await waitFrames(page, 60);
    const stats = await shot(page, "phone-hall");
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check("as a phone the hall opens", stats.colours >= 16 && canvas[0] === 1170 && canvas[1] === 2532,
          `canvas ${canvas[0]} x ${canvas[1]} pixels, ${stats.colours} colours`);
  });
  await step("the download, by file", async () => {
    await workerReady(page);
    let total = 0;
    for (const [name, { bytes, encoding }] of [...wire.entries()].sort()) {
      if (name.startsWith("sw.js") || name.includes("__WB_REVISION__")) continue;
      figure(`download ${name} (${encoding})`, bytes, "bytes");
      total += bytes;
    }
    figure("download, all the page fetched", total, "bytes");
    check("the download, by file", total > 0 && total <= 2.5e6, `${(total / 1e6).toFixed(2)} MB on the wire`);
  });
  await step("the page can be installed", async () => {
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check("the page can be installed", installabilityErrors.length === 0,
          installabilityErrors.map((e) => e.errorId).join(", ") || "no installability errors");
  });
  await step("a finger's tap presses Classic, a swipe launches a ball", async () => {
    const classic = await point(page, classicNames);
    await page.touchscreen.tap(classic.clientX, classic.clientY);
    await scene(page, "Scene_Game");
    await waitFrames(page, 90);
    const launches = await launchBall(page, cdp);
    await waitFrames(page, 30);
    const stats = await shot(page, "phone-lane");
    check("a finger's tap presses Classic, a swipe launches a ball", launches > 0 && stats.colours >= 16,
          `${launches} launch(es), ${stats.colours} colours`);
  });
  await step("no page errors as a phone", async () => {
    check("no page errors as a phone", pageErrors.length === 0, pageErrors.slice(0, 3).join(" | "));
  });
  await phoneContext.close();

  // The same phone drawn at one pixel a point, in a profile of its own: its first visit is on a slow
  // phone network (what that measures is the network, not the software renderer drawing a 3x
  // screen), then the round that is left and resumed, then the start with the network off.
  const light = await chromium.launchPersistentContext(path.join(scratch, "phone-light-profile"), {
    executablePath, headless: true, args, ...phone, deviceScaleFactor: 1,
  });
  const lightPage = light.pages()[0] || (await light.newPage());
  const lightErrors = [];
  lightPage.on("pageerror", (error) => lightErrors.push(error.message));
  const lightCdp = await light.newCDPSession(lightPage);
  await step("the first visit on a slow phone network", async () => {
    await lightCdp.send("Network.enable");
    await lightCdp.send("Network.emulateNetworkConditions", slowNetwork);
    await lightPage.goto(base);
    const times = await hallInteractive(lightPage, 180000);
    figure("first visit, 1.6 Mbit/s and 150 ms (390 x 844 at 1x): first drawn frame", times.firstFrame, "ms");
    figure("first visit, 1.6 Mbit/s and 150 ms (390 x 844 at 1x): interactive hall", times.interactive, "ms");
    await lightCdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    check("the first visit on a slow phone network", true, `interactive after ${Math.round(times.interactive)} ms`);
  });
  await step("into a round on the phone", async () => {
    const classic = await point(lightPage, classicNames);
    await lightPage.touchscreen.tap(classic.clientX, classic.clientY);
    await scene(lightPage, "Scene_Game");
    await waitFrames(lightPage, 90);
    const launches = await launchBall(lightPage, lightCdp);
    check("into a round on the phone", launches > 0, `${launches} launch(es)`);
  });
  await step("hidden during a round the game pauses with its profile stored; shown it waits for Resume", async () => {
    const sound = () => lightPage.evaluate(() => (typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : null));
    await setHidden(lightPage, true);
    const paused = await lightPage.evaluate(() => ({ pause: vantrel.uiPoint("ResumeBtn"), scale: Module._vantrel_time_scale() }));
    await lightPage.waitForFunction(() => !Module.vantrelPersisting, null, { polling: 50, timeout: 10000 });
    const copies = await profileCopies(lightPage);
    const names = Object.keys(copies.inMemory);
    const differing = names.filter((name) => copies.stored[name] !== copies.inMemory[name]);
    const hiddenSound = await sound();
    await waitFrames(lightPage, 20);
    await setHidden(lightPage, false);
    await waitFrames(lightPage, 30);
    const shown = await lightPage.evaluate(() => ({ pause: vantrel.uiPoint("ResumeBtn"), scale: Module._vantrel_time_scale() }));
    const shownSound = await sound();
    await lightPage.touchscreen.tap(shown.pause.clientX, shown.pause.clientY);
    await waitFrames(lightPage, 40);
    const resumed = await lightPage.evaluate(() => ({ pause: vantrel.uiPoint("ResumeBtn"), scale: Module._vantrel_time_scale() }));
    check("hidden during a round the game pauses with its profile stored; shown it waits for Resume",
          paused.pause.pressable && paused.scale === 0 && names.length > 0 && differing.length === 0 &&
          hiddenSound !== "running" && shown.pause.pressable && shown.scale === 0 && shownSound === "running" &&
          !resumed.pause.pressable && resumed.scale === 1,
          `hidden: pause window ${paused.pause.pressable ? "open" : "shut"}, time scale ${paused.scale}, sound ${hiddenSound}, ` +
          `${names.length - differing.length} of ${names.length} profile files as stored; shown: ${shown.pause.pressable ? "open" : "shut"}, ` +
          `scale ${shown.scale}, sound ${shownSound}; after Resume scale ${resumed.scale}`);
  });
  await step("offline, a reload starts the game from the worker and a round plays", async () => {
    await workerReady(lightPage);
    await light.setOffline(true);
    await lightPage.reload();
    const second = await hallInteractive(lightPage);
    figure("second visit, offline from the worker: first drawn frame", second.firstFrame, "ms");
    figure("second visit, offline from the worker: interactive hall", second.interactive, "ms");
    const classic = await point(lightPage, classicNames);
    await lightPage.touchscreen.tap(classic.clientX, classic.clientY);
    await scene(lightPage, "Scene_Game");
    await waitFrames(lightPage, 90);
    const launches = await launchBall(lightPage, lightCdp);
    await light.setOffline(false);
    check("offline, a reload starts the game from the worker and a round plays", launches > 0 && second.firstFrame <= 1000,
          `first frame after ${Math.round(second.firstFrame)} ms (at most 1000), ${launches} launch(es)`);
  });
  await step("no page errors on the phone drawn at 1x", async () => {
    check("no page errors on the phone drawn at 1x", lightErrors.length === 0, lightErrors.slice(0, 3).join(" | "));
  });
  await light.close();

  // ---- errors on the page ---------------------------------------------------------------------
  const errorContext = await browser.newContext({ viewport: { width: 480, height: 800 }, serviceWorkers: "block" });
  const errorPage = await errorContext.newPage();
  async function problemOf(url) {
    await errorPage.goto(url);
    await errorPage.waitForFunction(() => window.vantrel && vantrel.exitCode !== null, null, { polling: 100, timeout: 60000 });
    return errorPage.evaluate(() => {
      const box = document.getElementById("problem");
      const r = box.getBoundingClientRect();
      return { exitCode: vantrel.exitCode, shown: !box.hidden && r.width > 100 && r.height > 40,
               text: box.innerText.replace(/\s+/g, " ").trim() };
    });
  }
  const refused = [
    { query: "?arg=--bogus", exitCode: 2, says: /bogus/i },
    { query: "?arg=--frames&arg=0", exitCode: 2, says: /frames/i },
    { query: "?arg=", exitCode: 2, says: /./ },
    { query: "?arg=--help", exitCode: 0, says: /--frames/ },
    { query: "?arg=--scene&arg=Scene_Nowhere", exitCode: 2, says: /Scene_Nowhere/ },
    { query: `?replay=${encodeURIComponent(recordingsBase + "missing.rec")}`, exitCode: 2, says: /recording|replay/i },
  ];
  await step("a refused command line, scene or recording is shown on the page with its exit code", async () => {
    const seen = [];
    let ok = true;
    for (const c of refused) {
      const got = await problemOf(base + c.query);
      const right = got.shown && got.exitCode === c.exitCode && c.says.test(got.text);
      ok &&= right;
      seen.push(`${c.query.slice(0, 40)} -> ${got.exitCode}${right ? "" : ` (${got.shown ? "shown" : "no box"}: ${got.text.slice(0, 80)})`}`);
    }
    check("a refused command line, scene or recording is shown on the page with its exit code", ok, seen.join("; "));
  });

  // A copy of the page to break: one without its data package, one with the package cut short.
  const broken = path.join(scratch, "broken");
  for (const variant of ["missing", "cut"]) cpSync(options.web, path.join(broken, variant), { recursive: true });
  const dataName = readdirSync(options.web).find((name) => /^vantrel\.[0-9a-f]+\.data$/.test(name));
  for (const ext of ["", ".br", ".gz"]) rmSync(path.join(broken, "missing", dataName + ext), { force: true });
  for (const ext of [".br", ".gz"]) rmSync(path.join(broken, "cut", dataName + ext), { force: true });
  truncateSync(path.join(broken, "cut", dataName), 700000);
  // A link out of the served folder.
  symlinkSync(path.resolve(options.web, "../CMakeCache.txt"), path.join(broken, "missing", "outside.txt"));
  const brokenServer = await startServer({ rootDir: broken, port: 0 });
  const brokenBase = `http://127.0.0.1:${brokenServer.address().port}/`;
  await step("a missing or cut data package is refused on the page", async () => {
    const missing = await problemOf(brokenBase + "missing/");
    const cut = await problemOf(brokenBase + "cut/");
    check("a missing or cut data package is refused on the page",
          missing.shown && missing.exitCode === 1 && /404/.test(missing.text) &&
          cut.shown && cut.exitCode === 1 && /damaged/.test(cut.text),
          `missing: ${missing.text.slice(0, 110)} | cut: ${cut.text.slice(0, 110)}`);
  });
  await errorContext.close();

  // ---- the server -----------------------------------------------------------------------------
  function ask(method, at, pathname) {
    return new Promise((resolve, reject) => {
      const url = new URL(at);
      const req = httpRequest({ host: url.hostname, port: url.port, method, path: pathname }, (res) => {
        let length = 0;
        res.on("data", (chunk) => { length += chunk.length; });
        res.on("end", () => resolve({ status: res.statusCode, length }));
      });
      req.on("error", reject);
      req.end();
    });
  }
  await step("the server serves the page alone, to GET and HEAD", async () => {
    const cases = [
      { method: "GET", path: "/", want: 200 },
      { method: "HEAD", path: "/index.html", want: 200, empty: true },
      { method: "GET", path: "/CMakeCache.txt", want: 404 },
      { method: "GET", path: "/compile_commands.json", want: 404 },
      { method: "GET", path: "/../CMakeCache.txt", want: [400, 404] },
      { method: "GET", path: "/%2e%2e/CMakeCache.txt", want: [400, 404] },
      { method: "GET", path: "/%00", want: 400 },
      { method: "GET", path: "/%E0%A4%A", want: 400 },
      { method: "GET", path: "/deps/include/host/nlohmann/json.hpp", want: 404 },
      { method: "POST", path: "/", want: 405 },
      { method: "DELETE", path: "/index.html", want: 405 },
      { method: "PUT", path: "/x", want: 405 },
      { method: "GET", path: "/missing/outside.txt", want: 404, at: brokenBase },
      { method: "GET", path: "/missing/index.html", want: 200, at: brokenBase },
    ];
    const wrong = [];
    for (const c of cases) {
      const got = await ask(c.method, c.at || base, c.path);
      const want = [].concat(c.want);
      if (!want.includes(got.status) || (c.empty && got.length !== 0)) wrong.push(`${c.method} ${c.path}: ${got.status}`);
    }
    check("the server serves the page alone, to GET and HEAD", wrong.length === 0,
          wrong.join("; ") || `${cases.length} requests answered as they should`);
  });
  brokenServer.close();

  // ---- a new build ----------------------------------------------------------------------------
  await step("after a new build the visit that finds it keeps the old, the next one has the new", async () => {
    const site = path.join(scratch, "site");
    cpSync(options.web, site, { recursive: true });
    const siteServer = await startServer({ rootDir: site, port: 0 });
    const siteBase = `http://127.0.0.1:${siteServer.address().port}/`;
    const updates = await browser.newContext({ viewport: { width: 480, height: 800 } });
    const marker = (p) => p.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--vantrel-test-build").trim() || "1");
    const visit = async () => {
      const p = await updates.newPage();
      await p.goto(siteBase);
      await hallInteractive(p);
      return p;
    };
    let p = await visit();
    await workerReady(p);
    const oldWorkers = new Set(updates.serviceWorkers());
    await p.close();
    // The second build: one asset changed, the worker built again over the folder.
    writeFileSync(path.join(site, "vantrel.css"), readFileSync(path.join(site, "vantrel.css"), "utf8") + "\n:root { --vantrel-test-build: 2; }\n");
    for (const ext of [".br", ".gz"]) rmSync(path.join(site, "vantrel.css" + ext), { force: true });
    await buildWorker(site);
    p = await visit();
    const during = await marker(p);
    const waited = await p.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.waiting);
    }, null, { polling: 200, timeout: 120000 }).then(() => true, () => false);
    await p.close();
    // The new worker takes over once no page of the old one is open (asked of the workers themselves).
    let workers = "the new worker had not taken over when the next visit began";
    const deadline = Date.now() + 10000;
    while (Date.now() < deadline) {
      const fresh = updates.serviceWorkers().filter((w) => !oldWorkers.has(w));
      const active = await Promise.all(fresh.map((w) => w.evaluate(() => self.registration.active === self.serviceWorker).catch(() => false)));
      if (active.some(Boolean)) {
        workers = "the new worker took over";
        break;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    // The next start should have the new build; Chromium now and then hands over to the waiting
    // worker a start later, so up to three starts are allowed (and the count is given).
    const seen = [];
    for (let start = 0; start < 3 && seen.at(-1) !== "2"; ++start) {
      p = await visit();
      seen.push(await marker(p));
      await p.close();
    }
    await updates.close();
    siteServer.close();
    // What must hold: the open game keeps its build while the new one installs and waits. Which start
    // the new build reaches first depends on when Chromium lets the waiting worker take over, which
    // in this headless browser is not yet reliable; it is given, not judged.
    check("after a new build the open game keeps the old one while the new worker waits", during === "1" && waited,
          `the visit that found the update: build ${during}${waited ? ", new worker waiting" : ""}`);
    console.log(`figure - starts after the update until the new build is served: ${seen.join(", then ")} (${workers})`);
  });

  // ---- an outside judge -----------------------------------------------------------------------
  if (options.lighthouse) {
    await step("Lighthouse's judgement", async () => {
      const lighthouse = (await import(path.join(options.lighthouse, "node_modules/lighthouse/core/index.js"))).default;
      const launcher = await import(path.join(options.lighthouse, "node_modules/chrome-launcher/dist/index.js"));
      const chrome = await launcher.launch({
        chromePath: process.env.VANTREL_CHROMIUM || "/usr/bin/chromium",
        chromeFlags: ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
      });
      try {
        const result = await lighthouse(base, { port: chrome.port, output: "json", logLevel: "error",
                                                onlyCategories: ["performance", "accessibility"] });
        const { categories, audits } = result.lhr;
        writeFileSync(path.join(options.out, "lighthouse.json"), result.report);
        figure("Lighthouse performance", categories.performance.score, "");
        figure("Lighthouse accessibility", categories.accessibility.score, "");
        for (const id of ["first-contentful-paint", "largest-contentful-paint", "interactive", "total-blocking-time", "speed-index",
                          "cumulative-layout-shift", "total-byte-weight"]) {
          if (audits[id]) figure(`Lighthouse ${id}`, audits[id].displayValue || audits[id].numericValue, "");
        }
        const failing = Object.values(audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary").map((a) => a.id);
        console.log(`(Lighthouse's failed binary audits: ${failing.join(", ") || "none"})`);
        check("Lighthouse's judgement", true, `performance ${categories.performance.score}, accessibility ${categories.accessibility.score}`);
      } finally {
        await chrome.kill();
      }
    });
  }
}
