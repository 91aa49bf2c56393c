// @ts-check
// The scripts that the page loads after its first paint (start.js), in the order
// they run. The page as one file (one_file.mjs) has the same ones inline, in the
// same order, but offline.js.
export const scripts = ['offline.js', 'xterm.js', 'addon-fit.js', 'page.js', 'chart.js'];
