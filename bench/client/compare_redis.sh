#!/usr/bin/env bash
# Side-by-side load measurement of vyr_server and Redis on this machine.
#
#   bench/client/compare_redis.sh [BUILD_DIR] [REQUESTS] [ROUNDS]
#
# BUILD_DIR (default build/bench) must hold vyr_server, vyr_passwd and
# vyr_client_load (cmake --preset bench && cmake --build --preset bench
# --target vyr_server vyr_passwd vyr_client_load). redis-server and
# redis-benchmark come from Debian's redis-server package.
#
# Both servers run on free loopback ports in a temporary folder: vyr_server
# with a map "m" of 1,000,000 i64 keys, Redis with persistence off and the
# 1,000,000 keys redis-benchmark draws from. Each round runs, at 1, 16 and
# 50 connections and one request in flight per connection, a point lookup
# (`get "m" eq k` against GET) and an insert (`ins` of new keys against
# SET), each pair back to back. Our side runs twice: through the client
# library on one thread per connection, and with every connection on one
# thread as redis-benchmark runs them. One line per workload: requests per
# second and p99 latency of each, and the ratios of vyr_server's throughput
# to Redis's.
set -euo pipefail

build=${1:-build/bench}
requests=${2:-300000}
rounds=${3:-3}
keys=1000000
user=bench
password=bench-secret

for program in "$build/server/vyr_server" "$build/server/vyr_passwd" "$build/bench/client/vyr_client_load"; do
  [[ -x $program ]] || { echo "missing $program (build the bench preset first)" >&2; exit 1; }
done
command -v redis-server >/dev/null && command -v redis-benchmark >/dev/null ||
  { echo "redis-server and redis-benchmark are needed (apt-get install redis-server)" >&2; exit 1; }

build=$(cd "$build" && pwd)
load="$build/bench/client/vyr_client_load"
work=$(mktemp -d)
vyr_pid=""
redis_pid=""
cleanup() {
  [[ -n $vyr_pid ]] && kill "$vyr_pid" 2>/dev/null && wait "$vyr_pid" 2>/dev/null
  [[ -n $redis_pid ]] && kill "$redis_pid" 2>/dev/null && wait "$redis_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until `text` shows in file `log`, for up to 30 s.
wait_for() {
  for _ in $(seq 300); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "no \"$2\" in $1" >&2; cat "$1" >&2; exit 1
}

# ---- vyr_server with the map "m" of 1,000,000 keys
vyr_port=$(free_port)
digest=$(printf '%s' "$password" | "$build/server/vyr_passwd")
cat > "$work/vyr_qel.toml" <<TOML
[server]
port = $vyr_port

[users]
users_list = [ { name = "$user", password = "$digest" } ]
TOML
ln -s "$build/server/vyr_server" "$work/vyr_server"
(cd "$work" && exec ./vyr_server > server.out 2>&1) &
vyr_pid=$!
wait_for "$work/server.out" "listening on port $vyr_port"
"$load" "$vyr_port" "$user" "$password" fill "$keys" 16 > /dev/null

# ---- Redis with the keys key:000000000000 .. key:000000999999
redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$work" \
  > "$work/redis.out" 2>&1 &
redis_pid=$!
wait_for "$work/redis.out" "Ready to accept connections"
awk -v n="$keys" 'BEGIN { for (i = 0; i < n; ++i) { k = sprintf("key:%012d", i);
  printf "*3\r\n$3\r\nSET\r\n$%d\r\n%s\r\n$3\r\nxxx\r\n", length(k), k } }' |
  redis-cli -p "$redis_port" --pipe > /dev/null

# Prints "rps p99_us" of one redis-benchmark run of `test` at `connections`.
redis_run() {
  redis-benchmark -p "$redis_port" -c "$2" -n "$requests" -r "$keys" -P 1 -t "$1" --csv |
    awk -F'","' 'NR == 2 { gsub(/"/, "", $2); gsub(/"/, "", $7); printf "%.0f %.1f\n", $2, $7 * 1000 }'
}

# Prints "rps p99_us" of one vyr_client_load run (extra options first).
vyr_run() {
  "$load" "$@" | tail -n 1 | awk '{ print $5, $7 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "requests per run: $requests; one request in flight per connection"
echo "vyr: libvyr_client_lib.so on one thread per connection; vyr1: every connection on one thread (as redis-benchmark)"
format='%-5s %-4s %-5s %9s %9s %9s %9s %9s %9s %6s %6s\n'
printf "$format" round work conns vyr_rps vyr_p99us vyr1_rps vyr1_p99us redis_rps redis_p99us ratio ratio1
next_key=$keys
for round in $(seq "$rounds"); do
  for conns in 1 16 50; do
    for pair in "get get" "ins set"; do
      read -r ours theirs <<< "$pair"
      key_arg=$keys
      [[ $ours == ins ]] && key_arg=$next_key && next_key=$((next_key + 2 * (requests + conns)))
      read -r vyr_rps vyr_p99 <<< "$(vyr_run "$vyr_port" "$user" "$password" "$ours" "$key_arg" "$conns" "$requests")"
      [[ $ours == ins ]] && key_arg=$((key_arg + requests + conns))
      read -r one_rps one_p99 <<< "$(vyr_run --one-thread "$vyr_port" "$user" "$password" "$ours" "$key_arg" "$conns" \
        "$requests")"
      read -r redis_rps redis_p99 <<< "$(redis_run "$theirs" "$conns")"
      printf "$format" "$round" "$ours" "$conns" "$vyr_rps" "$vyr_p99" "$one_rps" "$one_p99" "$redis_rps" "$redis_p99" \
        "$(ratio "$vyr_rps" "$redis_rps")" "$(ratio "$one_rps" "$redis_rps")"
    done
  done
done
