// The picture of the year below the window: after each message the program has
// handled, the window's income and bonuses, as its fields show them, go to the
// program's talvesk_year_picture, which answers with the curve, its ticks, marks,
// dead zones and legend, and their sentences; a pointer, a tap or the keys move a
// readout along the curve, each step the program's talvesk_year_readout. This
// script only scales that to an SVG as wide as the page, places the labels where
// they fit, and lists the sentences beside it; every figure and word is the
// program's. It shows only while the program runs: the page's views hide it.
'use strict';
(function () {
  const section = document.getElementById('year');
  const SVG = 'http://www.w3.org/2000/svg';
  // The fields read, in the order talvesk_year_picture takes them: the best plan's
  // annual income and bonus, the custom plan's annual income and bonus.
  const FIELDS = [1014, 1016, 1018, 1020];
  // The program's positions run from 0 to this along each axis.
  const UNITS = 1000000;
  // The readout's moves, as talvesk_year_readout numbers them.
  const POINTED = 0;
  const MOVES = {ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1, PageUp: 2, PageDown: -2, End: 3, Home: -3};
  // A pointer this close (CSS px) to a level change reads the change itself.
  const REACH = 8;
  // The drawing in CSS px, one user unit a pixel: as wide as the section, the
  // left margin as wide as the tax axis's labels need.
  const TOP = 40, RIGHT = 12, BOTTOM = 80, GAP = 8;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function fieldText(id) {
    const input = document.querySelector(`#desktop [data-template-id="102"] [data-control-id="${id}"]`);
    return input ? input.value : '';
  }

  // Calls the program's `name` with `args` (texts go as UTF-8 strings in its
  // memory, numbers as they are) and reads back its JSON, which lives until its
  // next call.
  function ask(name, ...args) {
    const pointers = [];
    const values = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      const bytes = encoder.encode(arg + '\0');
      const pointer = program._malloc(bytes.length);
      program.HEAPU8.set(bytes, pointer);
      pointers.push(pointer);
      return pointer;
    });
    try {
      const start = program[name](...values);
      const heap = program.HEAPU8;
      return JSON.parse(decoder.decode(heap.subarray(start, heap.indexOf(0, start))));
    } finally {
      pointers.forEach((pointer) => program._free(pointer));
    }
  }

  function svg(name, attributes, parent) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
    if (parent) parent.append(node);
    return node;
  }

  function text(x, y, content, className, parent) {
    const node = svg('text', {x, y, class: className}, parent);
    node.textContent = content;
    return node;
  }

  function titled(node, sentence) {
    svg('title', {}, node).textContent = sentence;
    return node;
  }

  function html(tag, attributes, content) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (content !== undefined) node.textContent = content;
    return node;
  }

  // Labels along one row, each centred on its place where it fits inside the
  // drawing, and left out (its tick stays) where it would touch one placed before.
  function row(width) {
    const taken = [];
    return (node, middle) => {
      const w = node.getComputedTextLength();
      const left = Math.min(Math.max(middle - w / 2, 0), width - w);
      if (taken.some(([a, b]) => left < b + GAP && left + w + GAP > a)) {
        node.remove();
        return;
      }
      node.setAttribute('x', left);
      taken.push([left, left + w]);
    };
  }

  // The drawing, built inside `root` (already in the page, so that its texts can
  // be measured), as wide as it is shown.
  function drawing(root, picture) {
    const width = root.clientWidth;
    const height = Math.round(Math.min(380, Math.max(280, width * 0.36)));
    root.setAttribute('viewBox', `0 0 ${width} ${height}`);
    root.setAttribute('width', width);
    root.setAttribute('height', height);
    const axes = picture.axes;

    // The tax axis's labels first: the widest sets the left margin.
    const taxLabels = axes.taxTicks.map((tick) => text(0, 0, tick.text, 'tick tax-tick', root));
    const left = Math.ceil(Math.max(...taxLabels.map((node) => node.getComputedTextLength()))) + 2 * GAP;
    const plotWidth = width - left - RIGHT, plotHeight = height - TOP - BOTTOM;
    const x = (u) => left + (u / UNITS) * plotWidth;
    const y = (u) => TOP + plotHeight - (u / UNITS) * plotHeight;
    const bottom = TOP + plotHeight;

    const back = svg('g', {class: 'back'}, root);
    axes.taxTicks.forEach((tick, i) => {
      svg('line', {x1: left, x2: left + plotWidth, y1: y(tick.at), y2: y(tick.at), class: 'grid'}, back);
      taxLabels[i].setAttribute('x', left - GAP);
      taxLabels[i].setAttribute('y', y(tick.at) + 5);
    });
    for (const zone of picture.zones) {
      titled(svg('rect', {x: x(zone.from), y: TOP, width: Math.max(x(zone.to) - x(zone.from), 1),
                          height: plotHeight, class: 'zone'}, back), zone.text);
    }
    for (const level of axes.levels) {
      svg('line', {x1: x(level.at), x2: x(level.at), y1: TOP, y2: bottom + 26, class: 'level'}, back);
    }
    svg('path', {d: `M${left},${TOP} V${bottom} H${left + plotWidth}`, class: 'axes'}, root);
    const roundRow = row(width), levelRow = row(width);
    for (const tick of axes.bonusTicks) {
      svg('line', {x1: x(tick.at), x2: x(tick.at), y1: bottom, y2: bottom + 6, class: 'axes'}, root);
      roundRow(text(0, bottom + 22, tick.text, 'tick bonus-tick', root), x(tick.at));
    }
    for (const level of axes.levels) levelRow(text(0, bottom + 44, level.text, 'tick level-tick', root), x(level.at));

    // One line through the corners in order: a bonus level's step shows as a
    // vertical rise, a salary level's change as a bend.
    svg('polyline', {points: picture.curve.map(([u, v]) => `${x(u)},${y(v)}`).join(' '), class: 'curve'}, root);
    // The readout under the marks, which stay in sight where it meets them.
    const cursor = svg('g', {class: 'readout', 'aria-hidden': 'true'}, root);
    const line = svg('line', {y1: TOP, y2: bottom, class: 'readout-line'}, cursor);
    const dot = svg('circle', {r: 5, class: 'readout-dot'}, cursor);
    for (const mark of picture.marks) {
      const group = titled(svg('g', {class: `mark ${mark.plan}`}, root), mark.text);
      svg('circle', {cx: x(mark.x), cy: y(mark.y), r: mark.plan === 'best' ? 7 : 9}, group);
      // The best plan's name below its mark, the custom plan's above, so that the
      // two stay apart when the plans lie close together; inside the plot, clear
      // of the tax axis's labels.
      const name = text(0, 0, mark.name, 'mark-name', group);
      const w = name.getComputedTextLength();
      name.setAttribute('x', Math.min(Math.max(x(mark.x) - w / 2, left + 4), width - w));
      name.setAttribute('y', Math.min(Math.max(y(mark.y) + (mark.plan === 'best' ? 28 : -16), TOP), bottom - 6));
    }

    text(left, TOP - 16, axes.tax, 'axis-name tax-name', root);
    const bonusName = text(0, bottom + 68, axes.bonus, 'axis-name bonus-name', root);
    row(width)(bonusName, left + plotWidth / 2);
    return {
      // The readout's place on the curve.
      place(readout) {
        line.setAttribute('x1', x(readout.x));
        line.setAttribute('x2', x(readout.x));
        dot.setAttribute('cx', x(readout.x));
        dot.setAttribute('cy', y(readout.y));
      },
      // The point across the bonus axis, in the program's units, under a pointer
      // at `clientX`, and how far REACH pixels go there.
      pointed(clientX) {
        const box = root.getBoundingClientRect();
        const scale = box.width / width || 1;
        return {at: ((clientX - box.left) / scale - left) / plotWidth * UNITS, reach: REACH / scale / plotWidth * UNITS};
      },
    };
  }

  // The figure: the drawing, its readout and legend (once there is an income),
  // and its text alternative: the title, how to read it, the marks, the zones and
  // any note, one sentence each.
  let program = null, shown = null, pending = false, picture = null, readout = null, plot = null, width = 0;

  function showReadout(now) {
    readout = now;
    if (!plot || !readout) return;
    plot.place(readout);
    const slider = section.querySelector('svg.year-curve');
    slider.setAttribute('aria-valuenow', readout.bonus);
    slider.setAttribute('aria-valuetext', readout.text);
    section.querySelector('#year-readout').textContent = readout.text;
  }

  function show() {
    const figure = html('figure', {});
    const caption = html('figcaption', {});
    const list = html('ul', {id: 'year-list'});
    const item = (sentence, kind) => list.append(html('li', {'data-kind': kind}, sentence));
    for (const mark of picture.marks) item(mark.text, mark.plan);
    for (const zone of picture.zones) item(zone.text, 'zone');
    if (picture.note) item(picture.note, 'note');
    caption.append(html('p', {id: 'year-title'}, picture.title));
    let root = null;
    if (picture.drawn) {
      caption.append(html('p', {id: 'year-help'}, picture.help));
      // The drawing is a slider along the bonus: its value the readout.
      root = svg('svg', {class: 'year-curve', role: 'slider', tabindex: 0, 'aria-labelledby': 'year-title',
                         'aria-describedby': 'year-help', 'aria-orientation': 'horizontal',
                         'aria-valuemin': 0, 'aria-valuemax': picture.income});
      const legend = html('ul', {id: 'year-legend'});
      for (const entry of picture.legend) {
        const li = html('li', {'data-legend': entry.kind});
        li.append(html('span', {class: 'swatch', 'aria-hidden': 'true'}), entry.text);
        legend.append(li);
      }
      figure.append(root, html('p', {id: 'year-readout'}), legend);
      wire(root);
    }
    caption.append(list);
    figure.append(caption);
    const focused = section.contains(document.activeElement) && document.activeElement.matches('svg');
    section.replaceChildren(figure);
    // Hidden (the other view), it has no width: drawn once it is shown.
    width = section.clientWidth;
    plot = root && width ? drawing(root, picture) : null;
    showReadout(readout);
    if (focused && root) root.focus();
  }

  // A pointer's moves come once a frame at most: the program reads the last.
  let pointerAt = null;
  function wire(root) {
    root.addEventListener('keydown', (e) => {
      const move = MOVES[e.key];
      if (move === undefined || e.altKey || e.ctrlKey || e.metaKey || !program) return;
      e.preventDefault();
      showReadout(ask('_talvesk_year_readout', move, 0, 0));
    });
    const point = (e) => {
      if (!plot || !program) return;
      const first = pointerAt === null;
      pointerAt = plot.pointed(e.clientX);
      if (first) requestAnimationFrame(() => {
        const {at, reach} = pointerAt;
        pointerAt = null;
        if (program) showReadout(ask('_talvesk_year_readout', POINTED, at, reach));
      });
    };
    root.addEventListener('pointerdown', point);
    root.addEventListener('pointermove', point);
  }

  const running = () => document.documentElement.dataset.state === 'running';

  // Drawn once a frame at most, and only when one of the four texts changed (most
  // messages, a key typed into an entry field, change none of them).
  function refresh() {
    pending = false;
    if (!program || !running()) return;
    const texts = FIELDS.map(fieldText);
    const key = JSON.stringify(texts);
    if (key === shown) return;
    shown = key;
    picture = ask('_talvesk_year_picture', ...texts);
    readout = picture.readout || null;
    show();
  }
  window.addEventListener('talvesk:updated', (event) => {
    const module = event.detail && event.detail.module;
    if (!module || typeof module._talvesk_year_picture !== 'function' || !running()) return;
    if (module !== program) shown = null;  // a new run: drawn afresh
    program = module;
    if (!pending) {
      pending = true;
      requestAnimationFrame(refresh);
    }
  });
  window.addEventListener('talvesk:ended', () => {
    program = null;
    picture = null;
    plot = null;
    section.replaceChildren();
  });
  // Drawn again at the page's new width (a turned phone, a zoom, the view shown).
  new ResizeObserver(() => {
    if (picture && section.clientWidth && section.clientWidth !== width) show();
  }).observe(section);
})();
