// @ts-check
// Text written into a page's inline element (the build scripts' site_page.mjs
// and one_file.mjs): its end tag may not occur inside, in any case of letters.

/**
 * @param {string} text
 * @param {'script' | 'style'} tag
 */
export function inline(text, tag) {
  return text.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');
}

/**
 * The page with `mark` replaced by `text`; the mark must occur once.
 * @param {string} page
 * @param {string} mark
 * @param {string} text
 * @param {string} name the page's file, for the error
 */
export function replaceOnce(page, mark, text, name) {
  const at = page.indexOf(mark);
  if (at < 0 || page.indexOf(mark, at + 1) >= 0) {
    throw new Error(`${name}: ${at < 0 ? 'no' : 'more than one'} ${mark}`);
  }
  return page.slice(0, at) + text + page.slice(at + mark.length);
}
