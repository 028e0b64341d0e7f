#!/usr/bin/env bash
# .ci/prerequisites against stand-ins: dpkg-query answers from a list of
# installed packages and apt-get only records its calls, so nothing on the
# machine is looked at or changed. The path that is not root's runs as
# nobody when the test runs as root, and as the caller otherwise; the root
# path runs only as root.
#   tests/ci/prerequisites_test.sh <path of .ci/prerequisites>
# What nobody runs is a copy in a work folder open to everyone, so the test
# does not depend on where the checkout sits or on its folders' modes (a
# checkout in root's 0700 home is out of nobody's reach).
set -euo pipefail
original=${1:?path of .ci/prerequisites}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
if [ "$(id -u)" -eq 0 ] && ! runuser -u nobody -- test -x "$work"; then
  # $TMPDIR itself is private: /tmp is open to everyone.
  rm -rf "$work"
  work=$(mktemp -d /tmp/prerequisites_test.XXXXXX)
  chmod 755 "$work"
fi
mkdir "$work/bin"
script=$work/prerequisites
cp "$original" "$script"
chmod 755 "$script"
cd "$work"

# dpkg-query -W -f=FORMAT PACKAGE...: the packages in $STUB_INSTALLED are
# installed, those in $STUB_REMOVED were removed (their configuration
# stays), any other is unknown.
cat > "$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
shift 2
status=0
for package in "$@"; do
  case " $STUB_INSTALLED " in *" $package "*) echo "$package install ok installed"; continue ;; esac
  case " $STUB_REMOVED " in *" $package "*) echo "$package deinstall ok config-files"; continue ;; esac
  echo "dpkg-query: no packages found matching $package" >&2
  status=1
done
exit $status
EOF
cat > "$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} apt-get $*" >> "$STUB_LOG"
EOF
chmod 755 "$work/bin/dpkg-query" "$work/bin/apt-get"

failures=0
fail() { echo "FAIL: $label: $*" >&2; failures=$((failures + 1)); }

# run USER INSTALLED REMOVED SET...: runs the script as USER ("" for the
# caller) with the stand-ins; sets rc, out (standard output and error) and apt (the calls).
run() {
  local user=$1 installed=$2 removed=$3
  shift 3
  : > "$work/apt.log"
  chmod 666 "$work/apt.log"
  local command=(env -u DEBIAN_FRONTEND PATH="$work/bin:$PATH" STUB_INSTALLED="$installed" STUB_REMOVED="$removed"
                 STUB_LOG="$work/apt.log" "$script" "$@")
  [ -n "$user" ] && command=(runuser -u "$user" -- "${command[@]}")
  rc=0
  out=$("${command[@]}" 2>&1) || rc=$?
  apt=$(cat "$work/apt.log")
}

all_build_tests="g++ cmake ninja-build pkg-config libedit-dev libgtest-dev libgmock-dev"
some_missing="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libclang-rt-14-dev"
not_root=""
if [ "$(id -u)" -eq 0 ]; then not_root=nobody; fi

label="everything there: silent"
run "$not_root" "$all_build_tests" "" build tests
[ "$rc" -eq 0 ] || fail "exit code $rc"
[ -z "$out" ] || fail "printed: $out"
[ -z "$apt" ] || fail "apt-get ran: $apt"

label="missing, not root: the one apt-get line, and a failure"
run "$not_root" "$some_missing" "clang" build tests clang
[ "$rc" -ne 0 ] || fail "exit code 0"
grep -qxF "  sudo apt-get update && sudo apt-get install -y libedit-dev clang" <<< "$out" || fail "no apt-get line in: $out"
[ -z "$apt" ] || fail "apt-get ran: $apt"

label="an unknown set"
run "$not_root" "$all_build_tests" "" build tools
[ "$rc" -eq 2 ] || fail "exit code $rc"
grep -qF "unknown set 'tools'" <<< "$out" || fail "printed: $out"

if [ "$(id -u)" -eq 0 ]; then
  label="missing, root: installed without questions"
  run "" "$some_missing" "clang" build tests clang
  [ "$rc" -eq 0 ] || fail "exit code $rc; printed: $out"
  expected=$'DEBIAN_FRONTEND=noninteractive apt-get update -q\nDEBIAN_FRONTEND=noninteractive apt-get install -y -q libedit-dev clang'
  [ "$apt" = "$expected" ] || fail "apt-get calls: $apt"
else
  echo "not root: the root path is left out"
fi

[ "$failures" -eq 0 ] || exit 1
echo "prerequisites_test: all cases passed"
