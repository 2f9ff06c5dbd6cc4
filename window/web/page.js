// The few things Form1 cannot do from C++: touch the page's canvas, button, dialog and timers.
// Everything here is called from window/web/page.h; the game's logic stays in C++.
mergeInto(LibraryManager.library, {
  $page: {
    canvas: null,
    context: null,
    pictures: [],
    alarm: 0,
    colour: function (rgb) {
      return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    },
    // The largest whole number of device pixels per field pixel that fits the viewport, so that
    // every field pixel is the same block of screen pixels at any device-pixel ratio; and the
    // field centred on a whole device pixel.
    fit: function () {
      const form = document.getElementById('Form1');
      const ratio = window.devicePixelRatio || 1;
      const width = form.offsetWidth;
      const height = form.offsetHeight;
      const across = Math.max(1, Math.floor(Math.min(innerWidth * ratio / width, innerHeight * ratio / height)));
      const place = function (room, size) {
        let offset = Math.max(0, Math.floor((room - size * across / ratio) / 2));
        for (let tries = 0; tries < 64 && offset > 0 && Math.abs(offset * ratio - Math.round(offset * ratio)) > 1e-6; ++tries) {
          --offset;  // a whole CSS pixel that is a whole number of device pixels too
        }
        return offset + 'px';
      };
      form.style.transform = 'scale(' + across / ratio + ')';
      form.style.left = place(innerWidth, width);
      form.style.top = place(innerHeight, height);
    },
  },

  // A fatal error: said on the page, never a silently frozen field.
  page_fail__deps: ['page_failWith'],
  page_fail: function (text) {
    _page_failWith(UTF8ToString(text));
  },
  page_failWith__deps: ['$page'],
  page_failWith: function (text) {
    const failure = document.getElementById('failure');
    if (failure && failure.hidden) {
      failure.textContent = text;
      failure.hidden = false;
    }
    if (page.alarm) {
      clearTimeout(page.alarm);
      page.alarm = 0;
    }
  },

  // Set up as the script loads, so that a failure to start shows too.
  page_open__postset:
    "Module['onAbort'] = function (what) { _page_failWith('The game stopped: ' + what); };" +
    "window.addEventListener('error', function (event) { _page_failWith('The game stopped: ' + event.message); });" +
    "window.addEventListener('unhandledrejection', function (event) { _page_failWith('The game stopped: ' + event.reason); });",
  page_open__deps: ['$page', 'page_failWith'],
  page_open: function () {
    page.canvas = document.getElementById('field');
    page.context = page.canvas.getContext('2d', { alpha: false });
    page.context.imageSmoothingEnabled = false;
    document.getElementById('Form1').hidden = false;
    page.fit();
    window.addEventListener('resize', page.fit);
  },

  page_shown: function () {
    performance.mark('Form1 shown');
  },

  page_addPicture__deps: ['$page'],
  page_addPicture: function (rgba, width, height) {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    picture.getContext('2d').putImageData(pixels, 0, 0);
    page.pictures.push(picture);
    return page.pictures.length - 1;
  },

  page_setIcon__deps: ['$page'],
  page_setIcon: function (picture) {
    document.getElementById('icon').href = page.pictures[picture].toDataURL('image/png');
  },

  page_fillRect__deps: ['$page'],
  page_fillRect: function (x, y, width, height, rgb) {
    page.context.fillStyle = page.colour(rgb);
    page.context.fillRect(x, y, width, height);
  },

  page_drawPicture__deps: ['$page'],
  page_drawPicture: function (picture, x, y, width, height) {
    // Cut off where the box's inside ends.
    page.context.drawImage(page.pictures[picture], 0, 0, width, height, x, y, width, height);
  },

  page_drawLabel__deps: ['$page'],
  page_drawLabel: function (text, font, rgb) {
    const context = page.context;
    context.font = UTF8ToString(font);
    context.textBaseline = 'top';
    const label = UTF8ToString(text);
    const metrics = context.measureText(label);
    const height = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    context.fillStyle = page.colour(rgb);
    context.fillRect(0, 0, Math.ceil(metrics.width), height);
    context.fillStyle = '#000000';
    context.fillText(label, 0, 0);
  },

  page_setStartVisible: function (visible) {
    const start = document.getElementById('Command1');
    // Hidden and disabled: it answers neither a click nor a key, and gives up the focus.
    start.hidden = !visible;
    start.disabled = !visible;
  },

  page_startHasFocus: function () {
    return document.activeElement === document.getElementById('Command1');
  },

  page_setAlarm__deps: ['$page', 'tolmaro_alarmRang'],
  page_setAlarm: function (milliseconds, form) {
    clearTimeout(page.alarm);
    page.alarm = setTimeout(function () {
      page.alarm = 0;
      _tolmaro_alarmRang(form);
    }, milliseconds);
  },

  page_cancelAlarm__deps: ['$page'],
  page_cancelAlarm: function () {
    clearTimeout(page.alarm);
    page.alarm = 0;
  },

  // The end-of-game message: the rules wait inside it until OK, Enter or Escape closes it.
  page_showMessage__sig: 'vii',
  page_showMessage: function (text, title) {
    return Asyncify.handleAsync(function () {
      return new Promise(function (dismissed) {
        const message = document.getElementById('message');
        document.getElementById('messageTitle').textContent = UTF8ToString(title);
        document.getElementById('messageText').textContent = UTF8ToString(text);
        message.addEventListener('close', function () { dismissed(); }, { once: true });
        message.showModal();
      });
    });
  },
});
