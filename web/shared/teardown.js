// @ts-check
// What a unit made and must undo when it goes: each listener, timer, observer,
// element or unit of its own is registered here where it is made, and
// dispose() undoes them all, the last made first.

export class Teardown {
  constructor() {
    /** @type {(() => void)[]} */
    this.undo = [];
    this.disposed = false;
  }

  /**
   * Registers what undoes a thing just made; after dispose() it is undone at once.
   * @param {() => void} undo
   */
  add(undo) {
    if (this.disposed) {
      undo();
    } else {
      this.undo.push(undo);
    }
  }

  /**
   * Registers a unit made for this one, its child: disposed with it.
   * @template {{dispose(): void}} T
   * @param {T} child
   * @returns {T} the child
   */
  register(child) {
    this.add(() => child.dispose());
    return child;
  }

  /**
   * Listens, and registers the removal of the listener.
   * @template {EventTarget} T
   * @param {T} target
   * @param {string} type
   * @param {(event: any) => void} listener
   * @param {AddEventListenerOptions} [options]
   */
  listen(target, type, listener, options) {
    target.addEventListener(type, listener, options);
    this.add(() => target.removeEventListener(type, listener, options));
  }

  /**
   * A timer, cleared at dispose() if it has not fired by then.
   * @param {() => void} callback
   * @param {number} delay
   * @returns {number}
   */
  timeout(callback, delay) {
    const timer = setTimeout(callback, delay);
    this.add(() => clearTimeout(timer));
    return /** @type {number} */ (/** @type {unknown} */ (timer));
  }

  /**
   * Work once the browser is idle, at the latest after timeout ms; where the
   * browser cannot tell (not every one has requestIdleCallback), after fallback
   * ms. Not done after dispose().
   * @param {() => void} work
   * @param {number} timeout
   * @param {number} fallback
   */
  idle(work, timeout, fallback) {
    if (typeof requestIdleCallback === 'function') {
      const handle = requestIdleCallback(work, { timeout });
      this.add(() => cancelIdleCallback(handle));
    } else {
      this.timeout(work, fallback);
    }
  }

  /** Undoes everything registered, the last first; later calls do nothing. */
  dispose() {
    if (this.disposed) {
      return;
    }
    this.disposed = true;
    while (this.undo.length > 0) {
      /** @type {() => void} */ (this.undo.pop())();
    }
  }
}
