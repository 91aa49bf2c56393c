// @ts-check
// The page's dialogs (its dialog elements of the class "dialog"): the help, the
// notes for teachers, the privacy note and the accessibility statement. Each
// opens as a modal dialog: from a link to its fragment or a button whose
// aria-controls names it, from the page's address (index.html#datenschutz, for
// LIESMICH.txt), and the help by the key ? wherever the key is not typed into
// something. Esc or its button "Schließen" closes it, and the browser puts the
// focus back where it was before (both browsers do, for a modal dialog); Tab and
// Shift+Tab go round within it. Dialogs open on top of each other (the help
// links to the others) and close in turn.
import { Teardown } from '../shared/teardown.js';

const FOCUSABLE = 'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), '
  + 'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';
// Input elements that take no typed text, where ? is a key of the page.
const UNTYPED = ['checkbox', 'radio', 'range', 'button', 'submit', 'reset', 'color', 'file', 'image'];

/**
 * Whether a key goes into what has the focus as typed text: the terminal (it
 * hands every key to the program; xterm.js keeps them from the page, too), a
 * text field, an editable element.
 * @param {EventTarget | null} target
 */
function typedInto(target) {
  if (!(target instanceof HTMLElement)) {
    return false;
  }
  if (target.closest('#terminal, textarea, select') || target.isContentEditable) {
    return true;
  }
  return target instanceof HTMLInputElement && !UNTYPED.includes(target.type);
}

/**
 * The id that a fragment (#datenschutz) names, or '' for none.
 * @param {string} hash
 */
function named(hash) {
  try {
    return decodeURIComponent(hash.slice(1));
  } catch {
    return ''; // not a name of the page's: a stray %
  }
}

/**
 * What in a dialog the keyboard reaches, in order.
 * @param {HTMLDialogElement} dialog
 * @returns {HTMLElement[]}
 */
function reachable(dialog) {
  return [...dialog.querySelectorAll(FOCUSABLE)].filter((element) => element instanceof HTMLElement
    && element.getClientRects().length > 0 && element.closest('[hidden], [inert]') === null)
    .map((element) => /** @type {HTMLElement} */ (element));
}

export class PageDialogs {
  /**
   * @param {Document} page
   * @param {Record<string, () => void>} prepare what fills a dialog (by its id) before it is first opened
   */
  constructor(page, prepare) {
    this.teardown = new Teardown();
    this.page = page;
    /** @private */
    this.prepare = { ...prepare };
    /** @type {Map<string, HTMLDialogElement>} */
    this.dialogs = new Map();
    for (const dialog of page.querySelectorAll('dialog.dialog')) {
      if (dialog instanceof HTMLDialogElement) {
        this.bind(dialog);
      }
    }
    this.teardown.listen(page, 'click', (/** @type {MouseEvent} */ event) => this.clicked(event));
    this.teardown.listen(page, 'keydown', (/** @type {KeyboardEvent} */ event) => this.key(event));
    this.teardown.listen(window, 'hashchange', () => this.fromAddress());
    this.fromAddress();
  }

  /**
   * @private
   * @param {HTMLDialogElement} dialog
   */
  bind(dialog) {
    this.dialogs.set(dialog.id, dialog);
    for (const button of dialog.querySelectorAll('.dialog-schliessen')) {
      this.teardown.listen(button, 'click', () => dialog.close());
    }
    this.teardown.listen(dialog, 'keydown', (/** @type {KeyboardEvent} */ event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const all = reachable(dialog);
      const focused = this.page.activeElement;
      if (all.length === 0) {
        return;
      }
      const wrap = event.shiftKey
        ? (focused === all[0] || focused === dialog ? all[all.length - 1] : null)
        : (focused === all[all.length - 1] ? all[0] : null);
      if (wrap) {
        event.preventDefault();
        wrap.focus();
      }
    });
    this.teardown.add(() => {
      if (dialog.open) {
        dialog.close();
      }
    });
  }

  /**
   * Opens a dialog on top of the page (and of any dialog open), the focus in it.
   * @param {string} id
   * @returns {boolean} whether there is such a dialog
   */
  open(id) {
    const dialog = this.dialogs.get(id);
    if (!dialog) {
      return false;
    }
    if (dialog.open) {
      return true;
    }
    const fill = this.prepare[id];
    if (fill) {
      delete this.prepare[id];
      fill();
    }
    // The browser focuses its first control, "Schließen".
    dialog.showModal();
    dialog.scrollTop = 0;
    return true;
  }

  /** Whether a dialog is open. */
  get anyOpen() {
    return [...this.dialogs.values()].some((dialog) => dialog.open);
  }

  /**
   * A link to a dialog's fragment or a button that controls one opens it.
   * @private
   * @param {MouseEvent} event
   */
  clicked(event) {
    const target = event.target instanceof Element
      ? event.target.closest('a[href^="#"], button[aria-haspopup="dialog"][aria-controls]') : null;
    if (!(target instanceof HTMLElement)) {
      return;
    }
    const id = target instanceof HTMLAnchorElement ? named(target.hash)
      : target.getAttribute('aria-controls') ?? '';
    if (this.open(id)) {
      event.preventDefault();
    }
  }

  /**
   * ? opens the help, but where it is typed into something.
   * @private
   * @param {KeyboardEvent} event
   */
  key(event) {
    // AltGr, which some keyboards need for ?, comes as Ctrl and Alt together.
    if (event.key !== '?' || event.metaKey || event.ctrlKey !== event.altKey || typedInto(event.target)
      || this.anyOpen) {
      return;
    }
    if (this.open('hilfe')) {
      event.preventDefault();
    }
  }

  /** @private the dialog that the page's address names by its fragment */
  fromAddress() {
    const id = named(window.location.hash);
    if (id) {
      this.open(id);
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}
