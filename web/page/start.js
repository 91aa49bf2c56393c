// @ts-check
// The page's start, inline in the site's index.html (the build writes its bundle
// into <script id="skripte">), so that it runs at the parse, before any other
// script. The page's scripts come after its first paint, so that its text is on
// the screen before they are parsed: in their order (scripts.js), each run when
// the one before has run; then the event 'algodemos-skripte', and the root's
// data-skripte says that all came. Meanwhile the choice of programs is shown
// (else only once the page's script has bound it), and a click on a program is
// answered at once: the status line says that it loads, and the page starts it
// once its scripts are there (page/main.js); should they not come, the choice
// goes and the status line says again what is missing.
import { scripts } from './scripts.js';

const status = /** @type {HTMLElement} */ (document.getElementById('meldung'));
const missing = [...status.childNodes];
/** @param {MouseEvent} event */
const early = (event) => {
  const button = event.target instanceof Element
    ? /** @type {HTMLElement | null} */ (event.target.closest('button[data-programm]')) : null;
  if (button && !window.algodemos) {
    window.algodemosEarlyClick = button.dataset.programm;
    status.textContent = `${button.dataset.programm} wird geladen …`;
  }
};
const choice = /** @type {HTMLElement} */ (document.getElementById('auswahl'));
choice.classList.add('auswahl-wartet');
choice.addEventListener('click', early);
let loaded = false;
const load = () => {
  if (loaded) {
    return;
  }
  loaded = true;
  scripts.forEach((name, at) => {
    const script = document.createElement('script');
    script.src = name;
    script.async = false;
    if (at === scripts.length - 1) {
      script.onload = script.onerror = () => {
        choice.removeEventListener('click', early);
        choice.classList.remove('auswahl-wartet');
        if (!window.algodemos && window.algodemosEarlyClick) {
          status.replaceChildren(...missing);
        }
        document.documentElement.dataset.skripte = 'da';
        document.dispatchEvent(new Event('algodemos-skripte'));
      };
    }
    document.body.append(script);
  });
};
requestAnimationFrame(() => setTimeout(load));
setTimeout(load, 500); // a page not shown draws no frame
