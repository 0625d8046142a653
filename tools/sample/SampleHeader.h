// A plausible scan header for a synthetic specimen.
#pragma once

#include "core/ScanHeader.h"

ScanHeader SampleHeader(int x, int y, int z);
