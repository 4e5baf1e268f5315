#pragma once

#include "2d/Node.h"

// For the tables of node kinds: a node as the kind its row made it, and
// whether a node is of a kind.
template <class T>
T* as(cocos2d::Node* node) {
    return static_cast<T*>(node);
}

template <class T>
bool isA(const cocos2d::Node* node) {
    return dynamic_cast<const T*>(node) != nullptr;
}
