// The part of an ellipse that lies in a box, in double precision: how an ellipse far larger
// than the surface it is drawn on is drawn.
#pragma once

#include <vector>

struct PointF64 {
    double x;
    double y;
};

struct BoxF64 {
    double left;
    double top;
    double right;
    double bottom;
};

// The ellipse with the centre (cx, cy) and the semi-axes a and b (not negative), cut to the
// box: a convex polygon along the upper edge from left to right, then back along the lower
// edge, with a vertex at each end of the cut and at every whole x between them. Where the
// outline lies above or below the box, the polygon runs along the box's edge. Empty when the
// ellipse lies wholly beside, above or below the box. One vertex a unit: the box is a
// surface's size.
std::vector<PointF64> EllipseInBox(double cx, double cy, double a, double b, const BoxF64& box);
