// Builds the browser game's page folder: only what the page needs, and nothing of the build around it.
//   node web/build-page.mjs --game build-web --icons build/web-icons --out build-web/page
//   node web/build-page.mjs --worker-only --out DIR     (the worker again, over a folder changed by hand)
// The game's script, wasm and data are copied under names that carry their content's hash (a browser
// may keep them for good; a new build is new names), the page's own files beside them, with the data
// package's size and checksum written into the page script (it refuses a damaged or cut package).
// Then the offline worker: Workbox precaches every file of the folder under a manifest of their
// revisions, so a second visit starts with no network and a new build replaces the old cache. Files
// worth it get brotli and gzip forms beside them for the server (scripts/web) to send.
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// The page's own files, copied as they are (the script gets the data package's figures).
const pageFiles = ["index.html", "vantrel-page.js", "vantrel.css", "icon.svg", "manifest.webmanifest"];
const iconFiles = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"];
const gameFiles = ["vantrel.js", "vantrel.wasm", "vantrel.data"];

function fail(text) {
  console.error(`build-page: ${text}`);
  process.exit(1);
}

export function crc32(bytes) {
  // zlib's own when this Node has it, else the table form.
  if (typeof zlib.crc32 === "function") return zlib.crc32(bytes) >>> 0;
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) {
    crc ^= bytes[i];
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function contentName(file) {
  const hash = createHash("sha256").update(readFileSync(file)).digest("hex").slice(0, 12);
  const ext = path.extname(file);
  return `${path.basename(file, ext)}.${hash}${ext}`;
}

// The service worker: every file the page needs (not the compressed copies), each under its
// revision; the content-named files are their own revision.
export async function buildWorker(out) {
  let workbox;
  try {
    workbox = await import(path.join(here, "node_modules/workbox-build/build/index.js"));
  } catch (error) {
    fail(`Workbox is not installed in web/node_modules (scripts/web-setup installs it): ${error.message}`);
  }
  rmSync(path.join(out, "sw.js"), { force: true });
  const { count, size, warnings } = await workbox.generateSW({
    globDirectory: out,
    // The icons are for installing, not for playing: they are left to the network.
    globPatterns: ["**/*.{html,js,css,wasm,data,svg,webmanifest}"],
    globIgnores: ["sw.js", "**/*.br", "**/*.gz"],
    swDest: path.join(out, "sw.js"),
    maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
    dontCacheBustURLsMatching: /^vantrel\.[0-9a-f]{12}\.(js|wasm|data)$/,
    // The page with any arguments (?arg=...) is the one page.
    directoryIndex: "index.html",
    ignoreURLParametersMatching: [/.*/],
    navigateFallback: "index.html",
    // A new worker waits until no page of the old one is open: an open game keeps its files, and
    // takes the new ones when it is next started. Caches of older builds are then removed.
    skipWaiting: false,
    clientsClaim: false,
    cleanupOutdatedCaches: true,
    inlineWorkboxRuntime: true,
    mode: "production",
    sourcemap: false,
    disableDevLogs: true,
  });
  for (const warning of warnings) console.warn(`build-page: ${warning}`);
  return { count, size };
}

async function compressBeside(out) {
  const jobs = [];
  for (const name of readdirSync(out)) {
    const file = path.join(out, name);
    if (!/\.(html|js|css|wasm|data|svg|webmanifest)$/.test(name) || statSync(file).size < 1024) continue;
    const raw = readFileSync(file);
    jobs.push(brotli(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
                                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } })
      .then((bytes) => writeFileSync(`${file}.br`, bytes)));
    jobs.push(gzip(raw, { level: 9 }).then((bytes) => writeFileSync(`${file}.gz`, bytes)));
  }
  await Promise.all(jobs);
}

// Sizes of what a browser downloads, by file: as it is, gzip and brotli.
export function sizes(out) {
  const rows = [];
  for (const name of readdirSync(out).sort()) {
    if (name.endsWith(".br") || name.endsWith(".gz")) continue;
    const file = path.join(out, name);
    const raw = statSync(file).size;
    const packed = (ext) => (existsSync(file + ext) ? statSync(file + ext).size : raw);
    rows.push({ name, raw, gzip: packed(".gz"), brotli: packed(".br") });
  }
  return rows;
}

// The installer's icons are fetched when the game is installed, not on a visit.
const installOnly = new Set(iconFiles);

export function printSizes(out) {
  const rows = sizes(out);
  const visit = { name: "a visit", raw: 0, gzip: 0, brotli: 0 };
  const all = { name: "with the installer's icons", raw: 0, gzip: 0, brotli: 0 };
  for (const r of rows) {
    for (const k of ["raw", "gzip", "brotli"]) {
      all[k] += r[k];
      if (!installOnly.has(r.name)) visit[k] += r[k];
    }
  }
  const width = Math.max(...rows.map((r) => r.name.length), all.name.length);
  console.log(`${"file".padEnd(width)} ${"bytes".padStart(9)} ${"gzip".padStart(9)} ${"brotli".padStart(9)}`);
  for (const r of [...rows, visit, all]) {
    console.log(`${r.name.padEnd(width)} ${String(r.raw).padStart(9)} ${String(r.gzip).padStart(9)} ${String(r.brotli).padStart(9)}`);
  }
  return visit;
}

export async function buildPage({ game, icons, out }) {
  for (const name of gameFiles) if (!existsSync(path.join(game, name))) fail(`${path.join(game, name)} is missing (build the game first)`);
  for (const name of iconFiles) if (!existsSync(path.join(icons, name))) fail(`${path.join(icons, name)} is missing (the desktop build's web_icons makes it)`);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });

  const named = {};
  for (const name of gameFiles) {
    named[name] = contentName(path.join(game, name));
    copyFileSync(path.join(game, name), path.join(out, named[name]));
  }
  const data = readFileSync(path.join(game, "vantrel.data"));
  const build = {
    script: named["vantrel.js"], wasm: named["vantrel.wasm"], data: named["vantrel.data"],
    wasmSize: statSync(path.join(game, "vantrel.wasm")).size,
    dataSize: data.length, dataCrc32: crc32(data).toString(16).padStart(8, "0"),
  };
  for (const name of pageFiles) {
    let text = readFileSync(path.join(here, name), "utf8");
    if (name === "vantrel-page.js") {
      if (!text.includes("/*@VANTREL_BUILD@*/null")) fail("vantrel-page.js has no place for the build's figures");
      text = text.replace("/*@VANTREL_BUILD@*/null", JSON.stringify(build));
    }
    if (name === "index.html") text = text.replaceAll("@VANTREL_SCRIPT@", build.script).replaceAll("@VANTREL_WASM@", build.wasm);
    writeFileSync(path.join(out, name), text);
  }
  for (const name of iconFiles) copyFileSync(path.join(icons, name), path.join(out, name));
  const worker = await buildWorker(out);
  await compressBeside(out);
  return { build, worker };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const options = { game: "", icons: "", out: "", "worker-only": false };
  for (let i = 2; i < process.argv.length; ++i) {
    const key = process.argv[i].replace(/^--/, "");
    if (key === "worker-only") {
      options[key] = true;
    } else if (key in options && process.argv[i + 1] !== undefined) {
      options[key] = path.resolve(process.argv[++i]);
    } else {
      fail(`unknown or incomplete argument ${process.argv[i]}`);
    }
  }
  if (!options.out) fail("--out DIR is needed");
  if (options["worker-only"]) {
    const worker = await buildWorker(options.out);
    await compressBeside(options.out);
    console.log(`build-page: the worker precaches ${worker.count} files (${worker.size} bytes)`);
  } else {
    if (!options.game || !options.icons) fail("--game DIR and --icons DIR are needed");
    const { worker } = await buildPage(options);
    console.log(`build-page: ${options.out}, the worker precaches ${worker.count} files (${worker.size} bytes)`);
    const total = printSizes(options.out);
    console.log(`build-page: a visit downloads ${(total.brotli / 1e6).toFixed(2)} MB with brotli (${(total.gzip / 1e6).toFixed(2)} MB with gzip)`);
  }
}
