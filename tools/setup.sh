#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   tools/setup.sh         what the game needs to build and run (tools/packages.d/*.txt):
#                          the player's first command (tools/run.sh) installs only these
#   tools/setup.sh --all   those and what the tests, benchmarks, fuzzing and the other
#                          developer tools need (tools/packages.d/tests/*.txt): the test
#                          command (tools/test.sh) and CI
# Safe to run again: it does nothing when everything is there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$here"/packages.d/*.txt)
case "${1:-}" in
  "") ;;
  --all) lists+=("$here"/packages.d/tests/*.txt) ;;
  *) echo "setup: unknown argument \"$1\" (nothing, or --all)" >&2; exit 1 ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | sed -e "s/#.*//" -e "s/[[:space:]]//g" | grep -v "^$" | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install packages" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
