#!/usr/bin/env python3
"""The expected rows of Power's table in DoubleStepsTest.cpp, worked out
without the library under test: the exact power as a fraction (whole
exponents), through integer square roots (halves and quarters), or from
80-digit logarithms (any other exponent; Decimal's ln and exp are correctly
rounded), then rounded to the nearest double, ties to even, subnormals and
the overflow boundary included. Prints one C++ row a case, under its comment.

    python3 tests/numbers/power_cases.py
"""
import math
import struct
from decimal import Decimal, getcontext
from fractions import Fraction
from math import isqrt

# base, exponent, why
CASES = [
    (1.049, 17.0, "9267.32 at 4.9 % for 510 days: 20899.57"),
    (1.0218, 18.0, "8633.03 at 2.18 % for 540 days: 12727.68"),
    (1.0047, 838.0, "619.47 at 0.47 % for 25140 days: 31515.58"),
    (0.44884233507735727, 9.0, "mingw-w64's pow is 2 units off"),
    (1.05379, 4.0, "glibc 2.36's pow is 1 unit off"),
    (1.025, 1.5, "45 days at 2.5 %"),
    (1.025, 0.5, "15 days: a square root"),
    (1.025, 0.25, "a quarter"),
    (1.02, -0.5, "15 days back"),
    (1.025, 31 / 30, "31 days, months not whole"),
    (-1.5, 2.0, "a negative base, whole exponents"),
    (-0.5, 3.0, ""),
    (-1.049, -17.0, ""),
    (-1.0218, -18.0, ""),
    (-2.0, -3.0, ""),
    (-1.5, -1074.0, "mingw-w64's pow is 192 units off"),
    (1e-160, 2.0, "subnormal results"),
    (-1.5, -1800.0, ""),
    (4.1584008470136244e-162, 2.0, "subnormal: 53 bits first would tie, to even 4"),
    (7.537741655943334e-162, 2.0, "subnormal: 53 bits first would tie, to even 12"),
    (0.5, 1075.0, "half the least subnormal: ties to 0"),
    (5.1511144210596706e23, 13.0, "past DBL_MAX, not past its rounding boundary"),
    (1.3407807929942596e154, 2.0, "the largest square"),
]


def bits(x):
    return struct.unpack(">Q", struct.pack(">d", x))[0]


def nearest_double(q):
    """The double nearest the fraction q, ties to even; None past the range."""
    if q == 0:
        return 0.0
    negative, q = q < 0, abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    quantum = max(e - 52, -1074)  # 53 bits, or the subnormals' fixed step
    n, rest = divmod(q / Fraction(2) ** quantum, 1)
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2):
        n += 1
    if n * Fraction(2) ** quantum >= Fraction(2) ** 1024:
        return None
    x = math.ldexp(int(n), quantum)
    return -x if negative else x


def power(b, e):
    q = Fraction(e)
    if q.denominator == 1:
        return nearest_double(Fraction(b) ** q.numerator)
    if q.denominator in (2, 4):
        x = Fraction(b) ** q.numerator
        s = 300  # bits below the point: far more than a double needs
        scaled = x * Fraction(2) ** (s * q.denominator)
        n = scaled.numerator // scaled.denominator
        for _ in range(q.denominator.bit_length() - 1):
            n = isqrt(n)
        lo, hi = Fraction(n, 2**s), Fraction(n + 1, 2**s)
        a, z = nearest_double(lo), nearest_double(hi)
        assert lo**q.denominator == x or a == z, (b, e)
        return a
    getcontext().prec = 80
    v = (Decimal(e) * Decimal(b).ln()).exp()
    slack = v * Decimal(10) ** -70
    a, z = nearest_double(Fraction(v - slack)), nearest_double(Fraction(v + slack))
    assert a == z, (b, e)
    return a


for b, e, why in CASES:
    p = power(b, e)
    if why:
        print(f"      // {why}")
    print(f"      {{{b!r}, {e!r}, 0x{bits(p):016x}}},")
