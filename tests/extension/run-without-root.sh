#!/bin/sh
# Runs the command as it is, or, for root, as a user of its own that owns
# what root owns (in a user namespace), so that file permissions hold it
# back as they hold back a player.
if [ "$(id -u)" = 0 ]; then exec unshare --user --map-user=1000 --map-group=1000 -- "$@"; fi
exec "$@"
