#!/bin/sh
# Stands in for a room server in the tests of ServerProcess: prints how it was started and the line that a
# server prints once it listens, then idles until a signal ends it (SIGTERM: exit code 3).
#   --chatter N   then prints N long lines, and makes the file "chattered" in its data folder
#   --mute        never says that it listens
#   --fail        says that it cannot listen and ends with exit code 7
data="" chatter=0 mute="" previous=""
for argument in "$@"; do
    case "$previous" in
        --data-dir) data="$argument" ;;
        --chatter) chatter="$argument" ;;
    esac
    case "$argument" in
        --mute) mute=1 ;;
        --fail) echo "cannot listen: the port is taken" >&2; exit 7 ;;
    esac
    previous="$argument"
done
trap 'echo "stopping on TERM"; exit 3' TERM
echo "started with $*"
[ -n "$mute" ] || echo "listening udp 127.0.0.1:40101 http 127.0.0.1:40102"
filler="................................................................................................"
i=0
while [ "$i" -lt "$chatter" ]; do
    echo "chatter $i $filler"
    i=$((i + 1))
done
[ -n "$data" ] && : >"$data/chattered"
echo "idle" >&2
while :; do sleep 0.05; done
