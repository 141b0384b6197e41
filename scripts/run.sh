#!/usr/bin/env bash
# Installs what is missing, builds, and starts Varno.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Varno needs a display; on a machine without one, start it with: xvfb-run -a build/varno" >&2
  exit 1
fi
exec build/varno
