// The globals that the terminal's scripts define where a page loads them as
// classic scripts (xterm.js, xterm-pty's index.js), typed by the declarations
// that their packages ship.
declare const Terminal: typeof import('@xterm/xterm').Terminal;
type Terminal = import('@xterm/xterm').Terminal;
declare const openpty: typeof import('xterm-pty').openpty;
declare const Termios: typeof import('xterm-pty').Termios;
type Termios = import('xterm-pty').Termios;
