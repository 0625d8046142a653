#!/usr/bin/env bash
# Installs what is missing, builds the viewer, writes the sample volume and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
mkdir -p build/sample
build/tools/quarvel-sample --rvk build/sample/phantom
echo "Sample volumes: build/sample/phantom.qel, .realqel and .rvk"
if [ -x build/quarvel ]; then
    exec build/quarvel build/sample/phantom.qel
fi
