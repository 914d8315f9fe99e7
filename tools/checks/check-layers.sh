#!/usr/bin/env bash
# Checks the layers of the code base: every #include of every C++ source against the
# folders its own folder may include (the table in layers.txt beside this script), and
# the headers no portable code may include.
#
#   tools/checks/check-layers.sh [--report-only] [--root DIR] [--table FILE]
#
# Prints one line per violation, "file:line: <folder> may not include <header>", and
# exits with 1 when there is any (0 with --report-only, which only prints them). --root
# checks another tree (the repository by default), --table another table.
#
# What is read: every .h, .hpp, .inl, .c, .cc and .cpp file under the top folders that
# the table names (core, platform, game, ...), so new folders and files are checked
# without being listed. A quoted include that starts with ./ or ../ or names a file beside
# the including file is taken from there, any other from the root; one that names a
# project folder is checked against the table, whatever its brackets. Every other include
# is a system or library header.
#
# Headers no source under core/, game/ or demo/ may include:
#   - window-system and graphics headers: SDL, OpenGL (GL/, GLES, EGL/, KHR/), epoxy,
#     glad, Vulkan, X11, Wayland; only the platform back ends talk to the window system;
#   - operating-system headers: unistd.h, sys/*, dlfcn.h, pthread.h, dirent.h, fcntl.h,
#     semaphore.h, pwd.h, windows.h and the others listed in os_headers below; the
#     engine reaches the system through its own portable calls.
# Tests (any tests/ folder) under core/ and game/ may keep the operating-system headers:
# they set up files, folders and processes to look at the engine from outside. They may
# not include the window-system and graphics headers either.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$script_dir/../.."
table="$script_dir/layers.txt"
report_only=0

while [ $# -gt 0 ]; do
    case "$1" in
    --report-only) report_only=1 ;;
    --root) root="$2"; shift ;;
    --table) table="$2"; shift ;;
    *) echo "usage: $0 [--report-only] [--root DIR] [--table FILE]" >&2; exit 2 ;;
    esac
    shift
done

table="$(cd "$(dirname "$table")" && pwd)/$(basename "$table")"
cd "$root"

# Folders under which sources may not include these headers (tests: see above).
portable_folders="core game demo"
window_headers='^(SDL|GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|glad/|vulkan/|X11/|wayland-)'
os_headers='^((unistd|dlfcn|pthread|dirent|fcntl|semaphore|pwd|grp|poll|sched|spawn|termios|syslog|execinfo|link|mntent|netdb|ifaddrs|windows|winsock2|ws2tcpip|io|direct|process|shlobj|objbase)\.h|(sys|netinet|arpa|linux|asm|mach|mach-o)/)'

# The top folders the table names: only sources under them are read.
top_folders="$(awk '!/^[ \t]*(#|$)/ && $1 != "tests" { split($1, part, "/"); print part[1] }' "$table" | sort -u)"
existing=()
for folder in $top_folders; do
    [ -d "$folder" ] && existing+=("$folder")
done
sources="$(mktemp)"
trap 'rm -f "$sources"' EXIT
if [ ${#existing[@]} -gt 0 ]; then
    find "${existing[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.c' \
        -o -name '*.cc' -o -name '*.cpp' \) | LC_ALL=C sort >"$sources"
fi

# First the table, then the list of sources; each source is read with getline.
LC_ALL=C awk -v table_name="$table" -v portable="$portable_folders" -v top="$top_folders" \
    -v window_headers="$window_headers" -v os_headers="$os_headers" '
function normalize(path,    count, part, out, n, i) {
    count = split(path, part, "/")
    n = 0
    for (i = 1; i <= count; ++i) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == ".." && n > 0 && out[n] != "..") { --n; continue }
        out[++n] = part[i]
    }
    path = ""
    for (i = 1; i <= n; ++i) path = path (i > 1 ? "/" : "") out[i]
    return path
}
function under(path, folder) {
    return path == folder || substr(path, 1, length(folder) + 1) == folder "/"
}
# The longest folder of the table that holds path ("" when none does).
function folder_of(path,    best, folder) {
    best = ""
    for (folder in allowed) {
        if (under(path, folder) && length(folder) > length(best)) best = folder
    }
    return best
}
# The tests/ folder that holds path ("" for a source that is not a test).
function tests_folder_of(path, folder,    rest, at) {
    rest = "/" substr(path, length(folder) + 2)
    at = index(rest, "/tests/")
    if (at == 0) return ""
    return folder substr(rest, 1, at + length("/tests") - 1)
}
function may_include(folder, is_test, target,    list, count, i) {
    if (under(target, folder)) return 1
    count = split(allowed[folder], list, " ")
    for (i = 1; i <= count; ++i) if (list[i] != "-" && under(target, list[i])) return 1
    if (is_test) {
        count = split(test_extras, list, " ")
        for (i = 1; i <= count; ++i) if (under(target, list[i])) return 1
    }
    return 0
}
function report(where, folder, header) {
    print where ": " folder " may not include " header
    ++violations
}
function check_include(file, line_number, folder, tests_folder, bracket, path,    target, first, label, portable_source) {
    label = tests_folder != "" ? tests_folder : folder
    target = ""
    if (bracket == "\"" && (path ~ /^\.\.?\// || (normalize(dir_of[file] "/" path) in is_source))) {
        target = normalize(dir_of[file] "/" path)
    } else {
        first = path
        sub(/\/.*/, "", first)
        if ((first in is_top) && index(path, "/") > 0) target = normalize(path)
    }
    if (target != "") {
        if (!may_include(folder, tests_folder != "", target)) report(file ":" line_number, label, "\"" target "\"")
        return
    }
    first = folder
    sub(/\/.*/, "", first)
    portable_source = first in is_portable
    if (portable_source && path ~ window_headers) {
        report(file ":" line_number, label, "<" path ">")
    } else if (portable_source && tests_folder == "" && path ~ os_headers) {
        report(file ":" line_number, label, "<" path ">")
    }
}
function check_source(file,    folder, tests_folder, line, line_number, bracket, path, rest) {
    folder = folder_of(file)
    if (folder == "") {
        print file ": no line of " table_name " covers its folder"
        ++violations
        return
    }
    tests_folder = tests_folder_of(file, folder)
    line_number = 0
    while ((getline line < file) > 0) {
        ++line_number
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        rest = line
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", rest)
        bracket = substr(rest, 1, 1)
        rest = substr(rest, 2)
        path = substr(rest, 1, index(rest, bracket == "<" ? ">" : "\"") - 1)
        check_include(file, line_number, folder, tests_folder, bracket, path)
    }
    close(file)
}
BEGIN {
    split(portable, list, " ")
    for (i in list) is_portable[list[i]] = 1
    split(top, list, "\n")
    for (i in list) is_top[list[i]] = 1
}
FILENAME == table_name {
    if ($0 ~ /^[ \t]*(#|$)/) next
    entry = ""
    for (i = 2; i <= NF; ++i) entry = entry (i > 2 ? " " : "") $i
    if ($1 == "tests") test_extras = entry
    else allowed[$1] = entry
    next
}
{
    sources[++source_count] = $0
    is_source[$0] = 1
    dir_of[$0] = $0
    sub(/\/[^\/]*$/, "", dir_of[$0])
}
END {
    violations = 0
    for (i = 1; i <= source_count; ++i) check_source(sources[i])
    exit violations > 0 ? 1 : 0
}
' "$table" "$sources" && status=0 || status=$?

if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "check-layers: the check itself failed (status $status)" >&2
    exit "$status"
fi
if [ "$status" -eq 1 ]; then
    if [ "$report_only" -eq 1 ]; then
        echo "check-layers: the includes above break the layers (reported only)" >&2
        exit 0
    fi
    echo "check-layers: the includes above break the layers of $table" >&2
    exit 1
fi
