// The site's bundles are strict, as their modules are: each begins with the
// directive, before any other statement; and the page's start script (the
// bundle of page/start.js) is in index.html itself, the first script there, a
// classic one, so that it runs at the parse.
// Usage: ALGODEMOS_SITE=build-web/site ALGODEMOS_BUNDLES='page.js chart.js ...' node --test web/test/bundles_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const site = process.env.ALGODEMOS_SITE ?? '';
const bundles = (process.env.ALGODEMOS_BUNDLES ?? '').split(/\s+/).filter(Boolean);
const strict = /^(\/\/[^\n]*\n|\s)*["']use strict["'];/;

test('the bundles are named', () => {
  assert.ok(site && bundles.length > 0, 'ALGODEMOS_SITE and ALGODEMOS_BUNDLES name the site and its bundles');
});

for (const bundle of bundles) {
  test(`${bundle} begins with "use strict"`, () => {
    const text = readFileSync(join(site, bundle), 'utf8');
    assert.match(text, strict);
  });
}

test('index.html has the start script inline, strict, before any other script', () => {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const first = /<script\b[^>]*>/.exec(page);
  assert.equal(first?.[0], '<script id="skripte">');
  const end = page.indexOf('</script>', first.index);
  assert.match(page.slice(first.index + first[0].length, end), strict);
});
