// @ts-check
// The page's two remembered settings (the screen-reader mode and the text
// size), in the browser's local storage: nothing else is stored. Where the
// storage is not allowed, the page works as before, without remembering.

/** @typedef {'algodemos-vorlesen' | 'algodemos-textgroesse'} SettingKey */

/**
 * @param {SettingKey} key
 * @returns {string | null}
 */
export function remembered(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/**
 * @param {SettingKey} key
 * @param {string} value
 */
export function remember(key, value) {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // not remembered, as in a private window that forbids it
  }
}
