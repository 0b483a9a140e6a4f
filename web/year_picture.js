// The picture of the year below the window: after each message the program has
// handled, the window's income and bonuses, as its fields show them, go to the
// program's talvesk_year_picture, which answers with the curve, its marks and its
// dead zones, and their sentences. This script only scales that to an SVG and
// lists the sentences beside it; every figure and word is the program's.
'use strict';
(function () {
  const section = document.getElementById('year');
  const SVG = 'http://www.w3.org/2000/svg';
  // The fields read, in the order talvesk_year_picture takes them: the best plan's
  // annual income and bonus, the custom plan's annual income and bonus.
  const FIELDS = [1014, 1016, 1018, 1020];
  // The drawing's box, in CSS pixels at 100 %: as wide as the window (524 dialog
  // units), with room for the axes' texts.
  const WIDTH = 1048, HEIGHT = 380;
  const LEFT = 96, RIGHT = 24, TOP = 40, BOTTOM = 56;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function fieldText(id) {
    const input = document.querySelector(`#desktop [data-template-id="102"] [data-control-id="${id}"]`);
    return input ? input.value : '';
  }

  // Calls the program with the field texts as UTF-8 strings in its memory and
  // reads back its JSON, which lives until its next call.
  function askProgram(program, texts) {
    const pointers = texts.map((text) => {
      const bytes = encoder.encode(text + '\0');
      const pointer = program._malloc(bytes.length);
      program.HEAPU8.set(bytes, pointer);
      return pointer;
    });
    try {
      const start = program._talvesk_year_picture(...pointers);
      const heap = program.HEAPU8;
      const end = heap.indexOf(0, start);
      return JSON.parse(decoder.decode(heap.subarray(start, end)));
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

  function drawing(picture) {
    const root = svg('svg', {viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: 'img', 'aria-labelledby': 'year-title',
                             'aria-describedby': 'year-list', class: 'year-curve'});
    const plotWidth = WIDTH - LEFT - RIGHT, plotHeight = HEIGHT - TOP - BOTTOM;
    const top = picture.axes.taxTopValue > 0 ? picture.axes.taxTopValue : 1;
    const x = (bonus) => LEFT + (bonus / picture.income) * plotWidth;
    const y = (tax) => TOP + plotHeight - (tax / top) * plotHeight;

    for (const zone of picture.zones) {
      titled(svg('rect', {x: x(zone.from), y: TOP, width: Math.max(x(zone.to) - x(zone.from), 1),
                          height: plotHeight, class: 'zone'}, root), zone.text);
    }
    svg('path', {d: `M${LEFT},${TOP} V${TOP + plotHeight} H${LEFT + plotWidth}`, class: 'axes'}, root);
    // One line through the pieces' ends in order: a bonus level's step shows as
    // a vertical rise, a salary level's change as a bend.
    const points = picture.pieces.flatMap(([b0, t0, b1, t1]) => [`${x(b0)},${y(t0)}`, `${x(b1)},${y(t1)}`]);
    svg('polyline', {points: points.join(' '), class: 'curve'}, root);
    for (const mark of picture.marks) {
      const group = titled(svg('g', {class: `mark ${mark.plan}`}, root), mark.text);
      svg('circle', {cx: x(mark.bonus), cy: y(mark.tax), r: mark.plan === 'best' ? 7 : 9}, group);
      // The best plan's name below its mark, the custom plan's above, so that the
      // two stay apart when the plans lie close together.
      text(x(mark.bonus), y(mark.tax) + (mark.plan === 'best' ? 28 : -16), mark.name, 'mark-name', group);
    }

    text(LEFT - 8, TOP + plotHeight, picture.axes.origin, 'tick tax-tick', root);
    text(LEFT - 8, TOP + 5, picture.axes.taxTop, 'tick tax-tick', root);
    text(LEFT, TOP - 14, picture.axes.tax, 'axis-name tax-name', root);
    text(LEFT, TOP + plotHeight + 24, picture.axes.origin, 'tick bonus-start', root);
    text(LEFT + plotWidth, TOP + plotHeight + 24, picture.axes.bonusEnd, 'tick bonus-end', root);
    text(LEFT + plotWidth / 2, TOP + plotHeight + 44, picture.axes.bonus, 'axis-name bonus-name', root);
    return root;
  }

  // The figure: the drawing (once there is an income) and its text alternative,
  // the title, the marks, the zones and any note, one sentence each.
  function show(picture) {
    const figure = document.createElement('figure');
    const caption = document.createElement('figcaption');
    const title = document.createElement('p');
    title.id = 'year-title';
    title.textContent = picture.title;
    const list = document.createElement('ul');
    list.id = 'year-list';
    const item = (sentence, kind) => {
      const li = document.createElement('li');
      li.textContent = sentence;
      li.dataset.kind = kind;
      list.append(li);
    };
    for (const mark of picture.marks) item(mark.text, mark.plan);
    for (const zone of picture.zones) item(zone.text, 'zone');
    if (picture.note) item(picture.note, 'note');
    caption.append(title, list);
    if (picture.income !== null) figure.append(drawing(picture));
    figure.append(caption);
    section.replaceChildren(figure);
    section.hidden = false;
  }

  // Drawn once a frame at most, and only when one of the four texts changed (most
  // messages, a key typed into an entry field, change none of them).
  let program = null, shown = null, pending = false;
  function refresh() {
    pending = false;
    if (!program) return;
    const texts = FIELDS.map(fieldText);
    const key = JSON.stringify(texts);
    if (key === shown) return;
    shown = key;
    show(askProgram(program, texts));
  }
  window.addEventListener('talvesk:updated', (event) => {
    const running = event.detail && event.detail.module;
    if (!running || typeof running._talvesk_year_picture !== 'function') return;
    if (running !== program) shown = null;  // a new run: drawn afresh
    program = running;
    if (!pending) {
      pending = true;
      requestAnimationFrame(refresh);
    }
  });
  window.addEventListener('talvesk:ended', () => {
    program = null;
    section.hidden = true;
  });
})();
