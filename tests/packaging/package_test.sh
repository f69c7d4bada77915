#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a builder with umask 077 would and checks it as Debian does:
# the modes of everything in it, the files a user and a software centre look for, one version
# throughout, lintian without errors (each warning left explained in packaging/README.md),
# desktop-file-validate and appstreamcli on the menu entry and the AppStream entry, and
# hardening-check on every program.
#   package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/kv-package-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT

for tool in cpack dpkg-deb dpkg-parsechangelog lintian desktop-file-validate appstreamcli hardening-check; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package, made with a umask that would leave folders 0700 if nothing set their modes.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack could not make the package" >&2; exit 1; }
deb="$(ls "$work"/out/*.deb)"
echo "package: $(basename "$deb")"

# Modes and owners: folders 0755, programs 0755, everything else 0644, all root's.
modes="$(dpkg-deb -c "$deb")"
while read -r mode owner _ _ _ path _; do
  case "$path" in
    */) want=drwxr-xr-x ;;
    ./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
  [ "$owner" = root/root ] || fail "$path belongs to $owner, not root/root"
done <<<"$modes"

for file in usr/bin/korvadyne usr/bin/korvadyne-ecu-sim usr/bin/korvadyne-log2csv \
            usr/share/korvadyne/KV_Help.html usr/share/korvadyne/driveby.wav \
            usr/share/applications/korvadyne.desktop usr/share/icons/hicolor/scalable/apps/korvadyne.svg \
            usr/share/metainfo/invalid.korvadyne.console.metainfo.xml \
            usr/share/man/man1/korvadyne.1.gz usr/share/man/man1/korvadyne-ecu-sim.1.gz \
            usr/share/man/man1/korvadyne-log2csv.1.gz \
            usr/share/doc/korvadyne/copyright usr/share/doc/korvadyne/changelog.gz; do
  grep -q " \./$file\$" <<<"$modes" || fail "the package lacks /$file"
done

# One version: the package's, the changelog's, the AppStream entry's newest release and the
# manual pages'.
dpkg-deb -x "$deb" "$work/root"
version="$(dpkg-deb -f "$deb" Version)"
changelog_version="$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)"
[ "$changelog_version" = "$version" ] ||
  fail "packaging/changelog's newest entry is $changelog_version, the package is $version"
metainfo="$work/root/usr/share/metainfo/invalid.korvadyne.console.metainfo.xml"
release="$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)"
[ "$release" = "$version" ] || fail "the AppStream entry's newest release is $release, the package is $version"
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .* \"korvadyne $version\"" || fail "$(basename "$page") is not of version $version"
done

# lintian: no errors; every warning named in packaging/README.md with the reason it stays.
lintian --fail-on none "$deb" >"$work/lintian.txt" 2>&1 || true
sed -i '/running with root privileges is not recommended/d' "$work/lintian.txt"
echo "lintian: $([ -s "$work/lintian.txt" ] || echo "no errors, no warnings")"
sed 's/^/  /' "$work/lintian.txt"
if grep -q '^E:' "$work/lintian.txt"; then
  fail "lintian reports errors"
fi
while read -r tag; do
  grep -qF -- "$tag" "$source/packaging/README.md" || fail "lintian warns $tag; packaging/README.md does not say why it stays"
done < <(sed -nE 's/^W: [^:]+: ([a-z0-9-]+).*/\1/p' "$work/lintian.txt" | sort -u)

if [ "${3:-hardened}" = hardened ]; then
  # Hardening: every program built with Debian's hardening flags (fortify, stack protector,
  # relro, bindnow, PIE) and stripped of what it does not need; lintian's informational tags
  # say none of it is missing. Control flow protection is not asked for (--nocfprotection):
  # Debian 12's C start files (glibc's crt1.o) carry no IBT/SHSTK property, so no program linked
  # there has it, Debian's own included.
  for program in "$work"/root/usr/bin/*; do
    if ! out="$(hardening-check --quiet --nocfprotection "$program" 2>&1)"; then
      fail "hardening-check $(basename "$program"): $out"
    fi
  done
  echo "hardening-check: $(ls "$work"/root/usr/bin | tr '\n' ' ')pass"
  lintian -I --fail-on none "$deb" >"$work/lintian-info.txt" 2>&1 || true
  if grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian-info.txt" >&2; then
    fail "lintian reports programs without hardening or with unneeded sections"
  fi
else
  echo "hardening: not checked in this build (no Debian hardening flags: sanitizers, fuzzing, debug or KV_HARDENING=OFF)"
fi

# The licence: the whole is passed on under GPL-3.0-or-later (it links Qt Charts and Qt Data
# Visualization, GPL-3 in Debian), in the copyright file and the AppStream entry alike.
grep -q '^License: GPL-3.0+$' "$work/root/usr/share/doc/korvadyne/copyright" ||
  fail "the copyright file does not give GPL-3.0+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the AppStream entry's project_license is not GPL-3.0-or-later"

# The menu entry and the AppStream entry as installed.
if ! out="$(desktop-file-validate "$work/root/usr/share/applications/korvadyne.desktop" 2>&1)" || [ -n "$out" ]; then
  fail "desktop-file-validate: $out"
fi
echo "desktop-file-validate: ${out:-clean}"
if ! out="$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)"; then
  fail "appstreamcli validate: $out"
fi
echo "appstreamcli validate:"
sed 's/^/  /' <<<"$out"
# The tree as installed: the AppStream entry finds its menu entry and icon.
if ! out="$(appstreamcli validate-tree --no-net "$work/root" 2>&1)"; then
  fail "appstreamcli validate-tree: $out"
fi
echo "appstreamcli validate-tree:"
sed 's/^/  /' <<<"$out"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "the package passes"
