// Where the time to the first frame goes: one start of the browser build, unthrottled, on the
// phone profile and offline from the worker's copy, as a timeline in milliseconds since
// navigation: each file's request and arrival, the wasm compile, the database opened, main(),
// the page's own marks (kana-*), its log lines and the first frame.
//   node tools/web/start_profile.mjs [RUNS]   (after ./web.sh --build-only; needs npm ci in tests/web)
import * as web from '../../tests/web/support.mjs';

const RUNS = Number(process.argv[2] || 1);

// Marks around the browser's own steps, set before the page's scripts run.
function watchSteps() {
  const mark = (name) => performance.mark(`step:${name}`);
  const wrap = (owner, name) => {
    const original = owner[name];
    if (!original) return;
    owner[name] = function (...args) {
      mark(`${name} called`);
      const result = original.apply(this, args);
      if (!result || !result.then) mark(`${name} returned`);
      else if (result.then) result.then(() => mark(`${name} done`), () => mark(`${name} failed`));
      return result;
    };
  };
  for (const name of ['compileStreaming', 'instantiateStreaming', 'instantiate', 'compile']) wrap(WebAssembly, name);
  wrap(HTMLCanvasElement.prototype, 'getContext');
  wrap(XMLHttpRequest.prototype, 'open');
  const open = indexedDB.open.bind(indexedDB);
  indexedDB.open = (...args) => {
    mark('indexedDB.open called');
    const request = open(...args);
    request.addEventListener('success', () => mark('indexedDB open done'));
    return request;
  };
  for (const level of ['log', 'warn', 'error']) {
    const log = console[level].bind(console);
    console[level] = (...args) => {
      mark(`log ${String(args[0]).slice(0, 60)}`);
      log(...args);
    };
  }
}

// The timeline of a first visit (`how`: 'unthrottled' or 'throttled'), or of a reload with the
// network gone once the worker holds the files ('offline').
async function profile(browser, url, how) {
  const context = await browser.newContext(web.PHONE);
  await context.addInitScript(watchSteps);
  const page = await context.newPage();
  if (how === 'throttled') await web.throttleLikeAPhone(context, page);
  await page.goto(url);
  await web.waitForFirstFrame(page);
  if (how === 'offline') {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await web.waitForFirstFrame(page);
  }
  const rows = await page.evaluate(() => {
    const out = [];
    const nav = performance.getEntriesByType('navigation')[0];
    out.push([nav.requestStart, 'page requested'], [nav.responseEnd, 'page arrived']);
    for (const p of performance.getEntriesByType('paint')) out.push([p.startTime, p.name]);
    for (const r of performance.getEntriesByType('resource')) {
      const name = r.name.split('/').pop();
      out.push([r.startTime, `${name} requested`], [r.responseStart, `${name} first byte`],
        [r.responseEnd, `${name} arrived (${(r.transferSize / 1024).toFixed(0)} KiB)`]);
    }
    for (const m of performance.getEntriesByType('mark')) out.push([m.startTime, m.name]);
    for (const m of performance.getEntriesByType('measure')) out.push([m.startTime + m.duration, `${m.name} (${m.duration.toFixed(0)} ms)`]);
    return out.sort((a, b) => a[0] - b[0]);
  });
  await context.close();
  return rows;
}

const site = await web.startSite();
const browser = await web.launchBrowser();
try {
  for (let i = 0; i < RUNS; i++) {
    for (const how of ['unthrottled', 'throttled', 'offline']) {
      console.log(`\n--- ${how === 'throttled' ? '4x CPU, 9 Mbit/s, 60 ms' : how}, run ${i + 1}`);
      for (const [time, what] of await profile(browser, site.url, how)) console.log(time.toFixed(0).padStart(6), what);
    }
  }
} finally {
  await browser.close();
  site.server.close();
}
