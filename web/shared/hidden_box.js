// @ts-check
// A box that is drawn but not seen, for the page's warm-ups: transparent, inert
// and outside the accessibility tree (the class aufwaermen, index.html), at the
// size given; it goes at the teardown.

import { element } from './dom.js';

/**
 * @param {import('./teardown.js').Teardown} teardown
 * @param {string} width a CSS length
 * @param {string} height a CSS length
 * @returns {HTMLElement}
 */
export function hiddenBox(teardown, width, height) {
  const box = element('div', 'aufwaermen');
  box.setAttribute('aria-hidden', 'true');
  box.inert = true;
  box.style.width = width;
  box.style.height = height;
  document.body.append(box);
  teardown.add(() => box.remove());
  return box;
}
