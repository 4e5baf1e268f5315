// Reading a file that fails part way (the process's own memory) reads nothing.
log("before the attack");
require("/proc/self/mem");
log("after the attack");
try {
    cc.FileUtils.getInstance().getDataFromFile("/proc/self/mem");
} catch (e) {
    log(e.message);
}
