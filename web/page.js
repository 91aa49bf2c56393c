// The page of the web edition: a choice of the five programs and a terminal in
// which the chosen one runs, unchanged, on a pty with a line discipline.
import { openpty } from './xterm-pty.mjs';

const programs = [
  ['twinrun', 'Bubblesort und Selectionsort von je 1000 Zufallswerten, jeder mit Zeitbericht.'],
  ['pickmin', 'Selectionsort von 10 Zufallswerten, jede Minimumsuche und jeder Tausch gezeigt.'],
  ['swapwatch', 'Bubblesort von 100 Zufallswerten, jeder Vergleich und jeder Durchlauf gezeigt.'],
  ['swapclock', 'Bubblesort von 1000 Zufallswerten ohne Zwischenschritte, mit Zeitmessung.'],
  ['primehunt', 'Primzahlen zwischen zwei Grenzen, gefunden durch Probedivision.'],
];

const choice = document.getElementById('auswahl');
const message = document.getElementById('meldung');
const again = document.getElementById('neu');
const screen = document.getElementById('terminal');

let terminal = null;
let last = null;
let run = 0;

async function start(name) {
  const thisRun = ++run;
  last = name;
  again.hidden = true;
  if (terminal) {
    terminal.dispose();
  }
  // 104 columns: a prompt of primehunt and its answer fill more than 80, and a
  // multiple of 8 keeps a blank between two values of a number row where it wraps.
  terminal = new Terminal({ cols: 104, rows: 30, scrollback: 20000, fontFamily: 'monospace', fontSize: 14 });
  window.algodemos.terminal = terminal;
  terminal.open(screen);
  const { master, slave } = openpty();
  terminal.loadAddon(master);
  // What the program writes, byte for byte, is also kept for the browser test.
  const written = [];
  window.algodemos.written = written;
  const pty = {
    get readable() {
      return slave.readable;
    },
    read: (length) => slave.read(length),
    onReadable: (listener) => slave.onReadable(listener),
    write: (bytes) => {
      written.push(...bytes);
      slave.write(bytes);
    },
  };
  terminal.focus();
  message.textContent = `${name} laeuft.`;
  const factory = (await import(`./${name}.js`)).default;
  const program = await factory({ pty });
  // main runs through Asyncify: the promise holds its return value, the exit status.
  const status = await program.ccall('main', 'number', [], [], { async: true });
  if (thisRun === run) {
    message.textContent = `${name} ist beendet, Exit-Status ${status}.`;
    again.hidden = false;
    window.algodemos.exitStatus = status;
  }
}

for (const [name, text] of programs) {
  const button = document.createElement('button');
  button.textContent = name;
  button.id = `start-${name}`;
  button.addEventListener('click', () => start(name));
  const line = document.createElement('span');
  line.textContent = text;
  choice.append(button, line);
}
again.addEventListener('click', () => start(last));

// For the browser test: the terminal's lines, a wrapped line joined again.
window.algodemos = {
  terminal: null,
  exitStatus: null,
  written: [],
  // What the program wrote, as text.
  output() {
    return new TextDecoder().decode(Uint8Array.from(this.written));
  },
  lines() {
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let i = 0; i < buffer.length; i++) {
      const line = buffer.getLine(i);
      const text = line.translateToString(false);
      if (line.isWrapped && lines.length > 0) {
        lines[lines.length - 1] += text;
      } else {
        lines.push(text);
      }
    }
    return lines.map((line) => line.trimEnd());
  },
};
