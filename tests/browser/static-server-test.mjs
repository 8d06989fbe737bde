#!/usr/bin/env node
// The static server of the browser test serves a site folder named from the working folder as it
// serves one named from the root, and nothing outside the folder.
//
//   node tests/browser/static-server-test.mjs

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { serve } from './static-server.mjs';

const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'gin-static-server-'));
fs.mkdirSync(path.join(parent, 'site', 'icons'), { recursive: true });
fs.writeFileSync(path.join(parent, 'site', 'index.html'), '<p>the page</p>');
fs.writeFileSync(path.join(parent, 'site', 'gin-rummy.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
fs.writeFileSync(path.join(parent, 'site', 'icons', 'icon.png'), 'png');
fs.writeFileSync(path.join(parent, 'secret.txt'), 'not served');
fs.mkdirSync(path.join(parent, 'site-other'));
fs.writeFileSync(path.join(parent, 'site-other', 'index.html'), 'not served');
process.chdir(parent);

async function get(origin, name) {
  const response = await fetch(origin + name);
  return { status: response.status, type: response.headers.get('content-type'),
           body: await response.text() };
}

try {
  for (const root of ['site', './site/', path.join(parent, 'site')]) {
    const server = await serve(root);
    const origin = `http://127.0.0.1:${server.address().port}`;
    try {
      const what = (name) => `${name} served from ${root}`;
      for (const name of ['/', '/index.html', '/?seed=5']) {
        const page = await get(origin, name);
        assert.equal(page.status, 200, what(name));
        assert.equal(page.type, 'text/html; charset=utf-8', what(name));
        assert.equal(page.body, '<p>the page</p>', what(name));
      }
      assert.equal((await get(origin, '/gin-rummy.wasm')).type, 'application/wasm');
      assert.equal((await get(origin, '/icons/icon.png')).status, 200, what('/icons/icon.png'));
      for (const name of ['/missing.js', '/icons', '/..%2fsecret.txt', '/..%2fsite-other/index.html',
                          '/%E0%A4%A']) {
        assert.equal((await get(origin, name)).status, 404, what(name));
      }
    } finally {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    }
  }
  console.log('static server test passed');
} finally {
  fs.rmSync(parent, { recursive: true, force: true });
}
