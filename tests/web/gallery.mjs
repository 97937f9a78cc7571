// The browser half of scripts/gallery: runs bots in the game's page in headless Chromium, each in a
// fresh profile, and copies out the screenshots the game takes (--screenshot-dir in the page's own
// file system), plus one picture of the whole page (the canvas as the page lays it out).
//   node tests/web/gallery.mjs --web build-web --out DIR --jobs N --shapes "480x800 1280x720" MODE|ARGS ...
// Writes DIR/browser-WxH/MODE/shots/*.png.
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "../../web/serve.mjs";

const options = { web: "build-web", out: "gallery-runs", jobs: "2", shapes: "480x800 1280x720" };
const runs = [];
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a.startsWith("--")) options[a.slice(2)] = process.argv[++i];
  else runs.push(a);
}

function findChromium() {
  if (process.env.VANTREL_CHROMIUM) return process.env.VANTREL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error("no Chromium on PATH (set VANTREL_CHROMIUM)");
}

const server = await startServer({ rootDir: options.web, port: 0 });
const base = `http://127.0.0.1:${server.address().port}/`;
const chromiumPath = findChromium();
const scratch = mkdtempSync(path.join(os.tmpdir(), "vantrel-gallery-"));
let failures = 0;

async function run(shape, mode, args) {
  const [width, height] = shape.split("x").map(Number);
  const dir = path.join(path.resolve(options.out), `browser-${shape}`, mode, "shots");
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const context = await chromium.launchPersistentContext(mkdtempSync(path.join(scratch, "profile-")), {
    executablePath: chromiumPath, headless: true, viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--enable-unsafe-swiftshader", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const query = [...args.split(/\s+/).filter(Boolean), "--host", "sim", "--seconds", "300", "--screenshot-dir", "/gallery"]
      .map((a) => `arg=${encodeURIComponent(a)}`).join("&");
    await page.goto(`${base}?${query}`);
    await page.waitForFunction(() => window.vantrel && window.vantrel.started, null, { timeout: 120000 });
    // The whole page once the first scene has settled: how the page lays the canvas out.
    await page.waitForTimeout(4000);
    await page.screenshot({ path: path.join(dir, "0000_page.png") });
    await page.waitForFunction(() => window.vantrel.exitCode !== null, null, { timeout: 900000, polling: 500 });
    const files = await page.evaluate(() => {
      const out = {};
      for (const name of FS.readdir("/gallery")) {
        if (!name.endsWith(".png")) continue;
        const bytes = FS.readFile(`/gallery/${name}`);
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        out[name] = btoa(text);
      }
      return out;
    });
    for (const [name, data] of Object.entries(files)) writeFileSync(path.join(dir, name), Buffer.from(data, "base64"));
    console.log(`gallery: browser ${shape} ${mode}: ${Object.keys(files).length} pictures`);
  } catch (error) {
    failures += 1;
    console.error(`gallery: browser ${shape} ${mode}: ${String(error && error.message ? error.message : error).split("\n")[0]}`);
  } finally {
    await context.close();
  }
}

const queue = [];
for (const shape of options.shapes.split(/\s+/).filter(Boolean)) {
  for (const entry of runs) {
    const bar = entry.indexOf("|");
    queue.push([shape, entry.slice(0, bar), entry.slice(bar + 1)]);
  }
}
await Promise.all(Array.from({ length: Math.max(1, Number(options.jobs)) }, async () => {
  while (queue.length) await run(...queue.shift());
}));
server.close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failures ? 1 : 0);
