// @ts-check
// What of the chart would give an answer away while the learner predicts: its
// printed line, the confirmed row, the position text and its announcement, and
// the buttons that step. Hidden and disabled while a question is put, given
// back when the mode ends.

/**
 * @typedef {Object} LockedParts
 * @property {import('./view.js').View} view
 * @property {import('./controls.js').Controls} controls
 * @property {HTMLElement} stand
 */

/**
 * @param {LockedParts} parts
 * @param {string} id the chart's id
 * @param {boolean} picking whether the learner picks a bar on the stand
 */
export function hideAnswers({ view, controls, stand }, id, picking) {
  for (const part of [view.position, view.printedLabel, view.printed, view.confirmedLabel, view.confirmedRow]) {
    part.hidden = true;
  }
  for (const button of [controls.first, controls.back, controls.play, controls.forward, controls.last]) {
    button.disabled = true;
  }
  controls.announcement.hidden = true;
  controls.announcement.textContent = '';
  stand.setAttribute('aria-describedby', `${id}-frage`);
  stand.setAttribute('aria-label', picking ? 'Balken wählen' : 'Stand der Werte');
}

/**
 * The chart as it is without the mode.
 * @param {LockedParts} parts
 * @param {string} id the chart's id
 */
export function showAnswers({ view, controls, stand }, id) {
  view.position.hidden = false;
  view.printedLabel.hidden = false;
  view.printed.hidden = false;
  controls.announcement.hidden = false;
  stand.setAttribute('aria-describedby', `${id}-position`);
  stand.setAttribute('aria-label', 'Stand der Werte');
  view.refresh();
  controls.update();
}
