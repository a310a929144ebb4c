// The web build in Debian's chromium on a phone-sized page: drawing, touches through a level's
// test, progress kept across a reload, the back button, and the same scene as the native
// headless runner for the same seed and taps.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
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

function expectedLines(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '' && !line.startsWith('#'));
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
    for (const line of expectedLines(path.join(SCRIPTS, 'levels_seven_of_ten.expect')).filter(frameFree)) {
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
    const inBrowser = await playScript(page, script);
    const native = nativeRun(script, web.PHONE_DPR3_FRAME, 7);
    assert.equal(inBrowser, native);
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
