// The GuanDan script class through the client: a dealt game, the level value
// as the robot sees it, a lead and a follow with their result shapes, every
// message, and hostile arguments that must end in a script error or a sound
// answer, never in a crash.
require('../../script-support/check.js');
function cards(n) {
    var list = [];
    for (var i = 0; i < n; i++) list.push(0x01 + i % 13);
    return list;
}
// Each of the 54 cards of a deck exactly twice.
function isTwoDecks(data) {
    var counts = {};
    data.forEach(function (card) { counts[card] = (counts[card] || 0) + 1; });
    var deck = [0x4E, 0x4F];
    for (var colour = 0; colour < 4; colour++) {
        for (var value = 1; value <= 13; value++) deck.push(colour * 16 + value);
    }
    return data.length === 108 && Object.keys(counts).length === 54 &&
           deck.every(function (card) { return counts[card] === 2; });
}

var gd = new JSBUtil4GuanDan();

var deal = gd.GetCardList(3, 3, 1, 0, 1);
check('a deal has only its data', Object.keys(deal).join(), 'data');
check('a deal is two decks', isTwoDecks(deal.data), true);
check('each deal is new', isTwoDecks(gd.GetCardList(0, 0, 0, -1, -1).data), true);

function lead(hand, count) {
    return JSON.stringify(gd.PlayCardActive(hand, count === undefined ? hand.length : count, 10, 10, 10));
}
// The robot's single against a king from the next seat, which holds 10 cards.
function follow(hand) {
    return JSON.stringify(gd.PlayCardInActive(hand, hand.length, 0, [0x0D], 1, 1, 10, 10, 10));
}
check('the level is 2 at first: the 3 is led before the 2', lead([0x03, 0x02]), '{"cbResultCard":[3],"cbCardCount":1}');
check('setting the level answers nothing', gd.SetMainValue(3), undefined);
check('at level 3 the 2 is led first', lead([0x03, 0x02]), '{"cbResultCard":[2],"cbCardCount":1}');
check('a level card beats the king', follow([0x03]), '{"cbResultCard":[3],"cbCardCount":1,"bSucc":1}');
gd.SetMainValue(258);
check('the level keeps its low byte', lead([0x03, 0x02]), '{"cbResultCard":[3],"cbCardCount":1}');
check('a pass', follow([0x03]), '{"cbResultCard":[],"cbCardCount":0,"bSucc":1}');
check('bSucc is a number', typeof gd.PlayCardInActive([0x03], 1, 0, [0x0D], 1, 1, 10, 10, 10).bSucc, 'number');
check('an empty hand leads nothing', lead([]), '{"cbResultCard":[],"cbCardCount":0}');
check('cards keep their low byte', lead([0x14F]), '{"cbResultCard":[79],"cbCardCount":1}');
check('a count beyond the hand', lead([0x4F], 9), '{"cbResultCard":[79],"cbCardCount":1}');

check('a deal with four arguments', thrown(function () { gd.GetCardList(0, 0, 0, -1); }),
      'Error! invalid call: JSBUtil4GuanDan::GetCardList');
check('a deal with six arguments', thrown(function () { gd.GetCardList(0, 0, 0, -1, -1, 0); }),
      'Error! invalid call: JSBUtil4GuanDan::GetCardList');
check('a level without its argument', thrown(function () { gd.SetMainValue(); }),
      'Error! invalid call: JSBUtil4GuanDan::SetMainValue');
check('a lead with four arguments', thrown(function () { gd.PlayCardActive([1], 1, 10, 10); }),
      'invalid call: JSBUtil4GuanDan::PlayCardActive');
check('a follow with eight arguments', thrown(function () { gd.PlayCardInActive([1], 1, 0, [2], 1, 1, 10, 10); }),
      'invalid call: JSBUtil4GuanDan::PlayCardInActive');
['GetCardList', 'SetMainValue', 'PlayCardActive', 'PlayCardInActive'].forEach(function (name) {
    check(name + ' on another object', thrown(function () { gd[name].call({}, 0); }),
          'Invalid object call for function ' + name);
});

check('a hand of 250 cards', thrown(function () { gd.PlayCardActive(cards(250), 250, 10, 10, 10); }),
      'two much data invalid call: JSBUtil4GuanDan::PlayCardActive');
check('a play of 250 cards', thrown(function () { gd.PlayCardInActive([1], 1, 0, cards(250), 250, 1, 10, 10, 10); }),
      'two much data invalid call: JSBUtil4GuanDan::PlayCardInActive');
check('an object for a card', thrown(function () { gd.PlayCardActive([0x03, {}], 2, 10, 10, 10); }),
      'not supported type in array');
check('an object for a played card', thrown(function () { gd.PlayCardInActive([1], 1, 0, [{}], 1, 1, 10, 10, 10); }),
      'not supported type in array');
check('bad seats and huge maxima still deal two decks',
      isTwoDecks(gd.GetCardList(2147483647, 1e12, -5, 4, -2147483648).data), true);
check('objects for numbers deal with the defaults', isTwoDecks(gd.GetCardList({}, [], 'x', {}, null).data), true);
check('odd seats and counts for the robot',
      gd.PlayCardInActive([0x4F], 1, 1e9, [0x4E], 1, -3, 1e9, -1e9, {}).bSucc, 1);
check('a hand that is no array', lead({ length: 3 }, 3), '{"cbResultCard":[],"cbCardCount":0}');
log('done');
