#!/usr/bin/env bash
# ./run.sh --web: builds the web version (tools/web-build.sh) and serves
# build-web/site/ on 127.0.0.1 (PORT, default 8022), printing the URL.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh nodejs
tools/web-build.sh homeday_site
exec node web/serve.mjs build-web/site "${PORT:-8022}"
