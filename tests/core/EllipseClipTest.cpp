/*
 * Checks EllipseInBox, which returns the part of an axis-aligned ellipse that lies inside a box,
 * as a polygon. Area measures that polygon with the shoelace formula. OnTheBoxEdge separates
 * vertices lying on the box, which the checks skip, from those on the curve, which must lie at the
 * radius.
 */
#include "core/EllipseClip.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Sums the cross product of each vertex with the next, wrapping round to the first. The absolute
// value makes the result the same in either winding, and an empty polygon gives 0.
double Area(const std::vector<PointF64>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PointF64& p = polygon[i];
        const PointF64& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

bool OnTheBoxEdge(PointF64 p, const BoxF64& box) {
    return p.y == box.top || p.y == box.bottom || p.x == box.left || p.x == box.right;
}

// The largest sphere radius, at zoom 6, in pixels.
constexpr double kHuge = 6.0 * 2147483647.0;

} // namespace

TEST(EllipseInBox, CutsCirclesOfEverySizeToTheBox) {
    // The box is 204 wide (x from -2 to 202) and 104 high (y from -2 to 102), as the area of the
    // covering case shows.
    const BoxF64 box = {-2, -2, 202, 102};
    const double r = 40;
    struct Case {
        const char* name;
        double cx, cy, radius, area;
    };
    const Case cases[] = {
        {"covering the box", 100, 50, kHuge, 204.0 * 104.0},
        {"inside the box", 100, 50, r, M_PI * r * r},
        {"half out on the left", -2, 50, r, M_PI * r * r / 2},
        // The lower edge of a huge circle bends by (x - 100)^2 / 2R: less than 1e-6 here.
        {"huge, crossing at y = 30", 100, 30 - kHuge, kHuge, 204.0 * 32.0},
        {"huge, beside the box", 202 + kHuge + 1, 50, kHuge, 0},
        {"below the box", 100, 102 + r + 1, r, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PointF64> polygon = EllipseInBox(c.cx, c.cy, c.radius, c.radius, box);
        EXPECT_EQ(polygon.empty(), c.area == 0);
        // The inscribed polygon of a small circle falls short by its chords' segments.
        EXPECT_NEAR(Area(polygon), c.area, c.area * 2e-3 + 1e-6);
        for (const PointF64& p : polygon) {
            if (OnTheBoxEdge(p, box))
                continue;
            // Vertices that are not on the box must lie on the circle within 1e-3 and strictly
            // between the box's left and right edges.
            EXPECT_NEAR(std::hypot(p.x - c.cx, p.y - c.cy), c.radius, 1e-3) << p.x << ", " << p.y;
            EXPECT_GT(p.x, box.left);
            EXPECT_LT(p.x, box.right);
        }
    }
}

TEST(EllipseInBox, HasAVertexAtEveryWholeXOfTheCut) {
    // An ellipse centred at (10, 0) with half-axes 3.5 and 1 spans x 6.5 to 13.5. The polygon
    // therefore holds both ends and every whole x between them, 9 vertices on each half.
    const std::vector<PointF64> polygon = EllipseInBox(10, 0, 3.5, 1, {-100, -100, 100, 100});
    const double xs[] = {6.5, 7, 8, 9, 10, 11, 12, 13, 13.5};
    ASSERT_EQ(polygon.size(), 2 * std::size(xs));
    for (std::size_t i = 0; i < std::size(xs); ++i) {
        EXPECT_EQ(polygon[i].x, xs[i]);
        // The second half runs back through the same x values with mirrored y, so vertex i and
        // vertex size - 1 - i share an x.
        EXPECT_EQ(polygon[polygon.size() - 1 - i].x, xs[i]);
        EXPECT_NEAR(polygon[i].y, -polygon[polygon.size() - 1 - i].y, 1e-12);
    }
    EXPECT_EQ(polygon[4].y, -1); // the top of the ellipse
    EXPECT_EQ(polygon[0].y, 0);
}
