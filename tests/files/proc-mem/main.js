// Reading a file that fails part way (the process's own memory) reads
// nothing: it is no script (require throws, naming the file and the cause)
// and no data.
log("before the attack");
try {
    require("/proc/self/mem");
    log("FAIL /proc/self/mem ran as a script");
} catch (e) {
    log(e.message);
}
log("after the attack");
try {
    cc.FileUtils.getInstance().getDataFromFile("/proc/self/mem");
} catch (e) {
    log(e.message);
}
