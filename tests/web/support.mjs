// What the browser tests share: the built site on a local server, Debian's chromium, and the
// game's page with a few helpers (the scene dump, taps at design points).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

import { startServer } from '../../tools/web/serve.mjs';

export const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE_DIR = process.env.KANA_WEB_SITE || path.join(SOURCE_DIR, 'build-web/site');
export const NATIVE_GAME = process.env.KANA_NATIVE_GAME || path.join(SOURCE_DIR, 'build/kana-cards');
// A phone (390 x 844 points) at one pixel a point: software WebGL draws fast enough there.
// The scripted runs and the screenshots take the phone's real density, PHONE_DPR3: a drawing
// buffer of 1170 x 2532, the native runner's frame for the same taps.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const PHONE_DPR3 = { ...PHONE, deviceScaleFactor: 3 };
export const PHONE_DPR3_FRAME = '1170x2532';

// The budget's slow phone: its CPU four times slower, on a 9 Mbit/s network with 60 ms of latency.
const PHONE_NETWORK = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
export async function throttleLikeAPhone(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
}

// Headless WebGL runs on SwiftShader; the rest keeps the browser from calling out: no host
// name but the local one resolves (an opened share page goes nowhere).
const FLAGS = [
  '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

export function launchBrowser(extraFlags = []) {
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({
    executablePath: process.env.KANA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...FLAGS, ...sandbox, ...extraFlags],
  });
}

// The site and one browser for a test file's whole run: their fields are set once it starts.
export function sharedSiteAndBrowser() {
  const shared = { site: null, browser: null };
  before(async () => {
    shared.site = await startSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

export async function startSite() {
  if (!fs.existsSync(path.join(SITE_DIR, 'index.html'))) throw new Error(`no web build in ${SITE_DIR} (run ./web.sh --build-only)`);
  return startServer(SITE_DIR);
}

// A page of the game in `context`, its console and uncaught errors kept in page.logs, once the
// first frame is drawn.
export async function openGame(context, url) {
  const page = await context.newPage();
  keepLogs(page);
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export function keepLogs(page) {
  if (page.logs) return;
  page.logs = [];
  page.on('console', (message) => page.logs.push(message.text()));
  page.on('pageerror', (error) => page.logs.push(`uncaught: ${error.message}`));
}

// Fails, when the first frame does not come, with what the page had done of its start-up and
// what it still waited for.
export async function waitForFirstFrame(page, timeout = 30000) {
  try {
    // Polled on a timer: an animation-frame poll stops with the page's frames.
    await page.waitForFunction(() => performance.getEntriesByName('kana-first-frame').length > 0, null,
      { timeout, polling: 100 });
  } catch (error) {
    throw new Error(`no first frame within ${timeout} ms\n${await startState(page)}`, { cause: error });
  }
}

// The page's start-up as far as it got: its marks and downloads in time order, the program's
// state, the message shown and every log line.
async function startState(page) {
  let state;
  try {
    state = await page.evaluate(() => {
      const rows = [];
      for (const m of performance.getEntriesByType('mark')) rows.push([m.startTime, m.name]);
      for (const r of performance.getEntriesByType('resource')) rows.push([r.responseEnd, `arrived ${r.name.split('/').pop()}`]);
      const Module = window.Module;
      const message = document.getElementById('message');
      return {
        steps: rows.sort((a, b) => a[0] - b[0]).map(([t, what]) => `${t.toFixed(0).padStart(7)} ${what}`),
        program: Module ? { calledRun: !!Module.calledRun, instantiated: !!Module.asm, waitingOn: Module.kanaWaitingOn ? [...Module.kanaWaitingOn] : null } : 'not made',
        visibility: document.visibilityState,
        message: message && !message.hidden ? message.textContent : null,
        now: performance.now().toFixed(0),
      };
    }, null, { timeout: 5000 });
  } catch (error) {
    state = { unreadable: String(error) };
  }
  const logs = page.logs ? page.logs : ['(not kept)'];
  return [`page ${page.url()} at ${state.now} ms:`, ...(state.steps || []),
    `program: ${JSON.stringify(state.program ?? state.unreadable)}`, `visibility: ${state.visibility}`,
    `message: ${state.message}`, 'log:', ...logs].join('\n  ');
}

export const dump = (page) => page.evaluate(() => Module.UTF8ToString(Module._kana_dump()));
// The saved progress comes in after the first frame; until then the game holds its defaults.
export const progressIn = (page) => page.waitForFunction(() => Module.kanaProgressIn === true);
export async function store(page) {
  await progressIn(page);
  return page.evaluate(() => Module.UTF8ToString(Module._kana_store()));
}

// The page point (CSS pixels) of a design point (origin bottom-left, y up).
export async function pagePoint(page, x, y) {
  return page.evaluate(([px, py]) => {
    const [bufferX, bufferY] = Module.UTF8ToString(Module._kana_pixel_of(px, py)).split(' ').map(Number);
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + bufferX * box.width / Module.canvas.width, y: box.top + bufferY * box.height / Module.canvas.height };
  }, [x, y]);
}

// Two animation frames: the game has run at least one whole frame since.
export const nextFrame = (page) =>
  page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// One finger, as the browser reports it to the page: touchStart, touchMove or touchEnd.
export async function touch(page, type, point) {
  const cdp = page.kanaCDP || (page.kanaCDP = await page.context().newCDPSession(page));
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ ...point, id: 1 }] });
}

// As the runner's `tap`: down for one frame, then up.
export async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await touch(page, 'touchStart', at);
  await nextFrame(page);
  await touch(page, 'touchEnd', at);
  await nextFrame(page);
}

// The world position of the first node whose line in the dump matches `pattern`, once there
// is one (null after `timeout` ms).
export async function find(page, pattern, timeout = 20000) {
  for (const end = Date.now() + timeout; ; await sleep(100)) {
    const line = (await dump(page)).split('\n').find((l) => pattern.test(l));
    if (line) {
      const [, x, y] = /world=\(([-\d.]+),([-\d.]+)\)/.exec(line);
      return { x: Number(x), y: Number(y) };
    }
    if (Date.now() > end) return null;
  }
}

export async function tapNode(page, pattern) {
  const at = await find(page, pattern);
  if (!at) throw new Error(`no node matches ${pattern}`);
  await tap(page, at.x, at.y);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitForSaves(page) {
  await page.waitForFunction(() => !Module.kanaSaving());
}

// The lines a script's .expect file wants in what the run prints (blank lines and comments
// left out); an empty list without one.
export function expectedLines(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '' && !line.startsWith('#'));
}

export function temporaryDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `kana-web-${name}-`));
}
