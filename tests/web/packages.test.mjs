// A package loader made again from the same files must come out as the same bytes: a loader
// with other bytes has another name, and returning players would download it again after every
// deployment.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

const ROOT = new URL('../../', import.meta.url).pathname;

function loaderOf(folder) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kana-package-'));
  const loader = path.join(dir, 'package.js');
  // Run in the package's folder: the loader names its data file as given.
  execFileSync('python3', ['/usr/share/emscripten/tools/file_packager.py', 'package.data',
    '--preload', `${folder}@/resources`, '--js-output=package.js'], { cwd: dir, stdio: 'ignore' });
  execFileSync('python3', [path.join(ROOT, 'tools/web/repeatable_loader.py'), loader]);
  const text = fs.readFileSync(loader, 'utf8');
  fs.rmSync(dir, { recursive: true });
  return text;
}

test('a package loader made twice from the same files gives the same file, and other files another', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kana-files-'));
  fs.writeFileSync(path.join(folder, 'a.txt'), 'a');
  const [first, second] = [loaderOf(folder), loaderOf(folder)];
  assert.equal(first, second);
  assert.match(first, /"package_uuid": "[0-9a-f-]{36}"/);
  fs.writeFileSync(path.join(folder, 'b.txt'), 'b');
  const third = loaderOf(folder);
  assert.notEqual(third.match(/"package_uuid": "([^"]+)"/)[1], first.match(/"package_uuid": "([^"]+)"/)[1]);
  fs.rmSync(folder, { recursive: true });
});
