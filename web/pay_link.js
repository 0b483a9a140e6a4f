// A link that carries the month's pay items. 复制链接 below the window puts the
// entry fields' texts, as typed, into the address's fragment (which a browser
// never sends to a server) and copies the address. Opening such an address, the
// window opens as always, empty; a bar above it offers to fill the fields in
// from the link, and pressing it fills them and presses nothing. Which fields,
// their names in the fragment and its version are the program's
// (talvesk_pay_link_fields); the custom plan's memory is not carried.
'use strict';
(function () {
  const desktop = document.getElementById('desktop');
  let format = null;      // the program's fields and the fragment's marker and version
  let running = false;
  let offering = false;   // a link's numbers wait to be filled in, in this run

  function html(tag, attributes, content) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (content !== undefined) node.textContent = content;
    return node;
  }
  function button(id, label, action) {
    const node = html('button', {type: 'button', id: id}, label);
    node.addEventListener('click', action);
    return node;
  }

  // The bar above the window, and 复制链接 below it, each a region of the page.
  const offer = html('section', {id: 'pay-link-offer', 'aria-label': '链接中的数字'});
  offer.append(html('p', {}, '这个链接带有一个月的薪酬数字。'),
               button('pay-link-fill', '填入链接中的数字', fill), button('pay-link-dismiss', '不填入', dismiss));
  const copier = html('section', {id: 'pay-link-copy', 'aria-label': '复制链接'});
  const status = html('p', {id: 'pay-link-status', role: 'status'});
  const address = html('input', {id: 'pay-link-address', type: 'text', readonly: '', 'aria-label': '带有薪酬数字的链接'});
  copier.append(button('pay-link-copy-button', '复制链接', copy), status, address);
  offer.hidden = copier.hidden = address.hidden = true;
  desktop.before(offer);
  desktop.after(copier);

  // Shown with the window: while the program runs, and not while another view
  // hides the window.
  function sync() {
    const shown = running && !desktop.hidden;
    offer.hidden = !(shown && offering);
    copier.hidden = !shown;
  }
  new MutationObserver(sync).observe(desktop, {attributes: true, attributeFilter: ['hidden']});

  function field(control) {
    return document.querySelector(`#desktop .window[data-template-id="102"] .client [data-control-id="${control}"]`);
  }

  // The texts the address's fragment holds for the entry fields, in the
  // program's order; null when it holds none (no link of this format, or an
  // empty one).
  function linkTexts() {
    if (!format) return null;
    const values = new URLSearchParams(location.hash.slice(1));
    if (values.get(format.marker) !== String(format.version)) return null;
    const texts = format.fields.map((f) => values.get(f.key) ?? '');
    return texts.some((t) => t !== '') ? texts : null;
  }

  function focusFirstField() {
    const first = field(format.fields[0].control);
    if (first) first.focus();
  }

  // The fields as the link has them, typed in as a person would; nothing pressed.
  function fill() {
    const texts = linkTexts();
    if (texts) {
      format.fields.forEach((f, i) => {
        const input = field(f.control);
        if (!input) return;
        input.value = texts[i];
        input.dispatchEvent(new Event('input', {bubbles: true}));
      });
    }
    dismiss();
  }

  function dismiss() {
    offering = false;
    sync();
    focusFirstField();
  }

  async function copy() {
    const values = new URLSearchParams();
    values.set(format.marker, String(format.version));
    for (const f of format.fields) {
      const input = field(f.control);
      if (input && input.value !== '') values.set(f.key, input.value);
    }
    history.replaceState(history.state, '', '#' + values.toString());
    address.hidden = true;
    try {
      await navigator.clipboard.writeText(location.href);
      status.textContent = '链接已复制：打开它可填入上面输入的薪酬数字。';
    } catch {
      // No clipboard for the page (refused, or not offered here): the address
      // itself, selected, for the reader to copy.
      address.value = location.href;
      address.hidden = false;
      address.focus();
      address.select();
      status.textContent = '浏览器没有让本页写入剪贴板：链接在下面的框中，已选中，请复制。';
    }
  }

  window.addEventListener('talvesk:updated', (event) => {
    const module = event.detail && event.detail.module;
    if (running || !module || typeof module._talvesk_pay_link_fields !== 'function') return;
    // The first message of a run: the window has opened.
    if (!format) {
      const start = module._talvesk_pay_link_fields();
      format = JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(start, module.HEAPU8.indexOf(0, start))));
    }
    running = true;
    offering = linkTexts() !== null;
    sync();
  });
  window.addEventListener('talvesk:ended', () => {
    running = false;
    status.textContent = '';
    address.hidden = true;
    sync();
  });
  // A link pasted into the address of the open page offers its numbers too.
  window.addEventListener('hashchange', () => {
    offering = linkTexts() !== null;
    sync();
  });
})();
