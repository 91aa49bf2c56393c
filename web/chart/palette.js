// @ts-check
// The chart's colours, for a light page and for a dark one. The four marks were
// chosen by a search over the sRGB cube (in steps of 15) for the set whose
// closest two, by CIEDE2000 under the simulation of each deficiency
// (colour_vision.js), were the farthest apart, among the colours that stand out
// from the grey bars and from the background by at least 3:1 and keep their hue's
// name. palette_test.js holds them to it.

/**
 * @typedef {Object} Palette
 * @property {string} background
 * @property {string} bar a value not marked
 * @property {string} compared the marks of the compared positions
 * @property {string} exchanged the bars of an exchange
 * @property {string} kept the bars compared and not exchanged
 * @property {string} final the bars and the bracket of the final positions
 * @property {string} text
 * @property {string} baseline
 */

/** @type {{light: Palette, dark: Palette}} */
export const PALETTES = {
  light: {
    background: '#ffffff',
    bar: '#333333',
    compared: '#b47896',
    exchanged: '#e15a00',
    kept: '#7878e1',
    final: '#00a569',
    text: '#1d1d1d',
    baseline: '#767676',
  },
  dark: {
    background: '#161616',
    bar: '#e6e6e6',
    compared: '#785a87',
    exchanged: '#c3690f',
    kept: '#0078ff',
    final: '#00785a',
    text: '#ececec',
    baseline: '#8a8a8a',
  },
};

/** The German names of the marks' colours, the same for both palettes. */
export const COLOUR_NAMES = { compared: 'mauve', exchanged: 'orange', kept: 'blauviolett', final: 'grün' };

/** The media query of a dark page, whose chart takes PALETTES.dark. */
export const DARK_SCHEME = '(prefers-color-scheme: dark)';
