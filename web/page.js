// The page: loads the module and the game's font, runs a scenario (the built-in demo first), and
// then, every animation frame, hands the player's queued input to the game window and paints the
// frame the module drew. window.quorvel is what a test reads (the trace, the recorded scenario).
'use strict';

(() => {
  const screen = document.getElementById('screen');
  const context = screen.getContext('2d');
  const stats = document.getElementById('stats');
  const errorBox = document.getElementById('error');
  const consoleBox = document.getElementById('console');
  const iniBox = document.getElementById('ini');

  // KeyboardEvent.code -> the USB HID usage of the key (what the game window maps to a virtual
  // key, as SDL's scancodes give it natively).
  const usages = {
    Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
    BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52, Backquote: 53,
    Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70, ScrollLock: 71, Pause: 72,
    Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78, ArrowRight: 79,
    ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83, NumpadDivide: 84,
    NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88, Numpad0: 98,
    NumpadDecimal: 99, IntlBackslash: 100, ContextMenu: 101, ControlLeft: 224, ShiftLeft: 225,
    AltLeft: 226, MetaLeft: 227, ControlRight: 228, ShiftRight: 229, AltRight: 230,
  };
  for (let i = 0; i < 26; ++i) usages['Key' + String.fromCharCode(65 + i)] = 4 + i;
  for (let i = 1; i <= 9; ++i) usages['Digit' + i] = 29 + i;
  usages.Digit0 = 39;
  for (let i = 1; i <= 12; ++i) usages['F' + i] = 57 + i;
  for (let i = 1; i <= 9; ++i) usages['Numpad' + i] = 88 + i;

  let M = null;        // the module
  let running = false;
  let holding = false;
  let queued = [];     // the input since the last frame, played at the next one's start
  let image = null;
  const frameTimes = { plugin: [], paint: [], frame: [] };
  const quorvel = (window.quorvel = {
    frames: 0,
    firstFrameMs: null,
    trace: () => (M ? M.UTF8ToString(M._qv_trace()) : ''),
    recorded: () => (M ? M.UTF8ToString(M._qv_recorded()) : ''),
    console: () => (M ? M.UTF8ToString(M._qv_console()) : ''),
    stop: () => { if (M) M._qv_stop(); running = false; },
    hold: (held) => { holding = held; },  // no frames while held: the picture stays
    lineText: () => (M ? M.UTF8ToString(M._qv_line_text()) : ''),
    error: () => errorBox.hidden ? '' : errorBox.textContent,
    // Mean milliseconds per frame of the last `count` frames: the plugin's, the painter's, and
    // the whole frame's work (plugin, paint, the picture onto the canvas).
    frameWork: (count) => {
      const mean = (list) => {
        const last = list.slice(-count);
        return last.reduce((sum, v) => sum + v, 0) / Math.max(1, last.length);
      };
      return { plugin: mean(frameTimes.plugin), paint: mean(frameTimes.paint),
               frame: mean(frameTimes.frame), frames: Math.min(count, frameTimes.frame.length) };
    },
    start: (text, name) => start(text, name),
    ready: null,
  });

  // The settings form, one field per key of the shipped quorvel.ini (";key = value ; meaning"
  // lines): editing a field writes quorvel.ini's [overlay] with every key that differs from its
  // default; the text itself can be edited too, for anything the form cannot say.
  const settingsForm = document.getElementById('settings');
  let settingKeys = [];
  function buildSettings(shipped) {
    settingKeys = [];
    settingsForm.textContent = '';
    for (const line of shipped.split('\n')) {
      const match = /^;(\w+) = (.*?)\s*; (.*)$/.exec(line);
      if (!match) continue;
      const [, key, value, meaning] = match;
      const input = document.createElement('input');
      input.id = 'setting-' + key;
      if (/^on or off/.test(meaning)) {
        input.type = 'checkbox';
        input.checked = value === 'on';
      } else {
        input.type = /^\d+ (or \d+ )?to \d+/.test(meaning) ? 'number' : 'text';
        input.value = value;
      }
      const label = document.createElement('label');
      label.htmlFor = input.id;
      label.textContent = key;
      const note = document.createElement('span');
      note.className = 'meaning';
      note.textContent = meaning;
      settingsForm.append(label, input, note);
      settingKeys.push({ key, fallback: value, input });
      input.addEventListener('input', writeIni);
    }
  }
  function writeIni() {
    const lines = ['[overlay]'];
    for (const { key, fallback, input } of settingKeys) {
      const value = input.type === 'checkbox' ? (input.checked ? 'on' : 'off') : input.value;
      if (value !== fallback) lines.push(`${key} = ${value}`);
    }
    iniBox.value = lines.length > 1 ? lines.join('\n') + '\n' : '';
  }

  function showError(text) {
    errorBox.textContent = text;
    errorBox.hidden = !text;
  }

  function showConsole() {
    // The lines as the console prints them: colour tags change colours, they are not shown.
    consoleBox.textContent = quorvel.console().replace(/\{[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?\}/g, '');
  }

  function start(text, name) {
    const ok = M.ccall('qv_start', 'number', ['string', 'string', 'string'],
                       [text, name, iniBox.value]) === 0;
    showError(ok ? '' : M.UTF8ToString(M._qv_error()));
    running = ok;
    queued = [];
    if (ok) {
      screen.width = M._qv_width();
      screen.height = M._qv_height();
      image = context.createImageData(screen.width, screen.height);
      showConsole();
    }
    return ok;
  }

  function frame(now) {
    requestAnimationFrame(frame);
    if (!running || holding) return;
    const begun = performance.now();
    M._qv_begin_frame(now);
    const input = queued;
    queued = [];
    for (const play of input) play();
    M._qv_end_frame();
    const pixels = M._qv_pixels();
    image.data.set(M.HEAPU8.subarray(pixels, pixels + image.data.length));
    context.putImageData(image, 0, 0);
    frameTimes.plugin.push(M._qv_plugin_ms());
    frameTimes.paint.push(M._qv_paint_ms());
    frameTimes.frame.push(performance.now() - begun);
    for (const list of Object.values(frameTimes)) if (list.length > 600) list.shift();
    if (quorvel.firstFrameMs === null) quorvel.firstFrameMs = performance.now();
    if (++quorvel.frames % 30 === 0) {
      const work = quorvel.frameWork(60);
      stats.textContent = `frame work ${work.frame.toFixed(2)} ms: plugin ${work.plugin.toFixed(2)}, ` +
        `painter ${work.paint.toFixed(2)}`;
      showConsole();
    }
  }

  // Where on the picture, in its own pixels, whatever size the page shows it at.
  function at(event) {
    const box = screen.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * screen.width / box.width),
            Math.floor((event.clientY - box.top) * screen.height / box.height)];
  }

  screen.addEventListener('keydown', (event) => {
    const usage = usages[event.code];
    if (usage !== undefined) {
      const down = [usage, event.repeat ? 1 : 0, event.altKey ? 1 : 0];
      queued.push(() => M._qv_key(down[0], 1, down[1], down[2]));
    }
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      const typed = event.key;
      queued.push(() => M.ccall('qv_text', null, ['string'], [typed]));
    }
    // The game's keys are the game's, not the browser's (but for a reload or closing the tab).
    if (!(event.ctrlKey && (event.code === 'KeyR' || event.code === 'KeyW'))) event.preventDefault();
  });
  screen.addEventListener('keyup', (event) => {
    const usage = usages[event.code];
    if (usage !== undefined) {
      const alt = event.altKey ? 1 : 0;
      queued.push(() => M._qv_key(usage, 0, 0, alt));
    }
    event.preventDefault();
  });
  screen.addEventListener('mousemove', (event) => {
    const [x, y] = at(event);
    queued.push(() => M._qv_move(x, y));
  });
  const buttonOf = { 0: 0, 1: 2, 2: 1 };  // the page's left, middle, right -> the game's
  for (const type of ['mousedown', 'mouseup']) {
    screen.addEventListener(type, (event) => {
      if (!(event.button in buttonOf)) return;
      const [x, y] = at(event);
      const args = [buttonOf[event.button], type === 'mousedown' ? 1 : 0, x, y,
                    event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0];
      queued.push(() => M._qv_button(...args));
      if (type === 'mousedown') screen.focus();
    });
  }
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  screen.addEventListener('focus', () => queued.push(() => M._qv_focus(1)));
  screen.addEventListener('blur', () => queued.push(() => M._qv_focus(0)));

  async function openExample(path) {
    if (!path) return start(null, null);
    const response = await fetch(path);
    if (!response.ok) {
      showError(`quorvel-sim: cannot open the scenario file ${path}: ${response.status}`);
      return false;
    }
    return start(await response.text(), path);
  }
  function openFile(file) {
    file.text().then((text) => start(text, file.name));
  }
  document.getElementById('scenario').addEventListener('change', (event) => {
    openExample(event.target.value);
  });
  document.getElementById('file').addEventListener('change', (event) => {
    if (event.target.files.length > 0) openFile(event.target.files[0]);
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    if (event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]);
  });
  document.getElementById('apply').addEventListener('click', () => {
    if (!running) return;
    const ok = M.ccall('qv_restart', 'number', ['string'], [iniBox.value]) === 0;
    showError(ok ? '' : M.UTF8ToString(M._qv_error()));
    showConsole();
  });

  quorvel.ready = (async () => {
    // The fonts: glyph tables the native build wrote of the default font and the game's faces.
    const fontFiles = await fetch('fonts/index.json').then((r) => r.json());
    const [module, ini, ...fonts] = await Promise.all([
      QuorvelModule(),
      fetch('quorvel.ini').then((r) => (r.ok ? r.text() : '')),
      ...fontFiles.map((file) => fetch(file).then((r) => r.arrayBuffer())),
    ]);
    M = module;
    for (const dir of ['/fonts', '/fonts/game', '/plugin']) M.FS.mkdir(dir);
    fontFiles.forEach((file, i) => M.FS.writeFile('/' + file, new Uint8Array(fonts[i])));
    buildSettings(ini);
    iniBox.value = '';  // none: the defaults, as the shipped file's comments say
    const query = new URLSearchParams(location.search);
    M._qv_write_trace(query.get('trace') === 'off' ? 0 : 1);
    const scenario = query.get('scenario');
    await openExample(scenario || '');
    requestAnimationFrame(frame);
    screen.focus();
  })();
})();
