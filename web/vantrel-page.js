// Vantrel's page: gives the game's canvas the whole window (the game lays itself out for its shape), shows
// a loading bar while the game's files arrive, keeps the profile in the browser's IndexedDB, and
// starts the game with the arguments the address gives (?arg=--scene&arg=Scene_Game ...).
// window.vantrel is what a test (or a curious player) can ask the running game.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const status = document.getElementById("status");
  const params = new URLSearchParams(location.search);
  const args = params.getAll("arg");
  const replayUrl = params.get("replay");
  const replayFile = "/tmp/replay.rec";
  if (replayUrl && !args.includes("--replay")) args.push("--replay", replayFile);

  const vantrel = {
    log: [],           // every line the game printed
    events: [],        // {kind, data} the game told the page, in order
    exitCode: null,    // set when a run with an end (--frames, --seconds, a replay) is over
    started: false,    // the first frame has run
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
  }
  window.addEventListener("resize", layout);
  layout();

  function showProgress(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) status.textContent = text;
  }
  function fail(text) {
    loading.classList.remove("done");
    loading.classList.add("failed");
    status.textContent = text;
  }

  function mountProfile() {
    // The profile folder lives in IndexedDB: read it in before the game starts.
    FS.mkdir("/profile");
    FS.mount(IDBFS, {}, "/profile");
    Module.addRunDependency("profile");
    FS.syncfs(true, function (error) {
      if (error) console.error("The saved profile could not be read: " + error);
      Module.vantrelProfileMounted = true;
      Module.removeRunDependency("profile");
    });
  }
  function fetchReplay() {
    if (!replayUrl) return;
    Module.addRunDependency("replay");
    fetch(replayUrl).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree("/tmp");
      FS.writeFile(replayFile, new Uint8Array(bytes));
    }).catch(function (error) {
      console.error("The recording " + replayUrl + " could not be fetched: " + error);
    }).finally(function () { Module.removeRunDependency("replay"); });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountProfile, fetchReplay],
    print: function (line) { vantrel.log.push(line); console.log(line); },
    printErr: function (line) { vantrel.log.push(line); console.warn(line); },
    // The file packager reports "Downloading data... (loaded/total)" while the assets arrive.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) showProgress(Number(m[1]) / Math.max(1, Number(m[2])), "Loading… " + Math.round(Number(m[2]) / 1e5) / 10 + " MB");
      else if (text) status.textContent = text.replace(/\.\.\.$/, "…");
    },
    monitorRunDependencies: function (left) {
      if (left === 0) showProgress(1, "Starting…");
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
      } else if (kind === "finished") {
        vantrel.exitCode = parsed.exitCode;
      }
    },
    onAbort: function (what) { fail("The game stopped: " + what); },
  };
  window.addEventListener("error", function (e) { if (!vantrel.started) fail("The game could not start: " + e.message); });
})();
