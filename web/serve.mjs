// Serves the browser build's page folder on the loopback address and prints the address to open.
//   node web/serve.mjs --root build-web/page [--port 8080] [--host 127.0.0.1]
// Only regular files inside the root folder are served, found through no link that leads out of it,
// and only to GET and HEAD: any other method is refused (405), a malformed path gets 400 and anything
// else not there 404. Files go out compressed when the browser takes it (brotli, else gzip; made once
// per file and kept, or the build's own copies beside it), with an ETag; the game's content-named files (vantrel.<hash>.js, .wasm, .data)
// may be kept by the browser for a year, everything else is checked again on every use. The page is
// cross-origin isolated, which gives it the browser's fine timer (the game times its frames with it).
import { createServer } from "node:http";
import { lstat, realpath, readFile, stat } from "node:fs/promises";
import path from "node:path";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".svg": "image/svg+xml", ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
};
// Types not worth compressing again.
const compressedAlready = new Set([".png"]);
const contentNamed = /^vantrel\.[0-9a-f]{8,}\.(js|wasm|data)$/;

export function startServer({ rootDir, port = 8080, host = "127.0.0.1" }) {
  const root = path.resolve(rootDir);
  let realRoot = null;
  // Compressed bodies by file, encoding and the file's size and time (a rebuilt file is read again).
  const packed = new Map();

  function send(response, status, headers, body, method) {
    response.writeHead(status, headers);
    response.end(method === "HEAD" ? undefined : body);
  }
  function refuse(response, status, text, method, extra = {}) {
    send(response, status, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store", ...extra },
         `${text}\n`, method);
  }

  // The file a request's path names, or null when it names none the server may give.
  async function resolveFile(pathname) {
    if (!pathname.startsWith("/") || pathname.includes("\0") || pathname.includes("\\")) return { status: 400 };
    const parts = pathname.split("/").filter(Boolean);
    if (parts.some((part) => part === "." || part === "..")) return { status: 400 };
    realRoot ??= await realpath(root);
    let file = path.join(realRoot, ...parts);
    let info = await stat(file).catch(() => null);
    if (info && info.isDirectory()) {
      file = path.join(file, "index.html");
      info = await stat(file).catch(() => null);
    }
    if (!info || !info.isFile()) return { status: 404 };
    // No link, anywhere on the way, may lead out of the root.
    const real = await realpath(file).catch(() => null);
    if (!real || !real.startsWith(realRoot + path.sep)) return { status: 404 };
    return { status: 200, file: real, info };
  }

  function encodingFor(request, extension) {
    if (compressedAlready.has(extension)) return null;
    const accepted = String(request.headers["accept-encoding"] || "").toLowerCase();
    const takes = (name) => accepted.split(",").some((part) => {
      const [token, ...params] = part.trim().split(";");
      const q = params.find((p) => p.trim().startsWith("q="));
      return token === name && (!q || Number(q.trim().slice(2)) > 0);
    });
    if (takes("br")) return "br";
    if (takes("gzip")) return "gzip";
    return null;
  }

  async function body(file, info, encoding) {
    const key = `${file}\n${encoding}\n${info.size}\n${info.mtimeMs}`;
    let entry = packed.get(key);
    if (!entry) {
      const raw = await readFile(file);
      let bytes = raw;
      // The build's own compressed copy (a plain file, no link), when it is of this very file.
      const beside = encoding ? await lstat(`${file}.${encoding === "br" ? "br" : "gz"}`).catch(() => null) : null;
      if (beside && beside.isFile() && beside.mtimeMs >= info.mtimeMs) {
        bytes = await readFile(`${file}.${encoding === "br" ? "br" : "gz"}`);
      } else if (encoding === "br") {
        bytes = brotliCompressSync(raw, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 9, [zlibConstants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
      } else if (encoding === "gzip") {
        bytes = gzipSync(raw, { level: 9 });
      }
      entry = { bytes, etag: `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ""}"` };
      for (const old of packed.keys()) if (old.startsWith(`${file}\n${encoding}\n`)) packed.delete(old);
      packed.set(key, entry);
    }
    return entry;
  }

  const server = createServer(async (request, response) => {
    const method = request.method;
    try {
      if (method !== "GET" && method !== "HEAD") {
        refuse(response, 405, "only GET and HEAD are served", method, { Allow: "GET, HEAD" });
        return;
      }
      let pathname;
      try {
        const raw = String(request.url || "").split(/[?#]/)[0];
        if (!raw.startsWith("/")) throw new URIError("not a path");
        pathname = decodeURIComponent(raw);
      } catch {
        refuse(response, 400, "bad request", method);
        return;
      }
      const found = await resolveFile(pathname);
      if (found.status !== 200) {
        refuse(response, found.status, found.status === 400 ? "bad request" : "not found", method);
        return;
      }
      const extension = path.extname(found.file);
      const encoding = encodingFor(request, extension);
      const { bytes, etag } = await body(found.file, found.info, encoding);
      const headers = {
        "Content-Type": types[extension] || "application/octet-stream",
        "Cache-Control": contentNamed.test(path.basename(found.file)) ? "public, max-age=31536000, immutable" : "no-cache",
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
        "Cross-Origin-Resource-Policy": "same-origin",
        "X-Content-Type-Options": "nosniff",
        ETag: etag,
        Vary: "Accept-Encoding",
        "Content-Length": String(bytes.length),
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      if (path.basename(found.file) === "sw.js") headers["Service-Worker-Allowed"] = "/";
      if (request.headers["if-none-match"] === etag) {
        delete headers["Content-Length"];
        send(response, 304, headers, undefined, "HEAD");
        return;
      }
      send(response, 200, headers, bytes, method);
    } catch (error) {
      console.error(`serve.mjs: ${request.method} ${request.url}: ${error.message}`);
      if (!response.headersSent) refuse(response, 500, "server error", method);
      else response.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const options = { root: "build-web/page", port: 8080, host: "127.0.0.1" };
  for (let i = 2; i < process.argv.length; i += 2) {
    const key = process.argv[i].replace(/^--/, "");
    if (!(key in options) || process.argv[i + 1] === undefined) {
      console.error(`serve.mjs: unknown or incomplete argument ${process.argv[i]}`);
      process.exit(2);
    }
    options[key] = key === "port" ? Number(process.argv[i + 1]) : process.argv[i + 1];
  }
  let server = null;
  for (let port = options.port; !server && port < options.port + 20; ++port) {
    try {
      server = await startServer({ rootDir: options.root, port, host: options.host });
    } catch (error) {
      if (error.code !== "EADDRINUSE") throw error;
    }
  }
  if (!server) {
    console.error(`serve.mjs: no free port from ${options.port}`);
    process.exit(1);
  }
  const { port } = server.address();
  console.log(`Vantrel is served at http://${options.host}:${port}/ (Ctrl+C stops it)`);
}
