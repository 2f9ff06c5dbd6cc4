// The few things Form1 cannot do from C++: touch the page's canvas, button, dialog and timers.
// Everything here is called from window/web/page.h; the game's logic stays in C++.
mergeInto(LibraryManager.library, {
  $page: {
    canvas: null,
    context: null,
    pictures: [],
    // The score label as set, and once drawn, the picture of the field's corner it covered.
    label: { text: '', font: '', colour: '', picture: null },
    alarm: 0,
    // Set when the end-of-game message closes: START, shown again, takes the focus back from it.
    focusStart: false,
    colours: {},
    // A colour's CSS string, made once.
    colour: function (rgb) {
      return page.colours[rgb] || (page.colours[rgb] = '#' + (rgb >>> 0).toString(16).padStart(6, '0'));
    },
    // The field at the largest whole number of device pixels per field pixel that fits the room
    // above the hint line, so that every field pixel is the same block of screen pixels at any
    // device-pixel ratio, zoom included; in a room smaller than the field, the largest scale that
    // fits, pixels dropped but never blurred. Its corner lies on a whole CSS pixel that is a whole
    // device pixel too (at 110 % every tenth), so the browser neither rounds nor blends its edge.
    // The ratio is a float (1.100000023841858 at 110 %): whole means within a thousandth.
    fit: function () {
      const form = document.getElementById('Form1');
      const ratio = window.devicePixelRatio || 1;
      const width = page.canvas.width;
      const height = page.canvas.height;
      const roomWidth = innerWidth * ratio;
      const hint = document.getElementById('hint');
      const roomHeight = Math.max(0, innerHeight - hint.offsetHeight) * ratio;
      const fits = Math.min(roomWidth / width, roomHeight / height);
      const across = fits >= 1 ? Math.floor(fits + 1e-3) : Math.max(fits, 0.05);
      const whole = function (value) { return Math.abs(value - Math.round(value)) < 1e-3; };
      // The whole offset nearest the centre that keeps the field in the room.
      const place = function (room, size) {
        const last = Math.max(0, Math.floor((room - size * across) / ratio));
        const centred = Math.floor(last / 2);
        for (let away = 0; away <= last; ++away) {
          if (centred - away >= 0 && whole((centred - away) * ratio)) return centred - away;
          if (centred + away <= last && whole((centred + away) * ratio)) return centred + away;
        }
        return centred;
      };
      const top = place(roomHeight, height);
      form.style.transform = 'scale(' + across / ratio + ')';
      form.style.left = place(roomWidth, width) + 'px';
      form.style.top = top + 'px';
      // The hint line right under the field.
      hint.style.top = top + (height * across) / ratio + 'px';
      hint.style.bottom = 'auto';
    },
    // A new device-pixel ratio (zoom, or the window moved to another screen) refits the field, even
    // where the viewport's size in CSS pixels stays the same.
    watchRatio: function () {
      matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function () {
        page.fit();
        page.watchRatio();
      }, { once: true });
    },
    // A finger, pen or mouse button held on the field is a held Z, which Form1's core times: the
    // page only tells it which pointers went down on the field, and when each is lifted, cancelled
    // or leaves the field. START takes its own presses.
    steer: function (form) {
      const field = page.canvas;
      field.addEventListener('pointerdown', function (event) {
        if (event.button !== 0) return;
        event.preventDefault();
        // A touch is caught by the field it began on; let it go, so that leaving the field ends it.
        if (field.hasPointerCapture(event.pointerId)) field.releasePointerCapture(event.pointerId);
        _tolmaro_fieldPressed(form, event.pointerId);
      });
      const lift = function (event) { _tolmaro_fieldReleased(form, event.pointerId); };
      ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) { field.addEventListener(type, lift); });
      // Another window or tab taking over would have the release.
      window.addEventListener('blur', function () { _tolmaro_fieldLetGo(form); });
      field.addEventListener('contextmenu', function (event) { event.preventDefault(); });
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
  page_open__deps: ['$page', 'page_failWith', 'tolmaro_fieldPressed', 'tolmaro_fieldReleased', 'tolmaro_fieldLetGo'],
  page_open: function (form) {
    page.canvas = document.getElementById('field');
    page.context = page.canvas.getContext('2d', { alpha: false });
    page.context.imageSmoothingEnabled = false;
    document.getElementById('Form1').hidden = false;
    page.fit();
    window.addEventListener('resize', page.fit);
    page.watchRatio();
    page.steer(form);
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

  page_fillRect__deps: ['$page'],
  page_fillRect: function (x, y, width, height, rgb) {
    page.context.fillStyle = page.colour(rgb);
    page.context.fillRect(x, y, width, height);
  },

  page_drawPicture__deps: ['$page'],
  page_drawPicture: function (picture, x, y) {
    page.context.drawImage(page.pictures[picture], x, y);
  },

  page_setLabel__deps: ['$page'],
  page_setLabel: function (text, font, rgb) {
    page.label = { text: UTF8ToString(text), font: UTF8ToString(font), colour: page.colour(rgb), picture: null };
  },

  // A new text is laid out and drawn on the field itself, by the field's own rasteriser; the corner
  // it covered, box and any ink past it, is kept, and later frames draw that copy: the same pixels,
  // with no text to lay out.
  page_drawLabel__deps: ['$page'],
  page_drawLabel: function () {
    const label = page.label;
    const context = page.context;
    if (label.picture) {
      context.drawImage(label.picture, 0, 0);
      return;
    }
    context.font = label.font;
    context.textBaseline = 'top';
    const metrics = context.measureText(label.text);
    const width = Math.ceil(metrics.width);
    const height = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    context.fillStyle = label.colour;
    context.fillRect(0, 0, width, height);
    context.fillStyle = '#000000';
    context.fillText(label.text, 0, 0);
    // A pixel or two past the ink's bounds, where its smoothing may reach.
    const picture = document.createElement('canvas');
    picture.width = Math.min(page.canvas.width, Math.max(width, Math.ceil(metrics.actualBoundingBoxRight)) + 2);
    picture.height = Math.min(page.canvas.height, Math.max(height, Math.ceil(metrics.actualBoundingBoxDescent)) + 2);
    picture.getContext('2d', { alpha: false }).drawImage(page.canvas, 0, 0);
    label.picture = picture;
  },

  page_setScoreText: function (text) {
    document.getElementById('score').textContent = UTF8ToString(text);
  },

  page_setStartVisible__deps: ['$page'],
  page_setStartVisible: function (visible) {
    const start = document.getElementById('Command1');
    // Hidden and disabled: it answers neither a click nor a key, and gives up the focus.
    start.hidden = !visible;
    start.disabled = !visible;
    if (visible && page.focusStart) start.focus();
    page.focusStart = false;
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

  // The end-of-game message: the rules wait inside it until OK, Enter or Escape closes it. The
  // dialog's own button has the focus while it is open (no autofocus, which a frame on another
  // site may not use).
  page_showMessage__deps: ['$page'],
  page_showMessage__sig: 'vii',
  page_showMessage: function (text, title) {
    return Asyncify.handleAsync(function () {
      return new Promise(function (dismissed) {
        const message = document.getElementById('message');
        document.getElementById('messageTitle').textContent = UTF8ToString(title);
        document.getElementById('messageText').textContent = UTF8ToString(text);
        message.addEventListener('close', function () {
          page.focusStart = true;
          dismissed();
        }, { once: true });
        message.showModal();
      });
    });
  },
});
