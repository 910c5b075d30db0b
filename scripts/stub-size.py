#!/usr/bin/env python3
"""Where the bytes of a linked Windows program come from: reads a GNU ld link map and sums the
sizes of the sections kept in the output by the library (or object) they came from.

  scripts/stub-size.py LINK.map          (scripts/stub-size.sh makes the map and calls this)
"""
import collections
import re
import sys

SECTIONS = ('.text', '.rdata', '.eh_frame', '.data', '.bss', '.pdata', '.xdata')


def owner(path):
    path = path.strip()
    m = re.match(r'(.*?)\((.*)\)$', path)
    archive = m.group(1) if m else path
    name = archive.rsplit('/', 1)[-1]
    if name == 'objects.a' or name.endswith('.obj') or name.endswith('.o'):
        return 'our code (main)'
    if name.startswith('libzebo_'):
        return 'our code (' + name[len('libzebo_'):-2] + ')'
    return name


def main():
    sizes = collections.defaultdict(lambda: collections.Counter())
    in_output = False
    pending = None
    with open(sys.argv[1], errors='replace') as f:
        for line in f:
            if line.startswith('Linker script and memory map'):
                in_output = True
                continue
            if not in_output:
                continue
            # " .text.name  0xADDR  0xSIZE file" (or the name alone, the rest on the next line)
            m = re.match(r'^ (\.[\w.$]+)\s*$', line)
            if m:
                pending = m.group(1)
                continue
            m = re.match(r'^ (\.[\w.$]+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$', line)
            if not m:
                pending = None
                continue
            name = m.group(1) or pending
            pending = None
            if not name:
                continue
            section = next((s for s in SECTIONS if name == s or name.startswith(s + '$')
                            or name.startswith(s + '.')), None)
            if section is None or int(m.group(2), 16) == 0:
                continue
            sizes[owner(m.group(4))][section] += int(m.group(3), 16)
    total = collections.Counter()
    rows = sorted(sizes.items(), key=lambda kv: -sum(kv[1].values()))
    print(f"{'from':34} {'total':>8} " + ' '.join(f'{s:>9}' for s in SECTIONS))
    for who, counter in rows:
        total.update(counter)
        if sum(counter.values()) < 512:
            continue
        print(f"{who:34} {sum(counter.values()):8} " +
              ' '.join(f'{counter[s]:9}' for s in SECTIONS))
    print(f"{'all':34} {sum(total.values()):8} " + ' '.join(f'{total[s]:9}' for s in SECTIONS))


if __name__ == '__main__':
    main()
