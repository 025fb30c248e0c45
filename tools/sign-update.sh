#!/usr/bin/env bash
# Signs a program for the update service: writes FILE.sig, the detached Ed25519 signature (64 bytes) that the
# program checks before it replaces itself with a downloaded FILE.
#   tools/sign-update.sh -k PRIVATE_KEY.pem FILE
#   tools/sign-update.sh --new-key PRIVATE_KEY.pem   (makes a key pair; prints the public key to put into
#                                                     presets/keys/update_public.pem or the setting UpdatePublicKey)
# The private key never belongs in the repository.
set -euo pipefail
command -v openssl >/dev/null || { echo "$0: openssl is not installed" >&2; exit 3; }
case "${1:-}" in
--new-key)
  [ $# -eq 2 ] || { echo "usage: $0 --new-key PRIVATE_KEY.pem" >&2; exit 2; }
  [ ! -e "$2" ] || { echo "$0: $2 exists; not overwritten" >&2; exit 2; }
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
  openssl pkey -in "$2" -pubout
  ;;
-k)
  [ $# -eq 3 ] || { echo "usage: $0 -k PRIVATE_KEY.pem FILE" >&2; exit 2; }
  openssl pkeyutl -sign -rawin -inkey "$2" -in "$3" -out "$3.sig"
  echo "wrote $3.sig"
  ;;
*)
  echo "usage: $0 -k PRIVATE_KEY.pem FILE | --new-key PRIVATE_KEY.pem" >&2
  exit 2
  ;;
esac
