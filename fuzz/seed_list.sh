# Reading a target's seed list, <name>_fuzzer.seeds: sourced by
# build_and_replay.sh and run.sh, which set fuzz_dir and testdata first.
# One entry a line, '#' starts a comment:
#   seeds/<folder>   a seed folder under fuzz/
#   <folder>         a seed folder under the shared test data
#   min-edges <n>    the replay of the seeds must cover at least n edges:
#                    a target whose seeds stop reaching the code under test
#                    (a reader that refuses them all before parsing) fails
#                    the replay instead of passing with a handful of edges.

# The entries of one list, comments and blanks dropped, one a line.
seed_entries() {
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%%#*}
        line=$(echo "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
        if [ -n "$line" ]; then echo "$line"; fi
    done <"$1"
}

# The seed folders of one list, one absolute path a line.
seed_folders() {
    local entry
    while IFS= read -r entry; do
        case $entry in
            min-edges\ *) ;;
            seeds/*) echo "$fuzz_dir/$entry" ;;
            *) echo "$testdata/$entry" ;;
        esac
    done < <(seed_entries "$1")
}

# The least edge count the replay of one list must cover; 0 when it names none.
seed_min_edges() {
    local entry least=0
    while IFS= read -r entry; do
        case $entry in
            min-edges\ *) least=${entry#min-edges } ;;
        esac
    done < <(seed_entries "$1")
    echo "$least"
}
