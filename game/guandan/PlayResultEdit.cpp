/*
 * Fills and extends plays within kMaxPlayCards; assigning cuts a longer list short.
 */
#include "PlayResultEdit.h"

#include <algorithm>
#include <cstring>

void AssignPlay(PlayResult& play, const CardByte* from, uint8_t count)
{
    const uint8_t kept = std::min(count, kMaxPlayCards);
    if (kept != 0) {
        // The source may be the play's own cards, so the ranges can overlap.
        std::memmove(play.cards, from, kept);
    }
    std::memset(play.cards + kept, 0, static_cast<size_t>(kMaxPlayCards - kept));
    play.count = kept;
}

bool AppendToPlay(PlayResult& play, CardByte card)
{
    if (play.count >= kMaxPlayCards) {
        return false;
    }
    play.cards[play.count++] = card;
    return true;
}
