// @ts-check
// A clock reading of the programs (whole seconds since 1970) in German words,
// the day and the time of the page's time zone: "2. Januar 2026, 13:00:00". Put
// together from its parts, since the browsers' own German joins of a date and a
// time differ ("um", a comma).

/**
 * @param {number} seconds since 1970-01-01 UTC
 * @param {string} [timeZone] the page's own where not given
 */
export function clockWords(seconds, timeZone) {
  const format = new Intl.DateTimeFormat('de-DE', {
    day: 'numeric', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit',
    hourCycle: 'h23', timeZone,
  });
  /** @type {Record<string, string>} */
  const part = {};
  for (const { type, value } of format.formatToParts(seconds * 1000)) {
    part[type] = value;
  }
  return `${part.day}. ${part.month} ${part.year}, ${part.hour}:${part.minute}:${part.second}`;
}
