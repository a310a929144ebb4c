#!/usr/bin/env bash
# Installs what the browser build needs, builds it into build-web/ (the site is
# build-web/site/) and serves it on 127.0.0.1, printing the address.
#   ./web.sh                  build and serve on 127.0.0.1:8080
#   ./web.sh --port N         another port (0: any free one)
#   ./web.sh --host ADDRESS   serve on another interface (for a phone on the same network)
#   ./web.sh --build-only     build, do not serve (./test.sh uses this)
set -euo pipefail
cd "$(dirname "$0")"
port=8080 host=127.0.0.1 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --host) host="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: ./web.sh [--port N] [--host ADDRESS] [--build-only]" >&2; exit 2 ;;
  esac
done
bash deps.sh --web
# Emscripten's JavaScript tools find their Node modules (acorn) in Debian's folder; its system
# libraries come prebuilt from Debian's cache, exceptions included.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
[ "$serve" -eq 1 ] || exit 0
exec node tools/web/serve.mjs build-web/site "$port" "$host"
