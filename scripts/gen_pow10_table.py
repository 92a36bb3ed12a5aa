#!/usr/bin/env python3
"""Prints the power-of-ten tables of core/pow10_table.cpp: each entry the
80-bit extended value nearest to the power (ties to even), as its bit pattern."""


def nearest_extended(value):
    """(biased exponent, 64-bit significand) of the extended value nearest to the integer value."""
    bits = value.bit_length()
    shift = bits - 64
    exponent = bits - 1
    if shift <= 0:
        return exponent + 16383, value << -shift
    quotient, remainder = divmod(value, 1 << shift)
    half = 1 << (shift - 1)
    if remainder > half or (remainder == half and quotient & 1):
        quotient += 1
    if quotient == 1 << 64:
        quotient >>= 1
        exponent += 1
    return exponent + 16383, quotient


def entry(power):
    exponent, significand = nearest_extended(10**power)
    return "    {0x%016XULL, 0x%04X},  // 1e%d" % (significand, exponent, power)


def table(name, powers):
    print("const Extended80 %s[%d] = {" % (name, len(powers)))
    for power in powers:
        print(entry(power))
    print("};")


if __name__ == "__main__":
    table("kPow10Units", list(range(32)))
    table("kPow10Thirtytwos", [32 * k for k in range(1, 16)])
    table("kPow10FiveTwelves", [512 * k for k in range(1, 10)])
