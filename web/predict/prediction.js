// @ts-check
// The mode "Vorhersagen" without its picture: the run replayed from its first
// state, a question before each step, each answer judged by the line the
// program printed. It reads the trace as it stands at each call, so while the
// program still prints, the questions grow with the trace; a trace that ended
// early (Ctrl-C) has only the questions whose answers it printed.
//
// pickmin: one question per step. swapwatch: one pass, the first unless the
// learner moves on with nextPass(); before it a guess at its last unsorted
// value, judged when the learner leaves the pass, then one question per
// comparison. The guess waits for the row that closes the pass; a pass cut
// short has none. Which of the two a program has is its form's (forms/).

import { formOf } from '../forms/forms.js';
import { exchangeQuestion, minimumQuestion, passStart, rightmostQuestion } from './questions.js';
import { summarize } from './summary.js';
import { judge, note, skip } from './verdicts.js';

export { summaryText } from './summary.js';

/** @typedef {import('../trace/trace.js').Trace} Trace */
/** @typedef {import('./questions.js').Question} Question */
/** @typedef {import('./verdicts.js').Verdict} Verdict */
/** @typedef {import('./summary.js').Summary} Summary */

export class Prediction {
  /** @param {Trace} trace the trace of the run's output, of pickmin or swapwatch */
  constructor(trace) {
    const questions = formOf(trace.program)?.questions;
    if (!questions) {
      throw new Error(`no questions for ${trace.program}`);
    }
    /** @readonly */
    this.trace = trace;
    /** @private minimum: a question per step; passes: pass by pass */
    this.questions = questions;
    /** pickmin: the step asked next; swapwatch: the pass, from 1 */
    this.group = 1;
    /** @private swapwatch: the comparison asked next, -1 for the guess before the pass */
    this.index = -1;
    /** @private @type {Verdict[]} the verdicts so far, a guess noted in its place until judged */
    this.verdicts = [];
  }

  /**
   * The question to put now, or null when there is none: see phase.
   * @returns {Question | null}
   */
  question() {
    const trace = this.trace;
    if (trace.size === 0 || this.group >= trace.size) {
      return null;
    }
    if (this.questions === 'minimum') {
      return minimumQuestion(trace, this.group);
    }
    if (this.index < 0) {
      const guess = rightmostQuestion(trace, this.group);
      if (guess !== null || !this.closed()) {
        return guess;
      }
    }
    const j = Math.max(this.index, 0);
    return j < trace.size - this.group ? exchangeQuestion(trace, this.group, j) : null;
  }

  /**
   * Where the questions stand: question, there is one; waiting, the program
   * has still to print its answer; end, there is none to come (on swapwatch,
   * perhaps in the next pass).
   * @returns {'question' | 'waiting' | 'end'}
   */
  get phase() {
    if (this.question() !== null) {
      return 'question';
    }
    const size = this.trace.size;
    const through = size > 0 && (this.group >= size ||
      (this.questions === 'passes' && this.index >= size - this.group));
    return through || this.closed() ? 'end' : 'waiting';
  }

  /** Whether swapwatch has a pass after this one, printed or still to come. */
  get canNextPass() {
    const { size, steps } = this.trace;
    return this.questions === 'passes' && size > 0 && this.group < size - 1 &&
      (!this.closed() || steps.length > passStart(size, this.group + 1));
  }

  /**
   * The learner's answer to the question put now.
   * @param {number | boolean} choice a position (reply 'bar') or Ja/Nein (reply 'yesno')
   * @returns {Verdict[]} the verdicts it brings, in order; the last one's state is the one to draw
   */
  answer(choice) {
    const question = this.current();
    if (question.kind === 'rightmost') {
      return this.record(note(this.trace, question, Number(choice)));
    }
    return this.record(judge(this.trace, question, choice));
  }

  /**
   * The learner skips the question put now.
   * @returns {Verdict[]} as answer()
   */
  skip() {
    return this.record(skip(this.trace, this.current()));
  }

  /**
   * swapwatch: on to the next pass, from its start; the rest of this one is not asked.
   * @returns {Verdict[]} the guess before this pass, now judged, if there was one
   */
  nextPass() {
    if (!this.canNextPass) {
      throw new Error(`no pass after pass ${this.group} of ${this.trace.program}`);
    }
    const judged = this.settle();
    this.group++;
    this.index = -1;
    return judged;
  }

  /**
   * The summary of the answers so far; a guess before the pass being asked
   * is judged in it too.
   * @returns {Summary}
   */
  summary() {
    return summarize(this.trace.program, this.verdicts.map((v) => this.judged(v)));
  }

  /** @private */
  closed() {
    return this.trace.ended || this.trace.error !== null;
  }

  /** @private */
  current() {
    const question = this.question();
    if (question === null) {
      throw new Error(`no question to answer (${this.phase})`);
    }
    return question;
  }

  /**
   * @private
   * @param {Verdict} verdict
   * @returns {Verdict[]}
   */
  record(verdict) {
    this.verdicts.push(verdict);
    const question = verdict.question;
    if (question.kind === 'minimum') {
      this.group++;
      return [verdict];
    }
    this.index = question.kind === 'rightmost' ? 0 : question.positions[0] + 1;
    return this.index === this.trace.size - this.group ? [verdict, ...this.settle()] : [verdict];
  }

  /**
   * The guess before the pass, judged by the pass's closing row.
   * @private
   * @returns {Verdict[]}
   */
  settle() {
    const at = this.verdicts.findIndex((v) => v.result === 'noted');
    if (at < 0) {
      return [];
    }
    this.verdicts[at] = this.judged(this.verdicts[at]);
    return [this.verdicts[at]];
  }

  /**
   * @private
   * @param {Verdict} verdict
   */
  judged(verdict) {
    return verdict.result === 'noted' ? judge(this.trace, verdict.question, Number(verdict.choice)) : verdict;
  }
}
