#pragma once

#include "GuanDanRecords.h"

#include <cstdint>

// Filling a PlayResult while a search builds it.

// Holds the first count cards (at most 28) and zeroes the rest; from may
// point into the record itself.
void AssignPlay(PlayResult& play, const CardByte* from, uint8_t count);
// Adds a card while there is room; false when the record is full.
bool AppendToPlay(PlayResult& play, CardByte card);
