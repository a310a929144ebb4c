// The page around the game: a damaged store, a damaged download, a lost WebGL context, the
// offline copy, opened URLs and a browser without WebGL.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { decodePNG, differingShare } from './png.mjs';
import * as web from './support.mjs';

const shared = web.sharedSiteAndBrowser();

const files = (page) => page.evaluate(() => Module.FS.readdir('/data').filter((n) => !n.startsWith('.')));

describe('the page', () => {
  test('a damaged store is set aside and the game starts from defaults', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const first = await web.openGame(context, shared.site.url);
    await web.find(first, /mainMenu/);  // its start-up's writes are done
    await first.evaluate(() => new Promise((resolve) => {
      Module.FS.writeFile('/data/store.plist', '<plist><dict><key>Modo001_Level001</key>');
      Module.FS.syncfs(false, resolve);
    }));
    // A second window reads it (the first stays open: hiding it would save over it).
    const page = await web.openGame(context, shared.site.url);
    await web.find(page, /mainMenu/);
    await web.tap(page, 223.6, 870.6);  // Hiragana: the level list reads the progress
    for (let i = 0; i < 100 && !page.logs.some((l) => /is damaged/.test(l)); i++) await web.sleep(100);
    assert.ok(page.logs.some((l) => /store.plist" is damaged; set aside/.test(l)), page.logs.join('\n'));
    assert.ok((await files(page)).includes('store.plist.damaged'));
    const kept = await page.evaluate(() => Module.FS.readFile('/data/store.plist.damaged', { encoding: 'utf8' }));
    assert.equal(kept, '<plist><dict><key>Modo001_Level001</key>');
    assert.doesNotMatch(await web.store(page), /Modo001_Level001/);
    await context.close();
  });

  test('a program that comes down after the splash and the saved progress starts with both', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const first = await web.openGame(context, shared.site.url);
    await first.evaluate(() => new Promise((resolve) => {
      Module.FS.writeFile('/data/kept.txt', 'kept');
      Module.FS.syncfs(false, resolve);
    }));
    await first.close();
    // Both are in long before the program is.
    await context.route(/\/kana-cards\.[0-9a-f]+\.wasm$/, async (route) => {
      await web.sleep(2000);
      await route.continue();
    });
    const page = await web.openGame(context, shared.site.url);
    await web.progressIn(page);
    assert.equal(await page.evaluate(() => Module.FS.readFile('/data/kept.txt', { encoding: 'utf8' })), 'kept');
    assert.notEqual(await web.find(page, /mainMenu/), null);
    assert.deepEqual(page.logs.filter((l) => /uncaught/.test(l)), []);
    await context.close();
  });

  test('a saved progress that comes in after the first frame is what the game reads and keeps', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const first = await web.openGame(context, shared.site.url);
    await web.find(first, /mainMenu/);
    await first.evaluate(() => new Promise((resolve) => {
      Module.FS.writeFile('/data/store.plist', '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' +
        '<dict>\n<key>Modo001_Level001</key>\n<integer>70</integer>\n</dict>\n</plist>\n');
      Module.FS.syncfs(false, resolve);
    }));
    await first.close();
    // The page's database answers a second and a half late: the splash is up long before.
    await context.addInitScript(() => {
      let database;
      Object.defineProperty(window, 'kanaDatabase', {
        configurable: true,
        get: () => database,
        set: (opening) => {
          database = opening.then((db) => new Promise((resolve) => setTimeout(() => resolve(db), 1500)));
        },
      });
    });
    const page = await web.openGame(context, shared.site.url);
    const at = (name) => page.evaluate((name) => performance.getEntriesByName(name)[0]?.startTime, name);
    assert.equal(await at('kana-saved-progress in'), undefined, 'the progress came before the first frame');
    assert.match(await web.store(page), /^Modo001_Level001=70$/m);
    assert.ok(await at('kana-saved-progress in') > await at('kana-first-frame'));
    await web.find(page, /mainMenu/);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));  // leaving saves
    await web.waitForSaves(page);
    await page.close();
    const again = await web.openGame(context, shared.site.url);
    assert.match(await web.store(again), /^Modo001_Level001=70$/m);
    await context.close();
  });

  test('the loading bar follows the program and the splash as they come down, and is gone with the first frame', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await context.route(/\/kana-cards\.[0-9a-f]+\.wasm$/, async (route) => {
      await held;
      await route.continue();
    });
    const page = await context.newPage();
    web.keepLogs(page);
    await page.goto(shared.site.url);
    const bar = () => page.evaluate(() => parseFloat(document.getElementById('bar').style.width) || 0);
    // The splash is in, the program is not: the bar stands part of the way.
    await page.waitForFunction(() => parseFloat(document.getElementById('bar').style.width) > 0, null, { polling: 50 });
    const part = await bar();
    assert.ok(part > 0 && part < 100, `bar at ${part}% before the program came`);
    release();
    await web.waitForFirstFrame(page);
    assert.equal(await bar(), 100);
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    await context.close();
  });

  // The browser's database failing, never answering or not there at all: the game still
  // starts, from its defaults, and saves nothing over the progress the database may still hold.
  for (const [how, answer, line, opens] of [
    ['never answers', 'none', /the saved progress did not come within \d+ s; starting without it/, 1],
    ['fails', 'error', /the saved progress could not be read \(.*\); starting without it/, 1],
    ['is missing', 'missing', /the saved progress could not be read \(the database did not open\); starting without it/, 0],
  ]) {
    test(`a database that ${how} starts the game from defaults and is not written`, async () => {
      const context = await shared.browser.newContext(web.PHONE);
      await context.addInitScript((answer) => {
        window.kanaOpens = 0;
        if (answer === 'missing') return Object.defineProperty(window, 'indexedDB', { value: undefined });
        indexedDB.open = () => {
          window.kanaOpens++;
          const request = { result: undefined, error: new DOMException('refused', 'UnknownError') };
          if (answer === 'error') setTimeout(() => request.onerror?.({ target: request, preventDefault() {} }), 0);
          return request;
        };
      }, answer);
      const page = await web.openGame(context, shared.site.url);
      await web.progressIn(page);
      assert.ok(page.logs.some((l) => line.test(l)), page.logs.join('\n'));
      await web.find(page, /mainMenu/);
      await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));  // leaving saves
      await web.sleep(500);
      assert.equal(await page.evaluate(() => window.kanaOpens), opens, 'only the read opened the database');
      await context.close();
    });
  }

  test('a shipped file damaged on its way shows the damaged-file screen after the splash', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    // A byte in the middle of the package the screens after the splash read.
    await context.route(/\/resources\.[0-9a-f]+\.data$/, async (route) => {
      const body = await (await route.fetch()).body();
      body[body.length >> 1] ^= 0xff;
      await route.fulfill({ status: 200, contentType: 'application/octet-stream', body });
    });
    const page = await web.openGame(context, shared.site.url);
    assert.notEqual(await web.find(page, /DamagedInstallLayer/), null);
    assert.ok(page.logs.some((l) => /the game's file ".+" is missing or damaged/.test(l)), page.logs.join('\n'));
    assert.doesNotMatch(await web.dump(page), /mainMenu/);
    // The offline worker may still be copying the package through the route: once the context
    // closes, that copy's response is gone, and its handler's failure is not the test's.
    await context.unrouteAll({ behavior: 'ignoreErrors' });
    await context.close();
  });

  // The page hands the splash's picture to the GPU in its decoder's own layout (blue first in
  // this browser): drawn, it has the file's colours, and the bands beside it on a wide screen
  // have its corner's. The picture fills the frame's height, centred.
  test('the splash is drawn in the colours of its picture, on a phone and on a wide screen', async () => {
    const file = fs.readdirSync(web.SITE_DIR).find((name) => /^quorvane_logo_Portrait_i6\.[0-9a-f]{12}\.png$/.test(name));
    const picture = decodePNG(fs.readFileSync(path.join(web.SITE_DIR, file)));
    const colour = (image, x, y) => [...image.rgba.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3)];
    const points = [[375, 120], [260, 620], [490, 600], [375, 1250]];  // gradient, green and pink cards
    const wide = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
    for (const [shape, viewport, band] of [['phone', web.PHONE, null], ['wide', wide, [40, 360]]]) {
      const context = await shared.browser.newContext(viewport);
      await context.route(/\/resources\.[0-9a-f]+\.data$/, () => {});  // kept on the splash
      const page = await web.openGame(context, shared.site.url);
      const shot = decodePNG(await page.locator('#canvas').screenshot());
      const scale = shot.height / picture.height, left = (shot.width - picture.width * scale) / 2;
      const expected = points.map(([x, y]) => [Math.round(left + x * scale), Math.round(y * scale), colour(picture, x, y)]);
      if (band) expected.push([...band, colour(picture, 0, 0)]);
      for (const [x, y, want] of expected) {
        const got = colour(shot, x, y);
        assert.ok(got.every((c, i) => Math.abs(c - want[i]) <= 12), `${shape} at ${x},${y}: ${got} against ${want}`);
      }
      await context.unrouteAll({ behavior: 'ignoreErrors' });
      await context.close();
    }
  });

  // On the splash, whose picture the page holds and hands to the GPU again, and on the menu.
  for (const [screen, heldOnSplash, bobbing] of [['the splash', true, 0], ['the main menu', false, 0.01]]) {
    test(`after a lost and restored WebGL context ${screen} is drawn as before, without GL errors`, async () => {
      const context = await shared.browser.newContext(web.PHONE);
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      if (heldOnSplash) {
        await context.route(/\/resources\.[0-9a-f]+\.data$/, async (route) => {
          await held;
          await route.continue();
        });
      }
      const page = await web.openGame(context, shared.site.url);
      if (!heldOnSplash) await web.find(page, /mainMenu/);
      await web.sleep(1500);
      const before = decodePNG(await page.locator('#canvas').screenshot());
      await page.evaluate(() => { window.kanaLoseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context'); });
      await page.evaluate(() => window.kanaLoseContext.loseContext());
      await page.waitForFunction(() => Module.canvas.getContext('webgl').isContextLost());
      await web.sleep(300);
      await page.evaluate(() => window.kanaLoseContext.restoreContext());
      await page.waitForFunction(() => !Module.canvas.getContext('webgl').isContextLost());
      await web.sleep(1000);
      const restored = decodePNG(await page.locator('#canvas').screenshot());
      // The promotion arrow bobs; everything else stays where it was.
      assert.ok(differingShare(before, restored) <= bobbing, `${differingShare(before, restored)} of the pixels differ`);
      if (heldOnSplash) assert.match(await web.dump(page), /SplashLayer/);
      assert.ok(page.logs.some((l) => /WebGL context restored/.test(l)));
      assert.deepEqual(page.logs.filter((l) => /INVALID_|GL_INVALID|WebGL: /.test(l)), []);
      release();
      await context.close();
    });
  }

  test('with the server gone, a reload and a new window start the game from the offline copy', async () => {
    const own = await web.startSite();
    const context = await shared.browser.newContext(web.PHONE);
    const page = await web.openGame(context, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    own.server.close();
    own.server.closeAllConnections();
    await page.reload();
    await web.waitForFirstFrame(page);
    const fresh = await web.openGame(context, `${own.url}?lang=es`);
    assert.ok(fresh.logs.length > 0);
    assert.notEqual(await web.find(fresh, /mainMenu/), null);
    await context.close();
  });

  test('a share button opens its page in a new tab from the touch', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    // Nothing leaves the machine: the share page is a stand-in.
    await context.route((url) => !url.href.startsWith(shared.site.url), (route) => route.fulfill({ body: 'shared' }));
    const page = await web.openGame(context, shared.site.url);
    await web.find(page, /mainMenu/);
    const opened = context.waitForEvent('page');
    await web.tapNode(page, /Button tag=1 name="" pos=\(685\.0,/);  // the Twitter button, on the bottom row
    const popup = await opened;
    await popup.waitForLoadState();
    assert.match(popup.url(), /^https:\/\/twitter\.com\/intent\/tweet\?text=/);
    assert.equal(await popup.evaluate(() => window.opener), null, 'no handle back to the game');
    await context.close();
  });

  test('a browser without WebGL gets a message instead of the game', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : original.call(this, type, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await page.waitForSelector('#message:not([hidden])');
    assert.match(await page.textContent('#message'), /needs WebGL/);
    // The program's JavaScript may load, but its main() does not run.
    await page.waitForFunction(() => window.Module && Module.calledRun);
    assert.equal(await page.evaluate(() => performance.getEntriesByName('kana-main').length), 0, 'the program is not started');
    await context.close();
  });
});
