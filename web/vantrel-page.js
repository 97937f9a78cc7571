// Vantrel's page: fetches the game's files (checking the data package against the build's size and
// checksum), gives the canvas the whole window at the device's pixel ratio (the game
// lays itself out for its shape), keeps the profile in the browser's IndexedDB, starts the
// game with the arguments the address gives (?arg=--scene&arg=Scene_Game ...), shows in a box what
// went wrong when something did, tells the game when the page is hidden or shown, and registers the
// offline worker. window.vantrel is what a test (or a curious player) can ask the running game.
"use strict";
(function () {
  // The build writes its figures here: the content-named files and the data package's size and CRC-32.
  const build = /*@VANTREL_BUILD@*/null;
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");
  const problem = document.getElementById("problem");
  const params = new URLSearchParams(location.search);
  const args = params.getAll("arg");
  const replayUrl = params.get("replay");
  const replayFile = "/tmp/replay.rec";
  if (replayUrl && !args.includes("--replay")) args.push("--replay", replayFile);

  const vantrel = {
    log: [],            // every line the game printed
    events: [],         // {kind, data} the game told the page, in order
    exitCode: null,     // set when a run with an end (--frames, --seconds, a replay) is over, or it could not start
    error: null,        // what the problem box says, when it is shown
    started: false,     // the game's first frame is about to run
    firstFrameAt: null, // the page's clock when the first frame had been drawn
    report() { return JSON.parse(Module.UTF8ToString(Module._vantrel_report())); },
    // The stored profile, "key<TAB>int|float<TAB>value" lines sorted by key.
    prefs() { return Module.UTF8ToString(Module._vantrel_prefs()); },
    // Where a UI object is drawn, in the page's CSS pixels, and whether a press there reaches it.
    uiPoint(name) {
      const found = JSON.parse(Module.ccall("vantrel_ui_point", "string", ["string"], [name]));
      if (!found.found) return found;
      const r = canvas.getBoundingClientRect();
      found.clientX = r.left + found.x * r.width / canvas.width;
      found.clientY = r.top + (canvas.height - found.y) * r.height / canvas.height;
      return found;
    },
  };
  window.vantrel = vantrel;
  function note(line) { vantrel.log.push(line); console.warn(line); }

  // ---- what went wrong ----------------------------------------------------------------------
  function showProblem(title, text, exitCode) {
    vantrel.error = title + (text ? "\n" + text : "");
    document.getElementById("problem-title").textContent = title;
    document.getElementById("problem-text").textContent = text || "";
    document.getElementById("problem-code").textContent = exitCode === null || exitCode === undefined ? "" : "Exit code " + exitCode + ".";
    problem.hidden = false;
    loading.classList.add("done");
    if (vantrel.exitCode === null && exitCode !== undefined) vantrel.exitCode = exitCode;
  }
  // The page itself could not start the game (a file missing or damaged): exit code 1.
  function fail(title, text) {
    loading.classList.remove("done");
    loading.classList.add("failed");
    status.textContent = title;
    showProblem(title, text, 1);
  }
  // The game's own lines that say what was wrong, else all it printed (all of it after a clean end,
  // such as --help's text).
  function gameOutput(exitCode) {
    const lines = vantrel.log.filter((line) => line.trim() !== "");
    if (exitCode === 0) return lines.join("\n");
    const told = lines.filter((line) => /error|refus|invalid|unknown|not |cannot|could not|must|requires|expected/i.test(line));
    return (told.length ? told : lines).slice(-40).join("\n");
  }

  // ---- the canvas ---------------------------------------------------------------------------
  // The canvas: the whole window, whatever its shape, as the desktop game's window is (the game lays
  // itself out for a tall phone, a tablet or a landscape screen). A replay fixes its pixels to the
  // recorded screen: then it is as large as the window allows at that aspect, centred.
  let aspectW = 480, aspectH = 800, fixedPixels = false;
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    let cw = w, ch = h;
    if (fixedPixels) {
      ch = Math.floor(w * aspectH / aspectW);
      if (ch > h) { ch = h; cw = Math.floor(h * aspectW / aspectH); }
    }
    canvas.style.width = cw + "px";
    canvas.style.height = ch + "px";
    canvas.style.left = Math.floor((w - cw) / 2) + "px";
    canvas.style.top = Math.floor((h - ch) / 2) + "px";
    const dpr = window.devicePixelRatio || 1;
    const pw = fixedPixels ? aspectW : Math.max(1, Math.round(cw * dpr));
    const ph = fixedPixels ? aspectH : Math.max(1, Math.round(ch * dpr));
    if (canvas.width !== pw || canvas.height !== ph) { canvas.width = pw; canvas.height = ph; }
    tellSafeArea();
  }
  // The screen's safe area (a notch, rounded corners) as insets of the canvas, in its pixels.
  function tellSafeArea() {
    if (typeof Module === "undefined" || !Module._vantrel_set_safe_area || !vantrel.started) return;
    const style = getComputedStyle(document.getElementById("safe-area"));
    const r = canvas.getBoundingClientRect();
    const sx = canvas.width / Math.max(1, r.width), sy = canvas.height / Math.max(1, r.height);
    const inset = (side, gap, scale) => Math.max(0, Math.round((parseFloat(style["padding" + side]) - gap) * scale));
    Module._vantrel_set_safe_area(inset("Left", r.left, sx), inset("Top", r.top, sy),
                                  inset("Right", window.innerWidth - r.right, sx), inset("Bottom", window.innerHeight - r.bottom, sy));
  }
  window.addEventListener("resize", layout);
  // A change of pixel ratio (the window moved to another screen, a zoom) is no resize.
  (function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", function once() { query.removeEventListener("change", once); layout(); watchRatio(); });
  })();
  layout();

  // On a phone the first touch asks for the whole screen, where the browser lets a page have it.
  let askedFullScreen = false;
  canvas.addEventListener("pointerup", function (event) {
    if (event.pointerType !== "touch" || askedFullScreen) return;
    askedFullScreen = true;
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen || matchMedia("(display-mode: standalone)").matches) return;
    root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }, { passive: true });

  // ---- loading ------------------------------------------------------------------------------
  const loaded = { wasm: 0, data: 0 };
  function showProgress() {
    if (!build) return;
    const total = build.wasmSize + build.dataSize;
    const fraction = Math.min(1, (loaded.wasm + loaded.data) / Math.max(1, total));
    const percent = Math.round(fraction * 100);
    bar.style.width = percent + "%";
    progress.setAttribute("aria-valuenow", String(percent));
    status.textContent = fraction < 1 ? "Loading… " + (Math.round(total / 1e5) / 10) + " MB" : "Starting…";
  }
  // A response's body, counted as it arrives.
  function counted(response, key) {
    const reader = response.body.getReader();
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) { controller.close(); return; }
        loaded[key] += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
  }
  async function fetchOk(url, what) {
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new Error(what + " (" + url + ") could not be fetched: " + error.message);
    }
    if (!response.ok) throw new Error(what + " (" + url + ") could not be fetched: " + response.status + " " + response.statusText);
    return response;
  }
  function crc32(bytes) {
    let table = crc32.table;
    if (!table) {
      table = crc32.table = new Uint32Array(256);
      for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
      }
    }
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, "0");
  }
  // The data package, refused unless it is the build's to the byte.
  async function fetchData() {
    const response = await fetchOk(build.data, "The game's data package");
    const bytes = new Uint8Array(await new Response(counted(response, "data")).arrayBuffer());
    if (bytes.length !== build.dataSize) {
      throw new Error("The game's data package (" + build.data + ") is damaged: it holds " + bytes.length +
                      " bytes where the build made " + build.dataSize + ".");
    }
    const sum = crc32(bytes);
    if (sum !== build.dataCrc32) {
      throw new Error("The game's data package (" + build.data + ") is damaged: its checksum is " + sum +
                      " where the build's is " + build.dataCrc32 + ".");
    }
    return bytes.buffer;
  }
  // The wasm is compiled while it arrives (from the response itself, so the browser may keep the
  // compiled code with the cached file); a copy of the response counts the bytes for the bar.
  async function compileWasm() {
    const response = await fetchOk(build.wasm, "The game's code");
    new Response(counted(response.clone(), "wasm")).arrayBuffer().catch(() => {});
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (error) {
      throw new Error("The game's code (" + build.wasm + ") is damaged: " + error.message);
    }
  }

  function mountProfile() {
    // The profile folder lives in IndexedDB: read it in before the game starts.
    FS.mkdir("/profile");
    FS.mount(IDBFS, {}, "/profile");
    Module.addRunDependency("profile");
    FS.syncfs(true, function (error) {
      if (error) note("The saved profile could not be read: " + error);
      Module.vantrelProfileMounted = true;
      Module.removeRunDependency("profile");
    });
  }
  function fetchReplay() {
    if (!replayUrl) return;
    Module.addRunDependency("replay");
    fetchOk(replayUrl, "The recording").then(function (response) {
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree("/tmp");
      FS.writeFile(replayFile, new Uint8Array(bytes));
    }).catch(function (error) {
      note(error.message);  // the game then says it has no recording to replay
    }).finally(function () { Module.removeRunDependency("replay"); });
  }

  const wasmModule = build ? compileWasm() : Promise.reject(new Error("The page was not built (no build figures)."));
  wasmModule.catch(() => {});
  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountProfile, fetchReplay],
    print: function (line) { vantrel.log.push(line); console.log(line); },
    printErr: function (line) { vantrel.log.push(line); console.warn(line); },
    locateFile: function (name) { return name === "vantrel.wasm" ? build.wasm : name === "vantrel.data" ? build.data : name; },
    instantiateWasm: function (imports, receive) {
      wasmModule.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) { fail("The game could not start", error.message); });
      return {};
    },
    setStatus: function (text) {
      if (text && !vantrel.started && problem.hidden) status.textContent = text.replace(/\.\.\.$/, "…");
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !vantrel.started) status.textContent = "Starting…";
    },
    vantrelSetAspect: function (w, h, resizable) {
      aspectW = w; aspectH = h;
      fixedPixels = !resizable || args.includes("--replay");
      layout();
    },
    vantrelEvent: function (kind, data) {
      const parsed = data ? JSON.parse(data) : null;
      vantrel.events.push({ kind: kind, data: parsed });
      if (kind === "started") {
        vantrel.started = true;
        loading.classList.add("done");
        canvas.focus();
        tellSafeArea();
        tellVisibility();
        requestAnimationFrame(function () { vantrel.firstFrameAt = performance.now(); });
        registerWorker();
      } else if (kind === "finished") {
        vantrel.exitCode = parsed.exitCode;
        if (!vantrel.started) {
          showProblem(parsed.exitCode === 0 ? "The game ended before it started" : "The game could not start",
                      gameOutput(parsed.exitCode), parsed.exitCode);
        } else if (parsed.exitCode !== 0) {
          showProblem("The game stopped with an error", gameOutput(parsed.exitCode), parsed.exitCode);
        }
      }
    },
    onAbort: function (what) { showProblem("The game stopped", String(what) + "\n" + gameOutput(), vantrel.exitCode === null ? 1 : undefined); },
  };
  window.addEventListener("error", function (e) {
    if (!vantrel.started && problem.hidden) fail("The game could not start", e.message);
  });

  // ---- hidden and shown ---------------------------------------------------------------------
  // Hidden (the phone locked, another app in front): the game stops its sound, pauses a running round
  // and writes what it holds to IndexedDB; shown again, the sound comes back and the round waits for
  // Resume.
  let toldHidden = null;
  function tellVisibility() {
    if (!vantrel.started || typeof Module._vantrel_page_visibility !== "function") return;
    const hidden = document.visibilityState === "hidden";
    if (hidden === toldHidden) return;
    toldHidden = hidden;
    // The game's sound is one Web Audio context (emscripten's OpenAL): held while hidden.
    const sound = typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (sound) (hidden ? sound.suspend() : sound.resume()).catch(() => {});
    Module._vantrel_page_visibility(hidden ? 0 : 1);
  }
  document.addEventListener("visibilitychange", tellVisibility);
  // A page being put away for good (or frozen) may not see another frame: write the profile now.
  window.addEventListener("pagehide", tellVisibility);
  document.addEventListener("freeze", tellVisibility);

  // ---- offline ------------------------------------------------------------------------------
  // Registered once the game runs, so its files are fetched for the cache after the page's own.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      vantrel.worker = registration;
    }).catch(function (error) { note("The offline worker could not be registered: " + error.message); });
  }

  // ---- start --------------------------------------------------------------------------------
  if (!build) {
    fail("The game could not start", "This page was not built: run ./scripts/web --build-only.");
    return;
  }
  showProgress();
  fetchData().then(function (data) {
    Module.getPreloadedPackage = function () { return data; };
    const script = document.createElement("script");
    script.src = build.script;
    script.onerror = function () { fail("The game could not start", "The game's script (" + build.script + ") could not be fetched."); };
    document.body.appendChild(script);
  }).catch(function (error) {
    fail("The game could not start", error.message);
  });
})();
