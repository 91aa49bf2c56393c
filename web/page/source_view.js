// @ts-check
// The view "Quelltext" below the terminal: the C++ source of the program last
// started, as the build compiled it (@algodemos/sources), the files its form
// names, each with line numbers, highlighted once the view is opened (so the
// first paint stays light), each savable as it is. The calls of the frame's
// functions that the form names link to their definitions, and back. Each
// line is an element of its own; the statements that printed the line the
// chart stands on (or, while the program runs and no step is chosen, the last
// line printed) are marked, with what the trace read at that step beside
// them, and said only when the learner asks ("Welche Zeile?", or Z).
import hljs from 'highlight.js/lib/core';
import cpp from 'highlight.js/lib/languages/cpp';
import { marks, sources } from '@algodemos/sources';
import { saveFile } from '../shared/files.js';
import { element } from '../shared/dom.js';
import { Teardown } from '../shared/teardown.js';
import { formOf } from '../forms/forms.js';

hljs.registerLanguage('cpp', cpp);

/** @param {string} path */
const anchorOf = (path) => path.replace(/[^A-Za-z0-9]+/g, '-').toLowerCase();

/**
 * The highlighted code as one element per line, each line's line feed in it,
 * an element that spans lines split into one part per line.
 * @param {HTMLElement} code
 */
function splitLines(code) {
  /** @type {HTMLElement[]} */
  const lines = [];
  /** @type {Element[]} the elements around the text reached, in code */
  const path = [];
  /** @type {Element[]} their parts in the line being made, the line first */
  let open = [];
  const begin = () => {
    const line = element('span', 'quelltext-zeile');
    line.dataset.zeile = String(lines.length + 1);
    lines.push(line);
    open = [line];
    for (const outer of path) {
      const part = /** @type {Element} */ (outer.cloneNode(false));
      open[open.length - 1].append(part);
      open.push(part);
    }
  };
  /** @param {Node} node */
  const walk = (node) => {
    for (const child of [...node.childNodes]) {
      if (child instanceof Text) {
        child.data.split('\n').forEach((piece, i) => {
          if (i > 0) {
            open[open.length - 1].append('\n');
            begin();
          }
          if (piece !== '') {
            open[open.length - 1].append(piece);
          }
        });
      } else if (child instanceof Element) {
        const part = /** @type {Element} */ (child.cloneNode(false));
        open[open.length - 1].append(part);
        path.push(child);
        open.push(part);
        walk(child);
        open.pop();
        path.pop();
      }
    }
  };
  begin();
  walk(code);
  if (lines[lines.length - 1].textContent === '') {
    lines.pop();
  }
  code.replaceChildren(...lines);
}

export class SourceView {
  /**
   * @param {HTMLDetailsElement} box the view's <details>, its <summary> first
   * @param {(text: string) => void} announce says a text in the page's polite live region
   * @param {HTMLElement[]} keyed where Z asks which line is marked: the view, and the chart's place
   */
  constructor(box, announce = () => {}, keyed = [box]) {
    this.box = box;
    this.announce = announce;
    this.teardown = new Teardown();
    /** @type {string | null} the program shown, or null */
    this.program = null;
    this.drawn = false;
    /** what the drawing of one program made: undone when another program is shown */
    this.parts = new Teardown();
    this.teardown.add(() => this.parts.dispose());
    this.teardown.listen(box, 'toggle', () => this.draw());
    /** @type {{kinds: string[], values: string}} what is marked */
    this.marked = { kinds: [], values: '' };
    /** @type {HTMLElement[]} the lines marked */
    this.markedLines = [];
    /** @type {HTMLElement | null} the words beside the mark */
    this.state = null;
    /** the last line printed so far, and whether input was read since */
    this.lastLine = '';
    this.answered = false;
    /** the end of what was printed after its last line feed */
    this.rest = '';
    this.decoder = new TextDecoder();
    this.teardown.listen(document, 'algodemos-markierung', (event) => {
      if (event.detail.program === this.program) {
        this.mark(event.detail.kinds, event.detail.values);
      }
    });
    this.teardown.listen(document, 'algodemos-ausgabe', (event) => this.heard(event.detail.program, event.detail.bytes));
    for (const place of keyed) {
      this.teardown.listen(place, 'keydown', (event) => {
        if ((event.key === 'z' || event.key === 'Z') && !event.ctrlKey && !event.altKey && !event.metaKey
          && this.program !== null) {
          event.preventDefault();
          this.say();
        }
      });
    }
  }

  /** @param {string} name the program started */
  show(name) {
    const files = formOf(name)?.source.files ?? [];
    this.lastLine = '';
    this.answered = false;
    this.rest = '';
    this.decoder = new TextDecoder();
    this.mark([], '');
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
    this.state = element('p', 'quelltext-stand');
    const ask = /** @type {HTMLButtonElement} */ (element('button', 'quelltext-welche-zeile', 'Welche Zeile?'));
    ask.type = 'button';
    this.parts.listen(ask, 'click', () => this.say());
    const words = element('span', 'quelltext-stand-text');
    this.state.append(ask, ' ', words);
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
      splitLines(code);
      code.dataset.datei = path;
      const pre = element('pre', 'quelltext-text');
      pre.append(code);
      const scroller = element('div', 'quelltext-rolle');
      scroller.tabIndex = 0;
      scroller.setAttribute('role', 'region');
      scroller.setAttribute('aria-label', `Quelltext ${path}`);
      scroller.append(gutter, pre);
      part.append(heading, save, scroller);
      if (path === own) {
        part.append(this.state); // below the program's own code, before the frame's
      }
      this.box.append(part);
    }
    this.mark(this.marked.kinds, this.marked.values);
  }

  /**
   * Marks the statements of these kinds of line (the program's form names
   * them, the build found their lines), with the values read at that step;
   * no kind, no mark. Nothing is said: say() does, when asked.
   * @param {string[]} kinds
   * @param {string} values in words, '' for none
   */
  mark(kinds, values) {
    this.marked = { kinds, values };
    for (const line of this.markedLines) {
      line.classList.remove('quelltext-markiert');
      line.removeAttribute('aria-current');
    }
    this.markedLines = [];
    if (!this.drawn || this.program === null) {
      return;
    }
    const found = marks[this.program] ?? {};
    for (const kind of kinds) {
      const at = found[kind];
      const code = at && [...this.box.querySelectorAll('code')].find((node) => node.dataset.datei === at.file);
      const line = code?.children[at.line - 1];
      if (line instanceof HTMLElement) {
        line.classList.add('quelltext-markiert');
        line.setAttribute('aria-current', 'true');
        this.markedLines.push(line);
      }
    }
    this.keepInView();
    const words = this.state?.lastElementChild;
    if (words) {
      words.textContent = this.markedLines.length === 0 ? 'Keine Zeile markiert.'
        : `Markiert: ${this.where()}.${values === '' ? '' : ` Aus der Ausgabe gelesen: ${values}.`}`;
    }
  }

  /**
   * Scrolls each code box, not the page, to its first marked line where that is out of sight.
   * @private
   */
  keepInView() {
    if (!this.box.open) {
      return;
    }
    /** @type {Set<Element>} */
    const boxes = new Set();
    for (const line of this.markedLines) {
      const scroller = line.closest('.quelltext-rolle');
      if (scroller && !boxes.has(scroller)) {
        boxes.add(scroller);
        const seen = scroller.getBoundingClientRect();
        const at = line.getBoundingClientRect();
        if (at.top < seen.top || at.bottom > seen.bottom) {
          scroller.scrollTop += at.top - seen.top - seen.height / 3;
        }
      }
    }
  }

  /** @private the lines marked, by number and file */
  where() {
    const at = this.markedLines.map((line) => ({
      file: /** @type {HTMLElement} */ (line.parentElement).dataset.datei ?? '', line: line.dataset.zeile ?? '',
    }));
    const files = [...new Set(at.map((one) => one.file))];
    return files.map((file) => {
      const numbers = at.filter((one) => one.file === file).map((one) => one.line);
      return `${numbers.length === 1 ? 'Zeile' : 'Zeilen'} ${numbers.join(', ')} in ${file}`;
    }).join(', ');
  }

  /** Says in the live region which lines are marked, their text and the values beside them. */
  say() {
    if (this.markedLines.length === 0) {
      this.announce('Keine Zeile des Quelltexts ist markiert.');
      return;
    }
    const texts = this.markedLines.map((line) => `Zeile ${line.dataset.zeile}: ${(line.textContent ?? '').trim()}`);
    const values = this.marked.values === '' ? '' : ` Aus der Ausgabe gelesen: ${this.marked.values}.`;
    this.announce(`Markiert im Quelltext: ${texts.join('; ')}.${values}`);
  }

  /**
   * The program waits for input (true) or runs on (false): after a wait, what
   * it printed last has been answered.
   * @param {boolean} waiting
   */
  waiting(waiting) {
    if (!waiting && this.lastLine !== '') {
      this.answered = true;
      this.follow();
    }
  }

  /**
   * @private
   * @param {string} program
   * @param {Uint8Array} bytes
   */
  heard(program, bytes) {
    if (program !== this.program || !formOf(program)?.source.follow) {
      return;
    }
    const lines = (this.rest + this.decoder.decode(bytes, { stream: true })).split('\n');
    this.rest = lines[lines.length - 1];
    this.lastLine = lines.filter((line) => line.trim() !== '').pop() ?? this.lastLine;
    this.answered = false;
    this.follow();
  }

  /** @private the mark of the last line printed, where the form says it */
  follow() {
    const kind = formOf(this.program)?.source.follow?.(this.lastLine, this.answered) ?? null;
    if (kind !== null) {
      this.mark([kind], '');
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
