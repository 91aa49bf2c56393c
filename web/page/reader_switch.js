// @ts-check
// The switch of the terminal's screen-reader mode (#vorlesen), remembered
// across reloads.

import { Teardown } from '../shared/teardown.js';
import { remember, remembered } from './settings.js';

const KEY = 'algodemos-vorlesen';

export class ReaderSwitch {
  /**
   * @param {HTMLInputElement} input
   * @param {Terminal} terminal
   */
  constructor(input, terminal) {
    this.teardown = new Teardown();
    input.checked = remembered(KEY) === 'an';
    terminal.options.screenReaderMode = input.checked;
    this.teardown.listen(input, 'change', () => {
      terminal.options.screenReaderMode = input.checked;
      remember(KEY, input.checked ? 'an' : 'aus');
    });
  }

  dispose() {
    this.teardown.dispose();
  }
}
