#!/usr/bin/env python3
"""Fails when a test starts a process other than through HelperProcess
(tests/support/helperprocess.h), or a test's script other than through
tests/support/parentdeath.py: such a process outlives a test that is killed
or aborts, and can keep ctest waiting on its output.

Only code counts: the words of comments and string literals start nothing.

Usage: check_helperprocesses.py <tests folder> [--marked]
With --marked, passes when exactly the lines that end in "flagged" are
reported (the check's own cases, tests/helperprocesses/cases).
"""
import io
import os
import re
import sys
import tokenize

# The filelocal check's lexer, imported without leaving a cache in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_filelocal import ID, lex  # noqa: E402

# What starts a process from C++, as (name, pattern) over the code of a line:
# its tokens with one blank between two words and none elsewhere, every
# string literal the one word S. A pattern counts after a character that does
# not go on a name or a member access (. or ->).
CPP_RULES = [
    ('object', r'QProcess [A-Za-z_]\w*[;({=]'),
    ('static', r'QProcess::(execute|startDetached)\b'),
    ('new', r'new QProcess\b'),
    ('owner', r'make_(unique|shared)<QProcess>'),
    ('fork', r'(v?fork|forkpty)\('),
    ('spawn', r'posix_spawnp?\b'),
    ('popen', r'popen\('),
    ('system', r'system\('),
    ('exec', r'f?exec(l|lp|le|v|vp|vpe|ve)\('),
]

# What starts a process from Python: each module's functions and classes,
# called through the module or a name it was imported as, or imported from it.
# A submodule is also known through the names of the package it is in.
PY_MODULES = {
    'subprocess': r'Popen|run|call|check_call|check_output|getoutput|getstatusoutput',
    'os': r'system|popen|fork\w*|spawn\w*|exec\w*|posix_spawn\w*',
    'pty': r'spawn|fork',
    'multiprocessing': r'Process|Pool|Manager',
    'multiprocessing.pool': r'Pool',
    'asyncio': r'create_subprocess_exec|create_subprocess_shell',
    'concurrent.futures': r'ProcessPoolExecutor',
}

# A module's function whose result offers the module's starters (a context
# of multiprocessing): called through the module or imported from it, and
# followed at once by a starter, or bound to a name that then counts as a
# name of the module.
PY_CONTEXTS = {
    'multiprocessing': 'get_context',
}

# Files a rule leaves alone, as (rule, path under the tests folder): the
# sanctioned starters, the check's own cases, and the network-namespace
# helper, whose exec runs the test program itself again under unshare in the
# same process, so no process is left behind. A C++ rule is named as above, a
# Python one by its module; * is every rule.
EXEMPT = [
    ('*', r'^support/helperprocess\.(cpp|h)$'),
    ('*', r'^support/parentdeath\.py$'),
    ('*', r'^helperprocesses/'),
    ('exec', r'^support/privatenetwork\.cpp$'),
]


def exempted(rule, rel):
    return any(r in ('*', rule) and re.search(path, rel) for r, path in EXEMPT)


def code_lines(tokens):
    """The code of each line, {line: text}, from (text, line) tokens."""
    lines = {}
    for text, line in tokens:
        before = lines.get(line, '')
        word = ID.fullmatch(text) or text[:1].isdigit() or text == 'S'
        if before and word and (ID.fullmatch(before[-1]) or before[-1].isdigit()):
            before += ' '
        lines[line] = before + text
    return lines


def cpp_starts(text, rel):
    """The lines of a C++ source that start a process, as {line: rule}."""
    found = {}
    for line, code in code_lines(lex(text, directives=True)).items():
        for name, pattern in CPP_RULES:
            if re.search(r'(^|[^\w.>])(%s)' % pattern, code) and not exempted(name, rel):
                found.setdefault(line, name)
    return found


def py_statements(text):
    """The code tokens of a script as logical lines of (text, line) tokens;
    every string literal is the one token S."""
    statements, current = [], []
    for tok in tokenize.generate_tokens(io.StringIO(text).readline):
        if tok.type in (tokenize.NEWLINE, tokenize.ENDMARKER):
            if current:
                statements.append(current)
            current = []
        elif tok.type in (tokenize.NAME, tokenize.OP, tokenize.NUMBER):
            current.append((tok.string, tok.start[0]))
        elif tok.type == tokenize.STRING:
            current.append(('S', tok.start[0]))
    return statements


def dotted(words, k):
    """The dotted name that starts at words[k] and the index after it."""
    name, j = words[k], k + 1
    while j + 1 < len(words) and words[j] == '.' and ID.fullmatch(words[j + 1]):
        name, j = name + '.' + words[j + 1], j + 2
    return name, j


def closing(words, k):
    """The index of the bracket that closes the one at words[k], or None."""
    depth = 0
    for j in range(k, len(words)):
        if words[j] in ('(', '[', '{'):
            depth += 1
        elif words[j] in (')', ']', '}'):
            depth -= 1
            if depth == 0:
                return j
    return None


def learn_import(known, name, alias):
    """Notes that the module name, or the package of a module, is known as alias."""
    for module, names in known.items():
        if module == name:
            names.add(alias)
        elif module.startswith(name + '.'):
            names.add(alias + module[len(name):])


def py_starts(text, rel):
    """The lines of a script that start a process, as {line: module}."""
    statements = py_statements(text)
    # The names each module is known by: import a.b, import a.b as c, from a
    # import b, and the names of its package followed by the rest of its name.
    known = {module: {module} for module in PY_MODULES}
    # The names each module's context function is known by.
    factories = {module: set() for module in PY_CONTEXTS}
    for tokens in statements:
        words = [w for w, _ in tokens]
        if words[:1] == ['import']:
            k = 1
            while k < len(words):
                name, k = dotted(words, k)
                alias = name
                if words[k:k + 1] == ['as']:
                    alias, k = words[k + 1], k + 2
                learn_import(known, name, alias)
                k += 1   # the comma
        elif words[:1] == ['from'] and 'import' in words:
            source = ''.join(words[1:words.index('import')])
            for k in range(words.index('import') + 1, len(words)):
                if ID.fullmatch(words[k]) and words[k - 1] != 'as':
                    alias = words[k + 2] if words[k + 1:k + 2] == ['as'] else words[k]
                    learn_import(known, source + '.' + words[k], alias)
                    if PY_CONTEXTS.get(source) == words[k]:
                        factories[source].add(alias)
    for module, function in PY_CONTEXTS.items():
        factories[module] |= {name + '.' + function for name in known[module]}
    # A context bound to a name: name = multiprocessing.get_context(...).
    for tokens in statements:
        words = [w for w, _ in tokens]
        if len(words) < 3 or not ID.fullmatch(words[0]) or words[1] != '=' or not ID.fullmatch(words[2]):
            continue
        name, j = dotted(words, 2)
        for module, names in factories.items():
            if name in names and words[j:j + 1] == ['('] and closing(words, j) == len(words) - 1:
                known[module].add(words[0])
    found = {}
    for tokens in statements:
        words = [w for w, _ in tokens]
        for module, starts in PY_MODULES.items():
            if exempted(module, rel):
                continue
            if words[:1] == ['from'] and 'import' in words and ''.join(words[1:words.index('import')]) == module:
                for k in range(words.index('import') + 1, len(words)):
                    if words[k - 1] != 'as' and (words[k] == '*' or re.fullmatch(starts, words[k])):
                        found.setdefault(tokens[k][1], module)
                continue
            for k, w in enumerate(words):
                if not ID.fullmatch(w) or (k and words[k - 1] == '.'):
                    continue
                name, j = dotted(words, k)
                head, _, attribute = name.rpartition('.')
                if head in known[module] and re.fullmatch(starts, attribute):
                    found.setdefault(tokens[j - 1][1], module)
                elif name in factories.get(module, ()) and words[j:j + 1] == ['(']:
                    # A context's starter called at once: get_context(...).Process.
                    end = closing(words, j)
                    if end is not None and words[end + 1:end + 2] == ['.'] and end + 2 < len(words) \
                            and re.fullmatch(starts, words[end + 2]):
                        found.setdefault(tokens[end + 2][1], module)
    return found


def main(tests, marked):
    tests = os.path.abspath(tests)
    failed = 0
    for folder, _, files in sorted(os.walk(tests)):
        for f in sorted(files):
            path = os.path.join(folder, f)
            rel = os.path.relpath(path, tests)
            if f.endswith(('.cpp', '.h')):
                starts = cpp_starts
            elif f.endswith('.py'):
                starts = py_starts
            else:
                continue
            text = open(path, encoding='utf-8').read()
            found = starts(text, rel)
            lines = text.split('\n')
            if marked:
                expected = {k + 1 for k, line in enumerate(lines) if line.rstrip().endswith('flagged')}
                faults = [(line, 'reported, not marked') for line in sorted(set(found) - expected)]
                faults += [(line, 'marked, not reported') for line in sorted(expected - set(found))]
            else:
                faults = [(line, 'starts a process (%s)' % found[line]) for line in sorted(found)]
            for line, what in faults:
                print('%s:%d: %s: %s' % (rel, line, what, lines[line - 1].strip()))
                failed += 1
    if failed:
        print("The check's cases are not reported as marked" if marked
              else 'A test starts a process that need not end with it')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], '--marked' in sys.argv[2:]))
