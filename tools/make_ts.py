#!/usr/bin/env python3
"""Writes a pair of translation catalogues (<part>_en.ts, <part>_zh.ts) from a
table of rows: context, source, English, Chinese. A Chinese of None leaves the
entry out of the Chinese catalogue (the source text is shown)."""
import sys
from xml.sax.saxutils import escape


def write(path, language, rows, column):
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>',
           '<TS version="2.1" language="%s">' % language]
    contexts = []
    for row in rows:
        if row[0] not in contexts:
            contexts.append(row[0])
    for context in contexts:
        out.append('<context>')
        out.append('    <name>%s</name>' % context)
        for row in rows:
            if row[0] != context or row[column] is None:
                continue
            out.append('    <message>')
            out.append('        <source>%s</source>' % escape(row[1]))
            out.append('        <translation>%s</translation>' % escape(row[column]))
            out.append('    </message>')
        out.append('</context>')
    out.append('</TS>')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def main(table_module, prefix):
    namespace = {}
    with open(table_module, encoding='utf-8') as f:
        exec(compile(f.read(), table_module, 'exec'), namespace)
    rows = namespace['ROWS']
    write(prefix + '_en.ts', 'en_US', rows, 2)
    write(prefix + '_zh.ts', 'zh_CN', rows, 3)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
