// Screenshots of every screen of the browser build on a phone (390 x 844 points, 3 pixels a
// point), for a person to look at:
//   node tools/web/screenshots.mjs OUT_DIR        (after ./web.sh --build-only; needs npm ci in tests/web)
import fs from 'node:fs';
import path from 'node:path';

import { playScript } from '../../tests/web/script_player.mjs';
import * as web from '../../tests/web/support.mjs';

const SCRIPTS = path.join(web.SOURCE_DIR, 'tests');
// Each run: a script, its seed, and a shot taken after its last line (or after its first
// `store`, where the rest is left out).
const RUNS = [
  ['web/screens.script', 7],
  ['scripts/levels_seven_of_ten.script', 7, '10_result.png'],
  ['web/screens_matching.script', 3],
];

function upToStore(file, dir) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const end = lines.findIndex((l) => l.trim() === 'store');
  const cut = path.join(dir, `cut-${path.basename(file)}`);
  fs.writeFileSync(cut, lines.slice(0, end < 0 ? lines.length : end).join('\n'));
  return cut;
}

const out = path.resolve(process.argv[2] || 'web-screens');
fs.mkdirSync(out, { recursive: true });
const site = await web.startSite();
const browser = await web.launchBrowser();
try {
  for (const [name, seed, finalShot] of RUNS) {
    const context = await browser.newContext(web.PHONE_DPR3);
    const page = await web.openGame(context, `${site.url}?seed=${seed}`);
    const script = finalShot ? upToStore(path.join(SCRIPTS, name), web.temporaryDir('shots')) : path.join(SCRIPTS, name);
    await playScript(page, script, out);
    if (finalShot) await page.locator('#canvas').screenshot({ path: path.join(out, finalShot) });
    await context.close();
  }
} finally {
  await browser.close();
  site.server.close();
}
console.log(`screenshots in ${out}: ${fs.readdirSync(out).sort().join(' ')}`);
