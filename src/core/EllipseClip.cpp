#include "core/EllipseClip.h"

#include <algorithm>
#include <cmath>

std::vector<PointF64> EllipseInBox(double cx, double cy, double a, double b, const BoxF64& box) {
    std::vector<PointF64> polygon;
    const double left = std::max(box.left, cx - a);
    const double right = std::min(box.right, cx + a);
    if (!(left <= right) || cy - b > box.bottom || cy + b < box.top)
        return polygon;
    std::vector<double> xs = {left};
    for (double x = std::floor(left) + 1; x < right; ++x)
        xs.push_back(x);
    if (right > left)
        xs.push_back(right);
    // Half the ellipse's height at x, as (a - d)(a + d) so that it holds its precision at the
    // ends of a huge ellipse.
    const auto half = [&](double x) {
        const double d = std::min(a, std::fabs(x - cx));
        return a > 0 ? b / a * std::sqrt((a - d) * (a + d)) : b;
    };
    polygon.reserve(2 * xs.size());
    for (const double x : xs)
        polygon.push_back({x, std::clamp(cy - half(x), box.top, box.bottom)});
    for (auto x = xs.rbegin(); x != xs.rend(); ++x)
        polygon.push_back({*x, std::clamp(cy + half(*x), box.top, box.bottom)});
    return polygon;
}
