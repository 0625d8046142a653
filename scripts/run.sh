#!/usr/bin/env bash
# Installs what the viewer needs, builds the viewer and the sample generator, writes the sample
# volumes and opens one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh viewer
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARVEL_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target quarvel quarvel-sample
mkdir -p build/sample
build/tools/quarvel-sample --rvk build/sample/phantom
echo "Sample volumes: build/sample/phantom.qel, .realqel and .rvk"
exec build/quarvel build/sample/phantom.qel
