// The drawing surface handed to a view's paint: a wrapper over QPainter.
#pragma once

class QPainter;

class CDC {
public:
    explicit CDC(QPainter& painter) : m_painter(painter) {}
    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_painter;
};
