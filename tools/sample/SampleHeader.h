// A plausible scan header for a synthetic phantom.
#pragma once

#include "core/ScanHeader.h"

ScanHeader SampleHeader(int x, int y, int z);
