// Mapping of floating-point attenuation values to 8-bit grey levels.
#pragma once

#include <cstddef>
#include <cstdint>

// (value + offset) * scale in single precision, truncated toward zero and clamped to 0..255;
// a NaN gives 0. Built with contraction off, so no step is fused or widened.
inline uint8_t RealToGrey(float value, float scale, float offset) {
    const float sum = value + offset;
    const float product = sum * scale;
    // Clamp in float first: the comparisons give 0 for NaN and keep the conversion in range.
    const float clamped = product > 0.0f ? (product < 255.0f ? product : 255.0f) : 0.0f;
    return static_cast<uint8_t>(static_cast<int>(clamped));
}

// RealToGrey over a run of values.
void RealToGreyRun(const float* values, uint8_t* grey, std::size_t count, float scale,
                   float offset);
