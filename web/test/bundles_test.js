// The site's bundles are strict, as their modules are: each begins with the
// directive, before any other statement.
// Usage: ALGODEMOS_SITE=build-web/site node --test web/test/bundles_test.js page.js chart.js ...
import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const site = process.env.ALGODEMOS_SITE ?? '';
const bundles = (process.env.ALGODEMOS_BUNDLES ?? '').split(/\s+/).filter(Boolean);

test('the bundles are named', () => {
  assert.ok(site && bundles.length > 0, 'ALGODEMOS_SITE and ALGODEMOS_BUNDLES name the site and its bundles');
});

for (const bundle of bundles) {
  test(`${bundle} begins with "use strict"`, () => {
    const text = readFileSync(join(site, bundle), 'utf8');
    assert.match(text, /^(\/\/[^\n]*\n|\s)*["']use strict["'];/);
  });
}
