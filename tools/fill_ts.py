#!/usr/bin/env python3
"""Fills the translations of a .ts catalogue made by lupdate.

fill_ts.py <file_en.ts> <file_zh.ts> <dictionary.py>: the Chinese catalogue
takes the dictionary's text (a dict named ZH in the dictionary file, source ->
translation), the English one the text of a dict named EN, or the source
itself when the file has no EN. A source missing from a dictionary stops the
script with its name.
"""
import re
import sys
import html


def fill(path, lookup):
    text = open(path, encoding="utf-8").read()

    def repl(m):
        source = html.unescape(m.group(1))
        out = lookup(source)
        return "<source>%s</source>\n        <translation>%s</translation>" % (
            m.group(1), html.escape(out, quote=False))

    text = re.sub(r"<source>(.*?)</source>\s*<translation[^>]*>.*?</translation>",
                  repl, text, flags=re.S)
    open(path, "w", encoding="utf-8").write(text)


def main():
    en, zh, dictionary = sys.argv[1:4]
    scope = {}
    exec(open(dictionary, encoding="utf-8").read(), scope)
    def lookup(name):
        table = scope[name]

        def find(s):
            if s not in table:
                sys.exit("no %s text for: %s" % (name, s))
            return table[s]
        return find
    fill(en, lookup("EN") if "EN" in scope else (lambda s: s))
    fill(zh, lookup("ZH"))


main()
