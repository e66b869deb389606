// The page's side of the game, run before it starts: the save folder kept in the browser's
// IndexedDB, the automation driver as a function for scripts, and the page's back gesture.

// Times the test and the figures read (ms since the page opened); the game fills in the frames.
Module.mrMarks = { scenes: {} };

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save folder is read back from IndexedDB before main() opens prefs.db.
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save-folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('morphrally: the saved game could not be read from browser storage:', err);
    removeRunDependency('save-folder');
  });
});

// Copies of /save to IndexedDB, one at a time; a request during a copy makes one more after it.
// A failed copy is retried each second; the game is told of every result (the notice on failure).
Module.mrSave = (function () {
  var busy = false, again = false, failed = false, retry = null, done = 0;
  function tell(ok, why) {
    Module.ccall('mr_web_save_synced', null, ['number', 'string'], [ok ? 1 : 0, why]);
  }
  function run() {
    busy = true;
    again = false;
    FS.syncfs(false, function (err) {
      busy = false;
      failed = !!err;
      if (err) {
        again = true;
        tell(false, String((err && (err.message || err.name)) || err));
        retry = setTimeout(function () { retry = null; if (!busy) run(); }, 1000);
        return;
      }
      done++;
      tell(true, '');
      if (again) run();
    });
  }
  return {
    store: function () { if (busy || retry) again = true; else run(); },
    // 0 every write is in IndexedDB, 1 a copy is running or due, 2 the last copy failed
    state: function () { return failed ? 2 : (busy || again) ? 1 : 0; },
    copies: function () { return done; },
  };
})();

// Browsers let sound start only inside a gesture, and a finger's touchstart (all SDL listens for) is
// not one: its touchend is. The game's audio is resumed on each gesture until it runs.
(function () {
  if (typeof window === 'undefined') return;
  var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (audio.state === 'suspended') audio.resume();
    else if (audio.state === 'running')
      gestures.forEach(function (e) { window.removeEventListener(e, resume, true); });
  }
  gestures.forEach(function (e) { window.addEventListener(e, resume, true); });
})();

// The driver: one JSON command (a string or an object) in, its JSON answer (a string) out, the same
// protocol as the desktop's standard input. Only on a page opened with ?automation.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  Module.mrMarks.runtimeReady = performance.now();
  var page = (typeof window !== 'undefined') ? window : {};
  page.morphRally = {
    command: function (cmd) {
      var line = typeof cmd === 'string' ? cmd : JSON.stringify(cmd);
      return Module.ccall('mr_web_command', 'string', ['string'], [line]);
    },
    // A file the game wrote (a screenshot), as base64.
    readFile: function (path) {
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    saveState: function () { return Module.mrSave.state(); },
  };
  if (typeof page.dispatchEvent === 'function') page.dispatchEvent(new Event('morphrally-ready'));

  // The page's back gesture is the game's back key; an entry is kept on the history to catch it.
  if (page.history && page.addEventListener) {
    page.history.pushState({ morphRally: true }, '');
    page.addEventListener('popstate', function () {
      Module._mr_web_back();
      page.history.pushState({ morphRally: true }, '');
    });
  }
  // A tab going away copies what is still due.
  if (page.document) {
    page.document.addEventListener('visibilitychange', function () {
      if (page.document.visibilityState === 'hidden' && Module.mrSave.state() !== 0) Module.mrSave.store();
    });
  }
});
