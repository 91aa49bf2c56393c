// @ts-check
// The part of a canvas's 2D context that the chart paints with, writing SVG
// instead of pixels, so that one painting makes both the PNG and the SVG. Text
// is measured by a real canvas, so that both are laid out alike. Arcs are full
// circles: the chart draws no others.

/** @param {string} text */
function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/** @param {number} n */
function num(n) {
  return String(Math.round(n * 100) / 100);
}

export class SvgContext {
  /**
   * @param {number} width
   * @param {number} height
   * @param {CanvasRenderingContext2D} measure the context that measures text
   */
  constructor(width, height, measure) {
    this.width = width;
    this.height = height;
    this.measure = measure;
    this.fillStyle = '#000000';
    this.strokeStyle = '#000000';
    this.lineWidth = 1;
    this.font = '10px sans-serif';
    /** @type {CanvasTextAlign} */
    this.textAlign = 'start';
    /** @type {CanvasTextBaseline} */
    this.textBaseline = 'alphabetic';
    /** @type {string[]} */
    this.parts = [];
    this.path = '';
    this.dx = 0;
    this.dy = 0;
    /** @type {[number, number][]} */
    this.saved = [];
  }

  save() {
    this.saved.push([this.dx, this.dy]);
  }

  restore() {
    [this.dx, this.dy] = this.saved.pop() ?? [0, 0];
  }

  /**
   * @param {number} x
   * @param {number} y
   */
  translate(x, y) {
    this.dx += x;
    this.dy += y;
  }

  /**
   * @param {number} x
   * @param {number} y
   * @param {number} w
   * @param {number} h
   */
  fillRect(x, y, w, h) {
    this.parts.push(`<rect x="${num(x + this.dx)}" y="${num(y + this.dy)}" width="${num(w)}" height="${num(h)}" `
      + `fill="${this.fillStyle}"/>`);
  }

  /**
   * @param {string} text
   * @param {number} x
   * @param {number} y
   */
  fillText(text, x, y) {
    const anchor = this.textAlign === 'center' ? 'middle' : this.textAlign === 'right' || this.textAlign === 'end' ? 'end' : 'start';
    this.parts.push(`<text x="${num(x + this.dx)}" y="${num(y + this.dy)}" text-anchor="${anchor}" `
      + `style="font: ${escape(this.font)}; white-space: pre" fill="${this.fillStyle}">${escape(text)}</text>`);
  }

  /** @param {string} text */
  measureText(text) {
    this.measure.font = this.font;
    return this.measure.measureText(text);
  }

  beginPath() {
    this.path = '';
  }

  /**
   * @param {number} x
   * @param {number} y
   */
  moveTo(x, y) {
    this.path += `M${num(x + this.dx)} ${num(y + this.dy)}`;
  }

  /**
   * @param {number} x
   * @param {number} y
   */
  lineTo(x, y) {
    this.path += `L${num(x + this.dx)} ${num(y + this.dy)}`;
  }

  closePath() {
    this.path += 'Z';
  }

  /**
   * A full circle, whatever the angles.
   * @param {number} x
   * @param {number} y
   * @param {number} r
   */
  arc(x, y, r) {
    const [cx, cy] = [x + this.dx, y + this.dy];
    this.path += `M${num(cx + r)} ${num(cy)}A${num(r)} ${num(r)} 0 1 0 ${num(cx - r)} ${num(cy)}`
      + `A${num(r)} ${num(r)} 0 1 0 ${num(cx + r)} ${num(cy)}Z`;
  }

  fill() {
    this.parts.push(`<path d="${this.path}" fill="${this.fillStyle}"/>`);
  }

  stroke() {
    this.parts.push(`<path d="${this.path}" fill="none" stroke="${this.strokeStyle}" stroke-width="${num(this.lineWidth)}"/>`);
  }

  /**
   * The SVG document of all that was painted.
   * @param {string} title what the picture shows, in words
   */
  document(title) {
    return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${this.width}" `
      + `height="${this.height}" viewBox="0 0 ${this.width} ${this.height}">\n<title>${escape(title)}</title>\n`
      + `${this.parts.join('\n')}\n</svg>\n`;
  }
}
