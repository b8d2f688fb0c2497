#!/usr/bin/env bash
# The README's Quick start on a new Debian 12: a root made by mmdebstrap (apt, git and
# ca-certificates, nothing else), a clone of HEAD in it, and each Quick start command, read from
# the clone's README.md, run there from the clone's root. CI runs it (.ci/run).
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/fresh-machine.sh [--keep] [--only N]

Makes a new Debian 12 root with mmdebstrap (variant apt, plus git and ca-certificates), gives it
this machine's trusted certificates (/usr/local/share/ca-certificates, NODE_EXTRA_CA_CERTS for
Node) and resolver, mounts /proc, /dev and /sys into it, clones this checkout's HEAD into it
and runs the commands of README.md's Quick start there, one after another, from the clone's
root, each command's output as it comes, then each command's time and exit status. The root
starts with this machine's downloaded packages (/var/cache/apt/archives, linked, not copied) and
gives back what it downloaded; what is installed in it is only what the commands install.
Uncommitted changes are not in the clone.

  --keep     leave the root (its path is printed) for a look; the mounts are undone anyway
  --only N   run only the Nth Quick start command (1 is the first)

Needs root (mmdebstrap, mount, chroot). The mounts are undone and the root removed on success,
failure and on SIGINT, SIGTERM or SIGHUP. Exit status: the first failing command's, 0 when all
pass; 1 when the root cannot be made; 2 on bad arguments.
USAGE
}

keep=0 only=
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --keep) keep=1 ;;
    --only)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] ||
        { echo "fresh-machine.sh: --only needs a command's number (1, 2, ...)" >&2; usage >&2; exit 2; }
      only=$2
      shift ;;
    *) echo "fresh-machine.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine.sh: needs root (mmdebstrap, mount and chroot); run it as root" >&2
  exit 1
fi

repo="$(cd "$(dirname "$0")/.." && pwd)"
head=$(git -C "$repo" rev-parse HEAD)
say() { echo "fresh-machine.sh: $*"; }
elapsed() { local s=$1; printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# The Quick start block: the first ```sh fence after the "## Quick start" heading, one command a
# line (blank lines and comments aside).
quick_start() {
  awk '/^## Quick start/ { section = 1; next }
       section && /^## / { exit }
       section && !fence && /^```sh$/ { fence = 1; next }
       fence && /^```/ { exit }
       fence && !/^[[:space:]]*(#|$)/ { print }' "$1"
}
mapfile -t commands < <(git -C "$repo" show "$head:README.md" | quick_start /dev/stdin)
if [ ${#commands[@]} -eq 0 ]; then
  echo "fresh-machine.sh: README.md at $head has no Quick start commands (a \`\`\`sh block under \"## Quick start\")" >&2
  exit 1
fi
if [ -n "$only" ] && [ "$only" -gt ${#commands[@]} ]; then
  echo "fresh-machine.sh: --only $only: README.md's Quick start has ${#commands[@]} commands" >&2
  exit 2
fi

"$repo/scripts/deps.sh" fresh

root=$(mktemp -d /var/tmp/quorvel-fresh.XXXXXX)
chmod 755 "$root"
command_pid=

# Every process whose root is the new root (what a command left running) ends, then every mount
# under it is undone, deepest first; the root is removed only when none is left.
undo_mounts() {
  local target
  while read -r target; do
    umount "$target" 2>/dev/null || umount --lazy "$target" || true
  done < <(mounts_under_root | sort -r)
}
mounts_under_root() {
  findmnt --list --noheadings --output TARGET | awk -v root="$root/" 'index($0, root) == 1'
}
end_processes() {
  local signal pid
  for signal in TERM KILL; do
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -s "$signal" "$pid" 2>/dev/null
    done
    sleep 1
  done
}
# This machine's downloaded packages, linked into the root's own cache (no copy, and no lock
# shared with this machine's apt), and the root's new downloads linked back when it is done.
host_cache=/var/cache/apt/archives
share_apt_cache() {
  find "$host_cache" -maxdepth 1 -name '*.deb' -exec ln -t "$root$host_cache" {} + 2>/dev/null ||
    say "this machine's apt cache is on another file system: the root downloads every package"
}
keep_new_downloads() {
  [ -d "$root$host_cache" ] || return 0
  find "$root$host_cache" -maxdepth 1 -name '*.deb' -links 1 -exec ln -t "$host_cache" {} + \
    2>/dev/null || true
}
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  if [ -n "$command_pid" ]; then
    kill -s TERM -- "-$command_pid" "$command_pid" 2>/dev/null || true
    wait "$command_pid" 2>/dev/null || true
  fi
  end_processes
  undo_mounts
  keep_new_downloads
  if [ -n "$(mounts_under_root)" ]; then
    say "mounts are left under $root; the root is kept" >&2
    mounts_under_root >&2
    [ "$status" -ne 0 ] || status=1
  elif [ "$keep" -eq 1 ]; then
    say "the root is kept: $root (chroot $root bash)"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

start=$SECONDS
say "making a Debian 12 root in $root (mmdebstrap, variant apt, git and ca-certificates)"
# In the background, so that a signal meanwhile is handled at once (as for the commands below).
mmdebstrap --quiet --variant=apt --include=git,ca-certificates bookworm "$root" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=
if [ "$status" -ne 0 ]; then
  say "mmdebstrap could not make the root (exit status $status)" >&2
  exit 1
fi
# This machine's trusted certificates and resolver: what lets apt, git and npm reach their
# registries from here.
if [ -d /usr/local/share/ca-certificates ]; then
  cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
# (openssl's rehash warns of the bundle, which holds more than one certificate, every time.)
chroot "$root" update-ca-certificates 2>&1 >/dev/null | grep -v '^rehash: warning: skipping ca-certificates.crt' >&2 || true
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --rbind --make-rslave /dev "$root/dev"
mount --rbind --make-rslave /sys "$root/sys"
share_apt_cache
git clone --quiet --no-checkout "$repo" "$root/root/quorvel"
git -C "$root/root/quorvel" checkout --quiet --detach "$head"
say "root ready in $(elapsed $((SECONDS - start))): $(git -C "$repo" log -1 --format='%h %s' "$head")"

# A login's environment, as a newcomer's shell has it, plus Node's extra certificates as this
# machine sets them.
environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
             LANG=C.UTF-8 TERM="${TERM:-dumb}"
             NODE_EXTRA_CA_CERTS="${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt}")
results=() first_failure=0
for i in "${!commands[@]}"; do
  [ -z "$only" ] || [ "$only" -eq $((i + 1)) ] || continue
  line=${commands[$i]}
  say "running \`$line\` in the fresh root"
  began=$SECONDS
  # Its own process group, so that a signal to this script ends the whole command.
  setsid chroot "$root" /usr/bin/env -i "${environment[@]}" \
    /bin/bash -c 'cd /root/quorvel && eval "$1"' bash "$line" </dev/null &
  command_pid=$!
  status=0
  wait "$command_pid" || status=$?
  command_pid=
  end_processes
  results+=("$(printf '%-20s %8s  exit %d' "$line" "$(elapsed $((SECONDS - began)))" "$status")")
  say "\`$line\`: exit status $status after $(elapsed $((SECONDS - began)))"
  [ "$status" -eq 0 ] || [ "$first_failure" -ne 0 ] || first_failure=$status
done

say "summary (total $(elapsed $((SECONDS - start))), $(nproc) cores):"
printf '  %s\n' "${results[@]}"
exit "$first_failure"
