// @ts-check
// Keys that belong to the page, not to the program: copy and paste as a PC has
// them, Tab and Shift+Tab as on any page (none of the programs needs a typed
// TAB; one arrives by pasting), and a way out of the terminal for the keyboard.
// The terminal's key handler: false where the browser (or the page) takes the key.

/**
 * @typedef {object} KeyPage
 * @property {() => boolean} selection whether the terminal has a selection
 * @property {() => void} leave moves the focus out of the terminal (Escape)
 */

/**
 * @param {KeyPage} page
 * @returns {(event: KeyboardEvent) => boolean}
 */
export function pageKeys(page) {
  return (event) => {
    const key = event.key.toLowerCase();
    const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
    if (ctrl && key === 'c' && page.selection()) {
      return false; // the browser copies the selection
    }
    if ((ctrl && key === 'v') || (event.shiftKey && key === 'insert')) {
      return false; // the browser pastes, and the terminal types what it pastes
    }
    if (key === 'escape') {
      if (event.type === 'keydown') {
        page.leave();
      }
      event.preventDefault();
      return false;
    }
    // WebKitGTK names Shift+Tab's key "Unidentified"; its code is Tab.
    if (key === 'tab' || event.code === 'Tab') {
      return false; // the browser moves the focus
    }
    return true;
  };
}
