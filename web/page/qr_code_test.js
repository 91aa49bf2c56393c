// The QR code of a link read back as a phone reads it: the SVG's modules drawn
// into pixels here, black on white, and jsQR (npm) reads the link from them; a
// long link, one with umlauts, the quiet zone, the picture's name. ctest runs
// it from the build's npm/, beside the packages; the drawing and the reading
// are qr_testing.mjs's.
import assert from 'node:assert/strict';
import test from 'node:test';
import { MOST_BYTES, QUIET_ZONE, qrSvg } from './qr_code.js';
import { modulesOf, read } from './qr_testing.mjs';

const links = [
  ['a link of the page', 'https://schule.example/algodemos/index.html?programm=pickmin&vorhersage=1&sekunde=1700000000&schritt=4'],
  ['a link of 300 characters', `https://schule.example/${'unterricht/'.repeat(20).slice(0, 216)}`
    + 'index.html?programm=swapwatch&vorhersage=1&sekunde=1000000000'],
  ['a link with umlauts', 'https://schüler.example/Übungen/größer/index.html?programm=twinrun&sekunde=5'],
  ['a link of the local server', 'http://localhost:8000/?programm=primehunt'],
];

test('the QR code of a link reads back as the link', () => {
  assert.equal(links[1][1].length, 300);
  for (const [what, link] of links) {
    const svg = qrSvg(link);
    assert.ok(svg, what);
    const found = read(modulesOf(svg));
    assert.ok(found, `${what}: no code found`);
    assert.equal(found.data, link, what);
    assert.deepEqual([...found.binaryData], [...new TextEncoder().encode(link)], `${what}: its bytes are the link's UTF-8`);
  }
});

test('black modules on white, the quiet zone white all round', () => {
  for (const [what, link] of links) {
    const modules = modulesOf(String(qrSvg(link)));
    assert.equal(modules.background, '#ffffff', what);
    assert.equal(modules.ink, '#000000', what);
    // Versions 1 to 40: 21 to 177 modules a side, in fours.
    const count = modules.side - 2 * QUIET_ZONE;
    assert.ok(count >= 21 && count <= 177 && (count - 21) % 4 === 0, `${what}: ${count} modules a side`);
    modules.dark.forEach((row, y) => row.forEach((isDark, x) => {
      const inZone = [x, y].some((at) => at < QUIET_ZONE || at >= modules.side - QUIET_ZONE);
      assert.ok(!(isDark && inZone), `${what}: a dark module at ${x}, ${y} in the quiet zone`);
    }));
    // The finder pattern's dark corner at the top left, just inside the zone.
    assert.ok(modules.dark[QUIET_ZONE][QUIET_ZONE], what);
  }
});

test('a picture named in German for screen readers, the size given', () => {
  const link = 'https://schule.example/?programm=pickmin&sekunde=5';
  const svg = String(qrSvg(link, 600));
  assert.match(svg, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" /);
  assert.match(svg, / role="img" /);
  assert.match(svg, / width="600" height="600" /);
  assert.match(String(qrSvg(link)), / width="512" height="512" /, 'the size of a projector\'s picture unless given');
  const label = /aria-label="([^"]*)"/.exec(svg)?.[1];
  assert.equal(label, 'QR-Code des Links https://schule.example/?programm=pickmin&amp;sekunde=5');
  assert.equal(/aria-label="([^"]*)"/.exec(String(qrSvg('https://x.example/?a="<b>"')))?.[1],
    'QR-Code des Links https://x.example/?a=&quot;&lt;b&gt;&quot;');
});

test('a link longer than any code holds has none', () => {
  const longest = `https://schule.example/?${'x'.repeat(MOST_BYTES - 24)}`;
  assert.equal(new TextEncoder().encode(longest).length, MOST_BYTES);
  assert.equal(read(modulesOf(String(qrSvg(longest))))?.data, longest);
  assert.equal(qrSvg(`${longest}x`), null);
  assert.equal(qrSvg(`https://schule.example/?${'ü'.repeat(MOST_BYTES / 2)}`), null, 'bytes counted, not characters');
});
