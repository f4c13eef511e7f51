// The page around torvel-calc's door: it lists the calculations from
// torvel-calc's own listing, keeps the whole set-up in the link, runs
// torvel-calc (compiled into the page) on the values as typed, and shows what
// torvel-calc writes: its figures as they are, digit for digit, and its
// refusals in its own words.
'use strict';

// Longer tables are torvel-calc's to write: a page holds this many rows well.
const most_rows = 20000;
const setups_key = 'torvel.setups';

let door = null;       // the compiled module
let printed = [];      // its standard output of the current run, by lines
let said = [];         // its standard error, by lines
let calculations = [];  // torvel-calc list --format json
let shown = null;      // the calculation on the page: {described, values}
let runs = 0;          // for the tests: how many set-ups have been shown

// ---- torvel-calc ----------------------------------------------------------

function run_door(args) {
  printed = [];
  said = [];
  const status = door.ccall('torvel_web_run', 'number', ['string'], [args.join('\n')]);
  // The module hands on each line at its line end, without it.
  return {status, out: printed.map(line => line + '\n').join(''), err: said.slice()};
}

// torvel-calc's JSON with every bare number turned into a string, so that a
// figure keeps its digits ("3.50" stays "3.50", not 3.5).
function numbers_as_text(json) {
  let text = '';
  for (let i = 0; i < json.length;) {
    const c = json[i];
    if (c === '"') {
      let j = i + 1;
      while (json[j] !== '"') j += json[j] === '\\' ? 2 : 1;
      text += json.slice(i, j + 1);
      i = j + 1;
    } else if (c === '-' || (c >= '0' && c <= '9')) {
      let j = i;
      while (j < json.length && '+-.0123456789eE'.includes(json[j])) j++;
      text += '"' + json.slice(i, j) + '"';
      i = j;
    } else {
      text += c;
      i++;
    }
  }
  return text;
}

// The arguments of a set-up after the calculation's name and `options`: each
// input given, as --NAME=VALUE, or --NAME and an empty word for an empty value
// (CLI11 takes "--NAME=" as an option whose value is the next word).
function arguments_of(described, values, options) {
  const args = [described.name].concat(options);
  for (const input of described.inputs) {
    if (!values.has(input.name)) continue;
    // A line end parts the door's words: in a value (only a link holds one) it is a space.
    const value = values.get(input.name).replace(/\n/g, ' ');
    if (value === '') args.push('--' + input.name, '');
    else args.push('--' + input.name + '=' + value);
  }
  return args;
}

// One set-up through torvel-calc: its record (or null), and each line of its
// standard error, a refusal or a note.
function compute(described, values) {
  const result = run_door(arguments_of(described, values, ['--format=json']));
  let record = null;
  if (result.out.trim() !== '') record = JSON.parse(numbers_as_text(result.out));
  const lines = [];
  for (const line of result.err) {
    if (line === '') continue;
    // A note goes on over lines that start with a space.
    const note = /^[A-Z]+:/.test(line) && !line.startsWith('No result:') && !line.startsWith('torvel-calc:');
    const last = lines[lines.length - 1];
    if (last && last.note && line.startsWith(' ')) {
      last.text += '\n' + line;
      continue;
    }
    const usage = line.startsWith('torvel-calc: ');
    const text = usage ? line.slice('torvel-calc: '.length) : line;
    lines.push({text, note, input: usage ? input_named_in(described, text) : ''});
  }
  return {status: result.status, record, lines};
}

// The input a usage line names ("--bore: ..." or "cubic-inches: --bore is missing").
function input_named_in(described, line) {
  const named = /--([a-z0-9-]+)/.exec(line);
  if (!named) return '';
  const input = described.inputs.find(i => named[1] === i.name);
  return input ? input.name : '';
}

// ---- The link -------------------------------------------------------------

// "#cubic-inches&bore=4&stroke=3.48&cylinders=8": the calculation and its values.
function read_link(hash) {
  const parts = hash.replace(/^#/, '').split('&');
  const name = decodeURIComponent(parts[0] || '');
  const values = new Map();
  for (const part of parts.slice(1)) {
    if (part === '') continue;
    const at = part.indexOf('=');
    const key = decodeURIComponent(at < 0 ? part : part.slice(0, at));
    values.set(key, at < 0 ? '' : decodeURIComponent(part.slice(at + 1)));
  }
  return {name, values};
}

function link_of(described, values) {
  // Kept readable: a range's colons stay as they are.
  const keep = text => encodeURIComponent(text).replace(/%3A/gi, ':');
  let link = '#' + described.name;
  for (const input of described.inputs)
    if (values.has(input.name)) link += '&' + input.name + '=' + keep(values.get(input.name));
  return link;
}

// ---- Building the page ----------------------------------------------------

function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (v === null || v === undefined || v === false) continue;
    if (k === 'text') e.textContent = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children) if (c !== null && c !== undefined) e.append(c);
  return e;
}

// "dew-point" as a label: "Dew point".
function label_of(name) {
  const words = name.replace(/-/g, ' ');
  return words.charAt(0).toUpperCase() + words.slice(1);
}

function find_calculation(name) {
  return calculations.find(d => d.name === name || (d.choice !== null && String(d.choice) === name)) || null;
}

// The menus' grouping: the first menu, the second, and those on no menu.
function group_of(d) {
  if (d.choice === null) return 'Beyond the menus (torvel-calc only)';
  return d.choice <= 45 ? 'First menu' : 'Second menu';
}

function show_list(filter) {
  const main = document.getElementById('main');
  const words = filter.toLowerCase().split(/\s+/).filter(w => w !== '');
  const matches = calculations.filter(d => {
    const text = [d.name, d.title, d.description, d.choice === null ? '' : String(d.choice)].join(' ').toLowerCase();
    return words.every(w => text.includes(w));
  });
  const nav = element('nav', {'aria-label': 'Calculations'});
  let group = null;
  let list = null;
  for (const d of matches) {
    if (group_of(d) !== group) {
      group = group_of(d);
      nav.append(element('h2', {text: group}));
      list = element('ul');
      nav.append(list);
    }
    list.append(element('li', {}, element('a', {href: '#' + d.name, 'data-calculation': d.name},
      d.choice === null ? null : element('span', {class: 'choice', text: String(d.choice)}),
      d.title.replace(/\s+/g, ' ').trim(),
      element('span', {class: 'summary', text: d.description}))));
  }
  if (matches.length === 0) nav.append(element('p', {text: 'No calculation matches “' + filter + '”.'}));
  main.replaceChildren(nav);
  document.title = 'TORVEL';
}

// ---- A calculation's form -------------------------------------------------

function unit_split(input, text) {
  // The longest unit the text ends with, without regard to case.
  const units = (input.units || []).slice().sort((a, b) => b.length - a.length);
  for (const u of units)
    if (text.length >= u.length && text.slice(text.length - u.length).toLowerCase() === u.toLowerCase())
      return {number: text.slice(0, text.length - u.length), unit: u};
  return {number: text, unit: input.unit};
}

function field_of(described, input, values, changed) {
  const id = 'in-' + input.name;
  const hint = [];
  if (input.unit && !input.units) hint.push(input.unit);
  if (!input.required) hint.push('may be left out');
  if (!input.asked) hint.push('the menus take it from an earlier figure');
  const text = values.has(input.name) ? values.get(input.name) : null;
  const hint_text = hint.length ? ' (' + hint.join('; ') + ')' : '';
  const box = element('div', {class: 'field', 'data-input': input.name});
  if (input.kind === 'range') {
    const parts = text === null ? ['', '', ''] : text.split(':');
    const whole = parts.length === 3 ? parts : [text, '', ''];
    // Its three fields carry their own labels: lowest, highest, step.
    const set = element('fieldset', {}, element('legend', {}, label_of(input.name),
      element('span', {class: 'hint', text: hint_text})));
    const triple = element('div', {class: 'triple'});
    const fields = ['lowest', 'highest', 'step'].map((part, k) => {
      const f = element('input', {id: id + '-' + part, name: input.name + '-' + part, inputmode: 'decimal',
        autocomplete: 'off', spellcheck: 'false', value: whole[k] || ''});
      triple.append(element('div', {}, element('label', {for: f.id, text: part}), f));
      return f;
    });
    const compose = () => {
      const typed = fields.map(f => f.value.trim());
      return typed.every(t => t === '') ? null : typed.join(':');
    };
    for (const f of fields) f.addEventListener('input', () => changed(input.name, compose()));
    set.append(triple);
    box.append(set);
  } else if (input.kind === 'key') {
    const select = element('select', {id, name: input.name},
      element('option', {value: '', text: input.required ? 'choose…' : 'left out'}));
    for (const key of input.keys) select.append(element('option', {value: key, text: key, selected: text === key}));
    if (text !== null && !input.keys.includes(text)) select.append(element('option', {value: text, text, selected: true}));
    select.addEventListener('change', () => changed(input.name, select.value === '' ? null : select.value));
    box.append(element('label', {for: id}, label_of(input.name), element('span', {class: 'hint', text: hint_text})), select);
  } else if (input.units) {
    const split = text === null ? {number: '', unit: input.unit} : unit_split(input, text);
    const number = element('input', {id, name: input.name, inputmode: 'decimal', autocomplete: 'off',
      spellcheck: 'false', value: split.number});
    const unit = element('select', {id: id + '-unit', name: input.name + '-unit', 'aria-label': label_of(input.name) + ' unit'});
    for (const u of input.units) unit.append(element('option', {value: u, text: u, selected: u === split.unit}));
    const compose = () => {
      const n = number.value.trim();
      if (n === '') return null;
      return unit.value === input.unit ? n : n + unit.value;
    };
    number.addEventListener('input', () => changed(input.name, compose()));
    unit.addEventListener('change', () => changed(input.name, compose()));
    box.append(element('label', {for: id}, label_of(input.name), element('span', {class: 'hint', text: hint_text})),
      element('div', {class: 'with-unit'}, number, unit));
  } else {
    // A value that is no plain number (a tire size, a list of ratios) takes letters and signs,
    // which a phone's keypad for decimals does not have.
    const f = element('input', {id, name: input.name, inputmode: input.value ? 'text' : 'decimal', autocomplete: 'off',
      spellcheck: 'false', value: text === null ? '' : text});
    f.addEventListener('input', () => changed(input.name, f.value.trim() === '' ? null : f.value.trim()));
    box.append(element('label', {for: id}, label_of(input.name), element('span', {class: 'hint', text: hint_text})), f);
  }
  box.append(element('div', {class: 'refusals', 'aria-live': 'polite'}));
  return box;
}

function show_calculation(described, values) {
  shown = {described, values};
  const main = document.getElementById('main');
  const fields = element('div', {class: 'fields'});
  let pending = 0;
  const changed = (name, value) => {
    if (value === null) shown.values.delete(name);
    else shown.values.set(name, value);
    history.replaceState(null, '', link_of(described, shown.values));
    clearTimeout(pending);
    document.body.dataset.pending = '1';
    pending = setTimeout(show_figures, 120);
  };
  for (const input of described.inputs) fields.append(field_of(described, input, values, changed));
  const form = element('form', {onsubmit: e => { e.preventDefault(); show_figures(); }},
    fields, element('button', {type: 'submit', class: 'visually-hidden', text: 'Compute'}));
  const title = described.title.replace(/\s+/g, ' ').trim();
  main.replaceChildren(
    element('p', {}, element('a', {href: '#', text: '← All calculations'})),
    element('h2', {class: 'title'}, (described.choice === null ? '' : described.choice + ': ') + title),
    element('p', {class: 'summary', text: described.description}),
    form,
    element('section', {class: 'results', id: 'results', 'aria-label': 'Results'}),
    element('section', {class: 'compare', id: 'compare'}),
    setups_section(described));
  document.title = 'TORVEL: ' + described.name;
  show_figures();
}

// ---- Figures --------------------------------------------------------------

function figure_list(results) {
  const list = element('dl', {class: 'figures'});
  for (const r of results) {
    const figure = r.value === null
      ? element('span', {class: 'none', text: '—'})
      : element('span', {'data-result': r.name, 'data-unit': r.unit, text: r.value});
    list.append(element('dt', {text: label_of(r.name)}),
      element('dd', {}, figure, r.unit ? element('span', {class: 'unit', 'aria-hidden': 'true', text: r.unit}) : null));
  }
  return list;
}

// A table of the record: its columns and rows, or one row a standard.
function table_of(record) {
  if (record.standards) {
    const first = record.standards[0];
    const columns = [{name: 'standard', unit: '', text: true}, {name: 'title', unit: '', text: true},
      {name: 'reference', unit: '', text: true}];
    if (first) for (const r of first.results) columns.push({name: r.name, unit: r.unit});
    columns.push({name: 'warning', unit: '', text: true});
    const rows = record.standards.map(s => [s.standard, s.title, s.reference].concat(s.results.map(r => r.value),
      [s.warning === null ? '' : s.warning]));
    return {columns, rows};
  }
  if (!record.columns) return null;
  return {columns: record.columns, rows: record.rows};
}

function csv_of(table) {
  const field = t => /[",\n]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  const head = table.columns.map(c => field(c.unit ? c.name + ' (' + c.unit + ')' : c.name)).join(',');
  return [head].concat(table.rows.map(r => r.map(field).join(','))).join('\n') + '\n';
}

function table_element(table) {
  const head = element('tr');
  for (const c of table.columns)
    head.append(element('th', {scope: 'col', class: c.text ? 'text' : null}, label_of(c.name),
      c.unit ? element('span', {class: 'hint', text: ' (' + c.unit + ')'}) : null));
  const body = element('tbody');
  for (const row of table.rows) {
    const tr = element('tr', {'data-row': true});
    row.forEach((v, k) => tr.append(element('td', {'data-column': table.columns[k].name,
      class: table.columns[k].text ? 'text' : null, text: v})));
    body.append(tr);
  }
  return element('div', {class: 'table-wrap', tabindex: '0', role: 'region', 'aria-label': 'Table'},
    element('table', {}, element('thead', {}, head), body));
}

function table_actions(described, table) {
  const status = element('span', {class: 'hint', role: 'status'});
  const copy = element('button', {type: 'button', class: 'plain', text: 'Copy CSV', onclick: () => {
    const text = csv_of(table);
    const done = () => { status.textContent = 'Copied ' + table.rows.length + ' rows.'; };
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(text).then(done, () => { status.textContent = 'The browser refused the copy.'; });
    else status.textContent = 'This browser copies only from a page served over HTTPS; use Download CSV.';
  }});
  const download = element('button', {type: 'button', class: 'plain', text: 'Download CSV', onclick: () => {
    const url = URL.createObjectURL(new Blob([csv_of(table)], {type: 'text/csv'}));
    const a = element('a', {href: url, download: described.name + '.csv'});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }});
  return element('div', {class: 'actions'}, copy, download, status);
}

// The rows of a table too long for the page, estimated before it is made:
// the sweep steps in single precision, which the page does not count exactly.
function too_many_rows(described, values) {
  for (const input of described.inputs) {
    if (input.kind !== 'range' || !values.has(input.name)) continue;
    const [lowest, highest, step] = values.get(input.name).split(':').map(Number);
    if (step > 0 && highest > lowest && (highest - lowest) / step > most_rows) return true;
  }
  return false;
}

function refusal_element(line) {
  if (line.note) return element('p', {'data-note': '', text: line.text});
  return element('p', {'data-refused': line.input, text: line.text});
}

function show_figures() {
  if (!shown) return;
  const {described, values} = shown;
  const results = document.getElementById('results');
  for (const box of document.querySelectorAll('.field .refusals')) box.replaceChildren();
  if (values.size === 0) {
    results.replaceChildren(element('p', {class: 'hint', text: 'Type the inputs; the figures show as you type.'}));
    mark_shown();
    return;
  }
  if (too_many_rows(described, values)) {
    results.replaceChildren(element('p', {'data-refused': '',
      text: 'The page shows tables of at most ' + most_rows + ' rows; torvel-calc writes longer ones.'}));
    mark_shown();
    return;
  }
  const {record, lines} = compute(described, values);
  const parts = [];
  for (const line of lines) {
    const box = line.input && document.querySelector('.field[data-input="' + line.input + '"] .refusals');
    if (box) box.append(refusal_element(line));
    else parts.push(refusal_element(line));
  }
  if (record && record.results && record.results.length > 0) parts.unshift(figure_list(record.results));
  const table = record && table_of(record);
  if (table && table.rows.length > 0) {
    parts.push(element('h3', {text: 'Table, ' + table.rows.length + (table.rows.length === 1 ? ' row' : ' rows')}),
      table_element(table), table_actions(described, table));
    if (!record.standards && table.rows.length > 1)
      parts.push(chart_section(described, table, [{name: 'this set-up', rows: table.rows}]));
  }
  // torvel-calc's own printout too, with the lines that hold no figure (its
  // captions and reminders); a table's is its rows again, and stays out.
  if (!described.inputs.some(i => i.kind === 'range')) {
    const printout = run_door(arguments_of(described, values, [])).out;
    if (printout.trim() !== '')
      parts.push(element('details', {class: 'printout'}, element('summary', {text: 'As torvel-calc prints it'}),
        element('pre', {'data-printout': '', text: printout})));
  }
  results.replaceChildren(...parts);
  show_compared();
  mark_shown();
}

// For the tests: a count of set-ups shown, none waiting, and the time the first was shown.
function mark_shown() {
  runs += 1;
  delete document.body.dataset.pending;
  document.body.dataset.shown = String(runs);
  if (runs === 1) document.body.dataset.firstShownMs = String(Math.round(performance.now()));
}

// ---- Charts ---------------------------------------------------------------

// The column of the swept input, the chart's x axis: the one named as the
// range input, or else the first.
function swept_column(described, table) {
  const swept = described.inputs.find(i => i.kind === 'range');
  const k = swept ? table.columns.findIndex(c => c.name === swept.name) : -1;
  return k < 0 ? 0 : k;
}

// A line chart of column `y` over column `x`, one line a set-up. Each line's
// figures stay on it as torvel-calc printed them (data-points).
function chart_svg(table, setups, x, y) {
  // Drawn at the width it is shown at, so that its text stays readable on a phone.
  const main = document.getElementById('main');
  const width = Math.max(280, Math.min(1000, main.clientWidth - 32));
  const height = Math.round(Math.min(400, Math.max(220, width * 0.55)));
  const left = 64, right = 16, top = 22, bottom = 42;
  const all = setups.flatMap(s => s.rows.map(r => [Number(r[x]), Number(r[y])]));
  const xs = all.map(p => p[0]), ys = all.map(p => p[1]);
  let [x0, x1, y0, y1] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  if (x0 === x1) { x0 -= 1; x1 += 1; }
  if (y0 === y1) { y0 -= 1; y1 += 1; }
  const px = v => left + (v - x0) / (x1 - x0) * (width - left - right);
  const py = v => top + (y1 - v) / (y1 - y0) * (height - top - bottom);
  const ns = 'http://www.w3.org/2000/svg';
  const svg_element = (tag, attributes, text) => {
    const e = document.createElementNS(ns, tag);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    return e;
  };
  const column = table.columns[y], across = table.columns[x];
  const svg = svg_element('svg', {viewBox: `0 0 ${width} ${height}`, role: 'img',
    'aria-label': label_of(column.name) + ' over ' + label_of(across.name), 'data-chart': column.name,
    'data-across': across.name});
  svg.append(svg_element('path', {class: 'axis', fill: 'none',
    d: `M${left},${top}V${height - bottom}H${width - right}`}));
  const tick = v => String(Number(v.toPrecision(5)));
  for (let k = 0; k <= 4; k++) {
    const v = y0 + (y1 - y0) * k / 4, at = py(v);
    svg.append(svg_element('path', {class: 'axis', d: `M${left - 4},${at}H${width - right}`, 'stroke-opacity': k === 0 ? 1 : 0.4}));
    svg.append(svg_element('text', {x: left - 6, y: at + 4, 'text-anchor': 'end'}, tick(v)));
    const w = x0 + (x1 - x0) * k / 4;
    svg.append(svg_element('text', {x: px(w), y: height - bottom + 16, 'text-anchor': k === 0 ? 'start' : k === 4 ? 'end' : 'middle'},
      tick(w)));
  }
  svg.append(svg_element('text', {x: left, y: 12, 'text-anchor': 'start'},
    label_of(column.name) + (column.unit ? ' (' + column.unit + ')' : '')));
  svg.append(svg_element('text', {x: (left + width - right) / 2, y: height - 6, 'text-anchor': 'middle'},
    label_of(across.name) + (across.unit ? ' (' + across.unit + ')' : '')));
  setups.forEach((s, k) => {
    const points = s.rows.map(r => px(Number(r[x])).toFixed(2) + ',' + py(Number(r[y])).toFixed(2)).join(' ');
    svg.append(svg_element('polyline', {points, fill: 'none', stroke: `var(--series-${k % 5})`, 'stroke-width': 2.5,
      'data-setup': s.name, 'data-points': s.rows.map(r => r[x] + ',' + r[y]).join(' ')}));
  });
  return svg;
}

function chart_section(described, table, setups) {
  const box = element('div', {class: 'chart'});
  const id = 'chart-column-' + Math.random().toString(36).slice(2, 8);
  const select = element('select', {id});
  const x = swept_column(described, table);
  table.columns.forEach((c, k) => { if (k !== x) select.append(element('option', {value: String(k), text: label_of(c.name)})); });
  const draw = () => {
    const y = Number(select.value);
    const legend = element('div', {class: 'legend'});
    setups.forEach((s, k) => legend.append(element('span', {style: `color: var(--series-${k % 5})`, text: s.name})));
    box.replaceChildren(element('div', {class: 'actions'}, element('div', {},
      element('label', {for: id, text: 'Chart of'}), select)), chart_svg(table, setups, x, y), legend);
  };
  select.addEventListener('change', draw);
  draw();
  return box;
}

// ---- Set-ups kept in the browser ------------------------------------------

function saved_setups() {
  try {
    const kept = JSON.parse(localStorage.getItem(setups_key) || '[]');
    return Array.isArray(kept) ? kept : [];
  } catch (e) {
    return [];
  }
}

function keep_setups(setups) {
  try {
    localStorage.setItem(setups_key, JSON.stringify(setups));
    return true;
  } catch (e) {
    return false;
  }
}

function setups_section(described) {
  const section = element('section', {class: 'setups', 'aria-label': 'Saved set-ups'});
  const draw = () => {
    const name_id = 'setup-name';
    const status = element('span', {class: 'hint', role: 'status'});
    const name = element('input', {id: name_id, autocomplete: 'off', placeholder: 'e.g. 355 with 3.73 gears'});
    const save = element('form', {class: 'save', onsubmit: e => {
      e.preventDefault();
      const called = name.value.trim();
      if (called === '') { status.textContent = 'Give the set-up a name.'; return; }
      const setups = saved_setups().filter(s => !(s.calculation === described.name && s.name === called));
      setups.push({calculation: described.name, name: called, link: link_of(described, shown.values), compared: true});
      if (!keep_setups(setups)) { status.textContent = 'The browser keeps no set-ups here (storage is off or full).'; return; }
      draw();
      show_compared();
    }}, name, element('button', {type: 'submit', text: 'Save'}));
    const list = element('ul');
    for (const s of saved_setups().filter(s => s.calculation === described.name)) {
      const box = element('input', {type: 'checkbox', checked: s.compared, onchange: e => {
        keep_setups(saved_setups().map(t => t.calculation === s.calculation && t.name === s.name ? {...t, compared: e.target.checked} : t));
        show_compared();
      }});
      list.append(element('li', {}, element('label', {}, box, 'compare'), element('a', {href: s.link, text: s.name}),
        element('button', {type: 'button', class: 'plain', text: 'Delete', 'aria-label': 'Delete ' + s.name, onclick: () => {
          keep_setups(saved_setups().filter(t => !(t.calculation === s.calculation && t.name === s.name)));
          draw();
          show_compared();
        }})));
    }
    section.replaceChildren(element('h3', {text: 'Saved set-ups'}),
      element('label', {for: name_id, text: 'Save this set-up as'}), save, status, list);
  };
  draw();
  return section;
}

// The set-ups chosen for comparing, beside the one on the page: their inputs
// and figures side by side, and their tables on one chart.
function show_compared() {
  const place = document.getElementById('compare');
  if (!place || !shown) return;
  const {described} = shown;
  const chosen = saved_setups().filter(s => s.calculation === described.name && s.compared);
  if (chosen.length === 0) { place.replaceChildren(); return; }
  const setups = [{name: 'this set-up', values: shown.values}].concat(chosen.map(s => ({name: s.name, values: read_link(s.link).values})));
  const computed = setups.map(s => ({...s, ...compute(described, s.values)}));
  const head = element('tr', {}, element('th', {class: 'text', scope: 'col', text: ''}));
  for (const s of computed) head.append(element('th', {scope: 'col', text: s.name}));
  const body = element('tbody');
  for (const input of described.inputs)
    body.append(element('tr', {}, element('th', {class: 'text', scope: 'row', text: label_of(input.name)}),
      ...computed.map(s => element('td', {text: s.values.has(input.name) ? s.values.get(input.name) : ''}))));
  for (const [k, r] of (described.results || []).entries())
    body.append(element('tr', {}, element('th', {class: 'text', scope: 'row', text: label_of(r.name) + (r.unit ? ' (' + r.unit + ')' : '')}),
      ...computed.map(s => {
        const got = s.record && s.record.results && s.record.results[k];
        const refused = s.lines.find(l => !l.note);
        return element('td', {text: got && got.value !== null ? got.value : (refused ? refused.text : '')});
      })));
  const parts = [element('h3', {text: 'Set-ups side by side'}),
    element('div', {class: 'table-wrap', tabindex: '0', role: 'region', 'aria-label': 'Set-ups side by side'},
      element('table', {}, element('thead', {}, head), body))];
  const tables = computed.map(s => s.record && table_of(s.record)).filter(t => t && !t.columns[0].text && t.rows.length > 1);
  if (tables.length > 1 && !too_many_rows_in(computed)) {
    const series = computed.filter(s => s.record && table_of(s.record) && table_of(s.record).rows.length > 1)
      .map(s => ({name: s.name, rows: table_of(s.record).rows}));
    parts.push(chart_section(described, tables[0], series));
  }
  place.replaceChildren(...parts);
}

function too_many_rows_in(computed) {
  return computed.some(s => too_many_rows(shown.described, s.values));
}

// ---- Start ----------------------------------------------------------------

function route() {
  const {name, values} = read_link(location.hash);
  const described = name === '' ? null : find_calculation(name);
  // Another calculation, or the list, opens at its top.
  if (!shown || !described || shown.described !== described) window.scrollTo(0, 0);
  if (!described) {
    show_list(document.getElementById('search').value);
    mark_shown();
    return;
  }
  show_calculation(described, values);
}

async function start() {
  door = await torvel_module({print: line => printed.push(line), printErr: line => said.push(line)});
  calculations = JSON.parse(run_door(['list', '--format=json']).out);
  const search = document.getElementById('search');
  search.addEventListener('input', () => {
    if (location.hash !== '' && location.hash !== '#') history.pushState(null, '', location.pathname + location.search);
    shown = null;
    show_list(search.value);
    mark_shown();
  });
  search.addEventListener('keydown', e => {
    if (e.key !== 'Enter') return;
    const first = document.querySelector('nav a[data-calculation]');
    if (first) location.hash = first.getAttribute('href');
  });
  window.addEventListener('hashchange', route);
  // The charts are drawn at the page's width: again when it changes.
  let resized = 0;
  window.addEventListener('resize', () => {
    clearTimeout(resized);
    resized = setTimeout(() => { if (shown && document.querySelector('.chart')) show_figures(); }, 150);
  });
  route();
  // Served over HTTP the page installs as an offline app; from a file it
  // makes no request at all.
  if (location.protocol === 'http:' || location.protocol === 'https:') {
    document.head.append(element('link', {rel: 'manifest', href: 'torvel.webmanifest'}));
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('torvel-sw.js').catch(() => {});
  }
}

start().catch(e => {
  document.getElementById('main').replaceChildren(element('p', {'data-refused': '', text: 'The calculations could not start: ' + e}));
});
