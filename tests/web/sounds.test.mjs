// The site's packages are made again on every build. A sound encoded afresh must come out as the
// same bytes: a package with other bytes has another name, and returning players would download
// it whole again after every deployment.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

const ROOT = new URL('../../', import.meta.url).pathname;
const SOUND = 'boton.wav';

function encodedOnce() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kana-sounds-'));
  fs.mkdirSync(path.join(dir, 'Sound'));
  fs.copyFileSync(path.join(ROOT, 'resources/Sound', SOUND), path.join(dir, 'Sound', SOUND));
  fs.writeFileSync(path.join(dir, 'Sound/SoundList.plist'), `<string>Sound/${SOUND}</string>`);
  execFileSync('python3', [path.join(ROOT, 'tools/web/encode_sounds.py'), dir]);
  return dir;
}

test('a sound encoded for the browser twice gives the same file', () => {
  const [first, second] = [encodedOnce(), encodedOnce()];
  for (const name of ['boton.ogg', 'SoundList.plist']) {
    assert.ok(fs.readFileSync(path.join(first, 'Sound', name)).equals(fs.readFileSync(path.join(second, 'Sound', name))), name);
  }
  assert.match(fs.readFileSync(path.join(first, 'Sound/SoundList.plist'), 'utf8'), /Sound\/boton\.ogg</);
  for (const dir of [first, second]) fs.rmSync(dir, { recursive: true });
});
