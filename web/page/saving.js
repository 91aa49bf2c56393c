// @ts-check
// The run as a file: what it showed (the program's output and the echo of the
// typed lines), named after the program and the time it started.

import { joinBytes } from '../shared/bytes.js';
import { saveFile, timeStamp } from '../shared/files.js';

/** @param {import('./run.js').Run} run */
export function saveRun(run) {
  saveFile(new Blob([/** @type {BlobPart} */ (joinBytes(run.shown))], { type: 'text/plain;charset=utf-8' }),
    `${run.program.name}_${timeStamp(run.started)}.txt`);
}
