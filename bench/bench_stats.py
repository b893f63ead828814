"""Figures of the benchmark's rounds: quantiles and the columns they are printed in."""

import statistics


def quantile(values, q):
    ordered = sorted(values)
    at = (len(ordered) - 1) * q
    low = int(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def median(values):
    return statistics.median(values)


def spread(values):
    """The 25th to the 75th percentile, as printed beside a median."""
    return f"({quantile(values, 0.25):.1f}..{quantile(values, 0.75):.1f})"


def round_ratios(mine, theirs):
    """Each round's own ratio: the two starts of one round met the same load."""
    return [a / b for a, b in zip(mine, theirs) if b > 0]


def paired_ratio(mine, theirs):
    """The median of the rounds' own ratios."""
    return median(round_ratios(mine, theirs))


def paired_spread(mine, theirs, digits=2):
    """The 25th to the 75th percentile of the rounds' own ratios."""
    ratios = round_ratios(mine, theirs)
    return f"({quantile(ratios, 0.25):.{digits}f}..{quantile(ratios, 0.75):.{digits}f})"
