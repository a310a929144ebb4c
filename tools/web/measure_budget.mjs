// Measures the browser build against its budget and prints each figure beside its limit:
//   sizes     every file raw, gzip and brotli; what a first visit transfers (brotli)  <= 1 MB
//   first frame, unthrottled, against the first paint of a blank page     <= 1.5 x blank
//   first frame on a phone profile (4 x CPU slowdown, 9 Mbit/s, 60 ms)     <= 2.5 s
//   reload with the network gone (the service worker's copy)               <= 0.5 s
// Times are min / median / max over RUNS runs (default 5), each in a fresh browser profile.
//   node tools/web/measure_budget.mjs [RUNS]   (after ./web.sh --build-only; needs npm ci in tests/web)
import fs from 'node:fs';
import path from 'node:path';

import * as web from '../../tests/web/support.mjs';

const RUNS = Number(process.argv[2] || 5);
const BLANK = '<!doctype html><meta name="viewport" content="width=device-width"><title>blank</title><body style="background:#af0000">';

function sizes() {
  const rows = fs.readdirSync(web.SITE_DIR).filter((n) => !/\.(br|gz)$/.test(n)).sort().map((name) => {
    const size = (suffix) => fs.statSync(path.join(web.SITE_DIR, name + suffix)).size;
    return { name, raw: size(''), gzip: size('.gz'), brotli: size('.br') };
  });
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }), { raw: 0, gzip: 0, brotli: 0 });
  return { rows, total };
}

const firstFrame = (page) => page.evaluate(() => performance.getEntriesByName('kana-first-frame')[0].startTime);

async function blankPaint(browser, url) {
  const context = await browser.newContext(web.PHONE);
  await context.route(`${url}blank.html`, (route) => route.fulfill({ contentType: 'text/html', body: BLANK }));
  const page = await context.newPage();
  await page.goto(`${url}blank.html`);
  await page.waitForFunction(() => performance.getEntriesByType('paint').length > 0);
  const time = await page.evaluate(() => performance.getEntriesByType('paint')[0].startTime);
  await context.close();
  return time;
}

// What the server sends: the bytes written to every connection (headers included), the
// requests still open, and how often each file was asked for.
function watchServer(server) {
  const sockets = new Set();
  const watch = { open: 0, asked: new Map(), sent: () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0) };
  server.on('connection', (socket) => sockets.add(socket));
  server.on('request', (request, response) => {
    watch.open++;
    const name = request.url.split('?')[0];
    watch.asked.set(name, (watch.asked.get(name) || 0) + 1);
    response.on('close', () => { watch.open--; });
  });
  return watch;
}

// Resolves once the server has had no open request for `quiet` ms.
async function serverQuiet(watch, quiet = 500) {
  for (let since = Date.now(); Date.now() - since < quiet; await web.sleep(50)) if (watch.open > 0) since = Date.now();
}

// The first visit: its first frame, the bytes the server sent for it until every download is
// done (the worker's copies included; files asked for twice are named), and then a reload with
// the network gone.
async function visit(browser, url, throttled, watch) {
  const context = await browser.newContext(web.PHONE);
  const page = await context.newPage();
  const sentBefore = watch.sent();
  watch.asked.clear();
  // The network is watched only where it is throttled: watching it slows the page's start down,
  // and the blank page it is compared with is not watched.
  if (throttled) await web.throttleLikeAPhone(context, page);
  await page.goto(url);
  await web.waitForFirstFrame(page);
  const frame = await firstFrame(page);
  const result = { frame };
  if (!throttled) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await serverQuiet(watch);
    result.transferred = watch.sent() - sentBefore;
    result.twice = [...watch.asked].filter(([, count]) => count > 1).map(([name]) => name);
    await context.setOffline(true);
    await page.reload();
    await web.waitForFirstFrame(page);
    result.offline = await firstFrame(page);
  }
  await context.close();
  return result;
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return { min: sorted[0], median, max: sorted[sorted.length - 1] };
}
const ms = ({ min, median, max }) => `${min.toFixed(0)} / ${median.toFixed(0)} / ${max.toFixed(0)} ms`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const { rows, total } = sizes();
console.log('file'.padEnd(34), 'raw'.padStart(12), 'gzip'.padStart(12), 'brotli'.padStart(12));
for (const r of [...rows, { name: 'all', ...total }]) {
  console.log(r.name.padEnd(34), kb(r.raw).padStart(12), kb(r.gzip).padStart(12), kb(r.brotli).padStart(12));
}

const site = await web.startSite();
const watch = watchServer(site.server);
const browser = await web.launchBrowser();
const runs = { blank: [], frame: [], throttled: [], offline: [], transferred: [] };
try {
  for (let i = 0; i < RUNS; i++) {
    runs.blank.push(await blankPaint(browser, site.url));
    const plain = await visit(browser, site.url, false, watch);
    runs.frame.push(plain.frame);
    runs.offline.push(plain.offline);
    runs.transferred.push(plain.transferred);
    if (plain.twice.length) console.log(`run ${i + 1}: sent twice on the first visit: ${plain.twice.join(', ')}`);
    runs.throttled.push((await visit(browser, site.url, true, watch)).frame);
  }
} finally {
  await browser.close();
  site.server.close();
}
const blank = spread(runs.blank), frame = spread(runs.frame);
const transferred = spread(runs.transferred);
console.log(`\nruns: ${RUNS} (min / median / max)`);
console.log(`first visit transferred (brotli, sent by the server until all is cached): ${kb(transferred.min)} / ${kb(transferred.median)} / ${kb(transferred.max)}   limit 1024 KiB`);
console.log(`first paint of a blank page:        ${ms(blank)}`);
console.log(`first frame, unthrottled:           ${ms(frame)}   limit 1.5 x blank = ${(1.5 * blank.median).toFixed(0)} ms (median ratio ${(frame.median / blank.median).toFixed(2)})`);
console.log(`first frame, 4x CPU 9 Mbit/s 60 ms: ${ms(spread(runs.throttled))}   limit 2500 ms`);
console.log(`reload with the network gone:       ${ms(spread(runs.offline))}   limit 500 ms`);
