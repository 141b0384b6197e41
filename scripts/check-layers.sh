#!/usr/bin/env bash
# The build enforces the layers: each layer's library sees only the headers of
# the layers it links. An include that climbs out of its folder ("../") would
# get round that, so none is allowed under src/.
set -euo pipefail
cd "$(dirname "$0")/.."
if git grep -n -E '^#include "[^"]*\.\./' -- 'src/*.cpp' 'src/*.h'; then
  echo "These includes reach another folder by a relative path; include it by its layer path instead." >&2
  exit 1
fi
