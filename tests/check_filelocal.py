#!/usr/bin/env python3
"""Fails when a library source declares a file-local name outside the
namespace named after its file.

The libraries are compiled in unity batches, so the sources of a batch share
one translation unit: two sources' helpers of one name would clash, or, with
different parameters, silently become overloads of each other. A source's
helpers (what an anonymous namespace or `static` would hide, and types,
aliases and constants no header declares) therefore sit in
`namespace <file base name>` (`<file base name>_local` where a class of
that name exists), nested in an anonymous namespace or not, and code outside
it names them qualified. A using-directive for that namespace
would leak it into the next sources of the batch.

A name is not file-local when a header declares it in the same namespace:
at namespace scope, or as a friend of a class there. A header's class
members, comments and string literals declare nothing at namespace scope, so
a file-scope `int value(int)` beside a member `value()` is still a helper. A
specialisation of a template declared elsewhere (`template <> struct
std::hash<Key>`) declares no name.

Usage: check_filelocal.py <src folder> [--marked]
With --marked, passes when exactly the lines that end in "// flagged" are
reported (the checker's own cases, tests/filelocal).
"""
import os
import re
import sys

ID = re.compile(r'[A-Za-z_]\w*')
NUM = re.compile(r"\.?\d(?:[\w.']|[eEpP][+-])*")
PUNCT = re.compile(r'::|->|[{}()\[\];=<>,*&~:!?.+\-/%^|@$\\]')
RAW = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(')


def lex(text, directives=False):
    """The code tokens of a source as (text, line): comments and (unless
    directives) preprocessor lines left out, every string or character
    literal one token 'S'."""
    toks = []
    i, n, line, line_start = 0, len(text), 1, True
    while i < n:
        c = text[i]
        if c == '\n':
            line, line_start, i = line + 1, True, i + 1
            continue
        if c in ' \t\r\f\v':
            i += 1
            continue
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if text.startswith('/*', i):
            e = text.find('*/', i + 2)
            e = n if e < 0 else e + 2
            line += text.count('\n', i, e)
            i = e
            continue
        if line_start and c == '#' and not directives:
            while i < n and text[i] != '\n':
                if text.startswith('\\\n', i):
                    line, i = line + 1, i + 2
                elif text.startswith('/*', i):
                    e = text.find('*/', i + 2)
                    e = n if e < 0 else e + 2
                    line += text.count('\n', i, e)
                    i = e
                elif text.startswith('//', i):
                    while i < n and text[i] != '\n':
                        i += 1
                else:
                    i += 1
            continue
        line_start = False
        m = RAW.match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            e = text.find(')' + m.group(1) + '"', m.end())
            e = n if e < 0 else e + len(m.group(1)) + 2
            toks.append(('S', line))
            line += text.count('\n', i, e)
            i = e
            continue
        m = ID.match(text, i)
        if m and not (m.end() < n and text[m.end()] in '"\'' and m.group() in ('u8', 'u', 'U', 'L')):
            toks.append((m.group(), line))
            i = m.end()
            continue
        if m:
            i = m.end()
            c = text[i]
        if c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            toks.append(('S', line))
            i = j + 1
            continue
        m = NUM.match(text, i) or PUNCT.match(text, i)
        if m:
            toks.append(('0' if m.re is NUM else m.group(), line))
            i = m.end()
            continue
        i += 1
    return toks


def after_brace(toks, i):
    """The index after the '}' that closes the '{' at toks[i]."""
    depth = 0
    for k in range(i, len(toks)):
        if toks[k][0] == '{':
            depth += 1
        elif toks[k][0] == '}':
            depth -= 1
            if depth == 0:
                return k + 1
    return len(toks)


def declarations(toks):
    """Every declaration at namespace scope as (scope, words, line, is_function):
    scope lists the enclosing namespaces ('' for an anonymous one). Class
    bodies, function bodies and initializers are skipped whole."""
    out, stack, cur, i = [], [], None, 0
    while i < len(toks):
        t = toks[i][0]
        if cur is None:
            if t == ';':
                i += 1
                continue
            if t == '}':
                if stack:
                    stack.pop()
                i += 1
                continue
            cur = i
            # a macro call that needs no semicolon, e.g. Q_DECLARE_METATYPE(T)
            if re.fullmatch(r'[A-Z][A-Z0-9_]+', t) and i + 1 < len(toks) and toks[i + 1][0] == '(':
                depth, j = 0, i + 1
                while j < len(toks):
                    depth += {'(': 1, ')': -1}.get(toks[j][0], 0)
                    if depth == 0:
                        break
                    j += 1
                cur, i = None, j + 1
                continue
        if t == ';':
            out.append((list(stack), [w for w, _ in toks[cur:i]], toks[cur][1], False))
            cur, i = None, i + 1
            continue
        if t != '{':
            i += 1
            continue
        words = [w for w, _ in toks[cur:i]]
        if words[:1] == ['inline']:
            words = words[1:]
        if words[:1] == ['namespace'] and '=' not in words:
            stack.append(''.join(words[1:]))
            cur, i = None, i + 1
            continue
        if words[:2] == ['extern', 'S']:
            stack.append('extern')
            cur, i = None, i + 1
            continue
        j = after_brace(toks, i)
        open_paren = words.count('(') > words.count(')')
        in_init_list = any(a == ')' and b == ':' for a, b in zip(words, words[1:])) \
            and ID.fullmatch(words[-1]) and words[-1] not in ('const', 'noexcept', 'override', 'final')
        eq = any(w == '=' and words[k - 1] != 'operator' for k, w in enumerate(words))
        kind = next((k for k, w in enumerate(words) if w in ('class', 'struct', 'union', 'enum')), None)
        paren = words.index('(') if '(' in words else None
        if open_paren or in_init_list or eq or paren is None or (kind is not None and kind < paren):
            i = j   # a braced initializer or a class body: the statement goes on
            continue
        out.append((list(stack), words, toks[cur][1], True))
        cur, i = None, j
    return out


def without_attributes(words):
    """words without [[...]] attributes and alignas(...)."""
    out, k = [], 0
    while k < len(words):
        if words[k:k + 2] == ['[', '['] or words[k:k + 2] == ['alignas', '(']:
            close = ']' if words[k] == '[' else ')'
            depth, k = 0, k + (0 if close == ']' else 1)
            while k < len(words):
                depth += {'[': 1, '(': 1, ']': -1, ')': -1}.get(words[k], 0)
                k += 1
                if depth == 0:
                    break
            continue
        out.append(words[k])
        k += 1
    return out


def typedef_name(words):
    """The name a typedef declares: its last name outside braces, or the
    name of a declarator in parentheses, typedef void (*name)(int)."""
    depth, names = 0, []
    for k, w in enumerate(words):
        depth += {'{': 1, '}': -1}.get(w, 0)
        if depth:
            continue
        if w == '(' and words[k + 1:k + 2] in (['*'], ['&']):
            return next((n for n in words[k + 2:] if ID.fullmatch(n) and n != 'const'), '')
        if w == '[':
            break
        if ID.fullmatch(w):
            names.append(w)
    return names[-1] if names else ''


def declared_name(words):
    """The name a declaration declares ('' when it declares none, as an
    explicit specialisation or instantiation of a template declared elsewhere
    does), or the qualified name of a definition of something declared
    elsewhere."""
    words = without_attributes(words)
    if words[:2] == ['template', '<']:
        depth = 0
        for k, w in enumerate(words):
            depth += {'<': 1, '>': -1}.get(w, 0)
            if w == '>' and depth == 0:
                words = words[k + 1:]
                break
    if not words or words[0] in ('static_assert', 'friend'):
        return ''
    if words[0] == 'using':
        return '' if words[1] == 'namespace' or '=' not in words else words[1]
    stops = ('(', '=', '[', ',', '{', ':')
    head, depth = [], 0
    for k, w in enumerate(words):
        if w == '<' and head and ID.fullmatch(head[-1]):
            depth += 1
        elif w == '>' and depth:
            depth -= 1
        elif depth == 0 and w in stops and not (w == ':' and words[k - 1] == ')'):
            break
        head.append(w)
    if words[0] == 'typedef':
        return typedef_name(words)
    kind = [k for k, w in enumerate(head) if w in ('class', 'struct', 'union', 'enum')]
    if kind:
        rest = [w for w in head[kind[-1] + 1:] if w not in ('class', 'final')]
        # hash<Key>: a specialisation of a template declared elsewhere
        return '' if '<' in rest else ''.join(rest)
    if 'operator' in words:
        k = words.index('operator')
        q = k
        while q >= 2 and words[q - 1] == '::':
            q -= 2
        return ''.join(words[q:k + 2])
    if head[-1:] == ['>']:
        return ''   # name<Args>(...): a specialisation or instantiation
    k = len(head) - 1
    if k + 2 < len(words) and words[k + 1] == '(' and words[k + 2] in ('*', '&'):
        # a declarator in parentheses: T (*name)(...)
        names = [w for w in words[k + 2:] if ID.fullmatch(w) and w != 'const']
        return names[0] if names else ''
    if k >= 1 and head[k - 1] == '~':
        k -= 1
    while k >= 2 and head[k - 1] == '::':
        k -= 2
    return ''.join(head[k:])


def qualified(scope, name):
    """name as seen from the global namespace: scope's namespaces before it
    (an extern "C" block adds none)."""
    return '::'.join([s for s in scope if s != 'extern'] + [name])


def friends(words):
    """The names the friend declarations of a class body declare in the
    class's namespace: friend struct Steps; friend int helper(Sample &);"""
    out = []
    for k, w in enumerate(words):
        if w != 'friend':
            continue
        end = next((e for e in range(k + 1, len(words)) if words[e] in (';', '{')), len(words))
        decl = words[k + 1:end]
        if decl[:1] in (['class'], ['struct'], ['union']):
            decl = decl[1:]
        if len(decl) == 1 or all(ID.fullmatch(d) or d == '::' for d in decl):
            name = ''.join(decl)   # a class: friend struct Steps;
        else:
            name = declared_name(decl)
        if name and not name.startswith('operator'):
            out.append(name)
    return out


def header_names(text):
    """What a header declares at namespace scope, qualified: classes, enums,
    functions, variables, aliases and templates, and the classes and
    functions its classes name as friends. Members of classes and words of
    comments and string literals declare nothing."""
    names = set()
    for scope, words, _, _ in declarations(lex(text)):
        name = declared_name(words)
        if name and not name.startswith('operator'):
            names.add(qualified(scope, name))
        names.update(qualified(scope, f) for f in friends(words))
    return names


def check(path, header_declared):
    base = os.path.splitext(os.path.basename(path))[0]
    decls = declarations(lex(open(path, encoding='utf-8').read()))
    own = base + '_local' if any(base + '_local' in scope for scope, _, _, _ in decls) else base
    faults = []
    for scope, words, line, _ in decls:
        if own in scope:
            continue
        if words[:3] == ['using', 'namespace', own]:
            faults.append((line, 'a using-directive for namespace %s leaks it into the next sources' % own))
            continue
        name = declared_name(words)
        if '' in scope:
            faults.append((line, '%s is in an anonymous namespace but not in namespace %s'
                           % (name or ' '.join(words[:4]), own)))
            continue
        if not name or '::' in name or name.startswith('operator'):
            continue   # nothing declared, a member of a declared class or namespace, an operator
        if 'static' in words[:next((k for k, w in enumerate(words) if w in ('(', '{', '=')), len(words))]:
            faults.append((line, 'static %s is file-local: it belongs in namespace %s' % (name, own)))
        elif qualified(scope, name) not in header_declared:
            faults.append((line, '%s is declared in no header: it belongs in namespace %s' % (name, own)))
    return faults


def main(src, marked):
    src = os.path.abspath(src)
    header_declared = set()
    sources = []
    for folder, _, files in os.walk(src):
        for f in files:
            p = os.path.join(folder, f)
            if f.endswith('.h'):
                header_declared.update(header_names(open(p, encoding='utf-8').read()))
            elif f.endswith('.cpp') and os.path.dirname(folder) == src and f != 'main.cpp':
                # src/<library folder>/<source>.cpp: a program's main.cpp is
                # compiled on its own, never in a batch
                sources.append(p)
    failed = 0
    for p in sorted(sources):
        found = check(p, header_declared)
        if marked:
            lines = open(p, encoding='utf-8').read().split('\n')
            expected = {k + 1 for k, text in enumerate(lines) if text.rstrip().endswith('// flagged')}
            reported = {line for line, _ in found}
            found = [(line, 'reported, not marked: ' + what) for line, what in found if line not in expected]
            found += [(line, 'marked, not reported') for line in sorted(expected - reported)]
        for line, what in found:
            print('%s:%d: %s' % (os.path.relpath(p, src), line, what))
            failed += 1
    if failed:
        print('%d %s' % (failed, 'mismatch(es)' if marked
                          else 'file-local name(s) outside the namespace named after their file'))
        return 1
    print('%d sources checked' % len(sources))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], '--marked' in sys.argv[2:]))
