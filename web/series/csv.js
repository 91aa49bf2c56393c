// @ts-check
// A table as a CSV file that a spreadsheet set to German opens as it is: cells
// between semicolons, numbers with a decimal comma, lines ended by CR LF, and
// UTF-8 behind a byte order mark, without which some spreadsheets read the
// bytes as Windows-1252 and spoil the umlauts of the headings.

/** @typedef {string | number | null} Cell a text, a number, or nothing */

/**
 * A number as a German spreadsheet reads it: a decimal comma, no grouping, at
 * most digits places after the comma and no trailing zeros.
 * @param {number} value
 * @param {number} [digits]
 */
export function decimal(value, digits = 3) {
  if (!Number.isFinite(value)) {
    return '';
  }
  const fixed = value.toFixed(digits);
  const text = fixed.includes('.') ? fixed.replace(/0+$/, '').replace(/\.$/, '') : fixed;
  return (text === '-0' ? '0' : text).replace('.', ',');
}

/**
 * @param {Cell} cell
 * @param {number} digits
 */
function cellText(cell, digits) {
  const text = typeof cell === 'number' ? decimal(cell, digits) : cell ?? '';
  return /[";\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

/**
 * The file's bytes: the headings, then a line a row.
 * @param {string[]} headings
 * @param {Cell[][]} rows
 * @param {number} [digits] the places after the comma of every number
 */
export function csvBytes(headings, rows, digits = 3) {
  const lines = [headings, ...rows].map((row) => row.map((cell) => cellText(cell, digits)).join(';'));
  return new TextEncoder().encode(`\uFEFF${lines.join('\r\n')}\r\n`);
}
