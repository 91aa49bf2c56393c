// @ts-check
// Files that the page hands the learner: a name with the time in it, and the
// browser's download of a Blob.

/**
 * The local time as file names have it: 2026-12-22_09-50-12.
 * @param {Date} time
 */
export function timeStamp(time) {
  const two = (/** @type {number} */ n) => String(n).padStart(2, '0');
  return `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())}`
    + `_${two(time.getHours())}-${two(time.getMinutes())}-${two(time.getSeconds())}`;
}

/**
 * Offers the Blob as a download named name, as a click on a link would.
 * @param {Blob} blob
 * @param {string} name
 */
export function saveFile(blob, name) {
  const link = document.createElement('a');
  const href = URL.createObjectURL(blob);
  link.href = href;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has started long before; the URL would keep the Blob alive.
  setTimeout(() => URL.revokeObjectURL(href), 10000);
}
