// @ts-check
// The view "Quelltext" below the terminal: the C++ source of the program last
// started, as the build compiled it (@algodemos/sources), the files its form
// names, each with line numbers, highlighted once the view is opened (so the
// first paint stays light), each savable as it is. The calls of the frame's
// functions that the form names link to their definitions, and back.
import hljs from 'highlight.js/lib/core';
import cpp from 'highlight.js/lib/languages/cpp';
import { sources } from '@algodemos/sources';
import { saveFile } from '../shared/files.js';
import { element } from '../shared/dom.js';
import { Teardown } from '../shared/teardown.js';
import { formOf } from '../forms/forms.js';

hljs.registerLanguage('cpp', cpp);

/** @param {string} path */
const anchorOf = (path) => path.replace(/[^A-Za-z0-9]+/g, '-').toLowerCase();

export class SourceView {
  /** @param {HTMLDetailsElement} box the view's <details>, its <summary> first */
  constructor(box) {
    this.box = box;
    this.teardown = new Teardown();
    /** @type {string | null} the program shown, or null */
    this.program = null;
    this.drawn = false;
    /** what the drawing of one program made: undone when another program is shown */
    this.parts = new Teardown();
    this.teardown.add(() => this.parts.dispose());
    this.teardown.listen(box, 'toggle', () => this.draw());
  }

  /** @param {string} name the program started */
  show(name) {
    const files = formOf(name)?.source.files ?? [];
    if (name === this.program || files.length === 0) {
      return;
    }
    this.program = name;
    this.drawn = false;
    this.box.hidden = false;
    const summary = /** @type {HTMLElement} */ (this.box.firstElementChild);
    summary.textContent = `Quelltext von ${name}`;
    [...this.box.children].slice(1).forEach((child) => child.remove());
    this.parts.dispose();
    this.parts = new Teardown();
    this.draw();
  }

  draw() {
    if (!this.box.open || this.drawn || this.program === null) {
      return;
    }
    this.drawn = true;
    const form = formOf(this.program);
    const texts = sources[this.program] ?? {};
    const paths = (form?.source.files ?? []).filter((path) => path in texts);
    const frame = form?.source.frame ?? [];
    const own = paths[0];
    for (const path of paths) {
      const text = texts[path];
      const file = path.slice(path.lastIndexOf('/') + 1);
      const part = element('section', 'quelltext-datei');
      part.id = `quelltext-${anchorOf(path)}`;
      const heading = element('h3', '', path);
      const save = /** @type {HTMLButtonElement} */ (element('button', '',
        path === own ? 'Quelltext speichern' : `${file} speichern`));
      save.type = 'button';
      this.parts.listen(save, 'click', () => saveFile(new Blob([text], { type: 'text/x-c++src' }), file));
      const lines = text.endsWith('\n') ? text.split('\n').length - 1 : text.split('\n').length;
      const gutter = element('pre', 'quelltext-nummern', Array.from({ length: lines }, (_, i) => i + 1).join('\n'));
      gutter.setAttribute('aria-hidden', 'true');
      const code = element('code', 'quelltext-code hljs language-cpp');
      code.innerHTML = hljs.highlight(text, { language: 'cpp', ignoreIllegals: true }).value;
      this.link(code, frame, path === own ? 'aufruf' : 'definition', paths);
      const pre = element('pre', 'quelltext-text');
      pre.append(code);
      const scroller = element('div', 'quelltext-rolle');
      scroller.tabIndex = 0;
      scroller.setAttribute('role', 'region');
      scroller.setAttribute('aria-label', `Quelltext ${path}`);
      scroller.append(gutter, pre);
      part.append(heading, save, scroller);
      this.box.append(part);
    }
  }

  /**
   * The frame's names in code as links: in the program's own file each call
   * to its definition, in the frame's file each definition back to the first call.
   * @param {HTMLElement} code
   * @param {string[]} names
   * @param {'aufruf' | 'definition'} kind
   * @param {string[]} paths
   */
  link(code, names, kind, paths) {
    if (names.length === 0 || paths.length < 2) {
      return;
    }
    const pattern = new RegExp(`\\b(${names.join('|')})\\b`, 'g');
    const walker = document.createTreeWalker(code, NodeFilter.SHOW_TEXT);
    /** @type {Text[]} */
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      texts.push(/** @type {Text} */ (node));
    }
    /** @type {Set<string>} */
    const anchored = new Set();
    for (const node of texts) {
      const value = node.data;
      pattern.lastIndex = 0;
      if (node.parentElement?.closest('.hljs-comment, .hljs-string') || !pattern.test(value)) {
        continue;
      }
      pattern.lastIndex = 0;
      const pieces = document.createDocumentFragment();
      let at = 0;
      for (const match of value.matchAll(pattern)) {
        const name = match[1];
        pieces.append(value.slice(at, match.index));
        const link = document.createElement('a');
        link.textContent = name;
        const other = kind === 'aufruf' ? 'definition' : 'aufruf';
        link.href = `#quelltext-${other}-${name}`;
        link.dataset.ziel = `quelltext-${other}-${name}`;
        if (!anchored.has(name) && !document.getElementById(`quelltext-${kind}-${name}`)) {
          link.id = `quelltext-${kind}-${name}`;
          anchored.add(name);
        }
        pieces.append(link);
        at = /** @type {number} */ (match.index) + name.length;
      }
      pieces.append(value.slice(at));
      node.replaceWith(pieces);
    }
  }

  dispose() {
    this.teardown.dispose();
  }
}
