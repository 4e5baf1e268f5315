#!/bin/sh
# Stands for the client in run-script-test.sh: runs $CLIENT under a file-size
# limit of $SIZE_LIMIT (in the units of this shell's `ulimit -f`), then prints
# one line naming what the script's folder "saves" in the writable path
# holds ("saves: <names>"), and exits with the client's code.
ulimit -f "$SIZE_LIMIT" || exit 98
"$CLIENT"
rc=$?
echo "saves:" $(ls -A "$XDG_DATA_HOME/client/saves")
exit $rc
