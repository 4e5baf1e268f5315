// Runs before the entry script: the game's scripts.
require("script/cards.js");
require("script/game.js");
require("script/card_pictures.js");
require("script/table_view.js");
