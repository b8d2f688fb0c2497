// The page: loads the module and the fonts the settings ask for, plays a scenario's steps a slice
// of an animation frame at a time, and then, every animation frame, hands the player's queued
// input to the game window and paints the frame the module drew. Texts reach the module as bytes
// on its heap. window.quorvel is what a test reads (the trace, the recorded scenario).
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const screen = $('screen');
  const context = screen.getContext('2d');
  const iniBox = $('ini');
  const notesBox = $('notes');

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
  const kEscape = 41;

  const kSliceMs = 8;                     // a scenario's frames per animation frame: half of one
  const kSettingsMax = 64 * 1024;         // a quorvel.ini larger than this is no settings file
  // Reading a scenario takes about six times its size of the module's memory, which stops at
  // 2 GB; a larger file is refused before it is read (quorvel-sim reads it).
  const kScenarioMax = 256 * 1048576;
  const kCatalogueMs = 2000;              // a started plugin lists the commands this much later
  const kStartName = 'the starting view';

  let M = null;        // the module
  let running = false; // a run the frames drive
  let playing = null;  // the steps being played: { name, paced: [ms...] | null, next, at }
  let holding = false;
  let liveClock = 1e9;  // liveFrames' page clock, far from the real one's
  let queued = [];     // the input since the last frame, played at the next one's start
  let image = null;
  let demoText = '';
  let shippedIni = '';
  let fontFiles = [];  // [{ file, face, points, strike }]
  const loadedFonts = new Set();
  const frameTimes = { plugin: [], paint: [], frame: [] };
  const query = new URLSearchParams(location.search);
  let traceOn = query.get('trace') === 'on';

  const quorvel = (window.quorvel = {
    frames: 0,
    firstFrameMs: null,
    trace: () => (M ? M.UTF8ToString(M._qv_trace()) : ''),
    recorded: () => (M ? M.UTF8ToString(M._qv_recorded()) : ''),
    console: () => (M ? M.UTF8ToString(M._qv_console()) : ''),
    stop: () => { if (M) M._qv_stop(); running = false; playing = null; },
    hold: (held) => { holding = held; },  // no frames while held: the picture stays
    lineText: () => (M ? M.UTF8ToString(M._qv_line_text()) : ''),
    playing: () => playing !== null,
    error: () => notesBox.querySelector('.error')?.dataset.raw ?? '',
    notes: () => [...notesBox.children].map((n) => n.firstChild.textContent),
    // Mean milliseconds per frame of the last `count` frames: the plugin's, the painter's, and
    // the whole frame's (plugin, paint, the picture onto the canvas).
    frameWork: (count) => {
      const mean = (list) => {
        const last = list.slice(-count);
        return last.reduce((sum, v) => sum + v, 0) / Math.max(1, last.length);
      };
      return { plugin: mean(frameTimes.plugin), paint: mean(frameTimes.paint),
               frame: mean(frameTimes.frame), frames: Math.min(count, frameTimes.frame.length) };
    },
    // The module's memory in bytes (it grows, never shrinks) and the trace's bytes dropped.
    memory: () => ({ module: M ? M.HEAPU8.length : 0, traceDropped: M ? M._qv_trace_dropped() : 0 }),
    // `count` live frames back to back, `stepMs` apart on the page's clock: a long session in
    // moments, for a measurement.
    liveFrames: (count, stepMs) => {
      for (let i = 0; i < count && running && !playing; ++i) {
        liveClock += stepMs;
        M._qv_begin_frame(liveClock);
        if (M._qv_end_frame() !== 0) return false;
      }
      return running;
    },
    start: (bytes, name) => start(bytes, name),
    open: (bytes, name) => openBytes(bytes, name),
    ready: null,
  });

  // --- Notes beside the picture: errors, what the plugin refused, what the page waits for.
  // kind: 'error' | 'note' | 'wait'; raw: the text as quorvel-sim would say it, under "details".
  function note(kind, text, raw, { key, forMs } = {}) {
    if (key) notesBox.querySelectorAll(`[data-key="${key}"]`).forEach((n) => n.remove());
    const box = document.createElement('div');
    box.className = kind;
    if (key) box.dataset.key = key;
    const line = document.createElement('span');
    line.textContent = text;
    box.append(line);
    if (raw) {
      box.dataset.raw = raw;
      const more = document.createElement('details');
      const summary = document.createElement('summary');
      summary.textContent = 'details';
      const pre = document.createElement('pre');
      pre.textContent = raw;
      more.append(summary, pre);
      box.append(more);
    }
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', 'dismiss');
    close.addEventListener('click', () => box.remove());
    box.append(close);
    notesBox.append(box);
    if (forMs) setTimeout(() => box.remove(), forMs);
    return box;
  }
  function clearNotes(key) {
    notesBox.querySelectorAll(key ? `[data-key="${key}"]` : 'div').forEach((n) => n.remove());
  }
  function keepGameInView() {
    const box = $('game').getBoundingClientRect();
    if (box.top < 0 || box.top > innerHeight / 2) $('game').scrollIntoView({ block: 'start' });
  }

  // quorvel-sim's words ("quorvel-sim: NAME:1:2: syntax error") as the page's sentence.
  function sentence(raw, name) {
    let text = raw.replace(/^quorvel-sim: /, '');
    if (name && text.startsWith(name + ':')) text = text.slice(name.length + 1).trim();
    const at = /^(\d+):(\d+): (.*)$/s.exec(text);
    if (at) text = `line ${at[1]}, column ${at[2]}: ${at[3]}`;
    if (/bad_alloc/.test(text)) text = 'it needs more memory than the page has';
    return text;
  }

  // --- Texts onto the module's heap and back; the heap is freed whatever the call does.
  const encoder = new TextEncoder();
  class TooLarge extends Error {}
  function onHeap(bytes, use) {
    const at = M._malloc(bytes.length + 1);
    if (!at) throw new TooLarge(`${bytes.length} bytes`);
    try {
      M.HEAPU8.set(bytes, at);
      M.HEAPU8[at + bytes.length] = 0;
      return use(at, bytes.length);
    } finally {
      M._free(at);
    }
  }
  const megabytes = (n) => `${(n / 1048576).toFixed(1)} MB`;

  // --- Fonts: the default's table and the face the settings ask for, fetched when first needed.
  const tableName = (face, points) => `fonts/game/${face.toLowerCase().replace(/ /g, '-')}-${points}.qft`;
  async function loadFont(file) {
    if (loadedFonts.has(file)) return;
    const response = await fetch(file);
    if (!response.ok) throw new Error(`the font ${file} did not load (${response.status})`);
    M.FS.writeFile('/' + file, new Uint8Array(await response.arrayBuffer()));
    loadedFonts.add(file);
  }
  function wantedFace() {
    const values = iniValues(settingsText());
    return { face: values.font ?? 'Small Fonts', points: Number(values.fontSize ?? 8) };
  }
  // What the face and size the settings ask for will look like, said beside the font fields.
  function faceNote() {
    const { face, points } = wantedFace();
    const file = tableName(face, points);
    const table = fontFiles.find((f) => f.file === file);
    let text = '';
    if (!fontFiles.some((f) => f.face.toLowerCase() === face.toLowerCase())) {
      const faces = [...new Set(fontFiles.map((f) => f.face))].join(', ');
      text = `The game has no font "${face}": the overlay uses its default font (here: ${faces}).`;
    } else if (!table) {
      const sizes = fontFiles.filter((f) => f.face.toLowerCase() === face.toLowerCase()).map((f) => f.points);
      text = `${face} has no ${points}-point size here: the overlay uses the default font ` +
             `(sizes: ${sizes.sort((a, b) => a - b).join(', ')}).`;
    } else {
      const same = fontFiles.filter((f) => f.face === table.face && f.strike === table.strike)
        .map((f) => f.points).sort((a, b) => a - b);
      if (same.length > 1) {
        text = `${table.face} has one drawn size for ${same[0]} to ${same[same.length - 1]} ` +
               `points: they all look the same, as on Windows.`;
      }
    }
    const hint = $('setting-fontSize-note');
    if (hint) hint.textContent = text;
    return text;
  }
  async function loadWantedFace() {
    const { face, points } = wantedFace();
    const file = tableName(face, points);
    if (fontFiles.some((f) => f.file === file)) await loadFont(file);
    const text = faceNote();
    // Said beside the picture only once the player asked for a face or size.
    const values = iniValues(settingsText());
    if (text && ('font' in values || 'fontSize' in values)) note('note', text, '', { key: 'face' });
    else clearNotes('face');
  }

  // --- The settings form: one field per key of the shipped quorvel.ini (";key = value ; meaning"
  // lines). The text beside it is the shipped file with the player's values in: each key that
  // differs from its default on a line of its own under its comment (a value runs to the end of
  // its line: the plugin reads no comment after it), [overlay] likewise.
  const settingsForm = $('settings');
  let settingKeys = [];
  const colourMeaning = /^AARRGGBB/;
  const hex2 = (n) => n.toString(16).toUpperCase().padStart(2, '0');
  function buildSettings(shipped) {
    settingKeys = [];
    settingsForm.textContent = '';
    for (const line of shipped.split('\n')) {
      const match = /^;(\w+) = (.*?)\s*; (.*)$/.exec(line);
      if (!match) continue;
      const [, key, value, meaning] = match;
      // A key of two words ("start or anywhere: ...") is a choice; on or off is a checkbox.
      const choice = /^(\w+) or (\w+):/.exec(meaning);
      const input = document.createElement(choice && choice[1] !== 'on' ? 'select' : 'input');
      input.id = 'setting-' + key;
      input.name = key;
      const row = document.createElement('span');
      row.className = 'field';
      if (/^on or off/.test(meaning)) {
        input.type = 'checkbox';
        input.checked = value === 'on';
      } else if (input.tagName === 'SELECT') {
        for (const word of choice.slice(1)) input.append(new Option(word, word));
        putValue(input, value);
      } else {
        input.type = /^\d+ (or \d+ )?to \d+/.test(meaning) ? 'number' : 'text';
        input.value = value;
      }
      row.append(input);
      const entry = { key, fallback: value, input, swatch: null };
      if (colourMeaning.test(meaning)) {
        input.size = 9;
        const picker = document.createElement('input');
        picker.type = 'color';
        picker.id = `setting-${key}-colour`;
        picker.setAttribute('aria-label', `${key}: colour`);
        const alpha = document.createElement('input');
        alpha.type = 'range';
        alpha.min = 0;
        alpha.max = 255;
        alpha.id = `setting-${key}-alpha`;
        alpha.setAttribute('aria-label', `${key}: opacity`);
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        row.append(swatch, picker, alpha);
        entry.swatch = { picker, alpha, swatch };
        const fromSwatch = () => {
          input.value = hex2(Number(alpha.value)) + picker.value.slice(1).toUpperCase();
          formChanged(entry);
        };
        picker.addEventListener('input', fromSwatch);
        alpha.addEventListener('input', fromSwatch);
      }
      const label = document.createElement('label');
      label.htmlFor = input.id;
      label.textContent = key;
      const meaningBox = document.createElement('span');
      meaningBox.className = 'meaning';
      meaningBox.textContent = meaning;
      const hint = document.createElement('span');
      hint.className = 'field-note';
      hint.id = `setting-${key}-note`;
      settingsForm.append(label, row, meaningBox, hint);
      settingKeys.push(entry);
      showSwatch(entry);
      input.addEventListener('input', () => formChanged(entry));
    }
  }
  // A value the choice does not list (a dropped file's typo) stays as written, for the plugin to
  // name it.
  function putValue(input, value) {
    if (input.type === 'checkbox') input.checked = value === 'on';
    else if (input.tagName === 'SELECT' && ![...input.options].some((o) => o.value === value)) {
      input.append(new Option(value, value));
      input.value = value;
    } else input.value = value;
  }
  function valueOf({ input }) {
    return input.type === 'checkbox' ? (input.checked ? 'on' : 'off') : input.value;
  }
  function showSwatch({ input, swatch }) {
    if (!swatch) return;
    const valid = /^[0-9A-Fa-f]{8}$/.test(input.value);
    swatch.swatch.classList.toggle('invalid', !valid);
    if (!valid) return;
    swatch.alpha.value = parseInt(input.value.slice(0, 2), 16);
    swatch.picker.value = '#' + input.value.slice(2).toLowerCase();
    swatch.swatch.style.boxShadow = `inset 0 0 0 2rem #${input.value.slice(2)}${input.value.slice(0, 2)}`;
  }
  function formChanged(entry) {
    showSwatch(entry);
    iniBox.value = iniFromForm();
    $(`setting-${entry.key}-note`).textContent = '';
    if (entry.key === 'font' || entry.key === 'fontSize') faceNote();
    linksChanged();
  }
  function iniFromForm() {
    const changed = new Map(settingKeys.filter((e) => valueOf(e) !== e.fallback)
      .map((e) => [e.key, valueOf(e)]));
    return shippedIni.split('\n').flatMap((line) => {
      if (line === ';[overlay]' && changed.size > 0) return [line, '[overlay]'];
      const match = /^;(\w+) = /.exec(line);
      return match && changed.has(match[1]) ? [line, `${match[1]} = ${changed.get(match[1])}`] : [line];
    }).join('\n');
  }
  // key -> value of a quorvel.ini's [overlay] (the last of each), as the plugin reads it.
  function iniValues(text) {
    const values = {};
    let section = '';
    for (const raw of text.split(/\r?\n/)) {
      const line = raw.trim();
      if (line === '' || line.startsWith(';')) continue;
      const header = /^\[(.*)\]$/.exec(line);
      if (header) { section = header[1].trim().toLowerCase(); continue; }
      const pair = /^(\w+)\s*=\s*(.*)$/.exec(line);
      if (pair && section === 'overlay') values[pair[1]] = pair[2].trim();
    }
    return values;
  }
  function formFromIni(text) {
    const values = iniValues(text);
    for (const entry of settingKeys) {
      const value = values[entry.key] ?? entry.fallback;
      putValue(entry.input, value);
      showSwatch(entry);
    }
    faceNote();
    return Object.keys(values).length;
  }
  // What the module reads: none while the text is the shipped file, whose lines are comments.
  const settingsText = () => (iniBox.value === shippedIni ? '' : iniBox.value);
  function linksChanged() {
    const changed = new URLSearchParams();
    for (const [key, value] of Object.entries(iniValues(settingsText()))) changed.set(key, value);
    const hash = changed.toString();
    $('share').href = location.pathname + location.search + (hash ? '#' + hash : '');
    const download = $('download');
    if (download.dataset.url) URL.revokeObjectURL(download.dataset.url);
    download.dataset.url = URL.createObjectURL(new Blob([iniBox.value], { type: 'text/plain' }));
    download.href = download.dataset.url;
  }
  iniBox.addEventListener('input', () => { formFromIni(iniBox.value); linksChanged(); });
  $('share').addEventListener('click', (event) => {
    event.preventDefault();
    const link = new URL($('share').href, location.href).href;
    history.replaceState(null, '', link);
    navigator.clipboard?.writeText(link).catch(() => {});
    note('note', 'The address bar now holds a link with these settings (copied, where the browser allows).',
         '', { key: 'share', forMs: 6000 });
  });

  function showConsole() {
    // The lines as the console prints them: colour tags change colours, they are not shown.
    $('console').textContent = consoleLines().join('\n');
  }
  const consoleLines = () => quorvel.console().replace(/\{[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?\}/g, '')
    .split('\n').filter((line) => line !== '');

  // What the plugin said of its settings and the run's notes, once it has started.
  let consoleSeen = 0, notesSeen = 0;
  function readPluginLines() {
    const lines = consoleLines();
    for (const line of lines.slice(consoleSeen)) {
      if (!line.includes('quorvel.ini:')) continue;
      const said = line.replace(/^.*?quorvel\.ini:\s*/, '');
      const entry = settingKeys.find((e) => new RegExp(`\\b${e.key}\\b`).test(said));
      note('note', `Your settings: ${said}`, '', { key: 'refused-' + (entry?.key ?? said) });
      if (entry) $(`setting-${entry.key}-note`).textContent = `Refused: ${said}`;
    }
    consoleSeen = lines.length;
    const notes = M.UTF8ToString(M._qv_notes()).split('\n').filter((n) => n !== '');
    for (const raw of notes.slice(notesSeen)) {
      const face = /has no face "(.*)" at (\d+) points/.exec(raw);
      note('note', face ? `The game has no font "${face[1]}" at ${face[2]} points: the overlay is ` +
                          'drawn in its default font.' : raw, raw, { key: 'face' });
    }
    notesSeen = notes.length;
  }

  function describeRun(text) {
    $('running').textContent = text;
  }

  // Starts a scenario (bytes: a Uint8Array; null: the built-in demo) with the settings beside.
  async function start(bytes, name, { paced = null, label = null } = {}) {
    await loadWantedFace();
    clearNotes('error');
    notesBox.querySelectorAll('.error').forEach((n) => n.remove());
    M._qv_write_trace(traceOn ? 1 : 0);
    let ok = false;
    try {
      const ini = encoder.encode(settingsText());
      ok = onHeap(ini, (iniAt, iniLength) => {
        if (bytes === null) return M._qv_start(0, 0, 0, iniAt, iniLength) === 0;
        return onHeap(bytes, (at, length) => onHeap(encoder.encode(name), (nameAt) =>
          M._qv_start(at, length, nameAt, iniAt, iniLength) === 0));
      });
      if (!ok) {
        const raw = M.UTF8ToString(M._qv_error());
        note('error', `The scenario ${name} cannot be run: ${sentence(raw, name)}.`, raw, { key: 'error' });
      }
    } catch (error) {
      if (!(error instanceof TooLarge)) throw error;
      note('error', `The file ${name} (${megabytes(bytes.length)}) is too large for the page's memory: ` +
                    'it was not read.', `no ${error.message} free on the module's heap`, { key: 'error' });
    }
    running = ok;
    playing = null;
    queued = [];
    consoleSeen = 0;
    notesSeen = 0;
    if (!ok) {
      describeRun('Nothing is running: open another scenario or pick one above.');
      return false;
    }
    playing = { name: label ?? name, paced, next: 0, at: performance.now() };
    screen.width = M._qv_width();
    screen.height = M._qv_height();
    image = context.createImageData(screen.width, screen.height);
    applyZoom();
    showConsole();
    return true;
  }

  // The steps a slice at a time (or at their own pace, for the demo), then live frames.
  function playSlice(now) {
    let result = 0;  // qv_play's: 1 all played, 0 some left, -1 failed
    if (playing.paced) {
      while (result === 0 && now >= playing.at) {
        result = M._qv_play(0);  // one frame
        playing.at += playing.paced[playing.next++] ?? 0;
      }
    } else {
      result = M._qv_play(kSliceMs);
    }
    const done = result === 1;
    const total = M._qv_step_frames_total();
    const at = M._qv_step_frames();
    if (result < 0) {
      const raw = M.UTF8ToString(M._qv_error());
      note('error', `The scenario ${playing.name} stopped: ${sentence(raw, playing.name)}.`, raw, { key: 'error' });
      running = false;
      playing = null;
      $('stop').hidden = true;
      describeRun('Nothing is running: open another scenario or pick one above.');
      return;
    }
    if (!done) {
      $('stop').hidden = false;
      describeRun(`Running ${playing.name}: frame ${at.toLocaleString('en')} of ${total.toLocaleString('en')}`);
      return;
    }
    const finished = playing;
    playing = null;
    $('stop').hidden = true;
    describeRun(`Running ${finished.name}: your turn, the game takes your input.`);
    if (finished.afterwards) finished.afterwards();
  }

  function stopSteps() {
    if (!playing) return;
    const name = playing.name;
    M._qv_skip_steps();
    playing = null;
    $('stop').hidden = true;
    describeRun(`Stopped ${name} at frame ${M._qv_step_frames().toLocaleString('en')}: the game takes your input.`);
  }

  function frame(now) {
    requestAnimationFrame(frame);
    if (!running || holding) return;
    const begun = performance.now();
    if (playing) {
      playSlice(now);
    } else {
      M._qv_begin_frame(now);
      const input = queued;
      queued = [];
      for (const play of input) play();
      if (M._qv_end_frame() !== 0) {
        const raw = M.UTF8ToString(M._qv_error());
        note('error', `The game stopped: ${sentence(raw)}.`, raw, { key: 'error' });
        running = false;
        describeRun('Nothing is running: open another scenario or pick one above.');
        return;
      }
      frameTimes.plugin.push(M._qv_plugin_ms());
      frameTimes.paint.push(M._qv_paint_ms());
    }
    if (!running) return;
    const pixels = M._qv_pixels();
    image.data.set(M.HEAPU8.subarray(pixels, pixels + image.data.length));
    context.putImageData(image, 0, 0);
    frameTimes.frame.push(performance.now() - begun);
    for (const list of Object.values(frameTimes)) if (list.length > 600) list.shift();
    if (quorvel.firstFrameMs === null) quorvel.firstFrameMs = performance.now();
    if (++quorvel.frames % 30 === 0) {
      const work = quorvel.frameWork(60);
      $('stats').textContent = `Frame: ${work.frame.toFixed(2)} ms (plugin ${work.plugin.toFixed(2)} ms, ` +
        `painting ${work.paint.toFixed(2)} ms); trace ${traceOn ? 'on' : 'off'}` +
        (traceOn ? `, ${megabytes(M._qv_trace_dropped())} of it dropped` : '');
      showConsole();
      readPluginLines();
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
      const typed = encoder.encode(event.key);
      queued.push(() => onHeap(typed, (text) => M._qv_text(text)));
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

  // --- Zoom: whole pixels at 1x and 2x; fit: the largest that fits (whole pixels from 1x up).
  let zoom = 'fit';
  function applyZoom() {
    const frameBox = $('frame');
    const room = frameBox.clientWidth - 4;  // its padding
    const tall = Math.max(200, innerHeight - (frameBox.getBoundingClientRect().top + scrollY) - 8);
    let scale = zoom === 'fit' ? Math.min(room / screen.width, tall / screen.height) : Number(zoom);
    if (zoom === 'fit' && scale >= 1) scale = Math.floor(scale);
    screen.style.width = `${Math.floor(screen.width * scale)}px`;
    screen.style.height = `${Math.floor(screen.height * scale)}px`;
    for (const button of document.querySelectorAll('#zoom button'))
      button.setAttribute('aria-pressed', String(button.dataset.zoom === zoom));
  }
  for (const button of document.querySelectorAll('#zoom button')) {
    button.addEventListener('click', () => { zoom = button.dataset.zoom; applyZoom(); });
  }
  addEventListener('resize', applyZoom);
  new ResizeObserver(() => applyZoom()).observe(notesBox);  // a note pushes the picture down

  // --- Scenarios and settings from files, the examples and the demo.
  const scenarioSelect = $('scenario');
  function selectRun(label, value) {
    let option = [...scenarioSelect.options].find((o) => o.value === value);
    if (!option) {
      option = new Option(label, value);
      scenarioSelect.add(option);
    }
    scenarioSelect.value = value;
  }
  const startingView = () => {
    const demo = JSON.parse(demoText);
    demo.steps = demo.steps.slice(0, 2);  // the plugin started, its catalogue ready, the line shut
    return encoder.encode(JSON.stringify(demo));
  };
  async function openExample(path) {
    if (!path) {
      selectRun(kStartName, '');
      return start(startingView(), 'examples/demo.json', { label: kStartName });
    }
    let response;
    try {
      response = await fetch(path);
    } catch (error) {
      response = { ok: false, statusText: error.message };
    }
    if (!response.ok) {
      const why = response.status ? `the server answered ${response.status} ${response.statusText}`.trim()
                                  : `it could not be fetched (${response.statusText})`;
      await openExample('');
      note('error', `The scenario ${path} did not load: ${why}. The page shows its starting view instead.`,
           `cannot fetch ${path}: ${response.status ?? ''} ${response.statusText ?? ''}`, { key: 'error' });
      return false;
    }
    selectRun(path, path);
    return start(new Uint8Array(await response.arrayBuffer()), path);
  }
  // A quorvel.ini by its name or its first lines; anything else is a scenario.
  function isSettings(bytes, name) {
    if (/\.ini$/i.test(name)) return true;
    if (/\.json$/i.test(name)) return false;
    const head = new TextDecoder().decode(bytes.subarray(0, 4096));
    return /^\s*(;|\[\s*[A-Za-z_][\w ]*\]\s*$|[A-Za-z_]\w*\s*=)/m.test(head.split('\n')[0] ?? '');
  }
  async function openBytes(bytes, name) {
    if (isSettings(bytes, name)) {
      if (bytes.length > kSettingsMax) {
        note('error', `${name} (${megabytes(bytes.length)}) is far larger than a settings file: it was not read.`,
             '', { key: 'error' });
        return false;
      }
      iniBox.value = new TextDecoder().decode(bytes);
      const count = formFromIni(iniBox.value);
      linksChanged();
      await apply();
      note('note', `Read ${name} as the settings (${count} value${count === 1 ? '' : 's'} in [overlay]) ` +
                   'and restarted the plugin with them.', '', { key: 'read-ini', forMs: 8000 });
      return true;
    }
    selectRun(`your file ${name}`, 'file:' + name);
    return start(bytes, name);
  }
  async function openFile(file) {
    if (file.size > kScenarioMax) {
      note('error', `The file ${file.name} (${megabytes(file.size)}) is larger than the page can run ` +
                    `(${megabytes(kScenarioMax)}): it was not read. quorvel-sim runs it.`, '', { key: 'error' });
      return false;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      note('error', `The file ${file.name} could not be read: ${error.message}.`, '', { key: 'error' });
      return false;
    }
    return openBytes(bytes, file.name);
  }
  scenarioSelect.addEventListener('change', () => {
    if (!scenarioSelect.value.startsWith('file:')) openExample(scenarioSelect.value);
  });
  $('file').addEventListener('change', (event) => {
    if (event.target.files.length > 0) openFile(event.target.files[0]);
    event.target.value = '';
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
  async function playDemo() {
    const demo = JSON.parse(demoText);
    const paced = demo.steps.slice(1).map((s) => (s.advanceMs ?? demo.frameMs ?? 16) * (s.repeat ?? 1));
    selectRun('the demo', 'demo');
    if (!await start(encoder.encode(demoText), 'examples/demo.json', { paced, label: 'the demo' })) return;
    // The story ends as a player would end it: Escape closes the line.
    playing.afterwards = () => {
      queued.push(() => M._qv_key(kEscape, 1, 0, 0), () => M._qv_key(kEscape, 0, 0, 0));
      describeRun('The demo is over: click the picture and press T.');
    };
    screen.focus();
  }
  $('demo').addEventListener('click', playDemo);
  $('stop').addEventListener('click', stopSteps);

  async function apply() {
    keepGameInView();
    if (!running) return openExample(scenarioSelect.value.startsWith('file:') ? '' : scenarioSelect.value);
    clearNotes();
    await loadWantedFace();
    const ok = onHeap(encoder.encode(settingsText()), (at, length) => M._qv_restart(at, length) === 0);
    if (!ok) {
      const raw = M.UTF8ToString(M._qv_error());
      note('error', `The plugin did not restart: ${sentence(raw)}.`, raw, { key: 'error' });
      return false;
    }
    for (const entry of settingKeys) $(`setting-${entry.key}-note`).textContent = '';
    faceNote();
    consoleSeen = consoleLines().length;
    notesSeen = 0;
    note('wait', 'The plugin restarted with these settings: the command table is back ' +
                 `${kCatalogueMs / 1000} seconds from now (press T then).`, '', { key: 'restart', forMs: kCatalogueMs });
    showConsole();
    screen.focus({ preventScroll: true });
    return true;
  }
  $('apply').addEventListener('click', apply);

  $('trace').addEventListener('change', (event) => {
    traceOn = event.target.checked;
    if (!playing && running) {
      note('note', `The trace is ${traceOn ? 'on' : 'off'}: the run starts again.`,
           '', { key: 'trace', forMs: 4000 });
    }
    openExample(scenarioSelect.value.startsWith('file:') || scenarioSelect.value === 'demo' ? '' : scenarioSelect.value);
  });
  $('trace-download').addEventListener('click', (event) => {
    const link = event.currentTarget;
    if (link.dataset.url) URL.revokeObjectURL(link.dataset.url);
    link.dataset.url = URL.createObjectURL(new Blob([quorvel.trace()], { type: 'application/x-ndjson' }));
    link.href = link.dataset.url;
  });

  quorvel.ready = (async () => {
    try {
      const [module, index, ini, demo] = await Promise.all([
        QuorvelModule(),
        fetch('fonts/index.json').then((r) => r.json()),
        fetch('quorvel.ini').then((r) => (r.ok ? r.text() : '')),
        fetch('examples/demo.json').then((r) => r.text()),
      ]);
      M = module;
      fontFiles = index;
      demoText = demo;
      for (const dir of ['/fonts', '/fonts/game', '/plugin']) M.FS.mkdir(dir);
      await loadFont('fonts/default.qft');
      shippedIni = ini;
      buildSettings(ini);
      iniBox.value = shippedIni;
      // A shared link's settings, in the fragment: "#fontSize=10&accent=FF3080C0".
      const shared = new URLSearchParams(location.hash.slice(1));
      if ([...shared.keys()].length > 0) {
        for (const entry of settingKeys) {
          if (!shared.has(entry.key)) continue;
          putValue(entry.input, shared.get(entry.key));
          showSwatch(entry);
        }
        iniBox.value = iniFromForm();
        note('note', 'The settings of the link you opened are in force.', '', { key: 'shared', forMs: 8000 });
      }
      faceNote();
      linksChanged();
      $('trace').checked = traceOn;
      const scenario = query.get('scenario');
      await openExample(scenario || '');
      requestAnimationFrame(frame);
      screen.focus({ preventScroll: true });
    } catch (error) {
      note('error', `The page could not start: ${error.message}. Reloading it may help.`, String(error.stack ?? error));
      throw error;
    }
  })();
})();
