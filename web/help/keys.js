// @ts-check
// The keys of the page in words: the terminal's, the page's own, the chart's
// and those of the mode "Vorhersagen". The help's tables are made from them,
// and the chart's paragraph on its keys too; help_test.mjs presses every key
// of the tables in the page and sees it do what its row says.

/**
 * A key as KeyboardEvent.key names it, after the modifiers held with it:
 * ['Control', 'u'].
 * @typedef {string[]} Chord
 */

/**
 * @typedef {Object} KeyRow
 * @property {Chord[]} keys
 * @property {string} does what they do
 * @property {string} [named] the keys in words, as the chart's paragraph names them
 * @property {boolean} [alike] whether each of the keys does it alike ("oder"), not
 *   each its part of it ("und": forward and back)
 */

/**
 * @typedef {Object} KeyGroup
 * @property {string} name where the keys work
 * @property {KeyRow[]} rows
 */

/** The German caps of the keys that are not one letter. */
const CAPS = {
  Control: 'Strg', Shift: 'Umschalt', Enter: 'Enter', Backspace: 'Rücktaste', Escape: 'Esc', Tab: 'Tab',
  Insert: 'Einfg', ArrowRight: 'Pfeil rechts', ArrowLeft: 'Pfeil links', PageUp: 'Bild auf', PageDown: 'Bild ab',
  Home: 'Pos1', End: 'Ende', ' ': 'Leertaste',
};

/**
 * The caps of a chord, as a keyboard shows them.
 * @param {Chord} chord
 * @returns {string[]}
 */
export function caps(chord) {
  return chord.map((key) => (Object.hasOwn(CAPS, key) ? CAPS[/** @type {keyof typeof CAPS} */ (key)] : key.toUpperCase()));
}

/**
 * The terminal's keys: its tty's, and those the page takes from it (page/keys.js).
 * @type {KeyRow[]}
 */
export const terminalKeys = [
  { keys: [['Enter']], does: 'schickt die Zeile an das Programm' },
  { keys: [['Backspace']], does: 'nimmt das letzte Zeichen der Zeile zurück' },
  { keys: [['Control', 'u']], does: 'löscht die ganze Zeile' },
  { keys: [['Control', 'c']], does: 'bricht das laufende Programm ab' },
  { keys: [['Control', 'c']], does: 'kopiert markierten Text, statt abzubrechen' },
  { keys: [['Control', 'v'], ['Shift', 'Insert']], alike: true, does: 'fügt ein, als wäre es getippt' },
  { keys: [['Control', 'd']], does: 'beendet am Zeilenanfang die Eingabe' },
  { keys: [['Tab'], ['Shift', 'Tab']], does: 'gehen wie überall auf der Seite weiter und zurück, auch aus dem Terminal' },
  { keys: [['Escape']], does: 'verlässt das Terminal' },
];

/**
 * The page's own keys (dialogs.js).
 * @type {KeyRow[]}
 */
export const pageKeys = [
  { keys: [['?']], does: 'öffnet diese Hilfe, außer im Terminal und in einem Textfeld' },
  { keys: [['Escape']], does: 'schließt einen Dialog wie diesen' },
];

/**
 * The chart's keys, with the chart in focus (chart/replay.js, chart/controls.js).
 * @param {string} page what Page Up and Page Down go by: "ein Durchlauf"
 * @returns {KeyRow[]}
 */
export function chartKeys(page) {
  return [
    { keys: [['ArrowRight'], ['ArrowLeft']], named: 'Pfeil rechts und links', does: 'ein Schritt' },
    { keys: [['PageUp'], ['PageDown']], named: 'Bild auf und ab', does: page },
    { keys: [['Home'], ['End']], named: 'Pos1 und Ende', does: 'der erste und letzte Stand' },
    { keys: [[' ']], named: 'Leertaste', does: 'Abspielen und Anhalten' },
  ];
}

/**
 * The chart's keys in one sentence's words, for its paragraph below the bars.
 * @param {string} page
 */
export function chartKeyWords(page) {
  return chartKeys(page).map((row) => `${row.named} ${row.does}`).join(', ');
}

/**
 * The keys while "Vorhersagen" asks (chart/prediction_mode.js).
 * @type {KeyRow[]}
 */
export const predictionKeys = [
  { keys: [['ArrowRight'], ['ArrowLeft']], does: 'wählen den Balken rechts und links daneben' },
  { keys: [['PageUp'], ['PageDown']], does: 'gehen zehn Balken nach rechts und links' },
  { keys: [['Home'], ['End']], does: 'wählen den ersten und den letzten Balken' },
  { keys: [['Enter'], [' ']], alike: true, does: 'nimmt den gewählten Balken als Antwort' },
  { keys: [['j'], ['n']], does: 'antworten Ja und Nein, auch auf den Knöpfen der Frage' },
];

/**
 * The key of the view "Quelltext", with the focus in it or in the chart (page/source_view.js).
 * @type {KeyRow[]}
 */
export const sourceKeys = [
  { keys: [['z']], does: 'sagt, welche Zeilen des Quelltexts markiert sind, wie der Knopf „Welche Zeile?“' },
];

/**
 * Every group of keys, for the help.
 * @param {string} page what Page Up and Page Down go by in the chart
 * @returns {KeyGroup[]}
 */
export function keyGroups(page) {
  return [
    { name: 'Im Terminal', rows: terminalKeys },
    { name: 'Auf der ganzen Seite', rows: pageKeys },
    { name: 'In der Grafik, wenn sie den Fokus hat (anklicken oder mit Tab hin)', rows: chartKeys(page) },
    { name: 'Beim Vorhersagen, mit der Grafik im Fokus', rows: predictionKeys },
    { name: 'Im Quelltext oder in der Grafik, mit dem Fokus dort', rows: sourceKeys },
  ];
}
