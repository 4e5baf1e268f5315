#!/bin/sh
# The README quotes a sample script whole: the fenced block after the line
# "<!-- quoted from PATH -->" must equal the file PATH (relative to the
# README's folder), so that the README shows what runs.
#
#   readme-quotes-sample.sh <README> <path of the sample script>
set -u
readme=$1
sample=$2
quoted=$(mktemp)
trap 'rm -f "$quoted"' EXIT
awk -v marker="<!-- quoted from $sample -->" '
    $0 == marker { found = 1; next }
    found == 1 && /^```/ { found = 2; next }
    found == 2 && /^```/ { exit }
    found == 2 { print }
' "$readme" > "$quoted"
[ -s "$quoted" ] || { echo "FAILED: $readme quotes no block after <!-- quoted from $sample -->"; exit 1; }
diff -u "$quoted" "$(dirname "$readme")/$sample" || { echo "FAILED: $readme's quote differs from $sample"; exit 1; }
echo "$readme quotes $sample as it is"
