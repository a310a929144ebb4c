// Screenshots of every screen of the browser build on a phone (390 x 844 points, 3 pixels a
// point), for a person to look at, and a contact sheet of them:
//   node tools/web/screenshots.mjs [OUT_DIR] [SHEET.png]     (defaults: web-screens, docs/web_phone.png)
// It plays the screen journeys of tests/screens, each with its seed and stored progress as the
// native checks run them, and tests/web/screens_more.script for the screens those leave out;
// then the menu journey once more on a notched phone (its safe-area insets emulated), shot with
// the page around the canvas. The native screen checker (build/tests/screen_check, when built)
// judges every canvas shot against the dump taken with it, as for the native journeys: round
// circles, nothing overlapping or cut by the frame. Needs ./web.sh --build-only, npm ci in
// tests/web, g++ and libstb-dev (the sheet is laid out by tools/contact_sheet.cpp).
// The splash is left out: by the time a page reports its first frame the menu has replaced it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { playScript } from '../../tests/web/script_player.mjs';
import * as web from '../../tests/web/support.mjs';

const TESTS = path.join(web.SOURCE_DIR, 'tests');
const JOURNEYS = ['screens/menu', 'screens/levels', 'screens/matching', 'screens/memory',
  'screens/strokes', 'screens/practice', 'web/screens_more'].map((name) => path.join(TESTS, `${name}.script`));
// A 6.1-inch notched phone held upright: the status bar with the notch, the home indicator.
const NOTCH_INSETS = { top: 47, bottom: 34, left: 0, right: 0 };
const CAPTION_FONT = '/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf';
const SHEET_COLUMNS = 7;
const SCREEN_CHECK = path.join(web.SOURCE_DIR, 'build/tests/screen_check');

// "--seed N" from a script's first line, "#! --seed N", as the native journeys read it.
function seedOf(script) {
  const options = /^#!(.*)/.exec(fs.readFileSync(script, 'utf8'))?.[1] ?? '';
  return /--seed\s+(\d+)/.exec(options)?.[1];
}

// A page of the game whose writable folder starts with the files of `dataDir` (the journey's
// stored progress): a first page writes them into the browser's storage, the second reads them.
async function openWithFiles(context, url, dataDir) {
  const first = await web.openGame(context, url);
  if (!fs.existsSync(dataDir)) return first;
  const files = fs.readdirSync(dataDir).map((name) => [name, fs.readFileSync(path.join(dataDir, name), 'base64')]);
  await first.evaluate((list) => new Promise((resolve) => {
    for (const [name, base64] of list) Module.FS.writeFile(`/data/${name}`, Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    Module.FS.syncfs(false, resolve);
  }), files);
  const page = await web.openGame(context, url);
  await first.close();
  return page;
}

// The drawing buffer must be the canvas's CSS size times the pixel ratio, or text is blurred.
async function checkSharpness(page, script) {
  const sizes = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return [Module.canvas.width, Module.canvas.height, box.width * devicePixelRatio, box.height * devicePixelRatio];
  });
  if (sizes[0] !== Math.round(sizes[2]) || sizes[1] !== Math.round(sizes[3]))
    throw new Error(`${path.basename(script)}: a drawing buffer of ${sizes[0]}x${sizes[1]} for ${sizes[2]}x${sizes[3]} pixels`);
}

async function playJourney(browser, site, script, shotDir, insets) {
  const context = await browser.newContext(web.PHONE_DPR3);
  const seed = seedOf(script);
  const url = seed ? `${site.url}?seed=${seed}` : site.url;
  const page = insets ? await context.newPage() : await openWithFiles(context, url, script.replace(/\.script$/, '.data'));
  if (insets) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    page.logs = [];
    await page.goto(url);
    await web.waitForFirstFrame(page);
  }
  const printed = await playScript(page, script, { shotDir, wholePage: Boolean(insets) });
  await checkSharpness(page, script);
  // The journey's own check that it reached its screens (a touch gone astray shoots others).
  const missing = web.expectedLines(script.replace(/\.script$/, '.expect')).filter((line) => !printed.includes(line));
  if (missing.length > 0) throw new Error(`${path.basename(script)} did not reach its screens; it lacks ${missing.join(', ')}`);
  await context.close();
  return printed;
}

// The screen checker's faults on a journey's shots (empty when sound), or null without it.
function screenFaults(script, printed, shotDir) {
  if (!fs.existsSync(SCREEN_CHECK)) return null;
  const dumpFile = path.join(shotDir, `${path.basename(script, '.script')}.dump.txt`);
  fs.writeFileSync(dumpFile, printed);
  const shots = shotsOf(script).map((shot) => path.join(shotDir, shot));
  try {
    execFileSync(SCREEN_CHECK, [web.PHONE_DPR3_FRAME, dumpFile, ...shots], { encoding: 'utf8', stdio: 'pipe' });
    return '';
  } catch (failure) {
    return `${failure.stdout}${failure.stderr}`;
  }
}

// The shots a script takes, in its order.
const shotsOf = (script) => fs.readFileSync(script, 'utf8').split('\n').filter((l) => /^shot /.test(l)).map((l) => l.slice(5).trim());

function makeSheet(out, sheet, cells) {
  const work = web.temporaryDir('sheet');
  const program = path.join(work, 'contact_sheet');
  execFileSync('g++', ['-std=c++17', '-O2', '-w', path.join(web.SOURCE_DIR, 'tools/contact_sheet.cpp'), '-o', program]);
  const args = cells.flatMap(([caption, file]) => [caption, path.join(out, file)]);
  fs.mkdirSync(path.dirname(sheet), { recursive: true });
  execFileSync(program, [sheet, CAPTION_FONT, String(SHEET_COLUMNS), ...args]);
}

const out = path.resolve(process.argv[2] || 'web-screens');
const sheet = path.resolve(process.argv[3] || path.join(web.SOURCE_DIR, 'docs/web_phone.png'));
const notchDir = path.join(out, 'notch');
fs.mkdirSync(notchDir, { recursive: true });
const site = await web.startSite();
const browser = await web.launchBrowser();
let faults = '';
try {
  for (const script of JOURNEYS) {
    const report = screenFaults(script, await playJourney(browser, site, script, out), out);
    if (report === null) console.log(`${path.basename(script)}: not checked (no ${SCREEN_CHECK})`);
    else console.log(`${path.basename(script)}: ${report ? 'FAULTS' : 'every shot sound'}`);
    faults += report ?? '';
  }
  await playJourney(browser, site, path.join(TESTS, 'screens/menu.script'), notchDir, NOTCH_INSETS);
} finally {
  await browser.close();
  site.server.close();
}
const cells = JOURNEYS.flatMap((script) => shotsOf(script).map((shot) => [shot.replace(/\.png$/, '').replace(/_/g, ' '), shot]));
cells.push(...shotsOf(path.join(TESTS, 'screens/menu.script')).map((shot) => [`notched: ${shot.replace(/\.png$/, '').replace(/_/g, ' ')}`, `notch/${shot}`]));
makeSheet(out, sheet, cells);
console.log(`${cells.length} screenshots in ${out}; the sheet is ${sheet}`);
if (faults) {
  console.error(faults);
  process.exitCode = 1;
}
