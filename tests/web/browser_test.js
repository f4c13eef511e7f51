#!/usr/bin/env node
// The browser round: torvel.html in headless Chromium against torvel-calc.
// For every calculation, random and edge cases opened by link must show, digit
// for digit, the figures, rows and refusals torvel-calc writes for the same
// values; typing into the form must give the same link and figures; a range
// table's chart must carry its rows; the page must fit a phone and a desktop
// screen, make no request from a file, open within a second, and keep working
// over HTTP with the network gone once its service worker has it.
//
// Usage: browser_test.js PAGE_DIR TORVEL_CALC WORK_DIR
// Prints "N passed, N failed" on standard output; each failure on standard error.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const {spawnSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const [page_dir, calc, work] = process.argv.slice(2).map(p => path.resolve(p));
const page_file = path.join(page_dir, 'torvel.html');
const chromium = process.env.TORVEL_CHROMIUM || '/usr/bin/chromium';
const seed = Number(process.env.TORVEL_WEB_SEED || 20261230);
const random_cases = Number(process.env.TORVEL_WEB_CASES || 8);

let passed = 0;
let failed = 0;
function check(condition, what) {
  if (condition) {
    passed++;
  } else {
    failed++;
    console.error('FAIL ' + what);
  }
  return condition;
}
const shown_json = v => JSON.stringify(v);

// ---- torvel-calc ----------------------------------------------------------

function torvel_calc(args) {
  const r = spawnSync(calc, args, {encoding: 'utf8'});
  if (r.error) throw new Error('torvel-calc could not be run: ' + r.error.message);
  return {status: r.status, out: r.stdout, err: r.stderr};
}

// RFC 4180 records: fields parted by commas, quoted when they hold one.
function csv_records(text) {
  const records = [];
  let record = [], field = '', quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i++; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      record.push(field);
      field = '';
    } else if (c === '\n') {
      record.push(field);
      records.push(record);
      record = [];
      field = '';
    } else {
      field += c;
    }
  }
  return records;
}

const heading = r => r.unit ? r.name + ' (' + r.unit + ')' : r.name;
const name_of_heading = h => h.replace(/ \([^()]*\)$/, '');

// What the page must show for a set-up: torvel-calc's CSV read back, and its
// standard error's lines (a usage line without the program's name).
function expected_of(d, values) {
  const args = [d.name, '--format', 'csv'];
  for (const [k, v] of values) {
    if (v === '') args.push('--' + k, '');
    else args.push('--' + k + '=' + v);
  }
  const r = torvel_calc(args);
  const blocks = r.out.split('\n\n').filter(b => b.trim() !== '').map(b => csv_records(b.endsWith('\n') ? b : b + '\n'));
  const results = [];
  const rows = [];
  // Single results come first, under their headings; anything else is a table.
  const result_headings = d.results.map(heading).join(',');
  let results_taken = false;
  // A double-precision calculation's records lead with its inputs as
  // understood, as many as its JSON's "inputs" names; the page shows those in
  // its form, not among the figures.
  let leading = 0;
  if (r.status === 0 || r.status === 1) {
    const json = torvel_calc(args.map(a => (a === 'csv' ? 'json' : a))).out;
    try {
      leading = Object.keys(JSON.parse(json).inputs || {}).length;
    } catch (e) {
      leading = 0;
    }
  }
  for (const [whole_head, ...whole_records] of blocks) {
    const head = whole_head.slice(leading);
    const records = whole_records.map(record => record.slice(leading));
    if (!results_taken && d.results.length > 0 && head.join(',') === result_headings) {
      results_taken = true;
      records[0].forEach((text, k) => { if (text !== '') results.push([d.results[k].name, d.results[k].unit, text]); });
      continue;
    }
    const names = head.map(name_of_heading);
    for (const record of records) rows.push(record.map((text, k) => [names[k], text]));
  }
  const lines = r.err.split('\n').filter(l => l !== '').map(l => l.replace(/^torvel-calc: /, ''));
  // Its text, as a calculation without a table prints it.
  let printout = null;
  if (!d.inputs.some(i => i.kind === 'range')) {
    const text = torvel_calc(args.filter((a, k) => k !== 1 && k !== 2)).out;
    if (text.trim() !== '') printout = text;
  }
  return {results, rows, lines, printout, status: r.status};
}

// ---- Cases ----------------------------------------------------------------

// mulberry32: the same cases for the same seed.
function generator(s) {
  return () => {
    s = (s + 0x6D2B79F5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const pick = list => list[Math.floor(random() * list.length)];
const between = (lowest, highest) => lowest + random() * (highest - lowest);
const decimals = (value, places) => value.toFixed(places);

function random_number() {
  switch (pick(['whole', 'small', 'decimal', 'decimal', 'large'])) {
    case 'whole': return String(1 + Math.floor(random() * 20));
    case 'small': return decimals(between(0.05, 3), pick([2, 3, 4]));
    case 'decimal': return decimals(between(0.5, 500), pick([1, 2, 3]));
    default: return decimals(between(500, 20000), pick([0, 1]));
  }
}

function random_range() {
  const step = pick([1, 0.5, 0.25, 10, 50, 100, 250, 500]);
  const lowest = Math.floor(between(0, 40)) * step + pick([0, 0.1, 2]);
  const rows = 1 + Math.floor(random() * 24);
  return [lowest, lowest + step * rows, step].map(v => String(Number(v.toFixed(4)))).join(':');
}

// A weather value in a plausible span of its unit; a bare number in the input's own unit.
const unit_spans = {F: [0, 110], C: [-20, 45], K: [255, 318], inHg: [25, 31], hPa: [850, 1050], mbar: [850, 1050],
  kPa: [85, 105], psi: [12.3, 15.2], '%': [0, 100], ft: [0, 8000], m: [0, 2500]};
function random_with_unit(input) {
  const unit = pick(input.units);
  const [lowest, highest] = unit_spans[unit] || [0, 100];
  const number = decimals(between(lowest, highest), pick([0, 1, 2]));
  return unit === input.unit ? number : number + unit;
}

function random_value(input) {
  if (input.kind === 'range') return random_range();
  if (input.kind === 'key') return pick(input.keys);
  if (input.units) return random_with_unit(input);
  return random_number();
}

// A set-up every input of which is given, but for the inputs that are one of
// two alternatives: the pressure or the altimeter setting with the elevation,
// the humidity or the dew point.
function random_setup(d) {
  const values = new Map();
  const optional = d.inputs.filter(i => !i.required).map(i => i.name);
  const alternatives = [];
  if (optional.includes('pressure') && optional.includes('altimeter'))
    alternatives.push(pick([['pressure'], ['altimeter', 'elevation']]));
  if (optional.includes('humidity') && optional.includes('dew-point')) alternatives.push(pick([['humidity'], ['dew-point']]));
  const chosen = alternatives.flat();
  for (const input of d.inputs) {
    if (!input.required && !chosen.includes(input.name)) {
      if (input.kind === 'key' && random() < 0.5) values.set(input.name, pick(input.keys));
      continue;
    }
    values.set(input.name, random_value(input));
  }
  return values;
}

// The values at the edges: zero, negative, beyond single precision, not a
// number at all, empty, missing; a step of zero, a range upside down or
// short of a part; a key not allowed; weather out of its span.
function edge_setups(d) {
  const setups = [];
  const base = random_setup(d);
  const with_value = (name, text) => new Map([...base, [name, text]]);
  for (const input of d.inputs) {
    if (!base.has(input.name)) continue;
    if (input.kind === 'number' && !input.units)
      for (const text of ['0', '-1', '1e38', '3.5e38', '1e-40', 'abc', '4x', '', '.5', '7.'])
        setups.push(with_value(input.name, text));
    if (input.kind === 'range')
      for (const text of ['1:10:0', '10:1:1', '1:2', '0:5:1', '-3:3:1', '1:1e6:x', '100000:100000.01:0.001', '0:100000:1'])
        setups.push(with_value(input.name, text));
    if (input.kind === 'key') setups.push(with_value(input.name, 'Z'));
    if (input.units) for (const text of ['200F', '-60C', '120%', '-5', '30furlongs', '1e9', ''])
      setups.push(with_value(input.name, text));
    if (input.required) {
      const missing = new Map(base);
      missing.delete(input.name);
      setups.push(missing);
    }
  }
  if (d.inputs.some(i => i.name === 'altimeter')) {
    setups.push(new Map([...base, ['pressure', '29.92'], ['altimeter', '29.92'], ['elevation', '100']]));
    const neither = new Map(base);
    for (const name of ['pressure', 'altimeter', 'elevation', 'humidity', 'dew-point']) neither.delete(name);
    setups.push(neither);
  }
  return setups;
}

const long_table_line = 'The page shows tables of at most 20000 rows; torvel-calc writes longer ones.';
function too_long(d, values) {
  return d.inputs.some(i => {
    if (i.kind !== 'range' || !values.has(i.name)) return false;
    const [lowest, highest, step] = values.get(i.name).split(':').map(Number);
    return step > 0 && (highest - lowest) / step > 20000;
  });
}

function link_of(d, values) {
  let link = '#' + d.name;
  for (const input of d.inputs)
    if (values.has(input.name)) link += '&' + input.name + '=' + encodeURIComponent(values.get(input.name)).replace(/%3A/gi, ':');
  return link;
}

// ---- The page -------------------------------------------------------------

// What the page shows now: results, rows, refusals and notes, and the first chart.
function seen(page) {
  return page.evaluate(() => {
    const results = [...document.querySelectorAll('#results [data-result]')]
      .map(e => [e.dataset.result, e.dataset.unit, e.textContent]);
    const rows = [...document.querySelectorAll('#results tr[data-row]')]
      .map(tr => [...tr.querySelectorAll('td')].map(td => [td.dataset.column, td.textContent]));
    const lines = [...document.querySelectorAll('main [data-refused], main [data-note]')]
      .flatMap(e => e.textContent.split('\n'));
    const printed = document.querySelector('#results pre[data-printout]');
    const printout = printed ? printed.textContent : null;
    const svg = document.querySelector('#results svg[data-chart]');
    const line = svg && svg.querySelector('polyline');
    const chart = svg && {y: svg.dataset.chart, x: svg.dataset.across, points: line.getAttribute('data-points'),
      pixels: line.getAttribute('points')};
    return {results, rows, lines, chart, printout, hash: location.hash};
  });
}

async function open_link(page, hash) {
  const before = await page.evaluate(() => Number(document.body.dataset.shown || 0));
  const same = await page.evaluate(h => (location.hash || '#') === h, hash);
  if (same) return;
  await page.evaluate(h => { location.hash = h; }, hash);
  await page.waitForFunction(b => Number(document.body.dataset.shown || 0) > b, {timeout: 10000}, before);
}

function compare_shown(what, got, want) {
  check(shown_json(got.results) === shown_json(want.results),
    what + ': results ' + shown_json(got.results) + ', torvel-calc ' + shown_json(want.results));
  check(shown_json(got.rows) === shown_json(want.rows),
    what + ': rows ' + shown_json(got.rows).slice(0, 400) + ', torvel-calc ' + shown_json(want.rows).slice(0, 400));
  check(got.printout === want.printout,
    what + ': printout ' + shown_json(got.printout) + ', torvel-calc ' + shown_json(want.printout));
  check(shown_json(got.lines) === shown_json(want.lines),
    what + ': refusals ' + shown_json(got.lines) + ', torvel-calc ' + shown_json(want.lines));
}

// A range table's chart: its line holds the rows' figures, in order, at rising x.
function check_chart(what, d, got) {
  if (got.rows.length < 2 || !d.inputs.some(i => i.kind === 'range')) return;
  if (!check(got.chart !== null, what + ': no chart for a table of ' + got.rows.length + ' rows')) return;
  const swept = d.inputs.find(i => i.kind === 'range').name;
  if (got.rows[0].some(c => c[0] === swept)) check(got.chart.x === swept, what + ': the chart runs across ' + got.chart.x);
  const cell = (row, name) => (row.find(c => c[0] === name) || [null, null])[1];
  const want = got.rows.map(r => cell(r, got.chart.x) + ',' + cell(r, got.chart.y)).join(' ');
  check(got.chart.points === want, what + ': chart points ' + got.chart.points + ', rows ' + want);
  const xs = got.chart.pixels.split(' ').map(p => Number(p.split(',')[0]));
  const values = got.rows.map(r => Number(cell(r, got.chart.x)));
  const same_order = xs.every((x, k) => k === 0 || Math.sign(x - xs[k - 1]) === Math.sign(values[k] - values[k - 1]));
  check(xs.length === got.rows.length && same_order, what + ': chart pixels ' + got.chart.pixels + ' against x ' + values);
}

// Types a set-up into an empty form, field by field, as a person would.
async function type_setup(page, d, values) {
  await open_link(page, '#' + d.name);
  for (const input of d.inputs) {
    if (!values.has(input.name)) continue;
    const text = values.get(input.name);
    const id = '#in-' + input.name;
    if (input.kind === 'range') {
      const parts = text.split(':');
      for (const [k, part] of ['lowest', 'highest', 'step'].entries()) await page.type(id + '-' + part, parts[k]);
    } else if (input.kind === 'key') {
      await page.select(id, text);
    } else if (input.units) {
      const unit = input.units.slice().sort((a, b) => b.length - a.length)
        .find(u => text.toLowerCase().endsWith(u.toLowerCase()));
      await page.type(id, unit ? text.slice(0, text.length - unit.length) : text);
      await page.select(id + '-unit', unit || input.unit);
    } else {
      await page.type(id, text);
    }
  }
  await page.waitForFunction(h => location.hash === h && !document.body.dataset.pending, {timeout: 10000},
    link_of(d, values));
}

// ---- Screens --------------------------------------------------------------

// Neither blank nor wider than the screen: the screenshot has content of
// several colours, and nothing but a table's own scrolling box overflows.
async function check_screen(browser, page, what, width, height) {
  await page.setViewport({width, height});
  await new Promise(r => setTimeout(r, 100));
  const overflow = await page.evaluate(() => {
    const wide = document.documentElement.scrollWidth > window.innerWidth;
    const out = [...document.querySelectorAll('main *, header *')].filter(e => {
      if (e.closest('.table-wrap')) return false;
      const box = e.getBoundingClientRect();
      return box.width > 0 && box.right > window.innerWidth + 1;
    }).map(e => e.tagName + '.' + e.className);
    return {wide, out: out.slice(0, 5)};
  });
  check(!overflow.wide && overflow.out.length === 0, what + ' at ' + width + 'x' + height + ' overflows: ' + shown_json(overflow));
  const file = path.join(work, 'screens', what.replace(/[^a-z0-9-]+/gi, '_') + '-' + width + 'x' + height + '.png');
  await page.screenshot({path: file});
  const viewer = await browser.newPage();
  const png = fs.readFileSync(file).toString('base64');
  const look = await viewer.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const background = pixels.slice(0, 3).join(',');
    const colours = new Set();
    let other = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const colour = pixels[i] + ',' + pixels[i + 1] + ',' + pixels[i + 2];
      if (colour !== background) other++;
      if (colours.size < 64) colours.add(colour);
    }
    return {width: image.width, height: image.height, other: other / (pixels.length / 4), colours: colours.size};
  }, png);
  await viewer.close();
  check(look.width === width && look.height === height, what + ': screenshot is ' + look.width + 'x' + look.height);
  check(look.other > 0.01 && look.colours > 8, what + ' at ' + width + 'x' + height + ' looks blank: ' + shown_json(look));
}

// ---- HTTP -----------------------------------------------------------------

function serve(folder) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml'};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '');
    const file = path.join(folder, path.basename(name));
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- The round ------------------------------------------------------------

async function main() {
  fs.mkdirSync(path.join(work, 'screens'), {recursive: true});
  const size = fs.statSync(page_file).size;
  check(size <= 2 * 1024 * 1024, 'torvel.html is ' + size + ' bytes, over 2 MB');
  const listing = JSON.parse(torvel_calc(['list', '--format', 'json']).out);

  const profile = fs.mkdtempSync(path.join(work, 'chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    // From a file, with the network off: no request but the page itself.
    await page.setOfflineMode(true);
    const requests = [];
    page.on('request', r => requests.push(r.url()));
    await page.setViewport({width: 360, height: 740});
    const page_url = 'file://' + page_file;
    await page.goto(page_url + '#cubic-inches&bore=4&stroke=3.48&cylinders=8');
    await page.waitForFunction(() => document.body.dataset.shown, {timeout: 10000});
    const first = await page.evaluate(() => Number(document.body.dataset.firstShownMs));
    check(first < 1000, 'the first result took ' + first + ' ms to show, over a second');
    const opened = await seen(page);
    check(shown_json(opened.results) === shown_json([['engine-size', 'cubic inches', '349.849']]),
      'the example link shows ' + shown_json(opened.results));

    // The listing: every calculation, found by the search and opened by Enter.
    await open_link(page, '#');
    const listed = await page.evaluate(() => [...document.querySelectorAll('nav a[data-calculation]')].map(a => a.dataset.calculation));
    check(shown_json(listed.slice().sort()) === shown_json(listing.map(d => d.name).sort()),
      'the page lists ' + listed.length + ' calculations, torvel-calc ' + listing.length);
    await page.focus('#search');
    await page.keyboard.type('rear gear');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => location.hash === '#rear-gear-ratio', {timeout: 5000}).catch(() => {});
    check(await page.evaluate(() => location.hash) === '#rear-gear-ratio', 'Enter in the search does not open its first match');

    // The keyboard alone: from the search, Tab reaches the first calculation,
    // Enter opens it, Tab goes on to its first field, and typing there computes.
    await page.evaluate(() => {
      const search = document.getElementById('search');
      search.value = '';
      search.dispatchEvent(new Event('input'));
    });
    await page.focus('#search');
    await page.keyboard.press('Tab');
    const first_listed = await page.evaluate(() => document.activeElement.dataset.calculation);
    await page.keyboard.press('Enter');
    await page.waitForFunction(n => location.hash === '#' + n, {timeout: 5000}, first_listed).catch(() => {});
    // The hash is the new one before its hashchange event has drawn the form:
    // a Tab in between moved through the list the form then replaced.
    await page.waitForSelector('#in-' + listing[0].inputs[0].name, {timeout: 5000}).catch(() => {});
    let field = null;
    for (let k = 0; k < 4 && !(field && field.startsWith('in-')); k++) {
      await page.keyboard.press('Tab');
      field = await page.evaluate(() => document.activeElement.id);
    }
    check(field === 'in-' + listing[0].inputs[0].name, 'Tab from the opened calculation reaches ' + field);
    await page.keyboard.type('4');
    await page.waitForFunction(() => !document.body.dataset.pending, {timeout: 5000});
    check(first_listed === listing[0].name && await page.evaluate(() => location.hash) === '#' + listing[0].name + '&' +
      listing[0].inputs[0].name + '=4', 'the keyboard alone gave ' + await page.evaluate(() => location.hash));

    // A value that is no plain number takes letters and signs (275/40R17, 2.97,1.94): its field asks a
    // phone for a keyboard that has them, a number's field for the keypad of decimals.
    const modes = [];
    for (const [hash, field] of [['#tire-size', 'in-size'], ['#gear-chart', 'in-gears'], ['#cubic-inches', 'in-bore']]) {
      await open_link(page, hash);
      modes.push(field + ' ' + await page.evaluate(id => document.getElementById(id) && document.getElementById(id).inputMode, field));
    }
    check(modes.join(', ') === 'in-size text, in-gears text, in-bore decimal', 'the keyboards asked for: ' + modes.join(', '));

    let cases = 0;
    for (const d of listing) {
      const setups = [];
      for (let k = 0; k < random_cases; k++) setups.push(random_setup(d));
      setups.push(...edge_setups(d));
      for (const values of setups) {
        const hash = link_of(d, values);
        await open_link(page, hash);
        const got = await seen(page);
        // A link with no value is the empty form, waiting for its inputs.
        if (values.size === 0) {
          check(got.results.length + got.rows.length + got.lines.length === 0, hash + ': the empty form shows ' + shown_json(got));
          continue;
        }
        // A table too long for the page is left to torvel-calc, and said so.
        if (too_long(d, values)) {
          check(shown_json(got) === shown_json({...got, results: [], rows: [], lines: [long_table_line]}),
            hash + ': a table too long for the page shows ' + shown_json(got).slice(0, 300));
          continue;
        }
        compare_shown(hash, got, expected_of(d, values));
        check_chart(hash, d, got);
        cases++;
      }
      // The same set-up typed into the form: the same link, the same figures.
      const typed = setups[0];
      await type_setup(page, d, typed);
      const by_form = await seen(page);
      await open_link(page, '#');
      await open_link(page, link_of(d, typed));
      const by_link = await seen(page);
      check(by_form.hash === link_of(d, typed), d.name + ': typing gave the link ' + by_form.hash);
      check(shown_json(by_form) === shown_json(by_link), d.name + ': typed ' + shown_json(by_form).slice(0, 300) +
        ', by link ' + shown_json(by_link).slice(0, 300));
    }

    // A table downloaded as CSV is torvel-calc's CSV of it, byte for byte.
    const table_link = '#57&rpm=1000:2500:250&gear-ratio=3.55&tire-diameter=27.5';
    await open_link(page, table_link);
    await page.evaluate(() => {
      const make = URL.createObjectURL;
      window.downloaded = null;
      URL.createObjectURL = blob => {
        blob.text().then(text => { window.downloaded = text; });
        return make(blob);
      };
    });
    await page.evaluate(() => [...document.querySelectorAll('#results button')].find(b => b.textContent === 'Download CSV').click());
    await page.waitForFunction(() => window.downloaded !== null, {timeout: 5000});
    const downloaded = await page.evaluate(() => window.downloaded);
    const table_csv = torvel_calc(['57', '--rpm', '1000:2500:250', '--gear-ratio', '3.55', '--tire-diameter', '27.5',
      '--format', 'csv']).out;
    check(downloaded === table_csv, 'the downloaded CSV ' + shown_json(downloaded) + ', torvel-calc ' + shown_json(table_csv));

    // A set-up saved by name and compared with the one on the page: side by
    // side, and on one chart, each line torvel-calc's rows for its set-up.
    const speeds = listing.find(d => d.name === 'speeds-for-rpm-range');
    const stock = new Map([['rpm', '1000:3000:500'], ['gear-ratio', '3.73'], ['tire-diameter', '28']]);
    const geared = new Map([...stock, ['gear-ratio', '4.10']]);
    await open_link(page, link_of(speeds, stock));
    await page.type('#setup-name', 'stock');
    await page.keyboard.press('Enter');
    await open_link(page, link_of(speeds, geared));
    const compared = await page.evaluate(() => {
      const place = document.getElementById('compare');
      return {heads: [...place.querySelectorAll('thead th')].map(th => th.textContent),
        lines: [...place.querySelectorAll('svg polyline')].map(l => [l.dataset.setup, l.dataset.points])};
    });
    const points_of = values => expected_of(speeds, values).rows
      .map(r => r.find(c => c[0] === 'rpm')[1] + ',' + r.find(c => c[0] === 'speed')[1]).join(' ');
    check(shown_json(compared.heads) === shown_json(['', 'this set-up', 'stock']), 'compared set-ups: ' + shown_json(compared.heads));
    check(shown_json(compared.lines) === shown_json([['this set-up', points_of(geared)], ['stock', points_of(stock)]]),
      'the compared chart: ' + shown_json(compared.lines) + ', torvel-calc ' + points_of(geared) + ' and ' + points_of(stock));
    await page.click('section.setups button[aria-label="Delete stock"]');
    check(await page.evaluate(() => document.getElementById('compare').children.length === 0 &&
      !localStorage.getItem('torvel.setups').includes('stock')), 'a deleted set-up is still compared or kept');

    // Screens: the whole listing, a single result, a table with its chart, a refusal, the weather.
    for (const [what, hash] of [['list', '#'], ['cubic-inches', '#cubic-inches&bore=4&stroke=3.48&cylinders=8'],
      ['speeds-table', '#57&rpm=1000:6000:500&gear-ratio=3.73&tire-diameter=28'],
      ['refused', '#bore-stroke-ratio&bore=4&stroke=0'],
      ['power-correction', '#power-correction&temperature=85&pressure=29.1&humidity=60%25&horsepower=650']]) {
      await page.evaluate(() => {
        const search = document.getElementById('search');
        search.value = '';
        search.dispatchEvent(new Event('input'));
      });
      await open_link(page, hash);
      if (what === 'refused')
        check(shown_json((await seen(page)).lines) === shown_json(['No result: the stroke is 0.']), 'the refusal screen shows no refusal');
      await check_screen(browser, page, what, 360, 740);
      await check_screen(browser, page, what, 1280, 800);
      await page.setViewport({width: 360, height: 740});
    }
    // The dark scheme, as a phone set to it shows the page.
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
    await check_screen(browser, page, 'dark', 360, 740);
    const dark = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    check(dark === 'rgb(21, 23, 26)', 'the dark scheme\'s background is ' + dark);
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
    const strangers = requests.filter(u => !u.startsWith(page_url) && !u.startsWith('data:') && !u.startsWith('blob:'));
    check(strangers.length === 0, 'the page from a file asked for ' + shown_json(strangers.slice(0, 5)));
    check(errors.length === 0, 'the page threw: ' + shown_json(errors.slice(0, 5)));
    await page.close();

    // Over HTTP: the manifest and the service worker, then the network gone.
    const server = await serve(page_dir);
    const origin = 'http://127.0.0.1:' + server.address().port;
    const online = await browser.newPage();
    const asked = [];
    online.on('request', r => asked.push(r.url()));
    const link = '/torvel.html#57&rpm=2000:3000:500&gear-ratio=4.10&tire-diameter=26.5';
    await online.goto(origin + link);
    await online.waitForFunction(() => document.body.dataset.shown, {timeout: 10000});
    const worker = await online.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return {active: !!registration.active, manifest: !!document.querySelector('link[rel=manifest]')};
    });
    check(worker.active && worker.manifest, 'over HTTP: ' + shown_json(worker));
    // Chromium's own verdict on installing it as an app.
    const devtools = await online.target().createCDPSession();
    const installability = (await devtools.send('Page.getInstallabilityErrors')).installabilityErrors;
    check(installability.length === 0, 'over HTTP the page does not install: ' + shown_json(installability));
    await devtools.detach();
    const manifest = await online.evaluate(() => fetch('torvel.webmanifest').then(r => r.json()));
    check(manifest.start_url === 'torvel.html' && manifest.icons.length > 0, 'the manifest: ' + shown_json(manifest));
    const want = expected_of(listing.find(d => d.name === 'speeds-for-rpm-range'),
      new Map([['rpm', '2000:3000:500'], ['gear-ratio', '4.10'], ['tire-diameter', '26.5']]));
    await new Promise(resolve => server.close(resolve));
    server.closeAllConnections && server.closeAllConnections();
    await online.setOfflineMode(true);
    await online.reload();
    await online.waitForFunction(() => document.body.dataset.shown, {timeout: 10000});
    const offline = await seen(online);
    compare_shown('over HTTP with the network gone', offline, want);
    check(offline.rows.length === 3, 'offline over HTTP: ' + offline.rows.length + ' rows');
    const foreign = asked.filter(u => !u.startsWith(origin + '/') && !u.startsWith('data:'));
    check(foreign.length === 0, 'over HTTP the page asked for ' + shown_json(foreign.slice(0, 5)));
    console.error(cases + ' cases by link, seed ' + seed);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed === 0 ? 0 : 1);
}

main().catch(e => {
  console.error('browser_test: ' + (e && e.stack || e));
  console.log(passed + ' passed, ' + (failed + 1) + ' failed');
  process.exit(1);
});
