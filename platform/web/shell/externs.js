/**
 * @fileoverview The names that cross between the glue and what is compiled apart from it: the
 * page (index.html), the browser tests and tools. The glue is compiled with the program's own
 * JavaScript (pre.js, the EM_ASM blocks) and minified as one; a name declared here is kept as
 * it is everywhere in it.
 * @externs
 */

/** @const */
var KanaShared = {};

// Module's fields that the page sets and the program reads.
KanaShared.kanaShowMessage;
KanaShared.kanaLoaded;
KanaShared.kanaHeldImages;
KanaShared.kanaPicturesIn;
KanaShared.kanaResourcesIn;

// A picture the page decoded (Module.kanaHeldImages[i]).
KanaShared.name;
KanaShared.width;
KanaShared.height;
KanaShared.bgrx;
KanaShared.upload;
KanaShared.pixel;
KanaShared.close;

// Module's fields that the program sets and the page or the tests read.
KanaShared.kanaWaitFor;
KanaShared.kanaHave;
KanaShared.kanaWaitingOn;
KanaShared.kanaProgressIn;
KanaShared.kanaSaving;

// The program's functions that pre.js calls by these names, as the glue exports them.
KanaShared._kana_back;
KanaShared._kana_background;
KanaShared._kana_foreground;
KanaShared._kana_start;

// The file system's functions that the page and the tests call (Module.FS).
KanaShared.mkdirTree;
KanaShared.writeFile;
KanaShared.readFile;
KanaShared.readdir;
KanaShared.syncfs;
KanaShared.encoding;

/** The database of the saved progress, opened by the page (a test replaces it). */
Window.prototype.kanaDatabase;
