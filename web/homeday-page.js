// The page around the game's WebAssembly module (homeday.js/.wasm/.data):
// loading with a progress bar, the store kept in IndexedDB and owned by one
// tab, the phone's orientation, fullscreen and sound on the first touch,
// pausing when the tab is hidden, the text box over the canvas, and what the
// page does when the game ends. `window.homedayPage` holds the figures the
// tests and docs/web.md read.
'use strict';
(() => {
  const DATA_DIR = '/homeday';
  const LOCK = 'homeday-store';
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const query = new URLSearchParams(location.search);

  const page = {
    owner: true, // this tab owns the store (false: a second tab, read-only)
    saving: true, // commits reach IndexedDB
    pending: false, // a write-through is under way
    again: false, // another commit came during it
    running: false,
    ended: false,
    loadStart: performance.now(),
    firstFrameMs: null, // from the navigation's start
    syncMs: [], // how long each write-through took
    work: [], // frame work times (ms), the last few hundred
    frameAt: [], // when frames ran (performance.now), the last few hundred
    notices: [],
    // Frames per second and work per frame over the last `seconds`.
    figures(seconds = 2) {
      const now = performance.now();
      const since = now - seconds * 1000;
      const frames = this.frameAt.filter((t) => t >= since).length;
      const work = this.work.slice(-Math.max(frames, 1));
      const sum = work.reduce((a, b) => a + b, 0);
      return {
        firstFrameMs: this.firstFrameMs,
        fps: frames / seconds,
        workMeanMs: work.length ? sum / work.length : 0,
        workMaxMs: work.length ? Math.max(...work) : 0,
        syncMeanMs: this.syncMs.length ? this.syncMs.reduce((a, b) => a + b, 0) / this.syncMs.length : 0,
      };
    },
  };
  window.homedayPage = page;

  function notice(text, kind) {
    page.notices.push({ text, kind });
    const el = document.createElement('div');
    el.className = 'notice';
    el.dataset.kind = kind;
    el.textContent = text;
    el.addEventListener('click', () => el.remove());
    $('notices').appendChild(el);
  }

  // ---- one tab owns the store ---------------------------------------------------------------
  // The Web Locks API gives the store to the first tab for as long as it is
  // open; a second tab shows the saved progress and saves nothing. Where the
  // API is missing (an http page that is not localhost), a lease in
  // localStorage that the owner renews every second does the same.
  function ownStore() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((resolve) => {
        navigator.locks
          .request(LOCK, { ifAvailable: true }, (lock) => {
            resolve(!!lock);
            return lock ? new Promise(() => {}) : undefined; // held until the tab goes
          })
          .catch(() => resolve(leaseStore()));
      });
    }
    return Promise.resolve(leaseStore());
  }

  function leaseStore() {
    const key = 'homeday-store-owner';
    const me = Math.random().toString(36).slice(2);
    try {
      const held = JSON.parse(localStorage.getItem(key) || 'null');
      if (held && held.id !== me && Date.now() - held.at < 3000) return false;
      const renew = () => localStorage.setItem(key, JSON.stringify({ id: me, at: Date.now() }));
      renew();
      setInterval(renew, 1000);
      addEventListener('pagehide', () => localStorage.removeItem(key));
    } catch (e) {
      // No localStorage either: nothing to coordinate with.
    }
    return true;
  }

  function stopSaving(text) {
    page.saving = false;
    page.pending = false;
    page.again = false;
    notice(text, 'unsaved');
  }

  // ---- the store in IndexedDB ---------------------------------------------------------------
  // Before main: the data folder is an IndexedDB-backed folder, read in full.
  function mountStore() {
    const FS = Module.FS;
    FS.mkdir(DATA_DIR);
    if (typeof IDBFS === 'undefined' || !window.indexedDB) {
      stopSaving('This browser keeps no saved games here (no IndexedDB): you can play, but nothing will be saved.');
      return;
    }
    try {
      FS.mount(IDBFS, {}, DATA_DIR);
    } catch (e) {
      stopSaving(`Saved games cannot be kept here (${e}): you can play, but nothing will be saved.`);
      return;
    }
    Module.addRunDependency('homeday-store');
    FS.syncfs(true, (err) => {
      if (err) {
        stopSaving('This browser does not let the game keep saved games (private mode, or storage blocked): ' +
          'you can play, but nothing will be saved.');
      } else if (!page.owner) {
        keepReadOnly();
      }
      Module.removeRunDependency('homeday-store');
    });
  }

  // The second tab reads the store as saved and writes nothing: the files
  // and the folder are made read-only, which the game's store opens
  // read-only, and nothing is ever written back.
  function keepReadOnly() {
    const FS = Module.FS;
    for (const name of FS.readdir(DATA_DIR)) {
      if (name === '.' || name === '..') continue;
      const path = `${DATA_DIR}/${name}`;
      if (FS.isFile(FS.stat(path).mode)) FS.chmod(path, 0o444);
    }
    FS.chmod(DATA_DIR, 0o555);
    page.saving = false;
    notice('Homeday is open in another tab. This tab shows your saved progress but saves nothing: ' +
      'close the other tab and reload this one to play with saving.', 'read-only');
  }

  // After every commit of the store: the data folder is written through to
  // IndexedDB, and the game shows nothing the commit led to until it is
  // there (storeWritePending), so a tab closed right after a purchase
  // loses nothing.
  function storeCommitted() {
    if (!page.saving) return;
    if (page.pending) {
      page.again = true;
      return;
    }
    page.pending = true;
    writeThrough();
  }

  function writeThrough() {
    const started = performance.now();
    Module.FS.syncfs(false, (err) => {
      page.syncMs.push(performance.now() - started);
      if (err) {
        stopSaving('Your progress can no longer be saved in this browser (its storage is full or blocked): ' +
          'you can play on, but nothing more will be saved.');
        return;
      }
      if (page.again) {
        page.again = false;
        writeThrough();
        return;
      }
      page.pending = false;
    });
  }

  // ---- loading ------------------------------------------------------------------------------
  async function download(url, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    // A compressing host sends fewer bytes than the file has: the bar then
    // stops short of full, never beyond it.
    progress.total += Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      progress.add(buffer.byteLength);
      return buffer;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      size += value.length;
      progress.add(value.length);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes.buffer;
  }

  function progressBar() {
    const fill = $('loading-fill');
    const text = $('loading-text');
    return {
      total: 0,
      got: 0,
      add(n) {
        this.got += n;
        const share = this.total ? Math.min(1, this.got / this.total) : 0;
        fill.style.width = `${Math.round(share * 100)}%`;
        text.textContent = `Loading… ${(this.got / 1048576).toFixed(1)} MB`;
      },
    };
  }

  // ---- the phone ----------------------------------------------------------------------------
  const touchDevice = () => navigator.maxTouchPoints > 0 || 'ontouchstart' in window;

  function followOrientation() {
    const portrait = matchMedia('(orientation: portrait)').matches && touchDevice();
    const hint = $('turn');
    if (portrait && hint.hidden && page.running) Module._homeday_web_pause();
    hint.hidden = !portrait;
  }

  function resumeAudio() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state !== 'running') context.resume().catch(() => {});
  }

  let fullscreenAsked = false;
  function onPointerDown(event) {
    resumeAudio();
    canvas.focus();
    if (fullscreenAsked || event.pointerType !== 'touch') return;
    fullscreenAsked = true; // only the first tap: a player who leaves fullscreen stays out
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }

  // ---- the text box over the canvas -----------------------------------------------------------
  const textBox = $('textbox');
  function showTextBox(shown, text, x, y, w, h) {
    if (!shown) {
      if (!textBox.hidden) {
        textBox.hidden = true;
        canvas.focus();
      }
      return;
    }
    const r = canvas.getBoundingClientRect();
    Object.assign(textBox.style, {
      left: `${r.left + x * r.width}px`,
      top: `${r.top + y * r.height}px`,
      width: `${w * r.width}px`,
      height: `${h * r.height}px`,
      fontSize: `${Math.max(16, h * r.height * 0.5)}px`, // 16 px at least: phones zoom into smaller
    });
    if (textBox.value !== text) textBox.value = text;
    if (textBox.hidden) {
      textBox.hidden = false;
      textBox.focus();
    }
  }
  textBox.addEventListener('input', () => Module.ccall('homeday_web_text', null, ['string'], [textBox.value]));
  textBox.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') textBox.blur();
  });
  textBox.addEventListener('blur', () => {
    if (!textBox.hidden) Module._homeday_web_text_done();
  });

  // ---- the game's hooks ---------------------------------------------------------------------
  const hooks = {
    firstFrame() {
      page.firstFrameMs = performance.now();
      $('loading').hidden = true;
      page.running = true;
      followOrientation();
    },
    frame(ms) {
      page.work.push(ms);
      page.frameAt.push(performance.now());
      if (page.work.length > 600) {
        page.work.splice(0, 300);
        page.frameAt.splice(0, 300);
      }
    },
    storeCommitted,
    storeWritePending: () => page.pending,
    showTextBox,
    // EXIT: a page cannot close a tab it did not open; it tries, then says so.
    gameEnded() {
      page.running = false;
      page.ended = true;
      window.close();
      $('ended').hidden = false;
    },
  };

  async function start() {
    const progress = progressBar();
    const [owner, wasm, data] = await Promise.all([
      ownStore(),
      download('homeday.wasm', progress),
      download('homeday.data', progress),
    ]);
    page.owner = owner;
    page.loadedMs = performance.now();
    const args = ['--assets', '/assets', '--data-dir', DATA_DIR];
    if (query.has('stats')) args.push('--stats');
    window.Module = {
      canvas,
      arguments: args,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountStore],
      homeday: hooks,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => notice(`The game stopped: ${what}`, 'error'),
    };
    const script = document.createElement('script');
    script.src = 'homeday.js';
    script.onerror = () => notice('homeday.js could not be loaded.', 'error');
    document.body.appendChild(script);
  }

  addEventListener('pointerdown', onPointerDown, { capture: true });
  addEventListener('resize', followOrientation);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && page.running) Module._homeday_web_pause();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  $('again').addEventListener('click', () => location.reload());
  start().catch((e) => {
    $('loading-text').textContent = `The game could not be loaded: ${e.message}`;
  });
})();
