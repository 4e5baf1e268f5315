// Runs before the entry script: the helpers the game's scripts share.
require("script/cards.js");
