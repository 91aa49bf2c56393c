// @ts-check
// The rest of a piece of work in a task of its own, after what the browser has
// waiting (a frame, a click): the page's work while it is idle comes in short
// tasks, so that a click meanwhile is answered at once.

/** @returns {Promise<void>} resolves in a new task */
export function nextTask() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}
