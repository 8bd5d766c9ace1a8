#!/usr/bin/env bash
# The asset copy of ./play (scripts/install_assets.sh).
#   install_assets_test.sh SOURCE_DIR copies     a fresh run folder, an update, an up-to-date folder,
#                                                a run stopped between the two moves of an update
#   install_assets_test.sh SOURCE_DIR full-disk  an update on a full disk (a small tmpfs; needs root
#                                                and a mount namespace, else exits 77: skipped)
set -uo pipefail
source_dir=$1
mode=$2
source "$source_dir/scripts/install_assets.sh"

failures=0
check() {  # check DESCRIPTION COMMAND...
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# make_build DIR SEED KB: a Data folder with a few textures and a sound of KB kibibytes in all.
make_build() {
    rm -rf "$1"
    mkdir -p "$1/Texture/Map" "$1/Sound"
    head -c $(($3 * 1024 / 2)) /dev/urandom >"$1/Texture/Map/chip.png"
    head -c $(($3 * 1024 / 4)) /dev/urandom >"$1/Texture/title.png"
    head -c $(($3 * 1024 / 4)) /dev/urandom >"$1/Sound/shot.wav"
    echo "$2" >>"$1/Texture/title.png"
}
same_tree() { diff -r "$1" "$2" >/dev/null; }
no_leftovers() { [ -z "$(find "$1" -maxdepth 1 -name '.*.new-*' -o -maxdepth 1 -name '.*.old-*')" ]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "$mode" in
copies)
    run="$work/run/Data"
    mkdir -p "$run/SaveData"
    echo "0,0,0,0,0,8,0,0.000000,0,0.000000" >"$run/SaveData/Stock.dat"

    make_build "$work/build1" one 64
    install_assets "$work/build1" "$run"
    check "a fresh run folder gets the textures and sounds" \
        same_tree "$work/build1/Texture" "$run/Texture"
    check "and the sounds" same_tree "$work/build1/Sound" "$run/Sound"

    make_build "$work/build2" two 64
    touch "$run/Texture/stale.png"
    install_assets "$work/build2" "$run"
    check "an update replaces the textures, files of the old build included" \
        same_tree "$work/build2/Texture" "$run/Texture"
    check "an update leaves no copy aside" no_leftovers "$run"
    check "an update never touches the saves" \
        grep -q '^0,0,0,0,0,8' "$run/SaveData/Stock.dat"

    before=$(stat -c %i "$run/Texture")
    install_assets "$work/build2" "$run"
    check "an up-to-date folder is left as it is" [ "$(stat -c %i "$run/Texture")" = "$before" ]

    # Stopped after the old folder was moved aside, before the new one came in.
    mv "$run/Texture" "$run/.Texture.old-4242"
    cp -r "$work/build2/Texture" "$run/.Texture.new-4242"
    install_assets "$work/build2" "$run"
    check "a folder moved aside by a stopped run comes back" \
        same_tree "$work/build2/Texture" "$run/Texture"
    check "and what it left aside is cleared" no_leftovers "$run"
    ;;
full-disk)
    if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
        echo "skipped: a full disk is made with a tmpfs, which needs root and a mount namespace"
        exit 77
    fi
    make_build "$work/build1" one 600
    make_build "$work/build2" two 600
    export -f install_assets install_asset_folder check make_build same_tree no_leftovers
    # A disk of 1 MiB holding one copy of the 600 KiB of assets and a file
    # that leaves less free than any of the new folders needs.
    unshare -m bash -c '
        set -uo pipefail
        failures=0
        mkdir -p "$1/disk" && mount -t tmpfs -o size=1m tmpfs "$1/disk" || exit 2
        run="$1/disk/Data"
        mkdir -p "$run/SaveData"
        install_assets "$1/build1" "$run" || exit 2
        head -c 300k /dev/zero >"$run/SaveData/filler"
        install_assets "$1/build2" "$run" 2>"$1/said"
        status=$?
        check "an update on a full disk reports its failure" [ "$status" -ne 0 ]
        check "and says why" grep -q "is the disk full" "$1/said"
        check "the textures in place stay whole" same_tree "$1/build1/Texture" "$run/Texture"
        check "and the sounds" same_tree "$1/build1/Sound" "$run/Sound"
        check "the cut copy is removed" no_leftovers "$run"
        exit $failures
    ' bash "$work"
    failures=$?
    ;;
*)
    echo "usage: install_assets_test.sh SOURCE_DIR copies|full-disk" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] && echo "all passed" || echo "$failures failed"
exit "$failures"
