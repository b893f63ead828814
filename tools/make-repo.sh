#!/usr/bin/env bash
# A flat apt repository of the given packages, signed for the school:
#   tools/make-repo.sh [--uri URI] FOLDER PACKAGE.deb...
# FOLDER gets the packages, Packages(.gz), Release, InRelease and Release.gpg, the public
# key (kepler-archive-keyring.gpg, for /usr/share/keyrings/) and kepler.sources (for
# /etc/apt/sources.list.d/) naming URI (default file:/srv/kepler) with Signed-By.
#
# The signing key: KEPLER_REPO_GNUPGHOME names a GnuPG home that holds the school's key
# (KEPLER_REPO_KEY picks one of its keys; KEPLER_REPO_PASSPHRASE_FILE holds its
# passphrase, if it has one). Without it a key is made once, without a passphrase, in
# FOLDER/../repo-key/, and used again on the next run; it is never part of the tree.
set -euo pipefail
uri="file:/srv/kepler"
if [ "${1:-}" = "--uri" ]; then uri="$2"; shift 2; fi
if [ $# -lt 2 ]; then
  echo "usage: $0 [--uri URI] FOLDER PACKAGE.deb..." >&2
  exit 2
fi
mkdir -p "$1"
repo="$(cd "$1" && pwd)"
shift

if [ -n "${KEPLER_REPO_GNUPGHOME:-}" ]; then
  export GNUPGHOME="$KEPLER_REPO_GNUPGHOME"
else
  export GNUPGHOME="$(dirname "$repo")/repo-key"
  mkdir -p -m 700 "$GNUPGHOME"
fi
# The agent that gpg starts for this home ends with this script.
trap 'gpgconf --kill gpg-agent 2>/dev/null || true' EXIT
gpg_args=(--batch --quiet)
if [ -n "${KEPLER_REPO_PASSPHRASE_FILE:-}" ]; then
  gpg_args+=(--pinentry-mode loopback --passphrase-file "$KEPLER_REPO_PASSPHRASE_FILE")
fi
key="${KEPLER_REPO_KEY:-}"
if [ -z "$key" ]; then
  key="$(gpg "${gpg_args[@]}" --list-secret-keys --with-colons 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')"
fi
if [ -z "$key" ]; then
  if [ -n "${KEPLER_REPO_GNUPGHOME:-}" ]; then
    echo "make-repo: $KEPLER_REPO_GNUPGHOME holds no secret key" >&2
    exit 1
  fi
  echo "make-repo: making the school's signing key in $GNUPGHOME"
  gpg --batch --quiet --passphrase '' --quick-generate-key "kepler school repository" ed25519 sign 0
  key="$(gpg --batch --list-secret-keys --with-colons | awk -F: '$1 == "fpr" { print $10; exit }')"
fi

rm -rf "$repo"/*
cp "$@" "$repo/"
cd "$repo"
apt-ftparchive packages . > Packages
gzip -9nk Packages
apt-ftparchive \
  -o APT::FTPArchive::Release::Origin=kepler \
  -o APT::FTPArchive::Release::Label="kepler school repository" \
  -o APT::FTPArchive::Release::Description="The kepler trainer for the school's machines" \
  release . > Release
gpg "${gpg_args[@]}" --local-user "$key" --clearsign --output InRelease Release
gpg "${gpg_args[@]}" --local-user "$key" --armor --detach-sign --output Release.gpg Release
gpg --batch --export "$key" > kepler-archive-keyring.gpg

cat > kepler.sources <<EOF
Types: deb
URIs: $uri
Suites: ./
Signed-By: /usr/share/keyrings/kepler-archive-keyring.gpg
EOF
echo "make-repo: $repo signed by $key"
