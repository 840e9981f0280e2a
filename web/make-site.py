#!/usr/bin/python3
"""Puts the browser build's site together (make web calls it).

  make-site.py WASM_DIR ASSETS_DIR SITE_DIR [BARE_DIR]

SITE_DIR gets our own page, glamstudio.js/.wasm, the assets in two packs
(first.data: the first scene, rest.data: everything else, each with the loader
emscripten's file packager writes), the icons, the web app manifest, the service
worker with the list of every file, the copyright file with the fonts' licences, and a .gz copy of every
file that compresses, which scripts/serve-web sends to browsers that accept it.
BARE_DIR gets the bare SDL page that test-web times the game beside.
"""
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PACKAGER = '/usr/share/emscripten/tools/file_packager.py'
ICON_SIZES = [32, 192, 512]
FONT_PACKAGES = [('fonts-comfortaa', 'Comfortaa-Regular.ttf, Comfortaa-Bold.ttf'),
                 ('fonts-dejavu-core', 'DejaVuSans.ttf, DejaVuSans-Bold.ttf')]
# The game reads no icon in the browser (it has no window icon); the page's are files of the site.
SKIP = ['icons/*', '*.tmp']
KEEP = []


def patterns(path):
    with open(path, encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def asset_files(assets):
    out = []
    for folder, _, files in os.walk(assets):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, '/')
            if rel in KEEP or not any(fnmatch.fnmatch(rel, p) for p in SKIP):
                out.append(rel)
    return sorted(out)


def pack(name, files, assets, site, work):
    stage = os.path.join(work, name)
    for rel in files:
        dst = os.path.join(stage, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(os.path.join(assets, rel), dst)
    # The packager names files by the path given; run it from the site folder.
    subprocess.run([sys.executable, PACKAGER, name + '.data', '--preload', stage + '@/assets',
                    '--js-output=' + name + '.js', '--no-node'], cwd=site, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compress(top):
    """Compressed copies where they save at least 2 % (a pack of pictures saves
    little in part, but its fonts and sounds a lot)."""
    for folder, _, names in os.walk(top):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                data = f.read()
            packed = gzip.compress(data, compresslevel=9, mtime=0)
            if len(packed) < 0.98 * len(data):
                with open(path + '.gz', 'wb') as f:
                    f.write(packed)


def write_copyright(path):
    # Unlike the desktop package, the site carries the font files: each one's
    # licence goes with them, as Debian's packages record it.
    with open(os.path.join(ROOT, 'packaging', 'copyright'), encoding='utf-8') as f:
        text = f.read().rstrip('\n') + '\n'
    text += ('\nThe web version carries copies of these fonts (fonts/ in its data packs),\n'
             'under the licences below.\n')
    for package, files in FONT_PACKAGES:
        with open('/usr/share/doc/%s/copyright' % package, encoding='utf-8') as f:
            text += '\n' + '=' * 72 + '\n%s: %s (Debian package %s)\n\n' % (files, package, package) + f.read()
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    wasm_dir, assets, site = sys.argv[1:4]
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, 'icons'))
    for name in ['glamstudio.js', 'glamstudio.wasm']:
        shutil.copyfile(os.path.join(wasm_dir, name), os.path.join(site, name))
    shutil.copyfile(os.path.join(HERE, 'index.html'), os.path.join(site, 'index.html'))
    write_copyright(os.path.join(site, 'copyright.txt'))

    files = asset_files(assets)
    first_patterns = patterns(os.path.join(HERE, 'first-pack.txt'))
    first = [f for f in files if any(fnmatch.fnmatch(f, p) for p in first_patterns)]
    rest = [f for f in files if f not in first]
    with tempfile.TemporaryDirectory() as work:
        pack('first', first, assets, site, work)
        pack('rest', rest, assets, site, work)

    icons = []
    for size in ICON_SIZES:
        name = 'icons/glamstudio-%d.png' % size
        shutil.copyfile(os.path.join(assets, name), os.path.join(site, name))
        icons.append({'src': name, 'sizes': '%dx%d' % (size, size), 'type': 'image/png', 'purpose': 'any'})
    with open(os.path.join(assets, 'config.json'), encoding='utf-8') as f:
        product = json.load(f).get('productName', 'Glam Studio')
    with open(os.path.join(HERE, 'manifest.webmanifest'), encoding='utf-8') as f:
        manifest = f.read().replace('@NAME@', product).replace('@ICONS@', json.dumps(icons, indent=2))
    with open(os.path.join(site, 'manifest.webmanifest'), 'w', encoding='utf-8') as f:
        f.write(manifest)

    # The service worker caches every file of the site; its version is their hash.
    listed = []
    digest = hashlib.sha256()
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, '/')
            listed.append(rel)
    listed.sort()
    for rel in listed:
        digest.update(rel.encode())
        with open(os.path.join(site, rel), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(HERE, 'sw.js'), encoding='utf-8') as f:
        sw = f.read().replace('@VERSION@', digest.hexdigest()[:16])
    sw = sw.replace('@FILES@', json.dumps(['./'] + [r for r in listed if r != 'index.html']))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(sw)

    compress(site)
    if len(sys.argv) > 4:
        bare = sys.argv[4]
        if os.path.isdir(bare):
            shutil.rmtree(bare)
        os.makedirs(bare)
        shutil.copyfile(os.path.join(HERE, 'bare', 'index.html'), os.path.join(bare, 'index.html'))
        for name in ['bare_sdl.js', 'bare_sdl.wasm']:
            shutil.copyfile(os.path.join(wasm_dir, name), os.path.join(bare, name))
        compress(bare)

    total = sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(site) for n in ns
                if not n.endswith('.gz'))
    print('web: site in %s (%d files in the first pack, %d in the second, %.1f MB before compression)'
          % (site, len(first), len(rest), total / 1e6))


if __name__ == '__main__':
    main()
