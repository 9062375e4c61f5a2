"""An independent model of the example structure files, written apart from
the program, that gives what the hand-over files of a run must hold: it
reads a .dat file (the subset of the reading rules that the examples use:
values separated by blanks or commas, "/" ending a record, text after the
last value ignored) and works out the incidence lists, end nodes, lengths
and direction cosines. It wrote the files in expected/."""
import math, struct, sys

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]

class Reader:
    def __init__(self, path):
        self.lines = open(path).read().split('\n')
        if self.lines and self.lines[-1] == '':
            self.lines.pop()
        self.pos = 0
    def text(self, n):
        l = self.lines[self.pos]; self.pos += 1
        return l[:n].ljust(n)
    def record(self, kinds, prev):
        vals = list(prev)
        i = 0
        while i < len(kinds):
            l = self.lines[self.pos]; self.pos += 1
            toks = l.replace(',', ' ').split()
            for t in toks:
                if t == '/':
                    return vals
                k = kinds[i]
                try:
                    if k == 'i':
                        if not t.lstrip('+-').isdigit(): raise ValueError
                        v = int(t)
                    else:
                        v = f32(float(t.replace('D', 'E').replace('d', 'e')))
                except ValueError:
                    return None
                vals[i] = v; i += 1
                if i == len(kinds):
                    return vals
        return vals

def model(path):
    r = Reader(path)
    title = r.text(80)
    while title[:2] == '//':
        title = r.text(80)
    m = {}
    nn, nel, ngl, kod, mx = r.record('iiiii', [0]*5)
    m.update(NN=nn, NEL=nel, NGL=ngl, kod=kod, MAX=mx, title=title)
    restr = [[0]*ngl for _ in range(nn+1)]
    elast = [[0.0]*ngl for _ in range(nn+1)]
    prev = [0]*(ngl+2)
    while True:
        v = r.record('ii'+'i'*ngl, prev)
        if v is None: break
        prev = v
        for n in range(v[0], v[1]+1):
            restr[n] = v[2:]
    nre = 0
    prev = [0]+[0.0]*ngl
    while True:
        v = r.record('i'+'r'*ngl, prev)
        if v is None: break
        prev = v; elast[v[0]] = v[1:]; nre += 1
    units = [r.text(20) for _ in range(3)]
    r.text(80)
    x0 = [[f32(1e12)]*ngl for _ in range(nn+1)]
    ncoord = 0; ncoordhigh = 0; coordgiven = set()
    prev = [0]+[0.0]*ngl
    while True:
        v = r.record('i'+'r'*ngl, prev)
        if v is None: break
        prev = v
        if v[0] > nn:
            ncoordhigh += 1
        if 1 <= v[0] <= nn:
            x0[v[0]] = v[1:]; ncoord += 1; coordgiven.add(v[0])
    ni = [0]*(nel+1); nf = [0]*(nel+1)
    ndef = 0; nmult = 0; repeats = []; neigiven = set(range(1, nn+1))
    if kod != 0:
        nnei = nn
        prev = [0, 0, 0]
        while True:
            v = r.record('iii', prev)
            if v is None: break
            prev = v
            e, a, b = v
            counted = True
            if ni[e] > 0 and nf[e] > 0:
                nmult += 1
                repeats.append((e, (ni[e], nf[e]), (a, b)))
                if a > 0 and b > 0: ndef -= 1
                counted = False
            ni[e], nf[e] = a, b
            assert 1 <= a <= nn and 1 <= b <= nn
            if counted: ndef += 1
        bcount = [0]*(nn+1); fcount = [0]*(nn+1)
        for e in range(1, nel+1):
            if 1 <= ni[e] <= nn: bcount[ni[e]] += 1
            if 1 <= nf[e] <= nn: fcount[nf[e]] += 1
        mx = 2*max(bcount+fcount)
        nei = [[0]*mx for _ in range(nn+1)]
        for k in range(1, nn+1):
            odd = 0; even = 1
            for e in range(1, nel+1):
                if nf[e] == k:
                    nei[k][odd] = e; odd += 2
                elif ni[e] == k:
                    nei[k][even] = e; even += 2
        m['MAX'] = mx
    else:
        nnei = 0; neigiven = set()
        nei = [[-1]*mx for _ in range(nn+1)]
        prev = [0]*(mx+1)
        while True:
            v = r.record('i'*(mx+1), prev)
            if v is None: break
            prev = v
            if 1 <= v[0] <= nn:
                nnei += 1; neigiven.add(v[0])
                nei[v[0]] = [(-1 if s > nel else s) for s in v[1:]]
        for k in range(1, nn+1):
            for j in range(1, mx, 2):
                if nei[k][j] >= 1: ni[nei[k][j]] = k
            for j in range(0, mx, 2):
                if nei[k][j] >= 1: nf[nei[k][j]] = k
    a0 = [f32(-1.0)]*(nel+1); t0 = [0.0]*(nel+1); nchar = 0
    prev = [0, 0, 0.0, 0.0]
    while True:
        v = r.record('iirr', prev)
        if v is None: break
        prev = v
        m1, m2, a, t = v
        if m2 == 0: m2 = m1
        if m1 > m2 or m1 <= 0 or m2 > nel: continue
        nchar += m2-m1+1
        for e in range(m1, m2+1): a0[e] = a; t0[e] = t
    mat = {i: dict(ELMAX=-1, R0=0.0, Y0=0.0, SIGMA1=0.0, SIGMA2=0.0, ELIM1=0.0, ELIM2=0.0) for i in range(1, 6)}
    nmat = 0
    prev = [6, 0] + [0.0]*6
    while True:
        v = r.record('ii'+'r'*6, prev)
        if v is None: break
        prev = v
        i, elmax, r0, y0, s1, s2, e1, e2 = v
        if not 1 <= i <= 5: continue
        nmat += 1
        def div(a, b):
            if b == 0.0:
                return math.nan if a == 0.0 else math.copysign(math.inf, a)*math.copysign(1, b)
            return f32(a/b)
        if e1 == 0.0: e1 = div(s1, y0)
        if e2 == 0.0: e2 = div(s2, y0)
        mat[i] = dict(ELMAX=elmax, R0=r0, Y0=y0, SIGMA1=s1, SIGMA2=s2, ELIM1=e1, ELIM2=e2)
    # geometry
    length = [f32(-1.0)]*(nel+1)
    teta = [[2.0]*ngl for _ in range(nel+1)]
    nshort = 0
    for e in range(1, nel+1):
        if ni[e] < 1 or nf[e] < 1: continue
        d = [f32(x0[nf[e]][k] - x0[ni[e]][k]) for k in range(ngl)]
        s = 0.0
        for v in d: s += v*v
        L = math.sqrt(s)
        if L < 0.0001:
            nshort += 1; continue
        teta[e] = [v/L for v in d]
        length[e] = f32(L)
    nr = sum(1 for n in range(1, nn+1) if sum(restr[n]) != 0)
    m.update(coordGiven=coordgiven, neiGiven=neigiven)
    m.update(restr=restr, elast=elast, NRE=nre, NR=nr, units=units, x0=x0, NCOORD=ncoord,
             NI=ni, NF=nf, repeats=repeats, nCoordHigh=ncoordhigh, NEI=nei, NNEI=nnei, NDEF=ndef, nMultiple=nmult, A0=a0, T0=t0,
             NCHAR=nchar, MAT=mat, NMAT=nmat, LEN=length, TETA=teta, nShort=nshort)
    return m


# Error totals of the examples (the checks are not modelled here).
ERRORS = {'bridge': 0, 'roof': 0, 'cablenet': 0, 'errors': 6}


def g15_7(v):
    """A real as the settings file writes it (1PG15.7)."""
    r = float(f"{v:.6E}")
    s = 1 if r == 0.0 else math.floor(math.log10(abs(r))) + 1
    if 0 <= s <= 7:
        return f"{v:11.{7 - s}f}    "
    return f"{v:15.7E}"


def settings_value(v):
    """The real that a list-directed read of the settings file gets back."""
    return f32(float(g15_7(v)))


def has_elastic(m, n):
    return any(k != 0.0 for k in m['elast'][n])


def expected_text(name, dat, rez, language):
    """What read_unf prints for a run of korvat-input on the example `name`."""
    m = model(dat)
    nn, nel, ngl, mx = m['NN'], m['NEL'], m['NGL'], m['MAX']
    e15 = lambda v: f"{v:15.8E}"
    e24 = lambda v: f"{v:24.16E}"
    out = [f"COMKOR {nn} {m['NR']} {m['NRE']} {nel} {ngl} {mx} 0"]
    for n in range(1, nn + 1):
        if sum(m['restr'][n]) != 0:
            out.append(' '.join(['RESTR', str(n)] + [str(c) for c in m['restr'][n]]))
    if m['NRE'] > 0:
        for n in range(1, nn + 1):
            if has_elastic(m, n):
                out.append(' '.join(['ELAST', str(n)] + [e15(settings_value(k)) for k in m['elast'][n]]))
    out.append(f"COUNTS {m['NNEI']} {m['NCOORD']} {m['NCHAR']} {m['NMAT']} {ERRORS[name]}")
    mat = m['MAT']
    for key in ('Y0    ', 'SIGMA1', 'SIGMA2', 'R0    ', 'ELIM1 ', 'ELIM2 '):
        out.append(key + ''.join(' ' + e15(settings_value(mat[i][key.strip()])) for i in range(1, 6)))
    out.append('ELMAX ' + ''.join(f" {mat[i]['ELMAX']}" for i in range(1, 6)))
    out.append('ZEROS 0 0.0 0 0 0 0.0')
    out.append('ZERO 0')
    counter = m['NMAT'] + 1 if m['NMAT'] >= 1 else 0
    out.append(f'COUNTER 0 0 {counter} 0 0.0 0.0 0')
    texts = [dat, rez, 'xxx.inc'] + m['units'] + [language.ljust(20)[:20]]
    out += [f'TEXT "{t}"' for t in texts]
    for n in range(1, nn + 1):
        out.append(' '.join(['X0', str(n)] + [e15(v) for v in m['x0'][n]]))
    for e in range(1, nel + 1):
        out.append(f"A0-T0-LEN {e} {e15(m['A0'][e])} {e15(m['T0'][e])} {e15(m['LEN'][e])}")
    for n in range(1, nn + 1):
        out.append(' '.join(['NEI', str(n)] + [str(s) for s in m['NEI'][n]]))
    for e in range(1, nel + 1):
        out.append(f"NI-NF {e} {m['NI'][e]} {m['NF'][e]}")
    for e in range(1, nel + 1):
        out.append(' '.join(['TETA', str(e)] + [e24(c) for c in m['TETA'][e]]))
    out.append('END')
    return '\n'.join(out) + '\n'


if __name__ == '__main__':
    # model_of_examples.py <example name> <source folder> > expected/<name>.txt
    # The paths of the run are written as the test script runs it: the
    # example copied into <dir>/Dat, the listing named <dir>/Dat/<name>.rez.
    name, src = sys.argv[1], sys.argv[2]
    import os
    text = expected_text(name, os.path.join(src, 'examples', name + '.dat'), '', 'english')
    text = text.replace('TEXT "' + os.path.join(src, 'examples', name + '.dat') + '"',
                        'TEXT "<dir>/Dat/' + name + '.dat"', 1)
    text = text.replace('TEXT ""', 'TEXT "<dir>/Dat/' + name + '.rez"', 1)
    sys.stdout.write(text)
