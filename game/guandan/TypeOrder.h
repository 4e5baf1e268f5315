#pragma once

#include "CardCombo.h"

#include <cstdint>
#include <vector>

class CGuanDanGameLogic;

// Orders combinations by a priority list of card types (most wanted first)
// and, within one type, by strength.
class TypeOrder {
public:
    // How combinations of the same type are ordered.
    enum class Ties {
        StrongerFirst, // strongest first, except bombs: weakest first (the splitter)
        WeakerFirst,   // weakest first, every type (the robot)
    };

    TypeOrder(std::vector<int32_t> priority, Ties ties);
    // The splitter's order: 3, 6, 2, 9, 1, 4, 5, 7, 8, 10, 0, stronger first.
    static TypeOrder Splitter();
    // The robot's order: 1, 2, 5, 4, 3, 6, 9, 8, 10, 7, 0, weaker first.
    static TypeOrder Robot();

    // The rules object used to compare combinations; not owned.
    void SetLogic(const CGuanDanGameLogic* logic) { logic_ = logic; }

    // The position of type in the priority list, 0 when it is absent.
    int32_t PriorityIndex(int32_t type) const;
    // 0 when both types sit at the same position, 1 when typeA comes first, 2 otherwise.
    uint8_t TypeRank(int32_t typeA, int32_t typeB) const;
    // True when a goes before b. Same-type combinations are compared with
    // their wild cards replaced.
    bool ComesBefore(const CardCombo& a, const CardCombo& b) const;
    // Stable sort of a list with ComesBefore.
    void Sort(ComboList& list) const;

private:
    const CGuanDanGameLogic* logic_ = nullptr;
    std::vector<int32_t> priority_;
    Ties ties_;
};
