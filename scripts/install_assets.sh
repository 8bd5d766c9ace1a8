# Sourced by ./play: puts the textures and sounds of a fresh build into the run
# folder. The folder in place is replaced only once the new copy is complete, so
# a copy that fails (a full disk, an interrupted run) leaves the game with the
# assets it had.
#   install_assets BUILT_DATA RUN_DATA   (Data folders; Texture and Sound are copied)
# Returns non-zero when a folder could not be brought up to date; it says why.

install_assets() {
    local built=$1 data=$2 sub status=0
    for sub in Texture Sound; do
        [ -d "$built/$sub" ] || continue
        install_asset_folder "$built/$sub" "$data" "$sub" || status=1
    done
    return $status
}

# install_asset_folder FROM DATA NAME: DATA/NAME becomes a copy of FROM.
install_asset_folder() {
    local from=$1 data=$2 name=$3
    local to="$data/$name" fresh="$data/.$name.new-$$" old="$data/.$name.old-$$"
    local leftover
    # A run stopped between the two moves below leaves the old folder aside.
    if [ ! -d "$to" ]; then
        for leftover in "$data/.$name.old-"*; do
            [ -d "$leftover" ] && mv "$leftover" "$to" && break
        done
    fi
    rm -rf "$data/.$name.new-"* "$data/.$name.old-"*
    if [ -d "$to" ] && diff -rq "$from" "$to" >/dev/null 2>&1; then
        return 0
    fi

    if ! cp -r "$from" "$fresh"; then
        rm -rf "$fresh"
        if [ -d "$to" ]; then
            echo "play: could not copy the new $name files into $data (is the disk full?);" \
                 "the game starts with the ones it had." >&2
        else
            echo "play: could not copy the $name files into $data (is the disk full?);" \
                 "the game starts without them." >&2
        fi
        return 1
    fi
    if [ -d "$to" ]; then
        if ! mv "$to" "$old"; then
            rm -rf "$fresh"
            echo "play: could not replace $to; the game starts with the $name files it had." >&2
            return 1
        fi
        if ! mv "$fresh" "$to"; then
            mv "$old" "$to"
            rm -rf "$fresh"
            echo "play: could not replace $to; the game starts with the $name files it had." >&2
            return 1
        fi
        rm -rf "$old"
    elif ! mv "$fresh" "$to"; then
        rm -rf "$fresh"
        echo "play: could not put the $name files into $data; the game starts without them." >&2
        return 1
    fi
}
