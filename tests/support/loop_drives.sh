# Loop-mounted test drives (small ext4 images with a label) for the shell tests and benches. Sourced:
#
#   source tests/support/loop_drives.sh
#   loop_drives_private "$0" "$@" || skip "$loop_drives_why"   # runs the script again in its own namespace
#   loop_drives_start kc-my-test                                 # work folder, cleanup at exit
#   loop_drives_hide Q-4800                                      # other drives so labelled leave the namespace
#   image=$(loop_drive_image one 4M Q-4800) && loop_drive_mount "$image" "$LOOP_WORK/drive"
#
# Every drive is made and mounted inside a private mount namespace (unshare -m --propagation private):
# none is ever seen in the machine's shared mount table, and the mount functions refuse to work
# anywhere else. Cleanup unmounts every drive under the work folder, detaches its loop devices and
# removes the folder.

loop_drives_why=""
LOOP_WORK=""
# Background processes that cleanup ends besides the shell's own jobs (process substitutions).
loop_drives_pids=()

# True inside the private namespace that loop_drives_private made.
loop_drives_in_private() {
    [[ -n ${KC_LOOP_SHARED_NS:-} && $(readlink /proc/self/ns/mnt) != "$KC_LOOP_SHARED_NS" ]]
}

# Inside the private namespace: answers true. Otherwise runs the script (its path and arguments
# given) again inside a new one and never returns, or answers false with the reason in
# loop_drives_why when that cannot be done here (not root, a tool missing, no namespaces, no loop
# devices).
loop_drives_private() {
    if loop_drives_in_private; then
        return 0
    fi
    if [[ $EUID -ne 0 ]]; then
        loop_drives_why="needs root to make and loop-mount ext4 images"
        return 1
    fi
    local tool
    for tool in mkfs.ext4 mount umount unshare blkid findmnt losetup; do
        if ! command -v "$tool" >/dev/null; then
            loop_drives_why="$tool is not installed"
            return 1
        fi
    done
    if ! losetup -f >/dev/null 2>&1; then
        loop_drives_why="no free loop device"
        return 1
    fi
    if ! unshare -m --propagation private true 2>/dev/null; then
        loop_drives_why="cannot make a private mount namespace"
        return 1
    fi
    KC_LOOP_SHARED_NS=$(readlink /proc/self/ns/mnt) exec unshare -m --propagation private "$BASH" "$@"
}

loop_drives_require_private() {
    if ! loop_drives_in_private; then
        echo "loop_drives: refusing to mount outside a private mount namespace" >&2
        return 1
    fi
}

# Makes the work folder $LOOP_WORK (/tmp/<prefix>.XXXXXX) and cleans up at exit.
loop_drives_start() {
    loop_drives_require_private || exit 1
    LOOP_WORK=$(mktemp -d "/tmp/${1:-kc-loop}.XXXXXX")
    trap loop_drives_cleanup EXIT
}

# Drives that others mounted with a label that reads as $1 (case and surrounding blanks aside) are
# unmounted in this namespace only, so that the program under test sees this script's drives alone.
loop_drives_hide() {
    loop_drives_require_private || return 1
    local wanted=${1,,} target source label
    while read -r target source; do
        target=$(printf '%b' "$target")
        source=$(printf '%b' "$source")
        [[ $source == /dev/* ]] || continue
        label=$(blkid -s LABEL -o value "$source" 2>/dev/null || true)
        label=${label,,}
        label=${label#"${label%%[![:space:]]*}"}
        label=${label%"${label##*[![:space:]]}"}
        if [[ $label == "$wanted" ]]; then
            umount -l "$target" 2>/dev/null || true
        fi
    done < <(findmnt -rn -o TARGET,SOURCE)
}

# Makes an ext4 image $LOOP_WORK/<name> of the given size with the given label (and UUID, when a fourth
# argument gives one); prints its path.
loop_drive_image() {
    local image=$LOOP_WORK/$1
    truncate -s "$2" "$image" && mkfs.ext4 -q -F -L "$3" ${4:+-U "$4"} "$image" && echo "$image"
}

# Loop-mounts an image at a folder (made if missing), with extra mount options if given.
loop_drive_mount() {
    loop_drives_require_private || return 1
    mkdir -p "$2"
    mount -o "loop${3:+,$3}" "$1" "$2"
}

loop_drive_unmount() {
    umount "$1"
}

# True while something is mounted at the folder.
loop_drive_mounted() {
    findmnt -rn "$1" >/dev/null
}

loop_drives_cleanup() {
    local pid point image loop
    for pid in $(jobs -p) "${loop_drives_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [[ -n $LOOP_WORK && -d $LOOP_WORK ]] || return 0
    # Innermost first.
    while read -r point; do
        point=$(printf '%b' "$point")
        if [[ $point == "$LOOP_WORK"/* ]]; then
            umount "$point" 2>/dev/null || true
        fi
    done < <(findmnt -rn -o TARGET | sort -r)
    for image in "$LOOP_WORK"/*; do
        [[ -f $image ]] || continue
        for loop in $(losetup -j "$image" -O NAME -n 2>/dev/null); do
            losetup -d "$loop" 2>/dev/null || true
        done
    done
    rm -rf "$LOOP_WORK"
}
