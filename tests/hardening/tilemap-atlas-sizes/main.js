require("../../script-support/check.js");

// Tile sizes of an atlas tile map are checked before anything is reckoned
// with them: a size of 0 or less, or one larger than the tile picture, makes
// no map (null, or false from init) and changes nothing.
var sizes = [
    [2147483647, 2147483647],
    [2147483647, 8],
    [8, 2147483647],
    [-2147483648, -2147483648],
    [0, 8],
    [8, -8],
    [17, 8],
];
sizes.forEach(function (size) {
    check("create with tiles of " + size.join("x"), cc.TileMapAtlas.create("tiles.png", "atlas.tga", size[0], size[1]),
          null);
});

var atlas = cc.TileMapAtlas.create("tiles.png", "atlas.tga", 8, 8);
check("tiles of 8x8 make a map", atlas instanceof cc.TileMapAtlas, true);
check("a bad size leaves the map as it was", atlas.initWithTileFile("tiles.png", "atlas.tga", 2147483647, 2147483647),
      false);
check("its size", JSON.stringify(atlas.getContentSize()), '{"width":16,"height":16}');
check("its tiles", atlas.getTileAt({x: 1, y: 0}).r, 2);
var whole = cc.TileMapAtlas.create("tiles.png", "atlas.tga", 16, 16);
check("a tile as large as the picture", JSON.stringify(whole.getContentSize()), '{"width":32,"height":32}');
summary("tile map atlas sizes");
log("after the attack");
