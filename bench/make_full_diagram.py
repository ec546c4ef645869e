#!/usr/bin/env python3
"""Writes bench/full_diagram.json: a 120-line diagram that uses every input,
output, auxiliary coil, timer and counter, with branches over vertical links,
normally-closed contacts, every coil type, flashing timers and counting
counters, so that a long simulation keeps scanning."""
import json

WIRE = {"kind": 1}

def c(kind, number, nc=0):
    return {"kind": kind, "number": number, "normallyClosed": nc}

I, Q, A, T, C = 2, 3, 4, 5, 6
lines = []

def rung(line, contacts, coil, links=None):
    contacts = contacts + [WIRE] * (5 - len(contacts))
    lines.append({"line": line, "contacts": contacts, "links": links or [1, 1, 1, 1, 1], "coil": coil})

n = 1
# Outputs 1..8: inputs and timers, with a parallel branch from the next line.
for q in range(1, 9):
    rung(n, [c(I, q), c(T, q), c(A, q, 1)], {"kind": Q, "number": q, "coilType": 0},
         links=[2, 1, 1, 1, 1])
    rung(n + 1, [c(I, (q % 12) + 1, 1)], {"kind": 0, "number": 0, "coilType": 0},
         links=[10, 0, 0, 0, 0])
    lines[-1]["contacts"] = [c(I, (q % 12) + 1, 1), {"kind": 0}, {"kind": 0}, {"kind": 0}, {"kind": 0}]
    n += 2
# Auxiliary coils 1..32 with every coil type: pairs of SET/RESET, toggles, levels.
types = [0, 1, 2, 3, 4, 5]
aux_plan = []
for a in range(1, 33):
    aux_plan.append(a)
a = 1
while a <= 32 and n <= 120:
    kind = (a - 1) % 4
    if kind == 0:
        rung(n, [c(C, (a % 16) + 1), c(Q, (a % 8) + 1)], {"kind": A, "number": a, "coilType": 0}); n += 1
    elif kind == 1:
        rung(n, [c(T, (a % 16) + 1)], {"kind": A, "number": a, "coilType": 1}); n += 1
    elif kind == 2:
        rung(n, [c(I, (a % 12) + 1), c(A, a - 1)], {"kind": A, "number": a, "coilType": 2}); n += 1
        rung(n, [c(T, ((a + 3) % 16) + 1)], {"kind": A, "number": a, "coilType": 3}); n += 1
    else:
        rung(n, [c(C, ((a + 5) % 16) + 1, 1)], {"kind": A, "number": a, "coilType": 4}); n += 1
        rung(n, [c(T, ((a + 7) % 16) + 1)], {"kind": A, "number": a, "coilType": 5}); n += 1
    a += 1
# Timers 1..16: START from a wire or from an input (flashers run on their own).
for t in range(1, 17):
    rung(n, [c(A, t, 1) if t % 3 else c(I, (t % 12) + 1, 1)], {"kind": T, "number": t, "coilType": 0}); n += 1
# Counters 1..16 count timer pulses and are reset by other counters.
for k in range(1, 17):
    if n > 120: break
    rung(n, [c(T, k), c(A, 17 + (k % 16), 1)], {"kind": C, "number": k, "coilType": 0}); n += 1
for k in range(1, 17):
    if n > 120: break
    rung(n, [c(C, k), c(I, (k % 12) + 1)], {"kind": C, "number": k, "coilType": 1}); n += 1
k = 1
while n <= 120:
    rung(n, [c(I, (k % 12) + 1), c(Q, (k % 8) + 1, 1)], {"kind": C, "number": k, "coilType": 2}); n += 1
    k += 1
assert n - 1 == 120, n

timers = [{"number": t, "function": [8, 9, 0, 2, 5, 7, 8, 10, 11, 3, 6, 4, 8, 9, 1, 8][t - 1],
           "unit": [1, 1, 0, 1, 1, 1, 2, 1, 1, 0, 1, 1, 1, 1, 1, 1][t - 1],
           "presetA": 3 + t, "presetB": 2 + t % 5} for t in range(1, 17)]
counters = [{"number": k, "direction": k % 2, "preset": 5 + k} for k in range(1, 17)]
json.dump({"languageTurkish": 0, "lines": lines, "timers": timers, "counters": counters},
          open("full_diagram.json", "w"), indent=1)
print(len(lines), "lines")
