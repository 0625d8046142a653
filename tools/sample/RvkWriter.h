// Writes a synthetic rvk projection file: a dark image, a reference image, with scan mode 3
// one further image, then the blocks of every repeat, each block a half turn of projections
// of the synthetic phantom.
#pragma once

#include "Phantom.h"

#include "core/ScanHeader.h"

#include <cstdint>
#include <string>

struct RvkScan {
    int projections = 24;
    int blocks = 2;
    int repeats = 1;
    int scanMode = 1;
    int version = 5;
};

// The phantom's x and z sizes give the image columns (image width + 64) and rows; its y
// size is the depth the rays cross. The header starts from the given one.
bool WriteRvk(const std::string& path, ScanHeader header, PhantomSize size, uint32_t seed,
              const RvkScan& scan);
