// Runs inside the game's module before main (linked with --pre-js).
//
// The save: the game's data folder is /save, kept in IndexedDB. It is read in before the game
// starts, and copied back after every file the game writes (the game calls ibFileWritten).
//
// One game per origin: a second tab would save over the first one's progress, so it takes
// the page's lock first and, when another tab holds it, says so and does not start.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('ib-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('Cannot read the save from the browser storage:', err);
    removeRunDependency('ib-save');
  });

  if (!(navigator.locks && navigator.locks.request)) {
    console.error('No Web Locks in this browser: a second tab is not stopped');
    return;
  }
  addRunDependency('ib-lock');
  navigator.locks.request('idlebarrage-game', { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.ibShow('Idle Barrage is already open in another tab of this browser. ' +
                    'Close it first, or play there.');
      return;
    }
    removeRunDependency('ib-lock');
    return new Promise(function () {});  // held while the page lives
  });
});

Module.ibSyncs = 0;  // completed copies to IndexedDB (the browser test waits on it)
Module.ibSyncing = false;
var ibSyncAgain = false;
Module.ibFileWritten = function () {
  if (Module.ibSyncing) { ibSyncAgain = true; return; }
  Module.ibSyncing = true;
  FS.syncfs(false, function (err) {
    Module.ibSyncing = false;
    if (err) console.error('Cannot copy the save to the browser storage:', err);
    else Module.ibSyncs++;
    if (ibSyncAgain) { ibSyncAgain = false; Module.ibFileWritten(); }
  });
};

// The save line the game exports (Settings, Export) goes on the clipboard and is offered as a
// file; the game imports the last text pasted into the page (Ctrl+V) or a file dropped on it.
Module.ibCopied = function (text) {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(function () {});
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text + '\n'], { type: 'text/plain' }));
  link.download = 'idlebarrage-save.txt';
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
};
document.addEventListener('paste', function (e) {
  var text = e.clipboardData && e.clipboardData.getData('text/plain');
  if (text) Module.ibPasted = text.trim();
});
document.addEventListener('dragover', function (e) { e.preventDefault(); });
document.addEventListener('drop', function (e) {
  e.preventDefault();
  var file = e.dataTransfer && e.dataTransfer.files[0];
  if (file) file.text().then(function (text) { Module.ibPasted = text.trim(); });
});

// Called by the game once its first frame is drawn.
Module.ibFirstFrame = function () {
  Module.ibFirstFrameAt = performance.now();
  Module.ibFirstScene = Module.ccall('ib_scene', 'string', [], []);
  if (Module.ibHideStatus) Module.ibHideStatus();

  // A hidden tab gets no frames: the game runs its pause path (the pause save) now, and on
  // return its resume path (offline pay).
  document.addEventListener('visibilitychange', function () {
    Module._ib_page_hidden(document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('pagehide', function () { Module._ib_page_hidden(1); });

  // The canvas fills the page; the game's screen follows it.
  var fit = function () {
    Module._ib_page_resized(Math.max(1, window.innerWidth), Math.max(1, window.innerHeight));
  };
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  fit();
};

// Browsers keep sound off until the player does something. SDL's audio asks for this helper
// (newer Emscriptens have it built in): the sound starts with the first key, click or touch.
function autoResumeAudioContext(ctx) {
  var resume = function () {
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      ['keydown', 'mousedown', 'touchstart', 'touchend'].forEach(function (type) {
        window.removeEventListener(type, resume, true);
      });
    }
  };
  ['keydown', 'mousedown', 'touchstart', 'touchend'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
}
