// @ts-check
// The first chart as quick to make as the next. The first chart of a page took
// several times as long to make and to lay out as the next one (at 6x: 120 and
// 90 ms against 20 and 35; its code compiled, its fonts found), and it came in
// the first sort's start. So, once the page is idle after its load and before
// any run, one chart is made out of sight, fed a short run, laid out and drawn,
// and then it goes. Its box is transparent, inert and outside the accessibility
// tree; a start meanwhile ends it at once.
import { forms } from '../forms/forms.js';
import { hiddenBox } from '../shared/hidden_box.js';
import { nextTask } from '../shared/next_task.js';
import { Teardown } from '../shared/teardown.js';
import { create } from './chart.js';

// The program whose chart it makes and the short run it feeds it, as its form has them.
const [run] = forms.flatMap((form) => (form.chart?.warmUp ? [{ name: form.name, output: form.chart.warmUp }] : []));
// The frame that lays the chart out, the one that draws it, and one more.
const FRAMES = 3;

export class ChartWarmUp {
  constructor() {
    this.teardown = new Teardown();
    /** Resolves once the chart has gone. */
    this.over = new Promise((resolve) => this.teardown.add(() => resolve(undefined)));
  }

  /** Starts once the page is idle (at the latest after a second), unless it went before. */
  startWhenIdle() {
    this.teardown.idle(() => void this.start(), 1000, 0);
  }

  async start() {
    if (this.teardown.disposed || !run) {
      return;
    }
    const chart = this.teardown.register(create(hiddenBox(this.teardown, '27em', '40em'), run.name));
    // made and fed in two tasks
    await nextTask();
    if (this.teardown.disposed) {
      return;
    }
    chart.feed(new TextEncoder().encode(run.output));
    chart.finish();
    let frames = 0;
    const frame = () => {
      frames++;
      if (frames < FRAMES) {
        pending = requestAnimationFrame(frame);
      } else {
        this.dispose();
      }
    };
    let pending = requestAnimationFrame(frame);
    this.teardown.add(() => cancelAnimationFrame(pending));
  }

  dispose() {
    this.teardown.dispose();
  }
}
