#!/usr/bin/env bash
# The README's commands tried as a new user meets them: a fresh Debian 12
# (debootstrap --variant=minbase bookworm) in a scratch folder, git and make
# installed and nothing else, this repository cloned there, then each command
# run in turn in the chroot. Prints, for each, its time, the packages apt
# installed, what it downloaded and the root's size after it. Then the package
# that `make deb` wrote is installed with man-db and the French locale, and
# `man navilo` under LANG=fr_FR.UTF-8 is written out as text.
# Needs root, debootstrap and the network to a Debian mirror (the first one of
# this machine's apt sources). Not part of `make test`: it takes minutes.
#   essai_racine_neuve.sh DOSSIER [CIBLE...]     (CIBLE: run deb web dist test)
# DOSSIER/racine is the root (kept, for a look afterwards); the figures go to
# DOSSIER/chiffres.txt, each command's output to DOSSIER/<cible>.log.
set -euo pipefail
dossier=${1:?usage : $0 DOSSIER [CIBLE...]}
shift
cibles=("$@")
[ ${#cibles[@]} -gt 0 ] || cibles=(run deb web test)
jobs=${JOBS:-4}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "essai_racine_neuve.sh : à lancer en root (debootstrap, chroot)." >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "essai_racine_neuve.sh : debootstrap manque (apt-get install debootstrap)." >&2; exit 1; }

# The mirror this machine's apt already uses for bookworm's main archive.
miroir=$(
  {
    cat /etc/apt/sources.list 2>/dev/null || true
    cat /etc/apt/sources.list.d/*.list 2>/dev/null || true
  } | sed -E 's/\[[^]]*\]//' | awk '$1 == "deb" && $3 == "bookworm" { print $2 }'
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 paragraphs: the URIs of one whose suites hold bookworm itself.
    awk 'BEGIN { RS = ""; FS = "\n" }
      { uris = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
          if ($i ~ /^Suites:/) { suites = $i " " }
        }
        if (suites ~ /[ \t]bookworm[ \t]/) { split(uris, u, /[ \t]+/); print u[1] } }' "$f"
  done
)
miroir=$(head -1 <<<"$miroir")
[ -n "$miroir" ] || { echo "essai_racine_neuve.sh : aucune source apt de bookworm sur cette machine." >&2; exit 1; }

mkdir -p "$dossier"
dossier=$(cd "$dossier" && pwd)
racine=$dossier/racine
chiffres=$dossier/chiffres.txt
: >"$chiffres"
dit() { echo "$*" | tee -a "$chiffres"; }
demontre() {
  for m in dev/shm dev/pts dev sys proc; do
    mountpoint -q "$racine/$m" && umount -l "$racine/$m" || true
  done
}
trap demontre EXIT

maintenant() { date +%s.%N; }
duree() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f s", b - a }'; }
taille() { du -sxm "$racine" | cut -f1; }
paquets() { chroot "$racine" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
archives() { du -sm "$racine/var/cache/apt/archives" | cut -f1; }

if [ ! -x "$racine/usr/bin/apt-get" ]; then
  debut=$(maintenant)
  debootstrap --variant=minbase bookworm "$racine" "$miroir" >"$dossier/debootstrap.log" 2>&1 ||
    { tail -20 "$dossier/debootstrap.log" >&2; exit 1; }
  dit "debootstrap --variant=minbase bookworm : $(duree "$debut" "$(maintenant)"), $(paquets) paquets, $(taille) Mo"
fi
cp /etc/resolv.conf "$racine/etc/resolv.conf"
# The root trusts the certificate authorities this machine adds to Debian's
# (a proxy's, say), as the machine itself does for apt and npm.
extra_ca=
if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
  mkdir -p "$racine/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$racine/usr/local/share/ca-certificates/"
  extra_ca=NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
mount -t proc proc "$racine/proc"
mount -t sysfs sys "$racine/sys"
mount --bind /dev "$racine/dev"
mount -t devpts devpts "$racine/dev/pts"
mount -t tmpfs shm "$racine/dev/shm"

# In the chroot, as a login shell of root without a display would be.
dans() { chroot "$racine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb $extra_ca \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

etape() { # NOM COMMANDE...: runs it, prints its figures
  local nom=$1
  shift
  local p0 a0 debut rc=0
  p0=$(paquets)
  a0=$(archives)
  debut=$(maintenant)
  dans "$@" >"$dossier/$nom.log" 2>&1 || rc=$?
  local fin
  fin=$(maintenant)
  local apt
  apt=$(grep -hE '^(Need to get|After this operation)' "$dossier/$nom.log" | tr '\n' ' ' || true)
  dit "$nom : code $rc, $(duree "$debut" "$fin"), +$(($(paquets) - p0)) paquets, $(($(archives) - a0)) Mo téléchargés, racine $(taille) Mo${apt:+ (apt : $apt)}"
  return $rc
}

etape apt-git-make bash -c 'apt-get update -qq && apt-get install -y --no-install-recommends git make ca-certificates && update-ca-certificates >/dev/null'
rm -rf "$racine/opt/navilo" "$racine/opt/navilo.bundle"
git -C "$source_dir" bundle create "$racine/opt/navilo.bundle" HEAD 2>/dev/null
etape clone git clone -q /opt/navilo.bundle /opt/navilo
dit "commit : $(dans git -C /opt/navilo log -1 --format='%h %s')"

# A user without root and without sudo, before anything is installed.
etape setup-sans-root runuser -u nobody -- bash /opt/navilo/scripts/setup.sh run || true
dit "  $(tr '\n' ' ' <"$dossier/setup-sans-root.log")"

for cible in "${cibles[@]}"; do
  case $cible in
    run)
      # No display here: the simulator must say so in French.
      etape run make -C /opt/navilo run JOBS="$jobs" || true
      dit "  $(grep -m1 '^navilo :' "$dossier/run.log" || tail -1 "$dossier/run.log")"
      ;;
    *) etape "$cible" make -C /opt/navilo "$cible" JOBS="$jobs" || true ;;
  esac
done

# The package installed, and its French manual page read as a French user would.
deb=$(cd "$racine/opt/navilo" && ls navilo_*.deb 2>/dev/null | head -1 || true)
if [ -n "$deb" ]; then
  etape installation bash -c "apt-get install -y /opt/navilo/$deb man-db locales &&
    sed -i 's/^# *fr_FR.UTF-8/fr_FR.UTF-8/' /etc/locale.gen && locale-gen" || true
  dans bash -c 'LANG=fr_FR.UTF-8 MANWIDTH=80 man navilo | col -b' >"$dossier/man-navilo.txt" 2>&1 || true
  dit "man navilo (LANG=fr_FR.UTF-8) : $(head -1 "$dossier/man-navilo.txt")"
  dit "  $(grep -c . "$dossier/man-navilo.txt") lignes, titres : $(grep -E '^[A-Z][A-Z ]*$' "$dossier/man-navilo.txt" | tr '\n' ' ')"
fi
