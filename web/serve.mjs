// Serves the browser build on the loopback address and prints the address to open.
//   node web/serve.mjs --root build-web [--port 8080] [--host 127.0.0.1]
// Only files of the root folder are served. The page is cross-origin isolated, which gives it the
// browser's fine timer (the game times its frames with it).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".svg": "image/svg+xml", ".png": "image/png", ".json": "application/json", ".rec": "application/octet-stream",
};

export function startServer({ rootDir, port = 8080, host = "127.0.0.1" }) {
  rootDir = path.resolve(rootDir);
  const server = createServer(async (request, response) => {
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cache-Control": "no-cache",
    };
    try {
      const url = new URL(request.url, "http://localhost");
      let file = path.resolve(rootDir, "." + decodeURIComponent(url.pathname));
      if (file !== rootDir && !file.startsWith(rootDir + path.sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      if ((await stat(file)).isDirectory()) file = path.join(file, "index.html");
      const body = await readFile(file);
      response.writeHead(200, { ...headers, "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      const missing = error.code === "ENOENT" || error.code === "ENOTDIR" || error instanceof URIError;
      response.writeHead(missing ? 404 : 500, { ...headers, "Content-Type": "text/plain" });
      response.end(missing ? "not found\n" : "server error\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const options = { root: "build-web", port: 8080, host: "127.0.0.1" };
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
