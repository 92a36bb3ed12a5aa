#!/usr/bin/env bash
# Run after a module host is linked: every symbol MODULE leaves for the program (what the loader
# finds in none of the module's own libraries) must be exported by HOST, so that loading it
# never fails on a missing one. Usage: check_module_host.sh HOST MODULE
set -euo pipefail
host=$1 module=$2
# Bound whole when loaded: a symbol the program lacks fails the load, never a later call.
readelf -d "$module" | grep -q '(FLAGS).*BIND_NOW' || { echo "$module is not linked -z now" >&2; exit 1; }
# The module's dependencies resolved by the loader itself, without running anything.
lacking=$(LC_ALL=C ldd -r "$module" 2>&1 | sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p' | sort -u)
exported=$(nm -D --defined-only "$host" | awk '{ print $NF }' | sort -u)
missing=$(comm -23 <(printf '%s\n' "$lacking" | sed '/^$/d') <(printf '%s\n' "$exported"))
if [[ -n $missing ]]; then
  echo "$host does not export what $(basename "$module") needs of it:" >&2
  c++filt <<<"$missing" | sed 's/^/  /' >&2
  exit 1
fi
