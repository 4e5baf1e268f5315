// How many times the listener tied to `node` hears one event from now on.
function listenerOf(node) {
    var dispatcher = cc.Director.getInstance().getEventDispatcher();
    var count = 0;
    dispatcher.addEventListenerWithSceneGraphPriority(
        cc.EventListenerCustom.create("ping", function () { count++; }), node);
    return function () {
        count = 0;
        dispatcher.dispatchEvent(new cc.EventCustom("ping"));
        return count;
    };
}
