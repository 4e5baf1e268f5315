require("../frames.js");

// An animated scroll moves the view's container with an action and tells the
// delegate every frame. The delegate takes the container out of the view,
// puts it elsewhere (its actions go on running) and removes the view, which
// nothing else holds: the scroll must not reach the view after it is gone.
var director = cc.Director.getInstance();
var scene = new cc.Scene();
director.runWithScene(scene);

var view, told = 0;
atFrames({
    2: function () {
        var container = new cc.Layer();
        container.setContentSize({width: 400, height: 400});
        view = cc.ScrollView.create({width: 100, height: 100}, container);
        scene.addChild(view);
        view.setDelegate({
            scrollViewDidScroll: function (scrolled) {
                if (told++ > 0) return;
                var moved = scrolled.getContainer();
                moved.removeFromParent(false);
                scene.addChild(moved);
                scrolled.removeFromParent();
                log("the delegate took the container and removed the view");
            },
        });
    },
    3: function () {
        view.setContentOffsetInDuration({x: -100, y: -100}, 0.1);
        view = null;
    },
    20: function () {
        log("after the attack");
    },
});
