#!/usr/bin/env bash
# font_note.sh SIM SCENARIO: in the game's fonts (SCENARIO says "font": "game"), a face the game's
# font folder lacks is drawn in DejaVu Sans and said so in one line on stderr; the face it holds
# says nothing. The face is the plugin's own choice, from a quorvel.ini given with --ini.
set -u
sim=$1 scenario=$2
shots=$(mktemp -d)
ini=$(mktemp -d)
trap 'rm -rf "$shots" "$ini"' EXIT
for face in "No Such Face" ""; do
  printf '[overlay]\nfont = %s\n' "${face:-Small Fonts}" >"$ini/quorvel.ini"
  err=$("$sim" "$scenario" --ini "$ini/quorvel.ini" --shots "$shots" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 0 ] || { echo "exit status $status with \"$face\": $err"; exit 1; }
  if [ -n "$face" ]; then
    grep -Eq "^quorvel-sim: note: the game's font folder .* has no face \"No Such Face\"; the pictures use .*DejaVuSans.ttf instead$" <<<"$err" ||
      { echo "no note for \"$face\" in: $err"; exit 1; }
    [ "$(wc -l <<<"$err")" -eq 1 ] || { echo "expected one line, got: $err"; exit 1; }
  else
    [ -z "$err" ] || { echo "Small Fonts is in the folder, yet: $err"; exit 1; }
  fi
done
echo "font_note: ok"
