#!/usr/bin/env bash
# Installs what the viewer needs, builds the viewer and the sample generator, writes the sample
# volumes and opens one. The output of the configure and build steps goes to build/logs/,
# shown when a step fails.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
writable build
bash scripts/deps.sh viewer
step build/logs/configure.log "Configuring the build in $(shown build)/" \
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARVEL_TESTS=OFF
step build/logs/build.log "Building quarvel and quarvel-sample" \
    cmake --build build -j "$(nproc)" --target quarvel quarvel-sample
mkdir -p build/sample
build/tools/quarvel-sample --rvk build/sample/phantom
echo "Sample volumes: $(shown build/sample/phantom.qel), .realqel and .rvk"
echo "Opening $(shown build/sample/phantom.qel): close the Copyright Information notice to see it"
exec build/quarvel build/sample/phantom.qel
