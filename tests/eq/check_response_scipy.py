#!/usr/bin/python3
"""Compares the program's Butterworth and Bessel crossover magnitudes with scipy's analogue
prototypes (corner at -3 dB, norm='mag') over 20 Hz to 20 kHz and reports the largest difference in dB.

Butterworth sections are printed to three decimals: that moves the curve by hundredths of a dB.
The Bessel sections are the Bessel poles normalised to "about 3 dB" (2.97 to 3.07 dB down at the
corner), so each order's corner sits up to 1 % away from scipy's exact one; the raw difference is
bounded by what such a shift explains, and after fitting that one frequency factor per order the
rest must be four-decimal rounding. Linkwitz-Riley even orders are checked against the squared
Butterworth filter of half the order.
usage: check_response_scipy.py <response_table executable>
"""
import subprocess
import sys

import numpy as np
from scipy import optimize, signal

NAMES = {0: "Butterworth", 1: "Bessel", 2: "Linkwitz-Riley"}
RAW_LIMIT = {0: 0.02, 1: 0.3, 2: 0.02}
FITTED_LIMIT = 0.01  # Bessel after the corner factor: four-decimal rounding only
SHOWN = -150.0  # below this both sides are tiny numbers no chart shows


def reference_db(kind, family, order, fc, f):
    wc = 2 * np.pi * fc
    btype = "highpass" if kind == "hp" else "lowpass"
    if family == 0:
        b, a = signal.butter(order, wc, btype=btype, analog=True)
    elif family == 1:
        b, a = signal.bessel(order, wc, btype=btype, analog=True, norm="mag")
    else:
        b, a = signal.butter(order // 2, wc, btype=btype, analog=True)
    _, h = signal.freqs(b, a, worN=2 * np.pi * f)
    db = 20 * np.log10(np.abs(h))
    return 2 * db if family == 2 else db


def largest_difference(kind, family, order, fc, f, ours, scale=1.0):
    ref = reference_db(kind, family, order, fc * scale, f)
    shown = ref > SHOWN
    return float(np.max(np.abs(ours[shown] - ref[shown])))


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    groups = {}
    for line in out.splitlines():
        kind, family, order, fc, f, db = line.split()
        key = (kind, int(family), int(order), float(fc))
        groups.setdefault(key, ([], []))
        groups[key][0].append(float(f))
        groups[key][1].append(float(db))

    worst_raw = {}
    worst_fitted = (0.0, None)
    for (kind, family, order, fc), (freqs, dbs) in sorted(groups.items()):
        if family == 2 and order % 2 == 1:
            continue  # odd Linkwitz-Riley orders have no textbook counterpart
        f = np.array(freqs)
        ours = np.array(dbs)
        diff = largest_difference(kind, family, order, fc, f, ours)
        if diff >= worst_raw.get(family, (-1.0, None))[0]:
            worst_raw[family] = (diff, (kind, order, fc))
        if family == 1:
            fit = optimize.minimize_scalar(
                lambda k: largest_difference(kind, family, order, fc, f, ours, k), bounds=(0.98, 1.02),
                method="bounded", options={"xatol": 1e-7})
            if fit.fun >= worst_fitted[0]:
                worst_fitted = (float(fit.fun), (kind, order, fc, float(fit.x)))

    failed = False
    for family in sorted(worst_raw):
        diff, (kind, order, fc) = worst_raw[family]
        ok = diff <= RAW_LIMIT[family]
        failed |= not ok
        print("%-15s largest difference %.5f dB (%s order %d, fc %.0f Hz), limit %.2f dB: %s"
              % (NAMES[family], diff, kind, order, fc, RAW_LIMIT[family], "ok" if ok else "FAILED"))
    diff, (kind, order, fc, k) = worst_fitted
    ok = diff <= FITTED_LIMIT
    failed |= not ok
    print("Bessel, corner fitted: largest difference %.5f dB (%s order %d, fc %.0f Hz, corner x %.5f), limit %.2f dB: %s"
          % (diff, kind, order, fc, k, FITTED_LIMIT, "ok" if ok else "FAILED"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
