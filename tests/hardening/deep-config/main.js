// The client started with the deeply nested config.json beside this script.
log("started with a deep config");
log("after the attack");
