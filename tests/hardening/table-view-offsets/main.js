require("../../script-support/check.js");

// A table of 100,000 rows scrolled far beyond its content, either way and
// along either direction: only the rows in view are asked for and kept as
// cells (none when the view shows no row), and the table shows its rows
// again once scrolled back.
var rowCount = 100000;
var asked = 0;
var source = {
    numberOfCellsInTableView: function () { return rowCount; },
    cellSizeForTable: function () { return {width: 20, height: 20}; },
    tableCellAtIndex: function (table, idx) {
        asked++;
        return table.dequeueCell() || new cc.TableViewCell();
    },
};

function shownCount(table) { return table.getContainer().getChildren().length; }

var I = Infinity;
var far = [-1e8, 1e8, -3e38, 3e38, -I, I, NaN];

[
    ["vertical, bottom up", 1, 1],
    ["vertical, top down", 1, 0],
    ["horizontal", 0, 1],
].forEach(function (layout) {
    var table = cc.TableView.create(source, {width: 100, height: 100});
    table.setDirection(layout[1]);
    table.setVerticalFillOrder(layout[2]);
    table.reloadData();
    far.forEach(function (offset) {
        asked = 0;
        table.setContentOffset(layout[1] === 0 ? {x: offset, y: 0} : {x: 0, y: offset});
        check(layout[0] + " at " + offset + " asks for no row", asked, 0);
        check(layout[0] + " at " + offset + " keeps no cell", shownCount(table), 0);
    });
    asked = 0;
    table.setContentOffset({x: 0, y: 0});
    check(layout[0] + " scrolled back asks for the rows in view", asked <= 6 && asked >= 5, true);
    check(layout[0] + " scrolled back shows them", shownCount(table), asked);
});

summary("table view offsets");
log("after the attack");
cc.Director.getInstance().end();
