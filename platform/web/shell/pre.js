// The page's side of the browser backend, run before main():
//   1. the options as the program's arguments (language from ?lang= or the browser, ?seed=)
//   2. the writable directory on IDBFS, loaded before main() and saved after every write
//   3. the page's life: hidden and shown, the back button, the first frame, the end
var kanaQuery = new URLSearchParams(location.search);

// --- 1. options -------------------------------------------------------------------------
function kanaLanguage() {
  var asked = kanaQuery.get('lang');
  if (asked) return asked;
  var listed = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  return listed[0] || 'en';
}
Module['arguments'] = ['--resources', '/resources', '--data-dir', '/data', '--lang', kanaLanguage()];
if (/^[0-9]{1,10}$/.test(kanaQuery.get('seed') || '')) Module['arguments'].push('--seed', kanaQuery.get('seed'));

// What main() still waits for, by name, each marked on the page's timeline when it is in (the
// browser tests print them when a start stalls).
Module.kanaWaitingOn = new Set();
Module.kanaWaitFor = function (name) {
  Module.kanaWaitingOn.add(name);
  addRunDependency(name);
};
Module.kanaHave = function (name) {
  if (!Module.kanaWaitingOn.delete(name)) return;
  performance.mark(name + ' in');
  removeRunDependency(name);
};

// --- 2. storage ---------------------------------------------------------------------------
var kanaSaving = false, kanaSaveAgain = false;
// Whether the saved progress was read. When it was not (an error, or a database that did not
// answer in time), the game runs from its defaults and saves nothing: saving them would replace
// the progress the database still holds.
var kanaProgressRead = false, kanaProgressSettled = false, kanaDataMount = null, kanaSavedList = null, kanaMemoryIn = false;
var KANA_PROGRESS_WAIT_MS = 10000;
var KANA_WITHOUT_PROGRESS = '; starting without it, and nothing is saved until the page is reloaded';
// The saved progress does not hold up the first frame: the game shows its splash meanwhile and
// leaves it only once the progress is in (Module.kanaProgressIn). The list of saved files is
// read while the program compiles, from the database the page opened; the files go into /data
// once the program's memory is there (the file system writes into it).
Module['preInit'] = (Module['preInit'] || []).concat(function () {
  FS.mkdir('/data');
  kanaDataMount = FS.mount(IDBFS, {}, '/data').mount;
  setTimeout(function () {
    if (kanaProgressSettled) return;
    console.log('[web] the saved progress did not come within ' + KANA_PROGRESS_WAIT_MS / 1000 + ' s' + KANA_WITHOUT_PROGRESS);
    settleProgress(false);
  }, KANA_PROGRESS_WAIT_MS);
  window.kanaDatabase.then(function (database) {
    if (!database) return readSavedFiles('the database did not open');
    IDBFS.dbs['/data'] = database;
    IDBFS.getRemoteSet(kanaDataMount, function (error, list) {
      if (error) return readSavedFiles(error);
      performance.mark('kana-saved-list in');
      kanaSavedList = list;
      writeSavedFiles();
    });
  });
});
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  kanaMemoryIn = true;
  writeSavedFiles();
});
function writeSavedFiles() {
  if (!kanaMemoryIn || !kanaSavedList || kanaProgressSettled) return;
  IDBFS.getLocalSet(kanaDataMount, function (error, local) {
    if (error) return readSavedFiles(error);
    IDBFS.reconcile(kanaSavedList, local, readSavedFiles);
  });
}
function readSavedFiles(error) {
  if (kanaProgressSettled) return;  // the game went on without them
  if (error) console.log('[web] the saved progress could not be read (' + error + ')' + KANA_WITHOUT_PROGRESS);
  settleProgress(!error);
}
function settleProgress(read) {
  kanaProgressSettled = true;
  kanaProgressRead = read;
  performance.mark('kana-saved-progress in');
  Module.kanaProgressIn = true;
}
// Saves the writable directory; a save asked for while one runs becomes one more after it.
Module.kanaSave = function () {
  if (!kanaProgressRead) return;
  if (kanaSaving) {
    kanaSaveAgain = true;
    return;
  }
  kanaSaving = true;
  FS.syncfs(false, function (error) {
    if (error) console.log('[web] the progress could not be saved (' + error + ')');
    kanaSaving = false;
    if (kanaSaveAgain) {
      kanaSaveAgain = false;
      Module.kanaSave();
    }
  });
};
Module.kanaSaving = function () { return kanaSaving || kanaSaveAgain; };

// --- 3. the page's life -----------------------------------------------------------------------
var kanaRunning = false, kanaEnded = false;
function kanaHide() {
  if (!kanaRunning) return;
  Module._kana_background();
  Module.kanaSave();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') kanaHide();
  else if (kanaRunning) Module._kana_foreground();
});
window.addEventListener('pagehide', kanaHide);
window.addEventListener('pageshow', function (event) {
  if (event.persisted && kanaRunning) Module._kana_foreground();
});

// The back button pops the entry pushed at the start: the game takes it as its back key and,
// unless that ended the game, the entry is pushed again, so the page goes back only when the
// game ends (on its main menu, as on a phone).
function kanaArmBack() { history.pushState({ kanaCards: true }, ''); }
window.addEventListener('popstate', function () {
  if (!kanaRunning) return;
  if (Module._kana_back()) kanaLeave(1);
  else kanaArmBack();
});
// Leaves the page: `steps` back past the game's own history entries.
function kanaLeave(steps) {
  if (kanaEnded) return;
  kanaEnded = true;
  kanaRunning = false;
  Module.kanaShowMessage('Kana Cards has ended. Reload the page to play again.');
  history.go(-steps);
}
Module.kanaLeave = function () { kanaLeave(2); };

Module.kanaFirstFrame = function () {
  kanaRunning = true;
  performance.mark('kana-first-frame');
  kanaArmBack();
  if (Module.kanaLoaded) Module.kanaLoaded();
};
Module.kanaNoWebGL = function () {
  Module.kanaShowMessage('Kana Cards needs WebGL, which this browser does not offer or has turned off.');
};
