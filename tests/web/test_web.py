#!/usr/bin/python3
"""make test-web: the browser build played in headless Chromium through selenium.

  test_web.py --site build-web/site --native build/glamstudio --out build-web/test [--shots DIR]

Serves build-web/ on 127.0.0.1 (scripts/serve-web: compressed, as a static host
would) and drives the page with real input events (DevTools touch and mouse
events at the objects' places on the canvas), each run in a fresh profile:

  1. phone (360 x 740 CSS px, pixel ratio 3, touch): first start, the age gate
     answered by taps on its lists, title, makeup studio, a lipstick, tablet,
     Post; the album is synced to IndexedDB (two failed syncs first, retried);
     reload: Saves.json, read through the module's file system, still holds
     the post; then an album of twelve posts scrolled by a finger.
  2. phone, a five-year-old: every ad request is child-directed; a finger
     moves the title carousel; the browser's back button opens the exit dialog,
     whose Yes brings back the title; every scene's screenshot.
  3. 540 x 960 at ratio 1 (the headless game's size), mouse: the makeup studio
     beside the native headless screenshot of the same clicks (mean difference
     bounded); a title frame's cost beside the native one. Then the same at
     ratio 2, the canvas scaled down to the native size for the comparison.
  4. desktop (1280 x 800), mouse: every scene's screenshot.
  5. offline: loaded once, then with the network off and the server stopped,
     the game starts from the service worker's copy; the manifest reads back
     and the page is installable.
  6. first starts of the game and of the bare SDL page, in turns, fresh
     profiles: the medians of their times to the first frame.

Prints the figures and writes them to OUT/figures.json.
"""
import argparse
import base64
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ADS = 'fill=1,latency=0.3,showfail=0,seed=1'
AGE_PANEL = 'AgeGate/AgePanel/Panel/'
MAX_MEAN_DIFFERENCE = 12.0  # of 255, over every channel of the makeup studio

failures = []


def check(ok, what):
    print(('ok    ' if ok else 'FAIL  ') + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_for(fn, timeout=20.0, what='a condition', step=0.1):
    end = time.time() + timeout
    while True:
        value = fn()
        if value:
            return value
        if time.time() > end:
            raise TimeoutError('timed out waiting for ' + what)
        time.sleep(step)


class Server:
    def __init__(self, root):
        self.proc = subprocess.Popen([os.path.join(ROOT, 'scripts', 'serve-web'), root, '0'],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        if 'http://' not in line:
            raise RuntimeError('serve-web did not start: ' + line)
        self.url = line.split()[-1].rstrip('/')

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class Page:
    """One browser with a fresh profile, on the game's page."""

    def __init__(self, kind, profiles):
        options = webdriver.ChromeOptions()
        self.profile = tempfile.mkdtemp(dir=profiles)
        for a in ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--user-data-dir=' + self.profile,
                  '--autoplay-policy=user-gesture-required', '--window-size=1280,900']:
            options.add_argument(a)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        self.touch = kind == 'phone'
        if self.touch:
            options.add_experimental_option('mobileEmulation', {
                'deviceMetrics': {'width': 360, 'height': 740, 'pixelRatio': 3.0, 'touch': True}})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.set_script_timeout(30)
        size = {'native': (540, 960, 1), 'native-2x': (540, 960, 2), 'desktop': (1280, 800, 1)}.get(kind)
        if size:
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': size[0], 'height': size[1], 'deviceScaleFactor': size[2], 'mobile': False})

    def quit(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)
        return self.first_frame()

    def first_frame(self):
        return wait_for(lambda: self.js('return window.Module && Module.gsTiming && Module.gsTiming.navigationToFirstFrame'),
                        60, 'the first frame')

    def call_string(self, name, types, args):
        return self.js('var p = Module.ccall(arguments[0], "number", arguments[1], arguments[2]);'
                       'var s = UTF8ToString(p); Module._free(p); return s;', name, types, args)

    def state(self):
        return json.loads(self.call_string('gs_web_state', [], []))

    def scene(self):
        try:
            return self.state().get('scene')
        except Exception:  # the module is still starting
            return None

    def wait_scene(self, name, timeout=20):
        wait_for(lambda: self.scene() == name, timeout, 'scene ' + name)
        time.sleep(0.3)

    def to_css(self, x, y):
        return self.js('var c = Module.canvas, r = c.getBoundingClientRect();'
                       'return [r.left + arguments[0] * r.width / c.width, r.top + arguments[1] * r.height / c.height];',
                       x, y)

    def locate(self, path):
        """The object's rect in CSS pixels, or None when it is not active."""
        text = self.call_string('gs_web_locate', ['string'], [path])
        if not text:
            return None
        x, y, w, h = [float(v) for v in text.split()]
        (x0, y0), (x1, y1) = self.to_css(x, y), self.to_css(x + w, y + h)
        return (x0, y0, x1 - x0, y1 - y0)

    def point(self, kind, x, y):
        if self.touch:
            points = [] if kind == 'touchEnd' else [{'x': x, 'y': y}]
            self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})
        else:
            # SDL presses where the pointer last moved: move there first.
            if kind == 'touchStart':
                self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': x, 'y': y})
            mouse = {'touchStart': 'mousePressed', 'touchMove': 'mouseMoved', 'touchEnd': 'mouseReleased'}[kind]
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                'type': mouse, 'x': x, 'y': y, 'button': 'left', 'buttons': 0 if kind == 'touchEnd' else 1,
                'clickCount': 1})

    def tap_at(self, x, y):
        self.point('touchStart', x, y)
        time.sleep(0.06)
        self.point('touchEnd', x, y)
        time.sleep(0.12)

    def tap(self, path, timeout=10):
        r = wait_for(lambda: self.locate(path), timeout, path)
        self.tap_at(r[0] + r[2] / 2, r[1] + r[3] / 2)

    def drag_at(self, x, y, dx, dy, steps=6, hold=0.0):
        self.point('touchStart', x, y)
        for i in range(1, steps + 1):
            time.sleep(0.045)
            self.point('touchMove', x + dx * i / steps, y + dy * i / steps)
        time.sleep(hold)
        self.point('touchEnd', x + dx, y + dy)
        time.sleep(0.1)

    def drag(self, path, dx, dy, hold=0.0):
        r = wait_for(lambda: self.locate(path), 10, path)
        self.drag_at(r[0] + r[2] / 2, r[1] + r[3] / 2, dx, dy, hold=hold)

    def select(self, path, index):
        """Taps the list open, drags it until row `index` is in view and taps the row."""
        self.tap(path)
        for _ in range(60):
            text = wait_for(lambda: self.call_string('gs_web_locate_row', ['string', 'number'], [path, index]),
                            5, 'the list of ' + path)
            parts = text.split('  ')
            if not parts[0]:
                break  # closed: the row was chosen
            row = [float(v) for v in parts[0].split()]
            view = [float(v) for v in parts[1].split()]
            if row[1] >= view[1] - 1 and row[1] + row[3] <= view[1] + view[3] + 1:
                x, y = self.to_css(row[0] + row[2] / 2, row[1] + row[3] / 2)
                self.tap_at(x, y)
                break
            need = (view[1] + view[3] / 2) - (row[1] + row[3] / 2)
            step = max(-0.7 * view[3], min(0.7 * view[3], need))
            x0, y0 = self.to_css(view[0] + view[2] / 2, view[1] + view[3] / 2 - step / 2)
            x1, y1 = self.to_css(view[0] + view[2] / 2, view[1] + view[3] / 2 + step / 2)
            self.drag_at(x0, y0, x1 - x0, y1 - y0, hold=1.1)
        time.sleep(0.2)
        value = self.call_string('gs_web_locate_row', ['string', 'number'], [path, index]).split('  ')[-1]
        if value.strip() != str(index):
            raise RuntimeError('%s shows option %s, not %d' % (path, value, index))

    def close_ad(self, timeout=4):
        """Closes a full-screen test ad if one comes."""
        try:
            wait_for(lambda: self.locate('AdOverlay/Close'), timeout, 'an ad')
        except TimeoutError:
            return False
        self.tap('AdOverlay/Close')
        return True

    def go(self, button, scene):
        """Taps a scene change and waits for the scene, closing an ad on the way."""
        self.tap(button)
        end = time.time() + 20
        while self.scene() != scene and time.time() < end:
            if self.locate('AdOverlay/Close'):
                self.tap('AdOverlay/Close')
            time.sleep(0.2)
        self.wait_scene(scene, 5)
        if self.close_ad(1.5):
            time.sleep(0.3)

    def answer_age(self, year_index):
        wait_for(lambda: self.locate(AGE_PANEL + 'OK'), 20, 'the age question')
        self.select(AGE_PANEL + 'Year', year_index)
        self.select(AGE_PANEL + 'Month', 1)
        self.select(AGE_PANEL + 'Day', 1)
        self.tap(AGE_PANEL + 'OK')
        time.sleep(1.0)

    def shot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.driver.save_screenshot(path)

    def canvas_png(self):
        url = self.js('return Module.canvas.toDataURL("image/png");')
        return base64.b64decode(url.split(',', 1)[1])

    def read_file(self, path):
        return self.js('try { return FS.readFile(arguments[0], {encoding: "utf8"}); } catch (e) { return null; }', path)

    def keep_sound_until_gesture(self):
        """Headless Chromium lets audio run without a gesture, whatever
        --autoplay-policy says: this page gets the phones' rule instead. An
        audio context starts suspended and resumes only while a real input
        event's user activation lasts."""
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
          (function () {
            var Real = window.AudioContext;
            if (!Real) return;
            function Context(options) {
              var c = new Real(options);
              c.suspend();
              var resume = c.resume.bind(c);
              c.resume = function () {
                return navigator.userActivation && navigator.userActivation.isActive ? resume()
                  : Promise.reject(new DOMException('no gesture', 'NotAllowedError'));
              };
              return c;
            }
            Context.prototype = Real.prototype;
            window.AudioContext = window.webkitAudioContext = Context;
          })();'''})

    def audio_state(self):
        return self.js('var c = Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : null;')

    def worker_ready(self, timeout=60):
        """Waits until a service worker is active (it has copied the whole site)."""
        self.driver.set_script_timeout(timeout)
        return self.driver.execute_async_script(
            'var done = arguments[0];'
            # ready resolves once a worker is active, which may still be "activating";
            # wait for its state change before reading the caches.
            'function report(w) { caches.keys().then(function (k) { done({ state: w && w.state, caches: k }); }); }'
            'navigator.serviceWorker.ready.then(function (r) { var w = r.active;'
            '  if (!w || w.state === "activated") { report(w); return; }'
            '  w.addEventListener("statechange", function () { if (w.state !== "activating") report(w); });'
            '}, function (e) { done({ error: String(e) }); });')

    def log(self):
        return self.js('return Module.gsLog.slice();')

    def mean_difference(self, png_a, png_b):
        """Mean absolute difference per channel (0..255) of two PNGs, in the page.
        Of two sizes of one aspect, the larger is first scaled down to the other."""
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script('''
          var done = arguments[2];
          function load(b64) { return new Promise(function (ok, bad) {
            var i = new Image(); i.onload = function () { ok(i); }; i.onerror = bad; i.src = 'data:image/png;base64,' + b64; }); }
          Promise.all([load(arguments[0]), load(arguments[1])]).then(function (im) {
            var w = Math.min(im[0].width, im[1].width), h = Math.min(im[0].height, im[1].height);
            if (im[0].width * h !== im[0].height * w || im[1].width * h !== im[1].height * w) { done(-1); return; }
            function px(i) { var c = document.createElement('canvas'); c.width = w; c.height = h;
              var g = c.getContext('2d'); g.imageSmoothingQuality = 'high'; g.drawImage(i, 0, 0, w, h);
              return g.getImageData(0, 0, w, h).data; }
            var a = px(im[0]), b = px(im[1]), sum = 0, n = 0;
            for (var k = 0; k < a.length; k += 4) {
              sum += Math.abs(a[k] - b[k]) + Math.abs(a[k + 1] - b[k + 1]) + Math.abs(a[k + 2] - b[k + 2]); n += 3; }
            done(sum / n);
          }, function () { done(-2); });''', base64.b64encode(png_a).decode(), base64.b64encode(png_b).decode())

    def transferred(self, until=None):
        """Bytes of the responses as the server sent them (compressed), all or up to `until` ms.
        encodedBodySize, not transferSize: the service worker's own fetch of the
        site may put a file in the HTTP cache before the page asks for it."""
        return self.js('''
          var until = arguments[0], total = 0;
          performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
            .forEach(function (e) { if (until === null || e.responseEnd <= until) total += e.encodedBodySize; });
          return total;''', until)


def find_key(value, key):
    """The first value under `key` anywhere in a JSON value."""
    if isinstance(value, dict):
        if key in value:
            return value[key]
        value = list(value.values())
    if isinstance(value, list):
        for v in value:
            found = find_key(v, key)
            if found is not None:
                return found
    return None


def eleven_posts(existing):
    posts = []
    for i in range(11):
        posts.append({'Character': {'IDMRuj': 1 + i % 12, 'IDCoafura': 1 + (i + 5) % 12}, 'Makeup': i % 2 == 0,
                      'NrLikeuri': 60 + i, 'IDBackground': 1 + i % 4, 'IDFiltere': 0, 'IDStickere': i % 4,
                      'IDDescription': 1 + i % 4})
    return {'Poze': existing + posts}


def walk_scenes(page, shots, prefix):
    """Title -> makeup -> skirts -> dresses -> album, a screenshot of each."""
    page.shot(os.path.join(shots, prefix + '-2-title.png'))
    page.go('Canvas/Play', 'Makeup')
    page.shot(os.path.join(shots, prefix + '-3-makeup.png'))
    page.go('Canvas/Nav/ToFuste', 'DressupFuste')
    page.shot(os.path.join(shots, prefix + '-4-skirts.png'))
    page.go('Canvas/Nav/ToRochie', 'DressupRochie')
    page.shot(os.path.join(shots, prefix + '-5-dresses.png'))
    page.go('PostButtons/Album', 'Album')
    page.shot(os.path.join(shots, prefix + '-6-album.png'))


def run_phone_post(server, profiles, shots, figures):
    page = Page('phone', profiles)
    try:
        url = server.url + '/site/?ads=' + ADS + '&seed=1'
        page.keep_sound_until_gesture()
        first = page.open(url)
        time.sleep(0.5)
        figures['bytes_to_first_frame'] = page.transferred(first)
        # Drawn in device pixels: sharp at the phone's pixel ratio of 3.
        size = page.js('var c = Module.canvas, r = c.getBoundingClientRect();'
                       'return [c.width, c.height, r.width, r.height, devicePixelRatio];')
        check(size[0] == round(size[2] * size[4]) and size[1] == round(size[3] * size[4]) and size[4] == 3,
              'the canvas has a pixel for every device pixel (%d x %d for %g x %g CSS px at ratio %g)' % tuple(size))
        page.shot(os.path.join(shots, 'phone-1-age-question.png'))
        # Browsers keep sound off until a gesture: the first tap turns it on.
        before = page.audio_state()
        page.tap_at(5, 5)  # a corner, outside the age question
        try:
            after = wait_for(lambda: page.audio_state() == 'running' and 'running', 5, 'sound to start')
        except TimeoutError:
            after = page.audio_state()
        check(before == 'suspended' and after == 'running',
              'sound starts at the first tap (audio context %s, then %s)' % (before, after))
        page.answer_age(31)
        page.tap('Canvas/LoadingBar/Start')
        page.wait_scene('Title')
        # A link opens in a new tab that cannot reach back to the game.
        page.js('window.open = function () { Module.gsOpenArgs = Array.prototype.slice.call(arguments); return null; };')
        page.tap('Canvas/MoreGames')
        opened = wait_for(lambda: page.js('return Module.gsOpenArgs || null;'), 5, 'a link')
        check(opened[0].startswith('https://') and opened[1] == '_blank' and 'noopener' in opened[2],
              'a link opens in a new tab with noopener (%s)' % opened)
        page.go('Canvas/Play', 'Makeup')
        page.tap('Canvas/Tabs/Ruj')
        page.tap('Canvas/Items/Item5')
        lips = find_key(page.state(), 'IDMRuj')
        # The camera's picture is offered as a download named by its capture time.
        page.tap('PostButtons/Camera')
        downloads = wait_for(lambda: page.js('return Module.gsDownloads || null;'), 10, 'a download')
        check(len(downloads) == 1 and downloads[0].endswith('.png') and any(c.isdigit() for c in downloads[0]),
              'the camera offers its picture as a PNG download (%s)' % downloads)
        time.sleep(1.0)
        page.tap('PostButtons/Tablet')
        time.sleep(0.6)
        page.shot(os.path.join(shots, 'phone-7-tablet.png'))
        page.tap('Tableta/Controls/Caption2')
        # The next two syncs fail: the post must still reach IndexedDB.
        page.js('Module.gsFailSyncs = 2;')
        page.tap('Tableta/Controls/Post')
        time.sleep(3)
        page.shot(os.path.join(shots, 'phone-8-posted.png'))
        wait_for(lambda: page.js('return Module._gs_web_sync_pending() === 0 && Module._gs_web_syncs_done() > 0;'),
                 20, 'the sync to IndexedDB')
        saved = page.read_file('/data/Saves.json')
        posts = json.loads(saved)['Poze'] if saved else []
        check(len(posts) == 1, 'the post is in Saves.json (%d posts)' % len(posts))
        log = page.log()
        retried = [l for l in log if "saving to the browser's storage failed" in l]
        check(len(retried) == 2 and page.js('return Module._gs_web_sync_failures();') == 2,
              'two failed syncs were logged and retried (%d lines)' % len(retried))
        # Everything downloaded, before the reload answers from the service worker's cache.
        wait_for(lambda: page.js('return FS.analyzePath("/assets/Sprites/personaj dressup").exists;'), 60,
                 'the second pack')
        time.sleep(1)
        figures['bytes_whole_game'] = page.transferred()
        check(page.js('return navigator.serviceWorker && navigator.serviceWorker.controller !== undefined;'),
              'the service worker is registered')

        page.driver.refresh()
        page.first_frame()
        reloaded = wait_for(lambda: page.read_file('/data/Saves.json'), 20, 'Saves.json after the reload')
        check(reloaded == saved, 'after a reload the album still holds the post')
        worn = find_key(json.loads(reloaded)['Poze'][0], 'IDMRuj')
        check(worn is not None and worn == lips, 'the saved post wears the lipstick chosen (%s, %s)' % (worn, lips))
        check(page.locate(AGE_PANEL + 'OK') is None, 'the age question is not asked again')

        # An album long enough to scroll (stored as the game stores it, read at
        # the next start), then a finger on its strip.
        page.js('FS.writeFile("/data/Saves.json", arguments[0]); Module.gsStored = false;'
                'FS.syncfs(false, function (err) { Module.gsStored = !err; });',
                json.dumps(eleven_posts(json.loads(reloaded)['Poze'])))
        wait_for(lambda: page.js('return Module.gsStored;'), 10, 'the twelve posts stored')
        page.driver.refresh()
        page.first_frame()
        time.sleep(0.5)
        page.tap('Canvas/LoadingBar/Start')
        page.wait_scene('Title')
        page.go('Canvas/Play', 'Makeup')
        page.go('PostButtons/Album', 'Album')
        time.sleep(0.5)
        before = wait_for(lambda: page.locate('Canvas/Posts/Area/Rows/Post1'), 10, 'the first row')
        area = page.locate('Canvas/Posts/Area')
        page.drag_at(area[0] + area[2] / 2, area[1] + area[3] * 0.8, 0, -area[3] * 0.6)
        time.sleep(1.0)
        after = page.locate('Canvas/Posts/Area/Rows/Post1')
        check(after is not None and after[1] < before[1] - 20,
              'a finger scrolls the album strip (first row at y %.0f, then %s)' % (before[1], after and round(after[1])))
        page.shot(os.path.join(shots, 'phone-9-album-scrolled.png'))
        figures['wasm_heap_peak_mb'] = round(page.js('return HEAP8.length;') / 1048576, 1)
    finally:
        page.quit()


def run_phone_child(server, profiles, shots):
    page = Page('phone', profiles)
    try:
        page.open(server.url + '/site/?ads=' + ADS + '&seed=2')
        page.answer_age(6)  # born on 1 January five years ago
        page.tap('Canvas/LoadingBar/Start')
        page.wait_scene('Title')
        time.sleep(2)
        requests = page.state().get('ads', {}).get('requests', [])
        check(len(requests) > 0 and all(r.get('childDirected') for r in requests),
              "a child's ad requests are child-directed (%d requests)" % len(requests))

        # The carousel moves by its arrows (it has no swipe): touch taps on them.
        before = page.locate('Canvas/Pages/Makeup')
        page.tap('Canvas/Next')
        time.sleep(1.0)
        after = page.locate('Canvas/Pages/Makeup')
        check(before is not None and (after is None or after[0] < before[0] - 100),
              'a touch tap on its arrow moves the title carousel (%s -> %s)'
              % (before and round(before[0]), after and round(after[0])))
        page.tap('Canvas/Prev')
        time.sleep(1.0)
        back = page.locate('Canvas/Pages/Makeup')
        check(back is not None and abs(back[0] - before[0]) < 2, 'and the other arrow brings it back')

        page.driver.back()
        yes = 'Canvas/Background/MenuClose/ExitDialog/Panel/Yes'
        opened = wait_for(lambda: page.locate(yes), 5, 'the exit dialog')
        check(opened is not None, "the browser's back button opens the exit dialog")
        page.shot(os.path.join(shots, 'phone-10-exit-dialog.png'))
        page.tap(yes)
        time.sleep(2)
        check(page.scene() == 'Title' and page.locate(yes) is None and
              any('a page cannot close itself' in l for l in page.log()),
              "the exit dialog's Yes brings back the title")
        wait_for(lambda: page.locate('Canvas/Play'), 10, 'the title')
        time.sleep(1.0)
        for kind in ['keyDown', 'keyUp']:
            page.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': kind, 'key': 'Escape', 'code': 'Escape', 'windowsVirtualKeyCode': 27, 'nativeVirtualKeyCode': 27})
        opened = wait_for(lambda: page.locate(yes), 5, 'the exit dialog')
        check(opened is not None, 'Escape opens the exit dialog too')
        page.tap('Canvas/Background/MenuClose/ExitDialog/Panel/No')
        time.sleep(0.5)
        walk_scenes(page, shots, 'phone')

        # Two tabs: the second waits for the first one's lock on the data.
        first_tab = page.driver.current_window_handle
        page.driver.switch_to.new_window('tab')
        page.driver.get(server.url + '/site/?ads=' + ADS)
        time.sleep(3)
        waiting = page.js('return document.getElementById("message").textContent;')
        check(page.js('return Module.gsTiming.navigationToFirstFrame === null;') and 'another tab' in waiting,
              'a second tab waits while the first one plays (%s)' % waiting)
        page.driver.switch_to.window(first_tab)
        page.driver.close()
        page.driver.switch_to.window(page.driver.window_handles[0])
        page.first_frame()
        check(True, 'and starts once the first tab is closed')
    finally:
        page.quit()


def makeup_script(path, shot):
    with open(path, 'w') as f:
        f.write('select %sYear 31\nselect %sMonth 1\nselect %sDay 1\nclick %sOK\nwait 1\n'
                'click Canvas/LoadingBar/Start\nwait 2.2\nclick Canvas/Play\nwait 2.2\nclick AdOverlay/Close\n'
                'wait 2.2\nclick Canvas/Tabs/Ruj\nclick Canvas/Items/Item5\nwait 1\nscreenshot %s\n'
                % (AGE_PANEL, AGE_PANEL, AGE_PANEL, AGE_PANEL, shot))


def native_frame_ms(native, work):
    """Milliseconds per title frame of the headless game: 24001 frames less 1."""
    def run(frames):
        start = time.time()
        subprocess.run([native, '--headless', '--scene', 'Title', '--frames', str(frames),
                        '--data-dir', os.path.join(work, 'title-data')], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.time() - start
    return max(0.0, (run(24001) - run(1)) * 1000 / 24000)


def run_native_size(server, profiles, native, work, shots, figures):
    shot = os.path.join(work, 'native-makeup.png')
    script = os.path.join(work, 'makeup.txt')
    makeup_script(script, shot)
    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
    subprocess.run([native, '--headless', '--script', script, '--seed', '1', '--ads', ADS,
                    '--data-dir', os.path.join(work, 'native-data'), '--gallery-dir', os.path.join(work, 'gallery')],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(shot, 'rb') as f:
        native_png = f.read()
    shutil.copyfile(shot, os.path.join(shots, 'compare-native-makeup.png'))
    makeup_beside_native(server, profiles, native_png, shots, figures, 'native',
                         native_frame=lambda: native_frame_ms(native, work))
    makeup_beside_native(server, profiles, native_png, shots, figures, 'native-2x')


def makeup_beside_native(server, profiles, native_png, shots, figures, kind, native_frame=None):
    """The makeup studio at the headless game's size, at pixel ratio 1 (and a
    title frame's cost beside the native one) or 2 (drawn in twice the pixels,
    compared scaled down)."""
    page = Page(kind, profiles)
    try:
        page.open(server.url + '/site/?ads=' + ADS + '&seed=1')
        page.answer_age(31)
        page.tap('Canvas/LoadingBar/Start')
        page.wait_scene('Title')
        if native_frame:
            # A title frame's own cost, beside the headless game's.
            time.sleep(1.0)
            page.js('Module._gs_web_reset_step_ms();')
            time.sleep(4.0)
            figures['title_frame_ms_browser'] = round(page.js('return Module._gs_web_step_ms();'), 2)
            figures['title_frame_ms_native'] = round(native_frame(), 2)
        page.go('Canvas/Play', 'Makeup')
        page.tap('Canvas/Tabs/Ruj')
        page.tap('Canvas/Items/Item5')
        time.sleep(1.0)
        browser_png = page.canvas_png()
        with open(os.path.join(shots, 'compare-browser-makeup%s.png' % kind[6:]), 'wb') as f:
            f.write(browser_png)
        diff = page.mean_difference(browser_png, native_png)
        key = 'makeup_mean_difference' + ('_ratio_2' if kind == 'native-2x' else '')
        figures[key] = round(diff, 2)
        check(0 <= diff <= MAX_MEAN_DIFFERENCE,
              'the makeup studio in the browser at pixel ratio %s is the native one (mean difference %.2f of 255, at most %.0f)'
              % (kind == 'native-2x' and 2 or 1, diff, MAX_MEAN_DIFFERENCE))
    finally:
        page.quit()


def run_desktop(server, profiles, shots):
    page = Page('desktop', profiles)
    try:
        page.open(server.url + '/site/?ads=' + ADS + '&seed=3')
        page.shot(os.path.join(shots, 'desktop-1-age-question.png'))
        page.answer_age(31)
        page.tap('Canvas/LoadingBar/Start')
        page.wait_scene('Title')
        time.sleep(1.0)
        walk_scenes(page, shots, 'desktop')
        # A smaller window on a denser screen: the canvas follows in device pixels.
        page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 900, 'height': 700, 'deviceScaleFactor': 2, 'mobile': False})
        try:
            size = wait_for(lambda: page.js('var c = Module.canvas; return c.width === 1800 && c.height === 1400 && [c.width, c.height];'),
                            5, 'the canvas at 1800 x 1400')
        except TimeoutError:
            size = page.js('return [Module.canvas.width, Module.canvas.height];')
        time.sleep(0.5)
        page.shot(os.path.join(shots, 'desktop-7-resized-ratio-2.png'))
        check(size == [1800, 1400], 'after a resize the canvas follows in device pixels (%s)' % size)
    finally:
        page.quit()


def run_first_frames(server, profiles, figures, samples=5):
    """First starts of the game and of the bare SDL page, taken in turns so that
    both see the same load on the machine, each in a fresh profile; medians."""
    game, bare, parts = [], [], []
    for _ in range(samples):
        page = Page('phone', profiles)
        try:
            game.append(page.open(server.url + '/site/?ads=' + ADS + '&seed=1'))
            time.sleep(0.3)
            parts.append(page.js('return Module.gsTiming;'))
        finally:
            page.quit()
        page = Page('phone', profiles)
        try:
            bare.append(page.open(server.url + '/bare/'))
        finally:
            page.quit()
    median = statistics.median
    figures['first_frame_ms'] = round(median(game))
    figures['bare_sdl_first_frame_ms'] = round(median(bare))
    figures['first_frame_samples_ms'] = [round(v) for v in game]
    figures['bare_sdl_samples_ms'] = [round(v) for v in bare]
    # Where it goes: code compiled and first pack in, the data folder loaded
    # (beside them), the game built, its first step.
    figures['first_frame_parts_ms'] = {
        'runtime_ready': round(median([t['runtimeReady'] for t in parts])),
        'data_folder_loaded': round(median([t['dataLoaded'] for t in parts])),
        'engine_and_first_scene_built': round(median([t['started'] - t['building'] for t in parts])),
        'first_step': round(median([t['navigationToFirstFrame'] - t['started'] for t in parts]))}


def run_offline(root, profiles):
    """Loaded once, then with the network gone (offline, and the server stopped):
    the game starts from the service worker's copy; the page can be installed."""
    server = Server(root)
    page = Page('phone', profiles)
    try:
        page.open(server.url + '/site/?ads=' + ADS)
        ready = page.worker_ready()
        check(ready.get('state') == 'activated' and any(k.startswith('glamstudio-') for k in ready.get('caches', [])),
              'the service worker has copied the game (%s)' % ready)
        manifest = page.driver.execute_cdp_cmd('Page.getAppManifest', {})
        data = json.loads(manifest.get('data') or '{}')
        sizes = sorted(i.get('sizes') for i in data.get('icons', []))
        check(not manifest.get('errors') and {'192x192', '512x512'} <= set(sizes) and data.get('display') == 'fullscreen',
              'the web app manifest reads back with its icons (%s)' % sizes)
        errors = page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors')
        check(errors == [], 'the page can be installed on the home screen (%s)' % errors)

        server.stop()
        server = None
        page.driver.execute_cdp_cmd('Network.enable', {})
        page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        page.driver.refresh()
        page.first_frame()
        asked = wait_for(lambda: page.locate(AGE_PANEL + 'OK'), 20, 'the age question offline')
        rest = wait_for(lambda: page.js('return FS.analyzePath("/assets/Sprites/personaj dressup").exists;'), 30,
                        'the second pack offline')
        check(asked is not None and rest, 'offline, the game starts from the copy and has all of its files')
    finally:
        page.quit()
        if server:
            server.stop()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--site', default='build-web/site')
    ap.add_argument('--native', default='build/glamstudio')
    ap.add_argument('--out', default='build-web/test')
    ap.add_argument('--shots', default=None, help='where the screenshots go (default OUT/shots)')
    args = ap.parse_args()
    site = os.path.abspath(args.site)
    out = os.path.abspath(args.out)
    shots = os.path.abspath(args.shots or os.path.join(out, 'shots'))
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    profiles = os.path.join(out, 'profiles')
    os.makedirs(profiles)
    # The site and the bare page side by side, as /site/ and /bare/.
    root = os.path.join(out, 'root')
    os.makedirs(root)
    os.symlink(site, os.path.join(root, 'site'))
    os.symlink(os.path.join(os.path.dirname(site), 'bare'), os.path.join(root, 'bare'))

    figures = {}
    server = Server(root)
    started = time.time()
    try:
        steps = [('phone: first start, post, reload, album', lambda: run_phone_post(server, profiles, shots, figures)),
                 ('phone: a child, carousel, back button, scenes', lambda: run_phone_child(server, profiles, shots)),
                 ('540 x 960: beside the native game', lambda: run_native_size(server, profiles, args.native, out,
                                                                                  shots, figures)),
                 ('desktop: scenes', lambda: run_desktop(server, profiles, shots)),
                 ('offline and installed', lambda: run_offline(root, profiles)),
                 ('first frames beside the bare SDL page', lambda: run_first_frames(server, profiles, figures))]
        for name, step in steps:
            print('== ' + name, flush=True)
            try:
                step()
            except Exception as e:  # one broken step must not hide the others' results
                check(False, '%s: %s: %s' % (name, type(e).__name__, str(e).splitlines()[0] if str(e) else ''))
    finally:
        server.stop()
    if figures.get('first_frame_ms') and figures.get('bare_sdl_first_frame_ms'):
        figures['first_frame_ratio'] = round(figures['first_frame_ms'] / figures['bare_sdl_first_frame_ms'], 2)
    if figures.get('title_frame_ms_browser') and figures.get('title_frame_ms_native'):
        figures['title_frame_ratio'] = round(figures['title_frame_ms_browser'] / figures['title_frame_ms_native'], 2)
    figures['seconds'] = round(time.time() - started)
    with open(os.path.join(out, 'figures.json'), 'w') as f:
        json.dump(figures, f, indent=2)
    print(json.dumps(figures, indent=2))
    print('screenshots in ' + shots)
    if failures:
        print('test-web: %d failed' % len(failures))
        sys.exit(1)
    print('test-web: all passed')


if __name__ == '__main__':
    main()
