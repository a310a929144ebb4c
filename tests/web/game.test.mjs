// The web build in Debian's chromium on a phone-sized page: drawing, touches through a level's
// test, progress kept across a reload, the same scene as the native headless runner for the
// same seed and taps, a resize and a notch refitting the screen, and the back button.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { describe, test } from 'node:test';

import { decodePNG } from './png.mjs';
import { playScript, waitGameTime } from './script_player.mjs';
import * as web from './support.mjs';

const SCRIPTS = path.join(web.SOURCE_DIR, 'tests/scripts');
const shared = web.sharedSiteAndBrowser();

// Waits until the running scene's dump passes `check`.
async function waitFor(page, check, timeout = 20000) {
  for (const end = Date.now() + timeout; Date.now() < end; await web.sleep(100)) {
    if (check(await web.dump(page))) return;
  }
  assert.fail('the scene never got there');
}

function nativeRun(script, size, seed) {
  const dataDir = web.temporaryDir('native');
  return execFileSync(web.NATIVE_GAME, ['--headless', '--size', size, '--seed', String(seed), '--data-dir', dataDir,
    '--script', script], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
}

describe('on a phone-sized page', () => {
  test('the main menu is drawn into the whole canvas', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const page = await web.openGame(context, shared.site.url);
    await waitGameTime(page, 1);  // the cards have come in
    const shot = decodePNG(await page.locator('#canvas').screenshot());
    assert.deepEqual([shot.width, shot.height], [390, 844]);
    const at = (x, y) => [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
    assert.deepEqual(at(5, 5), [175, 0, 0], 'the red background');
    assert.notDeepEqual(at(117, 293), [175, 0, 0], 'the Hiragana card');
    // Every file the splash and the menu read was there when they read it.
    assert.deepEqual(page.logs.filter((l) => /cannot|missing|no property list/.test(l)), []);
    await context.close();
  });

  test('a level test answered through to its result; the progress survives a reload and a new window', async () => {
    const context = await shared.browser.newContext(web.PHONE_DPR3);
    const page = await web.openGame(context, `${shared.site.url}?seed=7`);
    const printed = await playScript(page, path.join(SCRIPTS, 'levels_seven_of_ten.script'));
    // What the runner's own check of this script wants of the result panel and the stored
    // score (its lines of the level list hold positions of the design's own frame; the list
    // on this frame is the native runner's, below).
    const frameFree = (line) => line.startsWith('text=') || /^\w+=\d+$/.test(line);
    for (const line of web.expectedLines(path.join(SCRIPTS, 'levels_seven_of_ten.expect')).filter(frameFree)) {
      assert.ok(printed.includes(line), `the run lacks ${line}`);
    }
    await web.waitForSaves(page);
    await page.reload();
    await web.waitForFirstFrame(page);
    assert.match(await web.store(page), /^Modo001_Level001=70$/m);
    await page.close();
    const again = await web.openGame(context, shared.site.url);
    assert.match(await web.store(again), /^Modo001_Level001=70$/m);
    await context.close();
  });

  test('the same taps with the same seed end on the same scene as the native runner', async () => {
    const script = path.join(SCRIPTS, 'levels_seven_of_ten.script');
    const context = await shared.browser.newContext(web.PHONE_DPR3);
    const page = await web.openGame(context, `${shared.site.url}?seed=7`);
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1170, 2532],
      'the drawing buffer is the page size times the pixel ratio');
    const inBrowser = await playScript(page, script);
    const native = nativeRun(script, web.PHONE_DPR3_FRAME, 7);
    assert.equal(inBrowser, native);
    await context.close();
  });

  test('a page resized while a screen shows lays it out as one opened at the new size', async () => {
    // A phone's browser resizes the page when it turns, or when its address bar comes or goes.
    const shorter = { width: 390, height: 700 };
    const levelList = async (viewport, resizeTo) => {
      const context = await shared.browser.newContext({ ...web.PHONE, viewport });
      const page = await web.openGame(context, `${shared.site.url}?seed=7`);
      await waitGameTime(page, 1);
      await web.tap(page, 223.6, 870.6);  // Hiragana
      await waitGameTime(page, 1);
      if (resizeTo) await page.setViewportSize(resizeTo);
      await waitGameTime(page, 0.5);
      const scene = await web.dump(page);
      await context.close();
      return scene;
    };
    const resized = await levelList(web.PHONE.viewport, shorter);
    assert.match(resized, /^Scene .* box=\(0\.0,0\.0,750\.0,1346\.2\)$/m, 'the scene covers the new visible area');
    assert.equal(resized, await levelList(shorter));
  });

  test('on a notched phone the game keeps inside the safe area and fits the rest', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await page.goto(shared.site.url);
    await web.waitForFirstFrame(page);
    const box = await page.evaluate(() => {
      const { top, bottom, left, right } = Module.canvas.getBoundingClientRect();
      return { top, bottom, left, right, buffer: [Module.canvas.width, Module.canvas.height] };
    });
    assert.deepEqual(box, { top: 47, bottom: 844 - 34, left: 0, right: 390, buffer: [390, 763] });
    // 763 pixels at 390 / 750 pixels a point: 1467.3 points of height.
    assert.match(await web.dump(page), /^Scene .* box=\(0\.0,0\.0,750\.0,1467\.3\)$/m);
    await context.close();
  });

  test('the back button closes the promotion panel, then ends the game on the main menu', async () => {
    const context = await shared.browser.newContext(web.PHONE);
    const page = await context.newPage();
    await page.goto('about:blank');
    await page.goto(`${shared.site.url}?seed=7`);
    await web.waitForFirstFrame(page);
    await web.tapNode(page, /Button tag=12341234/);  // the arrow of the promotion panel
    await waitFor(page, (scene) => scene.includes('text="More Games"') && !scene.includes('ButtonFin tag=12341234'));
    await page.goBack();
    await waitFor(page, (scene) => scene.includes('ButtonFin tag=12341234'));
    assert.equal(page.url(), `${shared.site.url}?seed=7`, 'the first back stays in the game');
    await page.goBack();
    await page.waitForURL('about:blank');
    await context.close();
  });
});
