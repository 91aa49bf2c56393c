// What the browser tests share: a display of their own for a Chromium with a
// window, web/serve on a free port, a page whose faults are collected, and the
// terminal's way of showing a line.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A line as the terminal shows it: a TAB as blanks up to the next multiple of 8.
export function screenLine(text) {
  let line = '';
  for (const c of text) {
    line += c === '\t' ? ' '.repeat(8 - (line.length % 8)) : c;
  }
  return line.trimEnd();
}

// An Xvfb of its own, so that scrollbars and the unresponsive-page dialog exist
// as a user meets them.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1400x900x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    xvfb.stdout.once('data', (data) => resolve(`:${data.toString().trim()}`));
    xvfb.once('error', reject);
    xvfb.once('exit', () => reject(new Error('Xvfb ended')));
  });
  return { xvfb, display };
}

// Chromium with a window on that display, its scrollbars shown.
function launchChromium(display, extraArgs = []) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-gpu', '--window-size=1400,900', ...extraArgs];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // Chromium does not start as root with its sandbox
  }
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: false, args,
    ignoreDefaultArgs: ['--hide-scrollbars'], defaultViewport: null, env: { ...process.env, DISPLAY: display },
  });
}

async function startServer(serveScript, site) {
  const server = spawn('python3', [serveScript, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(new URL(data.toString().trim()).origin));
    server.once('exit', () => reject(new Error('web/serve ended')));
  });
  return { server, origin };
}

// The site's Chromium with a window on a display of its own, and the site served
// by serveScript; stop() ends all three.
export async function startBrowser(site, serveScript, extraArgs = []) {
  assert.ok(existsSync(join(site, 'index.html')), `no site at ${site}`);
  const { xvfb, display } = await startXvfb();
  const chromium = await launchChromium(display, extraArgs);
  const { server, origin } = await startServer(serveScript, site);
  const stop = async () => {
    await chromium.close();
    server.kill();
    xvfb.kill();
  };
  return { chromium, origin, stop };
}

// A page of the site with its faults collected: errors it logs, requests that leave the site.
export async function openPage(browser, url, { width = 1280, height = 800 } = {}) {
  const page = await browser.newPage();
  const faults = [];
  const base = new URL(url);
  page.on('console', (message) => {
    if (message.type() === 'error') {
      faults.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    const target = new URL(request.url());
    const inside = ['data:', 'blob:'].includes(target.protocol)
      || (base.protocol === 'file:' ? target.protocol === 'file:' : target.origin === base.origin);
    if (!inside) {
      faults.push(`request outside the site: ${request.url()}`);
    }
  });
  await page.setViewport({ width, height });
  await page.goto(url, { waitUntil: 'load' });
  return { page, faults };
}
