#!/usr/bin/env bash
# Fails on an include that points up a layer: engine < platform < game <
# content < app, and inside game/ the subsystem order and back-edges that
# CMakeLists.txt declares (wobble_game_subsystems / wobble_game_back_edge).
# A back-edge is allowed from a source file only (only the subsystem's own
# sources see the later one), unless it is declared with HEADERS. Tests follow the layer they mirror; no
# source outside tests/ and bench/ includes a test file. The game and the
# content reach the phone services through their SDK interfaces: the player's
# controls (platform/controls/) are for app/ and tests/ only, the simulated
# services (platform/Sim*.h) for the platform, app/ and tests/; the game's
# seeded draws come from engine/core/Random.h.
#   scripts/check-includes.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

order="$(sed -n 's/^wobble_game_subsystems(\(.*\))/\1/p' CMakeLists.txt)"
# from>to for a back-edge of source files, from>to>h when headers may use it too.
edges="$(sed -n -e 's/^wobble_game_back_edge(\([a-z]*\) \([a-z]*\) HEADERS)/\1>\2>h/p' \
  -e 's/^wobble_game_back_edge(\([a-z]*\) \([a-z]*\))/\1>\2/p' CMakeLists.txt | tr '\n' ' ')"
if [ -z "$order" ]; then
  echo "check-includes: no wobble_game_subsystems(...) line in CMakeLists.txt" >&2
  exit 2
fi

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- engine platform game content app tests
  else
    find engine platform game content app tests -type f 2>/dev/null
  fi
}

sources \
  | grep -E '\.(h|hpp|cpp)$' \
  | while IFS= read -r f; do
      [ -f "$f" ] || continue
      grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$f" \
        | sed -E "s|^([0-9]+):.*\"([^\"]+)\".*|$f:\1 \2|" || true
    done \
  | awk -v order="$order" -v edges="$edges" '
      BEGIN {
        split("engine platform game content app", L, " ")
        for (i in L) rank[L[i]] = i
        n = split(order, S, " ")
        for (i = 1; i <= n; i++) sub_rank[S[i]] = i
        m = split(edges, E, " ")
        for (i = 1; i <= m; i++) {
          k = split(E[i], e, ">")
          back[e[1] ">" e[2]] = (k == 3) ? "h" : "src"
        }
        bad = 0
      }
      {
        where = $1; inc = $2
        file = where; sub(/:[0-9]+$/, "", file)
        split(file, fp, "/"); split(inc, ip, "/")
        is_test = (fp[1] == "tests")
        from = is_test ? fp[2] : fp[1]
        to = ip[1]
        if (to == "tests") {
          if (!is_test) { print where ": includes the test file " inc; bad = 1 }
          next
        }
        if (inc ~ /^platform\/controls\// && !is_test && fp[1] != "app" && file !~ /^platform\/controls\//) {
          print where ": " inc " answers in the player'"'"'s place: only app/ and tests/ include it"; bad = 1
          next
        }
        if (inc ~ /^platform\/Sim[A-Za-z]*\.h$/ && !is_test \
            && fp[1] != "platform" && fp[1] != "app") {
          print where ": " inc " is a simulated service: reach it through its interface on platform::Platform"; bad = 1
          next
        }
        if (!(to in rank) || !(from in rank)) next
        if (rank[to] > rank[from]) {
          print where ": " from " includes " inc " from the " to " layer above it"; bad = 1
          next
        }
        if (is_test || from != "game" || to != "game") next
        a = fp[2]; b = ip[2]
        if (!(a in sub_rank) || !(b in sub_rank)) {
          print where ": game/" (a in sub_rank ? b : a) " is not in wobble_game_subsystems(...)"; bad = 1
          next
        }
        if (sub_rank[b] <= sub_rank[a]) next
        if (!((a ">" b) in back)) {
          print where ": game/" a " includes " inc " from game/" b ", which comes after it"; bad = 1
        } else if (back[a ">" b] != "h" && file !~ /\.cpp$/) {
          print where ": the back-edge game/" a " -> game/" b " is for source files, not headers"; bad = 1
        }
      }
      END {
        if (bad) { print "check-includes: includes point up a layer (see game/README.md)"; exit 1 }
        print "check-includes: every include points down a layer"
      }'
