"""An independent model of a whole run on the examples, written apart from
the program from the documented layouts: the console transcript, the
listing, COMKOR.DAT and kor32.pst. The expected files of the end-to-end tests
(tests/e2e_cases) were checked against it line by line; run it to check them
again after a change of the examples:

    python3 tests/handover/model_of_run.py <case folder to write into>

It covers what the examples use (no rejected records other than those of
errors.dat, no short elements)."""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_of_examples as M


# ---------------------------------------------------------------- line engine
class Dest:
    def __init__(self):
        self.lines = []
        self.cur = []
        self.col = 0
        self.open = False

    def put(self, text):
        for ch in text:
            while len(self.cur) < self.col:
                self.cur.append(' ')
            if self.col < len(self.cur):
                self.cur[self.col] = ch
            else:
                self.cur.append(ch)
            self.col += 1

    def write(self, *ops):
        if not self.open:
            self.cur = []
            self.col = 0
        dollar = False
        for op in ops:
            if op == '/':
                self.lines.append(''.join(self.cur))
                self.cur = []
                self.col = 0
            elif op == '$':
                dollar = True
            elif isinstance(op, tuple) and op[0] == 'T':
                self.col = op[1] - 1
            elif isinstance(op, tuple) and op[0] == 'X':
                self.col += op[1]
            else:
                self.put(op)
        if dollar:
            self.open = True
        else:
            self.lines.append(''.join(self.cur))
            self.open = False

    def free(self, *vals):
        """Free-format write: a blank, then I12 / 1PG15.7 / text; a value whose
        field would end past column 80 starts a new line with one blank."""
        self.write(*free_lines(vals))


def free_lines(vals):
    ops = []
    line = ' '
    for v in vals:
        if isinstance(v, str):
            t = v
        elif isinstance(v, int):
            t = I(12, v)
        else:
            t = G(v, 15, 7, True)
        if len(line) + len(t) > 80 and line != ' ':
            ops += [line, '/']
            line = ' '
        line += t
    ops.append(line)
    return ops


# ---------------------------------------------------------------- edit items
def iw(n):
    return len(str(n))


def I(w, v, m=0):
    s = str(abs(v)).rjust(m, '0')
    if v < 0:
        s = '-' + s
    return '*' * w if len(s) > w else s.rjust(w)


def F(w, d, v):
    s = f"{abs(v):.{d}f}" + ('.' if d == 0 else '')
    if v < 0:
        s = '-' + s
    if len(s) > w:
        s = s.replace('0.', '.', 1) if s.startswith(('0.', '-0.')) else s
    return '*' * w if len(s) > w else s.rjust(w)


def E1P(w, d, v):
    s = f"{abs(v):.{d}E}"
    mant, ex = s.split('E')
    e = int(ex)
    s = f"{mant}E{'+' if e >= 0 else '-'}{abs(e):02d}"
    if v < 0:
        s = '-' + s
    return '*' * w if len(s) > w else s.rjust(w)


def E0(w, d, v):
    if v == 0:
        s = '0.' + '0' * d + 'E+00'
    else:
        t = f"{abs(v):.{d - 1}E}"
        mant, ex = t.split('E')
        digits = mant.replace('.', '')
        e = int(ex) + 1
        s = f"0.{digits}E{'+' if e >= 0 else '-'}{abs(e):02d}"
    if v < 0:
        s = '-' + s
    return '*' * w if len(s) > w else s.rjust(w)


def G(v, w, d, scaled):
    if v == 0:
        s = 1
    else:
        t = f"{abs(v):.{d - 1}E}"
        s = int(t.split('E')[1]) + 1
    if 0 <= s <= d:
        return F(w - 4, d - s, v) + '    '
    return E1P(w, d, v) if scaled else E0(w, d, v)


def compact(S, n=24):
    S = S.lstrip()
    S = S + ' ' * (n - len(S))
    L = len(S.rstrip())
    k = 0
    for i, ch in enumerate(S):
        if ch in 'EDed':
            k = i + 1
            break
    if k > 0:
        Mlen = k - 1
        expo = S[k - 1:L][:5].ljust(5)
    else:
        Mlen = L
        expo = ' ' * 5
    mant = S[:Mlen][:19].ljust(19)
    if '.' not in mant:
        return S
    p = mant.index('.') + 1
    m = list(mant)
    pos = Mlen
    while pos > p and m[pos - 1] == '0':
        m[pos - 1] = ' '
        pos -= 1
    out = ''.join(m).rstrip() + expo.rstrip()
    return out.ljust(n)


def cell(v, form='G14.7'):
    if v is None:
        return '****'.ljust(24)
    t = G(v, 14, 7, False) if form == 'G14.7' else G(v, 14, 6, True)
    return compact(t.ljust(24))


# ---------------------------------------------------------------- the run
MAKER = {
    False: ("Input stage of the analysis suite for pin-jointed bar and cable structures",
            "Structure description check and hand-over"),
    True: ("Etapa de intrare a programelor pentru structuri din bare articulate si cabluri",
           "Verificarea descrierii structurii si predarea datelor"),
}


def stamp(dest, t):
    d, mo, y, h, mi, s, hs = t
    dest.write('', '/', ' **  K O R V A T  **' + ' ' * 10 + 'Date: ' + I(2, d, 2) + '-' + I(2, mo, 2) + '-' + I(4, y)
               + ' ' * 10 + 'Time: ' + I(2, h, 2) + ':' + I(2, mi, 2) + ':' + I(2, s, 2) + '.' + I(2, hs, 2), '/', '')


def run(name, dat, rez, args, clock, suite, source=None):
    """args: the command line after the program (list). Returns dict of outputs."""
    m = M.model(source or dat)
    nargs = len(args)
    language = args[3] if nargs >= 4 else 'Romanian'
    ro = language[:1] in ('R', 'r')
    listtype = args[2] if nargs >= 3 else ('short' if nargs < 2 else '')
    listkind = listtype[:1]
    con = Dest()
    lst = Dest()
    stamp(con, clock)
    workdir = suite + '/work/' + name
    if nargs < 2:
        con.write(' * Warning:')
        con.write(' * INPUT set up:')
        if ro:
            con.write(' Fisier de iesire: "' + rez + '"')
            con.write(' Tip lista: "SHORT"')
        else:
            con.write(' Output_File: "' + rez + '"')
            con.write(' List_type: "SHORT"')
    con.write((' Directoriu de lucru: ' if ro else ' Working directory: ') + workdir + (' (creat)' if ro else ' (created)'))
    con.write('', '/', (' Lucrez in: ' if ro else ' Working in: ') + workdir)
    if nargs >= 2:
        con.write((' * Fisier de iesire (rezultate): ' if ro else ' * Output File (results): ') + rez)
    stamp(con, clock)
    stamp(lst, clock)
    # maker block
    lst.write(' ' * 6 + 'PROGRAM  KORVAT')
    lst.write('')
    lst.write(' ' * 6 + MAKER[ro][0])
    lst.write(' ' * (13 if ro else 14) + MAKER[ro][1])
    for _ in range(3):
        lst.write('')
    if ro:
        disc = ['', '      PRECIZARE :', '      ' + '*' * 11, '',
                ' ' * 11 + 'Programul  KORVAT  ofera rezultatele corecte pentru o structura',
                ' ' * 11 + 'modelata ca structura din bare articulate si elemente de cablu -',
                ' ' * 11 + 'sub ipotezele expuse in manualul de utilizare (Cap. 1 si 3).', '',
                ' ' * 11 + 'Programul nu poate fi facut raspunzator pentru:',
                ' ' * 11 + '1) Faptul ca ipotezele adoptate in modelul de calcul',
                ' ' * 11 + '   nu se verifica pentru structura reala;',
                ' ' * 11 + '2) Erori in datele de intrare !', '', '']
    else:
        disc = ['', '      WARNING:', '      ' + '*' * 8, '',
                ' ' * 11 + 'KORVAT Program provides correct results for a structure that is:',
                ' ' * 11 + '- modelled as a pin-jointed bar and cable element structure;',
                ' ' * 11 + "- subjected to assuptions made in the User's Guide (Chapter 1 & 3).", '',
                ' ' * 11 + 'The Program may not be made liable for:',
                ' ' * 11 + '1) The fact that the assumptions adopted in the analysis model',
                ' ' * 11 + '   are not fulfilled by the actual structure;',
                ' ' * 11 + '2) Errors in input data !', '', '']
    for l in disc:
        lst.write(l)
    title = m['title']
    for d in (lst, con):
        d.write('')
        d.write('   ' + title)
        d.write('   ' + '=' * len(title.rstrip()))

    NN, NEL, NGL, kod = m['NN'], m['NEL'], m['NGL'], m['kod']
    wNN, wNEL = iw(NN), iw(NEL)
    # header echo
    if kod != 0:
        con.free(NN, NEL, NGL, '    kodTopo:', kod)
    else:
        con.free(NN, NEL, NGL, '    MAX:', m['MAX'])
    # reader messages: repeated declarations (the examples have no other)
    for (e, old, new) in m.get('repeats', []):
        if ro:
            lst.write('/', '** EROARE: Topologie: Declaratii multiple pentru elementul ' + I(wNEL, e) + '.', '/',
                      '           Ultimile valorile introduse sunt luate ca noduri de capat.')
        else:
            lst.write('/', '** ERROR: Topology: Multiple Declaration for Element ' + I(wNEL, e) + '.', '/',
                      '          The last inputed values are taken as end nodes.')
        for (a, b) in (old, new):
            lst.write(I(wNEL, e) + ':  ' + I(max(wNN, iw(a)), a) + '  ' + I(max(wNN, iw(b)), b))
    # checks of incidence and coordinates
    IERR = [0] * 22
    # A node named by no record counts too, though the number of records
    # match NN; so does an element without area, though the groups cover NEL.
    every = set(range(1, NN + 1))
    if m['NNEI'] != NN or m['neiGiven'] != every: IERR[1] = 200
    if m['NCOORD'] != NN or m['coordGiven'] != every: IERR[4] = 203
    if m['nCoordHigh']: IERR[6] = 205
    if m['NCHAR'] != NEL or any(a < 0 for a in m['A0'][1:NEL + 1]): IERR[7] = 206
    nodeA = 0
    pairs = 0
    take = {}
    mx = m['MAX']
    for i in range(1, NN + 1):
        lst_i = m['NEI'][i]
        take[i] = mx > 0 and max(lst_i) > 0
    for i in range(1, NN + 1):
        if not take[i]:
            continue
        L = m['NEI'][i]
        cnt = sum(1 for a in range(mx) for b in range(a + 1, mx) if L[a] == L[b] and L[a] != 0)
        if cnt:
            nodeA += 1
            lst.write('/', ('    ** EROARE: Elemente incidente identice in nodul' if ro else
                            '    ** ERROR: Identical Incident Elements in node') + I(4, i))
        for j in range(i + 1, NN + 1):
            if take[j] and all(m['x0'][i][k] == m['x0'][j][k] for k in range(NGL)):
                pairs += 1
                lst.write('/', '/', ('    ** EROARE: Noduri cu coordonate identice :' if ro else
                                     '    ** ERROR:  * Nodes with Identical Coordinates :') + I(4, i) + ',' + I(4, j) + '*', '/')
    if nodeA: IERR[11] = 210
    if pairs: IERR[12] = 211
    B = [m['MAT'][k]['ELMAX'] for k in range(1, 6)]
    if B[0] < 1:
        IERR[14] = 212
    elif B[0] != NEL:
        last = B[0]
        for k in range(1, 5):
            if B[k] == -1: break
            if B[k] == NEL:
                last = NEL
                break
            if B[k] < last: IERR[14] = 212
            last = B[k]
        if last < NEL: IERR[15] = 214
    nerr = 0
    for s in range(1, 16):
        if IERR[s]:
            nerr += 1
            lst.write('/', ('** EROARE TIP ' if ro else '** ERROR TYPE ') + I(3, IERR[s]) +
                      (' - Verifica datele conform codului erorii.' if ro else ' - Check the data according to error code.'))
    if kod != 0:
        if m['NDEF'] != NEL: IERR[19] = 215
        nerr += (1 if IERR[19] else 0) + m['nMultiple']
    # geometry: no element of the examples is too short
    assert m['nShort'] == 0
    # topology consistency
    for e in range(1, NEL + 1):
        a, b = m['NI'][e], m['NF'][e]
        if a > 0 and b > 0:
            continue
        v = max(a, b)
        if v > 0:
            IERR[17] = 32
            raise NotImplementedError
        IERR[18] = 33
        if ro:
            lst.write('/', '** EROARE: Elementul ' + I(wNEL, e) + ' nu apare incident pe nici un nod.')
            lst.write('    Verifica nodurile de capat in lista (NI-NF).' if kod else
                      '    Verifica nodurile de capat in lista elementelor incidente (NEI).', '/')
        else:
            lst.write('/', '** ERROR: Element ' + I(wNEL, e) + ' does not appear as incident on any node.')
            lst.write('    Check the end nodes list (NI-NF).' if kod else '    Check the incidence list (NEI).', '/')
    for s in (16, 17, 18):
        if IERR[s]:
            nerr += 1
            lst.write(('** EROARE TIP ' if ro else '** ERROR TYPE ') + I(2, IERR[s]) +
                      (' - Verifica datele cf. codului erorii' if ro else ' - Ckeck Data according to error code'))

    # ------------------------------------------------------------ listing stage
    con.free(' * echo *')
    wMAX = iw(mx)
    if ro:
        lst.write('/', '   NUMARUL NODURILOR = ' + I(wNN, NN))
        lst.write('   NUMARUL ELEMENTELOR = ' + I(wNEL, NEL))
        lst.write('   NUMARUL GRADELOR DE LIBERTATE = ' + I(1, NGL))
        lst.write('   NUMARUL MAXIM DE ELEMENTE IN NOD = ' + I(wMAX, mx))
    else:
        lst.write('/', '   NUMBER OF NODES = ' + I(wNN, NN))
        lst.write('   NUMBER OF ELEMENTS = ' + I(wNEL, NEL))
        lst.write('   NUMBER OF DEGREES OF FREEDOM = ' + I(1, NGL))
        lst.write('   MAXIMUM NUMBER OF INCIDENT ELEMENTS IN A NODE = ' + I(wMAX, mx))
    complete = listkind in ('C', 'c') or nerr != 0
    c = 11 if NGL == 3 else (15 if ro else 14)
    if ro:
        lst.write('/', '   NODURI cu BLOCAJE:')
        lst.write('   NOD', ('T', c), 'Deplasari blocate (directii)')
    else:
        lst.write('/', '   NODES with RESTRAINTS:')
        lst.write('   NODE', ('T', c), 'Blocked Displacements (Directions)')
    for n in range(1, NN + 1):
        if sum(m['restr'][n]) == 0:
            continue
        lst.write('/', ('X', 3), I(wNN, n), '$')
        for j in range(NGL):
            if m['restr'][n][j] == 0:
                lst.write(('X', 5), 'Liber' if ro else 'Free', '$')
            else:
                lst.write(('X', 9 if ro else 8), 'XYZ'[j], '$')
    if m['NRE'] != 0:
        if ro:
            lst.write('/', '/', '   REAZEME ELASTICE:', '/', '   NOD     Constante Elastice (directii)')
        else:
            lst.write('/', '/', '   ELASTIC SUPPORTS:', '/', '   NODE     Restoring Constant (direction)')
        for n in range(1, NN + 1):
            if M.has_elastic(m, n):
                ops = ['/', ('X', 3), I(wNN, n)]
                for k in m['elast'][n]:
                    ops += [('X', 3), E1P(10, 3, k)]
                lst.write(*ops)
    lst.write('/', '/', '/', '   DATELE STRUCTURII' if ro else '   STRUCTURE DATA')
    if complete:
        if ro:
            lst.write('/', '/', '  TOPOLOGIA', '/', '  ---------', '/', ' NOD', ('X', 6), 'ELEMENTE INCIDENTE', '/')
        else:
            lst.write('/', '/', '  TOPOLOGY', '/', '  --------', '/', ' NODE', ('X', 6), 'INCIDENT ELEMENTS', '/')
        for n in range(1, NN + 1):
            L = m['NEI'][n]
            if mx > 0 and L[0] == -1:
                cells = ['*'.rjust(wNEL)] * mx
            else:
                cells = [I(wNEL, s) for s in L]
            lst.write(' ' + I(wNN, n) + '   ' + '  '.join(cells))
        if kod == 0:
            if m['NNEI'] != NN:
                lst.write('/', '/', ('** EROARE: S-a citit topologia pentru ' if ro else '** ERROR: Topology has been read for ')
                          + I(wNN, m['NNEI']) + (' noduri' if ro else ' Nodes'), '/')
        elif m['NDEF'] != NEL:
            lst.write('/', '/', ('** EROARE: S-a citit topologia fara erori pentru ' if ro else
                                 '** ERROR: Topology has been read with no error for ')
                      + I(wNEL, m['NDEF']) + (' elemente' if ro else ' Elements'), '/')
    ulen, uarea, uforce = [u.rstrip() for u in m['units']]
    if ro:
        lst.write('/', '/', '   COORDONATE  DE  NOD  (' + ulen + '):')
        lst.write('   ' + '-' * 19)
    else:
        lst.write('/', '/', '   NODE COORDINATES  (' + ulen + '):')
        lst.write('   ' + '-' * 16)
    word = 'NOD' if ro else 'NODE'
    if NGL == 3:
        lst.write(('T', 1), word, ('T', wNN + 5), 'X', ('T', wNN + 21), 'Y', ('T', wNN + 37), 'Z', '/')
    else:
        lst.write(('T', 1), word, ('T', wNN + 5), 'X', ('T', wNN + 21), 'Y', '/')
    for n in range(1, NN + 1):
        x = m['x0'][n]
        missing = x[0] == M.f32(1e12)
        cells = [cell(None if missing else x[j]).rstrip() for j in range(NGL)]
        ops = [I(wNN, n)]
        for j, col in enumerate((wNN + 5, wNN + 21, wNN + 37)[:NGL]):
            ops += [('T', col), cells[j]]
        lst.write(*ops)
    if m['NCOORD'] != NN:
        lst.write('/', ('** EROARE: S-au citit coordonatele pentru ' if ro else '** ERROR: Coordinates have been read for ')
                  + I(wNN, m['NCOORD']) + (' noduri' if ro else ' Nodes'), '/')
    # elements
    if ro:
        lst.write('/', '/', '   ELEMENTE:')
        lst.write('   ---------')
        lst.write('/', 'ELEMENT', ('T', 9), 'NI-NF', ('T', 19), 'ARIE', ('T', 33), 'FORTA AXIALA', ('T', 47), 'LUNGIME', ('T', 61), 'ITM')
    else:
        lst.write('/', '/', '   ELEMENTS:')
        lst.write('   --------')
        lst.write('/', 'ELEMENT', ('T', 9), 'IN-FN', ('T', 19), 'AREA', ('T', 33), 'AXIAL FORCE', ('T', 47), 'LENGTH', ('T', 61), 'ITM')
    lst.write(('T', 19), '(' + uarea + ')', ('T', 33), '(' + uforce + ')', ('T', 47), '(' + ulen + ')', '/')

    def mtype(e):
        for i in range(1, min(m['NMAT'], 5) + 1):
            if m['MAT'][i]['ELMAX'] >= e:
                return i
        return 0
    U = 0
    for e in range(1, NEL + 1):
        a0, t0, ln = m['A0'][e], m['T0'][e], m['LEN'][e]
        ca = cell(a0)
        ct = cell(t0)
        cl = cell(ln if ln >= 0 else None)
        if a0 < 0:
            ca = cell(None)
            U += 1
        t = mtype(e)
        itm = str(t) if t > 0 else '?'
        lst.write(I(wNEL, e), ('T', 9), I(wNEL, m['NI'][e]), ('X', 1), I(wNEL, m['NF'][e]), ('T', 19), ca, ('T', 33), ct,
                  ('T', 47), cl, ('T', 61), itm)
    assert m['NCHAR'] == NEL and U == 0
    if complete:
        cap = '( cosinusi directori )' if ro else '( direction cosines )'
        if NGL == 3:
            lst.write('/', '/', 'ELEMENT', ('T', 10), 'TETAX', ('T', 26), 'TETAY', ('T', 42), 'TETAZ', '/', ' ', ('T', 17), cap, '/')
        else:
            lst.write('/', '/', 'ELEMENT', ('T', 10), 'TETAX', ('T', 26), 'TETAY', '/', ' ', ('T', 10), cap, '/')
        for e in range(1, NEL + 1):
            T = m['TETA'][e]
            cells = [cell(None if T[0] > 1.0 else T[j]).rstrip() for j in range(NGL)]
            ops = [I(wNEL, e)]
            for j, col in enumerate((10, 26, 42)[:NGL]):
                ops += [('T', col), cells[j]]
            lst.write(*ops)
    # materials
    if ro:
        lst.write('/', '/', ('X', 4), 'CARACTERISTICILE MATERIALELOR', '/', ('X', 4), '-' * 29)
    else:
        lst.write('/', '/', ('X', 4), 'MATERIAL CHARACTERISTICS', '/', ('X', 4), '-' * 24)
    nmat = m['NMAT']
    counter = 0
    if nmat > 0:
        stress = (uforce + '/' + uarea)[:20].rstrip()
        accel = (ulen + '/' + 'sec2')[:20].rstrip()
        dens = (uforce + '/' + accel + '/(' + ulen + '*' + uarea + ')')[:20].rstrip()
        v = len(dens) + 7
        for i in range(1, nmat + 1):
            mt = m['MAT'][i]
            lst.write('/', ('TIPUL:' if ro else 'TYPE:') + I(2, i))
            lst.write('ELMAX: ' + I(max(wNEL, iw(mt['ELMAX'])), mt['ELMAX']))
            rows = [('R0 (' + dens + '): ', mt['R0'], 'G14.7'), ('Y0 (' + stress + '):', mt['Y0'], 'G14.7'),
                    ('SIGMA1 (' + stress + '):', mt['SIGMA1'], 'G14.7'), ('SIGMA2 (' + stress + '):', mt['SIGMA2'], 'G14.7'),
                    ('ELIM1:', mt['ELIM1'], '1PG14.6'), ('ELIM2:', mt['ELIM2'], '1PG14.6')]
            for (label, val, form) in rows:
                lst.write(label, ('T', v), cell(val, form).rstrip())
        counter = nmat + 1
        E = m['MAT'][nmat]['ELMAX']
        if E < NEL:
            if ro:
                lst.write('/', '** EROARE:', '/', ' Elementele ' + I(5, E + 1) + ' -' + I(5, NEL) + '   NU au definit tipul de material !', '/')
            else:
                lst.write('/', '** ERROR:', '/', ' UNDEFINED material type for Elements:' + I(5, E + 1) + ' -' + I(5, NEL) + ' !', '/')
    # closing: COMKOR.DAT, kor32.pst
    ck = Dest()
    ck.free(NN, m['NR'], m['NRE'], NEL, NGL, mx, 0)
    for n in range(1, NN + 1):
        if sum(m['restr'][n]) != 0:
            ck.free(n, *m['restr'][n])
    if m['NRE'] > 0:
        for n in range(1, NN + 1):
            if M.has_elastic(m, n):
                ck.free(n, *[float(k) for k in m['elast'][n]])
    ck.free(m['NNEI'], m['NCOORD'], m['NCHAR'], nmat, nerr)
    vals = []
    for key in ('Y0', 'SIGMA1', 'SIGMA2', 'R0', 'ELIM1', 'ELIM2'):
        vals += [float(m['MAT'][i][key]) for i in range(1, 6)]
    vals += [m['MAT'][i]['ELMAX'] for i in range(1, 6)]
    ck.free(*vals)
    ck.free(0, 0.0, 0, 0, 0, 0.0)
    ck.free(0)
    ck.free(0, 0, counter, 0, 0.0, 0.0, 0)
    for t in (dat, rez, 'xxx.inc', m['units'][0], m['units'][1], m['units'][2], language.ljust(20)[:20]):
        ck.write(t)
    pst = Dest()
    pst.free(nerr, '        INPUT')
    boxes = []
    if nerr:
        con.free(' * Numar de ERORI in date:' if ro else ' * Number of ERRORS in data:', nerr)
        boxes.append(('INPUT Message', ['ERORI in datele de intrare (Geometry File).', 'Vezi fisierul de iesire.'] if ro else
                      ['ERRORS in input data (Geometry File).', ' Check with Output File.']))
    stamp(lst, clock)
    stamp(con, clock)
    for d in (lst, con):
        d.write('', '/', ('  * INPUT -  Timp de executie :' if ro else '  * INPUT -  Execution Time :') + F(10, 2, 0.0))
    con.write('', '/', 'Press any key')
    return dict(console=con.lines, listing=lst.lines, comkor=ck.lines, pst=pst.lines, boxes=boxes, nerr=nerr)


# The cases of tests/run/e2e_test.cpp: example and the arguments after the input.
CASES = [("bridge_en_short", "bridge", ["<rez>", "short", "english"]),
         ("roof_ro_complete", "roof", ["<rez>", "complete", "romanian"]),
         ("cablenet_en_complete", "cablenet", ["<rez>", "c", "English"]),
         ("errors_ro_one_argument", "errors", []),
         ("errors_en", "errors", ["<rez>", "short", "e"])]


def main(out):
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'examples')
    for (case, ex, more) in CASES:
        dat = f"<suite>/Dat/{ex}.dat"
        rez = f"<suite>/Dat/{ex}.rez"
        args = [dat] + [rez if a == "<rez>" else a for a in more]
        r = run(ex, dat, rez, args, (4, 3, 2024, 9, 5, 3, 7), "<suite>", os.path.join(src, ex + ".dat"))
        d = os.path.join(out, case)
        os.makedirs(d, exist_ok=True)
        for key, fn in (("listing", "listing.rez"), ("console", "console.txt"),
                        ("comkor", "COMKOR.DAT"), ("pst", "kor32.pst")):
            with open(os.path.join(d, fn), "w") as f:
                f.write("\n".join(r[key]) + "\n")
        print(case, r["nerr"], r["boxes"])


if __name__ == '__main__':
    main(sys.argv[1])
