// The web backend's DOM side: draws the dialogs the C++ side builds, and queues the
// user's input for the C++ modal loop. It runs inside the module's factory, so each
// run of the program (a new instance) gets fresh state. It never computes a figure:
// texts go in and out as the C++ side sets and reads them.
//
// The DOM it makes (what the page's extras and any script driving the page may rely
// on; docs/web-page.md says more):
//   <div class="window" role="dialog" data-template-id="102" aria-labelledby=caption>
//     (owned windows: <dialog class="window" data-template-id="100">, shown modally)
//     <div class="title-bar">
//       <button class="window-icon" aria-label="窗口菜单" aria-haspopup="menu"><canvas></button>
//       <span class="caption">Talvesk</span>
//       <button class="close-box" aria-label="关闭" tabindex="-1">
//     <div class="client">: one element per template control, in template order, each
//       with data-control-id="NNNN" (-1 for unnumbered ones): <input type="text">,
//       <button type="button"> (class "default" for the default button),
//       <fieldset><legend>, <label for> (an edit's row label) or <span class="static">,
//       <canvas class="icon">; hidden controls carry the hidden attribute
//     <div class="window-menu" role="menu"> with <div role="menuitem" data-command="N">
//     <div class="window-status" role="status">: what the last command changed, for a
//       screen reader (seen by none); the edits the program has written are described
//       by a hidden "计算结果"
//   <dialog class="message-box" role="alertdialog">: title bar, <p class="message-text">,
//     <button class="ok" data-control-id="1">确定</button>
//   window events: talvesk:updated after each message handled, talvesk:ended at the end.
// Handlers only queue events: while the program waits, its stack is unwound, and a
// call into it could not run the dialog's code.

var TalveskDom = (function () {
  'use strict';
  const COMMAND = 1, SYSCOMMAND = 2;
  const IDOK = 1, IDCANCEL = 2, ID_HELP = 0xE146, SC_CLOSE = 0xF060;
  const KIND_TEXT = 0, KIND_ICON = 1, KIND_GROUP = 2, KIND_EDIT = 3, KIND_BUTTON = 4, KIND_DEFBUTTON = 5;
  const STYLE_VISIBLE = 1, STYLE_TABSTOP = 2;
  const LONG_PRESS_MS = 500;

  const windows = [];  // by handle; null once gone
  const queue = [];
  let wake = null;     // resolves the wait of the C++ loop
  let measure = null;  // a canvas context to measure texts with
  const written = new Set();  // edits whose text the program set during this message

  function post(window, kind, id) {
    queue.push({window: window, kind: kind, id: id});
    if (wake) { const w = wake; wake = null; w(); }
  }

  function nextEvent() {
    if (queue.length) return Promise.resolve(queue.shift());
    return new Promise((resolve) => { wake = () => resolve(queue.shift()); });
  }

  function colour(c) {
    return 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
  }

  function element(tag, className) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    return e;
  }

  // --- windows -------------------------------------------------------------------

  // A window's dialog units come from its template's font, but from 14 px at least:
  // a smaller one (the About box's 9 points) would make its texts smaller than 13
  // CSS px, where the Song face loses strokes, and its buttons lower than 24 px,
  // too small a target for a finger.
  const SMALLEST_BASE = 14;

  function createWindow(caption, templateId, width, height, fontFamily, templatePx, owned) {
    const handle = windows.length;
    const fontPx = Math.max(templatePx, SMALLEST_BASE);
    const frame = element(owned ? 'dialog' : 'div', 'window');
    if (!owned) frame.setAttribute('role', 'dialog');
    frame.dataset.templateId = templateId;
    frame.style.setProperty('--base-x', (fontPx / 2) + 'px');
    frame.style.setProperty('--base-y', fontPx + 'px');
    frame.style.setProperty('--cx', width);
    frame.style.setProperty('--cy', height);
    frame.style.fontFamily = fontFamily;

    const bar = element('div', 'title-bar');
    const icon = element('button', 'window-icon');
    icon.type = 'button';
    icon.tabIndex = -1;
    icon.setAttribute('aria-label', '窗口菜单');
    icon.setAttribute('aria-haspopup', 'menu');
    icon.hidden = true;  // until the window gets an icon
    const captionId = 'caption-' + handle + '-' + Math.floor(Math.random() * 1e9);
    const text = element('span', 'caption');
    text.id = captionId;
    text.textContent = caption;
    const close = element('button', 'close-box');
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', '关闭');
    bar.append(icon, text, close);
    frame.setAttribute('aria-labelledby', captionId);

    const client = element('div', 'client');
    const menu = element('div', 'window-menu');
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    frame.append(bar, client, menu);

    const win = {handle: handle, frame: frame, client: client, caption: text, icon: icon, menu: menu,
                 controls: [], templates: [], owned: owned, defaultButton: IDOK, returnFocus: null, closing: false,
                 cx: width, fontPx: fontPx, stack: null};
    windows.push(win);
    wireWindow(win, bar, close);
    addStatusLine(win);
    return handle;
  }

  function showWindow(handle) {
    const win = windows[handle];
    const page = document.documentElement.clientWidth;  // read before the window is in: no layout of it twice
    if (win.owned) {
      win.returnFocus = document.activeElement;
      document.body.append(win.frame);
      win.frame.showModal();
    } else {
      (document.getElementById('desktop') || document.body).append(win.frame);
    }
    fitWindow(win, true, page);
    watchWidth();
    document.documentElement.dataset.state = 'running';
  }

  function destroyWindow(handle) {
    const win = windows[handle];
    if (!win) return;
    win.closing = true;
    if (win.owned && win.frame.open) win.frame.close();
    win.frame.remove();
    windows[handle] = null;
    if (win.returnFocus && win.returnFocus.isConnected) win.returnFocus.focus();
  }

  function setCaption(handle, text) { windows[handle].caption.textContent = text; }

  function wireWindow(win, bar, close) {
    const frame = win.frame;
    close.addEventListener('click', () => post(win.handle, SYSCOMMAND, SC_CLOSE));
    win.icon.addEventListener('click', () => {
      if (win.menu.hidden) openMenu(win, null); else closeMenu(win, true);
    });
    frame.addEventListener('keydown', (e) => onKey(win, e));
    // A press on what takes no focus on the desktop (a label, a group box, the title
    // bar and its icon) leaves the focus where it was, as there.
    frame.addEventListener('mousedown', (e) => {
      if (!e.target.closest('.client input, .client button, [role="menuitem"]')) e.preventDefault();
    });
    frame.addEventListener('contextmenu', (e) => {
      // An edit keeps the browser's own menu, as an edit has its own on the desktop.
      if (e.target.tagName === 'INPUT' && !win.menuKey) return;
      e.preventDefault();
      if (win.menuKey) { win.menuKey = false; return; }  // opened by the key already
      if (!win.menu.contains(e.target)) openMenu(win, e);
    });
    if (win.owned) {
      // Esc is the dialog's Cancel (onKey); should the browser close the element all
      // the same, the dialog still learns of it.
      frame.addEventListener('cancel', (e) => e.preventDefault());
      frame.addEventListener('close', () => { if (!win.closing) post(win.handle, COMMAND, IDCANCEL); });
    }
    // A long press on the title bar opens the window menu, as a right click would.
    let timer = 0, startX = 0, startY = 0;
    const stop = () => { clearTimeout(timer); timer = 0; };
    bar.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' || e.target.closest('.close-box')) return;
      startX = e.clientX; startY = e.clientY;
      timer = setTimeout(() => { timer = 0; openMenu(win, e); }, LONG_PRESS_MS);
    });
    bar.addEventListener('pointermove', (e) => {
      if (timer && Math.hypot(e.clientX - startX, e.clientY - startY) > 10) stop();
    });
    bar.addEventListener('pointerup', stop);
    bar.addEventListener('pointercancel', stop);
  }

  // The keys the dialog takes before the focused control, as a dialog manager does.
  function onKey(win, e) {
    if (e.isComposing || e.defaultPrevented) return;
    const plain = !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey;
    if (!win.menu.hidden) return;  // the open menu has the keys
    if (plain && e.key === 'Enter') {
      const focused = document.activeElement;
      const id = focused && focused.tagName === 'BUTTON' && win.client.contains(focused)
          ? Number(focused.dataset.controlId) : win.defaultButton;
      post(win.handle, COMMAND, id);
    } else if (plain && e.key === 'Escape') {
      post(win.handle, COMMAND, IDCANCEL);
    } else if (plain && e.key === 'F1') {
      post(win.handle, COMMAND, ID_HELP);
    } else if (e.altKey && !e.ctrlKey && !e.shiftKey && e.key === 'F4') {
      post(win.handle, SYSCOMMAND, SC_CLOSE);
    } else if ((plain && e.key === 'ContextMenu') || (e.shiftKey && !e.altKey && !e.ctrlKey && e.key === 'F10')) {
      win.menuKey = true;  // the contextmenu event that may follow is this one
      setTimeout(() => { win.menuKey = false; }, 0);
      openMenu(win, null);
    } else {
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  }

  // --- controls ------------------------------------------------------------------

  function addControl(handle, kind, id, text, x, y, cx, cy, style, name) {
    const win = windows[handle];
    let e;
    switch (kind) {
      case KIND_EDIT:
        e = element('input');
        e.type = 'text';
        e.autocomplete = 'off';
        e.spellcheck = false;
        e.setAttribute('autocapitalize', 'off');
        e.addEventListener('input', () => placeTextBackground(e));
        e.addEventListener('scroll', () => placeTextBackground(e));
        e.addEventListener('keyup', () => placeTextBackground(e));
        e.addEventListener('pointerup', () => placeTextBackground(e));
        break;
      case KIND_BUTTON:
      case KIND_DEFBUTTON:
        e = element('button', kind === KIND_DEFBUTTON ? 'default' : '');
        e.type = 'button';
        e.textContent = text;
        if (kind === KIND_DEFBUTTON) win.defaultButton = id;
        e.addEventListener('click', () => post(handle, COMMAND, id));
        break;
      case KIND_GROUP: {
        e = element('fieldset');
        const legend = element('legend');
        legend.textContent = text;
        e.append(legend);
        break;
      }
      case KIND_ICON:
        e = element('canvas', 'icon');
        break;
      default:
        e = element('span', 'static');
        e.textContent = text;
    }
    e.dataset.controlId = id;
    win.templates.push({kind: kind, left: x, top: y, right: x + cx, bottom: y + cy});
    e.style.setProperty('--x', x);
    e.style.setProperty('--y', y);
    e.style.setProperty('--w', cx);
    e.style.setProperty('--h', cy);
    if (name) e.setAttribute('aria-label', name);
    if (!(style & STYLE_VISIBLE)) e.hidden = true;
    if (!(style & STYLE_TABSTOP) && (kind === KIND_EDIT || kind === KIND_BUTTON || kind === KIND_DEFBUTTON))
      e.tabIndex = -1;
    win.client.append(e);
    win.controls.push(e);
  }

  // Ties label `labelIndex` to edit `editIndex`: a <label for> in the label's place.
  function tieLabel(handle, labelIndex, editIndex) {
    const win = windows[handle];
    const edit = win.controls[editIndex], old = win.controls[labelIndex];
    if (!edit.id) edit.id = 'control-' + handle + '-' + editIndex;
    const label = element('label', old.className);
    label.htmlFor = edit.id;
    label.textContent = old.textContent;
    for (const name of ['--x', '--y', '--w', '--h']) label.style.setProperty(name, old.style.getPropertyValue(name));
    label.dataset.controlId = old.dataset.controlId;
    label.hidden = old.hidden;
    old.replaceWith(label);
    win.controls[labelIndex] = label;
  }

  function focusControl(handle, index) {
    const e = windows[handle].controls[index];
    if (e) e.focus();
  }

  function controlOrWindow(handle, index) {
    const win = windows[handle];
    return index < 0 ? null : win.controls[index];
  }

  function getText(handle, index) {
    const e = controlOrWindow(handle, index);
    if (!e) return windows[handle].caption.textContent;
    if (e.tagName === 'INPUT') return e.value;
    if (e.tagName === 'FIELDSET') return e.firstChild.textContent;
    return e.textContent;
  }

  function setText(handle, index, text) {
    const e = controlOrWindow(handle, index);
    if (!e) { windows[handle].caption.textContent = text; return; }
    if (e.tagName === 'INPUT') {
      noteWritten(windows[handle], e);
      e.value = text;
      // A text the program writes is shown from its first character. An edit without
      // the focus shows its start by itself (it goes back there when it loses the
      // focus); the focused one follows its caret.
      if (document.activeElement === e) e.setSelectionRange(0, 0);
      written.add(e);
    } else if (e.tagName === 'FIELDSET') {
      e.firstChild.textContent = text;
    } else {
      e.textContent = text;
      if (e.textBackground) placeStaticTextBackground(e);
    }
  }

  // The colours a control is drawn with, from the dialog's colour handler: the text,
  // the background behind the characters, and the fill of the rest.
  function setColours(handle, index, text, background, fill) {
    const e = windows[handle].controls[index];
    e.style.color = colour(text);
    e.style.backgroundColor = colour(fill);
    e.textBackground = background === fill ? null : colour(background);
    if (e.tagName === 'INPUT') placeTextBackground(e);
    else if (e.tagName !== 'FIELDSET') placeStaticTextBackground(e);
  }

  // A label's text background: behind its characters, in a span of their own.
  function placeStaticTextBackground(e) {
    const cells = e.firstElementChild;
    if (!e.textBackground) {
      if (cells) e.textContent = cells.textContent;
      return;
    }
    if (!cells) {
      const span = element('span', 'text-cells');
      span.textContent = e.textContent;
      e.replaceChildren(span);
    }
    e.firstElementChild.style.backgroundColor = e.textBackground;
  }

  // Paints the text background behind an edit's characters only, where its scroll
  // puts them now. Its size is in ems, so that it stays theirs at any size of the
  // same face (a stacked window's, the printed page's). The edit's class
  // "text-background" says that it shows one (high contrast draws it in its own colours).
  function placeTextBackground(e) {
    if (!e.textBackground || !e.value) {
      if (e.style.backgroundImage) {
        e.style.backgroundImage = '';
        e.classList.remove('text-background');
      }
      return;
    }
    if (!e.textMetrics) {  // the edit's font and padding change only with its window's layout
      const style = getComputedStyle(e);
      e.textMetrics = {font: style.fontSize + ' ' + style.fontFamily, size: parseFloat(style.fontSize),
                       padding: parseFloat(style.paddingLeft),
                       height: parseFloat(style.lineHeight) || parseFloat(style.fontSize)};
    }
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    measure.font = e.textMetrics.font;
    const width = measure.measureText(e.value).width;
    const size = e.textMetrics.size;
    // Only the focused edit can be scrolled (and asking would cost a layout).
    const left = e.textMetrics.padding - (document.activeElement === e ? e.scrollLeft : 0);
    e.style.backgroundImage = 'linear-gradient(' + e.textBackground + ',' + e.textBackground + ')';
    e.style.backgroundRepeat = 'no-repeat';
    e.style.backgroundSize = (width / size) + 'em ' + (e.textMetrics.height / size) + 'em';
    e.style.backgroundPosition = left + 'px center';
    e.classList.add('text-background');
  }

  // An icon from its pixels (RGBA rows) into a canvas.
  function drawIcon(canvas, pixels, width, height) {
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
  }

  function setIcon(handle, pixels, width, height) {
    const win = windows[handle];
    let canvas = win.icon.firstChild;
    if (!canvas) { canvas = element('canvas'); win.icon.append(canvas); }
    drawIcon(canvas, pixels, width, height);
    win.icon.hidden = false;
  }

  function setControlIcon(handle, index, pixels, width, height) {
    drawIcon(windows[handle].controls[index], pixels, width, height);
  }

  // --- a page narrower than a window: its groups stacked --------------------------
  //
  // Where the page is narrower than a window, the window's groups stack in one
  // column as wide as the page, in the template's font (at least 16 CSS px, smaller
  // only as far as the widest group's columns need, never below 13). Each group box
  // with the controls it holds is a block (a control that no group box holds goes
  // with the nearest one); the blocks come in reading order: the template's columns
  // of group boxes left to right, each top to bottom. A block keeps the template's
  // rows and columns: a row is the controls whose rectangles share some height; the
  // columns start at the block's edits' left edges (in a block without edits, at
  // every control's), with one before them for the texts that lead the rows. Only
  // places and sizes change: the elements, their order (so the tab order), their
  // names and colours stay, and so does what is hidden.

  const ALIGNED = 4;         // dialog units within which two edges line up
  const SMALLEST_FONT = 13;  // CSS px: the Song face draws whole from here up
  const STACKED_FONT = 16;   // CSS px
  const PAD = 6, GAP = 4, ROW_GAP = 6, BLOCK_GAP = 10;  // CSS px
  const LEAD = -1;           // the column before the first edit's

  const area = (box) => (box.right - box.left) * (box.bottom - box.top);
  const holds = (outer, inner) => outer.left <= inner.left && inner.right <= outer.right &&
                                  outer.top <= inner.top && inner.bottom <= outer.bottom;

  // How far apart two rectangles are: the gap between them (0 where they overlap),
  // then the distance between their centres.
  function distance(a, b) {
    const dx = Math.max(0, a.left - b.right, b.left - a.right), dy = Math.max(0, a.top - b.bottom, b.top - a.bottom);
    return [Math.hypot(dx, dy), Math.hypot((a.left + a.right - b.left - b.right) / 2, (a.top + a.bottom - b.top - b.bottom) / 2)];
  }
  const nearer = (a, b) => a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]);

  // The window's blocks, from its template (once: what is shown never changes).
  function stackOf(win) {
    const t = win.templates;
    const shown = t.map((_, i) => i).filter((i) => !win.controls[i].hidden);
    const groups = shown.filter((i) => t[i].kind === KIND_GROUP);
    const members = new Map(groups.map((g) => [g, []]));
    const loose = [];
    for (const i of shown) {
      if (t[i].kind === KIND_GROUP) continue;
      let group = -1;
      for (const g of groups) if (holds(t[g], t[i]) && (group < 0 || area(t[g]) < area(t[group]))) group = g;
      if (group >= 0) members.get(group).push(i); else loose.push(i);
    }
    if (!groups.length) return [blockOf(win, -1, loose)];
    for (const i of loose) {
      let near = groups[0];
      for (const g of groups) if (nearer(distance(t[g], t[i]), distance(t[near], t[i]))) near = g;
      members.get(near).push(i);
    }
    return groupsInReadingOrder(t, groups).map((g) => blockOf(win, g, members.get(g)));
  }

  // Group boxes side by side are columns; the columns left to right, each top to bottom.
  function groupsInReadingOrder(t, groups) {
    const columns = [];
    for (const g of [...groups].sort((a, b) => t[a].left - t[b].left)) {
      const column = columns[columns.length - 1];
      if (column && t[g].left + ALIGNED < column.right) {
        column.groups.push(g);
        column.right = Math.max(column.right, t[g].right);
      } else {
        columns.push({right: t[g].right, groups: [g]});
      }
    }
    return columns.flatMap((c) => c.groups.sort((a, b) => t[a].top - t[b].top));
  }

  // One block: its rows (top down, each control left to right), whether a row lies
  // inside the group box's frame, and each control's columns and alignment.
  function blockOf(win, group, members) {
    const t = win.templates;
    const bounds = group >= 0 ? t[group] : {left: 0, right: win.cx};
    const rows = [];
    for (const i of [...members].sort((a, b) => t[a].top - t[b].top || t[a].left - t[b].left)) {
      const row = rows[rows.length - 1];
      if (row && t[i].top < row.bottom) {
        row.members.push(i);
        row.bottom = Math.max(row.bottom, t[i].bottom);
      } else {
        rows.push({members: [i], bottom: t[i].bottom});
      }
    }
    const edits = members.filter((i) => t[i].kind === KIND_EDIT);
    const anchors = [];
    for (const x of (edits.length ? edits : members).map((i) => t[i].left).sort((a, b) => a - b))
      if (!anchors.length || x > anchors[anchors.length - 1] + ALIGNED) anchors.push(x);
    const columnAt = (x) => anchors.reduce((column, anchor, k) => (anchor <= x ? k : column), LEAD);
    const lead = members.some((i) => columnAt(t[i].left + ALIGNED) === LEAD) ? 1 : 0;
    const count = anchors.length + lead;
    const cells = new Map();
    for (const row of rows) {
      row.members.sort((a, b) => t[a].left - t[b].left);
      row.framed = group >= 0 && row.members.some((i) => holds(t[group], t[i]));
      row.members.forEach((i) => {
        const first = columnAt(t[i].left + ALIGNED), last = Math.max(first, columnAt(t[i].right - ALIGNED - 0.5));
        // A text keeps its place in its columns: against their end, in their middle
        // or at their start. One that fills them takes its column's neighbours'.
        let align = 'start', decided = false;
        if (t[i].kind === KIND_TEXT && row.members.length > 1) {
          const left = first === LEAD ? bounds.left : anchors[first];
          const right = last + 1 < anchors.length ? anchors[last + 1] : bounds.right;
          const before = t[i].left - left, after = right - t[i].right;
          decided = before > ALIGNED;
          if (decided && after <= ALIGNED) align = 'end';
          else if (decided && Math.abs(before - after) <= Math.max(ALIGNED, (right - left) / 4)) align = 'center';
        }
        cells.set(i, {first: first + lead, last: last + lead, align: align, decided: decided});
      });
      // A control alone in its row has the block's width; a button takes the
      // columns after it that its row leaves empty, for its text.
      row.members.forEach((i, k) => {
        const cell = cells.get(i), next = row.members[k + 1];
        if (row.members.length === 1) { cell.first = 0; cell.last = count - 1; }
        else if (t[i].kind === KIND_BUTTON || t[i].kind === KIND_DEFBUTTON)
          cell.last = Math.max(cell.last, next === undefined ? count - 1 : cells.get(next).first - 1);
      });
    }
    cells.forEach((cell, i) => {
      if (cell.decided || t[i].kind !== KIND_TEXT || cell.first !== cell.last) return;
      for (const other of cells.values())
        if (other.decided && other.first === cell.first && other.last === cell.last) { cell.align = other.align; break; }
    });
    return {group: group, rows: rows, count: count, cells: cells};
  }

  // How many lines label `i` takes in `width` CSS px at `px` CSS px, at most: its
  // text is no wider than its template's box (which the template gives it), and
  // breaks where a line is full (anywhere), so that a line holds all but less than
  // a character of its width (none is wider than the font's size). No measuring:
  // a window is laid out before the page has been.
  function linesOf(win, i, px, width) {
    const text = widthOf(win, i, px).need;
    return text <= width ? 1 : Math.ceil(text / Math.max(width - px, 1));
  }

  // What control `i` needs across at font size `px`, and how wide it may grow: a
  // text or a button its template's width (which the template gives its text),
  // grown with the font; an edit eight figures, as "60000.00", and its frame.
  function widthOf(win, i, px) {
    const t = win.templates[i], wide = Math.ceil(((t.right - t.left) * px) / 8);
    switch (t.kind) {
      case KIND_EDIT: return {need: 4 * px + 6, most: 2 * wide};
      case KIND_ICON: return {need: 32, most: 32};
      default: return {need: wide, most: wide};
    }
  }

  // The columns' widths in a block at font size `px` in `room` CSS px: each as
  // wide as what it alone holds needs, the edits' columns growing into what is left
  // up to twice the template's width, the texts' columns narrowed (their texts
  // wrap) where the room is short. The second value is how much more room the
  // block needs than it has for its texts unwrapped.
  function columnWidths(win, block, px, room) {
    const columns = Array.from({length: block.count}, () => ({need: 0, most: 0, edit: false, text: true}));
    block.cells.forEach((cell, i) => {
      if (cell.first !== cell.last) return;
      const column = columns[cell.first], kind = win.templates[i].kind, own = widthOf(win, i, px);
      if (kind === KIND_EDIT) column.edit = true;
      if (kind !== KIND_TEXT) column.text = false;
      column.need = Math.max(column.need, own.need);
      column.most = Math.max(column.most, own.most);
    });
    const widths = columns.map((c) => c.need);
    const gaps = GAP * (block.count - 1);
    const short = widths.reduce((a, b) => a + b, 0) + gaps - room;
    if (short > 0) {
      // Texts wrap: their columns narrow, each by its share, to two characters at least.
      const texts = columns.map((c, k) => (c.text ? widths[k] - 2 * px : 0));
      const slack = texts.reduce((a, b) => a + b, 0);
      const take = Math.min(short, slack);
      if (slack > 0) texts.forEach((s, k) => { widths[k] -= Math.ceil((take * s) / slack); });
    } else {
      let left = -short;
      const growing = columns.map((c, k) => k).filter((k) => columns[k].edit);
      while (left >= 1 && growing.some((k) => widths[k] < columns[k].most)) {
        const open = growing.filter((k) => widths[k] < columns[k].most);
        const share = Math.floor(left / open.length) || 1;
        for (const k of open) {
          const grow = Math.min(share, columns[k].most - widths[k], left);
          widths[k] += grow;
          left -= grow;
        }
      }
    }
    return [widths.map(Math.floor), short];
  }

  // The font size for the stacked window `width` CSS px wide: the largest, from its
  // template's (16 px at least) down in half pixels, at which every block fits.
  function stackedFont(win, width) {
    const room = width - 4 * PAD;
    let px = Math.max(win.fontPx, STACKED_FONT);
    while (px > SMALLEST_FONT && win.stack.some((block) => columnWidths(win, block, px, room)[1] > 0)) px -= 0.5;
    return px;
  }

  // Lays out window `win` stacked in `width` CSS px (its client area's width).
  function layOutStacked(win, width) {
    const px = stackedFont(win, width), unit = px / 8;
    const room = width - 4 * PAD;
    const frame = win.frame, t = win.templates;
    frame.classList.add('stacked');
    frame.style.setProperty('--stack-width', width + 'px');
    frame.style.setProperty('--stack-font', px + 'px');
    // Across first, then down: each control's width, and from it its height.
    const heights = new Map();
    win.stack.forEach((block) => {
      const widths = columnWidths(win, block, px, room)[0];
      const lefts = [];
      widths.reduce((x, w, k) => { lefts[k] = x; return x + w + GAP; }, 2 * PAD);
      // Edits and texts fill their columns; a button and an icon keep their own widths.
      block.cells.forEach((cell, i) => {
        const e = win.controls[i], kind = t[i].kind;
        let w = lefts[cell.last] + widths[cell.last] - lefts[cell.first];
        if (kind !== KIND_EDIT && kind !== KIND_TEXT) w = Math.min(w, Math.ceil(widthOf(win, i, px).need));
        e.style.setProperty('--stack-left', lefts[cell.first] + 'px');
        e.style.setProperty('--stack-width', w + 'px');
        e.style.setProperty('--stack-align', cell.align);
        const h = kind === KIND_TEXT ? linesOf(win, i, px, w) * px
                : kind === KIND_ICON ? 32 : Math.max(24, Math.round((t[i].bottom - t[i].top) * unit));
        e.style.setProperty('--stack-height', h + 'px');
        heights.set(i, h);
      });
    });
    // Then down: the blocks one below the other, each row as high as its highest.
    let y = PAD;
    win.stack.forEach((block) => {
      const group = block.group >= 0 ? win.controls[block.group] : null;
      let frameTop = -1, frameBottom = -1;
      const openFrame = () => { frameTop = y; y += px + 3 + PAD; };
      const closeFrame = () => { frameBottom = y - ROW_GAP + PAD; y = frameBottom + ROW_GAP; };
      for (const row of block.rows) {
        if (group && row.framed && frameTop < 0) openFrame();
        if (group && !row.framed && frameTop >= 0 && frameBottom < 0) closeFrame();
        const rowHeight = Math.max(...row.members.map((i) => heights.get(i)));
        for (const i of row.members)
          win.controls[i].style.setProperty('--stack-top', (y + Math.round((rowHeight - heights.get(i)) / 2)) + 'px');
        y += rowHeight + ROW_GAP;
      }
      if (group) {
        if (frameTop < 0) openFrame();
        if (frameBottom < 0) closeFrame();
        group.style.setProperty('--stack-left', PAD + 'px');
        group.style.setProperty('--stack-width', (width - 2 * PAD) + 'px');
        group.style.setProperty('--stack-top', frameTop + 'px');
        group.style.setProperty('--stack-height', (frameBottom - frameTop) + 'px');
      }
      y += BLOCK_GAP - ROW_GAP;
    });
    frame.style.setProperty('--stack-height', (y - BLOCK_GAP + PAD) + 'px');
  }

  // Stacks window `win` where the page (`page` CSS px wide) is narrower than it,
  // else gives it back its template's layout; `again` lays it out even where the
  // page's width is the same.
  function fitWindow(win, again, page) {
    if (!win || !win.templates.length) return;
    if (Math.abs(page - win.fittedTo) < 1 && !again) return;
    win.fittedTo = page;
    const room = (win.owned ? page - 2 * PAD : page) - 2;  // less the window's border
    const stacked = win.cx * win.fontPx / 8 > room;
    if (stacked) {
      if (!win.stack) win.stack = stackOf(win);
      layOutStacked(win, room);
    } else if (win.frame.classList.contains('stacked')) {
      win.frame.classList.remove('stacked');
    } else {
      return;
    }
    // The text backgrounds follow the edits' font.
    for (const e of win.controls) {
      if (e.tagName !== 'INPUT' || !e.textBackground) continue;
      e.textMetrics = null;
      placeTextBackground(e);
    }
  }

  // The page's width, as a ruler of no height across the page shows it: a new
  // width lays out every window again in the same frame, before it is painted (a
  // scroll bar that a tall stacked window brings narrows the page too).
  let ruler = null, watcher = null;
  function watchWidth() {
    if (ruler) return;
    ruler = element('div', 'page-width');
    ruler.setAttribute('aria-hidden', 'true');
    document.body.append(ruler);
    watcher = new ResizeObserver((entries) => {
      const page = entries[entries.length - 1].contentRect.width;
      for (const win of windows) fitWindow(win, false, page);
    });
    watcher.observe(ruler);
  }
  function unwatchWidth() {
    if (!ruler) return;
    watcher.disconnect();
    ruler.remove();
    ruler = watcher = null;
  }

  // --- the window menu -----------------------------------------------------------

  function appendMenu(handle, separator, id, text) {
    const menu = windows[handle].menu;
    const item = element('div', separator ? 'separator' : 'item');
    if (separator) {
      item.setAttribute('role', 'separator');
    } else {
      // "text\tshortcut", as a menu's item text gives its shortcut.
      const tab = text.indexOf('\t');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset.command = id;
      item.textContent = tab < 0 ? text : text.slice(0, tab);
      if (tab >= 0) {
        const key = element('span', 'shortcut');
        key.textContent = text.slice(tab + 1);
        key.setAttribute('aria-hidden', 'true');
        item.setAttribute('aria-keyshortcuts', text.slice(tab + 1));
        item.append(key);
      }
      item.addEventListener('click', () => choose(windows[handle], id));
    }
    menu.append(item);
  }

  function menuItems(win) { return Array.from(win.menu.querySelectorAll('[role=menuitem]')); }

  function openMenu(win, pointer) {
    if (!win.menu.hidden || !win.menu.firstChild) return;
    win.menuReturn = document.activeElement;
    const box = win.frame.getBoundingClientRect();
    const zoom = box.width / win.frame.offsetWidth || 1;
    let x = 0, y = win.client.offsetTop;
    if (pointer && pointer.clientX !== undefined) {
      x = (pointer.clientX - box.left) / zoom;
      y = (pointer.clientY - box.top) / zoom;
    }
    win.menu.hidden = false;
    // Inside the window, on a narrow page too.
    x = Math.max(0, Math.min(x, win.frame.clientWidth - win.menu.offsetWidth));
    win.menu.style.left = x + 'px';
    win.menu.style.top = y + 'px';
    win.icon.setAttribute('aria-expanded', 'true');
    const items = menuItems(win);
    if (items.length) items[0].focus();
    win.menuKeys = (e) => onMenuKey(win, e);
    win.menuOutside = (e) => { if (!win.menu.contains(e.target) && !win.icon.contains(e.target)) closeMenu(win, false); };
    win.menu.addEventListener('keydown', win.menuKeys);
    document.addEventListener('pointerdown', win.menuOutside, true);
  }

  function closeMenu(win, refocus) {
    if (win.menu.hidden) return;
    win.menu.hidden = true;
    win.icon.setAttribute('aria-expanded', 'false');
    win.menu.removeEventListener('keydown', win.menuKeys);
    document.removeEventListener('pointerdown', win.menuOutside, true);
    if (refocus && win.menuReturn && win.menuReturn.isConnected) win.menuReturn.focus();
  }

  function choose(win, id) {
    closeMenu(win, true);
    post(win.handle, SYSCOMMAND, id);
  }

  function onMenuKey(win, e) {
    const items = menuItems(win);
    const at = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(at + step) % items.length].focus();
    } else if (e.key === 'Home') {
      items[0].focus();
    } else if (e.key === 'End') {
      items[items.length - 1].focus();
    } else if ((e.key === 'Enter' || e.key === ' ') && at >= 0) {
      choose(win, Number(items[at].dataset.command));
    } else if (e.key === 'Escape' || e.key === 'Tab' || (e.altKey && e.key === 'F4')) {
      closeMenu(win, true);
    } else {
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  }

  // --- message boxes -------------------------------------------------------------

  function openMessageBox(text, caption, exclamation, fontFamily) {
    const handle = windows.length;
    const box = element('dialog', 'message-box');
    box.setAttribute('role', 'alertdialog');
    box.style.fontFamily = fontFamily;
    const bar = element('div', 'title-bar');
    const title = element('span', 'caption');
    title.id = 'caption-' + handle + '-' + Math.floor(Math.random() * 1e9);
    title.textContent = caption;
    const close = element('button', 'close-box');
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', '关闭');
    bar.append(title, close);
    const body = element('div', 'message-body' + (exclamation ? ' exclamation' : ''));
    const message = element('p', 'message-text');
    message.id = title.id + '-text';
    message.textContent = text;
    const ok = element('button', 'ok');
    ok.type = 'button';
    ok.textContent = '确定';
    ok.dataset.controlId = IDOK;
    body.append(message);
    box.append(bar, body, ok);
    box.setAttribute('aria-labelledby', title.id);
    box.setAttribute('aria-describedby', message.id);

    const win = {handle: handle, frame: box, owned: true, returnFocus: document.activeElement, closing: false,
                 controls: [], menu: element('div')};
    windows.push(win);
    const done = () => post(handle, COMMAND, IDOK);
    ok.addEventListener('click', done);
    close.addEventListener('click', done);
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' || (e.key === 'Enter' && document.activeElement !== ok)) {
        e.preventDefault();
        done();
      }
    });
    box.addEventListener('cancel', (e) => e.preventDefault());
    box.addEventListener('close', () => { if (!win.closing) done(); });
    document.body.append(box);
    box.showModal();
    ok.focus();
    return handle;
  }

  // --- what a screen reader hears --------------------------------------------------

  // After each message a polite status line in the window says what the program
  // changed: every shown edit it wrote whose text is now another, by the edit's
  // accessible name and new text, in reading order. A name's leading parts that
  // the edit before it shares (its group, its row) are said once, as a person
  // reads a grid. An edit the program has written is described as holding a
  // result; it stays editable, as on the desktop, where a typed figure counts.
  const RESULT_NOTE = '计算结果';
  const before = new Map();  // edit -> {win, text}: its text before this message wrote it

  function addStatusLine(win) {
    const status = element('div', 'window-status');
    status.setAttribute('role', 'status');
    const note = element('span');
    note.id = 'result-note-' + win.handle + '-' + Math.floor(Math.random() * 1e9);
    note.hidden = true;
    note.textContent = RESULT_NOTE;
    win.frame.append(status, note);
    win.status = status;
    win.resultNote = note;
  }

  function noteWritten(win, e) {
    if (!before.has(e)) before.set(e, {win: win, text: e.value});
    if (win.resultNote) e.setAttribute('aria-describedby', win.resultNote.id);
  }

  // The template's rectangle of a control, in dialog units.
  function templateRect(e) {
    const unit = (name) => Number(e.style.getPropertyValue(name));
    return {x: unit('--x'), y: unit('--y'), w: unit('--w'), h: unit('--h')};
  }

  // `edits` of one window in reading order: group box by group box (in template
  // order, those in none first), then row by row (edits whose tops lie within half
  // an edit's height of the row's first), each row from left to right.
  function editsInReadingOrder(win, edits) {
    const groups = win.controls.filter((c) => c.tagName === 'FIELDSET').map(templateRect);
    const groupOf = (b) => groups.findIndex((g) => b.x >= g.x && b.x < g.x + g.w && b.y >= g.y && b.y < g.y + g.h);
    const placed = edits.map((e) => {
      const rect = templateRect(e);
      return {e: e, box: rect, group: groupOf(rect)};
    });
    placed.sort((a, b) => a.group - b.group || a.box.y - b.box.y);
    let row = 0, top = -Infinity, group = null;
    for (const p of placed) {
      if (p.group !== group || p.box.y >= top + p.box.h / 2) { row += 1; top = p.box.y; group = p.group; }
      p.row = row;
    }
    placed.sort((a, b) => a.row - b.row || a.box.x - b.box.x);
    return placed.map((p) => p.e);
  }

  function announceChanges() {
    const changed = new Map();  // win -> edits
    before.forEach((was, e) => {
      if (e.hidden || !e.isConnected || e.value === was.text || !was.win.status) return;
      if (!changed.has(was.win)) changed.set(was.win, []);
      changed.get(was.win).push(e);
    });
    before.clear();
    changed.forEach((edits, win) => {
      let previous = [];
      const said = editsInReadingOrder(win, edits).map((e) => {
        const parts = (e.getAttribute('aria-label') || '').split(', ');
        let shared = 0;
        while (shared < parts.length - 1 && parts[shared] === previous[shared]) shared += 1;
        previous = parts;
        return parts.slice(shared).join(', ') + '：' + (e.value || '（空）');
      });
      // A new line each time, so that the same words are said again.
      const line = element('p');
      line.textContent = said.join('；') + '。';
      win.status.replaceChildren(line);
    });
  }

  // --- the run -------------------------------------------------------------------

  // The end of a message: the edits written get their text background where their
  // characters now are, and listeners learn of it once the program waits again (they
  // may then call into it).
  function updated() {
    announceChanges();
    for (const e of written) placeTextBackground(e);
    written.clear();
    queueMicrotask(() => window.dispatchEvent(new CustomEvent('talvesk:updated', {detail: {module: Module}})));
  }

  function ended() {
    unwatchWidth();
    document.documentElement.dataset.state = 'ended';
    window.dispatchEvent(new CustomEvent('talvesk:ended'));
  }

  return {nextEvent, createWindow, showWindow, destroyWindow, setCaption, addControl, tieLabel, focusControl,
          getText, setText, setColours, setIcon, setControlIcon, appendMenu, openMessageBox, updated, ended};
})();
