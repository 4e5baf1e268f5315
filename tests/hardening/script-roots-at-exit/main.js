// Objects that scripts ask the host to keep go with their context, on each
// restart and at exit.
var kept = { name: "kept" };
__jsc__.addGCRootObject(kept);
__jsc__.addGCRootObject(new cc.Node());
__jsc__.addGCRootObject(kept);
__jsc__.removeGCRootObject({});
log("rooted");
__restartVM();
log("after the attack");
