// What the browser tests' functions that run in the page (puppeteer's
// evaluate) keep on its window, each set by the test before it reads it.

interface Window {
  /** axe-core, added by the harness (axeViolations). */
  axe: typeof import('axe-core');
  /** The durations of the page's long tasks (watchLongTasks) and their observer. */
  longTasks: number[];
  longTaskObserver: PerformanceObserver;
}
interface Window {
  /** The calls of the service worker's register (offline_test.mjs). */
  registrations: number;
}
interface Window {
  /** The page's events as heard (page_events_test.mjs), and the writes of each program. */
  heard: { type: string; program: string; status?: number; interrupted?: boolean; exitStatus?: number | null;
    message?: string | null; focus?: string | null }[];
  written: Record<string, Uint8Array[]>;
}
interface Window {
  /** The runs started and ended, when the last ended, and how long after it a key went down (start_guard_test.mjs). */
  runCount: { started: number; ended: number; endedAt: number; keyAfter?: number };
  /** The factors of the text-size events (text_size_test.mjs). */
  factors: number[];
}
/** What a hidden box of the page's idle work was like when it came (warm_up_test.mjs). */
interface WarmUpFacts {
  hidden: string | null; inert: boolean; opacity: string; pointer: string; focused: boolean;
}
interface Window {
  /** The page's warm-up as it came, and whether its box was there right after a click (warm_up_test.mjs). */
  warmUp: { seen: boolean; facts: WarmUpFacts | null; afterClick: boolean | null };
  /** Every hidden box of the idle work, what it holds and what it was like. */
  warmUpBoxes: { kind: string; facts: WarmUpFacts }[];
  /** Every chart made: the idle page's, in its hidden box, or a run's, beside the terminal. */
  chartsMade: ({ hidden: string | null; inert: boolean; opacity: string } | { beside: string | undefined })[];
}
interface Window {
  /** The frames the chart's script asked for (chart_test.mjs). */
  chartFrames: number;
}
interface Window {
  /** What each ResizeObserver the page made observes (chart_test.mjs). */
  observed: Map<Element, ResizeObserver>;
}
/** A run as the parser's case follows it: what it wrote and what its chart's reader was fed (chart_test.mjs). */
interface FollowedRun {
  number: number; program: string; written: Uint8Array[]; fed: Uint8Array[]; parser: number;
}
interface Window {
  runs: FollowedRun[];
  /** What was fed outside the runs' charts. */
  strayFeeds: string[];
  /** The garbage collector, where Chromium runs with --js-flags=--expose-gc. */
  gc: () => void;
}
interface Window {
  /** The timers the page set since the first count (predict_test.mjs), and the number of each still to come by its id. */
  timersSet: number;
  timersPending: Map<number, number>;
}
interface Window {
  /** The time from Enter to the first prime on the screen, and to the summary (browser_test.mjs). */
  firstPrime: Promise<number>;
  searchTime: Promise<number>;
}
interface Window {
  /** What the status line said, change by change (browser_test.mjs). */
  said: (string | null)[];
  /** The workers the page made. */
  workersMade: number;
  /** The chart's place as the click that started a sort left it. */
  inClick: { chart: boolean; held: number; beside: boolean | undefined };
  /** Each write to the terminal: whether it came in a worker's message, and its text. */
  writes: [boolean, string][];
  /** Whether the page is handling a message of a worker just now. */
  inWorkerMessage: boolean;
}
interface Window {
  /** The chart's first control that Tab reaches (browser_test.mjs). */
  firstControl: HTMLElement;
}
interface Window {
  /** The faults of the page as the collector put first into it caught them (webkit_driver.mjs), and the files it saved as its links gave them (webkit_test.mjs). */
  algodemosFaults: string[];
  saved: { name: string; type: string; size: number; head: number[] }[];
  /** Each text a live region held after a change, with the region's id or class (reader_speech_test.mjs). */
  speechLog: { region: string; text: string }[];
}
