// The page around the game (run before the game's own code): the address becomes the game's
// arguments, the profile folder is kept in IndexedDB, the first tap goes full screen, and
// window.gameDriver speaks the automation protocol. window.game tells how the page stands:
// ready, firstFrameMs (from opening the page to the first frame drawn), frameMs (what a frame
// of the game and its drawing took on the page's thread, over the last 60), autoplaySeconds and
// autoplayStatus (the bot's wall time and exit status), quit.
(function () {
  const query = new URLSearchParams(window.location.search);
  const args = [];
  if (query.has('driver')) args.push('--driver');
  if (query.has('headless')) args.push('--headless');
  for (const name of ['autoplay', 'seed', 'dt']) {
    const value = query.get(name);
    if (value !== null && value !== '') args.push('--' + name, value);
  }
  Module['arguments'] = args;
  Module['canvas'] = document.getElementById('canvas');
  // Standard output carries the bot's lines and the driver's answers; standard error is the
  // developer log, which is no error of the page.
  Module['print'] = (line) => console.log(line);
  Module['printErr'] = (line) => console.info(line);

  const state = { ready: false, quit: false };
  window.game = state;
  let started = false;
  const status = document.getElementById('status');

  Module['gameNotify'] = function (what, value) {
    if (what === 'ready') {
      started = true;
      state.ready = true;
      if (status) status.style.display = 'none';
    } else if (what === 'firstFrame') {
      state.firstFrameMs = value;
    } else if (what === 'noWindow') {
      if (status) status.textContent = 'This browser cannot show the game (it needs WebGL 2).';
    } else if (what === 'quit') {
      state.quit = true;
    } else {
      state[what] = value;
    }
  };

  // The profile folder in IndexedDB: read once before the launch, written out after every frame
  // that changed it (one write at a time; a change during one is written right after it).
  const sync = { persistent: true, busy: false, again: false };
  Module['gameStorage'] = {
    open(dir) {
      FS.mkdir(dir);
      try {
        FS.mount(IDBFS, {}, dir);
      } catch (e) {
        sync.persistent = false;
      }
      if (!sync.persistent || typeof indexedDB === 'undefined') {
        sync.persistent = false;
        Module['_game_web_storage_ready'](0);
        return;
      }
      FS.syncfs(true, (err) => {
        if (err) {
          console.warn('Saved progress could not be read: ' + err);
          sync.persistent = false;
        }
        Module['_game_web_storage_ready'](sync.persistent ? 1 : 0);
      });
    },
    sync() {
      if (!sync.persistent) return;
      if (sync.busy) {
        sync.again = true;
        return;
      }
      sync.busy = true;
      FS.syncfs(false, (err) => {
        sync.busy = false;
        if (err) console.warn('Progress could not be saved: ' + err);
        state.saves = (state.saves || 0) + 1;
        if (sync.again) {
          sync.again = false;
          Module['gameStorage'].sync();
        }
      });
    },
    // Nothing is waiting to be written.
    idle() {
      return !sync.busy && !sync.again;
    },
  };

  window.gameDriver = function (line) {
    if (!started) return JSON.stringify({ ok: false, error: 'the game is still starting' });
    return Module.ccall('game_web_driver', 'string', ['string'], [String(line)]);
  };

  // Browsers allow full screen, a locked orientation and sound only after a gesture; a tap
  // ends with touchend or pointerup, which count as one.
  function firstGesture() {
    window.removeEventListener('pointerup', firstGesture, true);
    window.removeEventListener('touchend', firstGesture, true);
    const audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    if (query.has('driver') || query.has('headless')) return;
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
        .catch(() => {});
    }
  }
  window.addEventListener('pointerup', firstGesture, true);
  window.addEventListener('touchend', firstGesture, true);

  // A hidden or closing tab may never run another frame: pause and save now.
  function hidden() {
    if (started && Module['_game_web_hidden']) Module['_game_web_hidden']();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
  window.addEventListener('contextmenu', (e) => e.preventDefault());
})();
