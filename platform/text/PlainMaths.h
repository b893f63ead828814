// The little arithmetic the program needs from the maths library, in plain arithmetic:
// rounding to the nearest integer and one power. A single call into libm maps that
// library's pages around the function into the process (a quarter of a megabyte, once
// the kernel has faulted in their neighbours too), for a handful of roundings of sizes in
// millimetres, dots per inch and pixels on a scaled screen, and one colour's contrast.
#pragma once

// The nearest integer, halves away from zero, as std::lround gives it, for values well
// inside the range of long (all the program rounds).
constexpr long RoundToLong(double v)
{
    const long whole = static_cast<long>(v);            // towards zero
    const double rest = v - static_cast<double>(whole); // exact for doubles
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// x to the power 2.4 for x in [0, 1] (sRGB's gamma): x squared times the fifth root of x
// squared, the root by Newton's method from above, where it falls monotonically to the
// root; it stops when a step no longer falls.
constexpr double PowerTwoPointFour(double x)
{
    const double square = x * x;
    if (square <= 0.0) return 0.0;
    double root = 1.0;
    for (int step = 0; step < 200; ++step) {
        const double r4 = root * root * root * root;
        const double next = root - (r4 * root - square) / (5.0 * r4);
        if (!(next < root)) break;
        root = next;
    }
    return square * root;
}
