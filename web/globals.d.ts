// The global that the terminal's script defines where a page loads it as a
// classic script (xterm.js), typed by the declarations that its package ships.
declare const Terminal: typeof import('@xterm/xterm').Terminal;
type Terminal = import('@xterm/xterm').Terminal;
